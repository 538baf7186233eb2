// Files are replaced whole or not at all: the helper itself, every writer of
// the program on a disk with no room left (a device that fails on flush, and
// a real small tmpfs filled up), and the command-line exports that must keep
// their earlier files.

#include "storage/inifile.h"
#include "storage/password.h"
#include "cards/cardsettings.h"
#include "members/attachments.h"
#include "members/memberexport.h"
#include "members/memberphoto.h"
#include "members/membersfixture.h"
#include "output/report.h"
#include "output/spreadsheet.h"
#include "storage/appdir.h"
#include "storage/safefile.h"
#include "support/fulldisk.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtTest>

#include <cstring>
#include <optional>

#include <sys/mount.h>

namespace {

// Lists every entry, hidden files and folders included, so that a leftover temporary file, even
// one whose name starts with a dot, makes a comparison with the expected list fail.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// The writer reports success only when all of data was accepted and completes is true; completes
// false stands for a writer that writes and then gives up.
SafeFile::Writer writing(const QByteArray& data, bool completes = true)
{
    return [data, completes](QIODevice& device) { return device.write(data) == data.size() && completes; };
}

// The system's reason for a full disk.
QString noRoom()
{
    // The writers are expected to report exactly this text, so it comes from strerror rather than
    // being written out.
    return QString::fromLocal8Bit(std::strerror(ENOSPC));
}

QImage picture()
{
    QImage image(240, 200, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

struct Result {
    int status;
    QByteArray err;
};

// Runs the command-line program on the current data folder, with --data-dir first and the given
// arguments after it; a run still going after 60 seconds gives status -1 and a fixed message in
// place of its error output.
Result cli(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral(NORVALIS_CLI), QStringList{"--data-dir", AppDir::path()} + arguments);
    if (!p.waitForFinished(60000))
        return {-1, "did not finish"};
    return {p.exitCode(), p.readAllStandardError()};
}

// A tmpfs mounted for the test and unmounted when it ends, however it ends.
class SmallDisk {
public:
    // m_mounted stays false when the mount is refused; the caller then skips the test, and the
    // destructor unmounts nothing.
    explicit SmallDisk(const QString& folder) : m_folder(folder.toLocal8Bit())
    {
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=2m") == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted && ::umount(m_folder.constData()) != 0)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }

    // Writes a filler file until the disk refuses another byte.
    bool fill() const
    {
        // The filler sits in the tmpfs root and stays there after fill returns, so later listings
        // must count riempitivo; Unbuffered sends each write straight to the file system, so a
        // short write means the disk is full.
        QFile filler(QString::fromLocal8Bit(m_folder) + QStringLiteral("/riempitivo"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray chunk(64 * 1024, 'x');
        // 64 KiB chunks fill most of the 2 MiB quickly, and the single bytes that follow use up
        // the space too small for a whole chunk.
        while (filler.write(chunk) == chunk.size()) {
        }
        while (filler.write("x", 1) == 1) {
        }
        return true;
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

}  // namespace

class TestSafeFile : public QObject {
    Q_OBJECT
private slots:
    // The second content is shorter than the first, so any tail of the old content left at the end
    // would show; a single entry afterwards means no temporary file remains.
    void replacesOrCreatesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dati.ini"));
        QString error;
        QVERIFY(SafeFile::replace(path, writing("primo contenuto, lungo"), &error));
        QCOMPARE(fileContent(path), QByteArray("primo contenuto, lungo"));
        QVERIFY(SafeFile::replace(path, writing("secondo"), &error));
        QCOMPARE(fileContent(path), QByteArray("secondo"));
        QVERIFY(error.isEmpty());
        QCOMPARE(entries(dir.path()), QStringList{"dati.ini"});
    }

    // A long file, sent on to the disk while it is written, arrives whole:
    // pieces of every size, small ones held by the device and large ones past
    // its buffer, across several steps of the early writeback.
    void longFileArrivesWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lungo.xls"));
        QByteArray expected;
        QVERIFY(SafeFile::replace(path, [&expected](QIODevice& device) {
            // The same pieces on every run.
            QRandomGenerator random(7);
            // Pieces are added until the total reaches 30 MiB (30 << 20 bytes); the last piece may
            // take it past that.
            while (expected.size() < (30 << 20)) {
                // Mostly small pieces, one in seven up to 3 MiB.
                const qsizetype size = 1 + random.bounded(3 << 20) / (random.bounded(7) == 0 ? 1 : 1024);
                QByteArray piece(size, char('a' + random.bounded(26)));
                if (device.write(piece) != size)
                    return false;
                expected += piece;
            }
            return true;
        }));
        // The size is compared first so that a failure is easy to read; the content goes through
        // QVERIFY so a mismatch does not print 30 MiB.
        QCOMPARE(QFileInfo(path).size(), expected.size());
        QVERIFY(fileContent(path) == expected);
    }

    // A long file that replaces another is whole at once, and the old one,
    // let go of in the background, leaves nothing open behind it.
    void replacingALongFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lungo.xls"));
        // Counts this process's open descriptors through /proc/self/fd, which exists only on
        // Linux.
        const auto openFiles = [] { return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files).size(); };
        QVERIFY(SafeFile::replace(path, writing(QByteArray(20 << 20, 'a'))));
        // The count after the first replace is the baseline that the second replace must return
        // to.
        const qsizetype opened = openFiles();
        const QByteArray second((20 << 20) + 5, 'b');
        QVERIFY(SafeFile::replace(path, writing(second)));
        QVERIFY(fileContent(path) == second);
        QCOMPARE(entries(dir.path()), QStringList{"lungo.xls"});
        // QTRY_COMPARE polls for a while, which gives the background release time to close the old
        // file.
        QTRY_COMPARE(openFiles(), opened);
    }

    // diskFull installs a FullDisk for the call; reason, when not empty, is the exact error
    // expected; completes false makes the writer itself fail with no disk trouble.
    void failureKeepsTheOldFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("completes");
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("reason");
        // A few bytes stay in the device's buffer until the flush: the case
        // where a full disk was once renamed into place as an empty file.
        QTest::newRow("full disk, small file")
            << QByteArray("[Accesso]\r\nValore=1234\r\n") << true << true << noRoom();
        QTest::newRow("full disk, large file") << QByteArray(1 << 20, 'x') << true << true << noRoom();
        QTest::newRow("writer gives up") << QByteArray("met") << false << false << QString();
    }
    void failureKeepsTheOldFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, completes);
        QFETCH(bool, diskFull);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dati.ini"));
        QVERIFY(setFileContent(path, "contenuto precedente"));

        // The optional installs a FullDisk only for the disk-full rows, and reset ends it right
        // after the replace, before the old file is read back.
        std::optional<FullDisk> full;
        if (diskFull)
            full.emplace();
        QString error;
        QVERIFY(!SafeFile::replace(path, writing(content, completes), &error));
        full.reset();

        // Every failure must come with an error text, even the writer's own; only its wording goes
        // unchecked when reason is empty.
        QVERIFY(!error.isEmpty());
        if (!reason.isEmpty())
            QCOMPARE(error, reason);
        QCOMPARE(fileContent(path), QByteArray("contenuto precedente"));
        QCOMPARE(entries(dir.path()), QStringList{"dati.ini"});  // no temporary file left behind
    }

    void fileThatCannotBeMade()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("cartella")));
        // Both targets fail: one is an existing folder, and the other has a parent that does not
        // exist; the listing afterwards shows that mancante was not created.
        for (const QString& name : {QStringLiteral("cartella"), QStringLiteral("mancante/dati.ini")}) {
            QString error;
            QVERIFY2(!SafeFile::replace(dir.filePath(name), writing("x"), &error), qPrintable(name));
            QVERIFY2(!error.isEmpty(), qPrintable(name));
        }
        QCOMPARE(entries(dir.path()), QStringList{"cartella"});
    }

    // Every file the program writes goes through the helper: on a disk that
    // fails, each writer says so and its earlier file stays byte for byte.
    void everyWriterKeepsItsFileOnAFullDisk()
    {
        // Each writer gets an earlier file, then every top-level entry is recorded by name and
        // content, so that anything changed, added or left behind shows up after the full-disk
        // block.
        QTemporaryDir dir;
        AppDir::set(dir.path());
        const QString password = AppDir::filePath(QLatin1String(PasswordFile::FileName));
        QVERIFY(PasswordFile::storePassword(password, QStringLiteral("VECCHIA")));
        QVERIFY(setFileContent(AppDir::filePath(Cards::SettingsFileName), "[Dati Ente]\r\nDenominazione=X\r\n"));
        QVERIFY(Cards::saveLogo(picture()));
        QVERIFY(members::writePhoto(1, picture()));
        QVERIFY(attachments::ensureFolder());
        QVERIFY(setFileContent(attachments::pathOf(QStringLiteral("verbale.txt")), "verbale precedente"));
        QVERIFY(setFileContent(dir.filePath(QStringLiteral("nuovo.txt")), "verbale nuovo"));
        const QString xls = AppDir::filePath(QLatin1String(members::kExportFileName));
        const QString pdf = dir.filePath(QStringLiteral("elenco.pdf"));
        QVERIFY(setFileContent(xls, "esportazione precedente"));
        QVERIFY(setFileContent(pdf, "%PDF precedente"));
        QMap<QString, QByteArray> before;
        for (const QString& name : entries(dir.path()))
            before[name] = fileContent(dir.filePath(name));
        // The attachment lives in the attachments subfolder, outside the top-level record, so its
        // bytes are kept apart.
        const QByteArray attachment = fileContent(attachments::pathOf(QStringLiteral("verbale.txt")));

        {
            const FullDisk full;
            // The writers report failure in different ways: most return false,
            // PasswordFile::change throws std::runtime_error, and the spreadsheet and PDF writers
            // also set error to the system's full-disk text.
            QVERIFY(!Cards::saveOrganization({QStringLiteral("Nuovo nome"), {}, {}, {}}));
            QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                     PasswordFile::change(password, QStringLiteral("vecchia"), QStringLiteral("nuova"),
                                                          QStringLiteral("nuova")));
            QVERIFY(!Cards::saveLogo(picture()));
            QVERIFY(!members::writePhoto(1, picture()));
            QVERIFY(!attachments::copyIn(dir.filePath(QStringLiteral("nuovo.txt")), QStringLiteral("verbale.txt")));
            QString error;
            const auto table = Spreadsheet::Table::of(QStringLiteral("W"), {{QStringLiteral("V"), 10}}, {{"001"}});
            QVERIFY(!Spreadsheet::writeFile(xls, table, &error));
            QCOMPARE(error, noRoom());
            const auto list = Report::listLayout(QStringLiteral("Elenco"), {QStringLiteral("riga")}).prepare();
            QVERIFY(!Report::writePdf(list, pdf, &error));
            QCOMPARE(error, noRoom());
        }

        for (const QString& name : before.keys())
            QVERIFY2(fileContent(dir.filePath(name)) == before.value(name), qPrintable(name));
        QCOMPARE(entries(dir.path()), before.keys());
        QCOMPARE(fileContent(attachments::pathOf(QStringLiteral("verbale.txt"))), attachment);
        QCOMPARE(entries(attachments::folder()), QStringList{"verbale.txt"});
        // The password was stored as VECCHIA and is given as vecchia both to change and here, so a
        // match shows that the old password still holds.
        QVERIFY(PasswordFile::matches(password, QStringLiteral("vecchia")));
    }

    // The same on a real disk that fills up, the exports through norvalis-cli.
    void smallDiskThatFillsUp()
    {
        // The data folder is the small tmpfs itself, so the filler, the writers and the
        // command-line exports all compete for the same 2 MiB.
        QTemporaryDir base;
        const QString folder = base.filePath(QStringLiteral("disco"));
        QVERIFY(QDir().mkpath(folder));
        const SmallDisk disk(folder);
        if (!disk.mounted())
            QSKIP("mounting a tmpfs is not permitted here");
        AppDir::set(folder);

        writeMembers({{{"Tesserato", "Rossi Mario"}, {"NumTessera", "001"}, {"PartitaIva", "01234560587"}}});
        QVERIFY(IniFile(AppDir::filePath(Cards::SettingsFileName))
                    .setValue(QStringLiteral("Dati Ente"), QStringLiteral("Denominazione"), QStringLiteral("Circolo")));
        QVERIFY(Cards::saveLogo(picture()));
        QVERIFY(members::writePhoto(1, picture()));
        const QString pdf = AppDir::filePath(QStringLiteral("tessera.pdf"));
        // Both commands must succeed while there is room, so that their outputs are among the
        // files that must survive later.
        QCOMPARE(cli({"export", "members"}).status, 0);
        QCOMPARE(cli({"cards", "--out", pdf, "--single", "1"}).status, 0);
        QMap<QString, QByteArray> before;
        for (const QString& name : entries(folder))
            before[name] = fileContent(AppDir::filePath(name));
        QCOMPARE(before.size(), 6);
        QVERIFY(before.value(QStringLiteral("tessera.pdf")).startsWith("%PDF"));

        QVERIFY(disk.fill());
        QVERIFY(!IniFile(AppDir::filePath(Cards::SettingsFileName))
                     .setValue(QStringLiteral("Dati Ente"), QStringLiteral("Denominazione"), QStringLiteral("Altro")));
        QVERIFY(!Cards::saveLogo(picture()));
        QVERIFY(!members::writePhoto(1, picture()));
        // On the full disk, each command must exit with status 1 and write exactly one line to
        // standard error, prefixed with its own name.
        for (const QStringList& command :
             {QStringList{"export", "members"}, QStringList{"cards", "--out", pdf, "--single", "1"}}) {
            const Result r = cli(command);
            QVERIFY2(r.status == 1, r.err.constData());
            QVERIFY2(r.err.startsWith("norvalis-cli: ") && r.err.count('\n') == 1, r.err.constData());
        }

        for (const QString& name : before.keys())
            QVERIFY2(fileContent(AppDir::filePath(name)) == before.value(name), qPrintable(name));
        // The filler is the one new entry allowed; both lists are sorted the same way, because map
        // keys and the directory listing need not share an order.
        QStringList expected = QStringList(before.keys()) << QStringLiteral("riempitivo");
        QStringList left = entries(folder);
        expected.sort();
        left.sort();
        QCOMPARE(left, expected);
    }
};

QTEST_MAIN(TestSafeFile)
#include "tst_safefile.moc"
