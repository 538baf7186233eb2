/*
 * Runs user-started actions inside a catch-all. A failure is passed to Desktop::reportFailure and
 * counted, and the caller gets false instead of an exception. runFrom first finishes the edit
 * pending in the origin's window.
 */
#include "kit/actions.h"

#include "kit/desktop.h"
#include "kit/pendingedit.h"

#include <QWidget>

#include <exception>

namespace {

// Counts every failure run has caught since start-up; reported() returns it.
int reportedFailures = 0;

}  // namespace

namespace Actions {

bool run(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (...) {
        ++reportedFailures;
        Desktop::reportFailure(std::current_exception());
        return false;
    }
}

bool runFrom(const QObject* origin, const std::function<void()>& action)
{
    // An origin that is not a widget yields a null widget, and that null is still passed to
    // PendingEdit::finish.
    auto* widget = qobject_cast<QWidget*>(const_cast<QObject*>(origin));
    // Capturing by reference is sound because run calls the lambda before returning.
    return run([&] {
        PendingEdit::finish(widget);
        action();
    });
}

int reported()
{
    return reportedFailures;
}

}  // namespace Actions
