/*
 * Turns what the user types into paths, years and positions, and reports failures in one style
 * through Output. The helpers that return int give back Ok or the status Output::fail returns, so
 * a command can return their result directly. holdingDataFolder wraps a command's whole run.
 */
#include "cli/cmdsupport.h"

#include "storage/appdir.h"
#include "storage/archiveerror.h"
#include "storage/folderlock.h"

#include <QFileInfo>

namespace cli {

QString locate(const QString& file)
{
    // An absolute path, or a relative one that exists from the current folder, is used as typed;
    // any other name goes to the data folder, whether or not it exists there.
    if (QFileInfo(file).isAbsolute() || QFileInfo::exists(file))
        return file;
    return AppDir::filePath(file);
}

std::optional<QString> typedYearArchive(const QString& year, YearlyArchive archivePath)
{
    // The archive trims the year; the user types it without blanks.
    if (year.size() != 4)
        return std::nullopt;
    // A year of four characters can still give none when archivePath rejects it.
    return archivePath(year);
}

std::optional<QString> yearArchive(const QStringList& args, const QString& command, YearlyArchive archivePath,
                                   const Output& io)
{
    // A missing year and a year of the wrong length give the same usage message; the caller gets
    // only none back and returns the status itself.
    const std::optional<QString> archive = args.isEmpty() ? std::nullopt : typedYearArchive(args.first(), archivePath);
    if (!archive)
        io.usage(command + QStringLiteral(" vuole un ANNO di quattro cifre"));
    return archive;
}

int printLines(const std::function<QList<ResultLine>()>& lines, const Output& io)
{
    QList<ResultLine> found;
    try {
        // lines() runs in full before anything is printed, so an ArchiveError leaves out empty and
        // gives exit 1.
        found = lines();
    } catch (const ArchiveError& e) {
        return io.fail(QString::fromStdString(e.what()));
    }
    for (const ResultLine& line : found)
        io.line(line.text);
    return Ok;
}

int writeFailure(const QString& path, const QString& error, const Output& io)
{
    return io.fail(QStringLiteral("impossibile scrivere %1: %2").arg(path, error));
}

QString unreadablePasswordFile(const QString& reason)
{
    return reason + QStringLiteral("; il file della password non \u00E8 stato toccato");
}

std::optional<QList<int>> positionList(const QString& text)
{
    QList<int> positions;
    // Empty text or an empty part fails toInt, so "1,,3" gives none; "2, 5" gives {2, 5}, and
    // repeats are kept.
    for (const QString& part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int position = part.trimmed().toInt(&ok);
        if (!ok || position < 1)
            return std::nullopt;
        positions.push_back(position);
    }
    return positions;
}

QString outOfArchive(int position, const QString& path, int count)
{
    return QStringLiteral("la posizione %1 \u00E8 fuori dall'archivio %2 (schede: %3)")
        .arg(position)
        .arg(path)
        .arg(count);
}

int writePdf(const Report::Prepared& pages, const QString& pdf, const Output& io)
{
    QString error;
    if (!Report::writePdf(pages, pdf, &error))
        return writeFailure(pdf, error, io);
    return Ok;
}

int holdingDataFolder(const Output& io, const std::function<int()>& command)
{
    // The lock object lives until command() returns, so the whole command runs under it; when it
    // is refused, command never runs.
    const DataFolderLock lock;
    if (!lock.held())
        return io.fail(lock.refusal());
    return command();
}

}  // namespace cli
