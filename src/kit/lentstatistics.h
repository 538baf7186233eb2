#pragma once
// The statistics window, which the main menu and the member screen open: the
// shell says, once, which window that is.

#include <functional>

class QWidget;

namespace LentStatistics {

using Opener = std::function<void(QWidget* owner)>;
// Which window shows the statistics (the shell, at start-up).
void provide(Opener opener);
// Opens it modally over `owner`. Throws std::logic_error when no window provides it.
void open(QWidget* owner);

}  // namespace LentStatistics
