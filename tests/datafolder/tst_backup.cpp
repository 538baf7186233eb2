// Backups of the data folder: what the zip holds, a restore that gives back
// the very bytes, zips a restore refuses without touching anything, a
// restore stopped by a full disk, the daily backups the program keeps, and
// the backup of the day's work made only after a run that changed the data.

#include "datafolder/backup.h"
#include "storage/dates.h"
#include "datafolder/datafolderfixture.h"
#include "members/memberrecord.h"
#include "storage/appdir.h"
#include "storage/archive.h"
#include "storage/journal.h"
#include "storage/runwrites.h"
#include "storage/safefile.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>

#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A zip entry's name and bytes, as read back from a zip or as given to writeZip.
struct Entry {
    QString name;
    QByteArray data;
};

// The entries of a zip, name and content, in the zip's order; with their
// compression methods in `methods` when asked.
QList<Entry> zipEntries(const QString& path, QMap<QString, int>* methods = nullptr)
{
    // Left empty when the zip does not open, so a missing or unreadable zip reads as having no
    // entries.
    QList<Entry> entries;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return entries;
    // goToFirstFile and goToNextFile return false once there is no entry left, which ends the
    // loop.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        zip.getCurrentFileInfo(&info);
        QuaZipFile file(&zip);
        file.open(QIODevice::ReadOnly);
        entries.push_back({info.name, file.readAll()});
        if (methods)
            methods->insert(info.name, info.method);
    }
    return entries;
}

// Writes a zip with exactly these entries, names as given.
bool writeZip(const QString& path, const QList<Entry>& entries)
{
    QuaZip zip(path);
    // Entries are written in the order given, duplicates included, so tests can build zips the
    // program itself would never write.
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const Entry& e : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(e.name)) || file.write(e.data) != e.data.size())
            return false;
        file.close();
    }
    zip.close();
    // True only when closing the zip reports no error.
    return zip.getZipError() == ZIP_OK;
}

QStringList names(const QList<Entry>& entries)
{
    QStringList out;
    for (const Entry& e : entries)
        out << e.name;
    return out;
}

QString membersPath()
{
    return AppDir::filePath(QLatin1String(members::kFileName));
}

// The daily backups in Backup/, by name.
QStringList backupFiles()
{
    // Only files, sorted by name; because the names carry the date first, this is also date order.
    return QDir(Backup::folder()).entryList(QDir::Files, QDir::Name);
}

}  // namespace

// Each test gets a freshly filled data folder and a separate folder for zips, both made in init
// and dropped in cleanup.
class TestBackup : public QObject {
    Q_OBJECT

    std::unique_ptr<FilledDataFolder> m_data;
    // Zips written here stay out of the data folder, so they never show in its folder state.
    std::unique_ptr<QTemporaryDir> m_elsewhere;  // zips outside the data folder

    QString data() const { return m_data->path(); }
    QString outside(const QString& name) const { return m_elsewhere->filePath(name); }

private slots:
    void init()
    {
        m_data = std::make_unique<FilledDataFolder>();
        QVERIFY(m_data->ready);
        m_elsewhere = std::make_unique<QTemporaryDir>();
        // Clears what RunWrites holds from an earlier test, so makeEndOfRun sees only the writes
        // made in the test that runs next.
        RunWrites::clear();
    }
    void cleanup()
    {
        m_data.reset();
        m_elsewhere.reset();
        // Drops any moment a test fixed on the clock, so the next test does not inherit it.
        Clock::set({});
    }

    void backupHoldsTheDataFilesAndNothingElse()
    {
        const QString zip = outside(QStringLiteral("copie/copia.zip"));
        int files = 0;
        QString error;
        QVERIFY2(Backup::write(zip, &error, &files), qPrintable(error));
        // Only data files count: the exports, the earlier backup and appunti.txt are left out.
        QCOMPARE(files, fixtureDataFiles().size());

        QMap<QString, int> methods;
        const QList<Entry> entries = zipEntries(zip, &methods);
        // The zip holds the data files in the same order as fixtureDataFiles, with the same bytes
        // as in the folder.
        QCOMPARE(names(entries), fixtureDataFiles());
        const FolderState state = folderState(data());
        for (const Entry& e : entries)
            QVERIFY2(e.data == state.value(e.name).content, qPrintable(e.name));
        // Pictures are stored as they are; the rest is compressed.
        QCOMPARE(methods.value(QStringLiteral("12.jpg")), 0);
        QCOMPARE(methods.value(QStringLiteral("Tesserati.pro")), Z_DEFLATED);
    }

    void restoreGivesBackTheBackedUpBytes()
    {
        const FolderState before = folderState(data());
        const QString zip = outside(QStringLiteral("copie/copia.zip"));
        QVERIFY(Backup::write(zip));

        // A day's work: records changed and added, a photo gone and a new
        // one, a new yearly archive, an attachment changed, a new export.
        QVERIFY(putFile(data(), QStringLiteral("Tesserati.pro"), QByteArray(2764 * 3, 'x')));
        QVERIFY(putFile(data(), QStringLiteral("Documenti_Allegati/moduli/iscrizione.txt"), "nuovo"));
        QVERIFY(putFile(data(), QStringLiteral("13.jpg"), "foto nuova"));
        QVERIFY(putFile(data(), QStringLiteral("2026.sca"), QByteArray(1368, 'y')));
        QVERIFY(putFile(data(), QStringLiteral("Scadenzario_Pagamenti.xls"), "export"));
        QVERIFY(QFile::remove(data() + QStringLiteral("/12.jpg")));
        // And a save cut short by a crash, its journal still beside the archive.
        QVERIFY(putFile(data(), QStringLiteral("Tesserati.pro.journal"),
                        Journal::encode(0, QByteArray(members::kRecordSize, 'j'))));
        const FolderState changed = folderState(data());

        // A fixed moment, so the zip saved before the restore gets a known name.
        Clock::set(QDateTime(QDate(2025, 3, 7), QTime(10, 15, 0)));
        Backup::Restored restored;
        QString error;
        QVERIFY2(Backup::restore(zip, &restored, &error), qPrintable(error));
        QCOMPARE(restored.files, fixtureDataFiles().size());
        // Only data files absent from the backup are removed; the new export is not one of them.
        QCOMPARE(restored.removed, 3);  // 13.jpg, 2026.sca and the journal

        const FolderState after = folderState(data());
        // Data files are compared by content only, since restoring gives them new modification
        // times.
        QCOMPARE(contents(after, fixtureDataFiles()), contents(before, fixtureDataFiles()));
        QVERIFY(!after.contains(QStringLiteral("13.jpg")));
        QVERIFY(!after.contains(QStringLiteral("2026.sca")));
        // The journal from after the backup does not write into the restored archive.
        ArchiveFile(membersPath(), members::recordLayout(), ArchiveFile::Mode::ReadOnly).close();
        QCOMPARE(fileContent(membersPath()), before.value(QStringLiteral("Tesserati.pro")).content);
        // What is not data is left alone: the new export stays.
        QCOMPARE(after.value(QStringLiteral("Scadenzario_Pagamenti.xls")).content, QByteArray("export"));

        // The state before the restore was saved first, and holds the day's work.
        QCOMPARE(restored.previousState,
                 Backup::folder() + QStringLiteral("Norvalis_2025-03-07_101500_prima_del_ripristino.zip"));
        QMap<QString, QByteArray> saved;
        for (const Entry& e : zipEntries(restored.previousState))
            saved.insert(e.name, e.data);
        // The saved names are the data files as they were before the restore: the deleted 12.jpg
        // is gone, the new files and the journal are added, and the list is sorted to match the
        // key order of the QMap.
        QStringList changedData = Backup::dataFiles().value();
        changedData.removeOne(QStringLiteral("12.jpg"));
        changedData << QStringLiteral("13.jpg") << QStringLiteral("2026.sca")
                    << QStringLiteral("Tesserati.pro.journal");
        changedData.sort();
        QCOMPARE(saved.keys(), changedData);
        QCOMPARE(saved, contents(changed, changedData));
    }

    void anUnfinishedWriteComesBackWithItsArchive()
    {
        const QByteArray record(members::kRecordSize, 'n');
        QVERIFY(putFile(data(), QStringLiteral("Tesserati.pro.journal"), Journal::encode(0, record)));
        const QString zip = outside(QStringLiteral("copia.zip"));
        QVERIFY(Backup::write(zip));
        // A journal beside an archive is backed up along with it.
        QVERIFY(names(zipEntries(zip)).contains(QStringLiteral("Tesserati.pro.journal")));

        // The write is finished, then the archive changes again.
        ArchiveFile(membersPath(), members::recordLayout(), ArchiveFile::Mode::ReadOnly).close();
        // Opening the archive finished the pending write and removed its journal.
        QVERIFY(!QFile::exists(membersPath() + QStringLiteral(".journal")));
        // The archive is then replaced by two records of other bytes.
        QVERIFY(putFile(data(), QStringLiteral("Tesserati.pro"), QByteArray(members::kRecordSize * 2, 'x')));

        QString error;
        // The Restored result may be left out.
        QVERIFY2(Backup::restore(zip, nullptr, &error), qPrintable(error));
        ArchiveFile archive(membersPath(), members::recordLayout(), ArchiveFile::Mode::ReadOnly);
        // The restored archive and journal together give back the journal's record at position 0
        // once the archive is opened.
        QCOMPARE(archive.read().bytes(), record);
    }

    void refusedZipsTouchNothing_data()
    {
        QTest::addColumn<QList<Entry>>("entries");
        QTest::addColumn<QString>("reason");
        const QByteArray bytes(100, 'z');
        const Entry good{QStringLiteral("Tesserati.pro"), bytes};
        // A good entry first does not save the zip: one bad entry refuses the whole restore.
        QTest::newRow("absolute path") << QList<Entry>{good, {"/tmp/Tesserati.pro", bytes}} << "/tmp/Tesserati.pro";
        QTest::newRow("parent folder") << QList<Entry>{{"../Tesserati.pro", bytes}} << "../Tesserati.pro";
        QTest::newRow("out of the attachments")
            << QList<Entry>{good, {"Documenti_Allegati/../../evil.pro", bytes}} << "Documenti_Allegati/../../evil.pro";
        // Backslashes are treated as separators, and the error names the file the path ends in.
        QTest::newRow("backslashes") << QList<Entry>{{"Documenti_Allegati\\..\\..\\x.pro", bytes}} << "x.pro";
        QTest::newRow("drive") << QList<Entry>{{"C:/Tesserati.pro", bytes}} << "C:/Tesserati.pro";
        QTest::newRow("dot part") << QList<Entry>{{"./Tesserati.pro", bytes}} << "./Tesserati.pro";
        QTest::newRow("foreign file") << QList<Entry>{good, {"avvio.sh", "rm -rf ~"}} << "avvio.sh";
        QTest::newRow("export") << QList<Entry>{good, {"Tesserati.xls", bytes}} << "Tesserati.xls";
        QTest::newRow("an earlier backup") << QList<Entry>{good, {"Backup/Norvalis_2024-01-01.zip", bytes}} << "Backup";
        QTest::newRow("foreign folder") << QList<Entry>{good, {"Programmi/", {}}} << "Programmi/";
        // The same entry twice is refused even though each copy alone would be accepted.
        QTest::newRow("named twice") << QList<Entry>{good, good} << "due volte";
        // A zip with only a folder entry holds no data file.
        QTest::newRow("no data") << QList<Entry>{{"Documenti_Allegati/", {}}} << "alcun file";
        QTest::newRow("empty") << QList<Entry>{} << "non \u00E8 un file zip leggibile";
    }
    void refusedZipsTouchNothing()
    {
        QFETCH(QList<Entry>, entries);
        QFETCH(QString, reason);
        const QString zip = outside(QStringLiteral("estranea.zip"));
        QVERIFY(writeZip(zip, entries));
        const FolderState before = folderState(data());

        QString error;
        QVERIFY(!Backup::restore(zip, nullptr, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY2(error.endsWith(QStringLiteral("nessun file \u00E8 stato toccato")), qPrintable(error));
        // Comparing the folder state checks both the bytes and the modification times of every
        // file, so even a rewrite with the same content would fail here.
        QCOMPARE(folderState(data()), before);
    }

    void damagedOrForeignFilesAreRefused()
    {
        const QString zip = outside(QStringLiteral("copia.zip"));
        QVERIFY(Backup::write(zip));
        QByteArray damaged = fileContent(zip);
        // A byte of the stored photo 12.jpg, the first entry, flipped: the
        // checksum no longer matches.
        damaged[200] = char(damaged[200] ^ 0x55);
        QVERIFY(setFileContent(zip, damaged));
        // The data is changed after the backup, so any restore that got through would show in the
        // folder state.
        QVERIFY(putFile(data(), QStringLiteral("Tesserati.pro"), "cambiato"));
        const FolderState before = folderState(data());

        QString error;
        QVERIFY(!Backup::restore(zip, nullptr, &error));
        QVERIFY2(error.contains(QStringLiteral("12.jpg non si legge per intero")), qPrintable(error));
        QVERIFY(!Backup::restore(outside(QStringLiteral("manca.zip")), nullptr, &error));
        QVERIFY2(error.contains(QStringLiteral("non esiste")), qPrintable(error));
        QVERIFY(setFileContent(outside(QStringLiteral("testo.zip")), "non sono uno zip"));
        QVERIFY(!Backup::restore(outside(QStringLiteral("testo.zip")), nullptr, &error));
        QVERIFY2(error.contains(QStringLiteral("non \u00E8 un file zip")), qPrintable(error));
        // None of the three refused restores touched the folder.
        QCOMPARE(folderState(data()), before);
    }

    void fullDiskStopsTheRestoreWithoutTearingAFile()
    {
        const QString zip = outside(QStringLiteral("copia.zip"));
        QVERIFY(Backup::write(zip));
        // Every data file now reads "cambiato", so each one shows whether it was restored.
        for (const QString& name : fixtureDataFiles())
            QVERIFY(putFile(data(), name, "cambiato"));

        // The disk fills up at the third file written: the backup of the
        // present state and one restored file go through.
        int replaced = 0;
        // Called for each file SafeFile writes: the first two calls pass, and from the third on
        // the file's handle is replaced by /dev/full, so its writes fail for lack of space.
        const SafeFile::DeviceHook fillsUp([&replaced](QFileDevice& file) {
            if (++replaced < 3)
                return;
            const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
            ::dup2(full, file.handle());
            ::close(full);
        });
        Backup::Restored restored;
        QString error;
        QVERIFY(!Backup::restore(zip, &restored, &error));
        // The first write was the zip of the state before the restore; the second was the one
        // restored file.
        QCOMPARE(restored.files, 1);
        QVERIFY2(error.startsWith(QStringLiteral("ripristino interrotto: impossibile scrivere")), qPrintable(error));
        // The error names the zip of the earlier state, so the user can get back to it.
        QVERIFY2(error.contains(restored.previousState), qPrintable(error));
        const FolderState after = folderState(data());
        // Every file is either the backup's or the one before it, never a mix.
        int back = 0;
        for (const Entry& e : zipEntries(zip)) {
            const QByteArray now = after.value(e.name).content;
            QVERIFY2(now == e.data || now == "cambiato", qPrintable(e.name));
            back += now == e.data;
        }
        QCOMPARE(back, 1);
        // The zip of the earlier state was complete before the disk filled up.
        QCOMPARE(zipEntries(restored.previousState).size(), fixtureDataFiles().size());
    }

    void aFullDiskLeavesTheEarlierBackup()
    {
        const QString zip = outside(QStringLiteral("copia.zip"));
        QVERIFY(setFileContent(zip, "la copia di ieri"));
        // Every file SafeFile writes is sent to /dev/full, so the new zip cannot be written at
        // all.
        const SafeFile::DeviceHook full([](QFileDevice& file) {
            const int dev = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
            ::dup2(dev, file.handle());
            ::close(dev);
        });
        QString error;
        QVERIFY(!Backup::write(zip, &error));
        QVERIFY2(error.startsWith(QStringLiteral("impossibile scrivere la copia")), qPrintable(error));
        // The failed write leaves the earlier zip in place, byte for byte.
        QCOMPARE(fileContent(zip), QByteArray("la copia di ieri"));
    }

    void whatCannotBeReadFailsTheBackup_data()
    {
        QTest::addColumn<QString>("name");  // in the data folder; empty for the folder itself
        QTest::addColumn<Unreadable>("how");
        QTest::newRow("an archive whose read fails") << "Tesserati.pro" << Unreadable::ReadError;
        QTest::newRow("a photo that does not open") << "12.jpg" << Unreadable::Loop;
        QTest::newRow("an attachment that does not open")
            << "Documenti_Allegati/moduli/iscrizione.txt" << Unreadable::Loop;
        QTest::newRow("a folder of attachments that does not open") << "Documenti_Allegati/moduli" << Unreadable::Loop;
        QTest::newRow("the attachments folder does not open") << "Documenti_Allegati" << Unreadable::Loop;
        QTest::newRow("the data folder does not open") << "" << Unreadable::Loop;
    }
    void whatCannotBeReadFailsTheBackup()
    {
        QFETCH(QString, name);
        QFETCH(Unreadable, how);
        // For the data folder itself, AppDir is pointed at a folder outside; otherwise the
        // existing file or folder is removed so that makeUnreadable can put its own in its place.
        QString path = data() + QLatin1Char('/') + name;
        if (name.isEmpty()) {
            path = outside(QStringLiteral("dati"));
            AppDir::set(path);
        } else {
            QVERIFY(QFile::remove(path) || QDir(path).removeRecursively());
        }
        QVERIFY(makeUnreadable(path, how));
        const QString zip = outside(QStringLiteral("copia.zip"));
        QVERIFY(setFileContent(zip, "la copia di ieri"));

        QString error;
        QVERIFY(!Backup::write(zip, &error));
        // The data folder is set back right after the write, before any check can end the test.
        AppDir::set(data());
        // The error starts with the zip's path and then names the path that could not be read.
        QVERIFY2(error.startsWith(QStringLiteral("impossibile scrivere la copia %1: impossibile leggere ").arg(zip)),
                 qPrintable(error));
        QVERIFY2(error.contains(path + QStringLiteral(": ")), qPrintable(error));
        QCOMPARE(fileContent(zip), QByteArray("la copia di ieri"));
    }

    void linksAndPipesAreLeftOut()
    {
        // A link to a folder above would never end; a pipe would never be read to its end.
        const QString attachments = data() + QStringLiteral("/Documenti_Allegati/");
        // "su" links back to the data folder, so following it would loop.
        QVERIFY(QFile::link(QStringLiteral(".."), attachments + QStringLiteral("su")));
        QCOMPARE(::mkfifo(QFile::encodeName(attachments + QStringLiteral("tubo")).constData(), 0600), 0);
        // A name that is no data file is not looked at, even when it cannot be.
        QVERIFY(makeUnreadable(data() + QStringLiteral("/perso.txt"), Unreadable::Loop));
        const QString zip = outside(QStringLiteral("copia.zip"));
        QString error;
        QVERIFY2(Backup::write(zip, &error), qPrintable(error));
        QCOMPARE(names(zipEntries(zip)), fixtureDataFiles());
    }

    void oneDailyBackupAndTheLastThirtyKept()
    {
        const QDate today(2025, 3, 7);
        QString error;
        // The first call of the day makes the zip.
        QCOMPARE(Backup::makeDaily(today, &error), Backup::Daily::Made);
        QCOMPARE(names(zipEntries(Backup::dailyPath(today))), fixtureDataFiles());
        // The Backup folder holds the fixture's earlier backup and today's.
        QCOMPARE(backupFiles(), (QStringList{"Norvalis_2024-01-31.zip", "Norvalis_2025-03-07.zip"}));
        const QDateTime made = QFileInfo(Backup::dailyPath(today)).lastModified();
        // A second call on the same day leaves the zip as it is, down to its modification time.
        QCOMPARE(Backup::makeDaily(today, &error), Backup::Daily::AlreadyMade);
        QCOMPARE(QFileInfo(Backup::dailyPath(today)).lastModified(), made);

        // Thirty days of daily backups before today, and backups made on demand.
        for (int day = 1; day <= 30; ++day)
            QVERIFY(setFileContent(Backup::dailyPath(today.addDays(-day)), "giorno"));
        // Backups whose names carry a time are not daily backups and are all kept.
        const QStringList onDemand = {"Norvalis_2024-01-01_090000.zip",
                                      "Norvalis_2024-01-02_090000_prima_del_ripristino.zip"};
        for (const QString& name : onDemand)
            QVERIFY(setFileContent(Backup::folder() + name, "a mano"));
        const QDate tomorrow = today.addDays(1);
        QCOMPARE(Backup::makeDaily(tomorrow, &error), Backup::Daily::Made);

        QStringList expected = onDemand;
        // There are 33 daily backups once tomorrow's is made: the thirty days before today, today,
        // tomorrow and the fixture's 2024-01-31. Only the thirty from today minus 28 to tomorrow
        // remain, so the 2024 one and the two oldest days are removed.
        for (int day = -28; day <= 1; ++day)
            expected << QFileInfo(Backup::dailyPath(today.addDays(day))).fileName();
        expected.sort();
        QCOMPARE(backupFiles(), expected);
    }

    // Only a file a backup holds, written in the data folder, calls for the
    // backup of the day's work.
    void endOfRunBackupFollowsWhatWasWritten_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("changesData");
        QTest::newRow("ini") << "Tesserini.ini" << true;
        QTest::newRow("photo") << "12.jpg" << true;
        // unins000.dll is one of the files a backup holds, so writing it counts as a change to the
        // data.
        QTest::newRow("password") << "unins000.dll" << true;
        QTest::newRow("attachment") << "Documenti_Allegati/moduli/nuovo.txt" << true;
        QTest::newRow("export") << "Tesserati.xls" << false;
        QTest::newRow("other file") << "appunti.txt" << false;
        QTest::newRow("a backup") << "Backup/Norvalis_2025-03-07_090000.zip" << false;
        // An empty path stands for a file with a data file's name written outside the data folder.
        QTest::newRow("outside") << "" << false;
    }
    void endOfRunBackupFollowsWhatWasWritten()
    {
        QFETCH(QString, path);
        QFETCH(bool, changesData);
        // The file is written through SafeFile::replace, the kind of write makeEndOfRun follows
        // here.
        const QString file = path.isEmpty() ? outside(QStringLiteral("Tesserini.ini")) : AppDir::filePath(path);
        QVERIFY(SafeFile::replace(file, [](QIODevice& d) { return d.write("nuovo") == 5; }));
        const QDate today(2025, 3, 7);
        QString error;
        QCOMPARE(Backup::makeEndOfRun(today, &error),
                 changesData ? Backup::EndOfRun::Made : Backup::EndOfRun::NothingWritten);
        QCOMPARE(QFile::exists(Backup::endOfDayPath(today)), changesData);
        if (changesData)
            QCOMPARE(zipEntries(Backup::endOfDayPath(today)).size(), Backup::dataFiles()->size());
    }

    void endOfRunBackupHoldsTheDaysWorkAndIsReplacedByTheNextOne()
    {
        const QDate today(2025, 3, 7);
        QCOMPARE(Backup::endOfDayPath(today), Backup::folder() + QStringLiteral("Norvalis_2025-03-07_fine.zip"));
        QString error;
        {
            // A record written back into the members' archive.
            ArchiveFile archive(membersPath(), members::recordLayout());
            const Record first = archive.read();
            archive.seek(0);
            archive.write(first);
        }
        QCOMPARE(Backup::makeEndOfRun(today, &error), Backup::EndOfRun::Made);
        const QString zip = Backup::endOfDayPath(today);
        QList<Entry> entries = zipEntries(zip);
        QCOMPARE(names(entries), fixtureDataFiles());
        const FolderState state = folderState(data());
        for (const Entry& e : entries)
            QVERIFY2(e.data == state.value(e.name).content, qPrintable(e.name));
        // What was saved is not saved again; a later change of the same day
        // replaces the zip.
        QCOMPARE(Backup::makeEndOfRun(today, &error), Backup::EndOfRun::NothingWritten);
        QVERIFY(SafeFile::replace(AppDir::filePath(QStringLiteral("Tesserini.ini")),
                                  [](QIODevice& d) { return d.write("[Ente]\r\n") == 8; }));
        // A later write on the same day rewrites the same _fine zip.
        QCOMPARE(Backup::makeEndOfRun(today, &error), Backup::EndOfRun::Made);
        entries = zipEntries(zip);
        const auto ini = std::find_if(entries.begin(), entries.end(),
                                      [](const Entry& e) { return e.name == QLatin1String("Tesserini.ini"); });
        QVERIFY(ini != entries.end());
        QCOMPARE(ini->data, QByteArray("[Ente]\r\n"));
        // The day keeps a single end-of-run zip, beside the fixture's daily backup.
        QCOMPARE(backupFiles(), (QStringList{"Norvalis_2024-01-31.zip", "Norvalis_2025-03-07_fine.zip"}));
    }

    void theNewestThirtyEndOfRunBackupsAreKept()
    {
        const QDate today(2025, 3, 7);
        // These backups, 35 daily ones among them, must all stay: only end-of-run backups without
        // a time in their name are counted against the thirty.
        QStringList others = {"Norvalis_2024-01-01_090000.zip", "Norvalis_2024-01-02_090000_prima_del_ripristino.zip",
                              "Norvalis_2024-01-03_090000_fine.zip"};
        for (int day = 1; day <= 35; ++day)
            others << QFileInfo(Backup::dailyPath(today.addDays(-day))).fileName();
        for (const QString& name : others)
            QVERIFY(setFileContent(Backup::folder() + name, "altra"));
        // Thirty-two end-of-run backups before today; with today's that makes 33, so the three
        // oldest go and thirty are kept, from today minus 29 to today.
        for (int day = 1; day <= 32; ++day)
            QVERIFY(setFileContent(Backup::endOfDayPath(today.addDays(-day)), "sera"));
        // Writing a photo is what calls for today's end-of-run backup.
        QVERIFY(SafeFile::replace(AppDir::filePath(QStringLiteral("3.jpg")),
                                  [](QIODevice& d) { return d.write("foto") == 4; }));
        QString error;
        QCOMPARE(Backup::makeEndOfRun(today, &error), Backup::EndOfRun::Made);

        QStringList expected = others;
        // The fixture's daily backup also stays.
        expected << QStringLiteral("Norvalis_2024-01-31.zip");
        for (int day = -29; day <= 0; ++day)
            expected << QFileInfo(Backup::endOfDayPath(today.addDays(day))).fileName();
        expected.sort();
        QCOMPARE(backupFiles(), expected);
    }

    void newNamesNeverReplaceABackup()
    {
        const QDateTime moment(QDate(2025, 3, 7), QTime(10, 15, 0));
        const QString first = Backup::newPath(moment);
        QCOMPARE(first, Backup::folder() + QStringLiteral("Norvalis_2025-03-07_101500.zip"));
        QVERIFY(putFile(data(), QStringLiteral("Backup/Norvalis_2025-03-07_101500.zip"), "prima"));
        // With the name already taken, the same moment gets the suffix _2, so no existing backup
        // is overwritten.
        QCOMPARE(Backup::newPath(moment), Backup::folder() + QStringLiteral("Norvalis_2025-03-07_101500_2.zip"));
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
