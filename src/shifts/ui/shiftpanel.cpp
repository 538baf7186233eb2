/*
 * Builds the pieces of a fixed-size panel, each child placed by absolute geometry in panel units
 * rather than by layouts. centred makes the panel and keeps it in the middle of its screen; every
 * other function creates one child of that panel at a given rect and returns it. The fields'
 * common look is set once on the panel, scoped to the panel's name, while markSunday gives a
 * single field its own sheet with red text. A column heading stores the point size it was fitted
 * to, so markSunday can rebuild its style in red at the same size. Text sizes come from
 * fittingPointSize, which steps down one point at a time until the text fits.
 */
#include "shifts/ui/shiftpanel.h"

#include "kit/formkit.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace ShiftPanel {

namespace {

// %1 is the background colour and %2 the point size; columnHeading and markSunday fill it alike,
// so a Sunday heading differs from the others only in colour.
const char* const HeadingStyle = "background: %1; color: white; font: bold %2pt 'Verdana'; border-radius: 3px;";
// %1: the scope (the panel's on the panel, nothing on a field of its own), %2: more of the field's look.
const char* const FieldStyle =
    "%1QLineEdit { padding: 0px; border: 1px solid #A9B6C6; background: white; %2}%1QLineEdit:read-only { background: "
    "#F2F5F9; }%1QLineEdit:focus { border: 1px solid #E8871E; }";
// Used both as the Sunday heading's background and as the Sunday fields' text colour.
const QColor SundayRed(0xC6, 0x28, 0x28);
// The room a column heading keeps free at each end of its text.
constexpr int HeadingEnds = 3;

}  // namespace

// The grid goes on the screen itself: rows and columns 0 and 2 stretch equally around the
// fixed-size panel in cell (1,1), so any spare space is split evenly on both sides and the panel
// stays centred as the window grows.
QWidget* centred(QWidget* screen, QSize size)
{
    auto* panel = new QWidget(screen);
    panel->setObjectName(QStringLiteral("panScheda"));
    panel->setFixedSize(size);
    // The fields' look, parsed once for the whole panel instead of once a field.
    panel->setStyleSheet(
        QString::fromLatin1(FieldStyle).arg(panelScope(screen, panel->objectName()) + QLatin1Char(' '), QString()));
    auto* grid = new QGridLayout(screen);
    // Zero margins keep the centring exact, with no offset from the layout's default border.
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->addWidget(panel, 1, 1);
    return panel;
}

void toolBand(QWidget* panel, int height)
{
    // The band runs from the panel's top-left corner across its full width, `height` high.
    toolbarBand(panel)->setGeometry(0, 0, panel->width(), height);
}

QList<QToolButton*> addTools(QWidget* panel, int y, int height, const QList<Tool>& tools)
{
    QList<QToolButton*> buttons;
    for (const Tool& tool : tools) {
        // Buttons 36 or more high get a 30 x 30 picture, lower ones a square 8 units smaller than
        // the button: 40 gives 30 x 30, 30 gives 22 x 22.
        const QSize icon = height >= 36 ? QSize(30, 30) : QSize(height - 8, height - 8);
        QToolButton* button = pictureButton(QLatin1String(tool.objectName),
                                            QStringLiteral(":/icons/%1.svg").arg(QLatin1String(tool.icon)), icon,
                                            QString::fromUtf8(tool.hint), panel);
        // Only tools with a caption show text, beside the picture, in bold dark blue; the others
        // stay picture-only.
        if (tool.caption) {
            button->setText(QString::fromUtf8(tool.caption));
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setStyleSheet(QStringLiteral("font: bold 9pt 'Verdana'; color: #1F4E79;"));
        }
        // Each tool keeps its own x and width, while all of them share the bar's y and height.
        button->setGeometry(tool.x, y, tool.width, height);
        buttons << button;
    }
    return buttons;
}

Navigation addNavigation(QWidget* panel, int y, int xFirst, int xPrevious, int xPosition, int positionWidth, int xNext,
                         int xLast)
{
    // Filled in the order of `arrows` and `xs`: first, previous, next, last; the position label is
    // placed between them only in the returned value.
    QToolButton* made[4];
    const QSize button(37, 39);
    const std::pair<const char*, const char*> arrows[] = {
        {"cmdPrimo", "primo"}, {"cmdIndietro", "indietro"}, {"cmdAvanti", "avanti"}, {"cmdUltimo", "ultimo"}};
    const int xs[] = {xFirst, xPrevious, xNext, xLast};
    for (int i = 0; i < 4; ++i) {
        QToolButton* arrow = pictureButton(QLatin1String(arrows[i].first),
                                           QStringLiteral(":/icons/%1.svg").arg(QLatin1String(arrows[i].second)),
                                           QSize(26, 26), QString(), panel);
        // The arrows are 37 x 39 whatever the bar's height, with their top at `y`.
        arrow->setGeometry(QRect(QPoint(xs[i], y), button));
        made[i] = arrow;
    }
    QLabel* position = positionLabel(panel);
    // Clears any minimum width, so that setGeometry can make the label exactly `positionWidth`
    // wide.
    position->setMinimumWidth(0);
    position->setGeometry(xPosition, y, positionWidth, button.height());
    // Returned in on-screen order, with the label between the previous and next buttons.
    return {made[0], made[1], position, made[2], made[3]};
}

QFrame* section(QWidget* panel, const QString& objectName, const QRect& rect)
{
    auto* frame = new QFrame(panel);
    frame->setObjectName(objectName);
    // The id selector keeps the background and border on the frame alone, so the controls placed
    // over it do not inherit them.
    frame->setStyleSheet(
        QStringLiteral("#%1 { background: #F8FAFC; border: 1px solid #CFD8E3; border-radius: 6px; }").arg(objectName));
    frame->setGeometry(rect);
    // Lowered below its siblings, so controls made before it stay in view; those made later
    // already stack above it.
    frame->lower();
    return frame;
}

// Tries from `pointSize` down to 7 and returns the first size at which both the text's width and
// the font's line height fit `room`. If none fits, or `pointSize` is 6 or less, the result is 6.
// For example, 9 that overflows but fits at 8 gives 8.
int fittingPointSize(const QString& text, int pointSize, bool bold, QSize room)
{
    for (int size = pointSize; size > 6; --size) {
        const QFontMetrics metrics(QFont(QStringLiteral("Verdana"), size, bold ? QFont::Bold : QFont::Normal));
        if (metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height())
            return size;
    }
    return 6;
}

QLabel* label(QWidget* panel, const QString& text, const QRect& rect)
{
    auto* l = new QLabel(text, panel);
    l->setStyleSheet(QStringLiteral("font: %1pt 'Verdana'; color: #1F3A6B; background: transparent;")
                         .arg(fittingPointSize(text, 9, false, rect.size())));
    l->setGeometry(rect);
    return l;
}

int headingPointSize(const QString& text, QSize size, int pointSize)
{
    // A little room at each end, so that the text never touches the rounded corners.
    return fittingPointSize(text, pointSize, true, size - QSize(2 * HeadingEnds, 0));
}

QLabel* columnHeading(QWidget* panel, const QString& text, const QRect& rect, int pointSize)
{
    auto* heading = new QLabel(text, panel);
    heading->setAlignment(Qt::AlignCenter);
    const int size = headingPointSize(text, rect.size(), pointSize);
    heading->setStyleSheet(QString::fromLatin1(HeadingStyle).arg(QStringLiteral("#E8871E")).arg(size));
    // Kept on the label so that markSunday can restore the same size.
    heading->setProperty("pointSize", size);
    heading->setGeometry(rect);
    return heading;
}

void markSunday(QLabel* heading)
{
    heading->setStyleSheet(
        QString::fromLatin1(HeadingStyle).arg(SundayRed.name()).arg(heading->property("pointSize").toInt()));
}

void markSunday(QLineEdit* field)
{
    // With an empty scope the rules apply to this field alone; the second argument adds red text
    // to the same look the panel gives every field.
    field->setStyleSheet(
        QString::fromLatin1(FieldStyle).arg(QString(), QStringLiteral("color: %1; ").arg(SundayRed.name())));
}

QLineEdit* field(QWidget* panel, const QString& name, const QRect& rect)
{
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(QStringLiteral("txt") + name);
    // Every field uses the same font whatever its rect; only the inner margins are narrowed.
    edit->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    // The rows are 24 units apart: no room for the usual inner margins.
    edit->setTextMargins(2, 0, 2, 0);
    edit->setGeometry(rect);
    return edit;
}

QToolButton* importButton(QWidget* panel, const QString& objectName, const char* icon, const QRect& rect)
{
    QToolButton* button = pictureButton(objectName, QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon)),
                                        rect.size() - QSize(4, 4), QString(), panel);
    button->setGeometry(rect);
    // The fields' chains of Enter and Tab pass them by; the mouse reaches them.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel* hintBar(QWidget* panel, const QString& text, const QRect& rect)
{
    QLabel* bar = hintBarLabel(text, panel);
    bar->setStyleSheet(QStringLiteral(
        "background: #1F4E9C; color: white; padding: 2px 10px; font: 12pt 'Tahoma';border-radius: 3px;"));
    bar->setGeometry(rect);
    return bar;
}

}  // namespace ShiftPanel
