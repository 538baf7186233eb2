#include "storage/runwrites.h"

#include "storage/appdir.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

namespace RunWrites {
namespace {

// Exports and prints may write from a worker thread.
QMutex& guard()
{
    static QMutex mutex;
    return mutex;
}

QSet<QString>& files()
{
    static QSet<QString> noted;
    return noted;
}

}  // namespace

void note(const QString& path)
{
    // Both sides as the system resolves them: a data folder reached through
    // a link still holds its files.
    const QFileInfo file(path);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    const QString data = QFileInfo(AppDir::path()).canonicalFilePath();
    if (folder.isEmpty() || data.isEmpty())
        return;
    const QString relative = QDir(data).relativeFilePath(folder + QLatin1Char('/') + file.fileName());
    if (relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative))
        return;
    const QMutexLocker lock(&guard());
    files().insert(relative);
}

QStringList written()
{
    const QMutexLocker lock(&guard());
    QStringList list(files().begin(), files().end());
    list.sort();
    return list;
}

void clear()
{
    const QMutexLocker lock(&guard());
    files().clear();
}

}  // namespace RunWrites
