/*
 * Holds one opener for a member's shifts window, and each provide replaces it. open passes the
 * caller and name through, throwing while none is set.
 */
#include "kit/membershiftsdoor.h"

#include <stdexcept>
#include <utility>

namespace MemberShiftsDoor {
namespace {

Opener& provided()
{
    static Opener opener;
    return opener;
}

}  // namespace

void provide(Opener opener)
{
    provided() = std::move(opener);
}

void open(WorkScreen* caller, const QString& name)
{
    if (!provided())
        throw std::logic_error("no window shows a member's shifts");
    provided()(caller, name);
}

}  // namespace MemberShiftsDoor
