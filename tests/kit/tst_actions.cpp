// What the user starts runs through one helper: a failure shows the
// program's error box and the program goes on. Every toolbar button of every
// record screen is pressed on an archive that cannot be read.

#include "app/frmavvio.h"
#include "app/windows.h"
#include "deadlines/ui/frmscadenzario.h"
#include "hours/ui/frmorari.h"
#include "kit/actions.h"
#include "kit/datascreen.h"
#include "members/ui/frmanagrafica.h"
#include "shifts/ui/frmsettimanale.h"
#include "shifts/ui/frmturni.h"
#include "support/programwindows.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <stdexcept>

class TestActions : public ProgramWindowsTest {
    Q_OBJECT

    // A folder where the archive should be: every open of it fails.
    void blockArchive(const QString& name) { QVERIFY(QDir(m_dir->path()).mkpath(name)); }

    // Presses every button of `screen` but its way out, then the way out.
    void pressEveryButton(DataScreen* screen)
    {
        QList<QAbstractButton*> buttons;
        QAbstractButton* exit = nullptr;
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
            const QString name = b->objectName();
            if (name == QLatin1String("cmdEsci") || name == QLatin1String("btnEsci"))
                exit = b;
            else if (b->isVisible() && b->isEnabled() && !name.isEmpty())
                buttons << b;
        }
        QVERIFY(buttons.size() >= 8);
        QVERIFY(exit);
        const int before = Actions::reported();
        for (QAbstractButton* b : std::as_const(buttons)) {
            if (!screen->isVisible())
                break;
            QTest::mouseClick(b, Qt::LeftButton);
        }
        // Every error box is the screen's own message or the helper's report;
        // nothing crossed the event dispatch (that would have ended the test).
        int errorBoxes = 0;
        for (const ShownMessage& m : std::as_const(m_ui->messages->shown))
            errorBoxes += m.kind == MessageKind::Error ? 1 : 0;
        QVERIFY(errorBoxes >= Actions::reported() - before);
        QVERIFY2(errorBoxes > 0, "an unreadable archive is said");
        QTest::mouseClick(exit, Qt::LeftButton);
        QVERIFY(!screen->isVisible());
        QVERIFY(frmAvvio->isVisible());
    }

private slots:
    void aFailureInAnActionIsShownAndTheProgramGoesOn()
    {
        QPushButton button;
        QObject context;
        Actions::onClick(&button, &context, [] { throw std::runtime_error("archivio illeggibile."); });
        const int before = Actions::reported();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(Actions::reported(), before + 1);
        QCOMPARE(lastMessage(), QStringLiteral("Attenzione: archivio illeggibile."));
        QCOMPARE(m_ui->messages->shown.last().kind, MessageKind::Error);
        QVERIFY(Actions::run([] {}));
        QCOMPARE(Actions::reported(), before + 1);
    }

    // A screen reader speaks a button's accessible name, else its caption:
    // picture buttons are named by their tip or their hint.
    void everyButtonHasAName_data() { everyToolbarButtonOnAnUnreadableArchive_data(); }
    void everyButtonHasAName()
    {
        QFETCH(QString, screen);
        QWidget* shown = screen == "members"     ? static_cast<QWidget*>(frmAnagrafica)
                         : screen == "deadlines" ? static_cast<QWidget*>(frmScadenzario)
                         : screen == "hours"     ? static_cast<QWidget*>(frmOrari)
                         : screen == "daily"     ? static_cast<QWidget*>(frmTurni)
                                                 : static_cast<QWidget*>(frmSettimanale);
        for (QAbstractButton* b : shown->findChildren<QAbstractButton*>()) {
            if (b->objectName().isEmpty() || b->objectName().startsWith(QLatin1String("qt_")))
                continue;
            QVERIFY2(!b->accessibleName().isEmpty() || !b->text().isEmpty(), qPrintable(b->objectName()));
        }
    }

    void everyToolbarButtonOnAnUnreadableArchive_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("members") << "members";
        QTest::newRow("deadlines") << "deadlines";
        QTest::newRow("hours") << "hours";
        QTest::newRow("daily") << "daily";
        QTest::newRow("weekly") << "weekly";
    }
    void everyToolbarButtonOnAnUnreadableArchive()
    {
        QFETCH(QString, screen);
        DataScreen* shown = nullptr;
        if (screen == "members") {
            blockArchive("Tesserati.pro");
            frmAnagrafica->show();
            shown = frmAnagrafica;
        } else if (screen == "deadlines") {
            blockArchive("2024.sca");
            frmScadenzario->show();
            frmScadenzario->txtAnno->setText("2024");
            QTest::mouseClick(frmScadenzario->btnApri, Qt::LeftButton);
            QVERIFY(frmScadenzario->panContainer->isVisible());
            shown = frmScadenzario;
        } else if (screen == "hours") {
            blockArchive("Orari.pro");
            frmOrari->show();
            shown = frmOrari;
        } else {
            const bool daily = screen == "daily";
            const QString name = daily ? "2024.ore" : "2024.set";
            blockArchive(name);
            ShiftScreen* shift = daily ? static_cast<ShiftScreen*>(frmTurni) : frmSettimanale;
            shift->setArchive(QDir(m_dir->path()).filePath(name), " Norvalis 2.0 - Programmazione turni anno 2024");
            shift->show();
            shown = shift;
        }
        frmAvvio->hide();
        pressEveryButton(shown);
    }
};

QTEST_MAIN(TestActions)
#include "tst_actions.moc"
