// norvalis-cli search hours, export hours and pdf hours: what they print and
// write, a missing archive created empty, and how they refuse.

#include "cli/clirunner.h"
#include "hours/hoursfixture.h"
#include "storage/appdir.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// All slots share m_dir, which initTestCase sets as AppDir and fills with three templates in the
// hours archive (Orari.pro). Slots that need a missing or broken archive use their own temporary
// folders instead.
class TestCliHours : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString data(const QString& name) const { return m_dir.filePath(name); }
    // The expected standard output for the records at the given 1-based positions, one resultLine
    // per line. An empty list gives an empty string.
    QString linesOf(const QList<int>& positions) const
    {
        QString out;
        for (int position : positions)
            out += hours::resultLine(hoursArchive().read(position)) + QLatin1Char('\n');
        return out;
    }

private slots:
    void initTestCase()
    {
        AppDir::set(m_dir.path());
        // Position 1 is Estivo (Verona, activity in slot 2, start 08:00 in slot 1), 2 is Invernale
        // (activity in slot 3, notes containing "&") and 3 is Festivo (Dicembre, Verona).
        writeHours({{{"Nome", "Estivo"}, {"Sede", "Verona"}, {"Attivita02", "Sportello"}, {"Inizio01", "08:00"}},
                    {{"Nome", "Invernale"}, {"Attivita03", "Sportello"}, {"Annotazioni", "a & b"}},
                    {{"Nome", "Festivo"}, {"Periodo", "Dicembre"}, {"Sede", "Verona"}}});
    }

    void searchPrintsTheLinesInArchiveOrder_data()
    {
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QList<int>>("records");
        QTest::newRow("no filter") << QStringList{} << QList<int>{1, 2, 3};
        // Record 2 has the same activity but in slot 3, and a slot filter looks only at its own
        // slot.
        QTest::newRow("activity of slot 2 only") << QStringList{"--Attivita02", "sportello"} << QList<int>{1};
        // VERONA matches records 1 and 3, and "dic" matches Dicembre in record 3 only. Both
        // filters must hold.
        QTest::newRow("two filters") << QStringList{"--Sede", "VERONA", "--Periodo", "dic"} << QList<int>{3};
        // The trailing space is not trimmed, so "Estivo" does not match.
        QTest::newRow("typed as is") << QStringList{"--Nome", "Estivo "} << QList<int>{};
        // The filter matches the raw notes text, not the escaped form written to the export.
        QTest::newRow("notes") << QStringList{"--Annotazioni", "&"} << QList<int>{2};
    }
    void searchPrintsTheLinesInArchiveOrder()
    {
        QFETCH(QStringList, filters);
        QFETCH(QList<int>, records);
        const CliResult r = runCommand(m_dir.path(), QStringList{"search", "hours"} + filters);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.text(), linesOf(records));
    }

    void exportWritesEveryTemplateAndReplacesTheFile()
    {
        const QString file = data("Orari_Lavoro.xls");
        // The file is seeded so the checks can tell that the export replaces it rather than
        // appending to it.
        QVERIFY(setFileContent(file, "earlier"));
        const CliResult r = runCommand(m_dir.path(), {"export", "hours"});
        QVERIFY2(r.status == 0, r.err.constData());
        QCOMPARE(r.out, exportedLine(file));
        QVERIFY(r.err.isEmpty());
        const QByteArray bytes = fileContent(file);
        QVERIFY(!bytes.contains("earlier"));
        // Four rows: the header plus one row for each of the three templates.
        QCOMPARE(bytes.count("<tr>"), 4);
        // Estivo's start time for slot 1 appears inside the cell text "Dalle 08:00 alle".
        QVERIFY(bytes.contains(">Dalle 08:00 alle</td>"));
        QVERIFY(bytes.contains(">a &amp; b</td>"));
    }

    // A missing archive is created empty: no lines, a header-only export.
    void aMissingArchiveIsCreatedEmpty()
    {
        // Each command gets a fresh empty folder so that neither one sees an archive left by the
        // other.
        for (const QStringList& args : {QStringList{"search", "hours"}, QStringList{"export", "hours"}}) {
            QTemporaryDir empty;
            const CliResult r = runCommand(empty.path(), args);
            QCOMPARE(r.status, 0);
            QCOMPARE(r.out, args.first() == QLatin1String("export") ? exportedLine(empty.filePath("Orari_Lavoro.xls"))
                                                                    : QByteArray());
            QVERIFY(r.err.isEmpty());
            // Both the search and the export leave the hours archive at zero bytes.
            QCOMPARE(QFileInfo(empty.filePath("Orari.pro")).size(), 0);
            if (args.first() == QLatin1String("export")) {
                const QByteArray bytes = fileContent(empty.filePath("Orari_Lavoro.xls"));
                // Only the header row is there, recognised by its first column title.
                QCOMPARE(bytes.count("<tr>"), 1);
                QVERIFY(bytes.contains("Nome tabella turni"));
            }
        }
    }

    // A file that cannot be written or an archive that cannot be read: exit
    // 1, one line on stderr, and what was there stays.
    void failuresKeepWhatWasThere()
    {
        QTemporaryDir dir;
        // A non-empty directory stands at the export's path, so the file cannot be written there.
        QVERIFY(QDir(dir.path()).mkpath("Orari_Lavoro.xls/dentro"));
        // The real archive is copied in so that reading succeeds and the failure comes only from
        // writing.
        QFile::copy(data("Orari.pro"), dir.filePath("Orari.pro"));
        CliResult r = runCommand(dir.path(), {"export", "hours"});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.startsWith("norvalis-cli: "));
        QCOMPARE(r.err.count('\n'), 1);
        // The directory and its contents must survive the failed write.
        QVERIFY(QFileInfo(dir.filePath("Orari_Lavoro.xls/dentro")).isDir());

        QTemporaryDir unreadable;
        // A directory named Orari.pro makes the archive unreadable for all three commands below.
        QVERIFY(QDir(unreadable.path()).mkpath("Orari.pro"));
        QVERIFY(setFileContent(unreadable.filePath("Orari_Lavoro.xls"), "earlier"));
        for (const QStringList& args : {QStringList{"search", "hours"}, QStringList{"export", "hours"},
                                        QStringList{"pdf", "hours", "1", "--out", unreadable.filePath("o.pdf")}}) {
            r = runCommand(unreadable.path(), args);
            QCOMPARE(r.status, 1);
            QVERIFY(r.out.isEmpty());
            QCOMPARE(r.err.count('\n'), 1);
        }
        // The export failed on reading, so the earlier file keeps its seeded text.
        QCOMPARE(fileContent(unreadable.filePath("Orari_Lavoro.xls")), QByteArray("earlier"));
    }

    void refusesWhatItCannotDo_data()
    {
        QTest::addColumn<QStringList>("args");
        // Template activities go up to slot 5, so slot 6 is an unknown field.
        QTest::newRow("unknown field") << QStringList{"search", "hours", "--Attivita06", "x"};
        // A field option with no text after it is a usage error.
        QTest::newRow("field without text") << QStringList{"search", "hours", "--Nome"};
        QTest::newRow("export with an argument") << QStringList{"export", "hours", "2025"};
        QTest::newRow("position 0") << QStringList{"pdf", "hours", "0", "--out", "o.pdf"};
        QTest::newRow("position not whole") << QStringList{"pdf", "hours", "1.5", "--out", "o.pdf"};
        QTest::newRow("position not a number") << QStringList{"pdf", "hours", "uno", "--out", "o.pdf"};
        QTest::newRow("no position") << QStringList{"pdf", "hours", "--out", "o.pdf"};
        QTest::newRow("no --out") << QStringList{"pdf", "hours", "1"};
    }
    void refusesWhatItCannotDo()
    {
        QFETCH(QStringList, args);
        const CliResult r = runCommand(m_dir.path(), args);
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.contains("Uso: norvalis-cli"));
        // No o.pdf may appear in the data folder after a refused command.
        QVERIFY(!QFileInfo::exists(data("o.pdf")));
    }

    // The template as the screen fills it after loading the record, the
    // footer's date and time from --today and --now, the time as hh:mm:ss
    // on a system in any language; past the end, exit 1 and the earlier PDF stays.
    // The program itself, started in that language on a GUI application of its own.
    void pdfOfATemplate()
    {
        const QString pdf = data("orario.pdf");
        // A system in English: the footer still reads hh:mm:ss.
        const CliResult r =
            runCli(m_dir.path(), {"--today", "07/03/2025", "--now", "14:05:09", "pdf", "hours", "2", "--out", pdf}, {},
                   {"LC_ALL=en_US.UTF-8"});
        QVERIFY2(r.status == 0, r.err.constData());
        const QByteArray bytes = fileContent(pdf);
        QVERIFY(bytes.startsWith("%PDF-"));
        QCOMPARE(pdfPageCount(bytes), 1);
        // A single page 842 by 595 points, which is A4 in landscape.
        QCOMPARE(pdfMediaBoxes(bytes), QList<QSize>{QSize(842, 595)});

        // There are three templates, so position 4 is past the end.
        const CliResult late = runCli(m_dir.path(), {"pdf", "hours", "4", "--out", pdf});
        QCOMPARE(late.status, 1);
        QCOMPARE(late.err.count('\n'), 1);
        QCOMPARE(fileContent(pdf), bytes);

        // The text check comes after the file checks, so those still run when pdftotext is missing
        // and the test is skipped.
        const QString printed = pdfText(pdf);
        if (printed.isNull())
            QSKIP("pdftotext not installed");
        // Invernale is template 2, Sportello is its slot 3 activity, and the footer repeats
        // --today and --now exactly as given.
        for (const char* expected : {"Invernale", "Sportello", "Stampa eseguita in data 07/03/2025 alle ore 14:05:09"})
            QVERIFY2(printed.contains(QLatin1String(expected)), expected);
    }

    void helpNamesTheCommands()
    {
        const CliResult r = runCommand(m_dir.path(), {"--help"});
        QCOMPARE(r.status, 0);
        // Each command form must appear in the help text as written.
        for (const char* text : {"search hours", "export hours", "pdf hours POS --out FILE.pdf"})
            QVERIFY2(r.text().contains(QLatin1String(text)), text);
    }
};

QTEST_MAIN(TestCliHours)
#include "tst_clihours.moc"
