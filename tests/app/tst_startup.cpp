// The program's start on its data folder: a second copy on a folder in use
// says so and touches nothing; the first start of a day makes the day's
// backup; a backup that fails is reported and the program goes on. Its end
// after a run that changed the data makes the backup of the day's work, and
// a failure there is reported before it closes.

#include "datafolder/backup.h"
#include "storage/dates.h"
#include "datafolder/datafolderfixture.h"
#include "app/startup.h"
#include "storage/appdir.h"
#include "storage/folderlock.h"
#include "storage/runwrites.h"
#include "storage/safefile.h"
#include "support/programwindows.h"

#include <QtTest>

class TestStartup : public ProgramWindowsTest {
    Q_OBJECT

    QString data() const { return m_dir->path(); }

public:
    // The data folder is claimed before the program makes any window.
    TestStartup() : ProgramWindowsTest(ProgramWindowsOptions::withoutWindows()) {}

private slots:
    void init()
    {
        Clock::set(QDateTime(QDate(2025, 3, 7), QTime(8, 30)));
        ProgramWindowsTest::init();
        QVERIFY(fillDataFolder(data()));
        RunWrites::clear();
    }

    void secondProgramSaysSoAndTouchesNothing()
    {
        const DataFolderLock first;
        QVERIFY(first.held());
        const FolderState before = folderState(data());

        const DataFolderLock second;
        QVERIFY(!startOnDataFolder(second));
        QCOMPARE(m_ui->messages->shown.size(), 1);
        const ShownMessage& shown = m_ui->messages->shown.first();
        QCOMPARE(shown.kind, MessageKind::Warning);
        QVERIFY2(shown.text.startsWith(QStringLiteral("Attenzione: Norvalis \u00E8 gi\u00E0 in uso su questa cartella "
                                                      "dati (%1): la sta usando il programma ")
                                           .arg(data())),
                 qPrintable(shown.text));
        QVERIFY2(shown.text.endsWith(QStringLiteral("e riprovare.")), qPrintable(shown.text));
        QCOMPARE(folderState(data()), before);
    }

    void firstStartOfTheDayMakesTheBackup()
    {
        {
            const DataFolderLock lock;
            QVERIFY(startOnDataFolder(lock));
        }
        QVERIFY(m_ui->messages->shown.isEmpty());
        const QString today = Backup::dailyPath(QDate(2025, 3, 7));
        QVERIFY(QFile::exists(today));
        const QDateTime made = QFileInfo(today).lastModified();

        // Later the same day: no new backup. The next day: one more.
        Clock::set(QDateTime(QDate(2025, 3, 7), QTime(17, 0)));
        {
            const DataFolderLock lock;
            QVERIFY(startOnDataFolder(lock));
        }
        QCOMPARE(QFileInfo(today).lastModified(), made);
        Clock::set(QDateTime(QDate(2025, 3, 8), QTime(8, 0)));
        const DataFolderLock lock;
        QVERIFY(startOnDataFolder(lock));
        QVERIFY(QFile::exists(Backup::dailyPath(QDate(2025, 3, 8))));
        QVERIFY(m_ui->messages->shown.isEmpty());
    }

    void failedBackupIsReportedAndTheProgramGoesOn()
    {
        // Backup is a file, not a folder: no backup can be written into it.
        QVERIFY(QDir(Backup::folder()).removeRecursively());
        QVERIFY(setFileContent(data() + QStringLiteral("/Backup"), "non una cartella"));
        const DataFolderLock lock;
        QVERIFY(startOnDataFolder(lock));
        QCOMPARE(m_ui->messages->shown.size(), 1);
        const ShownMessage& shown = m_ui->messages->shown.first();
        QCOMPARE(shown.kind, MessageKind::Warning);
        QVERIFY2(shown.text.startsWith(QStringLiteral("Attenzione: non \u00E8 stato possibile fare la copia di "
                                                      "sicurezza giornaliera dei dati nella cartella Backup (")),
                 qPrintable(shown.text));
        QVERIFY2(shown.text.contains(QStringLiteral("Norvalis_2025-03-07.zip")), qPrintable(shown.text));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void endOfRunBackupOnlyAfterAWrite()
    {
        Clock::set(QDateTime(QDate(2025, 3, 7), QTime(18, 30)));
        const QString evening = Backup::endOfDayPath(QDate(2025, 3, 7));
        makeEndOfRunBackup();
        QVERIFY(!QFile::exists(evening));
        QVERIFY(SafeFile::replace(data() + QStringLiteral("/Tesserini.ini"),
                                  [](QIODevice& d) { return d.write("[Ente]") == 6; }));
        makeEndOfRunBackup();
        QVERIFY(QFile::exists(evening));
        QVERIFY(m_ui->messages->shown.isEmpty());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void failedEndOfRunBackupIsReported()
    {
        QVERIFY(QDir(Backup::folder()).removeRecursively());
        QVERIFY(setFileContent(data() + QStringLiteral("/Backup"), "non una cartella"));
        QVERIFY(SafeFile::replace(data() + QStringLiteral("/Tesserini.ini"),
                                  [](QIODevice& d) { return d.write("[Ente]") == 6; }));
        makeEndOfRunBackup();
        QCOMPARE(m_ui->messages->shown.size(), 1);
        const ShownMessage& shown = m_ui->messages->shown.first();
        QCOMPARE(shown.kind, MessageKind::Warning);
        QVERIFY2(shown.text.startsWith(QStringLiteral("Attenzione: non \u00E8 stato possibile fare la copia di "
                                                      "sicurezza del lavoro di oggi nella cartella Backup (")),
                 qPrintable(shown.text));
        QVERIFY2(shown.text.contains(QStringLiteral("Norvalis_2025-03-07_fine.zip")), qPrintable(shown.text));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
