// The member import window and the member screen's "Importa": the file
// through the file dialog, the columns' drop-downs and the preview, the
// enabled states, the failing lines with nothing written, the count, the
// keyboard, and the screen showing the first new member.

#include "storage/dates.h"
#include "app/frmavvio.h"
#include "app/windows.h"
#include "members/memberrecord.h"
#include "members/membersfixture.h"
#include "members/ui/frmanagrafica.h"
#include "members/ui/frmimporta.h"
#include "storage/appdir.h"
#include "support/programwindows.h"
#include "support/windowtests.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Windows-1252, semicolons: a title the export uses, a field name, an
// unknown column, and a row whose name spans two lines.
const QByteArray CsvText = "Cognome e nome Socio;DataRil;Data di scadenza;Colore preferito;Comune di residenza\n"
                           "Rossi Mario;01/01/2024;31/12/2024;verde;00100 Roma RM\n"
                           "\"Bianchi\nAnna\";02/01/2024;02/01/2025;blu;Citt\xE0\n";

// Reads the displayed text of one preview cell through the grid's model; rows count data rows from
// 0, and column 0 holds the file line the row starts on.
QString previewCell(const TfrmImporta& w, int row, int column)
{
    return w.grdAnteprima->model()->index(row, column).data().toString();
}

// Collects the preview's column titles in order, so a test can find where a field landed: a column
// appears only for a field that is shown.
QStringList previewTitles(const TfrmImporta& w)
{
    QStringList t;
    for (int c = 0; c < w.grdAnteprima->model()->columnCount(); ++c)
        t << w.grdAnteprima->model()->headerData(c, Qt::Horizontal).toString();
    return t;
}

}  // namespace

// Each test builds its own TfrmImporta on the stack, so no state is carried from one test to the
// next except the files written under m_dir.
class TestImportWindow : public ProgramWindowsTest {
    Q_OBJECT

    QString csvPath() const { return m_dir->filePath(QStringLiteral("soci.csv")); }

    // The window with the file chosen through its "Sfoglia...".
    void choose(TfrmImporta& w, const QByteArray& csv = CsvText)
    {
        // The CSV is written before the dialog is answered, so the window reads the content given
        // here.
        QVERIFY(setFileContent(csvPath(), csv));
        // The path is queued as the file dialog's answer; with nothing queued the dialog acts as
        // cancelled, as opensWithNothingToImport relies on.
        m_ui->files->names << csvPath();
        QTest::mouseClick(w.btnSfoglia, Qt::LeftButton);
    }

public:
    // The program windows are built only where a test calls makeWindows, which only the
    // member-screen test does.
    TestImportWindow() : ProgramWindowsTest(ProgramWindowsOptions::withoutWindows()) {}

private slots:

    // Before any file is chosen, only "Sfoglia..." and "Chiudi" can act, and the error list is
    // hidden.
    void opensWithNothingToImport()
    {
        TfrmImporta w;
        activate(&w);
        QCOMPARE(w.windowTitle(), QStringLiteral(" Importa schede dei Soci da un file CSV"));
        QVERIFY(!w.btnImporta->isEnabled());
        QVERIFY(w.btnChiudi->isEnabled());
        QVERIFY(!w.lstErrori->isVisible());
        QVERIFY(w.btnSfoglia->hasFocus());
        // Cancelling the file dialog changes nothing.
        QTest::mouseClick(w.btnSfoglia, Qt::LeftButton);
        // The one recorded request shows the dialog was asked to open a file, not to save one.
        QCOMPARE(m_ui->files->requests.size(), 1);
        QCOMPARE(m_ui->files->requests.first().title, QStringLiteral("Selezionare il file CSV da importare:"));
        QVERIFY(!m_ui->files->requests.first().save);
        QVERIFY(w.txtFile->text().isEmpty());
        QVERIFY(!w.btnImporta->isEnabled());
        // Hovering a button puts its hint in the window's info panel.
        QTest::mouseMove(w.btnImporta);
        QCOMPARE(w.panInfo->text(), QStringLiteral("Inserisce in archivio una nuova scheda per ogni riga del file."));
    }

    void showsTheFileMappedToMemberFields()
    {
        TfrmImporta w;
        activate(&w);
        choose(w);
        QCOMPARE(w.txtFile->text(), QDir::toNativeSeparators(csvPath()));
        // The file has three physical data lines but two rows: the quoted "Bianchi\nAnna" spans
        // two lines yet is one record.
        QCOMPARE(w.lblFormato->text(), QStringLiteral("Codifica Windows-1252, separatore punto e virgola: 2 righe di "
                                                      "dati."));
        // The mapping grid has one row per CSV column, unknown ones included.
        QCOMPARE(w.grdColonne->rowCount(), 5);
        QCOMPARE(w.grdColonne->item(3, 0)->text(), QStringLiteral("Colore preferito"));
        // Titles are matched to fields whether they are export titles or field names ("DataRil");
        // the unknown "Colore preferito" is set not to be imported; "Comune di residenza" goes to
        // the combined CAP, comune and province field.
        const QStringList chosen{"Cognome e nome Socio", "Data di rilascio", "Data di scadenza", "(non importare)",
                                 "CAP, comune e provincia di residenza"};
        for (int c = 0; c < chosen.size(); ++c)
            QCOMPARE(w.columnList(c)->currentText(), chosen.at(c));
        // Drop-down names are numbered from 01, so column 0 is "lstColonna01".
        QCOMPARE(w.columnList(0)->objectName(), QStringLiteral("lstColonna01"));
        // The fields in the order of the card, with the line each row starts on.
        QCOMPARE(previewTitles(w), (QStringList{"Riga", "Cognome e nome Socio", "Data di rilascio", "Data di scadenza",
                                                "Comune di residenza (senza CAP e provincia)", "Provincia di residenza",
                                                "CAP", "Giorni di preavviso"}));
        QCOMPARE(w.grdAnteprima->model()->rowCount(), 2);
        const QStringList second{"3", "Bianchi Anna", "02/01/2024", "02/01/2025", "Citt\u00E0", "", "", "0"};
        for (int c = 0; c < second.size(); ++c)
            QCOMPARE(previewCell(w, 1, c), second.at(c));
        // Column 6 is CAP: "00100 Roma RM" is split into 00100, Roma and RM.
        QCOMPARE(previewCell(w, 0, 6), QStringLiteral("00100"));
        QVERIFY(w.btnImporta->isEnabled());
        QVERIFY(w.columnList(0)->hasFocus());
        shot(&w, "importa");
    }

    // A drop-down changes where a column goes; a field keeps one column.
    void changingAMapping()
    {
        TfrmImporta w;
        activate(&w);
        choose(w);
        QComboBox* colour = w.columnList(3);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to make the
        // window react as it would to a user's choice.
        colour->setCurrentIndex(colour->findText(QStringLiteral("Note")));
        emit colour->activated(colour->currentIndex());
        QVERIFY(previewTitles(w).contains(QStringLiteral("Note")));
        // indexOf gives a qsizetype, cast to the int that index() takes.
        QCOMPARE(previewCell(w, 0, int(previewTitles(w).indexOf(QStringLiteral("Note")))), QStringLiteral("verde"));
        // The name column given to Note too: the colour column lets it go.
        QComboBox* name = w.columnList(0);
        name->setCurrentIndex(name->findText(QStringLiteral("Note")));
        emit name->activated(name->currentIndex());
        // Giving Note to the name column takes it from the colour column, which falls back to
        // "(non importare)".
        QCOMPARE(colour->currentText(), QStringLiteral("(non importare)"));
        QCOMPARE(previewCell(w, 0, int(previewTitles(w).indexOf(QStringLiteral("Note")))),
                 QStringLiteral("Rossi Mario"));
        // With no column left for the name, its preview column disappears.
        QVERIFY(!previewTitles(w).contains(QStringLiteral("Cognome e nome Socio")));
        // Nothing imported at all: "Importa" goes grey.
        for (int c = 0; c < 5; ++c) {
            // Entry 0 of each drop-down is "(non importare)", so this leaves every column
            // unmapped.
            w.columnList(c)->setCurrentIndex(0);
            emit w.columnList(c)->activated(0);
        }
        QVERIFY(!w.btnImporta->isEnabled());
    }

    void failingLinesAreListedAndNothingIsWritten()
    {
        writeMembers({{{"Tesserato", "Primo"}}});
        const QByteArray before = fileContent(membersPath());
        TfrmImporta w;
        activate(&w);
        choose(w, CsvText + "Verdi;30/02/2024;31/12/2024;;\n;01/01/2024;01/01/2025;;\n");
        QTest::mouseClick(w.btnImporta, Qt::LeftButton);
        // One bad row refuses the whole file: the archive is byte for byte as before, not partly
        // written.
        QCOMPARE(fileContent(membersPath()), before);
        QVERIFY(w.lstErrori->isVisible());
        QCOMPARE(w.lstErrori->count(), 2);
        QVERIFY(w.lstErrori->item(0)->text().startsWith(
            QStringLiteral("riga 5: la data di rilascio della tessera 30/02/2024 non esiste.")));
        QCOMPARE(w.lstErrori->item(1)->text(),
                 QStringLiteral("riga 6: per salvare la scheda \u00E8 necessario indicare il nome del tesserato."));
        QCOMPARE(m_ui->messages->shown.size(), 1);
        QCOMPARE(m_ui->messages->shown.first().kind, MessageKind::Warning);
        QCOMPARE(
            m_ui->messages->shown.first().text,
            QStringLiteral("Attenzione: 2 righe del file non si possono importare: nessuna scheda \u00E8 stata "
                           "inserita in archivio.\n\r\n\rCorreggere le righe elencate e ripetere l'importazione."));
        // The window stays open so the listed lines can be read and the mapping changed.
        QVERIFY(w.isVisible());
        QCOMPARE(w.importedCount(), 0);
        // A change of mapping makes the old list stale: it goes.
        emit w.columnList(3)->activated(0);
        QVERIFY(!w.lstErrori->isVisible());
    }

    // "Importa" reads the file again: a file changed since its preview is
    // shown anew, with the columns' choices kept, and nothing is written;
    // the next "Importa" imports what is shown.
    void aChangedFileIsShownAgainFirst_data()
    {
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QByteArray>("changed");
        QTest::addColumn<QString>("last");
        // 2024 is a leap year, so 29/02/2024 is accepted where 30/02/2024 was refused.
        QTest::newRow("refused file fixed") << CsvText + "Verdi;30/02/2024;31/12/2024;;\n"
                                            << CsvText + "Verdi;29/02/2024;31/12/2024;;\n"
                                            << "Verdi";
        QTest::newRow("valid file edited") << CsvText << CsvText + "Neri Luca;03/01/2024;03/01/2025;;\n"
                                           << "Neri Luca";
    }
    void aChangedFileIsShownAgainFirst()
    {
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, changed);
        QFETCH(QString, last);
        writeMembers({{{"Tesserato", "Primo"}}});
        const QByteArray before = fileContent(membersPath());
        TfrmImporta w;
        activate(&w);
        choose(w, chosen);
        QComboBox* colour = w.columnList(3);
        // Colour is mapped to Note before the file changes, to show the choice survives the
        // reload.
        colour->setCurrentIndex(colour->findText(QStringLiteral("Note")));
        emit colour->activated(colour->currentIndex());
        // The refused file is refused first: its line is listed.
        if (QTest::currentDataTag() == QByteArray("refused file fixed")) {
            QTest::mouseClick(w.btnImporta, Qt::LeftButton);
            QCOMPARE(w.lstErrori->count(), 1);
            QCOMPARE(fileContent(membersPath()), before);
        }
        // Earlier messages are cleared so the next comparison sees only what the second click
        // shows.
        m_ui->messages->shown.clear();

        // The file is changed on disk after its preview, without the window being told.
        QVERIFY(setFileContent(csvPath(), changed));
        QTest::mouseClick(w.btnImporta, Qt::LeftButton);
        QCOMPARE(m_ui->messages->texts(),
                 QStringList{"Il file \u00E8 cambiato: controllare l'anteprima e premere di nuovo Importa."});
        QCOMPARE(m_ui->messages->shown.first().kind, MessageKind::Information);
        QCOMPARE(fileContent(membersPath()), before);
        QVERIFY(w.isVisible());
        QCOMPARE(w.importedCount(), 0);
        QVERIFY(!w.lstErrori->isVisible());
        // Both changed files hold three data rows, and the preview now shows the new content.
        QCOMPARE(w.lblFormato->text(), QStringLiteral("Codifica Windows-1252, separatore punto e virgola: 3 righe di "
                                                      "dati."));
        QCOMPARE(w.grdAnteprima->model()->rowCount(), 3);
        QCOMPARE(previewCell(w, 2, 1), last);
        QCOMPARE(w.columnList(3)->currentText(), QStringLiteral("Note"));

        m_ui->messages->shown.clear();
        // The second click finds the file as previewed and imports it.
        QTest::mouseClick(w.btnImporta, Qt::LeftButton);
        QCOMPARE(m_ui->messages->texts(), QStringList{"3 nuove schede sono state inserite in archivio."});
        const Archive archive(membersPath(), members::recordLayout());
        // Primo plus three new records gives four; positions start at 1, so the last file row is
        // record 4 and Rossi, with colour "verde" in Note, is record 2.
        QCOMPARE(archive.count(), 4);
        QCOMPARE(archive.read(4).text(u"Tesserato"), last);
        QCOMPARE(archive.read(2).text(u"Note"), QStringLiteral("verde"));
    }

    // A file that goes, or stops being a CSV file, after its preview is
    // reported and nothing is written; put back, it is shown anew.
    void aFileGoneAfterThePreviewIsReported()
    {
        TfrmImporta w;
        activate(&w);
        choose(w);
        // The file is removed after its preview has been built.
        QVERIFY(QFile::remove(csvPath()));
        QTest::mouseClick(w.btnImporta, Qt::LeftButton);
        QCOMPARE(m_ui->messages->shown.size(), 1);
        QCOMPARE(m_ui->messages->shown.first().kind, MessageKind::Warning);
        QVERIFY(m_ui->messages->texts().first().startsWith(
            QStringLiteral("Attenzione: il file %1 non si pu\u00F2 importare.")
                .arg(QDir::toNativeSeparators(csvPath()))));
        // No members file existed in this test, and none is created by the refused import.
        QVERIFY(!QFile::exists(membersPath()));
        // The new one-column content counts as a change: the preview is rebuilt and nothing is
        // imported yet.
        QVERIFY(setFileContent(csvPath(), "Tesserato\nRossi\n"));
        QTest::mouseClick(w.btnImporta, Qt::LeftButton);
        QCOMPARE(m_ui->messages->texts().last(),
                 QStringLiteral("Il file \u00E8 cambiato: controllare l'anteprima e premere di nuovo Importa."));
        QVERIFY(!QFile::exists(membersPath()));
        QCOMPARE(w.grdColonne->rowCount(), 1);
    }

    // The count under the preview: one row is "riga", any other number "righe".
    void countsTheDataRows_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("count");
        QTest::newRow("none") << QByteArray("Tesserato,Note\n") << "0 righe di dati";
        // The row ",\n" has every field empty and is not counted, so two data lines give "1 riga".
        QTest::newRow("one") << QByteArray("Tesserato,Note\nRossi,\n,\n") << "1 riga di dati";
        QTest::newRow("two") << QByteArray("Tesserato,Note\nRossi,\nBianchi,\n") << "2 righe di dati";
    }
    void countsTheDataRows()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, count);
        TfrmImporta w;
        activate(&w);
        choose(w, csv);
        // These files hold plain ASCII and commas, so the encoding reads as UTF-8 and the
        // separator as comma.
        QCOMPARE(w.lblFormato->text(), QStringLiteral("Codifica UTF-8, separatore virgola: %1.").arg(count));
    }

    void anUnreadableFileIsReported()
    {
        TfrmImporta w;
        activate(&w);
        choose(w, "Tesserato\n\"aperta\n");
        QCOMPARE(m_ui->messages->texts(),
                 QStringList{QStringLiteral("Attenzione: il file %1 non si pu\u00F2 importare.\n\r\n\rriga 2: un testo "
                                            "fra virgolette non si chiude prima della fine del file.")
                                 .arg(QDir::toNativeSeparators(csvPath()))});
        // The refused file is not kept: the file box stays empty and nothing can be imported.
        QVERIFY(w.txtFile->text().isEmpty());
        QVERIFY(!w.btnImporta->isEnabled());
    }

    void importsAndSaysHowMany()
    {
        writeMembers({{{"Tesserato", "Primo"}}});
        TfrmImporta w;
        activate(&w);
        choose(w);
        QTest::mouseClick(w.btnImporta, Qt::LeftButton);
        QCOMPARE(m_ui->messages->texts(), QStringList{"2 nuove schede sono state inserite in archivio."});
        QCOMPARE(m_ui->messages->shown.first().kind, MessageKind::Information);
        // A successful import closes the dialog as accepted.
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(w.importedCount(), 2);
        // The first new record follows the one already in the archive, at position 2.
        QCOMPARE(w.firstPosition(), 2);
        const Archive archive(membersPath(), members::recordLayout());
        QCOMPARE(archive.count(), 3);
        QCOMPARE(archive.read(3).text(u"Tesserato"), QStringLiteral("Bianchi Anna"));
        // The province comes from splitting "00100 Roma RM".
        QCOMPARE(archive.read(2).text(u"ProvRes"), QStringLiteral("RM"));
    }

    // Enter goes down the drop-downs to "Importa"; Enter on a focused
    // button clicks it; Esc closes.
    void keyboard()
    {
        TfrmImporta w;
        activate(&w);
        choose(w);
        QVERIFY(w.columnList(0)->hasFocus());
        // Enter on a drop-down moves focus to the next one instead of closing the dialog.
        QTest::keyClick(w.columnList(0), Qt::Key_Return);
        QVERIFY(w.columnList(1)->hasFocus());
        // Four more presses lead from the second drop-down, past the fifth, to "Importa".
        for (int c = 1; c < 5; ++c)
            QTest::keyClick(w.columnList(c), Qt::Key_Return);
        QVERIFY(w.btnImporta->hasFocus());
        w.btnChiudi->setFocus();
        // Enter on the focused "Chiudi" clicks it, so the dialog is rejected and nothing is
        // written.
        QTest::keyClick(w.btnChiudi, Qt::Key_Return);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(membersPath()));

        TfrmImporta again;
        activate(&again);
        // Esc closes a window even with no file chosen.
        QTest::keyClick(&again, Qt::Key_Escape);
        QVERIFY(!again.isVisible());
    }

    // The member screen's button: its hint, the window run modally, and the
    // screen on the first new member afterwards.
    void memberScreenShowsTheFirstNewMember()
    {
        Clock::set(QDateTime(QDate(2025, 3, 5), QTime(9, 30)));
        writeMembers({{{"Tesserato", "Primo"}}});
        QVERIFY(setFileContent(csvPath(), CsvText));
        makeWindows();
        // The member screen is opened through its button on the program's main window.
        openArea("btnAnagrafica", frmAnagrafica);
        auto* button = frmAnagrafica->findChild<QToolButton*>("btnImporta");
        QVERIFY(button && button->isVisible());
        QCOMPARE(button->text(), QStringLiteral("Importa"));
        QTest::mouseMove(button);
        QCOMPARE(frmAnagrafica->panInfo->text(),
                 QStringLiteral("Importa nuove schede da un file CSV salvato da un foglio di calcolo."));
        // The handler stands in for running the dialog modally: it loads the file directly,
        // skipping the file dialog, imports, and returns the result as the dialog's own would be.
        m_ui->onModal = [this](QDialog& d) {
            auto& w = dynamic_cast<TfrmImporta&>(d);
            w.loadFile(csvPath());
            w.btnImporta->click();
            return w.result();
        };
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(m_ui->modals, QStringList{"TfrmImporta"});
        // After the import the screen moves to the first new record, position 2, with the comune
        // split from the combined column.
        QCOMPARE(frmAnagrafica->lblPosizione->text(), QStringLiteral("2"));
        QCOMPARE(frmAnagrafica->field("Tesserato")->text(), QStringLiteral("Rossi Mario"));
        QCOMPARE(frmAnagrafica->field("ComuneRes")->text(), QStringLiteral("Roma"));
        // A window closed without importing leaves the screen as it was.
        m_ui->onModal = [](QDialog&) { return int(QDialog::Rejected); };
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(frmAnagrafica->lblPosizione->text(), QStringLiteral("2"));
    }
};

// QTEST_MAIN creates a full application object, which these widgets need, where the group-mail
// tests use the GUI-less one.
QTEST_MAIN(TestImportWindow)
#include "tst_importwindow.moc"
