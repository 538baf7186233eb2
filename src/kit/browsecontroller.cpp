/*
 * Drives a data screen's record browsing and saving over a RecordBrowser it holds by reference.
 * Every browse, save or new step yields a BrowseOutcome, which apply turns into the form's
 * contents, the position label, hook calls, message boxes and the settled signal. The hooks and
 * the guard fill in the screen's own behaviour, and the guard is asked before a step would replace
 * the record on screen.
 */
#include "kit/browsecontroller.h"

#include "kit/actions.h"
#include "kit/formbinding.h"
#include "kit/pendingedit.h"
#include "kit/services.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

// The screen becomes the QObject parent, so the controller is destroyed with it. m_form starts as
// the screen until setForm changes it.
BrowseController::BrowseController(QWidget* screen, RecordBrowser& browser, QLabel* position, Hooks hooks)
    : QObject(screen),
      m_screen(screen),
      m_form(screen),
      m_browser(browser),
      m_position(position),
      m_hooks(std::move(hooks))
{
}

void BrowseController::connectArrows(QAbstractButton* first, QAbstractButton* previous, QAbstractButton* next,
                                     QAbstractButton* last)
{
    Actions::onClick(first, this, &BrowseController::first);
    Actions::onClick(previous, this, &BrowseController::previous);
    Actions::onClick(next, this, &BrowseController::next);
    Actions::onClick(last, this, &BrowseController::last);
}

void BrowseController::newRecord()
{
    // The browser is reset before the form is cleared and the defaults are applied. settled is
    // emitted last, so the state the screen records already holds those defaults.
    m_browser.reset();
    FormBinding::clear(m_form, m_browser.layout());
    if (m_hooks.clearForNew)
        m_hooks.clearForNew();
    if (m_position)
        m_position->setText(m_browser.positionText());
    emit settled();
}

bool BrowseController::store()
{
    // What a field does when it is left, done now for every field: the
    // button that started the save never took the focus from them.
    PendingEdit::applyAll(m_form);
    if (m_hooks.validate && !m_hooks.validate())
        return false;
    // Only a save that passed the validate hook reaches the browser, with the record read from the
    // form by the browser's layout.
    const BrowseOutcome outcome = m_browser.save(FormBinding::read(m_form, m_browser.layout()));
    apply(outcome);
    // Every outcome other than Saved (failed, unchanged or otherwise) counts as not stored.
    return outcome.kind == BrowseOutcome::Kind::Saved;
}

void BrowseController::step(BrowseOutcome (RecordBrowser::*move)())
{
    // The step runs on a copy. If the guard refuses, m_browser is left exactly as it was and
    // nothing on screen changes.
    RecordBrowser trial = m_browser;
    const BrowseOutcome outcome = (trial.*move)();
    if (outcome.kind == BrowseOutcome::Kind::Shown && m_guard && !m_guard())
        return;
    // The guard may have saved a new record: the step's position stands all the same.
    m_browser = trial;
    apply(outcome);
}

void BrowseController::first()
{
    step(&RecordBrowser::first);
}
void BrowseController::previous()
{
    step(&RecordBrowser::previous);
}
void BrowseController::next()
{
    step(&RecordBrowser::next);
}
void BrowseController::last()
{
    step(&RecordBrowser::last);
}
void BrowseController::showAt(int position)
{
    apply(m_browser.showAt(position));
}

bool BrowseController::copyAsNew()
{
    // On success only the position label changes. The form keeps its contents and no settled is
    // emitted, so the last settled state stays the one edits are compared against.
    const BrowseOutcome outcome = m_browser.copyAsNew();
    if (outcome.kind == BrowseOutcome::Kind::Failed) {
        apply(outcome);
        return false;
    }
    m_position->setText(outcome.positionText());
    return true;
}

void BrowseController::duplicate(const std::function<void()>& prepareCopy)
{
    // A browser with no position has nothing stored to copy from.
    if (!m_browser.position()) {
        Ui::warning(m_screen, BrowseText::DuplicateNeedsStored);
        return;
    }
    if (!copyAsNew())
        return;
    prepareCopy();
    Ui::information(m_screen, BrowseText::DuplicateReady);
}

bool BrowseController::passes(const std::optional<SaveCheck::Refusal>& refusal)
{
    if (!refusal)
        return true;
    Ui::warning(m_screen, refusal->message);
    // The refused field is looked up by name in the form. If it is not found, only the warning is
    // shown.
    if (QWidget* field = FormBinding::control(m_form, refusal->field))
        field->setFocus(Qt::OtherFocusReason);
    return false;
}

void BrowseController::apply(const BrowseOutcome& outcome)
{
    // Unchanged and Failed return early, so neither updates the position label or shows an
    // information notice. Shown fills the form from the record, while Saved leaves the form as it
    // is. Empty only updates the label.
    switch (outcome.kind) {
    case BrowseOutcome::Kind::Unchanged: return;
    case BrowseOutcome::Kind::Failed: Ui::error(m_screen, outcome.message); return;
    case BrowseOutcome::Kind::Shown:
        FormBinding::fill(m_form, *outcome.record);
        if (m_hooks.afterShow)
            m_hooks.afterShow(*outcome.position);
        emit settled();
        break;
    case BrowseOutcome::Kind::Saved:
        if (m_hooks.afterSave)
            m_hooks.afterSave(*outcome.position);
        emit settled();
        break;
    case BrowseOutcome::Kind::Empty: break;
    }
    if (m_position)
        m_position->setText(outcome.positionText());
    if (outcome.notice == BrowseOutcome::Notice::Information)
        Ui::information(m_screen, outcome.message);
}
