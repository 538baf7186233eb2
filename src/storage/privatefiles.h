#pragma once
// What the data folder keeps is the club's register: names, addresses, tax
// codes and health certificates. Every folder made for it is open to its
// owner alone (0700) and every file made in it is read and written by its
// owner alone (0600), never more than the umask allows. A file that is
// replaced keeps the mode it had. Folders are made here; files are made
// private by SafeFile and by the archive's open.

#include <QString>

namespace PrivateFiles {

// 0600 and 0700, each less what the process's umask takes away.
int fileMode();
int folderMode();

// Makes `folder` and whatever of its parents is missing, each new one with
// folderMode(); a folder already there keeps its mode. False when it could
// not be made, with the system's reason in `error` when given.
bool makeFolder(const QString& folder, QString* error = nullptr);

// Gives the file just created behind `handle` fileMode().
bool makeFilePrivate(int handle);
// The same for the file at `path`.
bool makeFilePrivate(const QString& path);

// True when `path` lies in the data folder (AppDir::path()): the files made
// there are private; a file the user saves elsewhere follows the umask.
bool inDataFolder(const QString& path);

// True when the folder itself gives its group or others any permission.
bool isOpenToOthers(const QString& folder);

// Files of a portable copy that lie in the data folder without being data:
// the programs, the manual and the reminder sound. They keep their modes.
bool isProgramFile(const QString& folder, const QString& path);

// Makes `folder` and every folder below it 0700 and every data file in them
// 0600 (the files of isProgramFile() aside). False when a mode could not
// be changed, with the first such path and the reason in `error`.
bool makeTreePrivate(const QString& folder, QString* error = nullptr);

}  // namespace PrivateFiles
