#pragma once
// Small helpers of the window tests.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <QtTest>

// Shows the window and waits until it is the active one (focus tests need it).
inline void activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Saves a picture of the window when NORVALIS_SHOTS names a folder; a
// maximised window is pictured as on a laptop screen of 1366 x 768.
inline void shot(QWidget* window, const QString& name)
{
    const QString dir = qEnvironmentVariable("NORVALIS_SHOTS");
    if (dir.isEmpty())
        return;
    if (window->windowState() & Qt::WindowMaximized) {
        window->setWindowState(Qt::WindowNoState);
        window->resize(1366, 740);
    }
    window->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The texts of the one-line labels under `root` that their place does not
// hold whole, in the font they are drawn in.
inline QStringList clippedLabels(QWidget* root)
{
    root->ensurePolished();
    QStringList clipped;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || label->wordWrap() || !label->isVisibleTo(root))
            continue;
        const QFontMetrics metrics(label->font());
        const QRect room = label->contentsRect().marginsRemoved(QMargins() + label->margin());
        if (metrics.horizontalAdvance(label->text()) > room.width() || metrics.height() > room.height())
            clipped << label->text();
    }
    return clipped;
}

// Whether `edit`, as wide as it is, shows `text` whole: the room the line
// edit leaves its text (inside the frame, the text margins and two pixels
// at each end) against the text's width and the cursor's.
inline bool showsWhole(QLineEdit* edit, const QString& text)
{
    edit->ensurePolished();
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const int room = contents.marginsRemoved(edit->textMargins()).width() - 2 * 2;
    return edit->fontMetrics().horizontalAdvance(text) + 1 <= room;
}

// The ways text reaches an edit field without being typed: "Incolla" from
// the field's menu, a drop, and an input method's commit. (A middle-click
// pastes the selection the same way; the offscreen platform has none.)
enum class Arrival { Paste, Drop, InputMethod };

inline const char* arrivalName(Arrival how)
{
    switch (how) {
    case Arrival::Paste: return "paste";
    case Arrival::Drop: return "drop";
    case Arrival::InputMethod: return "input method";
    }
    return "";
}

// Puts `text` into `field` at its end the way `how` says.
inline void arrive(QLineEdit* field, const QString& text, Arrival how)
{
    field->end(false);
    switch (how) {
    case Arrival::Paste: {
        // Through the field's own menu, as the user pastes: "Incolla".
        QApplication::clipboard()->setText(text);
        const QString pasteKey = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        bool pasted = false;
        QTimer::singleShot(0, field, [&pasted, pasteKey] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                if (action->text().endsWith(QLatin1Char('\t') + pasteKey) && action->isEnabled()) {
                    action->trigger();
                    pasted = true;
                }
            menu->close();
        });
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1), field->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(field, &request);
        QTRY_VERIFY2(pasted, "the field's menu offered no \"Incolla\"");
        break;
    }
    case Arrival::Drop: {
        QMimeData data;
        data.setText(text);
        // The drop goes where the drag entered.
        const QPoint end(field->width() - 1, field->height() / 2);
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
        break;
    }
    case Arrival::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
        break;
    }
    }
}

// `text` arrives in each way at the end of `start` (written as the program
// writes a field); the field then holds `expected`.
inline void checkArrivals(QLineEdit* field, const QString& start, const QString& text, const QString& expected)
{
    for (Arrival how : {Arrival::Paste, Arrival::Drop, Arrival::InputMethod}) {
        field->setText(start);
        arrive(field, text, how);
        const QByteArray what = field->objectName().toUtf8() + ": " + arrivalName(how) + " of \"" + text.toUtf8()
                                + "\" after \"" + start.toUtf8() + "\" gave \"" + field->text().toUtf8() + '"';
        QVERIFY2(field->text() == expected, what.constData());
    }
}
