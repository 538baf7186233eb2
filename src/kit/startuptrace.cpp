#include "kit/startuptrace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <ctime>

#include <unistd.h>

namespace {

// The process start in seconds since boot; -1 when /proc cannot tell.
double processStart()
{
    std::FILE* stat = std::fopen("/proc/self/stat", "r");
    if (!stat)
        return -1;
    char line[1024];
    const size_t n = std::fread(line, 1, sizeof line - 1, stat);
    std::fclose(stat);
    line[n] = '\0';
    // The command name (field 2) is in parentheses and may hold spaces or
    // parentheses itself: the fields after it start past the last ')'.
    const char* at = std::strrchr(line, ')');
    if (!at)
        return -1;
    ++at;
    // Field 3 (state) comes first after it; field 22 is the start time.
    for (int field = 3; field < 22; ++field) {
        at = std::strchr(at + 1, ' ');
        if (!at)
            return -1;
    }
    const double ticks = std::strtod(at + 1, nullptr);
    const long perSecond = sysconf(_SC_CLK_TCK);
    return perSecond > 0 ? ticks / double(perSecond) : -1;
}

// Waits for the first Expose of one top-level widget's native window, prints
// the mark and removes itself. It watches the whole application because the
// native window may not exist yet when it is installed.
class ExposeWatch : public QObject {
public:
    explicit ExposeWatch(QWidget* window) : QObject(qApp), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && m_window && watched->isWindowType()
            && watched == m_window->windowHandle() && static_cast<QWindow*>(watched)->isExposed()) {
            StartupTrace::mark("expose");
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_window;
};

}  // namespace

namespace StartupTrace {

bool enabled()
{
    static const bool on = qEnvironmentVariableIntValue("NORVALIS_STARTUP_TRACE") == 1;
    return on;
}

double sinceProcessStart()
{
    const double start = processStart();
    timespec now{};
    if (start < 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1;
    return (double(now.tv_sec) + double(now.tv_nsec) / 1e9 - start) * 1000.0;
}

void mark(const char* what)
{
    if (!enabled())
        return;
    std::fprintf(stderr, "norvalis-startup: %s %.1f\n", what, sinceProcessStart());
    std::fflush(stderr);
}

void markFirstExpose(QWidget* window)
{
    if (!enabled() || !qApp)
        return;
    qApp->installEventFilter(new ExposeWatch(window));
}

}  // namespace StartupTrace
