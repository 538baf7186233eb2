/*
 * Builds the shared pieces of the program's screens: accessible names for labels and controls, the
 * hint bar that follows the mouse, the yellow focus highlight, the Enter chain, digit-only input,
 * pickers, list-only drop-downs, link labels, and toolbars, bands and panels with their styles.
 * Pictures come from SVG files parsed once per run and drawn at the application's pixel ratio only
 * when their label or button is first shown or painted, with placeholders until then. Most helpers
 * attach behaviour as an event filter object parented to the widget, so the behaviour lives and
 * dies with it. prepareWindow gives a window its date settings, desktop handling, title, border
 * icons and background.
 */
#include "kit/formkit.h"

#include "kit/pendingedit.h"

#include "kit/actions.h"
#include "storage/dates.h"
#include "kit/desktop.h"
#include "output/infosheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QBitmap>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QFormLayout>

#include <algorithm>
#include <stdexcept>
#include <utility>

QString Speech::nameFromLabel(const QString& text)
{
    // Example: "&Nome && cognome:" becomes "Nome & cognome". The doubled ampersand is set aside as
    // \x01, so removing single ampersands cannot touch it.
    QString name = text;
    // "&&" shows one "&"; a single "&" marks the mnemonic's letter.
    name.replace(QLatin1String("&&"), QLatin1String("\x01"));
    name.remove(QLatin1Char('&'));
    name.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    name = name.trimmed();
    // Every trailing colon goes, then the spaces before it: "Ore : " is trimmed to "Ore :",
    // chopped to "Ore " and trimmed to "Ore".
    while (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

void Speech::labelFor(QLabel* label, QWidget* control, const QString& name)
{
    // The label and the control get the same accessible name, taken from the label's visible text
    // unless a name is given. The buddy link lets the label's mnemonic move focus to the control.
    label->setBuddy(control);
    const QString spoken = name.isEmpty() ? nameFromLabel(label->text()) : name;
    label->setAccessibleName(spoken);
    control->setAccessibleName(spoken);
}

void Speech::nameFormRows(QFormLayout* form)
{
    for (int row = 0; row < form->rowCount(); ++row) {
        QLayoutItem* labelItem = form->itemAt(row, QFormLayout::LabelRole);
        QLayoutItem* fieldItem = form->itemAt(row, QFormLayout::FieldRole);
        auto* label = labelItem ? qobject_cast<QLabel*>(labelItem->widget()) : nullptr;
        if (!label || !fieldItem)
            continue;
        // A field that is one widget is named directly. Controls that already have an accessible
        // name keep it.
        if (QWidget* single = fieldItem->widget()) {
            if (single->accessibleName().isEmpty())
                labelFor(label, single);
            continue;
        }
        // In a row whose field is a layout, only the first focusable widget takes the label's
        // name; the rest of the line is left as it is.
        if (QLayout* line = fieldItem->layout())
            for (int i = 0; i < line->count(); ++i)
                if (QWidget* w = line->itemAt(i)->widget(); w && w->focusPolicy() != Qt::NoFocus) {
                    if (w->accessibleName().isEmpty())
                        labelFor(label, w);
                    break;
                }
    }
}

void Speech::nameCalendar(QCalendarWidget* calendar)
{
    const std::pair<const char*, const char*> parts[] = {
        {"qt_calendar_calendarview", "Giorni del mese"},
        {"qt_calendar_prevmonth", "Mese precedente"},
        {"qt_calendar_nextmonth", "Mese successivo"},
    };
    // The parts are found by the object names Qt gives them inside the calendar; a part not found
    // is skipped and keeps Qt's own naming.
    for (const auto& [part, name] : parts)
        if (auto* w = calendar->findChild<QWidget*>(QLatin1String(part)))
            w->setAccessibleName(QString::fromUtf8(name));
}

QString Speech::gridCellName(const QString& heading, int row)
{
    return QStringLiteral("%1, fascia %2").arg(nameFromLabel(heading)).arg(row);
}

HintBar::HintBar(QLabel* panInfo, QWidget* background) : QObject(background), m_bar(panInfo), m_background(background)
{
    // Mouse tracking makes MouseMove arrive with no button held, so the hint changes as the
    // pointer crosses the background. The bar is parented to the background and goes with it.
    background->setMouseTracking(true);
    background->installEventFilter(this);
}

void HintBar::add(QWidget* control, const QString& hint)
{
    m_hints.insert(control, hint);
    // The hint also becomes the accessible description, so a screen reader gives what the bar
    // shows.
    control->setAccessibleDescription(hint);
    // A picture button with neither caption nor tip is named by its hint.
    if (auto* button = qobject_cast<QAbstractButton*>(control);
        button && button->text().isEmpty() && button->accessibleName().isEmpty())
        button->setAccessibleName(hint);
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

void HintBar::addBackground(QWidget* shape)
{
    m_shapes << shape;
    shape->setMouseTracking(true);
    shape->installEventFilter(this);
}

void HintBar::add(const QList<std::pair<QString, QString>>& hints)
{
    for (const auto& [name, hint] : hints) {
        // findChild searches the whole tree under the background. A missing name throws
        // std::invalid_argument instead of being skipped.
        QWidget* control = m_background->findChild<QWidget*>(name);
        if (!control)
            throw std::invalid_argument("no control " + name.toStdString() + " for a hint");
        add(control, hint);
    }
}

void HintBar::showHintAt(QWidget* widget)
{
    if (!m_bar)
        return;
    // The nearest control with a hint at or above the widget under the mouse.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (m_hints.contains(w)) {
            m_bar->setText(m_hints.value(w));
            return;
        }
        if (w == m_background)
            break;
    }
    m_bar->clear();
}

bool HintBar::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)) {
        if (m_hints.contains(widget)) {
            showHintAt(widget);
        } else if ((widget == m_background || m_shapes.contains(widget)) && event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            QWidget* under = widget->childAt(at);
            showHintAt(under ? under : widget);
        }
    }
    // Never consumes the event: the watched widget still gets its own Enter and moves.
    return QObject::eventFilter(watched, event);
}

// Parented to the field, so the filter goes when the field does; the frame itself belongs to the
// field's parent.
FocusHighlight::FocusHighlight(QWidget* field, QFrame* frame) : QObject(field), m_field(field), m_frame(frame) {}

namespace {

// A focus highlight as a screen reader sees it: never shown, so never read.
class HighlightAccessible : public QAccessibleWidget {
public:
    explicit HighlightAccessible(QWidget* frame) : QAccessibleWidget(frame, QAccessible::Pane) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.focusable = false;
        return s;
    }
    QString text(QAccessible::Text) const override { return {}; }
};

const char* const HighlightProperty = "focusHighlight";

QAccessibleInterface* highlightAccessible(const QString& className, QObject* object)
{
    // Qt asks the installed factory for each object's accessible interface. Only frames marked by
    // attach get the hidden one; returning nullptr leaves every other object to Qt's default.
    if (className == QLatin1String("QFrame") && object->property(HighlightProperty).toBool())
        return new HighlightAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

QFrame* FocusHighlight::attach(QWidget* field, const QString& name)
{
    // The function-local static installs the factory once per process, at the first highlight
    // made.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(highlightAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // The frame is a sibling of the field, not its child, so it can be larger than the field and
    // sit behind it.
    auto* frame = new QFrame(field->parentWidget());
    frame->setObjectName(QStringLiteral("eff") + name);
    frame->setProperty(HighlightProperty, true);
    frame->setFocusPolicy(Qt::NoFocus);
    frame->setStyleSheet(QStringLiteral("background-color: #FFE94D; border: 1px solid #E0B800; border-radius: 3px;"));
    // Clicks pass through the frame, so its 4-pixel rim around the field never takes the mouse.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->hide();
    auto* highlight = new FocusHighlight(field, frame);
    field->installEventFilter(highlight);
    // Placed at once, though it stays hidden until the field gets the focus.
    highlight->follow();
    return frame;
}

void FocusHighlight::follow()
{
    // Layouts may move the field into another parent after the highlight is made.
    if (m_frame->parentWidget() != m_field->parentWidget())
        m_frame->setParent(m_field->parentWidget());
    // Example: a field at (10, 20) sized 100×24 gets a frame at (6, 16) sized 108×32, stacked
    // under the field so the field draws over it.
    m_frame->setGeometry(m_field->geometry().adjusted(-4, -4, 4, 4));
    m_frame->stackUnder(m_field);
}

bool FocusHighlight::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field) {
        switch (event->type()) {
        case QEvent::FocusIn:
            follow();
            m_frame->show();
            break;
        case QEvent::FocusOut: m_frame->hide(); break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ParentChange: follow(); break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

EnterChain* EnterChain::install(QWidget* window, const QStringList& names)
{
    // The chain is parented to the window, and the order of names is the Enter order.
    auto* chain = new EnterChain(window);
    for (const QString& name : names) {
        QWidget* w = window->findChild<QWidget*>(name);
        if (!w)
            throw std::invalid_argument("no control " + name.toStdString() + " for the Enter chain");
        chain->m_chain << w;
        w->installEventFilter(chain);
    }
    return chain;
}

bool EnterChain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // indexOf is -1 for a widget not in the chain. The modulo wraps around: with three names,
        // Enter on the third focuses the first. TabFocusReason makes a line edit select its text
        // as on Tab.
        const qsizetype at = m_chain.indexOf(static_cast<QWidget*>(watched));
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && at >= 0) {
            m_chain.at((at + 1) % m_chain.size())->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

namespace {

bool fitsWhole(const QLineEdit* field, QString text, bool replacesSelection)
{
    // For a card number the spaces are not counted, because validate strips them.
    if (const auto* input = qobject_cast<const DigitInput*>(field->validator());
        input && input->rule() == DigitInput::Rule::CardNumber)
        text.remove(QLatin1Char(' '));
    // Example: maxLength 10 and text "12345" with "34" selected. A paste that replaces the
    // selection keeps 3 characters, so up to 7 fit.
    const qsizetype kept = field->text().size() - (replacesSelection ? field->selectedText().size() : 0);
    return kept + text.size() <= field->maxLength();
}

void showMenu(QLineEdit* field, const QPoint& at)
{
    QMenu* menu = field->createStandardContextMenu();
    // The menu deletes itself once closed, so each right-click makes a fresh one.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's paste names its shortcut after a tab ("Incolla\tCtrl+V").
    const QString pasteKey = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        // Only the paste action is rewired: its own connection is dropped and replaced by one that
        // pastes nothing unless the whole clipboard text fits. With no native paste shortcut text,
        // nothing matches and the menu stays standard.
        if (pasteKey.isEmpty() || !action->text().endsWith(QLatin1Char('\t') + pasteKey))
            continue;
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QObject::connect(action, &QAction::triggered, field, [field] {
            if (fitsWhole(field, QGuiApplication::clipboard()->text(), true))
                field->paste();
        });
    }
    menu->popup(at);
}

// Refuses whole the text that arrives in a digits-only field without being
// typed and does not fit its maximum length.
class WholeArrivals : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter is only installed on line edits; anything else passes untouched.
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (!field)
            return false;
        switch (event->type()) {
        // Every context menu goes through showMenu; returning true stops the standard one.
        case QEvent::ContextMenu: showMenu(field, static_cast<QContextMenuEvent*>(event)->globalPos()); return true;
        case QEvent::MouseButtonRelease:
            // A middle-click pastes the selection where the platform has one.
            return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton && !field->isReadOnly()
                   && QGuiApplication::clipboard()->supportsSelection()
                   && !fitsWhole(field, QGuiApplication::clipboard()->text(QClipboard::Selection), false);
        // A drag from the field itself is a move within it and passes. A drop from elsewhere that
        // does not fit is ignored whole rather than cut.
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->mimeData()->hasText() && drop->source() != field
                && !fitsWhole(field, drop->mimeData()->text(), false)) {
                drop->ignore();
                return true;
            }
            return false;
        }
        case QEvent::InputMethod:
            // An input method's commit replaces any selection, so the selected text is not
            // counted.
            return !fitsWhole(field, static_cast<QInputMethodEvent*>(event)->commitString(), true);
        default: return false;
        }
    }
};

}  // namespace

// m_before starts as the field's current text, the baseline for the first change.
DigitInput::DigitInput(QLineEdit* field, Rule rule)
    : QValidator(field), m_field(field), m_rule(rule), m_before(field->text())
{
}

DigitInput* DigitInput::install(QLineEdit* field, Rule rule)
{
    auto* input = new DigitInput(field, rule);
    field->setValidator(input);
    // The arrival filter is parented to the validator, so both live as long as the field.
    field->installEventFilter(new WholeArrivals(input));
    return input;
}

// Judges only what a change inserted, measured against m_before, the text last accepted.
QValidator::State DigitInput::validate(QString& input, int& pos) const
{
    // setText() starts the line edit's undo history afresh; every change the
    // user makes (typing, paste, drop, input method, cut) adds to it.
    if (!m_field->isUndoAvailable()) {
        // With no undo history the text was set by the program, so it is taken as it is and
        // becomes the new baseline.
        m_before = input;
        return Acceptable;
    }
    // The inserted text lies between what the change left of the old text at
    // either end; a change that only removes inserts nothing.
    qsizetype head = 0;
    while (head < input.size() && head < m_before.size() && input.at(head) == m_before.at(head))
        ++head;
    qsizetype tail = 0;
    // tail is bounded so it never overlaps head in either string: "11" becoming "111" gives head
    // 2, tail 0 and inserted "1".
    while (tail < input.size() - head && tail < m_before.size() - head
           && input.at(input.size() - 1 - tail) == m_before.at(m_before.size() - 1 - tail))
        ++tail;
    QString inserted = input.mid(head, input.size() - head - tail);
    if (m_rule == Rule::CardNumber) {
        const qsizetype typed = inserted.size();
        inserted.remove(QLatin1Char(' '));
        // Spaces in a card number are dropped, and the cursor moves back by the spaces removed, at
        // most to the start of the insertion. Pasting "12 34" into an empty field leaves "1234"
        // with the cursor at 4, not 5.
        if (pos > head)
            pos -= std::min<qsizetype>(typed - inserted.size(), pos - head);
    }
    // Only digits are allowed, plus the comma for Amount.
    for (const QChar c : std::as_const(inserted))
        if (!(c >= u'0' && c <= u'9') && !(m_rule == Rule::Amount && c == u','))
            return Invalid;
    QString after = input.left(head) + inserted + input.right(tail);
    // Amount keeps a single comma: typing "," into "12,5" is refused. Adding digits to a text that
    // already has a comma passes.
    if (m_rule == Rule::Amount && inserted.contains(QLatin1Char(',')) && after.count(QLatin1Char(',')) > 1)
        return Invalid;
    // The text is written back without the stripped spaces, and the cursor is kept inside it.
    input = after;
    pos = std::clamp<int>(pos, 0, int(input.size()));
    m_before = input;
    return Acceptable;
}

void DigitKeys::install(QLineEdit* field, DigitInput::Rule rule)
{
    // The key filter, parented to the field, screens key presses; the validator then screens every
    // change that reaches the text.
    field->installEventFilter(new DigitKeys(field, rule == DigitInput::Rule::Amount ? QStringLiteral(",") : QString()));
    DigitInput::install(field, rule);
}

bool DigitKeys::discards(const QKeyEvent* key, const QString& alsoAccepted)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    // These keys pass, whatever text they carry.
    case Qt::Key_Right: return false;
    default: break;
    }
    const QString text = key->text();
    // Any other key passes only when it types exactly one digit, or a character of alsoAccepted,
    // with neither Ctrl nor Alt held.
    const bool accepted = text.size() == 1
                          && ((text.at(0) >= u'0' && text.at(0) <= u'9') || alsoAccepted.contains(text.at(0)))
                          && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    return !accepted;
}

bool DigitKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && discards(static_cast<QKeyEvent*>(event), m_also))
        return true;
    return QObject::eventFilter(watched, event);
}

PickerKeys::PickerKeys(QLineEdit* field, std::function<void()> open) : QObject(field), m_open(std::move(open)) {}

void PickerKeys::install(QLineEdit* field, std::function<void()> open)
{
    // Read-only keeps typing from changing the text; the filter turns keys into opening the
    // picker.
    field->setReadOnly(true);
    field->installEventFilter(new PickerKeys(field, std::move(open)));
}

bool PickerKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Backspace:
    // Backspace and Delete empty the whole field, not one character.
    case Qt::Key_Delete: static_cast<QLineEdit*>(watched)->clear(); return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    // Focus moves and bare modifier keys pass, so Tab still leaves the field and a lone Ctrl does
    // not open the picker.
    case Qt::Key_Meta: return false;
    // Every other key opens the picker through Actions::run and is consumed.
    default: Actions::run(m_open); return true;
    }
}

void ListOnly::install(QComboBox* list)
{
    list->installEventFilter(new ListOnly(list));
    // The callback given to PendingEdit::onLeave clears any text that matches no item exactly,
    // case included.
    PendingEdit::onLeave(list, [list] {
        if (list->findText(list->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            list->setEditText(QString());
    });
}

bool ListOnly::eventFilter(QObject* watched, QEvent* event)
{
    auto* list = qobject_cast<QComboBox*>(watched);
    if (list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_F4: return false;
        // Alt+Down passes, so it can open the list. Plain Down, Up and every typed key are
        // consumed, so nothing can be typed into the drop-down.
        case Qt::Key_Down: return !(key->modifiers() & Qt::AltModifier);
        default: return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void normaliseOnEdit(QLineEdit* field, std::function<QString(const QString&)> rule)
{
    QObject::connect(field, &QLineEdit::textEdited, field, [field, rule = std::move(rule)](const QString& text) {
        const QString normal = rule(text);
        // setText does not emit textEdited, so this never re-enters. Returning early also spares
        // the undo history and cursor when nothing changes.
        if (normal == text)
            return;
        const int cursor = field->cursorPosition();
        field->setText(normal);
        // Example: cursor at 5 when the rule turns "ab  cd" into "ab cd". The cursor stays at 5,
        // and is clamped only when it falls past the end.
        field->setCursorPosition(std::min<int>(cursor, int(normal.size())));
    });
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    // Strong focus lets Tab reach the label, so keyPressEvent can click it.
    setFocusPolicy(Qt::StrongFocus);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setColour("#00008B");
}

void LinkLabel::setColour(const char* colour)
{
    setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    // Orange while pressed; the release always restores blue, even outside the label.
    if (event->button() == Qt::LeftButton)
        setColour("#FF8C00");
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    setColour("#00008B");
    // Like a button, a click counts only when released inside the label.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        // Return, Enter and Space emit clicked and are not passed on.
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

namespace {

// The parsed SVG files, kept for the run: most pictures are drawn at several
// sizes and in several windows.
QSvgRenderer& svg(const QString& icon)
{
    // Made once and never freed: none is destroyed after the application object.
    static auto* parsed = new QHash<QString, QSvgRenderer*>;
    // operator[] adds an empty slot for a new name, which the next line fills. A file that fails
    // to parse stays in the table, and later isValid() is false.
    QSvgRenderer*& renderer = (*parsed)[icon];
    if (!renderer)
        renderer = new QSvgRenderer(icon);
    return *renderer;
}

qreal pixelRatio()
{
    return qApp ? qApp->devicePixelRatio() : 1.0;
}

// What a label holds until its picture is drawn: a clear pixmap the size
// picture() makes, one bit deep (it is never painted), shared by every
// waiting label of that size.
QPixmap placeholder(QSize size)
{
    static auto* made = new QHash<QString, QPixmap>;
    const qreal ratio = pixelRatio();
    QPixmap& pixmap = (*made)[QStringLiteral("%1x%2@%3").arg(size.width()).arg(size.height()).arg(ratio)];
    if (pixmap.isNull()) {
        QBitmap bits(size * ratio);
        bits.clear();
        bits.setDevicePixelRatio(ratio);
        pixmap = bits;
    }
    return pixmap;
}

// What a button holds until its icon is drawn. Its size does not matter: a
// button's size comes from its icon size, and it is never painted.
QIcon placeholderIcon()
{
    static const auto* icon = [] {
        QPixmap dot(1, 1);
        dot.fill(Qt::transparent);
        return new QIcon(dot);
    }();
    return *icon;
}

// Runs a widget's deferred work at its first Show event, or at its first
// Paint when `orPaint` (grab() paints a widget never shown), then goes.
class WhenShown : public QObject {
public:
    WhenShown(QWidget* widget, std::function<void()> work, bool orPaint)
        : QObject(widget), m_work(std::move(work)), m_orPaint(orPaint)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // m_work is emptied before it runs, so an event that arrives during the work cannot run it
        // twice. The filter is removed first, and the object is deleted later.
        if (m_work && (event->type() == QEvent::Show || (m_orPaint && event->type() == QEvent::Paint))) {
            watched->removeEventFilter(this);
            std::exchange(m_work, nullptr)();
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_work;
    bool m_orPaint;
};

}  // namespace

QPixmap picture(const QString& icon, QSize size, Qt::AspectRatioMode mode)
{
    const qreal ratio = pixelRatio();
    // Example: 32×32 at ratio 2 gives a 64×64 pixmap, which lays out as 32×32 once the ratio is
    // set.
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer& renderer = svg(icon);
    // A file that fails to parse gives a transparent pixmap of the requested size.
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QSizeF drawn = renderer.defaultSize();
        // The SVG's own size is scaled into the pixmap by mode and centred. With KeepAspectRatio,
        // a 100×50 drawing in 64×64 is drawn 64×32 at y 16.
        drawn.scale(QSizeF(pixmap.size()), mode);
        const QRectF target(QPointF((pixmap.width() - drawn.width()) / 2, (pixmap.height() - drawn.height()) / 2),
                            drawn);
        renderer.render(&painter, target);
    }
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

void setPictureWhenShown(QLabel* label, const QString& icon, QSize size, Qt::AspectRatioMode mode)
{
    // The placeholder gives the label its final size at once, so the layout does not shift when
    // the picture arrives.
    label->setPixmap(placeholder(size));
    new WhenShown(
        label, [label, icon, size, mode] { label->setPixmap(picture(icon, size, mode)); }, true);
}

void setIconWhenShown(QAbstractButton* button, const QString& icon, QSize size)
{
    button->setIcon(placeholderIcon());
    new WhenShown(
        button, [button, icon, size] { button->setIcon(QIcon(picture(icon, size))); }, true);
}

QFrame* toolbarBand(QWidget* parent)
{
    auto* band = new QFrame(parent);
    band->setObjectName(QStringLiteral("panToolbar"));
    band->setStyleSheet(QStringLiteral(
        "#panToolbar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #E8EEF5);"
        "  border-bottom: 2px solid #E8871E; }"
        "#panToolbar QToolButton { font: 8pt 'Verdana'; color: #1F4E79; padding: 2px 4px; }"));
    return band;
}

ScreenToolbar::ScreenToolbar(QWidget* parent) : m_frame(toolbarBand(parent)), m_row(new QHBoxLayout(m_frame))
{
    m_row->setContentsMargins(10, 4, 10, 4);
    m_row->setSpacing(2);
}

QToolButton* ScreenToolbar::add(const char* objectName, const char* icon, const QString& caption)
{
    // Icons are named by file stem under :/icons, drawn at 32×32, and get no tooltip; the caption
    // sits under the picture.
    auto* b = pictureButton(QLatin1String(objectName), QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon)),
                            QSize(32, 32), QString(), m_frame);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setMinimumWidth(64);
    m_row->addWidget(b);
    return b;
}

ScreenToolbar::BrowseArrows ScreenToolbar::addBrowseArrows(QLabel* position)
{
    BrowseArrows arrows{};
    // The position label sits between Indietro and Avanti.
    arrows.first = add("cmdPrimo", "primo", QStringLiteral("Primo"));
    arrows.previous = add("cmdIndietro", "indietro", QStringLiteral("Indietro"));
    addWidget(position);
    arrows.next = add("cmdAvanti", "avanti", QStringLiteral("Avanti"));
    arrows.last = add("cmdUltimo", "ultimo", QStringLiteral("Ultimo"));
    return arrows;
}

void stackScreen(QWidget* screen, QWidget* toolbar, QLayout* body, QLabel* hintBar)
{
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    // The body takes all spare height; the toolbar and hint bar keep their natural heights.
    layout->addLayout(body, 1);
    layout->addWidget(hintBar);
}

QLabel* hintBarLabel(const QString& text, QWidget* parent)
{
    auto* bar = new QLabel(text, parent);
    bar->setObjectName(QStringLiteral("panInfo"));
    bar->setStyleSheet(QStringLiteral("background: white; border-top: 1px solid #CFD8E3; padding: 4px 10px;"
                                      "font: 12pt 'Tahoma';"));
    return bar;
}

QLabel* positionLabel(QWidget* parent)
{
    auto* position = new QLabel(parent);
    position->setObjectName(QStringLiteral("lblPosizione"));
    position->setAlignment(Qt::AlignCenter);
    position->setMinimumWidth(64);
    position->setStyleSheet(QStringLiteral("font: bold 14pt 'Arial'; color: #1F4E79;"));
    return position;
}

QString panelScope(const QWidget* screen, const QString& panel)
{
    // Example: a screen of class TfrmOrari and panel "Dati" give "TfrmOrari > #Dati", which
    // matches only that panel inside that screen.
    return QLatin1String(screen->metaObject()->className()) + QStringLiteral(" > #") + panel;
}

QString dataScreenStyle(const QWidget* screen, const QStringList& panels)
{
    // Each rule's selectors, once inside each panel.
    const auto scoped = [&](const QStringList& selectors) {
        QStringList all;
        for (const QString& panel : panels)
            for (const QString& selector : selectors)
                all << panelScope(screen, panel) + QLatin1Char(' ') + selector;
        return all.join(QStringLiteral(", "));
    };
    return scoped({QStringLiteral("QGroupBox")})
           + QStringLiteral(" { font: bold 10pt 'Arial'; color: #1F4E79; border: 1px solid #CFD8E3; border-radius: 6px;"
                            "  margin-top: 10px; padding: 10px 8px 6px 8px; background: #F8FAFC; }")
           + scoped({QStringLiteral("QGroupBox::title")})
           + QStringLiteral(" { subcontrol-origin: margin; left: 10px; padding: 0 4px; }")
           + scoped({QStringLiteral("QLabel"), QStringLiteral("QCheckBox")})
           + QStringLiteral(" { font: 9pt 'Verdana'; }");
}

int lineEditWidthFor(QLineEdit* edit, const QString& text)
{
    edit->ensurePolished();
    // As QLineEdit reckons its own size: the text, two pixels of margin at
    // each end and the cursor, then the frame the style draws around.
    const QMargins margins = edit->textMargins();
    // Example: text 100 pixels wide with no text margins gives an inner width of 105, before the
    // style adds its frame.
    const int inner = edit->fontMetrics().horizontalAdvance(text) + 2 * 2 + 1 + margins.left() + margins.right();
    QStyleOptionFrame option;
    option.initFrom(edit);
    // A frameless edit gets a line width of zero, so the style adds no frame width.
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, edit->height()), edit).width();
}

QLayout* bodyPanel(const QString& objectName, QLayout* body, QWidget* screen)
{
    auto* panel = new QWidget(screen);
    panel->setObjectName(objectName);
    // The body's controls become the panel's children.
    panel->setLayout(body);
    auto* holder = new QVBoxLayout;
    holder->setContentsMargins(0, 0, 0, 0);
    holder->setSpacing(0);
    holder->addWidget(panel, 1);
    return holder;
}

QFrame* infoPanel(const QString& objectName, int width, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(objectName);
    panel->setStyleSheet(QStringLiteral("#%1 { background: #F4F7FB; border: 1px solid #CFD8E3; border-radius: 6px; }"
                                        "#%1 QLabel { font: 10pt 'Verdana'; color: #1F3A6B; }")
                             .arg(objectName));
    // A fixed width keeps the panel the same size whatever its labels hold.
    panel->setFixedWidth(width);
    return panel;
}

void ScreenToolbar::addWidget(QWidget* widget)
{
    m_row->addWidget(widget);
}

void ScreenToolbar::addStretch()
{
    m_row->addStretch();
}

QToolButton* pictureButton(const QString& objectName, const QString& icon, QSize size, const QString& toolTip,
                           QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    // The icon is drawn at first show or paint; until then the button holds a placeholder.
    setIconWhenShown(button, icon, size);
    button->setIconSize(size);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(toolTip);
    // A picture says nothing to a screen reader: the button is named by its tip.
    button->setAccessibleName(toolTip);
    return button;
}

void prepareWindow(QWidget* window, const QString& caption, Frame frame, Background background)
{
    // Process date settings are applied before anything in the window can format a date.
    Dates::applyProcessSettings();
    Desktop::adopt(window);
    window->setWindowTitle(caption);
    if (frame == Frame::NoBorderIcons)
        removeBorderIcons(window);
    if (background == Background::White) {
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, Qt::white);
        window->setPalette(palette);
        // Without auto-fill, the palette's Window colour is not painted behind the window's
        // children.
        window->setAutoFillBackground(true);
    }
}

QLabel* logoBand(QWidget* parent, QSize logoSize)
{
    auto* band = new QLabel(parent);
    band->setObjectName(QStringLiteral("imgBanda"));
    setPictureWhenShown(band, QString::fromLatin1(InfoSheet::LogoResource), logoSize);
    band->setAlignment(Qt::AlignCenter);
    band->setStyleSheet(QStringLiteral("background: #F3F6FA; border-bottom: 2px solid #E8871E;"));
    // The band is 16 pixels taller than the logo, which is centred in it.
    band->setFixedHeight(logoSize.height() + 16);
    return band;
}

void maximiseWhenShown(QWidget* window)
{
    // The Show event comes after Qt has sized the window and before the window
    // system maps it: the window still appears maximised straight away.
    new WhenShown(
        window, [window] { window->setWindowState(Qt::WindowMaximized); }, false);
}

void centre(QWidget* window, const QWidget* over)
{
    // Centres over `over`'s frame if given, else over the window's screen's available area, else
    // over a 1024×768 area.
    const QRect area = over ? over->frameGeometry()
                            : (window->screen() ? window->screen()->availableGeometry() : QRect(0, 0, 1024, 768));
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

void removeBorderIcons(QWidget* window)
{
    // Clears the close, minimise, maximise and system-menu hints but keeps the title.
    // CustomizeWindowHint makes the window system honour the cleared hints.
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowMinMaxButtonsHint
                            & ~Qt::WindowSystemMenuHint)
                           | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

QHBoxLayout* dialogIntro(const QString& icon, const QString& text, QWidget* parent)
{
    auto* header = new QLabel(parent);
    // The header picture is drawn 40×40 when first shown, to the left of the wrapping intro text.
    setPictureWhenShown(header, icon, QSize(40, 40));
    auto* intro = new QLabel(text, parent);
    intro->setWordWrap(true);
    intro->setFont(QFont(QStringLiteral("Verdana"), 9));
    intro->setStyleSheet(QStringLiteral("color: #44505C;"));
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(header);
    row->addWidget(intro, 1);
    return row;
}
