/*
 * Runs search members against a four-member archive that initTestCase writes once into the shared
 * temporary folder. The expected output is built with members::resultLine from the records read
 * back from that archive, so only which records are listed, and in what order, is really being
 * tested. Record 3 is marked Annullata and never appears, even with no filter. Other slots check
 * the usage refusals (exit 2) and that a search in a folder with no archive prints nothing and
 * leaves the archive file at zero bytes.
 */
#include "cli/clirunner.h"
#include "members/membersearch.h"
#include "members/membersfixture.h"

#include <QTemporaryDir>
#include <QtTest>

class TestCliSearch : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        AppDir::set(m_dir.path());
        // Position 1 is Rossi Carlo, 2 is Carlo Ross (which does not contain "Rossi"), 3 is the
        // cancelled Rossi Anna, and 4 is Bianchi Rossi.
        writeMembers({
            {{"Tesserato", "Rossi Carlo"}, {"NumTessera", "12"}, {"ComuneRes", "Roma"}, {"Note", "più soci"}},
            {{"Tesserato", "Carlo Ross"}, {"ComuneRes", "Milano"}},
            {{"Tesserato", "Rossi Anna"}, {"ComuneRes", "Roma"}, {"Annullata", "S\u00EC"}},
            {{"Tesserato", "Bianchi Rossi"}, {"ComuneRes", "Roma"}},
        });
    }

    void printsTheDialogsLines_data()
    {
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QList<int>>("records");
        // Record 3 is left out because it is marked cancelled.
        QTest::newRow("no filter") << QStringList{} << QList<int>{1, 2, 4};
        // ROSSI and roma both match records 1, 3 and 4, ignoring case. Record 3 is dropped as
        // cancelled, which leaves 1 and 4.
        QTest::newRow("two filters") << QStringList{"--Tesserato", "ROSSI", "--ComuneRes", "roma"} << QList<int>{1, 4};
        // With the trailing space kept, only "Rossi Carlo" contains "Rossi ". Bianchi Rossi ends
        // right after the name.
        QTest::newRow("value as typed") << QStringList{"--Tesserato", "Rossi "} << QList<int>{1};
        // No member has a CodFisc value, so nothing is printed.
        QTest::newRow("nothing found") << QStringList{"--CodFisc", "RSS"} << QList<int>{};
    }
    void printsTheDialogsLines()
    {
        QFETCH(QStringList, filters);
        QFETCH(QList<int>, records);
        const Archive archive(membersPath(), members::recordLayout());
        QString expected;
        for (int position : records)
            expected += members::resultLine(archive.read(position)) + QLatin1Char('\n');
        const CliResult r = runCommand(m_dir.path(), QStringList{"search", "members"} + filters);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.text(), expected);
    }

    void refusesWhatItCannotDo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::newRow("no archive named") << QStringList{"search"} << 2;
        QTest::newRow("an archive it does not search") << QStringList{"search", "daily"} << 2;
        QTest::newRow("unknown field") << QStringList{"search", "members", "--Email", "x"} << 2;
        // A field option with no text after it is refused.
        QTest::newRow("field without text") << QStringList{"search", "members", "--Carica"} << 2;
    }
    void refusesWhatItCannotDo()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        const CliResult r = runCommand(m_dir.path(), arguments);
        QCOMPARE(r.status, status);
        QVERIFY(r.text().isEmpty());
        QVERIFY(r.err.contains("Uso: norvalis-cli"));
    }

    void missingArchiveIsCreatedEmpty()
    {
        QTemporaryDir empty;
        const CliResult r = runCommand(empty.path(), {"search", "members"});
        QCOMPARE(r.status, 0);
        QVERIFY(r.text().isEmpty());
        // The members archive file must be left at zero bytes in the folder that had none.
        QCOMPARE(QFileInfo(empty.filePath(QLatin1String(members::kFileName))).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCliSearch)
#include "tst_clisearch.moc"
