#include "app/startup.h"

#include "datafolder/backup.h"
#include "storage/dates.h"
#include "storage/password.h"
#include "app/frmpassword.h"
#include "app/sessionend.h"
#include "app/testmode.h"
#include "kit/desktop.h"
#include "kit/firstexpose.h"
#include "kit/services.h"
#include "kit/startuptrace.h"
#include "app/windows.h"
#include "storage/appdir.h"
#include "storage/folderlock.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QThread>
#include <QTimer>

#include <cstdio>

DataFolderClaim claimDataFolder(const DataFolderLock& lock)
{
    switch (lock.state()) {
    case DataFolderLock::State::InUse: Ui::warning(nullptr, lock.refusal()); return DataFolderClaim::Refused;
    case DataFolderLock::State::Unavailable: Ui::warning(nullptr, lock.refusal()); return DataFolderClaim::Unlocked;
    case DataFolderLock::State::Held: break;
    }
    return DataFolderClaim::Held;
}

bool startOnDataFolder(const DataFolderLock& lock)
{
    const DataFolderClaim claim = claimDataFolder(lock);
    if (claim == DataFolderClaim::Held)
        makeDailyBackup();
    return claim != DataFolderClaim::Refused;
}

void makeDailyBackup()
{
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Backup::Daily daily = Backup::makeDaily(Clock::today(), &error);
    QApplication::restoreOverrideCursor();
    if (daily == Backup::Daily::Failed)
        Ui::warning(nullptr, Backup::dailyFailureMessage(error));
}

void makeEndOfRunBackup()
{
    if (!Backup::runChangedData())
        return;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Backup::EndOfRun made = Backup::makeEndOfRun(Clock::today(), &error);
    QApplication::restoreOverrideCursor();
    if (made == Backup::EndOfRun::Failed)
        Ui::warning(nullptr, Backup::endOfRunFailureMessage(error));
}

namespace {

// Set once the end-of-run backup has been made, or tried and reported, on
// the usual way out.
bool runEnded = false;
QtMessageHandler earlierHandler = nullptr;

// A run that ends before that still puts the day's work in the end-of-run
// backup: the display going away (the X server ends with the desktop
// session) is the usual end of a day's work where no session manager asks
// first. Qt says so in one warning, "The X11 connection broke…", in the
// event loop or at the first call that reaches the display, and then ends
// the program through exit(), where what the backup needs may already be
// gone: the backup is made as the warning is given. No window can report a
// failure then: it goes to standard error.
void backUpWhenTheDisplayGoes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && !runEnded && message.startsWith(QLatin1String("The X11 connection broke"))
        && QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        runEnded = true;
        QString error;
        if (Backup::makeEndOfRun(Clock::today(), &error) == Backup::EndOfRun::Failed)
            std::fprintf(stderr, "norvalis: %s\n", qPrintable(Backup::endOfRunFailureMessage(error)));
    }
    if (earlierHandler)
        earlierHandler(type, context, message);
}

}  // namespace

int runDesktop(int argc, char* argv[])
{
    StartupTrace::mark("main");
    NorvalisApplication app(argc, argv);
    StartupTrace::mark("qapplication");
    QApplication::setApplicationName(QLatin1String(AppDir::ApplicationName));
    QApplication::setApplicationVersion(QStringLiteral("2.0"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/norvalis.svg")));
    // The run ends when the login window or the main menu is closed, not when
    // the last visible window goes (screens hide and show one another).
    QApplication::setQuitOnLastWindowClosed(false);
    Dates::applyProcessSettings();
    Desktop::installTranslations();

    AppDir::Placement placed;
    if (!AppDir::initialise(QApplication::arguments().mid(1), QApplication::applicationDirPath(), &placed)) {
        std::fprintf(stderr, "norvalis: impossibile creare la cartella dei dati %s\n", qPrintable(AppDir::path()));
        return 1;
    }
    TestMode::installFromEnvironment();
    // The user's own folder of an installed program gets the first-access
    // password file as the build puts one beside the programs. A password
    // file that cannot be read is left alone: the login says so at its check.
    QString error;
    if (placed.userFolder
        && PasswordFile::installFirstAccess(AppDir::path(), &error) == PasswordFile::FirstAccess::Failed)
        Ui::warning(nullptr, QStringLiteral("Attenzione: non \u00E8 stato possibile scrivere il file della password "
                                            "nella cartella dei dati %1 (%2).")
                                 .arg(QDir::toNativeSeparators(AppDir::path()), error));

    const DataFolderLock lock;
    const DataFolderClaim claim = claimDataFolder(lock);
    if (claim == DataFolderClaim::Refused)
        return 1;
    StartupTrace::mark("datafolder");

    createWindows();
    SessionEnd::install(app);
    StartupTrace::mark("windows");
    StartupTrace::markFirstExpose(frmPassword);
    // Nothing is written before the login is on screen: the day's backup
    // waits until it is.
    if (claim == DataFolderClaim::Held)
        whenFirstExposed(frmPassword, [] { QTimer::singleShot(0, qApp, &makeDailyBackup); });
    frmPassword->show();
    StartupTrace::mark("shown");
    if (claim == DataFolderClaim::Held)
        earlierHandler = qInstallMessageHandler(backUpWhenTheDisplayGoes);
    const int status = app.exec();
    // The day's work goes into a backup of its own before the folder is let go.
    if (claim == DataFolderClaim::Held)
        makeEndOfRunBackup();
    runEnded = true;
    destroyWindows();
    return status;
}
