// The deadline dialogs on real widgets: the status lists, the search, the
// grids with their export and the sheet's print, with the hand-back into a
// stand-in deadline screen.

#include "storage/dates.h"
#include "kit/formbinding.h"
#include "deadlines/deadlinesfixture.h"
#include "deadlines/ui/deadlinedialogs.h"
#include "kit/exportflow.h"
#include "kit/searchdialog.h"
#include "support/programwindows.h"
#include "testsupport.h"
#include "support/searchwindowtests.h"
#include "support/windowtests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The deadline screen as far as a hand-back needs it: the controls of the
// loaded fields, filled from the routes the real screen registers.
struct ScreenStandIn {
    // Parent of every control built below. The receivers, text() and ticked() all find those
    // controls under it by object name.
    QWidget window;
    ScreenStandIn()
    {
        // Every route gets the same receiver. It fills the window's controls from the handed-back
        // record and writes the position the dialog passes into lblPosizione. It runs only when a
        // dialog hands a record back, and by then the constructor has built every control.
        for (const SearchHandBack::Route& route : deadlineScreenRoutes())
            SearchHandBack::registerReceiver(route, [this](int position, const Record& deadline) {
                FormBinding::fill(&window, deadline);
                window.findChild<QLabel*>("lblPosizione")->setText(QString::number(position));
            });
        window.setObjectName("frmScadenzario");
        // The checks look each control up by these object names, so a name used in text() or
        // ticked() must be created here.
        for (const char* name : {"txtGiorno", "txtOreApp", "txtMinutiApp", "txtAvviso", "txtPagatore",
                                 "txtBeneficiario", "txtDettagli", "txtCosto", "txtNote"})
            (new QLineEdit(&window))->setObjectName(name);
        // The month is an editable combo box, so text() reads it through currentText rather than
        // as a line edit.
        auto* month = new QComboBox(&window);
        month->setEditable(true);
        month->setObjectName("txtMese");
        for (const char* name : {"lblPosizione", "lblAnno", "lblData", "lblOra"})
            (new QLabel(&window))->setObjectName(name);
        for (const char* name : {"chkDaConfermare", "chkEffettuata"})
            (new QCheckBox(&window))->setObjectName(name);
        window.show();
    }
    ~ScreenStandIn()
    {
        // Each route gets an empty receiver again, so no later dialog calls into this destroyed
        // window through the captured this pointer.
        for (const SearchHandBack::Route& route : deadlineScreenRoutes())
            SearchHandBack::registerReceiver(route, {});
    }
    // Copying is deleted because the receivers capture this; a copy would leave them pointing at
    // the original.
    ScreenStandIn(const ScreenStandIn&) = delete;
    ScreenStandIn& operator=(const ScreenStandIn&) = delete;
    // Tries a line edit, then a combo box, then a label with that name. The label lookup is not
    // checked, so callers pass only names created in the constructor.
    QString text(const char* name) const
    {
        if (auto* e = window.findChild<QLineEdit*>(name))
            return e->text();
        if (auto* c = window.findChild<QComboBox*>(name))
            return c->currentText();
        return window.findChild<QLabel*>(name)->text();
    }
    bool ticked(const char* name) const { return window.findChild<QCheckBox*>(name)->isChecked(); }
};

// The archive year every test writes and then opens through deadlinesPath.
const QString Year = "2025";

// The handler of a grid window: looks at its grid, then presses "Esporta".
std::function<int(QDialog&)> exportGrid(const QString& shotName, std::function<void(QTableView*)> look)
{
    // The handler copies shotName and look, so it stays valid after exportGrid returns. If
    // showActive fails it returns -1 without looking or exporting. Otherwise it takes the
    // screenshot and hands the grid named grdRecords to look before the export changes anything.
    return [=](QDialog& d) {
        if (!showActive(d))
            return -1;
        shot(&d, shotName);
        look(d.findChild<QTableView*>("grdRecords"));
        // Pressing Esporta starts the export whose ask, done or failure messages the tests then
        // compare.
        QTest::mouseClick(d.findChild<QToolButton*>("cmdEsporta"), Qt::LeftButton);
        return 0;
    };
}

}  // namespace

class TestDeadlineDialogs : public ProgramWindowsTest {
    Q_OBJECT

    // 1 Affitto (to confirm, paid), 2 Luce Rossi (to pay), 3 Affitto again
    // (the same line as 1, to pay), 4 Gas Rossi (paid).
    void writeYear()
    {
        // Reading order gives the positions 1 to 4 that the hand-back reports. Only record 1 is to
        // confirm, records 2 and 3 are unpaid, and records 1 and 4 are paid.
        writeDeadlines(Year,
                       QList<Record>{
                           deadlineRecord("05/03/2025", "09:30",
                                          {{"Dettagli", "Affitto"},
                                           {"Pagatore", "Bianchi"},
                                           {"DaConfermare", "Sì"},
                                           {"Effettuata", "Sì"},
                                           {"Note", "primo"}}),
                           deadlineRecord("10/03/2025", "10:00", {{"Dettagli", "Luce"}, {"Pagatore", "Mario Rossi"}}),
                           deadlineRecord("05/03/2025", "09:30",
                                          {{"Dettagli", "Affitto"}, {"Pagatore", "Bianchi"}, {"Note", "ultimo"}}),
                           deadlineRecord("20/04/2025", "08:15",
                                          {{"Dettagli", "Gas"}, {"Pagatore", "Anna Rossi"}, {"Effettuata", "Sì"}}),
                       });
    }

public:
    // The deadline screen the dialogs hand back to is a stand-in.
    TestDeadlineDialogs() : ProgramWindowsTest(ProgramWindowsOptions::withoutWindows()) {}

private slots:
    void init()
    {
        // The clock is fixed before the base init runs, at the day and hour of record 1.
        Clock::set(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
        ProgramWindowsTest::init();
    }

    void statusListsShowTheirDeadlinesAndFindStepsThroughThem_data()
    {
        QTest::addColumn<deadlines::Status>("status");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("reasons");
        // Each row pairs a status with the window title it must show and the reasons of its lines,
        // in the order the list shows them.
        QTest::newRow("to confirm") << deadlines::Status::ToConfirm << " Riepilogo appuntamenti da confermare"
                                    << QStringList{"Affitto"};
        QTest::newRow("to pay") << deadlines::Status::ToPay << " Riepilogo pagamenti da effettuare"
                                << QStringList{"Affitto", "Luce"};
        QTest::newRow("paid") << deadlines::Status::Paid << " Riepilogo pagamenti effettuati"
                              << QStringList{"Affitto", "Gas"};
    }
    void statusListsShowTheirDeadlinesAndFindStepsThroughThem()
    {
        QFETCH(deadlines::Status, status);
        QFETCH(QString, caption);
        QFETCH(QStringList, reasons);
        writeYear();
        QStringList shown;
        // The handler runs inside showStatusList's modal call, so shown is complete once that call
        // returns. Each line's first 35 characters, trimmed, are the reason it starts with.
        m_ui->onModal = driveSearch([&](SearchDialog& dialog) {
            shot(&dialog, QString("status_%1").arg(int(status)));
            // The comparison is wrapped in a lambda, so a failure returns from that lambda only.
            // The handler still goes on to collect the lines.
            [&] { QCOMPARE(dialog.windowTitle(), caption); }();
            for (const QString& line : dialog.model->texts())
                shown << line.left(35).trimmed();
        });
        showStatusList(nullptr, deadlinesPath(Year), status);
        QCOMPARE(shown, reasons);
    }

    void findInAStatusListWrapsAndAnEmptyListSaysSo()
    {
        writeYear();
        m_ui->onModal = driveSearch([](SearchDialog& dialog) {
            // A status list opens with no line selected and the focus on the find field.
            [&] { QCOMPARE(dialog.selectedRow(), -1); }();
            [&] { QVERIFY(dialog.txtTrova->hasFocus()); }();
            dialog.txtTrova->setText("2025");  // in both lines, Affitto and Luce
            QStringList picked;
            // Starting from no selection, the clicks land on row 0 (Affitto), then row 1 (Luce).
            // The third click passes the last line and wraps back to row 0.
            for (int i = 0; i < 3; ++i) {
                QTest::mouseClick(dialog.btnTrova, Qt::LeftButton);
                picked << dialog.model->line(dialog.selectedRow()).text.left(7).trimmed();
            }
            [&] { QCOMPARE(picked, (QStringList{"Affitto", "Luce", "Affitto"})); }();
        });
        showStatusList(nullptr, deadlinesPath(Year), deadlines::Status::ToPay);
        // A list with lines lets find run without any message.
        QVERIFY(m_ui->messages->shown.isEmpty());

        // With an empty archive the ToConfirm list has no lines, so the single find click can only
        // produce the message below.
        writeDeadlines(Year, QList<Record>{});
        m_ui->onModal = driveSearch([](SearchDialog& dialog) { QTest::mouseClick(dialog.btnTrova, Qt::LeftButton); });
        showStatusList(nullptr, deadlinesPath(Year), deadlines::Status::ToConfirm);
        QCOMPARE(m_ui->messages->texts(), QStringList{"Ricerca non applicabile: la lista non contiene nessuna voce."});
    }

    // The list of appointments to confirm shows record 1 only, but the
    // double-click loads record 3, the last with the same line, whatever its state.
    void doubleClickLoadsTheLastEqualRecordIntoTheScreen()
    {
        writeYear();
        ScreenStandIn screen;
        m_ui->onModal = pickFirstLine();
        showStatusList(nullptr, deadlinesPath(Year), deadlines::Status::ToConfirm);
        QCOMPARE(screen.text("lblPosizione"), QStringLiteral("3"));
        QCOMPARE(screen.text("txtNote"), QStringLiteral("ultimo"));
        QCOMPARE(screen.text("txtMese"), QStringLiteral("Marzo"));
        QCOMPARE(screen.text("lblAnno"), Year);
        QCOMPARE(screen.text("lblData"), QStringLiteral("05/03/2025"));
        QCOMPARE(screen.text("lblOra"), QStringLiteral("09:30"));
        QVERIFY(!screen.ticked("chkDaConfermare"));
        QVERIFY(!screen.ticked("chkEffettuata"));
    }

    void searchFiltersCountsAndLoadsOnlyForTheDeadlineScreen()
    {
        writeYear();
        ScreenStandIn screen;
        QString count;
        QStringList lines;
        // The handler captures callerKey by reference, so changing it before the second search
        // changes the key that run sets.
        QString callerKey = "Scadenzario";
        m_ui->onModal = driveSearch([&](SearchDialog& dialog) {
            shot(&dialog, "search_criteria");
            dialog.setCallerKey(callerKey);
            // "rossi" matches both Mario Rossi and Anna Rossi regardless of case. "/04/" then
            // keeps only the April date, leaving record 4, Gas, as the single result.
            dialog.criterion("Pagatore")->setText("rossi");
            dialog.criterion("Data")->setText("/04/");
            QTest::mouseClick(dialog.btnCerca, Qt::LeftButton);
            shot(&dialog, "search_results");
            count = dialog.lblTrovate->text();
            lines = dialog.model->texts();
            doubleClickRow(dialog, 0);
        });
        showDeadlineSearch(nullptr, deadlinesPath(Year));
        QCOMPARE(count, QStringLiteral("Il presente elenco contiene 1 schede."));
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().startsWith("Gas"));
        QCOMPARE(screen.text("lblPosizione"), QStringLiteral("4"));
        QVERIFY(screen.ticked("chkEffettuata"));

        // Any other caller: the window closes and nothing is loaded.
        screen.window.findChild<QLabel*>("lblPosizione")->clear();
        callerKey = "anagrafica";
        showDeadlineSearch(nullptr, deadlinesPath(Year));
        QCOMPARE(screen.text("lblPosizione"), QString());
    }

    void searchOnAnUnreadableArchiveKeepsTheFilters()
    {
        // A folder where the archive file should be makes the archive unreadable.
        const QString path = m_dir->filePath("9999.sca");
        QVERIFY(QDir().mkpath(path));  // a folder where the archive should be
        bool filtersStay = false;
        m_ui->onModal = driveSearch([&](SearchDialog& dialog) {
            QTest::mouseClick(dialog.btnCerca, Qt::LeftButton);
            // The filters count as kept when panAvvio is still visible and panContainer is still
            // hidden after the failed search.
            filtersStay = dialog.panAvvio->isVisible() && !dialog.panContainer->isVisible();
        });
        showDeadlineSearch(nullptr, path);
        QVERIFY(filtersStay);
        QCOMPARE(m_ui->messages->texts(), QStringList{ArchiveError::userMessage()});
    }

    void listPrintGoesToThePrinterWithTheTitle()
    {
        writeYear();
        // Pressing btnStampa on the paid list prints it through the recording printer.
        m_ui->onModal = driveSearch([](SearchDialog& dialog) { QTest::mouseClick(dialog.btnStampa, Qt::LeftButton); });
        showStatusList(nullptr, deadlinesPath(Year), deadlines::Status::Paid);
        QCOMPARE(m_ui->printer->dialogs, 1);
        QStringList printed;
        // Gathers the text of every item on every printed page.
        for (const auto& page : m_ui->printer->pages)
            for (const auto& item : page.items)
                printed << item.text;
        QVERIFY(printed.contains("Riepilogo pagamenti effettuati"));
        // Record 4 is the only paid Gas line, so exactly one printed item may contain "Gas".
        QCOMPARE(printed.filter("Gas").size(), 1);
    }

    // Saved 15/03 10:00, 02/03 09:00, 15/03 08:30: shown in time order, each
    // keeping the number of its reading.
    void periodGridIsChronologicalAndExports()
    {
        // Reading positions are 1, 2 and 3. Sorting by date and then time gives 02/03 09:00 (2),
        // 15/03 08:30 (3), 15/03 10:00 (1); the grid's first column keeps those numbers.
        writeDeadlines(Year, QList<Record>{deadlineRecord("15/03/2025", "10:00"), deadlineRecord("02/03/2025", "09:00"),
                                           deadlineRecord("15/03/2025", "08:30")});
        QStringList numbers, dates;
        int columns = 0;
        bool alternating = false;
        m_ui->onModal = exportGrid("period_month", [&](QTableView* grid) {
            columns = grid->model()->columnCount();
            alternating = grid->alternatingRowColors();
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                numbers << grid->model()->index(r, 0).data().toString();
                dates << grid->model()->index(r, 1).data().toString() + " "
                             + grid->model()->index(r, 2).data().toString();
            }
        });
        // The month of 20/03/2025 selects all three March records.
        showPeriodList(nullptr, deadlines::Period::Month, QDate(2025, 3, 20));
        QCOMPARE(numbers, (QStringList{"2", "3", "1"}));
        QCOMPARE(dates, (QStringList{"02/03/2025 09:00", "15/03/2025 08:30", "15/03/2025 10:00"}));
        // The month grid has 21 columns, one more than the archive grid's 20 checked further down.
        QCOMPARE(columns, 21);
        QVERIFY(alternating);
        // A successful export shows the ask message and then the done message, leaves the file in
        // the application folder and has the shell open one item.
        QCOMPARE(m_ui->messages->texts(), (QStringList{ExportFlow::AskText, ExportFlow::DoneText}));
        QVERIFY(QFile::exists(AppDir::filePath("Scadenze_Mensili.xls")));
        QCOMPARE(m_ui->shell->opened.size(), 1);
    }

    // A click on "Importo in euro" sorts by the amount's value and the file
    // follows; the beneficiary, the reason and the amount are seen in the
    // window as it opens, while the model and the file keep the columns'
    // order; the path of the file is under the grid.
    void periodGridSortsByAmountAndShowsItFirst()
    {
        // Amounts 100,00, 20,00 and 3,50. Sorted as text they would stay 100,00, 20,00, 3,50;
        // sorted by value they become 3,50, 20,00, 100,00, which is what the test expects.
        writeDeadlines(Year, QList<Record>{deadlineRecord("15/03/2025", "10:00", {{"Costo", "100,00"}}),
                                           deadlineRecord("02/03/2025", "09:00", {{"Costo", "20,00"}}),
                                           deadlineRecord("15/03/2025", "08:30", {{"Costo", "3,50"}})});
        QStringList amounts, titles;
        QList<int> unseen;
        QString path;
        m_ui->onModal = [&](QDialog& d) {
            if (!showActive(d))
                return -1;
            auto* grid = d.findChild<QTableView*>("grdRecords");
            QHeaderView* header = grid->horizontalHeader();
            // A column counts as unseen when its header section starts left of the viewport or
            // ends past its right edge. Columns 1, 2, 12, 13 and 15 must all fit as the window
            // opens.
            for (int column : {1, 2, 12, 13, 15})
                if (header->sectionViewportPosition(column) < 0
                    || header->sectionViewportPosition(column) + header->sectionSize(column)
                           > grid->viewport()->width())
                    unseen << column;
            for (int column : {12, 13, 15})
                titles << grid->model()->headerData(column, Qt::Horizontal).toString();
            // The click lands 20 pixels into section 15's header, halfway down, in the header
            // viewport's coordinates.
            const QPoint at(header->sectionViewportPosition(15) + 20, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
            // The amounts are read through the grid's model after the click, so they come back in
            // the sorted row order.
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                amounts << grid->model()->index(r, 15).data().toString();
            path = d.findChild<QLabel*>("lblPercorso")->text();
            shot(&d, "period_sorted_by_amount");
            QTest::mouseClick(d.findChild<QToolButton*>("cmdEsporta"), Qt::LeftButton);
            return 0;
        };
        showPeriodList(nullptr, deadlines::Period::Month, QDate(2025, 3, 20));
        QCOMPARE(unseen, QList<int>{});
        QCOMPARE(titles, (QStringList{"Beneficiario", "Causale scadenza", "Importo in euro"}));
        QCOMPARE(amounts, (QStringList{"3,50", "20,00", "100,00"}));
        QCOMPARE(path, "File: " + QDir::toNativeSeparators(AppDir::filePath("Scadenze_Mensili.xls")));
        const QByteArray bytes = fileContent(AppDir::filePath("Scadenze_Mensili.xls"));
        // indexOf returns -1 when the text is absent, so > 0 also proves the cell is in the file.
        // The amount cells must follow the sorted order, and the header titles the columns' order.
        QVERIFY(bytes.indexOf(">3,50<") > 0);
        QVERIFY(bytes.indexOf(">3,50<") < bytes.indexOf(">20,00<"));
        QVERIFY(bytes.indexOf(">20,00<") < bytes.indexOf(">100,00<"));
        QVERIFY(bytes.indexOf(">Data scadenza<") < bytes.indexOf(">Pagatore<"));
        QVERIFY(bytes.indexOf(">Pagatore<") < bytes.indexOf(">Beneficiario<"));
    }

    void archiveExportFailureIsReported()
    {
        writeDeadlines(Year, QList<Record>{deadlineRecord("15/03/2025", "10:00")});
        // A folder with the export file's name cannot be replaced, so the write fails.
        QVERIFY(QDir().mkpath(AppDir::filePath("Scadenzario_Pagamenti.xls")));  // cannot be replaced
        int rows = 0, columns = 0;
        m_ui->onModal = exportGrid("archive_export", [&](QTableView* grid) {
            rows = grid->model()->rowCount();
            columns = grid->model()->columnCount();
        });
        showArchiveExport(nullptr, deadlinesPath(Year));
        QCOMPARE(rows, 1);
        // The archive grid has one row per record and 20 columns.
        QCOMPARE(columns, 20);
        QCOMPARE(m_ui->messages->texts(), (QStringList{ExportFlow::AskText, ExportFlow::FailureText}));
        // After a failed export the shell opens nothing.
        QVERIFY(m_ui->shell->opened.isEmpty());
    }

    void sheetPrintsAndPreviews()
    {
        const Record deadline = deadlineRecord("05/03/2025", "09:30", {{"Dettagli", "Affitto"}});
        // Printing opens no modal. The recording printer keeps the report title and exactly one
        // page.
        printDeadlineSheet(nullptr, deadline);
        QCOMPARE(m_ui->printer->reports, QStringList{"Scheda informativa"});
        QCOMPARE(m_ui->printer->pages.size(), 1);
        const auto& items = m_ui->printer->pages.first().items;
        // At least one primitive on the page must be an image that is not null.
        QVERIFY(std::any_of(items.begin(), items.end(), [](const Report::Primitive& p) {
            return p.kind == Report::Primitive::Image && !p.image.isNull();  // the fixed logo
        }));

        // The preview is modal, so its handler screenshots it and returns 0 to let the call go on.
        m_ui->onModal = [](QDialog& preview) {
            if (!showActive(preview))
                return -1;
            shot(&preview, "sheet_preview");
            return 0;
        };
        previewDeadlineSheet(nullptr, deadline);
        // TfrmAnteprima must be the only modal the preview shows.
        QCOMPARE(m_ui->modals, QStringList{"TfrmAnteprima"});
    }
};

QTEST_MAIN(TestDeadlineDialogs)
#include "tst_deadlinedialogs.moc"
