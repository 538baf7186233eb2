// norvalis-cli search daily, export daily and pdf daily: what they print and
// write, a year without an archive created empty, and how they refuse.

#include "cli/clirunner.h"
#include "shifts/dailyfixture.h"
#include "storage/appdir.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// m_dir holds a 2025 daily archive of three tables, written once and only read afterwards. Other
// tests run on temporary folders of their own.
class TestCliDaily : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString data(const QString& name) const { return m_dir.filePath(name); }
    // Builds the expected output from the archive itself, one daily::resultLine per position, so a
    // test checks order and selection, not the line format.
    QString linesOf(const QList<int>& positions) const
    {
        QString out;
        for (int position : positions)
            out += daily::resultLine(dailyArchive("2025").read(position)) + QLatin1Char('\n');
        return out;
    }

private slots:
    void initTestCase()
    {
        // AppDir is set first so that writeDaily creates 2025.ore inside m_dir.
        AppDir::set(m_dir.path());
        // Record 1 has a worker in row 01; record 2 has one only in row 06 and notes with '&';
        // record 3 has a period and two names in row 03.
        writeDaily("2025", {{{"Nome", "Mattina"},
                             {"Data", "07/03/2025"},
                             {"Sede", "Verona"},
                             {"Lavoratore01", "ROSSI MARIO"},
                             {"Inizio01", "08:00"}},
                            {{"Nome", "Pomeriggio"},
                             {"Data", "15/04/2025"},
                             {"Lavoratore06", "Rossi Mario"},
                             {"Annotazioni", "a & b"}},
                            {{"Nome", "Sera"},
                             {"Data", "21/03/2025"},
                             {"Sede", "Verona"},
                             {"Periodo", "Primavera"},
                             {"Lavoratore03", "Neri, Bianchi"},
                             {"Attivita03", "Chiusura"}}});
    }

    void searchPrintsTheLinesInArchiveOrder_data()
    {
        QTest::addColumn<QStringList>("criteria");
        QTest::addColumn<QList<int>>("records");
        QTest::newRow("no criterion") << QStringList{} << QList<int>{1, 2, 3};
        // "rossi" matches ROSSI MARIO in row 01 regardless of case. Record 2's Rossi Mario sits in
        // row 06 and is not searched.
        QTest::newRow("workers of row 1 only") << QStringList{"--Lavoratore01", "rossi"} << QList<int>{1};
        // Criteria match substrings, so "/03/" picks the two March dates, records 1 and 3.
        QTest::newRow("the tables of March") << QStringList{"--Data", "/03/"} << QList<int>{1, 3};
        // Both criteria must match, and "VERONA" matches "Verona".
        QTest::newRow("two criteria") << QStringList{"--Sede", "VERONA", "--Lavoratore03", "neri"} << QList<int>{3};
        // The trailing space is kept, so "Sera " matches nothing.
        QTest::newRow("typed as is") << QStringList{"--Nome", "Sera "} << QList<int>{};
        // '&' is matched literally.
        QTest::newRow("notes") << QStringList{"--Annotazioni", "&"} << QList<int>{2};
    }
    void searchPrintsTheLinesInArchiveOrder()
    {
        QFETCH(QStringList, criteria);
        QFETCH(QList<int>, records);
        const CliResult r = runCommand(m_dir.path(), QStringList{"search", "daily", "2025"} + criteria);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.text(), linesOf(records));
    }

    void exportWritesEveryTableAndReplacesTheFile()
    {
        const QString file = data("Turni_Lavoro.xls");
        QVERIFY(setFileContent(file, "earlier"));
        const CliResult r = runCommand(m_dir.path(), {"export", "daily", "2025"});
        QVERIFY2(r.status == 0, r.err.constData());
        QCOMPARE(r.out, exportedLine(file));
        QVERIFY(r.err.isEmpty());
        const QByteArray bytes = fileContent(file);
        QVERIFY(!bytes.contains("earlier"));
        QVERIFY(bytes.contains("<x:Name>Turni Lavoro</x:Name>"));
        const QList<QStringList> rows = exportRows(bytes);
        // One header row plus one row per table.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(1).mid(0, 6),
                 (QStringList{"Mattina", "07/03/2025", "Verona", "", "Dalle 08:00 alle", "ROSSI MARIO"}));
        // '&' is escaped as &amp; in the spreadsheet's XML.
        QCOMPARE(rows.at(2).last(), QStringLiteral("a &amp; b"));
        // Record 3 has no times, leaving "Dalle  alle" with two spaces.
        QCOMPARE(rows.at(3).at(8), QStringLiteral("Dalle  alle"));
        QCOMPARE(rows.at(3).at(9), QStringLiteral("Neri, Bianchi"));
    }

    // A year without an archive gets an empty one: no lines, a header-only
    // export, and every position past its end.
    void aMissingYearIsCreatedEmpty()
    {
        // Each command runs on its own empty folder, so the year's archive is always created
        // fresh.
        for (const QStringList& args : {QStringList{"search", "daily", "2030"}, QStringList{"export", "daily", "2030"},
                                        QStringList{"pdf", "daily", "2030", "1", "--out", "o.pdf"}}) {
            QTemporaryDir empty;
            const CliResult r = runCommand(empty.path(), args);
            // pdf exits 1 because position 1 is past the end of an empty archive; search and
            // export succeed.
            QCOMPARE(r.status, args.first() == QLatin1String("pdf") ? 1 : 0);
            QCOMPARE(r.out, args.first() == QLatin1String("export") ? exportedLine(empty.filePath("Turni_Lavoro.xls"))
                                                                    : QByteArray());
            // The year's archive exists and has zero bytes.
            QCOMPARE(QFileInfo(empty.filePath("2030.ore")).size(), 0);
            if (args.first() == QLatin1String("export")) {
                const QByteArray bytes = fileContent(empty.filePath("Turni_Lavoro.xls"));
                QCOMPARE(exportRows(bytes).size(), 1);
                // The header-only export still names the worker columns, checked through "Turnista
                // 10".
                QVERIFY(bytes.contains("Turnista 10"));
            }
        }
    }

    // An archive that cannot be read: exit 1, one line on stderr, and the
    // earlier export stays.
    void anUnreadableArchiveKeepsWhatWasThere()
    {
        QTemporaryDir unreadable;
        // A directory named 2025.ore stands where the archive file should be, so reading it fails.
        QVERIFY(QDir(unreadable.path()).mkpath("2025.ore"));
        QVERIFY(setFileContent(unreadable.filePath("Turni_Lavoro.xls"), "earlier"));
        for (const QStringList& args :
             {QStringList{"search", "daily", "2025"}, QStringList{"export", "daily", "2025"},
              QStringList{"pdf", "daily", "2025", "1", "--out", unreadable.filePath("o.pdf")}}) {
            const CliResult r = runCommand(unreadable.path(), args);
            QCOMPARE(r.status, 1);
            QVERIFY(r.out.isEmpty());
            QCOMPARE(r.err.count('\n'), 1);
        }
        QCOMPARE(fileContent(unreadable.filePath("Turni_Lavoro.xls")), QByteArray("earlier"));
        // A failed pdf leaves no output file.
        QVERIFY(!QFileInfo::exists(unreadable.filePath("o.pdf")));
    }

    void refusesWhatItCannotDo_data()
    {
        QTest::addColumn<QStringList>("args");
        // Malformed years: two digits, five digits, the letter o for a zero, and a leading space;
        // each is a usage error for all three commands.
        for (const char* year : {"25", "20255", "2o25", " 2025"}) {
            QTest::addRow("search, year %s", year) << QStringList{"search", "daily", year};
            QTest::addRow("export, year %s", year) << QStringList{"export", "daily", year};
            QTest::addRow("pdf, year %s", year) << QStringList{"pdf", "daily", year, "1", "--out", "o.pdf"};
        }
        QTest::newRow("search without a year") << QStringList{"search", "daily", "--Nome", "x"};
        QTest::newRow("export without a year") << QStringList{"export", "daily"};
        QTest::newRow("export with two years") << QStringList{"export", "daily", "2025", "2026"};
        // Only some fields can be searched: row 06 workers and the period are rejected, though the
        // archive holds both.
        QTest::newRow("row 6 cannot be searched") << QStringList{"search", "daily", "2025", "--Lavoratore06", "x"};
        QTest::newRow("the period cannot be searched") << QStringList{"search", "daily", "2025", "--Periodo", "x"};
        QTest::newRow("criterion without text") << QStringList{"search", "daily", "2025", "--Nome"};
        QTest::newRow("pdf without a year") << QStringList{"pdf", "daily", "1", "--out", "o.pdf"};
        QTest::newRow("position 0") << QStringList{"pdf", "daily", "2025", "0", "--out", "o.pdf"};
        QTest::newRow("no --out") << QStringList{"pdf", "daily", "2025", "1"};
    }
    void refusesWhatItCannotDo()
    {
        QFETCH(QStringList, args);
        const CliResult r = runCommand(m_dir.path(), args);
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.contains("Uso: norvalis-cli"));
        // A refused command writes no PDF.
        QVERIFY(!QFileInfo::exists(data("o.pdf")));
        // A refused command creates no archive for any other year, e.g. none for "25".
        QVERIFY(QDir(m_dir.path()).entryList({"*.ore"}) == QStringList{"2025.ore"});
    }

    // The table as the screen fills it after loading the record, the footer's
    // date and time from --today and --now, the time as hh:mm:ss on a system
    // in any language; past the end, exit 1 and the earlier PDF stays.
    // The program itself, started in that language on a GUI application of its own.
    void pdfOfATable()
    {
        const QString pdf = data("turno.pdf");
        // A system in English: the footer still reads hh:mm:ss.
        const CliResult r =
            runCli(m_dir.path(),
                   {"--today", "07/03/2025", "--now", "14:05:09", "pdf", "daily", "2025", "3", "--out", pdf}, {},
                   {"LC_ALL=en_US.UTF-8"});
        QVERIFY2(r.status == 0, r.err.constData());
        const QByteArray bytes = fileContent(pdf);
        QVERIFY(bytes.startsWith("%PDF-"));
        QCOMPARE(pdfPageCount(bytes), 1);
        QCOMPARE(pdfMediaBoxes(bytes), QList<QSize>{QSize(842, 595)});

        const CliResult late = runCli(m_dir.path(), {"pdf", "daily", "2025", "4", "--out", pdf});
        QCOMPARE(late.status, 1);
        QCOMPARE(late.err.count('\n'), 1);
        QCOMPARE(fileContent(pdf), bytes);

        // pdfText is null without pdftotext; the byte-level checks above have already run by then.
        const QString printed = pdfText(pdf);
        if (printed.isNull())
            QSKIP("pdftotext not installed");
        for (const char* expected : {"Sera", "DATA:", "21/03/2025", "Primavera", "Neri, Bianchi", "Chiusura",
                                     "TURNISTI", "Stampa eseguita in data 07/03/2025 alle ore 14:05:09"})
            QVERIFY2(printed.contains(QLatin1String(expected)), expected);
    }

    void helpNamesTheCommands()
    {
        const CliResult r = runCommand(m_dir.path(), {"--help"});
        QCOMPARE(r.status, 0);
        for (const char* text : {"search daily ANNO", "export daily ANNO", "pdf daily ANNO POS --out FILE.pdf"})
            QVERIFY2(r.text().contains(QLatin1String(text)), text);
    }
};

QTEST_MAIN(TestCliDaily)
#include "tst_clidaily.moc"
