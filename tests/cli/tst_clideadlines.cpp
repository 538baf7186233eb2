/*
 * Runs the search deadlines, list deadlines and reminders commands against a temporary data folder
 * that holds a four-record 2025 deadline archive. The expected output is rebuilt with
 * deadlines::listLine from records read back out of that archive, so the lines the CLI prints are
 * compared with the formatting code itself. Other slots cover a year with no archive, a directory
 * standing where an archive should be (exit 1, one stderr line), and arguments the CLI refuses
 * (exit 2 with the usage text). initTestCase sets AppDir and writes the archive once, and every
 * slot that uses m_dir reads that shared state.
 */
#include "cli/clirunner.h"
#include "deadlines/deadlinesfixture.h"
#include "storage/appdir.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestCliDeadlines : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // The list lines of the records at `positions` of the year's archive.
    QString linesOf(const QString& year, const QList<int>& positions)
    {
        // value() assumes the year is one archivePath accepts; the callers here always pass
        // "2025". Positions are 1-based, and an empty list gives an empty string, which matches
        // commands that print nothing.
        const Archive archive(deadlines::archivePath(year).value(), deadlines::recordLayout());
        QString out;
        for (int position : positions)
            out += deadlines::listLine(archive.read(position)) + QLatin1Char('\n');
        return out;
    }

private slots:
    void initTestCase()
    {
        AppDir::set(m_dir.path());
        // Position 1 is Gas (10/03, notice 3), 2 is affitto (01/04, paid), 3 is Bollo (31/04, to
        // be confirmed, notice 9) and 4 is Acqua (08/03, notice 1).
        writeDeadlines("2025", {
                                   {{"Dettagli", "Gas"},
                                    {"Data", "10/03/2025"},
                                    {"Avviso", "3"},
                                    {"Pagatore", "Rossi Carlo"},
                                    {"Beneficiario", "Eni"},
                                    {"Costo", "40,00"}},
                                   {{"Dettagli", "affitto"},
                                    {"Data", "01/04/2025"},
                                    {"Avviso", "0"},
                                    {"Pagatore", "Bianchi"},
                                    {"Beneficiario", "Comune"},
                                    {"Costo", "500,00"},
                                    {"Effettuata", "S\u00EC"}},
                                   {{"Dettagli", "Bollo"},
                                    {"Data", "31/04/2025"},
                                    {"Avviso", "9"},
                                    {"Pagatore", "Rossi Anna"},
                                    {"Beneficiario", "ACI"},
                                    {"DaConfermare", "S\u00EC"}},
                                   {{"Dettagli", "Acqua"},
                                    {"Data", "08/03/2025"},
                                    {"Avviso", "1"},
                                    {"Pagatore", "Verdi"},
                                    {"Beneficiario", "Comune"}},
                               });
    }

    void printsSearchAndListLinesInTheirOrder_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QList<int>>("records");
        // The lines come out in alphabetical order of Dettagli, ignoring case: Acqua (4), affitto
        // (2), Bollo (3), Gas (1). This is not date order and not archive order.
        QTest::newRow("search, no filter") << QStringList{"search", "deadlines", "2025"} << QList<int>{4, 2, 3, 1};
        // Filters ignore case and must all match. ROSSI matches records 1 and 3, but eni matches
        // only record 1's Beneficiario, so only record 1 is left.
        QTest::newRow("search, two filters")
            << QStringList{"search", "deadlines", "2025", "--Pagatore", "ROSSI", "--Beneficiario", "eni"}
            << QList<int>{1};
        // The trailing space is kept, and "Rossi Carlo" ends right after "Carlo", so nothing
        // matches.
        QTest::newRow("search, typed as is")
            << QStringList{"search", "deadlines", "2025", "--Pagatore", "Carlo "} << QList<int>{};
        QTest::newRow("to confirm") << QStringList{"list", "deadlines", "2025", "--state", "daconfermare"}
                                    << QList<int>{3};
        // The to-pay list takes every record not marked Effettuata, including record 3, which is
        // also waiting for confirmation.
        QTest::newRow("to pay") << QStringList{"list", "deadlines", "2025", "--state", "dapagare"}
                                << QList<int>{4, 3, 1};
        QTest::newRow("paid") << QStringList{"list", "deadlines", "2025", "--state", "pagati"} << QList<int>{2};
    }
    void printsSearchAndListLinesInTheirOrder()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QList<int>, records);
        const CliResult r = runCommand(m_dir.path(), arguments);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        // Comparing with linesOf checks both the text of each line and the order of the lines.
        QCOMPARE(r.text(), linesOf("2025", records));
    }

    void remindersCountTheCurrentYearOnTheGivenDay_data()
    {
        QTest::addColumn<QStringList>("clock");
        QTest::addColumn<QString>("count");
        // On 07/03 both notices have just begun: 10/03 minus 3 days and 08/03 minus 1 day both
        // land on 07/03.
        QTest::newRow("07/03") << QStringList{"--today", "07/03/2025"} << "2\n";  // Gas and Acqua
        QTest::newRow("09/03") << QStringList{"--today", "09/03/2025"} << "1\n";  // Acqua is past
        // --now adds a time of day to the given date.
        QTest::newRow("01/04 with a time") << QStringList{"--today", "01/04/2025", "--now", "23:59:59"} << "1\n";
        // The options are given in the opposite order here. 2036 has no archive, so the count is
        // 0.
        QTest::newRow("another year") << QStringList{"--now", "12:00:00", "--today", "07/03/2036"} << "0\n";
    }
    void remindersCountTheCurrentYearOnTheGivenDay()
    {
        QFETCH(QStringList, clock);
        QFETCH(QString, count);
        const CliResult r = runCommand(m_dir.path(), clock + QStringList{"reminders"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.text(), count);
    }

    // Each command runs in a fresh folder with no archives. It exits 0 and prints nothing, except
    // reminders, which prints a count of 0.
    void aYearWithoutArchiveGetsAnEmptyOne()
    {
        QTemporaryDir empty;
        for (const QStringList& arguments :
             {QStringList{"search", "deadlines", "2040"}, QStringList{"list", "deadlines", "2041", "--state", "pagati"},
              QStringList{"--today", "05/05/2042", "reminders"}}) {
            const CliResult r = runCommand(empty.path(), arguments);
            QCOMPARE(r.status, 0);
            QCOMPARE(r.text(), arguments.last() == QLatin1String("reminders") ? QStringLiteral("0\n") : QString());
        }
        // The years named are 2040 and 2041 in the arguments, and 2042 from --today for reminders.
        // Each must be left at zero bytes.
        for (const char* file : {"2040.sca", "2041.sca", "2042.sca"})
            QCOMPARE(QFileInfo(empty.filePath(QLatin1String(file))).size(), 0);
    }

    void anUnreadableArchiveIsOneLineOnStderr()
    {
        QTemporaryDir dir;
        // A directory named 2025.sca stands where the archive file should be.
        QVERIFY(QDir(dir.path()).mkdir("2025.sca"));
        for (const QStringList& arguments : {QStringList{"search", "deadlines", "2025"},
                                             QStringList{"list", "deadlines", "2025", "--state", "dapagare"},
                                             QStringList{"--today", "01/01/2025", "reminders"}}) {
            const CliResult r = runCommand(dir.path(), arguments);
            QCOMPARE(r.status, 1);
            // When the archive cannot be read, nothing goes to standard output, only the single
            // prefixed error line.
            QVERIFY(r.text().isEmpty());
            QVERIFY(r.err.startsWith("norvalis-cli: "));
            QCOMPARE(r.err.count('\n'), 1);
        }
    }

    void refusesWhatItCannotDo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no year") << QStringList{"search", "deadlines"};
        QTest::newRow("two-digit year") << QStringList{"search", "deadlines", "25"};
        QTest::newRow("year with a letter") << QStringList{"list", "deadlines", "202a", "--state", "pagati"};
        QTest::newRow("five-digit year") << QStringList{"search", "deadlines", "20250"};
        // The records do carry a Costo field, but it is still not accepted as a search filter.
        QTest::newRow("unknown field") << QStringList{"search", "deadlines", "2025", "--Costo", "1"};
        // A member archive field is refused on the deadline search.
        QTest::newRow("member field") << QStringList{"search", "deadlines", "2025", "--Tesserato", "x"};
        QTest::newRow("unknown state") << QStringList{"list", "deadlines", "2025", "--state", "scaduti"};
        // list deadlines needs --state; without it the call is a usage error.
        QTest::newRow("no state") << QStringList{"list", "deadlines", "2025"};
        QTest::newRow("list of members") << QStringList{"list", "members"};
        QTest::newRow("reminders with a year") << QStringList{"reminders", "2025"};
        // 2025 is not a leap year, so 29/02 does not exist.
        QTest::newRow("not a real day") << QStringList{"--today", "29/02/2025", "reminders"};
        QTest::newRow("day not in two digits") << QStringList{"--today", "1/03/2025", "reminders"};
        // Hours run from 00 to 23, so 24:00:00 is refused.
        QTest::newRow("not a real time") << QStringList{"--now", "24:00:00", "reminders"};
        // --today with no value and no command after it is a usage error.
        QTest::newRow("today without a value") << QStringList{"--today"};
    }
    void refusesWhatItCannotDo()
    {
        QFETCH(QStringList, arguments);
        const CliResult r = runCommand(m_dir.path(), arguments);
        QCOMPARE(r.status, 2);
        QVERIFY(r.text().isEmpty());
        QVERIFY(r.err.contains("Uso: norvalis-cli"));
    }

    void helpNamesTheCommands()
    {
        const CliResult r = runCommand(m_dir.path(), {"--help"});
        QCOMPARE(r.status, 0);
        // Each command form and each clock option must appear in the help text as written.
        for (const char* text : {"search deadlines ANNO", "list deadlines ANNO --state STATO", "reminders",
                                 "--today GG/MM/AAAA", "--now HH:MM:SS"})
            QVERIFY2(r.text().contains(QLatin1String(text)), text);
    }
};

// Runs with a core application object, with no GUI.
QTEST_GUILESS_MAIN(TestCliDeadlines)
#include "tst_clideadlines.moc"
