// "Salva PDF" in the preview window, reached the way each window of the
// program reaches it: the save dialog's proposal, the PDF written through the
// print painter with the previewed pages and paper, the question before a
// file is replaced and the failure that leaves the old file as it was.
#include "storage/dates.h"
#include "cards/ui/cardprint.h"
#include "deadlines/deadlinerecord.h"
#include "deadlines/ui/deadlinedialogs.h"
#include "members/memberrecord.h"
#include "members/ui/membersheet.h"
#include "kit/frmanteprima.h"
#include "kit/listprint.h"
#include "shifts/shiftrecords.h"
#include "shifts/ui/frmstampaset.h"
#include "shifts/ui/frmstampaturno.h"
#include "storage/record.h"
#include "support/fulldisk.h"
#include "support/pdfpages.h"
#include "support/programwindows.h"
#include "testsupport.h"

#include <QDir>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

using Opener = std::function<void()>;

// One card face, reused for the single card and, three times over, for the A4 sheet.
Cards::CardFace card()
{
    Cards::CardFace face;
    face.association = QStringLiteral("Circolo Ricreativo");
    face.member = QStringLiteral("Bianchi Anna");
    face.cardNumber = QStringLiteral("0042");
    return face;
}

// The preview of each window, opened as its window opens it.
QList<std::pair<const char*, Opener>> previews()
{
    // The index of an entry is the row index in everyPreviewSavesItsPages, so the order here fixes
    // which opener each data row runs.
    return {
        {"scheda socio",
         [] {
             Record member(members::recordLayout());
             member.setText(u"Tesserato", u"Bianchi Anna");
             previewMemberSheet(nullptr, member);
         }},
        {"scheda scadenza", [] { previewDeadlineSheet(nullptr, Record(deadlines::recordLayout())); }},
        {"elenco di pi\u00F9 pagine",
         [] {
             QStringList lines;
             // 90 lines, so the list runs over more than one page.
             for (int i = 1; i <= 90; ++i)
                 lines << QStringLiteral("%1  Socio numero %1").arg(i, 4);
             ListPrint::preview(nullptr, QStringLiteral("Elenco soci"), lines);
         }},
        {"tessera singola",
         [] {
             TfrmAnteprimaTessera window(nullptr, card);
             Ui::runModal(window);
         }},
        {"tessere su foglio A4",
         [] {
             // The window takes a function and calls it for the cards, not a ready list.
             TfrmAnteprimaTessere window(nullptr, [] { return QList<Cards::CardFace>{card(), card(), card()}; });
             Ui::runModal(window);
         }},
        {"turni giornalieri",
         [] {
             TfrmAnteprimaTurno window(nullptr, [] { return Record(shifts::dailyLayout()); });
             Ui::runModal(window);
         }},
        {"turni settimanali",
         [] {
             TfrmAnteprimaSet window(nullptr, [] { return Record(shifts::weeklyLayout()); });
             Ui::runModal(window);
         }},
    };
}

// Through a print window to the preview, where `inPreview` acts; answers
// the preview's result.
void drive(UiDoubles& ui, const std::function<void(TfrmAnteprima&)>& inPreview)
{
    // Two kinds of modal appear: a print window, where Stampa is pressed to reach the preview, and
    // then the preview itself.
    ui.onModal = [inPreview](QDialog& dialog) {
        if (auto* window = qobject_cast<PrintWindow*>(&dialog)) {
            window->btnStampa->click();
            return window->result();
        }
        // Any modal that is not a PrintWindow is taken to be the preview.
        auto& preview = static_cast<TfrmAnteprima&>(dialog);
        preview.show();
        inPreview(preview);
        // The preview is reported Accepted once the callback has run.
        return int(QDialog::Accepted);
    };
}

}  // namespace

class TestPreviewPdf : public ProgramWindowsTest {
    Q_OBJECT

public:
    TestPreviewPdf() : ProgramWindowsTest(ProgramWindowsOptions::withoutWindows()) {}

private slots:
    void init()
    {
        // The clock is fixed so that anything the pages print from it is the same on every run.
        Clock::set(QDateTime(QDate(2025, 3, 7), QTime(9, 41, 5)));
        ProgramWindowsTest::init();
    }

    void everyPreviewSavesItsPages_data()
    {
        QTest::addColumn<int>("index");
        int i = 0;
        for (const auto& [name, open] : previews())
            QTest::newRow(name) << i++;
    }
    void everyPreviewSavesItsPages()
    {
        QFETCH(int, index);
        // No extension is typed; the saved file is expected with ".pdf" added.
        const QString chosen = m_dir->filePath(QStringLiteral("anteprima%1").arg(index));  // no ending typed
        m_ui->files->names = {chosen};
        Report::Prepared shown;
        bool seen = false;
        drive(*m_ui, [&](TfrmAnteprima& preview) {
            seen = true;
            // Kept so the saved file's pages and papers can be compared after the preview has
            // closed.
            shown = preview.report();
            auto* button = preview.findChild<QToolButton*>(QStringLiteral("btnSalvaPdf"));
            QVERIFY(button && button->isVisible() && button->isEnabled());
            QCOMPARE(button->text(), QStringLiteral("Salva PDF"));
            QCOMPARE(button->toolTip(), QStringLiteral("Salva il documento in un file PDF."));
            QTest::mouseClick(button, Qt::LeftButton);
        });
        // Runs the opener, which reaches the preview through the onModal set by drive.
        previews().at(index).second();
        QVERIFY(seen);
        // No messages: the file is new, so there is no overwrite question, and the write succeeds.
        QVERIFY(m_ui->messages->shown.isEmpty());

        QCOMPARE(m_ui->files->requests.size(), 1);
        const FakeFileDialogs::Request& asked = m_ui->files->requests.first();
        QVERIFY(asked.save);
        QCOMPARE(asked.title, SavePdfTitle);
        // The proposed name comes from the report's name through Report::pdfFileName.
        QCOMPARE(asked.proposedName, Report::pdfFileName(shown.name));
        QCOMPARE(asked.defaultExtension, QStringLiteral("pdf"));

        const QByteArray pdf = fileBytes(chosen + QStringLiteral(".pdf"));
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(pdfPageCount(pdf), int(shown.pages.size()));
        QList<QSize> papers;
        for (const Report::PreparedPage& page : shown.pages)
            papers << QSize(qRound(page.paperMm.width() / 25.4 * 72), qRound(page.paperMm.height() / 25.4 * 72));
        QCOMPARE(pdfMediaBoxes(pdf), papers);
    }

    void proposedNames_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("plain") << "Riepilogo dati"
                               << "Riepilogo dati.pdf";
        QTest::newRow("separators and reserved signs") << "Turni 03/2025: \"sede\"?"
                                                       << "Turni 03 2025 sede.pdf";
        QTest::newRow("leading dots") << "..nascosto"
                                      << "nascosto.pdf";
        // When nothing usable is left of the name, "Documento.pdf" is proposed.
        QTest::newRow("nothing left") << " / "
                                      << "Documento.pdf";
    }
    void proposedNames()
    {
        QFETCH(QString, report);
        QFETCH(QString, proposed);
        QCOMPARE(Report::pdfFileName(report), proposed);
    }

    // An existing file is replaced only after Yes, and only by a whole
    // document; a file that cannot be written is reported and the old one
    // stays; Cancel in the dialog writes nothing.
    void replacingAndFailing()
    {
        const QString path = m_dir->filePath(QStringLiteral("esistente.pdf"));
        const QByteArray old("vecchio contenuto");
        // The file already exists with known bytes, so any replacement shows up.
        QVERIFY(setFileContent(path, old));
        drive(*m_ui, [&](TfrmAnteprima& preview) {
            // Only the first overwrite question is answered No; the later questions are expected
            // as Yes, as the message checks below show.
            m_ui->messages->answers = {MessageAnswer::No};
            m_ui->files->names = {path};
            preview.btnSalvaPdf->click();
            QCOMPARE(fileBytes(path), old);

            {
                // While `full` lives, the write fails; after Yes the failure must be reported and
                // the old bytes must stay.
                const FullDisk full;
                m_ui->files->names = {path};
                preview.btnSalvaPdf->click();
            }
            QCOMPARE(fileBytes(path), old);

            m_ui->files->names = {path};
            preview.btnSalvaPdf->click();
            QVERIFY(fileBytes(path).startsWith("%PDF-"));

            // The file names are used up, so the save dialog is expected to cancel: the request is
            // counted, but no question follows.
            const int asked = int(m_ui->files->requests.size());
            preview.btnSalvaPdf->click();  // the dialog cancelled
            QCOMPARE(m_ui->files->requests.size(), asked + 1);
        });
        // Opening this list preview runs the callback passed to drive.
        ListPrint::preview(nullptr, QStringLiteral("Elenco"), {QStringLiteral("una riga")});

        // No; Yes then the failure; Yes; nothing for the cancelled dialog.
        QCOMPARE(m_ui->messages->shown.size(), 4);
        for (int i : {0, 1, 3}) {
            QCOMPARE(m_ui->messages->shown[i].kind, MessageKind::Question);
            QCOMPARE(m_ui->messages->shown[i].text, OverwritePdfQuestion);
        }
        QCOMPARE(m_ui->messages->shown[2].kind, MessageKind::Error);
        // The error text must start with the part of SavePdfFailure before its %1, followed
        // directly by the path.
        QVERIFY2(m_ui->messages->shown[2].text.startsWith(SavePdfFailure.section(QLatin1String("%1"), 0, 0) + path),
                 qPrintable(m_ui->messages->shown[2].text));
    }
};

// QTEST_MAIN because the preview windows need a QApplication.
QTEST_MAIN(TestPreviewPdf)
#include "tst_previewpdf.moc"
