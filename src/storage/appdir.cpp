/*
 * Keeps two process-wide folders, the data folder and the program's folder, each in a
 * function-local static string that stays empty until it is first set or asked for. initialise()
 * picks the data folder through chooseForProcess() and choose(), stores it with set(), stores the
 * program folder, and then creates the data folder. When nothing was set, path() falls back to the
 * current directory and programPath() to the application's directory. Both strings are kept
 * absolute, cleaned and ending in '/', so callers build file paths by plain concatenation. The
 * other helpers read the --data-dir option, find installed files and accept only valid yearly
 * archive names.
 */
#include "storage/appdir.h"

#include "storage/privatefiles.h"

#include "storage/textfield.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace AppDir {
namespace {

QString& current()
{
    static QString dir;
    return dir;
}

QString& program()
{
    static QString dir;
    return dir;
}

// QDir::cleanPath drops any trailing '/', so one is appended afterwards; the root "/" already ends
// in one and is left as it is. A relative directory is resolved against the current directory at
// the time of the call: "data/../x" from /home/u gives "/home/u/x/".
QString withSeparator(const QString& directory)
{
    QString dir = QDir::cleanPath(QDir(directory).absolutePath());
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

const QString optionName = QString::fromLatin1(Option);
const QString optionPrefix = optionName + QLatin1Char('=');

}  // namespace

// The first call fixes the directory to the current directory of that moment, unless set() ran
// before; later changes of the current directory no longer affect it.
QString path()
{
    if (current().isEmpty())
        current() = withSeparator(QDir::currentPath());
    return current();
}

QString filePath(const QString& name)
{
    return path() + name;
}

void set(const QString& directory)
{
    current() = withSeparator(directory);
}

// Every occurrence is read and the last one wins: "--data-dir a --data-dir=b" gives "b". A bare
// "--data-dir" as the final argument has no value and is ignored. An empty value such as
// "--data-dir=" counts as none and falls through to the environment value.
QString resolve(const QStringList& arguments, const QString& environmentValue, const QString& fallback)
{
    QString chosen;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == optionName && i + 1 < arguments.size())
            chosen = arguments.at(++i);
        else if (arguments.at(i).startsWith(optionPrefix))
            chosen = arguments.at(i).mid(optionPrefix.size());
    }
    if (chosen.isEmpty())
        chosen = environmentValue;
    if (chosen.isEmpty())
        chosen = fallback;
    return chosen;
}

// The split form drops the option and the argument after it; a bare option at the end is dropped
// alone.
QStringList withoutOption(const QStringList& arguments)
{
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == optionName)
            ++i;
        else if (!arguments.at(i).startsWith(optionPrefix))
            rest << arguments.at(i);
    }
    return rest;
}

Placement choose(const QStringList& arguments, const QString& environmentValue, const QString& executableDir,
                 bool executableDirWritable, const QString& userFolder)
{
    // The fallback is empty here, so an empty result means neither the option nor the environment
    // named a folder.
    const QString named = resolve(arguments, environmentValue, QString());
    if (!named.isEmpty())
        return {named, false};
    // A folder named by option or environment is never marked as the user folder, even when it is
    // the same path.
    if (executableDirWritable && !isInstallation(executableDir))
        return {executableDir, false};
    return {userFolder, true};
}

Placement chooseForProcess(const QStringList& arguments, const QString& executableDir)
{
    return choose(arguments, qEnvironmentVariable(EnvironmentVariable), executableDir, writable(executableDir),
                  userFolder());
}

bool writable(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

bool isInstallation(const QString& executableDir)
{
    // Checked relative to the executable's folder, so it follows wherever the programs were
    // installed.
    return QFileInfo(QDir(executableDir).filePath(QStringLiteral("../share/norvalis"))).isDir();
}

QString userFolder()
{
    // Both programs name themselves ApplicationName, with no organisation,
    // so that this is ~/.local/share/Norvalis for either.
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

bool initialise(const QStringList& arguments, const QString& executableDir, Placement* placed)
{
    const Placement placement = chooseForProcess(arguments, executableDir);
    if (placed)
        *placed = placement;
    set(placement.folder);
    setProgramPath(executableDir);
    return PrivateFiles::makeFolder(path());
}

QString programPath()
{
    // Without a QCoreApplication the application's directory is not available, so the current
    // directory is used instead.
    if (program().isEmpty())
        program() =
            withSeparator(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath());
    return program();
}

void setProgramPath(const QString& directory)
{
    program() = withSeparator(directory);
}

QString installedFile(const QString& name)
{
    const QString beside = programPath() + name;
    if (QFileInfo::exists(beside))
        return beside;
    const QString shared = QDir::cleanPath(programPath() + QStringLiteral("../share/norvalis/") + name);
    if (QFileInfo::exists(shared))
        return shared;
    // When the file is in neither place, the path beside the executable is returned, so a caller
    // reports the first place looked.
    return beside;
}

QString withSuffix(const QString& name, const QString& suffix)
{
    // A name that already has a suffix keeps it, whatever it is: "Elenco.txt" stays "Elenco.txt".
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    return name + (name.endsWith(QLatin1Char('.')) ? suffix : QLatin1Char('.') + suffix);
}

bool isArchiveYear(const QString& year)
{
    const QString trimmed = TextField::trimmed(year);
    return trimmed.size() == 4
           && std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<QString> yearlyFileName(const QString& year, const char* extension)
{
    if (!isArchiveYear(year))
        return std::nullopt;
    return TextField::trimmed(year) + QLatin1String(extension);
}

std::optional<QString> yearlyFilePath(const QString& year, const char* extension)
{
    const std::optional<QString> name = yearlyFileName(year, extension);
    if (!name)
        return std::nullopt;
    return filePath(*name);
}

}  // namespace AppDir
