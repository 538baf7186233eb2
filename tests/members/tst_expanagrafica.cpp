// The member export window: the grid over the archive, and the export
// dialogue its button runs (questions, file, opening, failure box).

#include "members/memberrecord.h"
#include "testsupport.h"
#include "members/ui/frmexpanagrafica.h"
#include "kit/exportflow.h"
#include "storage/appdir.h"
#include "storage/archive.h"
#include "storage/record.h"
#include "support/fulldisk.h"
#include "support/programwindows.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

QString exportPath()
{
    // The default export path, matching the .xls entry the format list starts on.
    return AppDir::filePath(QLatin1String(members::kExportFileName));
}

void addMember(const QString& name, const QString& town, bool annulled = false)
{
    // Each call opens the members archive afresh and appends one record, so records keep the order
    // of the calls.
    Record r(members::recordLayout());
    r.setText(u"Tesserato", name);
    r.setText(u"ComuneRes", town);
    r.setFlag(u"Annullata", annulled);
    Archive(AppDir::filePath(QLatin1String(members::kFileName)), members::recordLayout()).append(r);
}

// Reads the grid's shown text: column 0 holds the row number and column 1 the member's name.
QString cell(const TfrmExpAnagrafica& w, int row, int column)
{
    return w.grdRecords->model()->index(row, column).data().toString();
}

QStringList names(const TfrmExpAnagrafica& w)
{
    QStringList out;
    for (int row = 0; row < w.grdRecords->model()->rowCount(); ++row)
        out << cell(w, row, 1);
    return out;
}

void clickHeading(QTableView* grid, int column)
{
    // Scrolling first brings the section into view, so its viewport position lies inside the
    // header. The click then lands at the middle of that section.
    grid->scrollTo(grid->model()->index(0, column));
    QHeaderView* header = grid->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// Rossi, Zeta, bianchi in the archive, their cards expiring out of the
// order of both their names and the dates' texts.
void addThreeMembers()
{
    // The dates as text sort Rossi, Zeta, bianchi, which is the archive order. By value they sort
    // Zeta, bianchi, Rossi, so a date column sorted as text would be caught.
    const Archive archive(AppDir::filePath(QLatin1String(members::kFileName)), members::recordLayout());
    for (const auto& [name, expiry] :
         {std::pair{"Rossi", "01/02/2025"}, std::pair{"Zeta", "15/01/2024"}, std::pair{"bianchi", "31/12/2024"}}) {
        Record r(members::recordLayout());
        r.setText(u"Tesserato", QString::fromLatin1(name));
        r.setText(u"DataScade", QString::fromLatin1(expiry));
        archive.append(r);
    }
}

}  // namespace

class TestExpAnagrafica : public ProgramWindowsTest {
    Q_OBJECT

public:
    TestExpAnagrafica() : ProgramWindowsTest(ProgramWindowsOptions::withoutWindows()) {}

private slots:
    void gridShowsEveryRecord()
    {
        // The name has angle brackets to show the grid shows them as plain text, and the second
        // member is annulled.
        addMember(QStringLiteral("Rossi <Mario>"), QStringLiteral("Citt\u00E0"));
        addMember(QStringLiteral("Bianchi Anna"), QString(), true);
        TfrmExpAnagrafica w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral(" Esporta archivio anagrafico dei Soci in Microsoft Excel"));
        QCOMPARE(w.grdRecords->model()->rowCount(), 2);
        QCOMPARE(w.grdRecords->model()->columnCount(), 26);
        QCOMPARE(cell(w, 0, 0), QStringLiteral("1"));
        QCOMPARE(cell(w, 0, 1), QStringLiteral("Rossi <Mario>"));
        // Column 9 shows the town with a blank on each side.
        QCOMPARE(cell(w, 0, 9), QStringLiteral(" Citt\u00E0 "));
        // The annulled flag shows as "Sì" in the last column.
        QCOMPARE(cell(w, 1, 25), QStringLiteral("S\u00EC"));
        QCOMPARE(w.grdRecords->model()->headerData(24, Qt::Horizontal).toString(), QStringLiteral("Note"));
        QCOMPARE(w.grdRecords->columnWidth(24), 300);
        QCOMPARE(w.grdRecords->verticalHeader()->defaultSectionSize(), 21);
        QCOMPARE(w.grdRecords->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(w.panInfo->text(), QStringLiteral("Esportazione archivio in Microsoft Excel."));
    }

    // A click on a heading sorts by its column, a second one reverses it.
    void headingSortsTheGrid_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");
        // Sorting by number gives the archive order. Sorting by name puts lower-case bianchi
        // first, so case is ignored. Sorting by date puts 15/01/2024, then 31/12/2024, then
        // 01/02/2025.
        QTest::newRow("number") << 0 << QStringList{"Rossi", "Zeta", "bianchi"};
        QTest::newRow("text, as the lists compare") << 1 << QStringList{"bianchi", "Rossi", "Zeta"};
        QTest::newRow("date, by value") << 5 << QStringList{"Zeta", "bianchi", "Rossi"};
    }
    void headingSortsTheGrid()
    {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        addThreeMembers();
        TfrmExpAnagrafica w;
        w.show();
        QCOMPARE(names(w), (QStringList{"Rossi", "Zeta", "bianchi"}));
        // Rossi is selected so the test can check that the selection follows its row through the
        // sort.
        w.grdRecords->selectRow(0);  // Rossi
        clickHeading(w.grdRecords, column);
        QCOMPARE(names(w), ascending);
        QCOMPARE(w.grdRecords->horizontalHeader()->sortIndicatorSection(), column);
        QCOMPARE(w.grdRecords->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        // Column 0 is the archive position carried with each row, so Rossi keeps "1" wherever he
        // lands.
        QCOMPARE(cell(w, int(ascending.indexOf("Rossi")), 0), QStringLiteral("1"));  // the number stays with its row
        QCOMPARE(w.grdRecords->currentIndex().row(), ascending.indexOf("Rossi"));    // so does the selection
        clickHeading(w.grdRecords, column);
        std::reverse(ascending.begin(), ascending.end());
        QCOMPARE(names(w), ascending);
        QCOMPARE(w.grdRecords->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        // A third click sorts ascending again, rather than going back to the unsorted order.
        clickHeading(w.grdRecords, column);
        std::reverse(ascending.begin(), ascending.end());
        QCOMPARE(names(w), ascending);
    }

    // The file holds the rows as the grid shows them; a window opened anew
    // shows the archive's order again.
    void exportWritesTheShownOrderAndReopeningRestoresTheArchives()
    {
        addThreeMembers();
        {
            TfrmExpAnagrafica w;
            w.show();
            // Two clicks on the date column give descending dates: Rossi, bianchi, Zeta. The
            // window is destroyed when the block closes, before the file is read.
            clickHeading(w.grdRecords, 5);
            clickHeading(w.grdRecords, 5);
            QCOMPARE(names(w), (QStringList{"Rossi", "bianchi", "Zeta"}));
            w.cmdEsportaClick();
        }
        const QByteArray bytes = fileContent(exportPath());
        // Searching for ">name<" finds each name as a whole cell. The position being greater than
        // 0 shows the name was found.
        QVERIFY(bytes.indexOf(">Rossi<") > 0);
        QVERIFY(bytes.indexOf(">Rossi<") < bytes.indexOf(">bianchi<"));
        QVERIFY(bytes.indexOf(">bianchi<") < bytes.indexOf(">Zeta<"));

        TfrmExpAnagrafica again;
        again.show();
        QCOMPARE(names(again), (QStringList{"Rossi", "Zeta", "bianchi"}));
        // An indicator of -1 means no sort, so a new window shows the archive order.
        QCOMPARE(again.grdRecords->horizontalHeader()->sortIndicatorSection(), -1);
        QCOMPARE(again.model->sortColumn(), -1);
    }

    // Under the grid: where the file goes, and the button that opens the
    // data folder; neither asks anything.
    void showsThePathAndOpensTheFolder()
    {
        TfrmExpAnagrafica w;
        w.show();
        QCOMPARE(w.lblPercorso->text(), QStringLiteral("File: ") + QDir::toNativeSeparators(exportPath()));
        QVERIFY(QDir::isAbsolutePath(exportPath()));
        QVERIFY(w.lblPercorso->isVisible());
        // The path label's top must be at or below the grid's bottom edge, measured in the
        // window's coordinates.
        QVERIFY(w.lblPercorso->mapTo(&w, QPoint(0, 0)).y()
                >= w.grdRecords->mapTo(&w, QPoint(0, w.grdRecords->height())).y());
        QCOMPARE(w.cmdCartella->text(), QStringLiteral("Apri cartella"));
        QTest::mouseClick(w.cmdCartella, Qt::LeftButton);
        // The folder is opened directly, quoted, with no question asked beforehand.
        QCOMPARE(m_ui->shell->opened, QStringList{'"' + AppDir::path() + '"'});
        QVERIFY(m_ui->messages->shown.isEmpty());
    }

    // The format beside "Esporta": .xls each time the window opens; the path
    // under the grid, the file written and the file opened follow it.
    void formatDropDownChoosesTheFile()
    {
        addMember(QStringLiteral("Neri"), QStringLiteral("Roma"));
        const QString xlsx = AppDir::filePath(QStringLiteral("Tesserati.xlsx"));
        {
            TfrmExpAnagrafica w;
            w.show();
            QCOMPARE(w.cboFormato->count(), 2);
            QCOMPARE(w.cboFormato->currentText(), QStringLiteral(".xls"));
            QCOMPARE(w.cboFormato->itemText(1), QStringLiteral(".xlsx"));
            QCOMPARE(w.cboFormato->accessibleName(), QStringLiteral("Formato del file esportato"));
            QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblFormato"))->buddy(), w.cboFormato);
            QVERIFY(w.cboFormato->isVisible());
            QCOMPARE(w.cboFormato->parentWidget(), w.cmdEsporta->parentWidget());
            QVERIFY(w.cboFormato->x() > w.cmdEsporta->x() && w.cboFormato->x() < w.cmdGuida->x());
            // Reached with Tab.
            QVERIFY(w.cboFormato->focusPolicy() & Qt::TabFocus);
            bool inChain = false;
            // Walks the focus chain from the window until it comes back round, looking for the
            // format list.
            for (QWidget* next = w.nextInFocusChain(); next != &w && !inChain; next = next->nextInFocusChain())
                inChain = next == w.cboFormato;
            QVERIFY(inChain);

            w.cboFormato->setCurrentIndex(1);
            // Choosing .xlsx at once changes the path shown to Tesserati.xlsx.
            QCOMPARE(w.lblPercorso->text(), QStringLiteral("File: ") + QDir::toNativeSeparators(xlsx));
            QTest::mouseClick(w.cmdEsporta, Qt::LeftButton);
            QCOMPARE(m_ui->messages->texts(), (QStringList{ExportFlow::AskText, ExportFlow::DoneText}));
            QCOMPARE(m_ui->shell->opened, QStringList{'"' + xlsx + '"'});
        }
        // An .xlsx file is a zip package, so it starts with "PK". No .xls file is made alongside
        // it.
        QCOMPARE(fileContent(xlsx).left(2), QByteArray("PK"));
        QVERIFY(!QFile::exists(exportPath()));

        TfrmExpAnagrafica again;
        again.show();
        // The format choice is not remembered: a new window starts on .xls again.
        QCOMPARE(again.cboFormato->currentText(), QStringLiteral(".xls"));
        QCOMPARE(again.lblPercorso->text(), QStringLiteral("File: ") + QDir::toNativeSeparators(exportPath()));
    }

    void xlsxFailureKeepsTheEarlierFile()
    {
        addMember(QStringLiteral("Verdi"), QString());
        const QString xlsx = AppDir::filePath(QStringLiteral("Tesserati.xlsx"));
        QVERIFY(setFileContent(xlsx, "earlier export"));
        TfrmExpAnagrafica w;
        w.show();
        w.cboFormato->setCurrentIndex(1);
        {
            // The disk is full only inside this block. The earlier .xlsx must survive a failed
            // write, and nothing is opened.
            FullDisk full;
            w.cmdEsportaClick();
        }
        QCOMPARE(m_ui->messages->texts(), (QStringList{ExportFlow::AskText, ExportFlow::FailureText}));
        QVERIFY(m_ui->shell->opened.isEmpty());
        QCOMPARE(fileContent(xlsx), QByteArray("earlier export"));
    }

    void exportWritesAndOpens()
    {
        // The ampersand checks escaping in the file, and the accented town checks its encoding.
        addMember(QStringLiteral("A & B"), QStringLiteral("Forl\u00EC"));
        TfrmExpAnagrafica w;
        w.show();
        QTest::mouseClick(w.cmdEsporta, Qt::LeftButton);
        QCOMPARE(m_ui->messages->texts(), (QStringList{ExportFlow::AskText, ExportFlow::DoneText}));
        QCOMPARE(m_ui->messages->shown.at(0).buttons, MessageButtons::YesNo);
        QCOMPARE(m_ui->shell->opened, QStringList{'"' + exportPath() + '"'});
        const QByteArray bytes = fileContent(exportPath());
        QVERIFY(bytes.contains("<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">"
                               "A &amp; B</td>"));
        // The ì is written as the single byte 0xEC, not as UTF-8.
        QVERIFY(bytes.contains(">Forl\xEC</td>"));
    }

    void answersNo_data()
    {
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("fileReplaced");
        QTest::newRow("no to exporting") << false << false;
        QTest::newRow("no to opening") << true << true;
    }
    void answersNo()
    {
        QFETCH(bool, first);
        QFETCH(bool, fileReplaced);
        addMember(QStringLiteral("Verdi"), QString());
        QVERIFY(setFileContent(exportPath(), "earlier export"));
        // The first answer replies to the export question and the second to the open question.
        m_ui->messages->answers = {first ? MessageAnswer::Yes : MessageAnswer::No, MessageAnswer::No};
        TfrmExpAnagrafica w;
        w.show();
        w.cmdEsportaClick();
        // No to exporting shows one box and leaves the earlier file. Yes then No writes the file
        // but does not open it.
        QCOMPARE(m_ui->messages->shown.size(), first ? 2 : 1);
        QVERIFY(m_ui->shell->opened.isEmpty());
        QCOMPARE(fileContent(exportPath()) != "earlier export", fileReplaced);
    }

    void failureIsReported_data()
    {
        QTest::addColumn<QString>("inTheWay");  // a folder made under this name
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");
        const int information = int(MessageKind::Information);
        QTest::newRow("file cannot be made")
            << QString::fromLatin1(members::kExportFileName) << false << ExportFlow::FailureText << information;
        QTest::newRow("disk full") << QString() << true << ExportFlow::FailureText << information;
        // An archive that is there but cannot be read is not exported as an empty one.
        QTest::newRow("archive cannot be read") << QString::fromLatin1(members::kFileName) << false
                                                << ArchiveError::userMessage() << int(MessageKind::Error);
    }
    void failureIsReported()
    {
        QFETCH(QString, inTheWay);
        QFETCH(bool, diskFull);
        QFETCH(QString, message);
        QFETCH(int, kind);
        // The earlier export file can be written only when the export name is not taken by a
        // folder.
        const bool earlierExport = inTheWay != QLatin1String(members::kExportFileName);
        if (inTheWay != QLatin1String(members::kFileName))
            addMember(QStringLiteral("Verdi"), QString());
        if (!inTheWay.isEmpty())
            QVERIFY(QDir(m_dir->path()).mkdir(inTheWay));
        if (earlierExport)
            QVERIFY(setFileContent(exportPath(), "earlier export"));
        TfrmExpAnagrafica w;
        w.show();
        {
            // The optional lets the full disk apply only to the rows that ask for it, and only
            // while the click runs.
            std::optional<FullDisk> full;
            if (diskFull)
                full.emplace();
            w.cmdEsportaClick();
        }
        QCOMPARE(m_ui->messages->texts(), (QStringList{ExportFlow::AskText, message}));
        // The second box is the failure or error message; its kind tells the two failure paths
        // apart.
        QCOMPARE(int(m_ui->messages->shown.at(1).kind), kind);
        QCOMPARE(ExportFlow::FailureText.count(QStringLiteral("\n\r\n\r")), 1);
        QVERIFY(m_ui->shell->opened.isEmpty());
        if (earlierExport)
            QCOMPARE(fileContent(exportPath()), QByteArray("earlier export"));
    }

    void emptyArchiveExportsHeaderOnly()
    {
        TfrmExpAnagrafica w;
        w.show();
        // With no records, the export holds only the heading row: a single "<tr>", ending with the
        // last heading.
        QCOMPARE(w.grdRecords->model()->rowCount(), 0);
        w.cmdEsportaClick();
        const QByteArray bytes = fileContent(exportPath());
        QCOMPARE(bytes.count("<tr>"), 1);
        QVERIFY(bytes.endsWith("width=150>Tessera annullata</td></tr></table></body></html>"));
    }

    void lookOfTheFilledGrid()
    {
        // With NORVALIS_SHOTS set, the filled window is saved for a look.
        const QString shots = qEnvironmentVariable("NORVALIS_SHOTS");
        if (shots.isEmpty())
            QSKIP("NORVALIS_SHOTS not set");
        const Archive archive(AppDir::filePath(QLatin1String(members::kFileName)), members::recordLayout());
        // 30 records fill more than a screen. Every seventh one, starting with the first, is
        // annulled.
        for (int i = 0; i < 30; ++i) {
            Record r(members::recordLayout());
            r.setText(u"Tesserato", QStringLiteral("Socio n. %1 & famiglia").arg(i));
            r.setText(u"Carica", i == 0 ? QStringLiteral("Presidente") : QStringLiteral("Socio ordinario"));
            r.setText(u"NumTessera", QString::number(1000 + i));
            r.setText(u"DataRil", QStringLiteral("01/02/2024"));
            r.setText(u"DataScade", QStringLiteral("31/12/2024"));
            r.setText(u"DataNasc", QStringLiteral("12/05/1970"));
            r.setText(u"ComuneNasc", QStringLiteral("Forl\u00EC"));
            r.setText(u"ProvNasc", QStringLiteral("FC"));
            r.setText(u"ComuneRes", QStringLiteral("Citt\u00E0 di Castello"));
            r.setFlag(u"Annullata", i % 7 == 0);
            archive.append(r);
        }
        TfrmExpAnagrafica w;
        w.resize(1100, 620);
        w.show();
        QVERIFY(w.grab().save(shots + QStringLiteral("/expanagrafica.png")));
        // Two clicks on the name heading save a second picture sorted by name in reverse.
        clickHeading(w.grdRecords, 1);
        clickHeading(w.grdRecords, 1);
        QVERIFY(w.grab().save(shots + QStringLiteral("/expanagrafica_by_name_reversed.png")));
    }
};

QTEST_MAIN(TestExpAnagrafica)
#include "tst_expanagrafica.moc"
