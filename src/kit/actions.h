#pragma once
// One door for what the user starts: every handler a button, a menu or a key
// runs goes through Actions::run, which catches any failure and shows it in
// the program's error box ("Attenzione: " + its text). Nothing is thrown
// through Qt's event dispatch; NorvalisApplication::notify stays as the last
// resort for what slips past.

#include <QAbstractButton>
#include <QObject>

#include <functional>
#include <utility>
#include <type_traits>

namespace Actions {

// Runs `action`; a failure is reported (Desktop::reportFailure) and the
// program goes on. True when the action ended normally.
bool run(const std::function<void()>& action);

// Runs `action` started from `origin` (a button, a list, a field): the edit
// pending in `origin`'s window is finished first (PendingEdit::finish), so
// that the action sees the field's text as its leaving rules make it.
bool runFrom(const QObject* origin, const std::function<void()>& action);

// How many failures Actions::run has reported so far (the tests tell its
// box from the last resort's by it).
int reported();

// Connects `button`'s click to `slot` of `receiver`, run through Actions::run.
template <typename Receiver, typename Target, typename Result>
void onClick(QAbstractButton* button, Receiver* receiver, Result (Target::*slot)())
{
    static_assert(std::is_base_of_v<Target, Receiver>);
    QObject::connect(button, &QAbstractButton::clicked, receiver,
                     [button, receiver, slot] { runFrom(button, [&] { (receiver->*slot)(); }); });
}

// Connects `button`'s click to a function, run through Actions::run; the
// connection ends with `context`.
template <typename Function>
void onClick(QAbstractButton* button, const QObject* context, Function function)
{
    QObject::connect(button, &QAbstractButton::clicked, context,
                     [button, function = std::move(function)] { runFrom(button, function); });
}

// Connects any signal of `sender` (a double-click, a link, a date picked)
// to a function run through Actions::run; the signal's arguments are passed
// on to it. The connection ends with `context`.
template <typename Sender, typename Class, typename... SignalArguments, typename Function>
void on(Sender* sender, void (Class::*signal)(SignalArguments...), const QObject* context, Function function)
{
    // A function may take the signal's arguments or none of them.
    if constexpr (std::is_invocable_v<const Function&, const SignalArguments&...>)
        QObject::connect(sender, signal, context,
                         [sender, function = std::move(function)](const SignalArguments&... arguments) {
                             runFrom(sender, [&] { std::invoke(function, arguments...); });
                         });
    else
        QObject::connect(sender, signal, context,
                         [sender, function = std::move(function)] { runFrom(sender, function); });
}

// The same for one of `receiver`'s own slots.
template <typename Sender, typename Signal, typename Receiver, typename Target, typename... Arguments>
void on(Sender* sender, Signal signal, Receiver* receiver, void (Target::*slot)(Arguments...))
{
    static_assert(std::is_base_of_v<Target, Receiver>);
    QObject::connect(sender, signal, receiver, [sender, receiver, slot](const Arguments&... arguments) {
        runFrom(sender, [&] { (receiver->*slot)(arguments...); });
    });
}

}  // namespace Actions
