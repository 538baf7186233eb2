/*
 * Holds one table, shared by the whole program, from route to receiver and gate: registerReceiver
 * fills or empties it, and deliver looks a route up, asks its gate, then calls its receiver.
 */
#include "output/searchhandback.h"

#include <QHash>

namespace SearchHandBack {

// Hashes both fields, so a route's dialog and key together pick its entry.
size_t qHash(const Route& route, size_t seed = 0)
{
    return qHashMulti(seed, route.dialog, route.key);
}

namespace {

struct Registered {
    Receiver receiver;
    Gate gate;
};

QHash<Route, Registered>& receivers()
{
    static QHash<Route, Registered> all;
    return all;
}

}  // namespace

void registerReceiver(const Route& route, Receiver receiver, Gate gate)
{
    if (receiver)
        receivers().insert(route, {std::move(receiver), std::move(gate)});
    else
        receivers().remove(route);
}

bool hasReceiver(const Route& route)
{
    return receivers().contains(route);
}

Delivery deliver(const Route& route, int position, const Record& record)
{
    const auto it = receivers().constFind(route);
    if (it == receivers().constEnd())
        return Delivery::NoReceiver;
    // A copy: the receiver may register again while it runs.
    const Registered registered = it.value();
    // No gate means the record is always handed.
    if (registered.gate && !registered.gate())
        return Delivery::Declined;
    registered.receiver(position, record);
    return Delivery::Delivered;
}

}  // namespace SearchHandBack
