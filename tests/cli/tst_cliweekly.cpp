// norvalis-cli search weekly and pdf weekly: what they print and write, a
// year without an archive created empty, and how they refuse (there is no
// weekly export).

#include "cli/clirunner.h"
#include "shifts/weeklyfixture.h"
#include "storage/appdir.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Each test runs the command line tool against one temporary folder that holds the 2025 weekly
// archive written in initTestCase, so the data rows below refer to its records by position.
class TestCliWeekly : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Path of a file inside the shared temporary folder, used for outputs that must or must not
    // appear there.
    QString data(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        // Points the program's data folder at the temporary directory, the same path each run of
        // the tool is given below.
        AppDir::set(m_dir.path());
        // Three records in this order: position 1 "Maggio" from 05/05 to 11/05, position 2 "Ponte"
        // from 28/04 to 04/05, and position 3 "Fine mese" from 26/05 to 01/06; the search rows and
        // the PDF test are worked out from these dates and fields.
        writeWeekly("2025", {weeklyTable("Maggio", "05/05/2025", "11/05/2025",
                                         {{"Sede", "Centro"}, {"Lun01", "ROSSI MARIO"}, {"Inizio01", "08:00"}}),
                             weeklyTable("Ponte", "28/04/2025", "04/05/2025", {{"Annotazioni", "a & b"}}),
                             weeklyTable("Fine mese", "26/05/2025", "01/06/2025",
                                         {{"Sede", "centro storico"},
                                          {"Disposizioni", "Chiavi"},
                                          {"Dom03", "Neri, Bianchi"},
                                          {"Inizio03", "20:00"}})});
    }

    // Each row gives the criteria as command line words and the 1-based archive positions whose
    // lines must be printed, in that order.
    void searchPrintsTheLinesInArchiveOrder_data()
    {
        QTest::addColumn<QStringList>("criteria");
        QTest::addColumn<QList<int>>("records");
        QTest::newRow("no criterion") << QStringList{} << QList<int>{1, 2, 3};
        // 05/05 and 26/05 contain "/05/", 28/04 does not, so positions 1 and 3 match.
        QTest::newRow("weeks starting in May") << QStringList{"--DataInizio", "/05/"} << QList<int>{1, 3};
        // 11/05 and 04/05 contain "/05/" but 01/06 does not, so positions 1 and 2 match.
        QTest::newRow("weeks ending in May") << QStringList{"--DataFine", "/05/"} << QList<int>{1, 2};
        // Criteria must all hold and the match ignores case: "centro storico" ends 01/06, while
        // "Centro" at position 1 ends in May, so only position 3 is left.
        QTest::newRow("two criteria") << QStringList{"--Sede", "CENTRO", "--DataFine", "/06/"} << QList<int>{3};
        // The trailing space is kept, so "Ponte " matches no name.
        QTest::newRow("typed as is") << QStringList{"--Nome", "Ponte "} << QList<int>{};
        // Position 3 has "Chiavi" but no notes and position 2 has notes but no instructions, so no
        // record meets both.
        QTest::newRow("instructions and notes")
            << QStringList{"--Disposizioni", "chiavi", "--Annotazioni", "&"} << QList<int>{};
        // Only position 2 has "&" in its notes.
        QTest::newRow("notes") << QStringList{"--Annotazioni", "&"} << QList<int>{2};
    }
    void searchPrintsTheLinesInArchiveOrder()
    {
        QFETCH(QStringList, criteria);
        QFETCH(QList<int>, records);
        const CliResult r = runCommand(m_dir.path(), QStringList{"search", "weekly", "2025"} + criteria);
        // Even rows with no match must leave stderr empty and exit 0.
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        QString expected;
        // The expected output is built from the archive itself through weekly::resultLine, one
        // line per position, so the test checks which records appear and their order, not the line
        // format; an empty list expects empty output.
        for (int position : records)
            expected += weekly::resultLine(weeklyArchive("2025").read(position)) + QLatin1Char('\n');
        QCOMPARE(r.text(), expected);
    }

    // The table as the screen fills it after loading the record, the footer's
    // date and time from --today and --now, the time as hh:mm:ss on a system
    // in any language; past the end, exit 1 and the earlier PDF stays.
    // The program itself, started in that language on a GUI application of its own.
    void pdfOfATable()
    {
        const QString pdf = data("settimana.pdf");
        // --today and --now come before the command, and LC_ALL is set to an English locale, so
        // the footer is checked under a language other than the program's own.
        const CliResult r =
            runCli(m_dir.path(),
                   {"--today", "07/03/2025", "--now", "14:05:09", "pdf", "weekly", "2025", "3", "--out", pdf}, {},
                   {"LC_ALL=en_US.UTF-8"});
        QVERIFY2(r.status == 0, r.err.constData());
        // The PDF goes only to the --out file; nothing is printed on stdout.
        QVERIFY(r.out.isEmpty());
        const QByteArray bytes = fileContent(pdf);
        QVERIFY(isOneLandscapePage(bytes));

        // Position 4 is one past the three records, and it is written to the same file as the
        // first run.
        const CliResult late = runCli(m_dir.path(), {"pdf", "weekly", "2025", "4", "--out", pdf});
        QCOMPARE(late.status, 1);
        QCOMPARE(late.err.count('\n'), 1);
        // The failed run must leave the PDF from the first run byte for byte.
        QCOMPARE(fileContent(pdf), bytes);

        const QString printed = pdfText(pdf);
        // Only the text checks are skipped without pdftotext; the page and failure checks above
        // have already run.
        if (printed.isNull())
            QSKIP("pdftotext not installed");
        // Texts of record 3: its Dom03 cell comes out under "DOMENICA", and the footer carries the
        // --today and --now values.
        for (const char* expected :
             {"Fine mese", "SETTIMANA DAL", "26/05/2025", "01/06/2025", "centro storico", "Chiavi", "Neri, Bianchi",
              "20:00", "DOMENICA", "Dalle ore", "Stampa eseguita in data 07/03/2025 alle ore 14:05:09"})
            QVERIFY2(printed.contains(QLatin1String(expected)), expected);
    }

    // A year without an archive gets an empty one: no lines, and every
    // position past its end.
    void aMissingYearIsCreatedEmpty()
    {
        for (const QStringList& args : {QStringList{"search", "weekly", "2030", "--Nome", "x"},
                                        QStringList{"pdf", "weekly", "2030", "1", "--out", "o.pdf"}}) {
            // A fresh folder for each command, so each one starts with no 2030 archive.
            QTemporaryDir empty;
            const CliResult r = runCommand(empty.path(), args);
            // On the empty archive, search prints nothing and exits 0, while pdf exits 1 because
            // position 1 is already past the end.
            QCOMPARE(r.status, args.first() == QLatin1String("pdf") ? 1 : 0);
            QVERIFY(r.out.isEmpty());
            QCOMPARE(QFileInfo(empty.filePath("2030.set")).size(), 0);
        }
    }

    // An archive that cannot be read: exit 1 and one line on stderr.
    void anUnreadableArchiveFails()
    {
        QTemporaryDir unreadable;
        // A folder named 2025.set stands where the archive file should be, so opening it as an
        // archive fails.
        QVERIFY(QDir(unreadable.path()).mkpath("2025.set"));
        for (const QStringList& args :
             {QStringList{"search", "weekly", "2025"},
              QStringList{"pdf", "weekly", "2025", "1", "--out", unreadable.filePath("o.pdf")}}) {
            const CliResult r = runCommand(unreadable.path(), args);
            QCOMPARE(r.status, 1);
            QVERIFY(r.out.isEmpty());
            QCOMPARE(r.err.count('\n'), 1);
        }
        // The pdf run fails before writing any output file.
        QVERIFY(!QFileInfo::exists(unreadable.filePath("o.pdf")));
    }

    // Each row must be refused as a usage error; a year must be exactly four digits, so two
    // digits, five digits, a letter among the digits and a leading space are all refused.
    void refusesWhatItCannotDo_data()
    {
        QTest::addColumn<QStringList>("args");
        for (const char* year : {"25", "20255", "2o25", " 2025"}) {
            QTest::addRow("search, year %s", year) << QStringList{"search", "weekly", year};
            QTest::addRow("pdf, year %s", year) << QStringList{"pdf", "weekly", year, "1", "--out", "o.pdf"};
        }
        QTest::newRow("search without a year") << QStringList{"search", "weekly", "--Nome", "x"};
        // Worker cells such as Lun01 are fields of the record but not search criteria.
        QTest::newRow("worker cells cannot be searched") << QStringList{"search", "weekly", "2025", "--Lun01", "x"};
        // "Data" is not a field the weekly search takes.
        QTest::newRow("the daily date is not a criterion") << QStringList{"search", "weekly", "2025", "--Data", "x"};
        QTest::newRow("criterion without text") << QStringList{"search", "weekly", "2025", "--DataInizio"};
        QTest::newRow("no weekly export") << QStringList{"export", "weekly", "2025"};
        // Without a year, "1" takes the year's place and is not four digits.
        QTest::newRow("pdf without a year") << QStringList{"pdf", "weekly", "1", "--out", "o.pdf"};
        // Positions count from 1.
        QTest::newRow("position 0") << QStringList{"pdf", "weekly", "2025", "0", "--out", "o.pdf"};
        QTest::newRow("two positions") << QStringList{"pdf", "weekly", "2025", "1,2", "--out", "o.pdf"};
        QTest::newRow("no --out") << QStringList{"pdf", "weekly", "2025", "1"};
    }
    void refusesWhatItCannotDo()
    {
        QFETCH(QStringList, args);
        const CliResult r = runCommand(m_dir.path(), args);
        // Usage errors exit 2, unlike the runtime failures above, which exit 1.
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        // The usage text names both commands.
        for (const char* text : {"Uso: norvalis-cli", "search weekly ANNO", "pdf weekly ANNO POS --out FILE.pdf"})
            QVERIFY2(r.err.contains(text), text);
        // A refused pdf command writes no file.
        QVERIFY(!QFileInfo::exists(data("o.pdf")));
        // No refused year, such as 20255, creates an archive: the shared folder still holds only
        // 2025.set.
        QCOMPARE(QDir(m_dir.path()).entryList({"*.set"}), QStringList{"2025.set"});
    }
};

QTEST_MAIN(TestCliWeekly)
#include "tst_cliweekly.moc"
