#include "storage/folderlock.h"

#include "storage/appdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tries at taking the lock when the file found keeps being removed by the
// programs that let it go in the meantime.
constexpr int Attempts = 20;

QString lockPath(const QString& folder)
{
    return QDir(folder.isEmpty() ? AppDir::path() : folder).filePath(QLatin1String(DataFolderLock::FileName));
}

QString programName()
{
    QString name;
    if (QCoreApplication::instance())
        name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (name.isEmpty())
        name = QString::fromLocal8Bit(program_invocation_short_name);
    return name;
}

// What the lock file says about its holder: its process, program and
// computer, one to a line.
QByteArray holderLines()
{
    return QByteArray::number(qint64(::getpid())) + '\n' + programName().toUtf8() + '\n'
           + QSysInfo::machineHostName().toUtf8() + '\n';
}

// Who holds the lock, as the user can look for it, from the lock file open
// on `fd`.
QString holder(int fd)
{
    char buffer[1024];
    const ssize_t length = ::pread(fd, buffer, sizeof buffer, 0);
    const QList<QByteArray> lines = QByteArray(buffer, length > 0 ? int(length) : 0).split('\n');
    bool isNumber = false;
    const qint64 pid = lines.first().trimmed().toLongLong(&isNumber);
    if (!isNumber || pid <= 0)
        return QStringLiteral("un altro programma");
    const QString program = lines.size() > 1 ? QString::fromUtf8(lines.at(1).trimmed()) : QString();
    const QString host = lines.size() > 2 ? QString::fromUtf8(lines.at(2).trimmed()) : QString();
    QString who = program == QLatin1String("norvalis-cli")
                      ? QStringLiteral("un comando di norvalis-cli (processo %1)").arg(pid)
                      : QStringLiteral("il programma %1 (processo %2)")
                            .arg(program.isEmpty() ? QStringLiteral("Norvalis") : program)
                            .arg(pid);
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        who += QStringLiteral(" sul computer ") + host;
    return who;
}

// Whether `path` still names the file open on `fd`.
bool namesOpenFile(const QByteArray& path, int fd)
{
    struct stat opened, named;
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}

void writeWhole(int fd, const QByteArray& bytes)
{
    if (::ftruncate(fd, 0) != 0)
        return;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t wrote = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return;  // the lock holds all the same; only the holder's name is missing
        done += wrote;
    }
}

}  // namespace

DataFolderLock::DataFolderLock(const QString& folder) : m_path(lockPath(folder))
{
    const QByteArray path = QFile::encodeName(m_path);
    const QString where = QDir::toNativeSeparators(QFileInfo(m_path).absolutePath());
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        bool writable = true;
        // Private like every data file: it names the holder's computer and process.
        int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EACCES) {
            // Another user's lock file in a shared folder: it can still be
            // locked, and so tell whether that user's program is running.
            writable = false;
            fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        }
        if (fd < 0)
            break;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EWOULDBLOCK) {
                m_state = State::InUse;
                m_refusal = QStringLiteral("Attenzione: Norvalis \u00E8 gi\u00E0 in uso su questa cartella dati (%1): "
                                           "la sta usando %2. Chiudere l'altra copia di Norvalis, o attendere la "
                                           "fine del comando, e riprovare.")
                                .arg(where, holder(fd));
            }
            ::close(fd);
            if (error == EWOULDBLOCK)
                return;
            if (error == EINTR)
                continue;
            break;
        }
        // The program that held the file may have let it go, removing it,
        // between its opening here and its locking: a lock on a file no other
        // program can find any more excludes nobody, so it is tried again.
        if (!namesOpenFile(path, fd)) {
            ::close(fd);
            continue;
        }
        if (!writable && ::unlink(path.constData()) == 0) {
            // Nobody holds the file that cannot be written: it makes way for
            // one that names this program.
            ::close(fd);
            continue;
        }
        if (writable)
            writeWhole(fd, holderLines());
        m_fd = fd;
        m_state = State::Held;
        return;
    }
    m_state = State::Unavailable;
    m_refusal = QStringLiteral("Attenzione: impossibile creare il file di blocco %1 nella cartella dati (%2). "
                               "Accertarsi di possedere i privilegi di scrittura nella cartella.")
                    .arg(QLatin1String(FileName), where);
}

DataFolderLock::~DataFolderLock()
{
    if (m_fd < 0)
        return;
    // The file goes while it is still locked, so that no program takes a
    // lock on it in between; one that opened it just before finds it gone
    // once it has the lock, and makes a new one.
    const QByteArray path = QFile::encodeName(m_path);
    if (namesOpenFile(path, m_fd))
        ::unlink(path.constData());
    ::close(m_fd);
}
