// The figures of the statistics over records written here, through the core
// and through `norvalis-cli stats`.

#include "cli/clirunner.h"
#include "statistics/statistics.h"
#include "statistics/statisticsfixture.h"
#include "storage/appdir.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Joins each line's figure, label and value with semicolons, so the core's output compares
// directly with the fixture's expected strings; the figure "stato", label "attivi" and value 12
// become "stato;attivi;12".
QStringList asLines(const QList<statistics::Line>& lines)
{
    QStringList out;
    for (const statistics::Line& l : lines)
        out << l.figure + QLatin1Char(';') + l.label + QLatin1Char(';') + l.value;
    return out;
}

}  // namespace

class TestStatistics : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // The storage folder is pointed at the temporary directory before anything is written, so
        // membersPath() and deadlinesPath() resolve inside it; the records are written once here
        // and every test only reads them.
        AppDir::set(m_dir.path());
        writeStatisticsMembers();
        writeStatisticsDeadlines();
    }

    void memberFiguresCountTheRegister()
    {
        const auto members = statistics::readMembers(membersPath());
        // Sixteen rows are written and all sixteen come back, the two annulled ones included: they
        // are left out of the figures later, not when reading.
        QCOMPARE(members.size(), 16);
        QCOMPARE(asLines(statistics::memberLines(members, StatisticsToday)), statisticsMemberLines());
    }

    // The first month is today's whatever the day; the twelfth wraps the year.
    void renewalsStartAtTheCurrentMonth()
    {
        const auto members = statistics::readMembers(membersPath());
        // With today at 28/02/2025 the window runs 02/2025 to 01/2026, so the March expiries on
        // 14/03, 15/03 and 31/03 land in the second month and the member expiring 28/02/2026 falls
        // past the last one.
        const auto renewals = statistics::renewals(members, QDate(2025, 2, 28));
        QCOMPARE(renewals.first().label, QStringLiteral("02/2025"));
        QCOMPARE(renewals.last().label, QStringLiteral("01/2026"));
        QCOMPARE(renewals.at(1).value, qint64(3));   // 03/2025
        QCOMPARE(renewals.last().value, qint64(0));  // 02/2026 is past the twelve months
    }

    void deadlineFiguresSumAndCountTheYear()
    {
        const auto deadlines = statistics::readDeadlines(deadlinesPath("2025"));
        QCOMPARE(asLines(statistics::deadlineLines(deadlines)), statisticsDeadlineLines());
        // The "abc" cost is the one unreadable amount and 31/04/2025 the one undated deadline; the
        // note counts each of them.
        QCOMPARE(statistics::unreadableAmounts(deadlines), 1);
        QCOMPARE(statistics::undated(deadlines), 1);
        QCOMPARE(statistics::deadlineNote(deadlines),
                 QString::fromUtf8("1 scadenza ha un costo non leggibile, contato come 0. 1 scadenza non ha una data "
                                   "valida e non rientra in alcun mese."));
    }

    // A missing archive has no figures and is not made by looking.
    void missingArchivesCountNothing()
    {
        // No fixture writes 2031, so its archive is absent; the check after the read shows that
        // reading does not create the file.
        const QString path = deadlines::archivePath("2031").value();
        QCOMPARE(statistics::readDeadlines(path).size(), 0);
        QVERIFY(!QFileInfo::exists(path));
        // Even with no deadlines every figure has its rows: twelve months of "dovuto", twelve of
        // "pagato" and three states give 27.
        const auto lines = asLines(statistics::deadlineLines({}));
        QCOMPARE(lines.size(), 27);
        QCOMPARE(lines.first(), QStringLiteral("dovuto;01;0,00"));
        QCOMPARE(lines.last(), QStringLiteral("stati;pagati;0"));
    }

    void amountsReadAsTheScreenNormalisesThem_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("reads");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blanks around") << " 12 " << true;
        QTest::newRow("decimals") << "1,5" << true;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("comma alone") << "," << false;
        QTest::newRow("two commas") << "1,2,3" << false;
        QTest::newRow("minus") << "-1" << false;
        QTest::newRow("point") << "1.50" << false;
    }

    void amountsReadAsTheScreenNormalisesThem()
    {
        QFETCH(QString, typed);
        QFETCH(bool, reads);
        QCOMPARE(deadlines::amountReads(typed), reads);
        // An amount that does not read normalises to "0,00", which is why the deadline note says
        // such costs are counted as 0.
        if (!reads)
            QCOMPARE(deadlines::normaliseAmount(typed), QStringLiteral("0,00"));
    }

    void cliPrintsTheFigures()
    {
        // The command prints one figure per line, each ended by a newline, and nothing else on
        // standard output.
        const QString joined = statisticsMemberLines().join(QLatin1Char('\n')) + QLatin1Char('\n');
        // --today after the command's arguments or before the command.
        for (const QStringList& args : {QStringList{"stats", "members", "--today", "15/03/2025"},
                                        QStringList{"--today", "15/03/2025", "stats", "members"}}) {
            const CliResult r = runCommand(m_dir.path(), args);
            QCOMPARE(r.status, 0);
            QCOMPARE(r.text(), joined);
            QVERIFY(r.err.isEmpty());
        }
        const CliResult d = runCommand(m_dir.path(), {"stats", "deadlines", "2025"});
        QCOMPARE(d.status, 0);
        QCOMPARE(d.text(), statisticsDeadlineLines().join(QLatin1Char('\n')) + QLatin1Char('\n'));
        // The deadline note goes to standard error, so standard output holds only the figures and
        // still matches them exactly.
        QVERIFY(d.err.contains("1 scadenza ha un costo non leggibile"));
    }

    void cliRefusesWhatItCannotRead_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no figures") << QStringList{"stats"};
        QTest::newRow("unknown figures") << QStringList{"stats", "towns"};
        QTest::newRow("year of two digits") << QStringList{"stats", "deadlines", "25"};
        QTest::newRow("no year") << QStringList{"stats", "deadlines"};
        QTest::newRow("extra argument") << QStringList{"stats", "members", "2025"};
        QTest::newRow("bad date") << QStringList{"stats", "members", "--today", "31/02/2025"};
    }

    void cliRefusesWhatItCannotRead()
    {
        QFETCH(QStringList, args);
        const CliResult r = runCommand(m_dir.path(), args);
        // A usage error exits with status 2, prints nothing on standard output and shows the usage
        // text on standard error.
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.contains("Uso: norvalis-cli"));
    }
};

QTEST_GUILESS_MAIN(TestStatistics)
#include "tst_statistics.moc"
