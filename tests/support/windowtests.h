#pragma once
// Small helpers of the window tests.

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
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
