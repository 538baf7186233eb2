/*
 * Tests Archive, which stores fixed-size records of a RecordLayout one after another in a file and
 * addresses them by 1-based position. Each test starts from a freshly removed Tesserati.pro in one
 * shared temporary folder, so the creation of a missing file can be observed. With the members
 * layout each record takes 2764 bytes. The tests check appending, overwriting, reading and scans
 * over whole records. They also check how open, create and write failures surface as ArchiveError
 * while the file is left as it was.
 */
#include "members/memberrecord.h"
#include "storage/archive.h"
#include "testsupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace {

// member sets only the Tesserato text and clears the Annullata flag, the two fields these tests
// look at.
Record member(const QString& name)
{
    Record r(members::recordLayout());
    r.setText(u"Tesserato", name);
    r.setFlag(u"Annullata", false);
    return r;
}

// writeBytes replaces the file with exactly the given bytes and fails the test if any are not
// written.
void writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

}  // namespace

class TestArchive : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;
    const RecordLayout& layout = members::recordLayout();

private slots:
    // Removing the file before each test gives every test a missing archive, even though the
    // folder lives for the whole run.
    void init()
    {
        m_path = m_dir.filePath(QStringLiteral("Tesserati.pro"));
        QFile::remove(m_path);
    }

    void missingArchiveIsCreatedEmpty()
    {
        // Constructing on a missing path creates a zero-length file that counts no records.
        QCOMPARE(Archive(m_path, layout).count(), 0);
        QVERIFY(QFileInfo::exists(m_path));
        QCOMPARE(QFileInfo(m_path).size(), 0);
    }

    void appendOverwriteAndRead()
    {
        const Archive archive(m_path, layout);
        // append returns the position of the new record, and overwrite returns the position it
        // wrote.
        QCOMPARE(archive.append(member(QStringLiteral("Anna Bianchi"))), 1);
        QCOMPARE(archive.append(member(QStringLiteral("Carlo Verdi"))), 2);
        QCOMPARE(archive.overwrite(1, member(QString::fromUtf8("Anna Bianchi Nicolò"))), 1);
        QCOMPARE(archive.count(), 2);
        // Two records of 2764 bytes each; overwriting did not grow the file.
        QCOMPARE(QFileInfo(m_path).size(), 2 * 2764);
        QCOMPARE(archive.read(1).text(u"Tesserato"), QString::fromUtf8("Anna Bianchi Nicolò"));
        QCOMPARE(archive.read(2).text(u"Tesserato"), QStringLiteral("Carlo Verdi"));

        // The second record lies at byte 2764, exactly as encoded.
        const QByteArray raw = fileBytes(m_path);
        // The stored name at the start of the second record matches the first 12 bytes of its
        // encoding by field.
        QCOMPARE(raw.mid(2764, 12), field("Carlo Verdi", 11).left(12));
        QCOMPARE(raw.mid(2764 + 1255, 3), bytes({0x02, 0x4E, 0x6F}));

        QStringList seen;
        // scan visits records in file order together with their 1-based positions.
        archive.scan([&](int position, const Record& r) { seen << QString::number(position) + r.text(u"Tesserato"); });
        QCOMPARE(seen, (QStringList{QString::fromUtf8("1Anna Bianchi Nicolò"), "2Carlo Verdi"}));
    }

    void viewsFollowTheReadAhead()
    {
        // Enough records for several read-ahead blocks, each of its own bytes.
        const int size = members::recordLayout().recordSize();
        // There are enough records to fill more than three 64 KiB blocks, and each record is
        // filled with a single letter, so a view taken at a wrong offset shows up.
        const int records = 3 * 64 * 1024 / size + 5;
        QByteArray data;
        for (int i = 0; i < records; ++i)
            data += QByteArray(size, char('A' + i % 26));
        data += QByteArray(size / 2, 'z');  // an incomplete last record is not read
        writeBytes(m_path, data);

        const Archive archive(m_path, members::recordLayout());
        QList<int> positions;
        archive.scanViews([&](int position, const RecordView& view) {
            positions << position;
            // Position p starts at byte (p - 1) * size, and the view must hold exactly that
            // record's bytes.
            QCOMPARE(view.bytes().toByteArray(), data.mid(qsizetype(position - 1) * size, size));
        });
        QCOMPARE(positions.size(), records);
        // The half record at the end is never visited, so the last position equals the count of
        // whole records.
        QCOMPARE(positions.last(), records);
    }

    void incompleteLastRecordIsNotCounted()
    {
        // Two whole records plus 1000 bytes of zero; the first record starts with a byte of 3
        // followed by Uno.
        QByteArray data(2 * 2764 + 1000, '\0');
        data[0] = 3;
        data.replace(1, 3, "Uno");
        writeBytes(m_path, data);
        const Archive archive(m_path, layout);
        QCOMPARE(archive.count(), 2);
        QCOMPARE(archive.read(1).text(u"Tesserato"), QStringLiteral("Uno"));
        // Appending goes to the record after the last whole one.
        QCOMPARE(archive.append(member(QStringLiteral("Tre"))), 3);
        // The trailing 1000 bytes are overwritten by the third record, so the file ends at exactly
        // three records.
        QCOMPARE(QFileInfo(m_path).size(), 3 * 2764);
    }

    void readingOutsideTheArchiveFails()
    {
        const Archive archive(m_path, layout);
        archive.append(member(QStringLiteral("Uno")));
        // Position 0, a position past the only record and a negative one all throw, and the error
        // names the archive's path.
        for (int position : {0, 2, -1}) {
            try {
                archive.read(position);
                QFAIL("a read outside the archive succeeded");
            } catch (const ArchiveError& e) {
                QCOMPARE(e.path(), m_path);
            }
        }
        ArchiveFile file(m_path, layout);
        // The lower-level ArchiveFile reports the same kind of failure as an exception.
        file.seek(1);
        QVERIFY_THROWS_EXCEPTION(ArchiveError, file.read());
    }

    void existingFileThatCannotBeOpenedIsLeftIntact()
    {
        // Root is not bound by file permissions, so the open would succeed and the test would
        // prove nothing.
        if (::geteuid() == 0)
            QSKIP("file permissions do not bind root");
        const QByteArray data = member(QStringLiteral("Uno")).bytes();
        writeBytes(m_path, data);
        // With only owner read, opening the archive for writing fails and is reported as an Open
        // error.
        QFile::setPermissions(m_path, QFileDevice::ReadOwner);
        try {
            Archive(m_path, layout).count();
            QFAIL("opening a read-only archive for writing succeeded");
        } catch (const ArchiveError& e) {
            QCOMPARE(e.operation(), ArchiveError::Operation::Open);
        }
        // Write permission is restored before reading back, and the file must still hold the one
        // record untouched.
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(fileBytes(m_path), data);
    }

    void busyFileIsLeftIntact()
    {
        // A running program's file cannot be opened for writing, not even by
        // root: an existing archive that cannot be opened must stay as it is.
        const QString busy = m_dir.filePath(QStringLiteral("busy.pro"));
        QFile::remove(busy);
        // The copy of /bin/sleep runs for 30 seconds, keeping the file busy as a running program.
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), busy));
        const QByteArray before = fileBytes(busy);
        QProcess running;
        running.start(busy, {QStringLiteral("30")});
        QVERIFY(running.waitForStarted());
        try {
            Archive(busy, layout).append(member(QStringLiteral("Uno")));
            QFAIL("a busy file was opened for writing");
        } catch (const ArchiveError& e) {
            QCOMPARE(e.operation(), ArchiveError::Operation::Open);
        }
        running.kill();
        running.waitForFinished();
        // The bytes are compared with those read before the attempt, so nothing was truncated or
        // written.
        QCOMPARE(fileBytes(busy), before);
    }

    void pathThatIsNotAFileIsReportedNotReplaced()
    {
        // A folder at the archive's path is reported as an error and is neither removed nor
        // replaced.
        QVERIFY(QDir().mkpath(m_path));  // a folder where the archive should be
        QVERIFY_THROWS_EXCEPTION(ArchiveError, Archive(m_path, layout).count());
        QVERIFY(QFileInfo(m_path).isDir());
        QVERIFY(QDir().rmdir(m_path));

        // A missing parent folder makes creation fail, reported as Create.
        const QString nowhere = m_dir.filePath(QStringLiteral("missing/Tesserati.pro"));
        try {
            Archive(nowhere, layout).append(member(QStringLiteral("Uno")));
            QFAIL("an archive was created in a missing folder");
        } catch (const ArchiveError& e) {
            QCOMPARE(e.operation(), ArchiveError::Operation::Create);
        }
    }

    void failedWriteIsReported()
    {
        // Files may grow to 4000 bytes only: the first record fits, the second does not.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit small = old;
        // 4000 bytes hold one record of 2764 but not two, which need 5528.
        small.rlim_cur = 4000;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const Archive archive(m_path, layout);
        int first = 0;
        bool failed = false;
        try {
            first = archive.append(member(QStringLiteral("Uno")));
            archive.append(member(QStringLiteral("Due")));
        } catch (const ArchiveError& e) {
            failed = e.operation() == ArchiveError::Operation::Write;
        }
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(first, 1);
        QVERIFY2(failed, "a write that did not fit was not reported");
        // What did fit of the second record is not counted as a record.
        QCOMPARE(archive.count(), 1);
        QCOMPARE(archive.read(1).text(u"Tesserato"), QStringLiteral("Uno"));
    }

    void readOnlyModeNeverCreates()
    {
        // Read-only mode on a missing file throws and leaves no file behind.
        QVERIFY_THROWS_EXCEPTION(ArchiveError, Archive(m_path, layout, ArchiveFile::Mode::ReadOnly).count());
        QVERIFY(!QFileInfo::exists(m_path));
    }

    void userMessage()
    {
        QCOMPARE(ArchiveError::userMessage(),
                 QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                "installazione del programma."));
    }
};

QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
