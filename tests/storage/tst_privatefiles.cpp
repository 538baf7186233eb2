// The register is its owner's alone: the folders and files the program makes
// for data, under a loose and a strict umask; a replaced file keeps its mode;
// a file saved outside the data folder follows the umask; and making an
// existing data folder private, or remembering that it stays shared.

#include "datafolder/backup.h"
#include "datafolder/folderprivacy.h"
#include "members/attachments.h"
#include "members/memberphoto.h"
#include "members/memberrecord.h"
#include "storage/appdir.h"
#include "storage/archive.h"
#include "storage/inifile.h"
#include "storage/privatefiles.h"
#include "storage/safefile.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <sys/mount.h>
#include <sys/stat.h>

namespace {

// Reads the permission bits of path through stat, with setuid, setgid and sticky included; returns
// -1 when stat fails, and no expected mode in these tests is -1, so a missing file fails the
// comparison.
int modeOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

// Fails the running test when chmod is refused; the tests use it to give files and folders modes
// other than the ones the program chooses.
void setMode(const QString& path, int mode)
{
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
}

// Writes text through SafeFile::replace, so the file gets the modes SafeFile chooses; the result
// is true only when every byte was accepted.
bool writeText(const QString& path, const QByteArray& text)
{
    return SafeFile::replace(path, [&text](QIODevice& device) { return device.write(text) == text.size(); });
}

// Sets the process's umask for the life of the object.
class Umask {
public:
    // ::umask returns the previous mask, which is kept so the destructor can put it back; the mask
    // is process-wide while the object lives.
    explicit Umask(int mask) : m_old(::umask(mode_t(mask))) {}
    ~Umask() { ::umask(m_old); }

private:
    mode_t m_old;
};

}  // namespace

class TestPrivateFiles : public QObject {
    Q_OBJECT

private slots:
    void dataFilesAreTheOwnersAlone_data();
    void dataFilesAreTheOwnersAlone();
    void replacedFileKeepsItsMode();
    void makingTheFolderPrivate();
    void sharedFolderIsRemembered();
    void folderWhoseModesStay();
};

// expected is 0700 for kinds ending in folder, except "export in the data folder", which starts
// with e and is a file, so it gets 0600 like the other data files, under umask 022 and 077 alike.
void TestPrivateFiles::dataFilesAreTheOwnersAlone_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("expected");
    const QStringList kinds{"data folder", "attachments folder", "archive", "settings",
                            "photo",       "attachment",         "backup",  "export in the data folder"};
    // For the file saved elsewhere, umask 022 gives 0666 & ~022 = 0644, and 077 gives 0600, the
    // same mode as the private files.
    for (const int mask : {022, 077}) {
        for (const QString& kind : kinds) {
            const int expected = kind.endsWith(QLatin1String("folder")) && !kind.startsWith(u'e') ? 0700 : 0600;
            QTest::addRow("%03o %s", mask, qPrintable(kind)) << mask << kind << expected;
        }
        // What the user saves elsewhere follows the umask, as in any program.
        QTest::addRow("%03o export elsewhere", mask) << mask << QStringLiteral("export elsewhere") << (0666 & ~mask);
    }
    // Never more than the umask allows.
    QTest::addRow("277 archive") << 0277 << QStringLiteral("archive") << 0400;
    // The private modes are masked too: 0600 & ~0277 leaves 0400 for a file, and 0700 & ~0277
    // leaves 0500 for a folder.
    QTest::addRow("277 settings") << 0277 << QStringLiteral("settings") << 0400;
    QTest::addRow("277 data folder") << 0277 << QStringLiteral("data folder") << 0500;
}

// Each creation happens inside the block so that the row's umask applies to it; the mode is read
// only after the block, once the old mask is back.
void TestPrivateFiles::dataFilesAreTheOwnersAlone()
{
    QFETCH(int, umask);
    QFETCH(QString, kind);
    QFETCH(int, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString data = root.filePath(QStringLiteral("nuova/Dati"));
    QString made;
    {
        const Umask mask(umask);
        // The data folder as --data-dir names it, made with its parent.
        QVERIFY(AppDir::initialise({QStringLiteral("--data-dir"), data}, root.path()));
        if (kind == QLatin1String("data folder")) {
            made = data;
            // The parent folder made along with the data folder must be as private as the data
            // folder itself, whose own mode is checked at the end through made.
            QCOMPARE(modeOf(root.filePath(QStringLiteral("nuova"))), expected);
        } else if (kind == QLatin1String("attachments folder")) {
            QVERIFY(attachments::ensureFolder());
            made = attachments::folder();
        } else if (kind == QLatin1String("archive")) {
            made = AppDir::filePath(QStringLiteral("Soci.dat"));
            // Constructing the archive object is what creates Soci.dat here; the object is
            // destroyed when the branch ends, before the mode is read.
            ArchiveFile archive(made, members::recordLayout());
        } else if (kind == QLatin1String("settings")) {
            made = AppDir::filePath(QStringLiteral("Tesserini.ini"));
            QVERIFY(IniFile(made).setValue(QStringLiteral("Dati Ente"), QStringLiteral("Nome"), QStringLiteral("X")));
        } else if (kind == QLatin1String("photo")) {
            QImage photo(8, 8, QImage::Format_RGB32);
            photo.fill(Qt::red);
            QVERIFY(members::writePhoto(1, photo));
            made = members::photoPath(1);
        } else if (kind == QLatin1String("attachment")) {
            const QString source = root.filePath(QStringLiteral("certificato.pdf"));
            QVERIFY(writeText(source, "%PDF-1.4"));
            QVERIFY(attachments::ensureFolder());
            QVERIFY(attachments::copyIn(source, QStringLiteral("certificato.pdf")));
            made = attachments::pathOf(QStringLiteral("certificato.pdf"));
        } else if (kind == QLatin1String("backup")) {
            QVERIFY(writeText(AppDir::filePath(QStringLiteral("Soci.dat")), "x"));
            made = Backup::dailyPath(QDate(2026, 3, 1));
            QString error;
            QVERIFY2(Backup::write(made, &error), qPrintable(error));
            // The backup folder must be 0700 whatever the row's umask.
            QCOMPARE(modeOf(Backup::folder()), 0700);
        } else if (kind == QLatin1String("export in the data folder")) {
            made = AppDir::filePath(QStringLiteral("Elenco.csv"));
            QVERIFY(writeText(made, "a;b\n"));
        } else {
            // Any other kind is the export saved outside the data folder, in the temporary root,
            // where only the umask decides the mode.
            made = root.filePath(QStringLiteral("Elenco.csv"));
            QVERIFY(writeText(made, "a;b\n"));
        }
    }
    // Comparing octal strings makes a failure print modes such as 644 against 600 rather than
    // decimal numbers.
    QCOMPARE(QString::number(modeOf(made), 8), QString::number(expected, 8));
}

// Under umask 022 the table above expects a new settings file to be 0600, so a replaced file that
// still reads 0644 or 0640 shows that the old file's mode was carried over; each pass reuses the
// path, so its first write replaces the previous pass's file.
void TestPrivateFiles::replacedFileKeepsItsMode()
{
    QTemporaryDir data;
    QVERIFY(data.isValid());
    AppDir::set(data.path());
    const Umask mask(022);
    for (const int mode : {0644, 0640, 0600}) {
        const QString path = AppDir::filePath(QStringLiteral("Tesserini.ini"));
        QVERIFY(writeText(path, "[Dati Ente]\r\n"));
        setMode(path, mode);
        QVERIFY(writeText(path, "[Dati Ente]\r\nNome=Y\r\n"));
        QCOMPARE(QString::number(modeOf(path), 8), QString::number(mode, 8));
    }
}

// Data files, subfolders and the folder itself are readable by others, next to the program files
// of a portable copy; makePrivate must narrow only the data: folders to 0700, data files at any
// depth to 0600, and program files untouched.
void TestPrivateFiles::makingTheFolderPrivate()
{
    QTemporaryDir data;
    QVERIFY(data.isValid());
    const QString folder = data.path();
    QDir(folder).mkpath(QStringLiteral("Documenti_Allegati/Vecchi"));
    const QStringList dataFiles{"Soci.dat", "Tesserini.ini", "Documenti_Allegati/a.pdf",
                                "Documenti_Allegati/Vecchi/b.pdf"};
    for (const QString& name : dataFiles) {
        QFile file(QDir(folder).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        setMode(file.fileName(), 0644);
    }
    // The files of a portable copy keep their modes.
    const QList<std::pair<QString, int>> program{
        {"norvalis", 0755}, {"norvalis-cli", 0755}, {"Guida.pdf", 0644}, {"Avviso.mp3", 0644}};
    for (const auto& [name, mode] : program) {
        QFile file(QDir(folder).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        setMode(file.fileName(), mode);
    }
    setMode(folder + QStringLiteral("/Documenti_Allegati/Vecchi"), 0755);
    setMode(folder + QStringLiteral("/Documenti_Allegati"), 0775);
    setMode(folder, 0755);

    // A folder that others can read is a reason to ask, and the question begins by naming the
    // folder.
    QVERIFY(FolderPrivacy::shouldAsk(folder));
    QVERIFY(FolderPrivacy::question(folder).startsWith(
        QStringLiteral("Attenzione: la cartella dei dati %1 \u00E8 leggibile").arg(folder)));
    QString message;
    QVERIFY2(FolderPrivacy::makePrivate(folder, &message), qPrintable(message));
    QCOMPARE(modeOf(folder), 0700);
    QCOMPARE(modeOf(folder + QStringLiteral("/Documenti_Allegati")), 0700);
    QCOMPARE(modeOf(folder + QStringLiteral("/Documenti_Allegati/Vecchi")), 0700);
    for (const QString& name : dataFiles)
        QCOMPARE(modeOf(QDir(folder).filePath(name)), 0600);
    for (const auto& [name, mode] : program)
        QCOMPARE(modeOf(QDir(folder).filePath(name)), mode);
    // Once the folder is 0700, there is nothing left to ask about.
    QVERIFY(!FolderPrivacy::shouldAsk(folder));
}

// Mode 0750 lets the group read the folder, which is enough for shouldAsk; keepShared leaves the
// mode alone and records the choice in Tesserini.ini.
void TestPrivateFiles::sharedFolderIsRemembered()
{
    QTemporaryDir data;
    QVERIFY(data.isValid());
    const QString folder = data.path();
    setMode(folder, 0750);
    const QString ini = QDir(folder).filePath(QStringLiteral("Tesserini.ini"));
    // The blanks around the value and the comment line check that the rest of the file survives
    // byte for byte: the expected text is before with only the one value added.
    const QByteArray before = "[Dati Ente]\r\nNome = Circolo  \r\n; nota\r\n";
    QVERIFY(writeText(ini, before));
    QVERIFY(FolderPrivacy::shouldAsk(folder));
    QVERIFY(FolderPrivacy::keepShared(folder));
    QVERIFY(!FolderPrivacy::shouldAsk(folder));
    QCOMPARE(modeOf(folder), 0750);
    QFile file(ini);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), IniFile::withValue(before, QStringLiteral("Norvalis"), QStringLiteral("CartellaCondivisa"),
                                                QStringLiteral("S\u00EC")));
}

void TestPrivateFiles::folderWhoseModesStay()
{
    // A read-only file system below the data folder: its modes cannot change.
    QTemporaryDir data;
    QVERIFY(data.isValid());
    const QString folder = data.path();
    const QString stuck = folder + QStringLiteral("/Documenti_Allegati");
    QVERIFY(QDir().mkpath(stuck));
    setMode(folder, 0755);
    const QByteArray mountPoint = QFile::encodeName(stuck);
    // A read-only tmpfs mounted on the attachments folder makes every chmod below it fail;
    // mounting needs privileges the test may lack, so the test is skipped then.
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_RDONLY, "mode=0755") != 0)
        QSKIP("mounting a tmpfs is not permitted here");
    // The guard unmounts on every exit, including a failed check; a mount that is still busy is
    // detached lazily.
    const auto unmount = qScopeGuard([&mountPoint] {
        if (::umount(mountPoint.constData()) != 0)
            ::umount2(mountPoint.constData(), MNT_DETACH);
    });

    QVERIFY(FolderPrivacy::shouldAsk(folder));
    QString message;
    // makePrivate fails, and its message names both the data folder and the path whose mode could
    // not be changed.
    QVERIFY(!FolderPrivacy::makePrivate(folder, &message));
    QVERIFY2(message.startsWith(
                 QStringLiteral("Impossibile rendere privata la cartella dei dati %1 (%2:").arg(folder, stuck)),
             qPrintable(message));
    // Said once: the answer is remembered as a refusal.
    QVERIFY(!FolderPrivacy::shouldAsk(folder));
}

QTEST_GUILESS_MAIN(TestPrivateFiles)
#include "tst_privatefiles.moc"
