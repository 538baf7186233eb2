#pragma once

class DataFolderLock;

// Runs the desktop program: application object, data folder, first window.
int runDesktop(int argc, char* argv[]);

// What the program makes of the data folder, given the folder's lock it tried
// to take: another program holds it (said; the program ends without touching
// any file), no lock can be made there (said; the folder is used without one
// and without the day's backup), or the lock is held.
enum class DataFolderClaim { Refused, Unlocked, Held };
DataFolderClaim claimDataFolder(const DataFolderLock& lock);
// The claim, then, with the lock held, the day's backup on the first start
// of the day; false when the folder is refused. The program itself claims the
// folder before its first window and makes the backup once the login window
// is on screen.
bool startOnDataFolder(const DataFolderLock& lock);
// The day's backup on the first start of the day; a backup that fails is
// reported and the program goes on.
void makeDailyBackup();
// At the end of a run that wrote any file a backup holds, the backup of the
// day's work (Backup/Norvalis_YYYY-MM-DD_fine.zip); a failure is reported
// before the program closes.
void makeEndOfRunBackup();
