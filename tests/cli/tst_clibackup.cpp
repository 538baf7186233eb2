// norvalis-cli backup and restore, and the data folder's lock seen from the
// command line: writing commands refuse while another program has the
// folder, reading ones go on, and the lock of a killed program is taken over.

#include "datafolder/datafolderfixture.h"
#include "cli/clirunner.h"
#include "storage/appdir.h"
#include "storage/folderlock.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString InUse =
    QStringLiteral("norvalis-cli: Attenzione: Norvalis \u00E8 gi\u00E0 in uso su questa cartella dati (");

// One line on stderr, nothing on stdout, exit status 1.
void verifyRefused(const CliResult& r)
{
    QCOMPARE(r.status, 1);
    QVERIFY2(r.out.isEmpty(), r.out.constData());
    const QString err = QString::fromUtf8(r.err);
    // Only the prefix is compared, since the holder's description that follows is not fixed.
    QVERIFY2(err.startsWith(InUse), qPrintable(err));
    // Exactly one newline, so the refusal is a single line and nothing else was printed after it.
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
}

}  // namespace

// Each test function gets a fresh FilledDataFolder from init, and cleanup destroys it. Backups,
// overwritten files and locks left by one test therefore never reach the next.
class TestCliBackup : public QObject {
    Q_OBJECT

    std::unique_ptr<FilledDataFolder> m_data;

    // Valid only between init and cleanup; outside them m_data is null.
    QString data() const { return m_data->path(); }

private slots:
    void init()
    {
        m_data = std::make_unique<FilledDataFolder>();
        // A fixture that could not be built fails the test here, before its body touches the
        // folder.
        QVERIFY(m_data->ready);
    }
    void cleanup() { m_data.reset(); }

    void backupChangeRestore()
    {
        const FolderState before = folderState(data());
        // --today and --now fix the clock, so the backup's name can be predicted: 07/03/2025 at
        // 10:15:00 becomes Norvalis_2025-03-07_101500.zip under Backup.
        const CliResult made = runCommand(data(), {"--today", "07/03/2025", "--now", "10:15:00", "backup"});
        QCOMPARE(made.status, 0);
        const QString zip = data() + QStringLiteral("/Backup/Norvalis_2025-03-07_101500.zip");
        // On success stdout is exactly the zip's absolute path and one newline.
        QCOMPARE(made.text(), zip + QLatin1Char('\n'));
        QVERIFY(QFile::exists(zip));

        // The folder is changed in three ways: a data file is overwritten with 2764 'x' bytes,
        // 44.jpg is added, and Tesserini.ini is deleted. The restore must undo all three.
        QVERIFY(putFile(data(), QStringLiteral("Tesserati.pro"), QByteArray(2764, 'x')));
        QVERIFY(putFile(data(), QStringLiteral("44.jpg"), "nuova"));
        QVERIFY(QFile::remove(data() + QStringLiteral("/Tesserini.ini")));

        // At 11:00:00 the restore first saves the current state into a zip named with that time
        // and the _prima_del_ripristino suffix, then restores. Its report counts
        // fixtureDataFiles().size() files restored and the one extra file removed.
        const CliResult back = runCommand(data(), {"--today", "07/03/2025", "--now", "11:00:00", "restore",
                                                   "Backup/Norvalis_2025-03-07_101500.zip"});
        QCOMPARE(back.status, 0);
        QVERIFY2(back.err.isEmpty(), back.err.constData());
        const QString saved = data() + QStringLiteral("/Backup/Norvalis_2025-03-07_110000_prima_del_ripristino.zip");
        QCOMPARE(back.text(), QStringLiteral("ripristinati %1 file da %2; tolti 1 file che la copia non conteneva; lo "
                                             "stato di prima del ripristino \u00E8 nella copia %3\n")
                                  .arg(fixtureDataFiles().size())
                                  .arg(zip, saved));
        QVERIFY(QFile::exists(saved));
        const FolderState after = folderState(data());
        // Only the fixture's data files are compared, because the Backup folder now holds two more
        // zips than before.
        QCOMPARE(contents(after, fixtureDataFiles()), contents(before, fixtureDataFiles()));
        // The file that the backup did not contain is gone, which is the one removal the report
        // counts.
        QVERIFY(!after.contains(QStringLiteral("44.jpg")));

        // --out writes where it is told, and replaces an earlier file there.
        QTemporaryDir elsewhere;
        const QString out = elsewhere.filePath(QStringLiteral("copia.zip"));
        // A file already at the destination shows that --out overwrites it rather than refusing.
        QVERIFY(setFileContent(out, "vecchia"));
        const CliResult outMade = runCommand(data(), {"backup", "--out", out});
        QCOMPARE(outMade.status, 0);
        QCOMPARE(outMade.text(), out + QLatin1Char('\n'));
        // "PK" is the zip signature, so the old "vecchia" content was replaced by an archive.
        QVERIFY(fileContent(out).startsWith("PK"));
    }

    void aFileThatCannotBeReadFailsTheBackup()
    {
        const QString photo = data() + QStringLiteral("/12.jpg");
        QVERIFY(QFile::remove(photo));
        // The photo's place is taken by an entry that makeUnreadable leaves unreadable, so the
        // backup fails while reading it.
        QVERIFY(makeUnreadable(photo, Unreadable::Loop));
        QTemporaryDir elsewhere;
        const QString out = elsewhere.filePath(QStringLiteral("copia.zip"));
        QVERIFY(setFileContent(out, "vecchia"));
        const CliResult r = runCommand(data(), {"backup", "--out", out});
        QCOMPARE(r.status, 1);
        QVERIFY(r.out.isEmpty());
        const QString err = QString::fromUtf8(r.err);
        // The message names both the destination and the file that could not be read. The reason
        // after the last colon is not fixed, so only the prefix is compared.
        QVERIFY2(
            err.startsWith(QStringLiteral("norvalis-cli: impossibile scrivere la copia %1: impossibile leggere %2: ")
                               .arg(out, photo)),
            qPrintable(err));
        QCOMPARE(err.count(QLatin1Char('\n')), 1);
        QCOMPARE(fileContent(out), QByteArray("vecchia"));
    }

    void refusalsAndUsage()
    {
        QTemporaryDir elsewhere;
        const QString foreign = elsewhere.filePath(QStringLiteral("estranea.zip"));
        QVERIFY(setFileContent(foreign, "non sono uno zip"));
        const FolderState before = folderState(data());
        const CliResult notZip = runCommand(data(), {"restore", foreign});
        QCOMPARE(notZip.status, 1);
        QCOMPARE(QString::fromUtf8(notZip.err),
                 QStringLiteral("norvalis-cli: %1 non \u00E8 un file zip leggibile; nessun file \u00E8 stato toccato\n")
                     .arg(foreign));
        QCOMPARE(folderState(data()), before);

        // Malformed command lines exit 2, not 1: restore with no zip or with two, --out with no
        // value, and backup given a bare file name.
        for (const QStringList& wrong : {QStringList{"restore"}, QStringList{"restore", "a.zip", "b.zip"},
                                         QStringList{"backup", "--out"}, QStringList{"backup", "copia.zip"}})
            QVERIFY2(runCommand(data(), wrong).status == 2, qPrintable(wrong.join(' ')));
    }

    void writingCommandsWaitForTheFolder()
    {
        // The test takes the lock itself and so plays the other program. held() confirms it really
        // owns the folder before the refusals are checked.
        const DataFolderLock held(data());
        QVERIFY(held.held());
        const FolderState before = folderState(data());

        verifyRefused(runCli(data(), {"export", "members"}));
        verifyRefused(runCli(data(), {"export", "deadlines", "2025"}));
        verifyRefused(runCli(data(), {"export", "daily", "2025"}));
        verifyRefused(runCli(data(), {"restore", "Backup/Norvalis_2024-01-31.zip"}));
        // None of the four refused commands changed any file.
        QCOMPARE(folderState(data()), before);

        // Reading commands do not wait.
        QCOMPARE(runCli(data(), {"dump", "Tesserati.pro"}).status, 0);
        QCOMPARE(runCli(data(), {"search", "members"}).status, 0);
        // backup runs under the lock too, although it writes a zip into Backup; it is counted
        // among the commands that do not wait.
        QCOMPARE(runCli(data(), {"backup"}).status, 0);
    }

    void theRunningProgramHoldsTheFolderUntilItDies()
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the GUI program start without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(NORVALIS_PROGRAM), {"--data-dir", data()});
        QVERIFY(program.waitForStarted());
        const QString lock = data() + QLatin1Char('/') + QLatin1String(DataFolderLock::FileName);
        // The lock file appearing, within 20 seconds, is the sign that the program has taken the
        // folder.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 20000);
        // Its first start of the day made the day's backup.
        const QStringList daily = {QStringLiteral("Norvalis_[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9].zip")};
        // The pattern matches only date-only names, not the date_time names the backup command
        // writes. The count of 2 includes the one this start adds.
        QTRY_COMPARE_WITH_TIMEOUT(QDir(data() + QStringLiteral("/Backup")).entryList(daily).size(), 2, 20000);

        const CliResult refused = runCli(data(), {"export", "members"});
        verifyRefused(refused);
        // The refusal names the holder's process id, so the user can tell which process has the
        // folder.
        QVERIFY2(refused.err.contains("il programma norvalis (processo " + QByteArray::number(program.processId())),
                 refused.err.constData());

        program.kill();  // SIGKILL: no chance to release the lock
        QVERIFY(program.waitForFinished());
        // The killed program leaves its lock file behind; the next command must see that its
        // holder is dead.
        QVERIFY(QFile::exists(lock));
        // export succeeds despite the leftover lock file, so the dead holder's lock is taken over
        // rather than obeyed.
        const CliResult taken = runCli(data(), {"export", "members"});
        QCOMPARE(taken.status, 0);
        QVERIFY(QFile::exists(data() + QStringLiteral("/Tesserati.xls")));
        QCOMPARE(taken.out, exportedLine(data() + QStringLiteral("/Tesserati.xls")));  // where it went, one line
    }
};

QTEST_GUILESS_MAIN(TestCliBackup)
#include "tst_clibackup.moc"
