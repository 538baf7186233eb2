// Printing and previewing through the desktop doubles: the print dialog's
// answer, the preview window's buttons, the member sheet.
#include "storage/dates.h"
#include "members/memberrecord.h"
#include "members/ui/membersheet.h"
#include "kit/frmanteprima.h"
#include "kit/listprint.h"
#include "storage/record.h"
#include "support/programwindows.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// Both %1 markers take the same right-aligned width-4 number; for example i = 7 gives "   7  Socio
// numero    7".
QStringList lines(int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QStringLiteral("%1  Socio numero %1").arg(i, 4);
    return out;
}

QStringList textsOf(const QList<Report::PreparedPage>& pages)
{
    QStringList out;
    for (const auto& page : pages)
        for (const auto& p : page.items)
            if (p.kind == Report::Primitive::Text)
                out << p.text;
    return out;
}

// Saves the pictures of printed pages when NORVALIS_SHOTS names a folder.
void shot(const QList<Report::PreparedPage>& pages, const QString& name)
{
    const QString dir = qEnvironmentVariable("NORVALIS_SHOTS");
    // The loop never runs when the variable is unset; pages are saved at 150 dpi as name-1.png,
    // name-2.png and so on.
    for (int i = 0; !dir.isEmpty() && i < pages.size(); ++i)
        Report::renderPage(pages.at(i), 150).save(QDir(dir).filePath(QStringLiteral("%1-%2.png").arg(name).arg(i + 1)));
}

}  // namespace

class TestReportWindows : public ProgramWindowsTest {
    Q_OBJECT

public:
    TestReportWindows() : ProgramWindowsTest(ProgramWindowsOptions::withoutWindows()) {}

private slots:
    void init()
    {
        // The clock is fixed so the footer literal matches.
        Clock::set(QDateTime(QDate(2025, 3, 7), QTime(9, 41, 5)));
        ProgramWindowsTest::init();
    }

    void cancelledPrintPrintsAndReportsNothing()
    {
        // The print dialog double answers cancel: the dialog is counted once, but no page, message
        // or modal dialog may follow.
        m_ui->printer->cancel = true;
        ListPrint::print(nullptr, QStringLiteral("Elenco"), lines(10));
        QCOMPARE(m_ui->printer->dialogs, 1);
        QVERIFY(m_ui->printer->pages.isEmpty());
        QVERIFY(m_ui->messages->shown.isEmpty());
        QVERIFY(m_ui->modals.isEmpty());
    }

    void listPrintsDirectlyOverSeveralPages()
    {
        ListPrint::print(nullptr, QStringLiteral("Elenco soci"), lines(60));
        // Printing goes straight to the printer double under this report name, with no preview
        // dialog.
        QCOMPARE(m_ui->printer->reports, QStringList{QStringLiteral("Riepilogo dati")});
        QCOMPARE(m_ui->printer->pages.size(), 2);
        // Sixty lines fill two landscape pages.
        QCOMPARE(m_ui->printer->pages.first().paperMm, QSizeF(297, 210));
        const QStringList texts = textsOf(m_ui->printer->pages);
        QCOMPARE(texts.count(QStringLiteral("Elenco soci")), 1);
        // The footer is the last text of the last page.
        QCOMPARE(texts.last(), QStringLiteral("Stampa eseguita in data 07/03/2025"));
        QVERIFY(m_ui->modals.isEmpty());
        shot(m_ui->printer->pages, QStringLiteral("elenco"));
    }

    void memberSheetPreviewOffersItsButtonsAndPrints()
    {
        Record member(members::recordLayout());
        member.setText(u"Tesserato", u"Bianchi Anna");
        member.setText(u"ComuneRes", u"Lodi");
        member.setText(u"ProvRes", u"LO");
        bool seen = false;
        // Called for each modal dialog; its return value is the dialog's result. Other dialogs are
        // rejected.
        m_ui->onModal = [&](QDialog& dialog) {
            auto* preview = qobject_cast<TfrmAnteprima*>(&dialog);
            if (!preview)
                return int(QDialog::Rejected);
            seen = true;
            // Shown so that isVisible() reports the buttons' own state; children of a hidden
            // window are never visible.
            preview->show();
            for (const char* name : {"btnStampa", "btnZoom", "btnSchermoIntero", "btnChiudi"})
                [&] { QVERIFY2(preview->findChild<QToolButton*>(QLatin1String(name))->isVisible(), name); }();
            [&] {
                // A one-page preview has no navigation buttons and no thumbnail list.
                QVERIFY(!preview->findChild<QToolButton*>(QStringLiteral("btnPrima")));
                QVERIFY(!preview->findChild<QListWidget*>(QStringLiteral("lstMiniature")));
                QCOMPARE(preview->report().pages.size(), 1);
                preview->setZoom(TfrmAnteprima::Zoom::Percent, 150);
                QCOMPARE(preview->zoomPercent(), 150);
            }();
            // Printing from the preview must reach the printer double before the window closes.
            QTest::mouseClick(preview->btnStampa, Qt::LeftButton);
            preview->btnChiudi->click();
            return preview->result();
        };
        previewMemberSheet(nullptr, member);
        QVERIFY(seen);
        QCOMPARE(m_ui->modals, QStringList{QStringLiteral("TfrmAnteprima")});
        QCOMPARE(m_ui->printer->pages.size(), 1);
        const QStringList texts = textsOf(m_ui->printer->pages);
        QVERIFY(texts.contains(QStringLiteral("SCHEDA ANAGRAFICA SOCIO")));
        QVERIFY(texts.contains(QStringLiteral("Lodi  LO")));
        shot(m_ui->printer->pages, QStringLiteral("scheda"));

        // Printing without preview: the same page straight to the print dialog.
        m_ui->printer->pages.clear();
        printMemberSheet(nullptr, member);
        QCOMPARE(m_ui->printer->dialogs, 2);
        QCOMPARE(m_ui->printer->pages.size(), 1);
        QCOMPARE(m_ui->modals.size(), 1);
    }

    void previewWithNavigationMovesBetweenPages()
    {
        m_ui->onModal = [&](QDialog& dialog) {
            auto* preview = qobject_cast<TfrmAnteprima*>(&dialog);
            preview->show();
            [&] {
                QVERIFY(preview->btnUltima && preview->lstMiniature);
                // One thumbnail per page.
                QCOMPARE(preview->lstMiniature->count(), int(preview->report().pages.size()));
                preview->btnUltima->click();
                QCOMPARE(preview->currentPage(), int(preview->report().pages.size()) - 1);
                // On the last page "next" is disabled.
                QVERIFY(!preview->btnSuccessiva->isEnabled());
                preview->btnPrima->click();
                QCOMPARE(preview->currentPage(), 0);
                // The label counts pages from 1 while currentPage() counts from 0.
                QCOMPARE(preview->lblPagina->text(),
                         QStringLiteral("Pagina 1 di %1").arg(preview->report().pages.size()));
            }();
            return int(QDialog::Accepted);
        };
        ListPrint::preview(nullptr, QStringLiteral("Elenco"), lines(200));
        QCOMPARE(m_ui->modals, QStringList{QStringLiteral("TfrmAnteprima")});
    }
};

QTEST_MAIN(TestReportWindows)
#include "tst_reportwindows.moc"
