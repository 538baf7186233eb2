// The statistics window on real widgets: opened from the main menu and the
// member screen, its charts, the export, the printed and saved pages.

#include "app/frmavvio.h"
#include "app/windows.h"
#include "kit/exportflow.h"
#include "kit/formkit.h"
#include "members/ui/frmanagrafica.h"
#include "statistics/statisticsfixture.h"
#include "statistics/ui/frmstatistiche.h"
#include "support/pdfpages.h"
#include "support/programwindows.h"
#include "support/windowtests.h"
#include "testsupport.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

// The base test supplies m_ui, whose fakes record the modal dialogs opened, answer and collect the
// messages, take the printed reports and give the file names a save dialog would return.
class TestStatisticsWindow : public ProgramWindowsTest {
    Q_OBJECT

private slots:
    void init()
    {
        // The clock is set before the base init and the writes, so the window's today is
        // 15/03/2025, which the member figures and the first chart's title depend on.
        Clock::set(QDateTime(StatisticsToday, QTime(10, 0)));
        ProgramWindowsTest::init();
        // init runs before every test, so each test starts from the fixture's register and
        // deadlines, even after everyLabelShowsWhole overwrites the members.
        writeStatisticsMembers();
        writeStatisticsDeadlines();
    }

    void opensFromTheMenuAndTheMemberScreen()
    {
        auto* icon = frmAvvio->findChild<QToolButton*>("imgStatistiche");
        QVERIFY(icon);
        QCOMPARE(icon->toolTip(), QStringLiteral("Statistiche del registro e delle scadenze."));
        // Beside the other icons, after imgInfo.
        const QList<QToolButton*> icons = icon->parentWidget()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(icons.indexOf(icon), icons.indexOf(frmAvvio->findChild<QToolButton*>("imgInfo")) + 1);
        QStringList titles;
        // Each dialog's title is recorded and 0 is returned at once, so the modal statistics
        // window closes without waiting for the user.
        m_ui->onModal = [&titles](QDialog& d) {
            titles << d.windowTitle();
            return 0;
        };
        icon->click();
        auto* button = frmAnagrafica->findChild<QToolButton*>("cmdStatistiche");
        QVERIFY(button);
        const QList<QToolButton*> tools = button->parentWidget()->findChildren<QToolButton*>();
        QCOMPARE(tools.indexOf(button), tools.indexOf(frmAnagrafica->findChild<QToolButton*>("cmdExcel")) + 1);
        button->click();
        // Both the menu icon and the member screen button open the same dialog class, each with
        // the same title.
        QCOMPARE(m_ui->modals, (QStringList{"TfrmStatistiche", "TfrmStatistiche"}));
        QCOMPARE(titles, (QStringList{" Statistiche", " Statistiche"}));
    }

    void chartsShowTheFiguresInItalian()
    {
        TfrmStatistiche window;
        window.resize(1366, 740);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.year(), 2025);
        QCOMPARE(window.charts.size(), 7);
        QStringList titles;
        for (QChartView* v : window.charts)
            titles << v->chart()->title();
        QCOMPARE(titles.first(), QStringLiteral("Stato dei soci al 15/03/2025"));
        QCOMPARE(window.charts.at(5)->chart()->title(),
                 QString::fromUtf8("Importi delle scadenze 2025 per mese: da pagare € 47,51, pagati € 1250,00"));
        QCOMPARE(window.lblNota->text(), QString::fromUtf8("1 scadenza ha un costo non leggibile, contato come 0. "
                                                           "1 scadenza non ha una data valida e non rientra in "
                                                           "alcun mese."));
        // A screen reader hears each chart's title and then its figures.
        for (QChartView* v : window.charts) {
            QCOMPARE(v->accessibleName(), v->chart()->title());
            QVERIFY2(!v->accessibleDescription().isEmpty(), qPrintable(v->objectName()));
        }
        QVERIFY2(window.charts.at(5)->accessibleDescription().startsWith(QString::fromUtf8("mese 01: da pagare € ")),
                 qPrintable(window.charts.at(5)->accessibleDescription()));
        QVERIFY(window.charts.at(0)->accessibleDescription().contains(QStringLiteral("annullati: ")));
        // The Tab key stops once on each chart of the page and on the row of
        // tabs: never on the area a chart is drawn in or the frame of the tabs.
        QList<QWidget*> stops;
        window.cmdStampa->setFocus();
        // Starting from the print button, Tab is pressed until focus comes back to a widget
        // already seen, capped at 20 presses, so stops holds one full focus cycle.
        for (int i = 0; i < 20 && !stops.contains(QApplication::focusWidget()); ++i) {
            stops << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Only the first four charts are checked here, since they are the ones on the tab shown
        // first.
        for (int i = 0; i < 4; ++i)
            QVERIFY2(stops.contains(window.charts.at(i)), qPrintable(window.charts.at(i)->objectName()));
        QVERIFY(stops.contains(window.tabGruppi->tabBar()));
        // No stop may be the tab widget itself or a child of a chart view, the area the chart is
        // drawn in.
        for (QWidget* w : stops)
            QVERIFY2(w != window.tabGruppi && !qobject_cast<QChartView*>(w->parentWidget()),
                     qPrintable(w->metaObject()->className()));
        shot(&window, "statistiche");
        window.tabGruppi->setCurrentIndex(1);
        shot(&window, "statistiche_scadenze");

        // Another year: its deadlines, none here; the register stays.
        window.spnAnno->setValue(2024);
        // Changing the year reloads only the deadlines: 2024 has no archive, so its totals are
        // zero and there is no note.
        QCOMPARE(window.charts.at(5)->chart()->title(),
                 QString::fromUtf8("Importi delle scadenze 2024 per mese: da pagare € 0,00, pagati € 0,00"));
        QVERIFY(window.lblNota->text().isEmpty());
        // Looking at an absent year must not create its archive file.
        QVERIFY(!QFileInfo::exists(AppDir::filePath("2024.sca")));
        // The register figures stay the same: the first line is still the two annulled members.
        QCOMPARE(window.lines().first().value, QStringLiteral("2"));
    }

    // At 1366 x 768 every label of every chart shows whole: long town names,
    // the age bands, the months, the pies' labels; none is cut to "...".
    void everyLabelShowsWhole()
    {
        QList<MemberFields> members;
        const char* towns[] = {"SAN GIOVANNI IN PERSICETO",
                               "CASTELNUOVO DI GARFAGNANA",
                               "REGGIO NELL'EMILIA",
                               "SESTO SAN GIOVANNI",
                               "CORTINA D'AMPEZZO",
                               "MONTECCHIO MAGGIORE",
                               "LA SPEZIA",
                               "ROMA",
                               "BARI",
                               "ALA",
                               "UDINE",
                               "ZELO"};
        // Sixty members: a blank birth date for every i divisible by 5, sex cycling M, F and
        // blank, each of the twelve towns used five times and expiries spread on the 10th of each
        // month of 2025.
        for (int i = 0; i < 60; ++i)
            members << MemberFields{
                {"Tesserato", QStringLiteral("Socio %1").arg(i)},
                {"DataScade", QStringLiteral("10/%1/2025").arg(1 + i % 12, 2, 10, QLatin1Char('0'))},
                {"DataNasc", i % 5 ? QStringLiteral("01/01/%1").arg(1940 + i) : QString()},
                {"ComuneRes", QLatin1String(towns[i % 12])},
                {"Sesso", i % 3 == 0   ? "M"
                          : i % 3 == 1 ? "F"
                                       : ""}};
        writeMembers(members);
        TfrmStatistiche window;
        window.resize(1340, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int texts = 0;
        for (int tab = 0; tab < window.tabGruppi->count(); ++tab) {
            window.tabGruppi->setCurrentIndex(tab);
            // The short wait lets the charts of the newly shown tab be laid out before their texts
            // are read.
            QTest::qWait(50);
            for (QChartView* v : window.charts) {
                if (!v->isVisible())
                    continue;
                // Every visible, non-empty text item in the scene of each visible chart is
                // checked; one ending in "..." was cut to fit.
                for (QGraphicsItem* item : v->scene()->items()) {
                    auto* text = dynamic_cast<QGraphicsTextItem*>(item);
                    if (!text || !text->isVisible() || text->toPlainText().isEmpty())
                        continue;
                    ++texts;
                    QVERIFY2(!text->toPlainText().endsWith(QStringLiteral("...")),
                             qPrintable(v->objectName() + QStringLiteral(": ") + text->toPlainText()));
                }
            }
        }
        // Requiring more than 80 checked texts keeps the test from passing when few or no labels
        // are found.
        QVERIFY(texts > 80);
    }

    void exportWritesEveryFigure()
    {
        TfrmStatistiche window;
        // The first message, the question before exporting, is answered Yes; the second, after the
        // file is written, No.
        m_ui->messages->answers = {MessageAnswer::Yes, MessageAnswer::No};
        window.cmdEsporta->click();
        QCOMPARE(m_ui->messages->texts(), (QStringList{ExportFlow::AskText, ExportFlow::DoneText}));
        const QString sheet = QString::fromLatin1(fileContent(AppDir::filePath("Statistiche.xls")));
        QVERIFY(sheet.contains("<x:Name>Statistiche</x:Name>"));
        for (const char* title : {">Figura<", ">Etichetta<", ">Valore<"})
            QVERIFY2(sheet.contains(QLatin1String(title)), title);
        // Every figure in its order, the amounts as "1250,00".
        qsizetype at = 0;
        for (const QString& line : statisticsMemberLines() + statisticsDeadlineLines()) {
            const QStringList cells = line.split(QLatin1Char(';'));
            for (const QString& cell : cells) {
                // The search starts from the previous match, so the cells must appear in the
                // fixture's order; each is sought as element text between '>' and '<'.
                at = sheet.indexOf(QLatin1Char('>') + cell + QLatin1Char('<'), at);
                QVERIFY2(at > 0, qPrintable(line));
            }
        }
    }

    void printedAndSavedPagesHoldTheCharts()
    {
        TfrmStatistiche window;
        const Report::Prepared pages = window.printLayout().prepare();
        // Seven pages, one per chart, each landscape with exactly one drawing.
        QCOMPARE(pages.pages.size(), 7);
        for (const Report::PreparedPage& page : pages.pages) {
            QCOMPARE(page.orientation, Report::Orientation::Landscape);
            int drawings = 0;
            for (const Report::Primitive& p : page.items) {
                if (p.kind != Report::Primitive::Drawing)
                    continue;
                ++drawings;
                QVERIFY(!p.drawing.isNull());
                // The clip must hold the drawing's box shrunk by half a unit on each side, so
                // rounding at the very edge does not fail the check.
                QVERIFY(p.clip.contains(p.rect.adjusted(0.5, 0.5, -0.5, -0.5)));
            }
            QCOMPARE(drawings, 1);
        }
        // The chart is drawn: ink in its box on the rendered page.
        const QImage first = Report::renderPage(pages.pages.first(), 40);
        int ink = 0;
        // Every second pixel in each direction is sampled and the non-white ones counted; more
        // than 500 means the chart was actually drawn.
        for (int y = 0; y < first.height(); y += 2)
            for (int x = 0; x < first.width(); x += 2)
                ink += first.pixelColor(x, y) != Qt::white;
        QVERIFY2(ink > 500, qPrintable(QString::number(ink)));
        // Only when NORVALIS_SHOTS names a folder are the rendered pages saved there as images.
        if (const QString shots = qEnvironmentVariable("NORVALIS_SHOTS"); !shots.isEmpty()) {
            for (qsizetype i = 0; i < pages.pages.size(); ++i)
                Report::renderPage(pages.pages.at(i), 60)
                    .save(shots + QStringLiteral("/statistiche_pagina%1.png").arg(i + 1));
            Report::renderPage(pages.pages.first(), 150).save(shots + QStringLiteral("/statistiche_150dpi.png"));
        }

        window.cmdStampa->click();
        QCOMPARE(m_ui->printer->reports, QStringList{"Statistiche"});

        const QString pdf = m_dir->filePath("grafici.pdf");
        // The fake file dialog answers with this path, so the PDF is written into the test's
        // folder.
        m_ui->files->names = {pdf};
        window.cmdPdf->click();
        const QByteArray bytes = fileContent(pdf);
        QCOMPARE(pdfPageCount(bytes), 7);
        // 842 by 595 points is an A4 page in landscape.
        QCOMPARE(pdfMediaBoxes(bytes).first(), QSize(842, 595));
    }

    void hintsHelpAndEscape()
    {
        TfrmStatistiche window;
        const auto* hints = window.findChild<HintBar*>();
        QCOMPARE(hints->hintFor(window.cmdEsporta),
                 QStringLiteral("Esporta i valori delle statistiche in un file di Microsoft Excel."));
        QCOMPARE(window.spnAnno->accessibleName(), QStringLiteral("Anno delle scadenze"));
        m_ui->onModal = [](QDialog& d) {
            // QCOMPARE returns from its function when it fails, which cannot compile inside a
            // lambda that returns int, so the check sits in a nested lambda that returns nothing.
            [&] { QCOMPARE(d.metaObject()->className(), "TfrmGuida"); }();
            return 0;
        };
        window.cmdGuida->click();
        QCOMPARE(m_ui->modals.size(), 1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Escape closes the window, which is hidden afterwards.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(TestStatisticsWindow)
#include "tst_statisticswindow.moc"
