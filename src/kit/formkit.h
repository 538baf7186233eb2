#pragma once
// The pieces every screen is made of: the hint bar, the yellow focus
// highlights, the Enter chain, links and picture buttons.

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QToolButton>
#include <QValidator>

#include <functional>

class QAbstractButton;
class QKeyEvent;
class QComboBox;
class QLineEdit;

class QCalendarWidget;
class QFormLayout;
class QFrame;
class QHBoxLayout;
class QLayout;

// Writes a control's one-line hint into the screen's hint bar when the mouse
// is over it; the background (and anything without a hint) empties the bar.
// The hint is also what a screen reader says to describe the control.
class HintBar : public QObject {
    Q_OBJECT
public:
    HintBar(QLabel* panInfo, QWidget* background);
    void add(QWidget* control, const QString& hint);
    // A panel or a section frame laid over the background: the mouse moving
    // over it empties the bar (or shows the hint of the control under it),
    // as over the background itself.
    void addBackground(QWidget* shape);
    // Looks the controls up by objectName under the background.
    void add(const QList<std::pair<QString, QString>>& hints);
    QString hintFor(QWidget* control) const { return m_hints.value(control); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHintAt(QWidget* widget);

    QPointer<QLabel> m_bar;
    QWidget* m_background;
    QList<QWidget*> m_shapes;  // laid over the background
    QHash<QWidget*, QString> m_hints;
};

// What a screen reader says of a control. Its name is the text of the label
// that stands for it, without the mnemonic's "&" and the closing ":"; a
// label's buddy is the control it names.
namespace Speech {
// "Nome tabella turni:" gives "Nome tabella turni".
QString nameFromLabel(const QString& text);
// `label` stands for `control`: its buddy, and the control's name, the
// label's text or `name` where the label alone does not tell two controls
// apart. A drop-down is named by its label only: the desktop's
// accessibility bus calls it by its chosen item.
void labelFor(QLabel* label, QWidget* control, const QString& name = {});
// The rows of `form` whose field is a row of controls: the row's label
// names its first control, as it names a single field on its own.
void nameFormRows(QFormLayout* form);
// Names the parts of a month calendar Qt leaves unnamed: the days' table
// and the arrows to the previous and the next month.
void nameCalendar(QCalendarWidget* calendar);
// The name of a grid cell that has no label of its own: its column's
// heading and its row, "LUNEDI', fascia 3".
QString gridCellName(const QString& heading, int row);
}  // namespace Speech

// A yellow rectangle behind a field, visible only while the field has the
// focus. Made as a sibling of the field named "eff" + `name`, kept around
// the field when it moves or resizes. It says nothing to a screen reader:
// the field it shows is what has the focus.
class FocusHighlight : public QObject {
    Q_OBJECT
public:
    static QFrame* attach(QWidget* field, const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusHighlight(QWidget* field, QFrame* frame);
    void follow();

    QWidget* m_field;
    QFrame* m_frame;
};

// Enter (or Return) in one of the named controls moves the focus to the next
// one; the last one's Enter goes back to the first.
class EnterChain : public QObject {
    Q_OBJECT
public:
    // Throws std::invalid_argument when a name is not found under `window`.
    static EnterChain* install(QWidget* window, const QStringList& names);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterChain(QWidget* window) : QObject(window) {}
    QList<QWidget*> m_chain;
};

// What a digits-only field takes, however the text arrives: typed, pasted,
// dropped, middle-clicked or composed by an input method. The line edit asks
// it about every change; a change that would put anything else into the
// field is refused whole and the field keeps its text. Only what the user
// inserts is judged: a text the program writes (a stored record shown) is
// taken as it is, so the field shows what the archive holds, and the user
// may still edit around a character the rule would not take. Text that
// arrives whole (the menu's "Incolla", a middle-click, a drop, an input
// method) and does not fit the field's maximum length is refused whole too:
// the line edit would cut it to fit before the rule sees it.
class DigitInput : public QValidator {
    Q_OBJECT
public:
    enum class Rule {
        Digits,      // 0-9 only
        CardNumber,  // 0-9; the blanks of a pasted number are dropped
        Amount,      // 0-9 and at most one "," in the field
    };
    static DigitInput* install(QLineEdit* field, Rule rule = Rule::Digits);

    State validate(QString& input, int& pos) const override;
    Rule rule() const { return m_rule; }

private:
    DigitInput(QLineEdit* field, Rule rule);

    QLineEdit* m_field;
    Rule m_rule;
    // The field's text before the change being judged.
    mutable QString m_before;
};

// Key filter of the digits-only fields: digits, Backspace, Delete, Left and
// Right pass; Enter and Return pass on to whoever moves the focus; every
// other key (Tab, Home, End, letters) is discarded. The field also gets the
// DigitInput of the same rule, so that text that is not typed keeps it too.
class DigitKeys : public QObject {
    Q_OBJECT
public:
    // An amount's field also takes the comma.
    static void install(QLineEdit* field, DigitInput::Rule rule = DigitInput::Rule::Digits);
    // True for a key press such a field discards.
    static bool discards(const QKeyEvent* key, const QString& alsoAccepted = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DigitKeys(QObject* parent, QString alsoAccepted) : QObject(parent), m_also(std::move(alsoAccepted)) {}
    QString m_also;
};

// The keys of a read-only date field that the date picker fills: Backspace
// and Delete empty it, Tab and the modifier keys pass, any other key (Enter
// included) opens the picker through `open` and is not typed. Install it
// after the screen's Enter chain, so that it sees the keys first.
class PickerKeys : public QObject {
    Q_OBJECT
public:
    static void install(QLineEdit* field, std::function<void()> open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PickerKeys(QLineEdit* field, std::function<void()> open);
    std::function<void()> m_open;
};

// An editable drop-down the user can only choose from: typed keys are
// discarded (Enter and Tab pass on, F4 and Alt+Down open the list) and a
// text that is not exactly one of its items is cleared when the focus leaves.
class ListOnly : public QObject {
    Q_OBJECT
public:
    static void install(QComboBox* list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

// Rewrites an edit field's text after every keystroke (trimming,
// upper-casing), keeping the cursor where it was.
void normaliseOnEdit(QLineEdit* field, std::function<QString(const QString&)> rule);

// An underlined link: orange while the mouse is pressed on it, dark blue
// otherwise; emits clicked() on release over it.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setColour(const char* colour);
};

// The band of a work screen's toolbar: a light gradient closed by an orange
// line; its tool buttons in Verdana 8 pt.
QFrame* toolbarBand(QWidget* parent);

// The picture toolbar at the top of a work screen: buttons with their
// caption under the icon, on a light band closed by an orange line.
class ScreenToolbar {
public:
    explicit ScreenToolbar(QWidget* parent);
    QFrame* frame() const { return m_frame; }
    // A button named `objectName` with the picture ":/icons/<icon>.svg".
    QToolButton* add(const char* objectName, const char* icon, const QString& caption);
    // cmdPrimo, cmdIndietro, the position label, cmdAvanti, cmdUltimo.
    struct BrowseArrows {
        QToolButton* first;
        QToolButton* previous;
        QToolButton* next;
        QToolButton* last;
    };
    BrowseArrows addBrowseArrows(QLabel* position);
    void addWidget(QWidget* widget);
    void addStretch();

private:
    QFrame* m_frame;
    QHBoxLayout* m_row;
};

// A work screen's three bands, top to bottom: the toolbar, the body, which
// takes the room left, and the hint bar.
void stackScreen(QWidget* screen, QWidget* toolbar, QLayout* body, QLabel* hintBar);
// The hint bar `panInfo` at the foot of a screen, showing `text` first.
QLabel* hintBarLabel(const QString& text, QWidget* parent);
// `lblPosizione`, the record position between a data screen's browse arrows.
QLabel* positionLabel(QWidget* parent);
// The selector of the panel named `panel` that is a child of `screen`
// itself ("TfrmAnagrafica > #panScheda"): a rule under it holds in that
// panel only, not in the dialogs the screen opens (its children too, whose
// own panels may bear the same name).
QString panelScope(const QWidget* screen, const QString& panel);
// The style sheet of a data screen: its sections as light rounded frames
// with a title, its labels in Verdana; every rule scoped to the screen's
// panels named, so that its dialogs keep their own fonts.
QString dataScreenStyle(const QWidget* screen, const QStringList& panels);
// The width `edit` needs to show `text` whole, in its font, within its
// frame and inner margins.
int lineEditWidthFor(QLineEdit* edit, const QString& text);
// A screen's body on a panel of its own named `objectName` (the panel its
// style sheet is scoped to), in a layout for stackScreen.
QLayout* bodyPanel(const QString& objectName, QLayout* body, QWidget* screen);

// The light, rounded panel of instructions and small commands beside a
// screen's content.
QFrame* infoPanel(const QString& objectName, int width, QWidget* parent);

// A flat button showing a picture from the resources (":/icons/name.svg").
QToolButton* pictureButton(const QString& objectName, const QString& icon, QSize size, const QString& toolTip,
                           QWidget* parent = nullptr);
// A pixmap of an SVG picture at the given size (crisp on any screen),
// centred in it with its proportions kept, or stretched to fill it. Each
// SVG file is read once per run.
QPixmap picture(const QString& icon, QSize size, Qt::AspectRatioMode mode = Qt::KeepAspectRatio);
// Gives `label` the picture (as setPixmap(picture(...)) does) when the label
// is first shown or painted, so that windows made at start-up and opened
// later draw their pictures only then. Until then the label holds a clear
// pixmap of the same size: layouts and size hints are the same.
void setPictureWhenShown(QLabel* label, const QString& icon, QSize size,
                         Qt::AspectRatioMode mode = Qt::KeepAspectRatio);
// The same for a button's icon (as setIcon(QIcon(picture(icon, size))) does).
void setIconWhenShown(QAbstractButton* button, const QString& icon, QSize size);

enum class Frame { Normal, NoBorderIcons };
enum class Background { White, Default };
// What every window does when it is made: the process-wide date and number
// settings, its caption, its title-bar buttons and its background.
void prepareWindow(QWidget* window, const QString& caption, Frame frame = Frame::Normal,
                   Background background = Background::White);
// The head of a dialog: a picture (":/icons/name.svg", 40 x 40) beside a
// few lines that say what the dialog does.
QHBoxLayout* dialogIntro(const QString& icon, const QString& text, QWidget* parent);

// The band with the product's logo at the top of the help, about and credits windows.
QLabel* logoBand(QWidget* parent, QSize logoSize);

// The control `control` of the window whose objectName is `window` (the
// screens a caller key names); nullptr when that window or control is missing.
template <typename Control>
Control* windowControl(const QString& window, const QString& control)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == window)
            if (auto* c = top->findChild<Control*>(control))
                return c;
    return nullptr;
}

// Opens `window` maximised, as setWindowState(Qt::WindowMaximized) does, but
// gives it the state when it is first shown: given to a hidden window, the
// state makes Qt create its native window and lay it all out at once, work
// that the windows made at start-up leave until they are opened.
void maximiseWhenShown(QWidget* window);

// Centres a top-level window on the screen, or on `over` when given.
void centre(QWidget* window, const QWidget* over = nullptr);
// Turns off the title-bar buttons: the window can only be closed by its own controls.
void removeBorderIcons(QWidget* window);
