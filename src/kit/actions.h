#pragma once
// One door for what the user starts: every handler a button, a menu or a key
// runs goes through Actions::run, which catches any failure and shows it in
// the program's error box ("Attenzione: " + its text). Nothing is thrown
// through Qt's event dispatch; NorvalisApplication::notify stays as the last
// resort for what slips past.

#include <QAbstractButton>
#include <QObject>

#include <functional>
#include <type_traits>

namespace Actions {

// Runs `action`; a failure is reported (Desktop::reportFailure) and the
// program goes on. True when the action ended normally.
bool run(const std::function<void()>& action);

// How many failures Actions::run has reported so far (the tests tell its
// box from the last resort's by it).
int reported();

// Connects `button`'s click to `slot` of `receiver`, run through Actions::run.
template <typename Receiver, typename Target>
void onClick(QAbstractButton* button, Receiver* receiver, void (Target::*slot)())
{
    static_assert(std::is_base_of_v<Target, Receiver>);
    QObject::connect(button, &QAbstractButton::clicked, receiver,
                     [receiver, slot] { run([&] { (receiver->*slot)(); }); });
}

// Connects `button`'s click to a function, run through Actions::run; the
// connection ends with `context`.
template <typename Function>
void onClick(QAbstractButton* button, const QObject* context, Function function)
{
    QObject::connect(button, &QAbstractButton::clicked, context, [function = std::move(function)] { run(function); });
}

}  // namespace Actions
