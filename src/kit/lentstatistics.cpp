/*
 * Holds the single statistics opener the shell provides. A later provide replaces it, and open
 * throws until one is given.
 */
#include "kit/lentstatistics.h"

#include <stdexcept>

namespace LentStatistics {
namespace {

Opener& opener()
{
    static Opener provided;
    return provided;
}

}  // namespace

void provide(Opener given)
{
    opener() = std::move(given);
}

void open(QWidget* owner)
{
    if (!opener())
        throw std::logic_error("no window shows the statistics");
    opener()(owner);
}

}  // namespace LentStatistics
