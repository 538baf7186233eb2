// One program at a time on a data folder: a second lock is refused with a
// message that names the folder and the program holding it, in this process
// or another; the lock goes with its holder however the holder ends, so no
// lock file left behind, empty or not, keeps the next program out.

#include "storage/appdir.h"
#include "storage/folderlock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileDevice>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString InUseStart = QStringLiteral("Attenzione: Norvalis \u00E8 gi\u00E0 in uso su questa cartella dati (");

QString namedProcess(qint64 pid)
{
    return QStringLiteral("(processo %1)").arg(pid);
}

// A child process that takes the lock of `folder` and stays until it is
// killed; it closes `ready` once it has tried.
pid_t holdingChild(const QString& folder, int ready = -1)
{
    const pid_t child = ::fork();
    if (child == 0) {
        auto* lock = new DataFolderLock(folder);
        if (ready >= 0)
            ::close(ready);
        if (!lock->held())
            ::_exit(1);
        for (;;)
            ::pause();
    }
    return child;
}

bool killAndReap(pid_t child)
{
    int status = 0;
    return ::kill(child, SIGKILL) == 0 && ::waitpid(child, &status, 0) == child;
}

}  // namespace

class TestFolderLock : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString lockPath() const { return m_dir.filePath(QLatin1String(DataFolderLock::FileName)); }

private slots:
    void init()
    {
        AppDir::set(m_dir.path());
        QFile::remove(lockPath());
    }

    void secondLockOnTheSameFolderIsRefused()
    {
        auto first = std::make_unique<DataFolderLock>();
        QCOMPARE(first->state(), DataFolderLock::State::Held);
        QVERIFY(first->refusal().isEmpty());
        QVERIFY(QFile::exists(lockPath()));

        const DataFolderLock second(m_dir.path());
        QCOMPARE(second.state(), DataFolderLock::State::InUse);
        QVERIFY2(second.refusal().startsWith(InUseStart + m_dir.path()
                                             + QStringLiteral("): la sta usando il "
                                                              "programma tst_folderlock ")),
                 qPrintable(second.refusal()));
        QVERIFY2(second.refusal().contains(namedProcess(QCoreApplication::applicationPid())),
                 qPrintable(second.refusal()));
        QVERIFY(!second.refusal().contains(QLatin1Char('\n')));
        // It names the holder's computer and process: private, like every data file.
        struct stat mode {};
        QCOMPARE(::stat(QFile::encodeName(lockPath()).constData(), &mode), 0);
        QCOMPARE(mode.st_mode & 0777, mode_t(0600));

        QTemporaryDir other;
        QVERIFY(DataFolderLock(other.path()).held());

        first.reset();
        QVERIFY(!QFile::exists(lockPath()));
        QVERIFY(DataFolderLock().held());
    }

    void programsInTwoProcessesExcludeEachOther()
    {
        int pipe[2];
        QCOMPARE(::pipe(pipe), 0);
        const pid_t child = holdingChild(m_dir.path(), pipe[1]);
        QVERIFY(child > 0);
        ::close(pipe[1]);
        char none;
        QCOMPARE(::read(pipe[0], &none, 1), ssize_t(0));  // the child has its lock
        ::close(pipe[0]);

        {
            const DataFolderLock refused(m_dir.path());
            QCOMPARE(refused.state(), DataFolderLock::State::InUse);
            QVERIFY2(refused.refusal().contains(namedProcess(child)), qPrintable(refused.refusal()));
        }
        QVERIFY(killAndReap(child));  // no chance to release the lock
        QVERIFY(QFile::exists(lockPath()));
        const DataFolderLock next(m_dir.path());
        QCOMPARE(next.state(), DataFolderLock::State::Held);
    }

    void lockFileLeftBehindDoesNotBlock_data()
    {
        QTest::addColumn<QByteArray>("left");
        QTest::newRow("empty, cut short by a crash") << QByteArray();
        QTest::newRow("naming a program that died") << QByteArray("999999999\nnorvalis\nelsewhere\n");
        QTest::newRow("garbage") << QByteArray("\x01\xff\n\n");
    }
    void lockFileLeftBehindDoesNotBlock()
    {
        QFETCH(QByteArray, left);
        QFile file(lockPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(left), left.size());
        file.close();

        const DataFolderLock lock(m_dir.path());
        QCOMPARE(lock.state(), DataFolderLock::State::Held);
        // The file now names this program, not whatever was left in it.
        const DataFolderLock refused(m_dir.path());
        QVERIFY2(refused.refusal().contains(namedProcess(QCoreApplication::applicationPid())),
                 qPrintable(refused.refusal()));
        QVERIFY2(!refused.refusal().contains(QStringLiteral("elsewhere")), qPrintable(refused.refusal()));
    }

    void holderKilledAtAnyMomentLetsTheNextOneIn()
    {
        // The kill falls before the child's lock, between the file's making
        // and its writing, or after: the next program gets in every time.
        QElapsedTimer spent;
        spent.start();
        int held = 0;
        for (int round = 0; round < 300 && spent.elapsed() < 4000; ++round) {
            const pid_t child = holdingChild(m_dir.path());
            QVERIFY(child > 0);
            ::usleep(QRandomGenerator::global()->bounded(2000));
            QVERIFY(killAndReap(child));
            held += QFile::exists(lockPath());

            auto next = std::make_unique<DataFolderLock>(m_dir.path());
            QVERIFY2(next->held(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(next->refusal())));
        }
        QVERIFY(held > 0);
    }

    void programsStartedByTheHolderDoNotKeepTheLock()
    {
        auto lock = std::make_unique<DataFolderLock>(m_dir.path());
        QVERIFY(lock->held());
        QProcess started;
        started.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(started.waitForStarted());
        lock.reset();

        QVERIFY(DataFolderLock(m_dir.path()).held());
        started.kill();
        started.waitForFinished();
    }

    void folderWithoutWritePermission()
    {
        if (::geteuid() == 0)
            QSKIP("the superuser writes in any folder");
        QTemporaryDir readOnly;
        QVERIFY(QFile::setPermissions(readOnly.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const DataFolderLock lock(readOnly.path());
        QFile::setPermissions(readOnly.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(lock.state(), DataFolderLock::State::Unavailable);
        QVERIFY2(lock.refusal().startsWith(QStringLiteral("Attenzione: impossibile creare il file di blocco "
                                                          "Norvalis.lock nella cartella dati (")),
                 qPrintable(lock.refusal()));
    }
};

QTEST_GUILESS_MAIN(TestFolderLock)
#include "tst_folderlock.moc"
