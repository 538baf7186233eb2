#pragma once
// The recording mode of the sanitizer build, for programs that drive the real
// windows with input nobody planned: entered only when NORVALIS_TEST_SERVICES
// is "record". Printing, file dialogs, the shell "open" (mail included), the
// sound and the webcam then record a line in a log instead of acting, the
// password change is refused, and a heartbeat file is rewritten every second,
// so a driver can tell a hang from a busy program. The Release program has
// none of it: without NORVALIS_TEST_SERVICES the mode is never active.
//
// The log is NORVALIS_TEST_LOG, or "norvalis-test-services.log" beside the
// data folder; the files the dialogs answer live in NORVALIS_TEST_SCRATCH, or
// "norvalis-test-files" beside the data folder; the heartbeat is
// NORVALIS_TEST_HEARTBEAT (none when unset).

#include <QString>

namespace TestMode {

inline const QString PasswordChangeRefused = QStringLiteral("Modalit\u00E0 di prova: la password non viene cambiata.");

#ifdef NORVALIS_TEST_SERVICES
// Installs the recording services when the environment asks for them (call
// once the data folder is known); true when the mode is on.
bool installFromEnvironment();
bool active();
#else
inline bool installFromEnvironment()
{
    return false;
}
inline bool active()
{
    return false;
}
#endif

}  // namespace TestMode
