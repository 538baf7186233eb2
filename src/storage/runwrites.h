#pragma once
// What this run of the program has written in the data folder. SafeFile and
// the archive's write note each file they change there; the desktop program
// asks at its end whether any of them is one a backup holds, and if so makes
// the backup of the day's work.

#include <QString>
#include <QStringList>

namespace RunWrites {

// Notes that the file at `path` was written (or created). Paths outside the
// data folder are not kept.
void note(const QString& path);
// The files of the data folder written so far in this run, relative to the
// data folder ('/' separated), sorted, each once.
QStringList written();
// Forgets what was noted: the run starts again from here (after the backup
// that holds it, and in tests).
void clear();

}  // namespace RunWrites
