#pragma once
// Where a search or list dialog hands the chosen record: the screen that the
// dialog and its caller key name together. Each receiving screen registers,
// once, what it does with a record from that dialog; the dialogs only name
// themselves and the key. The same key may mean different things in
// different dialogs ("turni" from the member search adds a worker, from the
// service-hours search it imports a template), so neither replaces the other.

#include "storage/record.h"

#include <QString>

#include <functional>

namespace SearchHandBack {

using Receiver = std::function<void(int position, const Record& record)>;
// Asked before the record is handed, while the dialog is still open: false
// keeps it (a screen whose unsaved edits the user chose to keep).
using Gate = std::function<bool()>;

// A route: the handing dialog (its window's name, "frmTrovaAnagrafica") and
// the caller key the opening screen set on it.
struct Route {
    QString dialog;
    QString key;

    bool operator==(const Route&) const = default;
};

// Replaces any receiver already registered on `route`; an empty receiver
// removes it. A receiver that replaces what its screen shows gives a gate.
void registerReceiver(const Route& route, Receiver receiver, Gate gate = {});
bool hasReceiver(const Route& route);

enum class Delivery {
    Delivered,   // the receiver has the record
    NoReceiver,  // no one is registered on the route: nothing happened
    Declined,    // the receiver's gate refused it: the dialog stays open
};
// Hands the record at `position` to the receiver of `route`.
Delivery deliver(const Route& route, int position, const Record& record);

}  // namespace SearchHandBack
