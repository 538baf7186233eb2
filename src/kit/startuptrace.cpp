#include "kit/startuptrace.h"

#include "kit/firstexpose.h"

#include <QCoreApplication>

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
    if (enabled())
        whenFirstExposed(window, [] { mark("expose"); });
}

}  // namespace StartupTrace
