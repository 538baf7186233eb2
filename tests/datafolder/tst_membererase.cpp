// Erasing a member's personal data: the record's bytes after the erase, the
// photo and the attachments no other record names, what still holds the
// member (deadlines, shift tables, exports, backups), the capped lists, and
// norvalis-cli erase member.
#include "cli/clirunner.h"
#include "datafolder/backup.h"
#include "datafolder/erasefixture.h"
#include "datafolder/membererase.h"
#include "members/attachments.h"
#include "members/memberrecord.h"
#include "storage/appdir.h"
#include "storage/folderlock.h"
#include "testsupport.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads the whole members file and cuts out the record at a 1-based position. Position 2 starts at
// offset kRecordSize and spans kRecordSize bytes. A position past the end gives a short or empty
// array, so a comparison fails instead of throwing.
QByteArray recordBytes(int position)
{
    return fileBytes(AppDir::filePath(QLatin1String(members::kFileName)))
        .mid((position - 1) * members::kRecordSize, members::kRecordSize);
}

// The record the erase leaves: every byte zero but the annulled flag "Sì"
// at 1255 and, when kept, the card number at 102.
QByteArray erasedBytes(const QByteArray& card)
{
    // Starts from an all-zero record, so any byte the erase leaves behind outside the placed
    // fields shows up as a mismatch.
    QByteArray expected(members::kRecordSize, '\0');
    place(expected, 1255, bytes({0x02, 0x53, 0xEC}));
    // An empty card stands for an erase that drops the card number too, so only the flag is
    // placed. Otherwise the card goes in as a 50-wide field.
    if (!card.isEmpty())
        place(expected, 102, field(card, 50));
    return expected;
}

// Resolves the name inside the folder AppDir points to, which is each test's own temporary folder.
bool exists(const QString& name)
{
    return QFileInfo::exists(AppDir::filePath(name));
}

}  // namespace

class TestMemberErase : public QObject {
    Q_OBJECT

    QTemporaryDir* m_dir = nullptr;

private slots:
    // Each test gets a fresh temporary folder and a freshly written fixture, so an erase in one
    // test cannot show up in the next. AppDir is set first because the fixture writes through it.
    void init()
    {
        m_dir = new QTemporaryDir;
        AppDir::set(m_dir->path());
        erasefixture::write();
    }
    void cleanup()
    {
        // Deleting the QTemporaryDir removes the folder and everything the test wrote in it.
        delete m_dir;
        m_dir = nullptr;
    }

    // One row erases with keepCard false and expects no card. The other keeps the card and expects
    // the fixture's "T-042" back in the record.
    void erasesTheRecordInPlace_data()
    {
        QTest::addColumn<bool>("keepCard");
        QTest::addColumn<QByteArray>("card");
        QTest::newRow("everything") << false << QByteArray();
        QTest::newRow("card kept") << true << QByteArray("T-042");
    }
    void erasesTheRecordInPlace()
    {
        QFETCH(bool, keepCard);
        QFETCH(QByteArray, card);
        // The neighbours are taken before the erase, to prove that only record 2 is overwritten.
        const QByteArray first = recordBytes(1), third = recordBytes(3);
        const erasure::Outcome outcome = erasure::erase(erasefixture::Position, keepCard);
        QCOMPARE(outcome.name, QStringLiteral("Rossi Mario"));
        // The file is still three records long: the record is overwritten in place, not removed,
        // so later members keep their positions.
        QCOMPARE(fileBytes(AppDir::filePath(QLatin1String(members::kFileName))).size(), 3 * members::kRecordSize);
        QCOMPARE(recordBytes(2), erasedBytes(card));
        QCOMPARE(recordBytes(1), first);
        QCOMPARE(recordBytes(3), third);
        // A completed erase leaves no journal file beside the members file.
        QVERIFY(!QFileInfo::exists(AppDir::filePath(QLatin1String(members::kFileName)) + ".journal"));
    }

    // His photo and his own attachment go; a file another member or a shift
    // table names stays, and so does everything of the others.
    void removesPhotoAndOwnAttachmentsOnly()
    {
        const erasure::Outcome outcome = erasure::erase(erasefixture::Position, false);
        QVERIFY(!exists("2.jpg"));
        QVERIFY(exists("1.jpg") && exists("3.jpg"));
        QVERIFY(!QFileInfo::exists(attachments::pathOf("documento_rossi.pdf")));
        for (const char* kept : {"condiviso.pdf", "piano.pdf", "altro.pdf"})
            QVERIFY2(QFileInfo::exists(attachments::pathOf(QLatin1String(kept))), kept);
        // QStringList comparison is order-sensitive, so the order of removedFiles and keptFiles is
        // checked too. The photo comes before the attachment, and the shared file before the one
        // the shift table names.
        QCOMPARE(outcome.removedFiles,
                 (QStringList{AppDir::filePath("2.jpg"), attachments::pathOf("documento_rossi.pdf")}));
        QCOMPARE(outcome.keptFiles,
                 (QStringList{attachments::pathOf("condiviso.pdf"), attachments::pathOf("piano.pdf")}));
        // The message built from the outcome names the shared file that was kept.
        QVERIFY(erasure::doneMessage(outcome).contains("condiviso.pdf"));
    }

    // A file of his that cannot be removed (here a folder where the photo
    // should be) stops the erase before the record is written, named in the
    // failure; what was removed stays removed. The record still names the
    // rest, so the same erase run again, once the cause is gone, finishes:
    // the state a program stopped between the files and the record leaves.
    void aFileThatStaysKeepsTheRecordAndAnotherEraseFinishes()
    {
        const QByteArray before = recordBytes(erasefixture::Position);
        // Replacing the photo with a folder that has a child inside makes removing "2.jpg" fail.
        QVERIFY(QFile::remove(AppDir::filePath("2.jpg")));
        QVERIFY(QDir(AppDir::path()).mkpath("2.jpg/dentro"));
        try {
            erasure::erase(erasefixture::Position, false);
            QFAIL("the erase went on with the photo still there");
        } catch (const erasure::FilesNotRemoved& e) {
            const QString what = QString::fromUtf8(e.what());
            // The path is looked for in native separators, as the message shows it.
            QVERIFY2(what.contains(QDir::toNativeSeparators(AppDir::filePath("2.jpg"))), e.what());
            QVERIFY2(what.contains("non sono stati cancellati"), e.what());
        }
        // The record is unchanged because the failure came before the record write. The attachment
        // removed before the failure stays removed.
        QCOMPARE(recordBytes(erasefixture::Position), before);
        QVERIFY(!QFileInfo::exists(attachments::pathOf("documento_rossi.pdf")));

        // The command on the same state refuses with status 1, names the photo on stderr and
        // leaves the record alone.
        const CliResult refused = runCommand(m_dir->path(), {"erase", "member", "2", "--yes"});
        QCOMPARE(refused.status, 1);
        QVERIFY(refused.err.contains("2.jpg"));
        QCOMPARE(recordBytes(erasefixture::Position), before);

        // With the folder gone, the second erase finishes. It reports no removed files, since the
        // photo and the attachment are already gone. It still reports the shared files it kept.
        QVERIFY(QDir(AppDir::filePath("2.jpg")).removeRecursively());
        const erasure::Outcome outcome = erasure::erase(erasefixture::Position, false);
        QCOMPARE(recordBytes(erasefixture::Position), erasedBytes(QByteArray()));
        QVERIFY(outcome.removedFiles.isEmpty());
        QCOMPARE(outcome.keptFiles,
                 (QStringList{attachments::pathOf("condiviso.pdf"), attachments::pathOf("piano.pdf")}));
    }

    void findsWhatStillHoldsTheMember()
    {
        // The record is read before any erase, because findTraces is given the member's own data
        // to search for.
        const Record member = Archive(AppDir::filePath(QLatin1String(members::kFileName)), members::recordLayout())
                                  .read(erasefixture::Position);
        // A workbook holds him by his tax code in its shared strings.
        {
            // The workbook is a zip holding only its shared strings. The closing brace destroys
            // the QuaZipFile and then the QuaZip, so the archive is complete before findTraces
            // opens it.
            QuaZip xlsx(AppDir::filePath("Tesserati.xlsx"));
            QVERIFY(xlsx.open(QuaZip::mdCreate));
            QuaZipFile strings(&xlsx);
            QVERIFY(strings.open(QIODevice::WriteOnly, QuaZipNewInfo("xl/sharedStrings.xml")));
            strings.write("<sst><si><t>RSSMRA80A01H501U</t></si></sst>");
        }
        const erasure::Traces traces = erasure::findTraces(erasefixture::Position, member);
        // There are 27 deadline lines in all, listed by year and then by number.
        QCOMPARE(traces.deadlines.size(), 27);
        QCOMPARE(traces.deadlines.mid(0, 3),
                 (QStringList{"2024.sca n. 1: 10/01/2024 Quota annuale", "2024.sca n. 2: 11/01/2024 Rimborso",
                              "2025.sca n. 1: 05/02/2025 Rata"}));
        QCOMPARE(traces.dailyTables, QStringList{"2024.ore n. 1: Mensa (04/03/2024)"});
        QCOMPARE(traces.weeklyTables, QStringList{"2024.set n. 1: Settimana 10 (04/03/2024 - 10/03/2024)"});
        QCOMPARE(traces.exports, (QStringList{AppDir::filePath("Tesserati.xls"), AppDir::filePath("Tesserati.xlsx")}));
        QCOMPARE(traces.backups, QStringList{Backup::dailyPath(QDate(2025, 3, 1))});

        // The question lists only the first 20 deadlines. Two come from 2024 and 18 from 2025, so
        // the list ends at "2025.sca n. 18" and then reads "e altre 7" for the remaining 27 − 20.
        // Lines are separated by CRLF, and a blank line comes before the next section.
        const QString question = erasure::question(member.text(u"Tesserato"), traces);
        QVERIFY(question.startsWith("Cancellare i dati personali del socio Rossi Mario?"));
        QVERIFY(question.contains("non pu\u00F2 essere annullata"));
        QVERIFY(question.contains(
            "\r\n2025.sca n. 18: 05/02/2025 Rata\r\ne altre 7\r\n\r\nTabelle dei turni giornalieri:"));
        QVERIFY(!question.contains("2025.sca n. 19"));

        // After the erase a new backup no longer holds him; the old one still does.
        erasure::erase(erasefixture::Position, true);
        QVERIFY(Backup::write(Backup::dailyPath(QDate(2025, 3, 2))));
        const erasure::Traces after = erasure::findTraces(erasefixture::Position, member);
        QCOMPARE(after.backups, QStringList{Backup::dailyPath(QDate(2025, 3, 1))});
        // Sheets of other members only are not named.
        QVERIFY(erasefixture::putFile(AppDir::filePath("Tesserati.xls"), "<td>Bianchi Anna</td><td>Rossi</td>"));
        QVERIFY(QFile::remove(AppDir::filePath("Tesserati.xlsx")));
        QVERIFY(erasure::findTraces(erasefixture::Position, member).exports.isEmpty());
    }

    void matchesWorkersAndCapsLists()
    {
        // Matching trims the text and ignores case, and it accepts a trailing note in brackets. A
        // surname alone, or a blank member name, does not match.
        QVERIFY(erasure::workerMatches("  ROSSI Mario ", "rossi mario"));
        QVERIFY(erasure::workerMatches("Rossi Mario (sera)", " Rossi Mario"));
        QVERIFY(!erasure::workerMatches("Rossi", "Rossi Mario"));
        QVERIFY(!erasure::workerMatches("Rossi Mario", "  "));
        // The list is split on commas, and each worker is compared whole. "Rossi Maria" does not
        // match "rossi mario".
        QVERIFY(erasure::workersMatch("Bianchi Anna, Rossi Mario", "rossi mario"));
        QVERIFY(!erasure::workersMatch("Bianchi Anna,Rossi Maria", "rossi mario"));
        QStringList lines;
        for (int i = 1; i <= 21; ++i)
            lines << QString::number(i);
        // Up to 20 lines pass through unchanged. Twenty-one become the first 20 plus "e altre 1".
        QCOMPARE(erasure::capped(lines.mid(0, 20)), lines.mid(0, 20));
        QCOMPARE(erasure::capped(lines), lines.mid(0, 20) + QStringList{"e altre 1"});
        QCOMPARE(erasure::backupsQuestion(3),
                 QStringLiteral("Eliminare le 3 copie di sicurezza che contengono ancora i dati del socio?"));
    }

    void commandLine()
    {
        const QString dir = m_dir->path();
        const QByteArray before = recordBytes(2);
        // Status 2 means a usage error: no --yes, or a position that is not a number. Status 1
        // means refused: position 9 in a three-record file, or a folder locked by someone else.
        const CliResult unconfirmed = runCommand(dir, {"erase", "member", "2"});
        QCOMPARE(unconfirmed.status, 2);
        QVERIFY(unconfirmed.err.contains("--yes"));
        QCOMPARE(runCommand(dir, {"erase", "member", "zero", "--yes"}).status, 2);
        QCOMPARE(runCommand(dir, {"erase", "member", "9", "--yes"}).status, 1);
        {
            // The lock lives only in this scope and is released at the closing brace, so the later
            // run can take it.
            const DataFolderLock other(dir);
            QVERIFY(other.held());
            QCOMPARE(runCommand(dir, {"erase", "member", "2", "--yes"}).status, 1);
        }
        // None of the refused runs touched the record or the photo.
        QCOMPARE(recordBytes(2), before);
        QVERIFY(exists("2.jpg"));

        // With --keep-card the record keeps "T-042". Stderr then reports what still holds him: a
        // deadline from each year, both kinds of shift table, the export, the old backup and the
        // kept shared attachment.
        const CliResult done = runCommand(dir, {"erase", "member", "2", "--yes", "--keep-card"});
        QCOMPARE(done.status, 0);
        QCOMPARE(recordBytes(2), erasedBytes("T-042"));
        QVERIFY(!exists("2.jpg"));
        const QString err = QString::fromUtf8(done.err);
        for (const QString& named : {QStringLiteral("2024.sca n. 1: 10/01/2024 Quota annuale"),
                                     QStringLiteral("2025.sca n. 25: 05/02/2025 Rata"), QStringLiteral("2024.ore n. 1"),
                                     QStringLiteral("2024.set n. 1"), AppDir::filePath("Tesserati.xls"),
                                     Backup::dailyPath(QDate(2025, 3, 1)), attachments::pathOf("condiviso.pdf")})
            QVERIFY2(err.contains(named), qPrintable(named));
        // It deletes none of them.
        QVERIFY(exists("Tesserati.xls"));
        // The command only reports these traces; the export and the backup are still on disk.
        QVERIFY(QFileInfo::exists(Backup::dailyPath(QDate(2025, 3, 1))));
    }
};

QTEST_GUILESS_MAIN(TestMemberErase)
#include "tst_membererase.moc"
