#pragma once
// The door through which a screen of another subsystem (the member screen)
// opens the window of one member's shifts, which the shift tables own: the
// shell says, once, which window opens it.

#include <QString>

#include <functional>

class WorkScreen;

namespace MemberShiftsDoor {

// `caller`: the screen the window opens over, which gives way when a shift's
// table is opened; `name`: the member's name to start from.
using Opener = std::function<void(WorkScreen* caller, const QString& name)>;
void provide(Opener opener);
// Throws std::logic_error when no window provides it.
void open(WorkScreen* caller, const QString& name);

}  // namespace MemberShiftsDoor
