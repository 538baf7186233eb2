// Pictures and the maximised state that windows made at start-up take only
// when first shown: the same pixels and sizes as when given at once.

#include "kit/formkit.h"

#include <QLabel>
#include <QToolButton>
#include <QtTest>

namespace {

const QString Logo = QStringLiteral(":/icons/norvalis.svg");

}  // namespace

class TestWhenShown : public QObject {
    Q_OBJECT

private slots:
    void labelGetsItsPictureWhenShownOrPainted_data()
    {
        QTest::addColumn<bool>("byGrab");
        QTest::newRow("shown") << false;
        QTest::newRow("painted without being shown") << true;
    }
    void labelGetsItsPictureWhenShownOrPainted()
    {
        QFETCH(bool, byGrab);
        const QSize size(120, 60);
        const QImage drawn = picture(Logo, size).toImage();
        QWidget window;
        auto* label = new QLabel(&window);
        setPictureWhenShown(label, Logo, size);
        // Before: the same size for layouts, nothing drawn yet.
        QCOMPARE(label->pixmap().deviceIndependentSize(), QSizeF(size));
        QLabel atOnce;
        atOnce.setPixmap(picture(Logo, size));
        QCOMPARE(label->sizeHint(), atOnce.sizeHint());
        QVERIFY(label->pixmap().toImage().convertToFormat(drawn.format()) != drawn);
        if (byGrab) {
            label->grab();
        } else {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        QCOMPARE(label->pixmap().toImage(), drawn);
    }

    void buttonGetsItsIconWhenShown()
    {
        const QSize size(32, 32);
        QWidget window;
        QToolButton* button = pictureButton(QStringLiteral("cmdProva"), Logo, size, QString(), &window);
        const QSize before = button->sizeHint();
        QVERIFY(!button->icon().isNull());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(button->icon().pixmap(size).toImage(), picture(Logo, size).toImage());
        QCOMPARE(button->sizeHint(), before);
    }

    void windowIsMaximisedFromItsFirstShowing()
    {
        QWidget window;
        maximiseWhenShown(&window);
        QVERIFY(!window.testAttribute(Qt::WA_WState_Created));
        window.show();
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Restored by the user and shown again: it stays as the user left it.
        window.setWindowState(Qt::WindowNoState);
        window.hide();
        window.show();
        QVERIFY(!(window.windowState() & Qt::WindowMaximized));
    }
};

QTEST_MAIN(TestWhenShown)
#include "tst_whenshown.moc"
