// The real program on a real X server with a window manager, driven by key
// presses and mouse clicks from outside: what the offscreen platform cannot
// show (first sizes after mapping, window manager focus, Enter on buttons).
// Needs Xvfb, openbox, xdotool and xprop; skipped when they are missing.

#include "members/memberrecord.h"
#include "storage/archive.h"
#include "storage/journal.h"
#include "storage/password.h"
#include "kit/formkit.h"
#include "support/xsession.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScopeGuard>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <quazip.h>
#include <quazipfile.h>

#include <optional>

#include <csignal>
#include <sys/wait.h>


namespace {

using xsession::waitFor;

// xdotool on the test's display, or on `display` when one is named.
QString xdotool(const QStringList& arguments, const QString& display = {})
{
    QProcess p;
    if (!display.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        p.setProcessEnvironment(env);
    }
    p.start(QStringLiteral("xdotool"), arguments);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The visible window whose title matches `pattern` (a regular expression).
std::optional<QString> window(const QString& pattern, const QString& display = {})
{
    const QString ids =
        xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern},
                display);
    if (ids.isEmpty())
        return std::nullopt;
    return ids.split(QLatin1Char('\n')).constLast();
}

std::optional<QString> waitForWindow(const QString& pattern, const QString& display = {})
{
    std::optional<QString> found;
    waitFor([&] { return (found = window(pattern, display)).has_value(); });
    return found;
}

// A data folder whose member archive has a write its journal will finish:
// the one member, Rossi Mario, becomes Verdi Mario at the next open.
QString archiveWithJournal(const QTemporaryDir& data)
{
    PasswordFile::installFirstAccess(data.path());
    const QString archive = data.filePath(QLatin1String(members::kFileName));
    Record member(members::recordLayout());
    member.setText(u"Tesserato", QStringLiteral("Rossi Mario"));
    Archive(archive, members::recordLayout()).append(member);
    member.setText(u"Tesserato", QStringLiteral("Verdi Mario"));
    QFile journal(Journal::pathFor(archive));
    if (journal.open(QIODevice::WriteOnly))
        journal.write(Journal::encode(0, member.bytes()));
    return archive;
}

// Logs in, opens the member screen and shows the first member, which
// finishes the journal: work the end-of-run backup must keep. False when a
// step did not happen.
bool finishTheJournalFromTheKeyboard(const QString& archive, const QString& display = {})
{
    const auto login = waitForWindow(QStringLiteral("Accesso"), display);
    if (!login)
        return false;
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), *login}, display);
    QThread::msleep(300);
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("ravenquillotto")},
            display);
    xdotool({QStringLiteral("key"), QStringLiteral("Return")}, display);
    if (!waitForWindow(QStringLiteral("^ Norvalis 2.0$"), display))
        return false;
    QThread::msleep(500);
    xdotool({QStringLiteral("key"), QStringLiteral("Return")}, display);
    if (!waitForWindow(QStringLiteral("Archivio Soci"), display))
        return false;
    QThread::msleep(500);
    xdotool({QStringLiteral("key"), QStringLiteral("alt+Home")}, display);
    return waitFor([&] { return !QFile::exists(Journal::pathFor(archive)); }, 5000);
}

// Whether the data folder's end-of-run backup holds the finished record.
bool endOfRunBackupHoldsVerdi(const QTemporaryDir& data)
{
    const QStringList ends =
        QDir(data.filePath(QStringLiteral("Backup"))).entryList({QStringLiteral("Norvalis_*_fine.zip")}, QDir::Files);
    if (ends.size() != 1)
        return false;
    QuaZip zip(data.filePath(QStringLiteral("Backup/") + ends.first()));
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(QLatin1String(members::kFileName)))
        return false;
    QuaZipFile entry(&zip);
    return entry.open(QIODevice::ReadOnly) && entry.readAll().contains("Verdi Mario");
}

// A property of a window as xprop prints it ("NAME(TYPE) = value").
QString xprop(const QString& id, const QString& property)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-id"), id, property});
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The functions word of _MOTIF_WM_HINTS (flags, functions, decorations,
// input mode, status), when its flags say it is set.
constexpr uint MwmHintsFunctions = 1;
constexpr uint MwmFuncAll = 1, MwmFuncMinimize = 8, MwmFuncMaximize = 16, MwmFuncClose = 32;

std::optional<uint> motifFunctions(const QString& printed)
{
    const QStringList words = printed.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    if (words.size() < 2)
        return std::nullopt;
    bool ok = false, okFunctions = false;
    const uint flags = words.at(0).trimmed().toUInt(&ok, 0);
    const uint functions = words.at(1).trimmed().toUInt(&okFunctions, 0);
    if (!ok || !okFunctions || !(flags & MwmHintsFunctions))
        return std::nullopt;
    return functions;
}

QRect geometry(const QString& id)
{
    QRect r;
    for (const QString& line :
         xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}).split(QLatin1Char('\n'))) {
        const QStringList kv = line.split(QLatin1Char('='));
        if (kv.size() != 2)
            continue;
        const int v = kv.at(1).toInt();
        if (kv.at(0) == QLatin1String("X"))
            r.moveLeft(v);
        else if (kv.at(0) == QLatin1String("Y"))
            r.moveTop(v);
        else if (kv.at(0) == QLatin1String("WIDTH"))
            r.setWidth(v);
        else if (kv.at(0) == QLatin1String("HEIGHT"))
            r.setHeight(v);
    }
    return r;
}

QImage screenShot(const QString& name)
{
    const QImage image =
        QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    const QString dir = qEnvironmentVariable("NORVALIS_SHOTS");
    if (!dir.isEmpty())
        image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    return image;
}

// Where the picture `icon` (as the toolbars draw it, 32 x 32) lies on the
// screen within `area`: the place whose opaque pixels differ least.
QPoint findIcon(const QImage& screen, const QString& icon, const QRect& area)
{
    const QImage drawn = picture(icon, QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    QList<QPoint> solid;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (qAlpha(drawn.pixel(x, y)) == 255)
                solid << QPoint(x, y);
    qint64 best = std::numeric_limits<qint64>::max();
    QPoint at;
    const QRect room = area.intersected(screen.rect());
    for (int top = room.top(); top + 32 <= room.bottom(); ++top)
        for (int left = room.left(); left + 32 <= room.right(); ++left) {
            qint64 cost = 0;
            for (const QPoint& p : solid) {
                const QRgb a = drawn.pixel(p), b = screen.pixel(left + p.x(), top + p.y());
                cost += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
                if (cost >= best)
                    break;
            }
            if (cost < best) {
                best = cost;
                at = QPoint(left + 16, top + 16);
            }
        }
    return at;
}

// The bounding box of the white pixels (a page) inside `area`.
QRect whiteBox(const QImage& screen, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((screen.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

class TestRealWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_data;
    QProcess m_program;

private slots:
    void initTestCase()
    {
        if (xsession::display.isEmpty())
            QSKIP("Xvfb, openbox, xdotool or xprop missing");
        QVERIFY(m_data.isValid());
        QVERIFY(PasswordFile::installFirstAccess(m_data.path()) == PasswordFile::FirstAccess::Ready);
    }

    void cleanupTestCase()
    {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.terminate();
            if (!m_program.waitForFinished(5000))
                m_program.kill();
        }
    }

    void memberSheetPreviewFromTheKeyboard()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), xsession::display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("NORVALIS_DATA_DIR"));
        m_program.setProcessEnvironment(env);
        m_program.setProcessChannelMode(QProcess::ForwardedChannels);
        m_program.start(QStringLiteral(NORVALIS_PROGRAM), {QStringLiteral("--data-dir"), m_data.path()});
        QVERIFY(m_program.waitForStarted());

        // Login: the password, Tab to OK, Enter on it.
        const auto login = waitForWindow(QStringLiteral("Accesso"));
        QVERIFY2(login, "the login window did not appear");
        // The day's backup is made once the login is on screen, not before.
        QVERIFY2(waitFor([this] {
                     return !QDir(m_data.path() + QStringLiteral("/Backup"))
                                 .entryList({QStringLiteral("Norvalis_*.zip")}, QDir::Files)
                                 .isEmpty();
                 }),
                 "the day's backup was not made after the login appeared");
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), *login});
        QThread::msleep(300);

        // The login asks the window manager for no close, minimise or
        // maximise function, and refuses the close openbox offers anyway.
        const QString hints = xprop(*login, QStringLiteral("_MOTIF_WM_HINTS"));
        const std::optional<uint> functions = motifFunctions(hints);
        QVERIFY2(functions, qPrintable(QStringLiteral("no _MOTIF_WM_HINTS functions: ") + hints));
        QVERIFY2(!(*functions & (MwmFuncAll | MwmFuncMinimize | MwmFuncMaximize | MwmFuncClose)), qPrintable(hints));
        xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")});
        QThread::msleep(1000);
        QVERIFY2(window(QStringLiteral("Accesso")), "Alt+F4 closed the login");
        QCOMPARE(m_program.state(), QProcess::Running);
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), *login});
        QThread::msleep(300);

        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                 QStringLiteral("ravenquillotto")});
        xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
        QThread::msleep(200);
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        const auto menu = waitForWindow(QStringLiteral("^ Norvalis 2.0$"));
        QVERIFY2(menu, "Enter on the focused OK did not open the main menu");

        // The main menu starts on the member archive: Enter opens it.
        QThread::msleep(500);
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        const auto members = waitForWindow(QStringLiteral("Archivio Soci"));
        QVERIFY2(members, "Enter on the focused area did not open the member screen");
        QThread::msleep(800);
        const QRect screenArea = geometry(*members);
        screenShot(QStringLiteral("real_members"));
        // (xdotool reports a framed window's position shifted by the title
        // bar; its size is exact.)
        QVERIFY2(screenArea.width() <= 1366 && screenArea.height() <= 768 - 18,
                 qPrintable(QStringLiteral("the member screen (%1,%2 %3x%4) runs off the screen")
                                .arg(screenArea.x())
                                .arg(screenArea.y())
                                .arg(screenArea.width())
                                .arg(screenArea.height())));

        // The member sheet preview, from the toolbar.
        const QImage before = screenShot(QStringLiteral("real_members"));
        const QPoint button = findIcon(before, QStringLiteral(":/icons/anteprima.svg"), QRect(0, 0, 1366, 130));
        xdotool({QStringLiteral("mousemove"), QString::number(button.x()), QString::number(button.y())});
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        const auto preview = waitForWindow(QStringLiteral("Anteprima di stampa"));
        QVERIFY2(preview, "the preview did not open");
        QThread::msleep(1000);
        const QRect frame = geometry(*preview);
        QVERIFY2(frame.width() <= 1366 && frame.height() <= 768 - 18,
                 qPrintable(QStringLiteral("the preview (%1,%2 %3x%4) runs off the screen")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())));
        const QImage shown = screenShot(QStringLiteral("real_preview"));
        // Below the preview's toolbar the page should fill most of the height.
        const QRect pages = frame.adjusted(0, 70, 0, 0);
        const QRect page = whiteBox(shown, pages);
        QVERIFY2(page.height() >= pages.height() * 0.8, qPrintable(QStringLiteral("page %1x%2 in a viewport of %3x%4")
                                                                       .arg(page.width())
                                                                       .arg(page.height())
                                                                       .arg(pages.width())
                                                                       .arg(pages.height())));

        // Escape closes the preview; the program goes on.
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QVERIFY(waitFor([&] { return !window(QStringLiteral("Anteprima di stampa")); }, 5000));
        QCOMPARE(m_program.state(), QProcess::Running);

        // A name typed into the new card is not thrown away by the window
        // manager's close: the screen asks, "Annulla" (Escape) keeps it, and
        // "Non salvare" closes it with nothing written.
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), *members});
        QThread::msleep(300);
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("Rossi")});
        xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")});
        QVERIFY2(waitForWindow(QStringLiteral("^Conferma$")), "closing with a typed name did not ask");
        screenShot(QStringLiteral("real_unsaved_question"));
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QVERIFY(waitFor([&] { return !window(QStringLiteral("^Conferma$")); }, 5000));
        QThread::msleep(500);
        QVERIFY2(window(QStringLiteral("Archivio Soci")), "\"Annulla\" closed the member screen");
        xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")});
        QVERIFY2(waitForWindow(QStringLiteral("^Conferma$")), "closing again did not ask");
        // "Salva", "Non salvare", "Annulla": Tab moves to the second.
        xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
        QThread::msleep(200);
        xdotool({QStringLiteral("key"), QStringLiteral("space")});
        QVERIFY2(waitFor([&] { return !window(QStringLiteral("Archivio Soci")); }, 5000),
                 "\"Non salvare\" did not close the member screen");
        QVERIFY(waitForWindow(QStringLiteral("^ Norvalis 2.0$")));
        QVERIFY(!QFile::exists(m_data.filePath(QStringLiteral("Tesserati.pro")))
                || QFileInfo(m_data.filePath(QStringLiteral("Tesserati.pro"))).size() == 0);
        QCOMPARE(m_program.state(), QProcess::Running);
    }

    // A request to stop (SIGTERM, as the system's shutdown sends) ends the
    // run as "Esci" does: a normal exit, and the day's work in the end-of-run
    // backup. The work here: opening the member archive finishes the write a
    // journal left (a record changed from Rossi to Verdi).
    void aStopRequestEndsTheRunWithTheDaysBackup()
    {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.terminate();
            QVERIFY(m_program.waitForFinished(15000));
            QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(m_program.exitCode(), 0);
        }
        QTemporaryDir data;
        const QString archive = archiveWithJournal(data);
        m_program.start(QStringLiteral(NORVALIS_PROGRAM), {QStringLiteral("--data-dir"), data.path()});
        QVERIFY(m_program.waitForStarted());
        QVERIFY2(finishTheJournalFromTheKeyboard(archive), "the login, the member screen or its first member failed");

        m_program.terminate();
        QVERIFY(m_program.waitForFinished(15000));
        QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program.exitCode(), 0);
        QVERIFY(endOfRunBackupHoldsVerdi(data));
    }

    // The display going away ends the program without its event loop ending
    // (Qt calls exit() when the X server is gone, as at the end of a desktop
    // session with no session manager to ask first): the day's work still
    // goes into the end-of-run backup. On an X server of its own, so that the
    // test's own stays.
    void theDisplayGoingAwayStillBacksUpTheDay()
    {
        int n = 150;
        while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
               || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            ++n;
        const QString display = QStringLiteral(":%1").arg(n);
        pid_t xvfb =
            xsession::spawn({QStringLiteral("Xvfb"), display, QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY(xvfb);
        const auto stopServer = qScopeGuard([&xvfb] {
            if (xvfb) {
                ::kill(xvfb, SIGTERM);
                ::waitpid(xvfb, nullptr, 0);
            }
        });
        QVERIFY(waitFor([n] { return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)); }, 10000));
        const pid_t wm =
            xsession::spawn({QStringLiteral("env"), QStringLiteral("DISPLAY=") + display, QStringLiteral("openbox")});
        QVERIFY(wm);
        const auto stopManager = qScopeGuard([wm] {
            ::kill(wm, SIGTERM);
            ::waitpid(wm, nullptr, 0);
        });
        QThread::msleep(700);

        QTemporaryDir data;
        const QString archive = archiveWithJournal(data);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("NORVALIS_DATA_DIR"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(NORVALIS_PROGRAM), {QStringLiteral("--data-dir"), data.path()});
        QVERIFY(program.waitForStarted());
        QVERIFY2(finishTheJournalFromTheKeyboard(archive, display),
                 "the login, the member screen or its first member failed");

        ::kill(xvfb, SIGTERM);
        ::waitpid(xvfb, nullptr, 0);
        xvfb = 0;
        QVERIFY(program.waitForFinished(15000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(endOfRunBackupHoldsVerdi(data),
                 qPrintable(QString::number(program.exitCode()) + " | "
                            + QDir(data.filePath(QStringLiteral("Backup"))).entryList(QDir::Files).join(' ') + " | "
                            + QString::fromLocal8Bit(program.readAllStandardError())));
    }
};

int main(int argc, char* argv[])
{
    return xsession::exec<TestRealWindow>(argc, argv, {"xdotool", "xprop"}, 150);
}

#include "tst_realwindow.moc"
