/*
 * Makes folders and files readable by their owner alone. It reads the umask so that no mode is
 * wider than the process allows. makeTreePrivate walks an existing folder and tightens its modes,
 * leaving program files and symbolic links as they are. On systems other than Unix, every call
 * succeeds and changes nothing.
 */
#include "storage/privatefiles.h"

#include "storage/appdir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <mutex>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace PrivateFiles {
namespace {

int processUmask()
{
#ifdef Q_OS_UNIX
    // The umask can only be read by setting it; the old one goes straight back.
    static std::mutex reading;
    const std::lock_guard<std::mutex> lock(reading);
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return int(mask);
#else
    return 0;
#endif
}

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

int fileMode()
{
    // With a umask of 022 this gives 0600, and with 0277 it gives 0400.
    return 0600 & ~processUmask();
}

int folderMode()
{
    return 0700 & ~processUmask();
}

bool makeFolder(const QString& folder, QString* error)
{
    const QString target = QDir::cleanPath(QDir(folder).absolutePath());
#ifdef Q_OS_UNIX
    // The missing folders, from the one nearest an existing parent down.
    QStringList missing;
    // The walk goes up from the target to the first path that exists. Prepending puts the topmost
    // missing folder first, so each mkdir finds its parent already made. The root check stops the
    // walk when the path no longer changes.
    for (QString at = target; !QFileInfo(at).exists(); at = QFileInfo(at).path()) {
        missing.prepend(at);
        if (QFileInfo(at).path() == at)
            break;
    }
    for (const QString& at : missing) {
        // mkdir takes the umask off by itself.
        if (::mkdir(QFile::encodeName(at).constData(), 0700) != 0 && errno != EEXIST) {
            if (error)
                *error = systemReason();
            return false;
        }
    }
    // This also catches a target that already existed as a file, where no folder was made at all.
    if (!QFileInfo(target).isDir()) {
        if (error)
            *error = QStringLiteral("non \u00E8 una cartella");
        return false;
    }
    return true;
#else
    if (QDir().mkpath(target))
        return true;
    if (error)
        *error = QStringLiteral("la cartella non si pu\u00F2 creare");
    return false;
#endif
}

bool makeFilePrivate(int handle)
{
#ifdef Q_OS_UNIX
    return ::fchmod(handle, mode_t(fileMode())) == 0;
#else
    Q_UNUSED(handle);
    return true;
#endif
}

bool makeFilePrivate(const QString& path)
{
#ifdef Q_OS_UNIX
    // chmod on a path follows a symbolic link to its target.
    return ::chmod(QFile::encodeName(path).constData(), mode_t(fileMode())) == 0;
#else
    Q_UNUSED(path);
    return true;
#endif
}

bool inDataFolder(const QString& path)
{
    const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    const QString data = QFileInfo(AppDir::path()).canonicalFilePath();
    // A canonical path is empty when the folder does not exist, so a missing folder counts as
    // outside.
    if (folder.isEmpty() || data.isEmpty())
        return false;
    // The separator keeps a sibling such as /data2 from matching /data.
    return folder == data || folder.startsWith(data + QLatin1Char('/'));
}

bool isOpenToOthers(const QString& folder)
{
#ifdef Q_OS_UNIX
    struct stat info {};
    // A folder that cannot be examined counts as closed.
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return (info.st_mode & 077) != 0;
#else
    Q_UNUSED(folder);
    return false;
#endif
}

bool isProgramFile(const QString& folder, const QString& path)
{
    const QFileInfo file(path);
    // An executable regular file counts as a program wherever it lies in the tree. The two
    // supplied names count only directly in `folder`, not in its subfolders.
    if (file.isFile() && file.isExecutable())
        return true;
    if (QDir::cleanPath(file.absolutePath()) != QDir::cleanPath(QDir(folder).absolutePath()))
        return false;
    static const QStringList supplied{QStringLiteral("Guida.pdf"), QStringLiteral("Avviso.mp3")};
    return supplied.contains(file.fileName());
}

bool makeTreePrivate(const QString& folder, QString* error)
{
#ifdef Q_OS_UNIX
    bool done = true;
    // Every failure clears `done`, but only the first one writes `error`.
    const auto change = [&done, error](const QString& path, mode_t mode) {
        if (::chmod(QFile::encodeName(path).constData(), mode) == 0)
            return;
        if (done && error)
            *error = path + QStringLiteral(": ") + systemReason();
        done = false;
    };
    // These are fixed modes, not reduced by the umask.
    change(folder, 0700);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo entry = it.fileInfo();
        // Links are skipped so that chmod, which follows them, cannot change files outside the
        // tree.
        if (entry.isSymLink())
            continue;
        if (entry.isDir())
            change(path, 0700);
        else if (entry.isFile() && !isProgramFile(folder, path))
            change(path, 0600);
    }
    // A file system that keeps no modes (FAT) accepts the change and forgets it.
    if (done && isOpenToOthers(folder)) {
        if (error)
            *error = folder + QStringLiteral(": i permessi di questa cartella non si possono cambiare");
        done = false;
    }
    return done;
#else
    Q_UNUSED(folder);
    Q_UNUSED(error);
    return true;
#endif
}

}  // namespace PrivateFiles
