#include "app/sessionend.h"

#include "datafolder/backup.h"
#include "kit/datascreen.h"
#include "storage/dates.h"

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace SessionEnd {
namespace {

// The signal handler's only work: one byte into a socket the event loop
// watches (a write is safe inside a handler; Qt is not).
int stopSocket[2] = {-1, -1};

extern "C" void requestStop(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopSocket[0], &byte, 1);
}

void watchStopSignals(QApplication& app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, stopSocket) != 0)
        return;  // the run still ends as it did: at once, by the signal's default
    auto* notifier = new QSocketNotifier(stopSocket[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(stopSocket[1], &byte, 1);
        notifier->setEnabled(false);
        // Every event loop ends, a modal window's too, as if it were closed.
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    // Once: a second request finds the default again and stops the program.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

bool runEnded = false;
QtMessageHandler earlierHandler = nullptr;

// Qt says the display is gone in one warning, "The X11 connection broke…",
// given in the event loop or at the first call that reaches the display, and
// then ends the program through exit(), where what the backup needs may
// already be destroyed: the backup is made as the warning is given. No window
// can report a failure then: it goes to standard error.
void backUpAtTheWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && !runEnded && message.startsWith(QLatin1String("The X11 connection broke"))
        && QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        runEnded = true;
        QString error;
        if (Backup::makeEndOfRun(Clock::today(), &error) == Backup::EndOfRun::Failed)
            std::fprintf(stderr, "norvalis: %s\n", qPrintable(Backup::endOfRunFailureMessage(error)));
    }
    if (earlierHandler)
        earlierHandler(type, context, message);
}

}  // namespace

void backUpIfTheDisplayGoes()
{
    earlierHandler = qInstallMessageHandler(backUpAtTheWarning);
}

void endOfRunDone()
{
    runEnded = true;
}

bool askOpenScreens()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* screen = qobject_cast<DataScreen*>(window);
        if (screen && screen->isVisible() && !screen->mayReplaceRecord())
            return false;
    }
    return true;
}

void install(QApplication& app)
{
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [](QSessionManager& manager) {
        if (!manager.allowsInteraction())
            return;
        const bool mayEnd = askOpenScreens();
        manager.release();
        if (!mayEnd)
            manager.cancel();
    });
    watchStopSignals(app);
}

}  // namespace SessionEnd
