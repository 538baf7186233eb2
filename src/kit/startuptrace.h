#pragma once
// Start-up timing of a desktop program, for measuring how fast its first
// window appears. Off unless the environment has NORVALIS_STARTUP_TRACE=1;
// then every mark prints one line to stderr:
//
//   norvalis-startup: <mark> <milliseconds since the process started>
//
// The process start is the kernel's (field 22 of /proc/self/stat, in clock
// ticks since boot), against CLOCK_BOOTTIME: the time counts everything
// before main too (loading, linking, static constructors). A clock tick is
// 10 ms on most systems, so a single figure may read up to one tick high;
// compare medians of several runs. bench/bench_startup reads these lines.

class QWidget;

namespace StartupTrace {

// True when the environment asks for the trace.
bool enabled();
// Milliseconds since the process started; -1 when /proc cannot tell.
double sinceProcessStart();
// Prints the mark `what` with the time since the process started (when enabled).
void mark(const char* what);
// Marks "expose" when the window system first shows `window` (its first
// Expose event), once; nothing is installed when the trace is off. Call it
// before or right after showing the window.
void markFirstExpose(QWidget* window);

}  // namespace StartupTrace
