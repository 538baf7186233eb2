// norvalis-cli export deadlines|imminent|day|month and pdf deadline|member:
// the files they write into the data folder, and how they refuse what they
// cannot do.

#include "storage/dates.h"
#include "cli/clirunner.h"
#include "deadlines/deadlinesfixture.h"
#include "members/membersfixture.h"
#include "testsupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Result = CliResult;

// The data rows of an export file, each as its cells' texts.
QList<QStringList> dataRows(const QByteArray& file)
{
    // An export holding only its header row gives an empty list here, which is how
    // yearWithoutArchiveGivesHeaderOnly checks for "no data".
    return exportRows(file).mid(1);  // without the header row
}

// Wraps pdfPageCount from the test support so that the sheets test reads the same way as the
// export checks.
int pageCount(const QByteArray& pdf)
{
    return pdfPageCount(pdf);
}

}  // namespace

// Every slot runs the CLI on the same temporary folder, which initTestCase sets as AppDir and
// fills with fixtures. The exports all land in that folder under fixed names, so a later run
// overwrites the file an earlier slot wrote.
class TestCliDeadlineExports : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // This is where the CLI is expected to put its exports: the data folder, not the working
    // directory.
    QString data(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        AppDir::set(m_dir.path());
        // Records 1 to 4 are stored out of date order. Two of them fall on 15/03 at different
        // times, so the day and month exports have to order by time as well. "tre & <c>" is there
        // to check HTML escaping in the written file.
        writeDeadlines("2025", {deadlineRecord("15/03/2025", "10:00", {{"Pagatore", "uno"}}),
                                deadlineRecord("02/03/2025", "09:00", {{"Pagatore", "due"}}),
                                deadlineRecord("15/03/2025", "08:30", {{"Pagatore", "tre & <c>"}}),
                                deadlineRecord("10/04/2025", "08:30", {{"Pagatore", "quattro"}})});
        // Today is fixed at 10/06/2026, and both records fall on 13/06. With a notice of 3 days
        // the first one's notice starts on 10/06, so it is imminent. With a notice of 2 the
        // second's starts on 11/06, which is after today, and the expected rows leave it out.
        const QDate today(2026, 6, 10);  // the day the imminent export is run on
        writeDeadlines(QString::number(today.year()),
                       {deadlineRecord(Dates::format(today.addDays(3)), "12:00",
                                       {{"Pagatore", "fra tre giorni"}, {"Avviso", "3"}}),
                        deadlineRecord(Dates::format(today.addDays(3)), "12:00",
                                       {{"Pagatore", "troppo presto"}, {"Avviso", "2"}})});
        // A single member, so that "pdf member 1" has a sheet to print and position 9 is past the
        // end.
        writeMembers({{{"Tesserato", "Rossi Mario"}, {"NumTessera", "7"}}});
    }

    void fourFiles_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("file");
        // Cells are compared as written in the file, so the escaped entities (&amp;, &lt;, &gt;)
        // are what appear in the expected payers.
        QTest::addColumn<QStringList>("payers");  // column 3 of each row, top to bottom
        // The whole-year export keeps archive order: positions 1, 2, 3, 4.
        QTest::newRow("whole year") << QStringList{"export", "deadlines", "2025"} << "Scadenzario_Pagamenti.xls"
                                    << QStringList{"uno", "due", "tre &amp; &lt;c&gt;", "quattro"};
        // Any date in March selects the month. The three March records come out by date and then
        // by time: due (02/03 09:00), tre (15/03 08:30), uno (15/03 10:00). quattro, which falls
        // in April, is left out.
        QTest::newRow("month") << QStringList{"export", "month", "31/03/2025"} << "Scadenze_Mensili.xls"
                               << QStringList{"due", "tre &amp; &lt;c&gt;", "uno"};
        // Only 15/03, with the 08:30 record before the 10:00 one.
        QTest::newRow("day") << QStringList{"export", "day", "15/03/2025"} << "Scadenze_Giornaliere.xls"
                             << QStringList{"tre &amp; &lt;c&gt;", "uno"};
        // --today comes before the command. The imminent export takes no date argument of its own.
        QTest::newRow("imminent") << QStringList{"--today", "10/06/2026", "export", "imminent"}
                                  << "Scadenze_Imminenti.xls" << QStringList{"fra tre giorni"};
    }
    void fourFiles()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, file);
        QFETCH(QStringList, payers);
        const Result r = runCommand(m_dir.path(), args);
        QVERIFY2(r.status == 0, r.err.constData());
        // Standard output must be exactly the confirmation line for this file's path, and nothing
        // else.
        QCOMPARE(r.out, exportedLine(data(file)));
        QVERIFY(r.err.isEmpty());
        const QList<QStringList> rows = dataRows(fileContent(data(file)));
        QStringList shown;
        for (const QStringList& row : rows)
            shown << row.at(2);
        QCOMPARE(shown, payers);
        // The yearly deadlines file has 19 cells per row and the day, month and imminent files
        // have 20. rows.first() assumes at least one data row, which every row of this table has.
        QCOMPARE(rows.first().size(), args.at(1) == QLatin1String("deadlines") ? 19 : 20);
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("year of two digits") << QStringList{"export", "deadlines", "25"};
        QTest::newRow("year of five digits") << QStringList{"export", "deadlines", "20255"};
        QTest::newRow("year not a number") << QStringList{"export", "deadlines", "20x5"};
        QTest::newRow("no year") << QStringList{"export", "deadlines"};
        QTest::newRow("not a real date") << QStringList{"export", "day", "31/02/2025"};
        QTest::newRow("short date") << QStringList{"export", "month", "5/3/2025"};
        QTest::newRow("imminent with an argument") << QStringList{"export", "imminent", "2025"};
        QTest::newRow("unknown list") << QStringList{"export", "week", "01/01/2025"};
        // Positions are counted from 1, so 0 is a usage error and not a past-the-end one.
        QTest::newRow("position 0") << QStringList{"pdf", "deadline", "2025", "0", "--out", "f.pdf"};
        QTest::newRow("position not whole") << QStringList{"pdf", "member", "1.5", "--out", "f.pdf"};
        // A three-digit year is refused even for a PDF sheet.
        QTest::newRow("sheet year") << QStringList{"pdf", "deadline", "225", "1", "--out", "f.pdf"};
        QTest::newRow("no --out") << QStringList{"pdf", "member", "1"};
        QTest::newRow("deadline without year") << QStringList{"pdf", "deadline", "1", "--out", "f.pdf"};
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        const Result r = runCommand(m_dir.path(), args);
        QCOMPARE(r.status, 2);
        QVERIFY(r.err.contains("Uso: norvalis-cli"));
        // A refused command writes nothing: no f.pdf may appear in the data folder.
        QVERIFY(!QFileInfo::exists(data(QStringLiteral("f.pdf"))));
    }

    void yearWithoutArchiveGivesHeaderOnly()
    {
        // 2040 has no archive in the fixture.
        const Result r = runCommand(m_dir.path(), {"export", "deadlines", "2040"});
        QVERIFY2(r.status == 0, r.err.constData());
        // The year's archive must be left at zero bytes, with no records.
        QCOMPARE(QFileInfo(data(QStringLiteral("2040.sca"))).size(), 0);
        const QByteArray file = fileContent(data(QStringLiteral("Scadenzario_Pagamenti.xls")));
        // The header is still written, so the column title is present even though there are no
        // data rows.
        QVERIFY(file.contains("Data scadenza"));
        QVERIFY(dataRows(file).isEmpty());
    }

    // An archive that cannot be read: one line on stderr, and the earlier export stays.
    void unreadableArchiveKeepsEarlierExport()
    {
        // A directory named like the archive cannot be read as a file, which makes the read fail.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("2041.sca")));
        for (const QStringList& args :
             {QStringList{"export", "deadlines", "2041"}, QStringList{"export", "month", "01/06/2041"}}) {
            const QString file =
                data(args.at(1) == QLatin1String("deadlines") ? "Scadenzario_Pagamenti.xls" : "Scadenze_Mensili.xls");
            // The file is seeded with a known text so the check can see that the failed export did
            // not touch it.
            QVERIFY(setFileContent(file, "earlier"));
            const Result r = runCommand(m_dir.path(), args);
            QCOMPARE(r.status, 1);
            // Exactly one newline means a single message line and no usage text.
            QCOMPARE(r.err.count('\n'), 1);
            QVERIFY(r.err.contains("2041.sca"));
            QCOMPARE(fileContent(file), QByteArray("earlier"));
        }
        // The PDF sheet reads from the same unreadable archive and fails the same way.
        const Result r = runCommand(m_dir.path(), {"pdf", "deadline", "2041", "1", "--out", data("s.pdf")});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err.count('\n'), 1);
    }

    void sheets_data()
    {
        QTest::addColumn<QStringList>("args");
        // Deadline sheets take a year and a position; member sheets take only a position.
        QTest::newRow("deadline") << QStringList{"pdf", "deadline", "2025", "3"};
        QTest::newRow("member") << QStringList{"pdf", "member", "1"};
    }
    void sheets()
    {
        QFETCH(QStringList, args);
        const QString pdf = data(QStringLiteral("scheda.pdf"));
        // Removing any earlier sheet makes sure the bytes checked below come from this run.
        QFile::remove(pdf);
        const Result r = runCommand(m_dir.path(), args + QStringList{"--out", pdf});
        QVERIFY2(r.status == 0, r.err.constData());
        const QByteArray bytes = fileContent(pdf);
        QVERIFY(bytes.startsWith("%PDF-"));
        QCOMPARE(pageCount(bytes), 1);
        // The page must be 595 points wide, the width of A4 in portrait.
        QVERIFY(QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0 0 595"))
                    .match(QString::fromLatin1(bytes))
                    .hasMatch());

        // Past the end: exit 1, and the sheet written before stays.
        QStringList past = args;
        // The position is always the last argument, so replacing it gives position 9. That is past
        // the four 2025 records and past the single member.
        past.last() = QStringLiteral("9");
        const Result late = runCommand(m_dir.path(), past + QStringList{"--out", pdf});
        QCOMPARE(late.status, 1);
        QCOMPARE(late.err.count('\n'), 1);
        // The failed run must leave the earlier sheet byte for byte as it was.
        QCOMPARE(fileContent(pdf), bytes);
    }
};

QTEST_MAIN(TestCliDeadlineExports)
#include "tst_clideadlineexports.moc"
