// Nothing typed is lost: every record screen asks before anything replaces
// unsaved edits (browsing to another record, "Nuovo", a record handed back
// by a search, closing), a field's leaving rules run before a button's
// action, and the binding stays in the screen's own record panel.

#include "app/sessionend.h"
#include "kit/searchdialog.h"
#include "members/ui/photopanel.h"
#include "output/report.h"
#include "support/recordscreens.h"

#include <QDialog>
#include <QLabel>

class TestUnsavedChanges : public RecordScreensTest {
    Q_OBJECT

private slots:

    void browsingAndNewAskBeforeReplacingEdits_data() { screens_data(); }
    void browsingAndNewAskBeforeReplacingEdits()
    {
        QFETCH(QString, screen);
        open(screen);
        press("Primo");
        QCOMPARE(position(), QStringLiteral("1"));
        QCOMPARE(questions(), 0);

        // "Annulla" stays, with the typing.
        type(" bis");
        answer(MessageAnswer::Cancel);
        press("Avanti");
        QCOMPARE(questions(), 1);
        QCOMPARE(m_ui->messages->shown.last().buttons, MessageButtons::SaveDiscardCancel);
        QCOMPARE(m_ui->messages->shown.last().kind, MessageKind::Question);
        QCOMPARE(position(), QStringLiteral("1"));
        QCOMPARE(shown(), QStringLiteral("Primo bis"));

        // "Non salvare" goes on and stores nothing.
        answer(MessageAnswer::Discard);
        press("Avanti");
        QCOMPARE(questions(), 2);
        QCOMPARE(position(), QStringLiteral("2"));
        QCOMPARE(stored(1), QStringLiteral("Primo"));

        // A record as it was shown asks nothing.
        press("Indietro");
        QCOMPARE(position(), QStringLiteral("1"));
        QCOMPARE(questions(), 2);

        // "Salva" stores the record, then goes on.
        type(" bis");
        answer(MessageAnswer::Save);
        press("Avanti");
        QCOMPARE(questions(), 3);
        QCOMPARE(stored(1), QStringLiteral("Primo bis"));
        QCOMPARE(position(), QStringLiteral("2"));
        QCOMPARE(shown(), QStringLiteral("Secondo"));

        // Browsing that goes nowhere keeps the edits without a word.
        type(" ter");
        press("Avanti");
        QCOMPARE(questions(), 3);
        QCOMPARE(shown(), QStringLiteral("Secondo ter"));

        // "Nuovo" asks too.
        answer(MessageAnswer::Cancel);
        press("Nuovo");
        QCOMPARE(questions(), 4);
        QCOMPARE(position(), QStringLiteral("2"));
        answer(MessageAnswer::Discard);
        press("Nuovo");
        QCOMPARE(position(), QString());
        QCOMPARE(shown(), QString());
        QCOMPARE(stored(2), QStringLiteral("Secondo"));

        // A new record nobody typed into asks nothing; one typed into does.
        press("Nuovo");
        press("Ultimo");
        QCOMPARE(questions(), 5);
        QCOMPARE(position(), QStringLiteral("2"));
        press("Nuovo");
        type("Terzo");
        answer(MessageAnswer::Cancel);
        press("Primo");
        QCOMPARE(questions(), 6);
        QCOMPARE(position(), QString());
        QCOMPARE(shown(), QStringLiteral("Terzo"));
    }

    void closingAsks_data() { screens_data(); }
    void closingAsks()
    {
        QFETCH(QString, screen);
        open(screen);
        press("Primo");
        type(" bis");
        answer(MessageAnswer::Cancel);
        press("Esci");
        QCOMPARE(questions(), 1);
        QVERIFY(m_s.screen->isVisible());
        QVERIFY(!frmAvvio->isVisible());

        // The window's own close button takes the same way; "Salva" stores, then closes.
        answer(MessageAnswer::Save);
        QVERIFY(m_s.screen->close());
        QCOMPARE(questions(), 2);
        QVERIFY(!m_s.screen->isVisible());
        QVERIFY(frmAvvio->isVisible());
        QCOMPARE(stored(1), QStringLiteral("Primo bis"));

        // Opened again, it starts afresh: nothing to ask.
        open(screen);
        press("Esci");
        QCOMPARE(questions(), 2);
        QVERIFY(!m_s.screen->isVisible());
    }

    // The desktop session ending (logging out) asks as a close does:
    // "Annulla" keeps the session and the typing, "Salva" stores and lets it
    // end; a screen with nothing typed, or hidden, asks nothing.
    void theSessionEndAsksAsACloseDoes_data() { screens_data(); }
    void theSessionEndAsksAsACloseDoes()
    {
        QFETCH(QString, screen);
        open(screen);
        press("Primo");
        QVERIFY(SessionEnd::askOpenScreens());
        QCOMPARE(questions(), 0);

        type(" bis");
        answer(MessageAnswer::Cancel);
        QVERIFY(!SessionEnd::askOpenScreens());
        QCOMPARE(questions(), 1);
        QCOMPARE(shown(), QStringLiteral("Primo bis"));
        QVERIFY(m_s.screen->isVisible());

        answer(MessageAnswer::Save);
        QVERIFY(SessionEnd::askOpenScreens());
        QCOMPARE(questions(), 2);
        QCOMPARE(stored(1), QStringLiteral("Primo bis"));
        QVERIFY(SessionEnd::askOpenScreens());
        QCOMPARE(questions(), 2);

        type(" ter");
        m_s.screen->hide();
        QVERIFY(SessionEnd::askOpenScreens());
        QCOMPARE(questions(), 2);
    }

    // "Salva" goes on only when the record was stored: a refused save stays.
    void aRefusedSaveStays()
    {
        open("members");
        type("Nuovo socio");
        answer(MessageAnswer::Save);
        press("Esci");
        QVERIFY(m_s.screen->isVisible());
        QCOMPARE(lastMessage(), QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la data di "
                                               "scadenza del tesserino."));
        QCOMPARE(Archive(m_s.path, *m_s.layout).count(), 2);
    }

    // A record picked in a search asks over the search dialog, before any
    // field is written; "Annulla" keeps the dialog open.
    void aPickedRecordAsksOverTheDialog()
    {
        open("members");
        press("Primo");
        type(" bis");
        bool checked = false;
        onSearch([&](SearchDialog& dialog) {
            SearchDialog* search = &dialog;
            search->criterion(QStringLiteral("Tesserato"))->setText(QStringLiteral("Secondo"));
            search->btnCercaClick();
            qDebug() << "rows" << search->model->rowCount() << m_ui->messages->texts();
            answer(MessageAnswer::Cancel);
            search->lstRecordsDoubleClick(0);
            [&] {
                QCOMPARE(questions(), 1);
                QCOMPARE(m_ui->messages->parents.last(), &dialog);
                QVERIFY(dialog.isVisible());
                QCOMPARE(shown(), QStringLiteral("Primo bis"));
                QCOMPARE(position(), QStringLiteral("1"));
                checked = true;
            }();
            answer(MessageAnswer::Discard);
            search->lstRecordsDoubleClick(0);
        });
        press("Trova");
        QVERIFY(checked);
        QCOMPARE(questions(), 2);
        QCOMPARE(position(), QStringLiteral("2"));
        QCOMPARE(shown(), QStringLiteral("Secondo"));
        QCOMPARE(stored(1), QStringLiteral("Primo"));
    }

    // The member's photo belongs to the record: a new one is an unsaved change.
    void aNewPhotoIsAnUnsavedChange()
    {
        open("members");
        press("Primo");
        QImage picture(40, 50, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        frmAnagrafica->photo->setPhoto(picture);
        answer(MessageAnswer::Cancel);
        press("Avanti");
        QCOMPARE(questions(), 1);
        QCOMPARE(position(), QStringLiteral("1"));
    }

    // Duplicating carries the edits into the copy and asks nothing.
    void duplicateDoesNotAsk()
    {
        open("hours");
        press("Primo");
        type(" bis");
        press("Duplica");
        QCOMPARE(questions(), 0);
        QCOMPARE(position(), QString());
        QCOMPARE(shown(), QStringLiteral("Primo bis"));
    }

    // A toolbar button never takes the focus: the field's leaving rule runs
    // before its action all the same, and the save runs every field's rule.
    void leavingRulesRunBeforeTheButtonsAction()
    {
        open("deadlines");
        auto* amount = m_s.screen->field(QStringLiteral("Costo"));
        auto* day = qobject_cast<QComboBox*>(frmScadenzario->control(QStringLiteral("Giorno")));
        day->setEditText(QStringLiteral("05"));
        qobject_cast<QComboBox*>(frmScadenzario->control(QStringLiteral("Mese")))->setEditText(QStringLiteral("Marzo"));
        m_s.screen->field(QStringLiteral("Avviso"))->setText(QStringLiteral("0"));
        for (const char* name : {"Pagatore", "Beneficiario", "Dettagli"})
            m_s.screen->field(QLatin1String(name))->setText(QStringLiteral("x"));
        m_s.screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_s.screen));
        amount->setFocus();
        amount->clear();
        QTest::keyClicks(amount, QStringLiteral("7"));
        press("Salva");
        QVERIFY(amount->hasFocus());
        QCOMPARE(TextField::trimmed(Archive(m_s.path, *m_s.layout).read(3).text(u"Costo")), QStringLiteral("7,00"));
        QCOMPARE(amount->text(), QStringLiteral("7,00"));

        // A field that never had the focus (a text pasted by a program) is
        // normalised by the save itself.
        m_s.screen->field(QStringLiteral("Pagatore"))->setFocus();
        amount->setText(QStringLiteral("12,5"));
        press("Salva");
        QCOMPARE(TextField::trimmed(Archive(m_s.path, *m_s.layout).read(3).text(u"Costo")), QStringLiteral("12,50"));
    }

    // The deadline screen's year, date and time holders are the work panel's
    // labels, never the start panel's year field or an open dialog's filters.
    void theBindingStaysInTheRecordPanel()
    {
        open("deadlines");
        QCOMPARE(m_s.screen->shownRecord().text(u"Anno"), QStringLiteral("2024"));
        QCOMPARE(frmScadenzario->txtAnno->text(), QStringLiteral("2024"));
        day(QStringLiteral("05"));
        press("Stampa");
        QStringList printed;
        for (const Report::PreparedPage& page : std::as_const(m_ui->printer->pages))
            for (const Report::Primitive& item : page.items)
                printed << item.text;
        QVERIFY2(printed.join('|').contains(QStringLiteral("2024")), qPrintable(printed.join('|')));

        // A record of another year shows its own year; a dialog open over the
        // screen keeps its own "txtData" and "txtOra".
        replaceArchive(Archive(m_s.path, *m_s.layout), {deadlineRecord("07/09/2023", "16:45")});
        QDialog dialog(m_s.screen);
        auto* filter = new QLineEdit(&dialog);
        filter->setObjectName(QStringLiteral("txtData"));
        auto* time = new QLineEdit(&dialog);
        time->setObjectName(QStringLiteral("txtOra"));
        dialog.show();
        m_s.screen->browse->showAt(1);
        QCOMPARE(m_s.screen->findChild<QLabel*>(QStringLiteral("lblAnno"))->text(), QStringLiteral("2023"));
        QCOMPARE(m_s.screen->findChild<QLabel*>(QStringLiteral("lblData"))->text(), QStringLiteral("07/09/2023"));
        QCOMPARE(m_s.screen->findChild<QLabel*>(QStringLiteral("lblOra"))->text(), QStringLiteral("16:45"));
        QCOMPARE(filter->text(), QString());
        QCOMPARE(time->text(), QString());
        QCOMPARE(frmScadenzario->txtAnno->text(), QStringLiteral("2024"));
    }
};

QTEST_MAIN(TestUnsavedChanges)
#include "tst_unsavedchanges.moc"
