/*
 * Drives the member search dialog and the renewal list dialog through QTest key and mouse events,
 * then checks their pages, labels, list rows, focus and hand-backs. Each test writes its members
 * to the archive with writeMembers, opens a dialog and reads the widgets directly. Message boxes,
 * modal runs and printing go through the m_ui doubles set up by ProgramWindowsTest, so their
 * texts, counts and answers can be checked. init fixes the clock before the base init, so due
 * dates give the same rows on every run. A picked record travels back to its caller through a
 * SearchHandBack receiver registered under the dialog's route.
 */
#include "storage/dates.h"
#include "app/frmavvio.h"
#include "app/windows.h"
#include "members/membersearch.h"
#include "members/membersfixture.h"
#include "members/ui/frmanagrafica.h"
#include "members/ui/frmsospesi.h"
#include "members/ui/frmtrovaanagrafica.h"
#include "output/report.h"
#include "output/searchhandback.h"
#include "storage/archiveerror.h"
#include "support/programwindows.h"
#include "support/searchwindowtests.h"
#include "support/windowtests.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Return is the key the dialogs react to: in a criterion field it moves focus on, and on a focused
// button it presses it.
void pressEnter(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

// Searching "ROSS" on Tesserato is expected to match only the first two: Rossi Anna is a cancelled
// card, and Bianchi Ugo has "rossi" only in the note.
const QList<MemberFields> Club = {
    {{"Tesserato", "Rossi Carlo"},
     {"NumTessera", "12"},
     {"DataScade", "31/12/2025"},
     {"Recapito", "0612345"},
     {"ComuneRes", "Roma"}},
    {{"Tesserato", "Carlo Ross"}, {"NumTessera", "13"}, {"ComuneRes", "Milano"}},
    {{"Tesserato", "Rossi Anna"}, {"Annullata", "S\u00EC"}},
    {{"Tesserato", "Bianchi Ugo"}, {"NumTessera", "14"}, {"Note", "rossiccio"}},
};

}  // namespace

class TestSearchWindows : public ProgramWindowsTest {
    Q_OBJECT

    static QWidget* focused() { return QApplication::focusWidget(); }

public:
    // Without the main windows, each test builds only the dialogs it needs; the member screen test
    // calls makeWindows itself.
    TestSearchWindows() : ProgramWindowsTest(ProgramWindowsOptions::withoutWindows()) {}

private slots:
    void init()
    {
        // The clock must be set before the base init. On 05/03/2025 a card due 15/03/2025 with 10
        // days' notice is already due, while one with 9 days' notice starts only on 06/03.
        Clock::set(QDateTime(QDate(2025, 3, 5), QTime(9, 30)));
        ProgramWindowsTest::init();
    }

    void searchGoesFromCriteriaToResults()
    {
        writeMembers(Club);
        TfrmTrovaAnagrafica dialog;
        QVERIFY(showActive(dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral(" Trova Soci in archivio"));
        QVERIFY(dialog.panAvvio->isVisible());
        QVERIFY(!dialog.panContainer->isVisible());
        // The criteria page opens with focus on the first criterion.
        QCOMPARE(focused(), dialog.criterion("Tesserato"));

        // Enter walks the ten fields and comes back to the first.
        for (int i = 0; i < 10; ++i)
            pressEnter(focused());
        // Ten Enters are a full cycle of the fields, so focus ends up back on the first one.
        QCOMPARE(focused(), dialog.criterion("Tesserato"));
        pressEnter(focused());
        // After Tesserato, the next field in the Enter order is Carica.
        QCOMPARE(focused(), dialog.criterion("Carica"));

        shot(&dialog, "trovaanagrafica_criteri");
        QTest::keyClicks(dialog.criterion("Tesserato"), "ROSS");
        // Press and release are sent apart so the waiting notice can be seen while the button is
        // held; the search itself only finishes after the release.
        QTest::mousePress(dialog.btnCerca, Qt::LeftButton);
        QVERIFY(dialog.lblAttendere->isVisible());
        QCOMPARE(dialog.lblAttendere->text(), QStringLiteral("Ricerca schede in corso. Attendere..."));
        QTest::mouseRelease(dialog.btnCerca, Qt::LeftButton);

        QVERIFY(!dialog.panAvvio->isVisible());
        QVERIFY(dialog.panContainer->isVisible());
        QCOMPARE(dialog.lblConta->text(), QStringLiteral("1"));
        // Two cards match "ROSS": Rossi Carlo and Carlo Ross; the cancelled Rossi Anna is left
        // out.
        QCOMPARE(dialog.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 2 schede."));
        // The expected rows are built with members::resultLine, so the line format is not written
        // out again here.
        QCOMPARE(dialog.model->texts(), (QStringList{members::resultLine(memberRecord(Club.at(0))),
                                                     members::resultLine(memberRecord(Club.at(1)))}));
        // A fixed-width font keeps the padded columns of the result lines aligned.
        QCOMPARE(dialog.model->data(dialog.model->index(0), Qt::FontRole).value<QFont>().family(),
                 QStringLiteral("Courier New"));
        // After a search, focus moves to the find box, ready to step through the results.
        QCOMPARE(focused(), dialog.txtTrova);
        shot(&dialog, "trovaanagrafica_risultati");

        QTest::mouseClick(dialog.btnChiudi, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        // Closing the dialog empties the model, so the results are not kept for the next opening.
        QCOMPARE(dialog.model->rowCount(), 0);
    }

    void archiveFailureKeepsTheCriteriaPage()
    {
        // A directory with the archive's name makes reading the archive fail.
        QVERIFY(QDir(m_dir->path()).mkdir(QLatin1String(members::kFileName)));  // a folder where the file should be
        TfrmTrovaAnagrafica dialog;
        dialog.show();
        // "Cerca" from the keyboard: Enter on the focused button, with the
        // waiting notice shown while the search runs.
        bool waitingShown = false;
        // The notice is read at the moment of the press, because it is hidden again by the time
        // keyClick returns.
        connect(dialog.btnCerca, &QPushButton::pressed, this, [&] { waitingShown = dialog.lblAttendere->isVisible(); });
        dialog.btnCerca->setFocus();
        QTest::keyClick(dialog.btnCerca, Qt::Key_Return);
        QVERIFY(waitingShown);
        // Exactly one message, the archive error's user text, shown as Information and not as an
        // error.
        QCOMPARE(m_ui->messages->texts(), QStringList{ArchiveError::userMessage()});
        QCOMPARE(m_ui->messages->shown.first().kind, MessageKind::Information);
        // The dialog stays on the criteria page, so the user can search again.
        QVERIFY(dialog.panAvvio->isVisible());
        QVERIFY(!dialog.panContainer->isVisible());
        QVERIFY(!dialog.lblAttendere->isVisible());
    }

    void trovaStepsWrapsAndReportsAnEmptyList()
    {
        writeMembers(Club);
        TfrmTrovaAnagrafica dialog;
        dialog.show();
        dialog.criterion("Tesserato")->setText("nessuno");
        QTest::mouseClick(dialog.btnCerca, Qt::LeftButton);
        QTest::mouseClick(dialog.btnTrova, Qt::LeftButton);
        // Stepping through an empty result list reports this message instead of moving anything.
        QCOMPARE(m_ui->messages->texts(), QStringList{"Ricerca non applicabile: la lista non contiene nessuna voce."});

        dialog.close();
        TfrmTrovaAnagrafica all;
        QVERIFY(showActive(all));
        QTest::mouseClick(all.btnCerca, Qt::LeftButton);
        QCOMPARE(all.model->rowCount(), 3);  // Rossi Carlo, Carlo Ross, Bianchi Ugo (note "rossiccio")
        QTest::keyClicks(all.txtTrova, "ROSSI");
        // Enter in the find box moves focus to btnTrova rather than starting a step.
        pressEnter(all.txtTrova);
        QCOMPARE(focused(), all.btnTrova);
        QList<int> visited;
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(all.btnTrova, Qt::LeftButton);
            visited << all.selectedRow();
        }
        // "ROSSI", ignoring case, matches row 0 and row 2 (through the note "rossiccio") but not
        // "Carlo Ross". The third click wraps back to row 0.
        QCOMPARE(visited, (QList<int>{0, 2, 0}));
        all.txtTrova->setText("carlo ");
        pressEnter(all.btnTrova);        // Enter on the focused button presses it; a new text starts at the top
        QCOMPARE(all.selectedRow(), 0);  // the blanks padding "Rossi Carlo" follow "Carlo"
        QTest::mouseClick(all.btnTrova, Qt::LeftButton);
        // "carlo " with its blank also matches "Carlo Ross", the next row down.
        QCOMPARE(all.selectedRow(), 1);
        all.txtTrova->setText("ugo  ");
        QTest::mouseClick(all.btnTrova, Qt::LeftButton);
        // The two trailing blanks still match, through the padding after "Bianchi Ugo".
        QCOMPARE(all.selectedRow(), 2);
        all.txtTrova->setText("nessuno");
        QTest::mouseClick(all.btnTrova, Qt::LeftButton);
        QCOMPARE(all.selectedRow(), 2);  // not found: the selection stays
    }

    void doubleClickHandsBackTheClickedRecordOfIdenticalLines()
    {
        // The same line for two members who differ in a field the line does not show.
        writeMembers({{{"Tesserato", "Neri Paolo"}, {"Carica", "Presidente"}},
                      {{"Tesserato", "Neri Paolo"}, {"Carica", "Tesoriere"}}});
        QList<QPair<int, QString>> got;
        // The receiver is registered under the same caller key the dialog gets from setCallerKey,
        // so the double click reaches it.
        SearchHandBack::registerReceiver(TfrmTrovaAnagrafica::route("prova"), [&got](int position, const Record& r) {
            got.push_back({position, r.text(u"Carica")});
        });
        TfrmTrovaAnagrafica dialog;
        dialog.setCallerKey("prova");
        QVERIFY(showActive(dialog));
        QTest::mouseClick(dialog.btnCerca, Qt::LeftButton);
        // The two lines read the same, so only the row clicked can tell which record is meant.
        QCOMPARE(dialog.model->line(0).text, dialog.model->line(1).text);
        doubleClickRow(dialog, 1);
        // The empty receiver is registered before `got` goes out of scope, so no later hand-back
        // can reach it.
        SearchHandBack::registerReceiver(TfrmTrovaAnagrafica::route("prova"), {});
        // Row 1 hands back archive position 2, the Tesoriere record: the record of the clicked
        // row, not the first one with the same text.
        QCOMPARE(got, (QList<QPair<int, QString>>{{2, "Tesoriere"}}));
        QVERIFY(!dialog.isVisible());
        // A double click accepts and closes the dialog.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void memberScreenShowsThePickedMember()
    {
        writeMembers(Club);
        makeWindows();
        openArea("btnAnagrafica", frmAnagrafica);

        // Runs instead of the modal loop. It performs the search in the dialog, and its return
        // value becomes the modal result; -1 if the dialog could not be made active.
        m_ui->onModal = [](QDialog& d) {
            auto& dialog = static_cast<SearchDialog&>(d);
            if (!showActive(dialog))
                return -1;
            // Card number 13 selects Carlo Ross only.
            dialog.criterion("NumTessera")->setText("13");
            QTest::mouseClick(dialog.btnCerca, Qt::LeftButton);
            doubleClickRow(dialog, 0);
            return dialog.result();
        };
        TfrmTrovaAnagrafica::open(frmAnagrafica, "anagrafica");
        QCOMPARE(m_ui->modals, QStringList{"TfrmTrovaAnagrafica"});
        // Carlo Ross is the second record in the archive, so the screen moves to position 2.
        QCOMPARE(frmAnagrafica->lblPosizione->text(), QStringLiteral("2"));
        QCOMPARE(frmAnagrafica->field("Tesserato")->text(), QStringLiteral("Carlo Ross"));

        // The renewal list hands back through the same receiver.
        writeMembers({{{"Tesserato", "Futuro"}, {"DataScade", "31/12/2030"}, {"Preavviso", "0"}},
                      {{"Tesserato", "Scaduto"}, {"DataScade", "31/12/2024"}, {"Preavviso", "0"}}});
        // On 05/03/2025 only Scaduto is due, so the first line is that card, at archive position
        // 2.
        m_ui->onModal = pickFirstLine();
        TfrmSospesi::open(frmAnagrafica);
        QCOMPARE(frmAnagrafica->lblPosizione->text(), QStringLiteral("2"));
        QCOMPARE(frmAnagrafica->field("Tesserato")->text(), QStringLiteral("Scaduto"));
    }

    void renewalListOpensOnTheDueCards()
    {
        writeMembers({
            {{"Tesserato", "Rossi Carlo"},
             {"NumTessera", "12"},
             {"DataScade", "15/03/2025"},
             {"Preavviso", "10"},
             {"Recapito", "0612345"}},
            {{"Tesserato", "Verdi Anna"}, {"NumTessera", "15"}, {"DataScade", "15/03/2025"}, {"Preavviso", "9"}},
            {{"Tesserato", "Bianchi Ugo"},
             {"NumTessera", "14"},
             {"DataScade", "10/01/2024"},
             {"Preavviso", "0"},
             {"Note", "da sollecitare"}},
        });
        TfrmSospesi dialog;
        QVERIFY(showActive(dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral(" Riepilogo tessere in attesa di rinnovo"));
        // The renewal list has no criteria page: it opens straight on the results.
        QVERIFY(!dialog.panAvvio);
        QVERIFY(dialog.panContainer->isVisible());
        QVERIFY(!dialog.lblTrovate->isVisible());
        // Rossi Carlo is due (15/03 minus 10 days is 05/03) and Bianchi Ugo expired in 2024. Verdi
        // Anna, with 9 days' notice, is not due yet.
        QCOMPARE(dialog.model->rowCount(), 2);
        QVERIFY(dialog.model->line(0).text.startsWith("Rossi Carlo"));
        // The second row is Bianchi Ugo, at archive position 3, since Verdi Anna is skipped.
        QCOMPARE(dialog.model->line(1).position, 3);
        QCOMPARE(dialog.selectedRow(), 0);
        QCOMPARE(focused(), dialog.txtTrova);
        shot(&dialog, "sospesi");
        dialog.txtTrova->setText("sollecitare");
        QTest::mouseClick(dialog.btnTrova, Qt::LeftButton);
        // "sollecitare" is found only in Bianchi Ugo's note, which is row 1.
        QCOMPARE(dialog.selectedRow(), 1);

        // "Stampa": the title and every line, in list order, through the print dialog.
        QTest::mouseClick(dialog.btnStampa, Qt::LeftButton);
        QCOMPARE(m_ui->printer->dialogs, 1);
        // Collects the text primitives of every page, in page order, so the order of the lines can
        // be compared.
        QStringList printed;
        for (const Report::PreparedPage& page : m_ui->printer->pages)
            for (const Report::Primitive& item : page.items)
                if (item.kind == Report::Primitive::Text)
                    printed << item.text;
        QVERIFY(printed.contains("Riepilogo tessere in attesa di rinnovo"));
        const qsizetype first = printed.indexOf(dialog.model->line(0).text);
        const qsizetype second = printed.indexOf(dialog.model->line(1).text);
        // On failure, the message lists every printed text, joined by bars.
        QVERIFY2(first >= 0 && second > first, qPrintable(printed.join('|')));
    }
};

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TestSearchWindows)
#include "tst_searchwindows.moc"
