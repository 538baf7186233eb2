/*
 * Compiled only when NORVALIS_TEST_SERVICES is defined. installFromEnvironment replaces the file
 * dialogs, shell, printer, media player and camera with classes that append a timestamped line to
 * a log instead of acting, and starts an optional heartbeat file. The file dialogs answer at
 * random: seven times in eight with a path in the scratch folder, otherwise with an empty string.
 * besideDataFolder resolves the log and scratch locations, and active() reports whether the mode
 * was entered.
 */
#include "app/testmode.h"

#ifdef NORVALIS_TEST_SERVICES

#include "kit/services.h"
#include "members/ui/camera.h"
#include "output/report.h"
#include "storage/appdir.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTimer>

namespace {

// Set only by installFromEnvironment; active() reads it.
bool g_active = false;

// A non-empty environment variable wins. Otherwise the name goes in the data folder's parent
// directory: with data folder /home/u/Norvalis the log is /home/u/norvalis-test-services.log.
QString besideDataFolder(const char* variable, const QString& name)
{
    const QString given = qEnvironmentVariable(variable);
    if (!given.isEmpty())
        return given;
    return QFileInfo(AppDir::path()).absolutePath() + QLatin1Char('/') + name;
}

void record(const QString& line)
{
    // The log is opened and closed for each line, in append mode, so every line is on disk before
    // the action it records returns. A log that cannot be opened drops the line silently.
    QFile log(besideDataFolder("NORVALIS_TEST_LOG", QStringLiteral("norvalis-test-services.log")));
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write((QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + line + '\n').toUtf8());
}

QString scratchFolder()
{
    const QString folder = besideDataFolder("NORVALIS_TEST_SCRATCH", QStringLiteral("norvalis-test-files"));
    // Created on every call, so a returned path always points into an existing folder.
    QDir().mkpath(folder);
    return folder;
}

// Saves land in the scratch folder under the proposed name (or one of the
// dialog's own, when none is proposed); opens answer one of the files saved
// there, or cancel when there is none. One save or open in eight is cancelled.
class RecordingFileDialogs : public FileDialogService {
public:
    QString openFile(QWidget*, const QString& title, const QString& filter) override
    {
        const QFileInfoList files = QDir(scratchFolder()).entryInfoList(QDir::Files, QDir::Name);
        QString answer;
        // bounded(8) is 0 one time in eight, which cancels. An empty scratch folder always
        // cancels, because there is nothing to pick.
        if (!files.isEmpty() && QRandomGenerator::global()->bounded(8) != 0)
            answer = files.at(QRandomGenerator::global()->bounded(int(files.size()))).absoluteFilePath();
        record(QStringLiteral("open-file \"%1\" [%2] -> %3").arg(title, filter, answer));
        return answer;
    }

    QString saveFile(QWidget*, const QString& title, const QString& filter, const QString& proposedName,
                     const QString& defaultExtension) override
    {
        QString answer;
        if (QRandomGenerator::global()->bounded(8) != 0) {
            // Only the file name of the proposal is kept, so any directory in it is dropped. For
            // example, "/x/elenco" with default extension "pdf" becomes scratch/elenco.pdf, while
            // "a.txt" keeps its own suffix.
            QString name = QFileInfo(proposedName).fileName();
            if (name.isEmpty())
                name = QStringLiteral("salvato");
            if (!defaultExtension.isEmpty() && QFileInfo(name).suffix().isEmpty())
                name += QLatin1Char('.') + defaultExtension;
            answer = scratchFolder() + QLatin1Char('/') + name;
        }
        record(QStringLiteral("save-file \"%1\" [%2] -> %3").arg(title, filter, answer));
        return answer;
    }
};

class RecordingShell : public ShellService {
public:
    bool open(const ShellOpen::Target& target) override
    {
        record(QStringLiteral("shell-open ") + target.url.toString());
        // Reports success without opening anything.
        return true;
    }
};

class RecordingPrinter : public PrintService {
public:
    bool print(QWidget*, const Report::Prepared& report) override
    {
        record(QStringLiteral("print \"%1\" %2 pages").arg(report.name).arg(report.pages.size()));
        return true;
    }
};

class RecordingPlayer : public MediaPlayer {
public:
    void load(const QString& file, std::function<void(bool)> loaded) override
    {
        record(QStringLiteral("sound-load ") + file);
        // The callback runs at once with success, before load returns.
        loaded(true);
    }
    void play() override { record(QStringLiteral("sound-play")); }
    void stop() override {}
};

// No camera: the capture window says so, as on a computer without one.
class NoCamera : public CameraSource {
public:
    bool start() override
    {
        record(QStringLiteral("camera-start"));
        // Returning false makes the capture window behave as if there were no camera.
        return false;
    }
    void stop() override {}
};

void beat(const QString& path)
{
    // QSaveFile writes a temporary file and commit() replaces the old one, so a reader never sees
    // a half-written beat. The content is milliseconds since the epoch.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
        file.commit();
    }
}

}  // namespace

namespace TestMode {

bool installFromEnvironment()
{
    // Only the exact value "record" enters the mode; anything else leaves every service untouched.
    if (qEnvironmentVariable("NORVALIS_TEST_SERVICES") != QLatin1String("record"))
        return false;
    g_active = true;
    Services::setFileDialogs(std::make_unique<RecordingFileDialogs>());
    Services::setShell(std::make_unique<RecordingShell>());
    Services::setPrinter(std::make_unique<RecordingPrinter>());
    Services::setMediaPlayer(std::make_unique<RecordingPlayer>());
    Camera::setFactory([] { return std::make_unique<NoCamera>(); });
    // The first log line carries the process id, to tell runs apart in a shared log.
    record(QStringLiteral("start %1").arg(QCoreApplication::applicationPid()));
    const QString heartbeat = qEnvironmentVariable("NORVALIS_TEST_HEARTBEAT");
    if (!heartbeat.isEmpty()) {
        // One beat at once, so the file exists before the first timer tick. The timer, owned by
        // the application, then rewrites it every 1000 ms.
        beat(heartbeat);
        auto* timer = new QTimer(QCoreApplication::instance());
        QObject::connect(timer, &QTimer::timeout, [heartbeat] { beat(heartbeat); });
        timer->start(1000);
    }
    return true;
}

bool active()
{
    return g_active;
}

}  // namespace TestMode

#endif
