/*
 * Each LeaveRule is a child of its field, filters the field's events and runs its rule when the
 * field loses focus. finish applies the rules found on the focused widget and on each ancestor up
 * to its window; applyAll applies every rule under a form.
 */
#include "kit/pendingedit.h"

#include <QEvent>
#include <QWidget>

namespace PendingEdit {

LeaveRule::LeaveRule(QWidget* field, std::function<void()> rule) : QObject(field), m_rule(std::move(rule))
{
    field->installEventFilter(this);
}

bool LeaveRule::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        m_rule();
    return QObject::eventFilter(watched, event);
}

void onLeave(QWidget* field, std::function<void()> rule)
{
    // The field becomes the rule's parent, so the rule is deleted together with the field.
    new LeaveRule(field, std::move(rule));
}

void finish(QWidget* widget)
{
    if (!widget)
        return;
    // A drop-down's line edit has the focus; the rule sits on the drop-down.
    for (QWidget* w = widget->window()->focusWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
        for (LeaveRule* rule : w->findChildren<LeaveRule*>(Qt::FindDirectChildrenOnly))
            rule->apply();
}

void applyAll(QWidget* form)
{
    for (LeaveRule* rule : form->findChildren<LeaveRule*>())
        rule->apply();
}

}  // namespace PendingEdit
