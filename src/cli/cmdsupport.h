#pragma once
// What several commands share: where a file the user names lies, the year
// and the positions the user types, result lines, PDFs, and the data
// folder's lock around the commands that write into it.

#include "cli/commandtable.h"
#include "output/report.h"
#include "output/resultlist.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace cli {

// A relative path names a file in the current folder, or else in the data
// folder; a file in neither (one to create) goes to the data folder.
QString locate(const QString& file);

// How a kind of yearly archive names the archive of a year: none for a
// year that is not four digits.
using YearlyArchive = std::optional<QString> (*)(const QString& year);
// The archive of the year the user typed as the first of `args` (exactly
// four digits); otherwise a usage error is said and there is none.
std::optional<QString> yearArchive(const QStringList& args, const QString& command, YearlyArchive archivePath,
                                   const Output& io);
// The archive of `year`, typed exactly as four digits, or none.
std::optional<QString> typedYearArchive(const QString& year, YearlyArchive archivePath);

// Prints the lines `lines` gives, one a line; an archive that cannot be
// read is one message on err.
int printLines(const std::function<QList<ResultLine>()>& lines, const Output& io);

// A file that cannot be written is reported with the system's reason; an
// earlier file stays as it was.
int writeFailure(const QString& path, const QString& error, const Output& io);

// A password file that is there but cannot be read: the reader's reason,
// and that the file is left as it is.
QString unreadablePasswordFile(const QString& reason);

// Record positions as the user names them: whole numbers from 1, separated
// by commas.
std::optional<QList<int>> positionList(const QString& text);

QString outOfArchive(int position, const QString& path, int count);

// Writes the pages into `pdf`; an earlier file is replaced only by the complete document.
int writePdf(const Report::Prepared& pages, const QString& pdf, const Output& io);

// Runs a command that writes into the data folder while holding the folder's
// lock; with another program on the folder, says so and writes nothing.
int holdingDataFolder(const Output& io, const std::function<int()>& command);

}  // namespace cli
