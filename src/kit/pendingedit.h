#pragma once
// The rules a field runs when the user leaves it (an amount written out in
// full, a drop-down's text that is not one of its items cleared). They run
// when the field loses the focus, and also when an action starts while the
// field still has it: a toolbar button never takes the focus, so without
// this a click on "Salva" would store what the rule has not seen yet.
// Actions::onClick and Actions::on finish the pending edit before they run
// their handler; a save applies every rule of its screen.

#include <QObject>

#include <functional>

class QWidget;

namespace PendingEdit {

// Runs `rule` whenever `field` loses the focus and whenever an edit in it
// is finished by an action. A rule must give the same text when run twice.
void onLeave(QWidget* field, std::function<void()> rule);

// The field that has the focus in `widget`'s window (or last had it, when
// the window is not active) applies its leaving rules now.
void finish(QWidget* widget);

// Every leaving rule of the fields under `form`.
void applyAll(QWidget* form);

// The rule of one field, kept as the field's child.
class LeaveRule : public QObject {
    Q_OBJECT
public:
    LeaveRule(QWidget* field, std::function<void()> rule);
    void apply() const { m_rule(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_rule;
};

}  // namespace PendingEdit
