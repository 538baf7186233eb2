#include "kit/actions.h"

#include "kit/desktop.h"

#include <exception>

namespace {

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

int reported()
{
    return reportedFailures;
}

}  // namespace Actions
