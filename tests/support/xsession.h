#pragma once
// A real X session for tests that drive the program from outside: Xvfb on a
// free display, openbox on it. Started before the application object exists
// (so without QProcess) and stopped after it is gone.

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <functional>
#include <initializer_list>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace xsession {

// ":<n>" once the session is up; empty when it could not be started.
inline QString display;
inline QList<pid_t> processes;  // Xvfb, then openbox

inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 15000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QThread::msleep(100);
    }
    return true;
}

// `command` started with its output thrown away; 0 when it cannot be.
inline pid_t spawn(const QStringList& command)
{
    QList<QByteArray> bytes;
    for (const QString& part : command)
        bytes << part.toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawnp(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? 0 : pid;
}

inline bool running(pid_t pid)
{
    return pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0;
}

// Starts Xvfb on the first free display from `firstDisplay` up, then openbox
// on it, and points DISPLAY at it; false when Xvfb, openbox or one of
// `tools` is missing or the session does not come up.
inline bool start(std::initializer_list<const char*> tools, int firstDisplay)
{
    for (const char* tool : {"Xvfb", "openbox"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    for (const char* tool : tools)
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    int n = firstDisplay;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
           || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
        ++n;
    display = QStringLiteral(":%1").arg(n);
    const pid_t xvfb = spawn({QStringLiteral("Xvfb"), display, QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!xvfb)
        return false;
    processes << xvfb;
    if (!waitFor([n] { return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)); }, 10000))
        return false;
    qputenv("DISPLAY", display.toLatin1());
    const pid_t wm = spawn({QStringLiteral("openbox")});
    if (!wm)
        return false;
    processes << wm;
    QThread::msleep(700);
    return running(wm);
}

// Ends openbox, then Xvfb.
inline void stop()
{
    for (auto it = processes.rbegin(); it != processes.rend(); ++it) {
        ::kill(*it, SIGTERM);
        ::waitpid(*it, nullptr, 0);
    }
    processes.clear();
}

// A test's main(): the session started before the application object, the
// application on it through xcb (no display named when the session could
// not be started, for the test to skip), the session stopped after it.
template <typename Test>
int exec(int argc, char* argv[], std::initializer_list<const char*> tools, int firstDisplay,
         const char* sourceFile = __builtin_FILE())
{
    if (start(tools, firstDisplay))
        qputenv("QT_QPA_PLATFORM", "xcb");
    else
        display.clear();
    int status = 0;
    {
        QApplication app(argc, argv);
        Test test;
#ifdef QT_TESTCASE_BUILDDIR
        QTest::setMainSourcePath(sourceFile, QT_TESTCASE_BUILDDIR);
#else
        QTest::setMainSourcePath(sourceFile);
#endif
        status = QTest::qExec(&test, argc, argv);
    }
    stop();
    return status;
}

}  // namespace xsession
