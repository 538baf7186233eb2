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
        SessionEnd::backUpIfTheDisplayGoes();
    const int status = app.exec();
    // The day's work goes into a backup of its own before the folder is let go.
    if (claim == DataFolderClaim::Held)
        makeEndOfRunBackup();
    SessionEnd::endOfRunDone();
    destroyWindows();
    return status;
}
