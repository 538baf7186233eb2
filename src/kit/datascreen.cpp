/*
 * Provides the base of record screens. WorkScreen asks mayClose before a close goes ahead.
 * DataScreen owns a RecordBrowser over one archive and a BrowseController whose guard is
 * mayReplaceRecord. Each settled signal stores the screen's current state (record bytes plus
 * outsideRecord), and hasUnsavedChanges compares against it. A screen builds its toolbar and body,
 * then calls stack before finishFrame: finishFrame needs the hint label that stack creates. A
 * non-spontaneous show starts a fresh new record.
 */
#include "kit/datascreen.h"

#include "kit/formbinding.h"
#include "kit/pendingedit.h"
#include "kit/services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QPointer>

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>

namespace {

// Text the hint bar shows when a screen starts work on a new record.
const QString DefaultReadyText = QStringLiteral("Pronto per archiviare una nuova scheda...");

// The keys of the toolbar's actions, the same on every record screen. The
// buttons are found by their action's name after "cmd", "btn" or "img".
struct ToolKey {
    const char* action;
    QKeyCombination keys;
};
// Each entry is tried under all three prefixes, so every matching button found gets the key.
const ToolKey ToolKeys[] = {
    {"Salva", Qt::CTRL | Qt::Key_S},        {"Nuovo", Qt::CTRL | Qt::Key_N},     {"Trova", Qt::CTRL | Qt::Key_F},
    {"Stampa", Qt::CTRL | Qt::Key_P},       {"Duplica", Qt::CTRL | Qt::Key_D},   {"Primo", Qt::ALT | Qt::Key_Home},
    {"Indietro", Qt::ALT | Qt::Key_Left},   {"Avanti", Qt::ALT | Qt::Key_Right}, {"Ultimo", Qt::ALT | Qt::Key_End},
    {"Guida", QKeyCombination(Qt::Key_F1)},
};

}  // namespace

void WorkScreen::closeEvent(QCloseEvent* event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    // closing runs only after the close is approved; closed is emitted once the event is accepted.
    closing();
    event->accept();
    emit closed();
}

DataScreen::DataScreen(const QString& caption, const QString& archivePath, const RecordLayout& layout, QWidget* parent)
    : WorkScreen(parent), m_browser(archivePath, layout), m_readyText(DefaultReadyText)
{
    prepareWindow(this, caption);
    // The controller starts with no position label and no hooks. addBrowseArrows or
    // setPositionLabel and finishFrame supply them later.
    browse = new BrowseController(this, m_browser, nullptr, {});
    browse->setGuard([this] { return mayReplaceRecord(); });
    connect(browse, &BrowseController::settled, this, [this] { m_settled = shownState(); });
}

Record DataScreen::shownRecord() const
{
    return FormBinding::read(form(), m_browser.layout());
}

QHash<QString, QString> DataScreen::shownTexts() const
{
    return FormBinding::texts(form(), m_browser.layout());
}

void DataScreen::setFieldText(const QString& name, const QString& text)
{
    FormBinding::setText(form(), name, text);
}

QLineEdit* DataScreen::field(const QString& name) const
{
    QWidget* control = FormBinding::control(form(), name);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit;
    // A combo box's lineEdit is null when the combo is not editable, so the result can be null
    // even when the control exists.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit();
    return nullptr;
}

QByteArray DataScreen::shownState() const
{
    // Anything a screen keeps outside the record (outsideRecord) is appended, so changing it also
    // counts as an unsaved change.
    return shownRecord().bytes() + outsideRecord();
}

bool DataScreen::hasUnsavedChanges() const
{
    return shownState() != m_settled;
}

bool DataScreen::mayReplaceRecord()
{
    // A field left by a click elsewhere (a window's close button) has its rules run first.
    PendingEdit::finish(this);
    if (!hasUnsavedChanges())
        return true;
    // The question is shown over any modal window that is open (a search dialog, for example), not
    // behind it.
    QWidget* over = QApplication::activeModalWidget();
    switch (Ui::askToSaveChanges(over ? over : this)) {
    // When the save's checks refuse, store returns false, so the record stays on screen and the
    // step or close is cancelled.
    case MessageAnswer::Save: return browse->store();
    case MessageAnswer::Discard: return true;
    default: return false;
    }
}

bool DataScreen::mayClose()
{
    return mayReplaceRecord();
}

void DataScreen::receiveRecordsFrom(const SearchHandBack::Route& route)
{
    // If the screen has been destroyed, a delivery does nothing and the gate lets the handover
    // proceed.
    const QPointer<DataScreen> screen(this);
    SearchHandBack::registerReceiver(
        route,
        [screen](int position, const Record&) {
            if (screen)
                screen->browse->showAt(position);
        },
        [screen] { return !screen || screen->mayReplaceRecord(); });
}

void DataScreen::addBrowseArrows(ScreenToolbar& bar)
{
    // A screen that made no position label gets a default one here.
    if (!lblPosizione)
        setPositionLabel(positionLabel(this));
    const ScreenToolbar::BrowseArrows arrows = bar.addBrowseArrows(lblPosizione);
    browse->connectArrows(arrows.first, arrows.previous, arrows.next, arrows.last);
}

void DataScreen::setPositionLabel(QLabel* label)
{
    lblPosizione = label;
    browse->setPositionLabel(label);
}

void DataScreen::stack(QWidget* toolbar, QLayout* body)
{
    if (!panInfo)
        panInfo = hintBarLabel(m_readyText, this);
    stackScreen(this, toolbar, body, panInfo);
}

void DataScreen::finishFrame(const Hints& hints, BrowseController::Hooks hooks, QWidget* background)
{
    // Field length limits come from the record layout. The hint bar sits on panInfo, so stack must
    // already have run.
    FormBinding::applyMaxLengths(form(), recordLayout());
    m_hints = new HintBar(panInfo, background ? background : this);
    m_hints->add(hints);
    browse->setHooks(std::move(hooks));
    addToolKeys();
}

void DataScreen::addToolKeys()
{
    // A button found under more than one prefix name gets the key on each.
    for (const ToolKey& tool : ToolKeys)
        for (const char* prefix : {"cmd", "btn", "img"}) {
            auto* button = findChild<QAbstractButton*>(QLatin1String(prefix) + QLatin1String(tool.action));
            if (!button)
                continue;
            // A button's shortcut presses it: its click runs the action, as
            // the mouse would. Only a button on screen takes its key.
            const QKeySequence keys(tool.keys);
            button->setShortcut(keys);
            // The key is appended to the existing tooltip, or to the button's text when it has
            // none. For example, "Salva" with Ctrl+S becomes "Salva (Ctrl+S)".
            const QString tip = button->toolTip().isEmpty() ? button->text() : button->toolTip();
            button->setToolTip(tip + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + QLatin1Char(')'));
        }
}

void DataScreen::hintBackground(QWidget* panel, const QList<QWidget*>& sections)
{
    m_hints->addBackground(panel);
    // Every group box inside the panel is added too, along with the sections passed in.
    for (QGroupBox* section : panel->findChildren<QGroupBox*>())
        m_hints->addBackground(section);
    for (QWidget* section : sections)
        m_hints->addBackground(section);
}

void DataScreen::newRecordClick()
{
    // If the user cancels the save question, the screen keeps the current record.
    if (!mayReplaceRecord())
        return;
    browse->newRecord();
    focusFirstField();
}

void DataScreen::startWork()
{
    browse->newRecord();
    panInfo->setText(m_readyText);
    focusFirstField();
}

void DataScreen::showEvent(QShowEvent* event)
{
    WorkScreen::showEvent(event);
    // A spontaneous show (such as restoring a minimised window) keeps the record on screen. Only a
    // show started by the program starts work afresh.
    if (event->spontaneous())
        return;
    startWork();
}
