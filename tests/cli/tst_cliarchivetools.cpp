// norvalis-cli put and verify: records in and out as JSON lines, writes
// that survive being killed at any moment, and the check of damaged files.
#include "storage/recordjson.h"
#include "cli/clirunner.h"
#include "deadlines/deadlinesfixture.h"
#include "members/membersfixture.h"
#include "storage/folderlock.h"
#include "storage/journal.h"

#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <signal.h>

namespace {

// Joins the records' raw bytes in order; written with setFileContent, the result is the body of a
// members archive set up without going through put.
QByteArray recordsOf(const QList<Record>& records)
{
    QByteArray bytes;
    for (const Record& r : records)
        bytes += r.bytes();
    return bytes;
}

}  // namespace

class TestCliArchiveTools : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

private slots:
    // Before each test, AppDir points at m_dir and every plain file left by the previous test is
    // removed, so each test starts from an empty data folder.
    void init()
    {
        AppDir::set(m_dir.path());
        for (const QString& f : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(f));
    }

    // What the program wrote comes back byte for byte through dump and put.
    void dumpThenPutGivesTheSameBytes()
    {
        writeMembers({{{"Tesserato", "Rossi Mario"}, {"ComuneRes", "Forl\u00EC"}, {"Note", "riga \"uno\"\\due"}},
                      {{"Tesserato", "Bianchi Anna"}, {"Annullata", "S\u00EC"}}});
        writeDeadlines("2025", QList<Record>{deadlineRecord("05/03/2025", "09:30", {{"Effettuata", "S\u00EC"}}),
                                             deadlineRecord("31/12/2025", "18:00", {{"Costo", "1.234,50 \u20AC"}})});
        // For both kinds, the JSON lines that dump prints become put's standard input for a new
        // file, so put has to rebuild every field exactly.
        for (const auto& [name, kind] : {std::pair{"Tesserati.pro", "members"}, std::pair{"2025.sca", "deadlines"}}) {
            const CliResult dump = runCommand(m_dir.path(), {"dump", name});
            QCOMPARE(dump.status, 0);
            const QString copy = m_dir.filePath(QStringLiteral("copia-") + QLatin1String(name));
            const CliResult put = runCommand(m_dir.path(), {"put", copy, "--kind", kind}, dump.out);
            QVERIFY2(put.status == 0, put.err.constData());
            // Byte equality shows that padding, flags and non-ASCII text all survive the trip.
            QCOMPARE(fileContent(copy), fileContent(path(name)));
        }
    }

    void putStoresAsTheScreensDo()
    {
        // The spaces around the first name are trimmed and the blank line is skipped. The pos of 7
        // is ignored when appending, so this record is stored second. Its 60 characters are more
        // than the field holds.
        const QByteArray lines = "{\"Tesserato\":\"  Verdi Luca  \",\"Annullata\":\"S\xC3\xAC\"}\n"
                                 "\n"
                                 "{\"pos\":7,\"Tesserato\":\""
                                 + QByteArray(60, 'x') + "\",\"Annullata\":\"No\"}\n";
        QCOMPARE(runCommand(m_dir.path(), {"put", "Tesserati.pro"}, lines).status, 0);
        const Archive archive(membersPath(), members::recordLayout());
        // Only two records are stored, which shows that the blank line was skipped.
        QCOMPARE(archive.count(), 2);
        const Record first = archive.read(1);
        QCOMPARE(first.text(u"Tesserato"), QStringLiteral("Verdi Luca"));
        // The flag is stored as a length byte of 2 followed by its text in a single-byte encoding,
        // not in UTF-8.
        QCOMPARE(first.bytes().mid(members::recordLayout().field(u"Annullata").offset, 3), QByteArray("\x02S\xEC"));
        // A key missing from the line leaves its field empty.
        QCOMPARE(first.text(u"ComuneRes"), QString());  // missing: empty
        // The 60-character name is cut to exactly the field's capacity.
        QCOMPARE(archive.read(2).text(u"Tesserato").size(), members::recordLayout().field(u"Tesserato").capacity);

        // --pos writes over one record and leaves the others.
        const QByteArray neri = "{\"Tesserato\":\"Neri\"}\n";
        QCOMPARE(runCommand(m_dir.path(), {"put", "Tesserati.pro", "--pos", "2"}, neri).status, 0);
        QCOMPARE(archive.read(2).text(u"Tesserato"), QStringLiteral("Neri"));
        // The first record is unchanged byte for byte.
        QCOMPARE(archive.read(1), first);
    }

    // Nothing is written when any line is wrong, or the place is.
    void putRefusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        const QByteArray good = "{\"Tesserato\":\"Uno\"}\n";
        // Each row starts from a two-record archive, so --pos 3 is past the end and fails with 1,
        // while wrong input or options fail with 2.
        QTest::newRow("unknown key") << QStringList{"put", "Tesserati.pro"} << good + "{\"Cognome\":\"Due\"}\n"
                                     << 2 << "riga 2: campo sconosciuto: Cognome";
        QTest::newRow("not text") << QStringList{"put", "Tesserati.pro"} << QByteArray("{\"Tesserato\":3}\n") << 2
                                  << "riga 1: il valore di Tesserato non \u00E8 un testo";
        QTest::newRow("not JSON") << QStringList{"put", "Tesserati.pro"} << good + "Tesserato=Due\n"
                                  << 2 << "riga 2: non \u00E8 un oggetto JSON";
        QTest::newRow("position 0") << QStringList{"put", "Tesserati.pro", "--pos", "0"} << good << 2 << "--pos";
        QTest::newRow("past the end") << QStringList{"put", "Tesserati.pro", "--pos", "3"} << good << 1
                                      << "fuori dall'archivio";
        QTest::newRow("kind unknown") << QStringList{"put", "dati.bin"} << good << 2 << "--kind";
    }
    void putRefusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QString, said);
        // Each row starts from the same two records, so any write at all would change the bytes
        // compared at the end.
        writeMembers({{{"Tesserato", "Primo"}}, {{"Tesserato", "Secondo"}}});
        const QByteArray before = fileContent(membersPath());
        const CliResult r = runCommand(m_dir.path(), arguments, input);
        QCOMPARE(r.status, status);
        QVERIFY2(QString::fromUtf8(r.err).contains(said), r.err.constData());
        QCOMPARE(fileContent(membersPath()), before);
        // A put refused for an unknown kind must not create the file it names.
        QVERIFY(!QFile::exists(path("dati.bin")));
    }

    // While the program has the data folder, put writes nothing.
    void putRefusesAFolderInUse()
    {
        writeMembers({{{"Tesserato", "Primo"}}});
        const QByteArray before = fileContent(membersPath());
        // While this lock on the data folder is held, put must refuse with status 1 and leave the
        // file as it was.
        const DataFolderLock program(m_dir.path());
        QVERIFY(program.held());
        const CliResult r = runCli(m_dir.path(), {"put", "Tesserati.pro"}, "{\"Tesserato\":\"Secondo\"}\n");
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("gi\xC3\xA0 in uso"), r.err.constData());
        QCOMPARE(fileContent(membersPath()), before);
    }

    // put killed at random moments while it appends or overwrites: after the
    // next open every record is wholly old or wholly new, and none before
    // the one being written has changed.
    void killedWritesLeaveNoTornRecord()
    {
        QList<Record> old;
        QList<Record> fresh;
        for (int i = 1; i <= 10; ++i) {
            // Records that differ on both sides of a 4 KiB page boundary.
            old << memberRecord({{"Tesserato", QStringLiteral("Vecchio %1").arg(i)},
                                 {"Note", QString(200, QChar('a' + i))}});
            fresh << memberRecord({{"Tesserato", QStringLiteral("Nuovo %1").arg(i)},
                                   {"Note", QString(200, QChar('A' + i))}});
        }
        QByteArray appendInput;
        for (const Record& r : fresh)
            appendInput += RecordJson::line(0, r);
        // The record size is used to slice the file into records and to check that its length is
        // whole.
        const int size = members::recordLayout().recordSize();

        // How long whole runs take here, so that the kills fall anywhere in them.
        QElapsedTimer clock;
        qint64 appendMs = 0, overwriteMs = 0;
        // Each mode is run once uninterrupted and timed, to bound the random delay before each
        // kill.
        for (bool append : {true, false}) {
            QVERIFY(setFileContent(membersPath(), recordsOf(old)));
            clock.start();
            const CliResult whole = append ? runCli(m_dir.path(), {"put", "Tesserati.pro"}, appendInput)
                                           : runCli(m_dir.path(), {"put", "Tesserati.pro", "--pos", "1"},
                                                    RecordJson::line(0, fresh.first()));
            QCOMPARE(whole.status, 0);
            (append ? appendMs : overwriteMs) = clock.elapsed();
        }

        int kills = 0, torn = 0, lost = 0, appendsDone = 0, overwritesNew = 0;
        clock.start();
        auto* random = QRandomGenerator::global();
        // At most 60 kills within 60 seconds; the check below requires at least 50, so a slow
        // machine cannot pass with too few.
        while (kills < 60 && clock.elapsed() < 60000) {
            QVERIFY(setFileContent(membersPath(), recordsOf(old)));
            // Kills alternate: even ones hit an append of all ten new records, odd ones an
            // overwrite of one record at a random position from 1 to 10.
            const bool append = kills % 2 == 0;
            const int position = 1 + int(random->bounded(10));
            QProcess p;
            if (append)
                startCli(p, m_dir.path(), {"put", "Tesserati.pro"}, appendInput);
            else
                startCli(p, m_dir.path(), {"put", "Tesserati.pro", "--pos", QString::number(position)},
                         RecordJson::line(0, fresh.at(position - 1)));
            QVERIFY(p.waitForStarted());
            // The delay is up to a whole run plus 10 ms, so a kill can land before, during or
            // after the write.
            QThread::msleep(random->bounded(int(append ? appendMs : overwriteMs) + 10));
            ::kill(pid_t(p.processId()), SIGKILL);
            p.waitForFinished();
            ++kills;

            // The next open, by anyone, finishes or drops what was left.
            const int count = Archive(membersPath(), members::recordLayout()).count();
            QVERIFY(!QFile::exists(Journal::pathFor(membersPath())));
            const QByteArray bytes = fileContent(membersPath());
            // The file length must be a whole number of records.
            QCOMPARE(bytes.size() % size, 0);
            for (int i = 0; i < count; ++i) {
                const QByteArray r = bytes.mid(qsizetype(i) * size, size);
                // A record is old if it equals the old one at the same index, and new if it is an
                // appended record past the first ten or the chosen position holding its new bytes;
                // anything else counts as torn.
                const bool isOld = i < 10 && r == old.at(i).bytes();
                const bool isNew = append ? (i >= 10 && r == fresh.at(i - 10).bytes())
                                          : (i == position - 1 && r == fresh.at(i).bytes());
                if (!isOld && !isNew)
                    ++torn;
            }
            // Fewer than ten records means the kill lost an existing record.
            if (count < 10)
                ++lost;
            if (append)
                appendsDone += count - 10;
            else
                overwritesNew += bytes.mid(qsizetype(position - 1) * size, size) == fresh.at(position - 1).bytes();
        }
        qInfo("%d kills in %lld ms (whole runs: append of 10 %lld ms, overwrite %lld ms): %d torn records, %d lost; "
              "%d records appended before the kills, %d of %d overwrites done",
              kills, clock.elapsed(), appendMs, overwriteMs, torn, lost, appendsDone, overwritesNew, kills / 2);
        QVERIFY(kills >= 50);
        QCOMPARE(torn, 0);
        QCOMPARE(lost, 0);
    }

    void verifyReportsEachDamage()
    {
        // Clean: nothing on the output, exit 0.
        writeMembers({{{"Tesserato", "Primo"}}});
        writeDeadlines("2025", QList<Record>{deadlineRecord("05/03/2025", "09:30")});
        CliResult r = runCommand(m_dir.path(), {"verify"});
        QVERIFY2(r.status == 0, r.out.constData());
        // A clean check prints nothing on standard output and gives only its summary on stderr.
        QCOMPARE(r.text(), QString());
        QVERIFY(r.err.contains("archivi controllati: 2, problemi trovati: 0"));

        // Each damage written into the bytes.
        const RecordLayout& dl = deadlines::recordLayout();
        QByteArray deadline = deadlineRecord("05/03/2025", "09:30").bytes();
        const auto at = [&dl](const char* field) { return dl.field(QString::fromLatin1(field)).offset; };
        deadline[at("Ora")] = char(9);                                   // 9 in a field of 5
        deadline.replace(at("Effettuata"), 3, QByteArray("\x02Si", 3));  // neither "Sì" nor "No"
        // The date field gets a length byte of 10 followed by a day that does not exist.
        deadline.replace(at("Data"), 11,
                         QByteArray("\x0a"
                                    "31/02/2025",
                                    11));
        // The damaged record is followed by the first 100 bytes of a copy, which leaves a partial
        // record at the end.
        QVERIFY(setFileContent(deadlinesPath("2025"), deadline + deadline.left(100)));
        // A journal of an interrupted overwrite of the first member.
        QVERIFY(setFileContent(Journal::pathFor(membersPath()),
                               Journal::encode(0, memberRecord({{"Tesserato", "Completato"}}).bytes())));
        r = runCommand(m_dir.path(), {"verify"});
        QCOMPARE(r.status, 1);
        const QString sca = deadlinesPath("2025");
        const QString pro = membersPath();
        // One line per problem, in this order: the field problems of the record, then the partial
        // tail, then the journal.
        QCOMPARE(r.text().split('\n', Qt::SkipEmptyParts),
                 (QStringList{sca + ": scheda 1, campo Data: data non valida: \"31/02/2025\"",
                              sca + ": scheda 1, campo Ora: lunghezza 9 oltre i 5 caratteri del campo",
                              sca
                                  + ": scheda 1, campo Effettuata: contrassegno che non \u00E8 n\u00E9 \"S\u00EC\" "
                                    "n\u00E9 \"No\": \"Si\"",
                              sca + ": gli ultimi 100 byte non formano una scheda intera",
                              pro + ": trovata una scrittura interrotta, ora completata"}));
        // verify also finished the interrupted write, so the first member now holds the journaled
        // record.
        QCOMPARE(Archive(pro, members::recordLayout()).read(1).text(u"Tesserato"), QStringLiteral("Completato"));
        // One file named: only that one.
        r = runCommand(m_dir.path(), {"verify", "Tesserati.pro"});
        // Naming only the members file, already repaired, gives status 0, because the damaged
        // deadline archive is not checked.
        QCOMPARE(r.status, 0);
    }

    // A data folder open to other users is a warning, not a finding.
    void verifyWarnsOfAFolderOthersCanRead()
    {
        writeMembers({{{"Tesserato", "Primo"}}});
        const QString warning =
            QStringLiteral("cartella dei dati leggibile da altri utenti: %1").arg(QDir::cleanPath(m_dir.path()));
        // While the folder is private to its owner, no warning is printed.
        CliResult r = runCommand(m_dir.path(), {"verify"});
        QCOMPARE(r.status, 0);
        QVERIFY(!QString::fromUtf8(r.err).contains(warning));

        // Granting the group read and search access turns on the warning, but the status stays 0
        // and stdout stays empty.
        QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ReadGroup | QFile::ExeGroup);
        r = runCommand(m_dir.path(), {"verify"});
        QCOMPARE(r.status, 0);
        QVERIFY2(QString::fromUtf8(r.err).contains(warning), r.err.constData());
        QVERIFY(r.out.isEmpty());
        // The damage still decides the status; one file named checks no folder.
        QVERIFY(setFileContent(membersPath(), memberRecord({{"Tesserato", "Primo"}}).bytes() + "xx"));
        r = runCommand(m_dir.path(), {"verify"});
        QCOMPARE(r.status, 1);
        QVERIFY(QString::fromUtf8(r.err).contains(warning));
        r = runCommand(m_dir.path(), {"verify", "Tesserati.pro"});
        // With one file named, the folder's permissions are not checked, so no warning appears.
        QVERIFY(!QString::fromUtf8(r.err).contains(warning));
        // The folder is restored to owner-only access, so later tests start without the warning.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

QTEST_GUILESS_MAIN(TestCliArchiveTools)
#include "tst_cliarchivetools.moc"
