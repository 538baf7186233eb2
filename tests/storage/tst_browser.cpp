/*
 * Tests RecordBrowser, which moves through an archive file record by record and saves the record
 * on screen. Each step answers with a BrowseOutcome giving its kind, an optional record, a notice,
 * a message and the position shown. A two-field layout of 17 bytes keeps records easy to write by
 * hand, and kThree holds three of them as they lie in the file. Between steps the tests change,
 * empty or remove the file, or put a folder in its place. They check that the browser's position
 * moves only on success. run maps an operation name to a browser call so data-driven rows can
 * cover all of them.
 */
#include "storage/archiveerror.h"
#include "storage/browser.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A small layout of the tests' own: 11 + 6 = 17 bytes a record.
constexpr auto kFields = layout::fields(layout::text("Nome", 10), layout::text("Nota", 5));
// kSize is stated by hand, and the static_assert ties it to the size the layout computes, so the
// offsets used with kThree.mid stay right.
constexpr int kSize = 17;
static_assert(layout::recordSize(kFields) == kSize);

const RecordLayout& testLayout()
{
    // Built once on first use and shared by every browser and record in these tests.
    static const RecordLayout layout(QStringLiteral("Prova"), kFields);
    return layout;
}

// stored gives a record's bytes as written to the file, field by field in layout order.
QByteArray stored(const QByteArray& name, const QByteArray& note)
{
    return field(name, 10) + field(note, 5);
}

Record card(const QString& name, const QString& note)
{
    Record r(testLayout());
    r.setText(u"Nome", name);
    r.setText(u"Nota", note);
    return r;
}

// Three records as they lie in the file.
const QByteArray kAnna = stored("Anna", "a");
const QByteArray kBruno = stored("Bruno", "bb");
const QByteArray kCarla = stored("Carla", "ccc");
// kAnna, kBruno and kCarla lie at offsets 0, 17 and 34.
const QByteArray kThree = kAnna + kBruno + kCarla;

// Truncate makes the file hold exactly the given bytes, so an empty array empties an existing
// archive.
bool writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// run turns a row's operation name into a browser call; "save" always saves the Dario record and
// "showAt1" shows record 1.
BrowseOutcome run(RecordBrowser& browser, const QString& operation)
{
    if (operation == u"first")
        return browser.first();
    if (operation == u"previous")
        return browser.previous();
    if (operation == u"next")
        return browser.next();
    if (operation == u"last")
        return browser.last();
    if (operation == u"save")
        return browser.save(card(QStringLiteral("Dario"), QStringLiteral("d")));
    if (operation == u"showAt1")
        return browser.showAt(1);
    // An unknown name stops the whole test run instead of returning an outcome.
    qFatal("unknown operation");
}

using Kind = BrowseOutcome::Kind;
using Notice = BrowseOutcome::Notice;

}  // namespace

// Registered so that std::optional<int> can be a data column and be compared by QCOMPARE.
Q_DECLARE_METATYPE(std::optional<int>)

namespace QTest {
// QCOMPARE prints mismatching values through toString, which here gives the number or "no
// position".
template <>
inline char* toString(const std::optional<int>& position)
{
    return qstrdup(position ? QByteArray::number(*position).constData() : "no position");
}
}  // namespace QTest

class TestBrowser : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;

    // The outcome shows the given record of kThree (1-based) with no message.
    static void verifyShown(const BrowseOutcome& out, const RecordBrowser& browser, int position)
    {
        QCOMPARE(out.kind, Kind::Shown);
        QVERIFY(out.record.has_value());
        // The shown bytes are that record's slice of kThree; position 2, for example, is bytes 17
        // to 33.
        QCOMPARE(out.record->bytes(), kThree.mid((position - 1) * kSize, kSize));
        QCOMPARE(out.notice, Notice::None);
        QVERIFY(out.message.isEmpty());
        // The outcome's position, the browser's position and the position text must all agree.
        QCOMPARE(out.position, std::optional<int>(position));
        QCOMPARE(browser.position(), std::optional<int>(position));
        QCOMPARE(out.positionText(), QString::number(position));
    }

    // Unchanged carries no record and no message, and the browser keeps the given position.
    static void verifyUnchanged(const BrowseOutcome& out, const RecordBrowser& browser, int position)
    {
        QCOMPARE(out.kind, Kind::Unchanged);
        QVERIFY(!out.record.has_value());
        QCOMPARE(out.notice, Notice::None);
        QVERIFY(out.message.isEmpty());
        QCOMPARE(browser.position(), std::optional<int>(position));
    }

private slots:
    void init()
    {
        // The archive file is removed before each test so that every test starts without it.
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("Prova.pro"));
        QFile::remove(m_path);
    }

    void messageTexts()
    {
        QCOMPARE(BrowseText::EmptyArchive, QStringLiteral("L'archivio non contiene nessuna scheda."));
        QCOMPARE(BrowseText::ChangesSaved,
                 QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
        QCOMPARE(BrowseText::RecordInserted, QString::fromUtf8("La scheda corrente è stata inserita in archivio."));
    }

    void emptyArchive_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("fromShown");  // else from a new record, archive missing
        QTest::addColumn<std::optional<int>>("after");

        // none is the empty position that a new record has.
        const std::optional<int> none;
        QTest::newRow("first, new record") << "first" << false << none;
        QTest::newRow("previous, new record") << "previous" << false << none;
        QTest::newRow("next, new record") << "next" << false << none;
        QTest::newRow("last, new record") << "last" << false << none;
        // Record 2 was shown, then the file was emptied behind the screen's back.
        QTest::newRow("first keeps the position") << "first" << true << std::optional<int>(2);
        QTest::newRow("previous keeps the position") << "previous" << true << std::optional<int>(2);
        // After the file is emptied, next drops to no position while the other moves keep position
        // 2.
        QTest::newRow("next empties the position") << "next" << true << none;
        QTest::newRow("last keeps the position") << "last" << true << std::optional<int>(2);
    }

    void emptyArchive()
    {
        QFETCH(QString, operation);
        QFETCH(bool, fromShown);
        QFETCH(std::optional<int>, after);

        RecordBrowser browser(m_path, testLayout());
        // Record 2 is shown from a three-record file and then the file is emptied, so the browser
        // still holds position 2.
        if (fromShown) {
            QVERIFY(writeBytes(m_path, kThree));
            QCOMPARE(browser.showAt(2).kind, Kind::Shown);
            QVERIFY(writeBytes(m_path, QByteArray()));
        }
        const BrowseOutcome out = run(browser, operation);
        QCOMPARE(out.kind, Kind::Empty);
        QCOMPARE(out.notice, Notice::Information);
        QCOMPARE(out.message, BrowseText::EmptyArchive);
        QVERIFY(!out.record.has_value());
        QCOMPARE(browser.position(), after);
        QCOMPARE(out.position, after);
        // A missing archive is created by the first operation, empty.
        QVERIFY(QFileInfo(m_path).isFile());
        QCOMPARE(QFileInfo(m_path).size(), 0);
    }

    void newRecordGoesToTheFirst_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("next") << "next";
        QTest::newRow("previous") << "previous";
    }

    void newRecordGoesToTheFirst()
    {
        QFETCH(QString, operation);
        QVERIFY(writeBytes(m_path, kThree));
        RecordBrowser browser(m_path, testLayout());
        // last followed by reset makes the browser forget its position, as for a new record, and
        // its position text becomes empty.
        browser.last();
        browser.reset();
        QCOMPARE(browser.position(), std::nullopt);
        QCOMPARE(browser.positionText(), QString());
        // From no position, both next and previous show record 1.
        verifyShown(run(browser, operation), browser, 1);
    }

    void walkingThroughLeavesTheFileAsItIs()
    {
        QVERIFY(writeBytes(m_path, kThree));
        RecordBrowser browser(m_path, testLayout());

        verifyShown(browser.first(), browser, 1);
        verifyUnchanged(browser.previous(), browser, 1);  // before the first: nothing, no message
        verifyShown(browser.next(), browser, 2);
        verifyShown(browser.next(), browser, 3);
        verifyUnchanged(browser.next(), browser, 3);  // past the last: nothing, no message
        verifyShown(browser.previous(), browser, 2);
        verifyShown(browser.last(), browser, 3);
        verifyShown(browser.showAt(1), browser, 1);
        verifyShown(browser.next(), browser, 2);

        // Browsing only reads, so the file stays byte for byte as written.
        QCOMPARE(fileContent(m_path), kThree);
    }

    void archiveChangedBehindTheScreen()
    {
        QVERIFY(writeBytes(m_path, kThree));
        RecordBrowser browser(m_path, testLayout());
        browser.last();
        QVERIFY(writeBytes(m_path, kAnna));  // one record left, position still 3

        // With one record left, next from position 3 finds nothing after it and stays at 3, while
        // previous shows record 1, the only one left.
        verifyUnchanged(browser.next(), browser, 3);
        verifyShown(browser.previous(), browser, 1);

        // At the first record "previous" does nothing and does not even open the
        // archive: not an empty-archive message, not a failure.
        QVERIFY(writeBytes(m_path, QByteArray()));
        verifyUnchanged(browser.previous(), browser, 1);
        // Even with a folder in place of the file, previous at position 1 gives Unchanged, since
        // the archive is not opened.
        QVERIFY(QFile::remove(m_path));
        QVERIFY(QDir().mkpath(m_path));
        verifyUnchanged(browser.previous(), browser, 1);
        QVERIFY(QDir().rmdir(m_path));
    }

    void saveAppendsThenOverwritesTheSameRecord()
    {
        QVERIFY(writeBytes(m_path, kAnna + kBruno));
        RecordBrowser browser(m_path, testLayout());

        // A save with no position appends and reports RecordInserted, and the browser then sits on
        // the new record 3.
        BrowseOutcome out = browser.save(card(QStringLiteral("Dario"), QStringLiteral("d")));
        QCOMPARE(out.kind, Kind::Saved);
        QCOMPARE(out.notice, Notice::Information);
        QCOMPARE(out.message, BrowseText::RecordInserted);
        QCOMPARE(browser.position(), std::optional<int>(3));
        QCOMPARE(out.positionText(), QStringLiteral("3"));
        QCOMPARE(fileContent(m_path), kAnna + kBruno + stored("Dario", "d"));

        // A second save at that position overwrites record 3 in place and reports ChangesSaved;
        // the file does not grow.
        out = browser.save(card(QStringLiteral("Dario Neri"), QStringLiteral("dd")));
        QCOMPARE(out.kind, Kind::Saved);
        QCOMPARE(out.notice, Notice::Information);
        QCOMPARE(out.message, BrowseText::ChangesSaved);
        QCOMPARE(browser.position(), std::optional<int>(3));
        QCOMPARE(fileContent(m_path), kAnna + kBruno + stored("Dario Neri", "dd"));

        // A record shown by browsing is overwritten in place.
        browser.first();
        // The empty note is stored as an empty field, matching stored with an empty note.
        out = browser.save(card(QStringLiteral("Anna Rossi"), QString()));
        QCOMPARE(out.message, BrowseText::ChangesSaved);
        QCOMPARE(browser.position(), std::optional<int>(1));
        QCOMPARE(fileContent(m_path), stored("Anna Rossi", "") + kBruno + stored("Dario Neri", "dd"));
    }

    void saveIntoMissingArchiveCreatesIt()
    {
        RecordBrowser browser(m_path, testLayout());
        // Saving into a missing archive creates it, holding just this record at position 1.
        const BrowseOutcome out = browser.save(card(QStringLiteral("Anna"), QStringLiteral("a")));
        QCOMPARE(out.message, BrowseText::RecordInserted);
        QCOMPARE(browser.position(), std::optional<int>(1));
        QCOMPARE(fileContent(m_path), kAnna);
    }

    void changingArchiveForgetsThePosition()
    {
        const QString other = m_dir.filePath(QStringLiteral("Altro.pro"));
        QVERIFY(writeBytes(m_path, kThree));
        QVERIFY(writeBytes(other, kCarla));
        RecordBrowser browser(m_path, testLayout());
        browser.last();

        // setPath drops the position, so a record shown in the old archive is not overwritten in
        // the new one.
        browser.setPath(other);
        QCOMPARE(browser.path(), other);
        QCOMPARE(browser.position(), std::nullopt);
        // The next save is a new record of the other archive.
        QCOMPARE(browser.save(card(QStringLiteral("Anna"), QStringLiteral("a"))).message, BrowseText::RecordInserted);
        QCOMPARE(fileContent(other), kCarla + kAnna);
        // The first archive is left untouched.
        QCOMPARE(fileContent(m_path), kThree);
    }

    void failureChangesNothing_data()
    {
        QTest::addColumn<bool>("asFolder");   // the path is a folder; else its folder is missing
        QTest::addColumn<bool>("fromShown");  // record 2 on screen; else a new record
        QTest::addColumn<QString>("operation");
        // Every combination of two kinds of failure, two starting states and six operations, 24
        // rows in all.
        for (bool asFolder : {true, false})
            for (bool fromShown : {false, true})
                for (const char* operation : {"first", "previous", "next", "last", "save", "showAt1"})
                    QTest::addRow("%s, %s, %s", asFolder ? "path is a folder" : "folder missing",
                                  fromShown ? "record shown" : "new record", operation)
                        << asFolder << fromShown << QString::fromLatin1(operation);
    }

    void failureChangesNothing()
    {
        QFETCH(bool, asFolder);
        QFETCH(bool, fromShown);
        QFETCH(QString, operation);

        // The archive sits in its own subfolder so that removing the folder makes it unusable;
        // removeRecursively also clears whatever an earlier row left there.
        const QString folder = m_dir.filePath(QStringLiteral("anno"));
        const QString path = folder + QStringLiteral("/Prova.pro");
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeBytes(path, kThree));
        RecordBrowser browser(path, testLayout());
        std::optional<int> before;
        if (fromShown) {
            verifyShown(browser.showAt(2), browser, 2);
            before = 2;
        }
        // The archive becomes unusable behind the screen's back.
        QVERIFY(QDir(folder).removeRecursively());
        // With asFolder a folder is made at the archive's own path; otherwise the folder holding
        // it stays missing.
        if (asFolder)
            QVERIFY(QDir().mkpath(path));

        const BrowseOutcome out = run(browser, operation);
        // Each operation, from either starting state, fails with the archive's user message, shows
        // no record and leaves the position as it was.
        QCOMPARE(out.kind, Kind::Failed);
        QCOMPARE(out.notice, Notice::Error);
        QCOMPARE(out.message, ArchiveError::userMessage());
        QVERIFY(!out.record.has_value());
        QCOMPARE(out.position, before);
        QCOMPARE(browser.position(), before);
        // The failure neither removes the folder at the path nor recreates the missing parent.
        QCOMPARE(QFileInfo(path).isDir(), asFolder);
        QCOMPARE(QFileInfo::exists(folder), asFolder);
    }

    void readingOutsideTheArchiveFails()
    {
        QVERIFY(writeBytes(m_path, kThree));
        RecordBrowser browser(m_path, testLayout());
        browser.showAt(2);
        // Position 0 and one past the three records both fail and leave the browser at position 2.
        for (int position : {0, 4}) {
            const BrowseOutcome out = browser.showAt(position);
            QCOMPARE(out.kind, Kind::Failed);
            QCOMPARE(out.message, ArchiveError::userMessage());
            QCOMPARE(browser.position(), std::optional<int>(2));
        }
    }
};

QTEST_GUILESS_MAIN(TestBrowser)
#include "tst_browser.moc"
