// The keyboard reaches the record screens' actions: the same keys on every
// screen, each pressing its button (so the pending edit is finished and the
// unsaved-changes question is asked), and a search's result list picks a
// line with Enter.

#include "kit/searchdialog.h"
#include "support/recordscreens.h"

#include <QAbstractButton>
#include <QDialog>
#include <QListView>

class TestKeyboard : public RecordScreensTest {
    Q_OBJECT

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_s.screen;
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    void activate()
    {
        m_s.screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_s.screen));
    }

private slots:
    void theToolbarKeys_data() { screens_data(); }
    void theToolbarKeys()
    {
        QFETCH(QString, screen);
        open(screen);
        activate();

        // Each key is shown in its button's tip; the hint stays the screen's own.
        const auto tip = [this](const char* action) {
            auto* b = m_s.screen->findChild<QAbstractButton*>(QStringLiteral("cmd") + QLatin1String(action));
            if (!b)
                b = m_s.screen->findChild<QAbstractButton*>(QStringLiteral("btn") + QLatin1String(action));
            return b ? b->toolTip() : QString();
        };
        QVERIFY2(tip("Salva").endsWith(QStringLiteral("(Ctrl+S)")), qPrintable(tip("Salva")));
        QVERIFY2(tip("Avanti").endsWith(QLatin1Char(')')), qPrintable(tip("Avanti")));

        key(Qt::Key_Home, Qt::AltModifier);
        QTRY_COMPARE(position(), QStringLiteral("1"));
        key(Qt::Key_End, Qt::AltModifier);
        QTRY_COMPARE(position(), QStringLiteral("2"));
        key(Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(position(), QStringLiteral("1"));

        // The keys take the buttons' way: typed edits are asked about.
        m_s.screen->field(m_s.typed)->setFocus();
        type(" bis");
        answer(MessageAnswer::Cancel);
        key(Qt::Key_Right, Qt::AltModifier);
        QTRY_COMPARE(questions(), 1);
        QCOMPARE(position(), QStringLiteral("1"));
        answer(MessageAnswer::Discard);
        key(Qt::Key_N, Qt::ControlModifier);
        QTRY_COMPARE(position(), QString());
        QCOMPARE(questions(), 2);

        // Ctrl+S saves (a new record named and nothing else: the screen's
        // own check answers, or it is stored), F1 opens the help, Ctrl+F the
        // search.
        const qsizetype shown = m_ui->messages->shown.size();
        key(Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(m_ui->messages->shown.size() > shown);
        for (const auto& [k, modifiers, window] :
             {std::tuple{Qt::Key_F1, Qt::KeyboardModifiers(Qt::NoModifier), "TfrmGuida"},
              std::tuple{Qt::Key_F, Qt::KeyboardModifiers(Qt::ControlModifier), ""}}) {
            const qsizetype before = m_ui->modals.size();
            activate();
            key(k, modifiers);
            QTRY_COMPARE(m_ui->modals.size(), before + 1);
            if (*window)
                QCOMPARE(m_ui->modals.last(), QLatin1String(window));
        }
    }

    // A key goes through the button, so the amount typed last is written out
    // before Ctrl+S stores it.
    void ctrlSFinishesThePendingEdit()
    {
        open("deadlines");
        activate();
        day(QStringLiteral("05"));
        m_s.screen->field(QStringLiteral("Avviso"))->setText(QStringLiteral("0"));
        for (const char* name : {"Pagatore", "Beneficiario", "Dettagli"})
            m_s.screen->field(QLatin1String(name))->setText(QStringLiteral("x"));
        QLineEdit* amount = m_s.screen->field(QStringLiteral("Costo"));
        amount->setFocus();
        amount->setText(QString());
        QTest::keyClicks(amount, QStringLiteral("7"));
        key(Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(Archive(m_s.path, *m_s.layout).count(), 3);
        QCOMPARE(TextField::trimmed(Archive(m_s.path, *m_s.layout).read(3).text(u"Costo")), QStringLiteral("7,00"));
    }

    // On the deadline screen's start panel the work panel's keys do nothing;
    // F1 opens the help there too.
    void theStartPanelTakesOnlyItsOwnKeys()
    {
        frmAvvio->hide();
        frmScadenzario->show();
        m_s.screen = frmScadenzario;
        activate();
        QVERIFY(frmScadenzario->panAvvio->isVisible());
        key(Qt::Key_S, Qt::ControlModifier);
        key(Qt::Key_Home, Qt::AltModifier);
        QTest::qWait(200);
        QVERIFY(m_ui->messages->shown.isEmpty());
        key(Qt::Key_F1);
        QTRY_COMPARE(m_ui->modals, QStringList{"TfrmGuida"});
    }

    // In a search: Ctrl+Enter in a criterion searches, Down in the find field
    // goes to the first line, Space does nothing there, Enter picks the line.
    void aSearchIsDrivenFromTheKeyboard()
    {
        open("members");
        activate();
        bool checked = false;
        onSearch([&](SearchDialog& dialog) {
            SearchDialog* search = &dialog;
            dialog.activateWindow();
            [&] {
                QVERIFY(QTest::qWaitForWindowActive(&dialog));
                QLineEdit* name = search->criterion(QStringLiteral("Note"));
                name->setFocus();
                QTest::keyClick(name, Qt::Key_Return, Qt::ControlModifier);
                QTRY_VERIFY(search->lstRecords->isVisible());
                QCOMPARE(search->model->rowCount(), 2);
                QCOMPARE(dialog.focusWidget(), search->txtTrova);
                QTest::keyClick(search->txtTrova, Qt::Key_Down);
                QCOMPARE(dialog.focusWidget(), search->lstRecords);
                QCOMPARE(search->selectedRow(), 0);
                QTest::keyClick(search->lstRecords, Qt::Key_Down);
                QCOMPARE(search->selectedRow(), 1);
                QTest::keyClick(search->lstRecords, Qt::Key_Space);
                QCOMPARE(search->selectedRow(), 1);
                QVERIFY(dialog.isVisible());
                QTest::keyClick(search->lstRecords, Qt::Key_Return);
                QVERIFY(!dialog.isVisible());
                checked = true;
            }();
        });
        key(Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(checked);
        QCOMPARE(position(), QStringLiteral("2"));
        QCOMPARE(shown(), QStringLiteral("Secondo"));
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
