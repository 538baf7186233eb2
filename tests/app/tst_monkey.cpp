// The real program under Xvfb and openbox, given random input for a
// while: clicks at random points of its windows, keys and shortcuts, typed
// text, pastes of random text, now and then from the login to the password
// change. Ending itself is allowed (it is started again and the input goes on); a crash, a sanitizer report, a hang (the heartbeat
// of the recording mode stops for 10 s) or a data folder `norvalis-cli verify`
// finds fault with fails the test, printing the number that starts its
// random sequence and the last inputs.
//
// NORVALIS_MONKEY_SECONDS (default 60) bounds the run, NORVALIS_MONKEY_SEQUENCE
// (that number) replays one. Needs the sanitizer build's program (its recording mode),
// Xvfb, openbox, xdotool and xclip; skipped when a tool is missing.

#include "storage/appdir.h"
#include "storage/password.h"
#include "deadlines/deadlinesfixture.h"
#include "hours/hoursfixture.h"
#include "members/membersfixture.h"
#include "shifts/dailyfixture.h"
#include "shifts/weeklyfixture.h"
#include "support/xsession.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <deque>
#include <optional>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using xsession::waitFor;

QString run(const QString& program, const QStringList& arguments, int* status = nullptr, const QByteArray& input = {})
{
    QProcess p;
    p.start(program, arguments);
    if (!input.isNull()) {
        p.write(input);
        p.closeWriteChannel();
    }
    p.waitForFinished(10000);
    if (status)
        *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

QString xdotool(const QStringList& arguments)
{
    return run(QStringLiteral("xdotool"), arguments);
}

struct Window {
    QString id;
    QString title;
    QRect frame;
};

// The active window, its title and where it lies.
std::optional<Window> activeWindow()
{
    const QStringList lines = xdotool({QStringLiteral("getactivewindow"), QStringLiteral("getwindowgeometry"),
                                       QStringLiteral("--shell"), QStringLiteral("getwindowname")})
                                  .split(QLatin1Char('\n'));
    Window w;
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = line.left(eq), value = line.mid(eq + 1);
        if (eq < 0)
            w.title = line;
        else if (key == QLatin1String("WINDOW"))
            w.id = value;
        else if (key == QLatin1String("X"))
            w.frame.moveLeft(value.toInt());
        else if (key == QLatin1String("Y"))
            w.frame.moveTop(value.toInt());
        else if (key == QLatin1String("WIDTH"))
            w.frame.setWidth(value.toInt());
        else if (key == QLatin1String("HEIGHT"))
            w.frame.setHeight(value.toInt());
    }
    if (w.id.isEmpty() || w.frame.isEmpty())
        return std::nullopt;
    return w;
}

std::optional<QString> visibleWindow(const QString& pattern)
{
    const QString ids =
        xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern});
    if (ids.isEmpty())
        return std::nullopt;
    return ids.split(QLatin1Char('\n')).constLast();
}

// A data folder of the current year: members, deadlines around today,
// service-hours templates, daily and weekly tables, the first-access password.
void writeFixture(const QString& folder)
{
    AppDir::set(folder);
    const QDate today = QDate::currentDate();
    const QString year = QString::number(today.year());
    writeMembers({{{"Tesserato", "ROSSI MARIO"}, {"IndirizzoRes", "Via Roma 1"}},
                  {{"Tesserato", "BIANCHI ANNA"}, {"IndirizzoRes", "Piazza Dante 3"}},
                  {{"Tesserato", "VERDI GIUSEPPE"}},
                  {{"Tesserato", QString::fromUtf8("NICOLÒ D'ARCO")}}});
    QList<Record> deadlines;
    // Offsets in days from today. One that crosses into another year is dropped: on the tenth of
    // January, -40 lands in the previous year and is skipped. Future deadlines get Avviso "3",
    // today and past ones "0".
    for (int days : {-40, -3, 0, 1, 2, 15, 60})
        if (today.addDays(days).year() == today.year())
            deadlines << deadlineRecord(today.addDays(days).toString(QStringLiteral("dd/MM/yyyy")), "10:00",
                                        {{"Avviso", days > 0 ? "3" : "0"}});
    writeDeadlines(year, deadlines);
    writeHours({{{"Nome", "Mattina"}, {"Inizio01", "08:00"}, {"Fine01", "12:00"}, {"Attivita01", "Sportello"}},
                {{"Nome", "Pomeriggio"}, {"Inizio01", "14:00"}, {"Fine01", "18:00"}}});
    const QString day = today.toString(QStringLiteral("dd/MM/yyyy"));
    writeDaily(year, {{{"Nome", "Turno"}, {"Data", day}, {"Lavoratore01", "ROSSI MARIO"}},
                      {{"Nome", "Sera"}, {"Data", day}}});
    // dayOfWeek runs 1 (Monday) to 7 (Sunday), so on a Thursday (4) this adds -3. The weekly table
    // is written only when Monday through Sunday all lie in this year; a week starting on 29
    // December is skipped.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    if (monday.year() == today.year() && monday.addDays(6).year() == today.year())
        writeWeekly(year, {weeklyTable("Settimana", monday.toString(QStringLiteral("dd/MM/yyyy")),
                                       monday.addDays(6).toString(QStringLiteral("dd/MM/yyyy")))});
    // QVERIFY returns only from this helper, but it is the last call in initTestCase, so a failure
    // still ends that slot and the test functions do not run.
    QVERIFY(PasswordFile::installFirstAccess(folder) == PasswordFile::FirstAccess::Ready);
}

// What the monkey may press: printable keys, editing and moving keys, and
// the program's shortcuts.
const QStringList& keys()
{
    // Built once on first use. The loop adds every third letter (a, d, g, j, m, p, s, v, y),
    // giving 34 named keys plus 9 letters, 43 in all.
    static const QStringList k = [] {
        QStringList list = {"Return",   "Tab",       "shift+Tab", "Escape", "Up",     "Down",   "Left",
                            "Right",    "Delete",    "BackSpace", "Home",   "End",    "Prior",  "Next",
                            "space",    "ctrl+s",    "ctrl+n",    "ctrl+f", "ctrl+p", "ctrl+d", "alt+Home",
                            "alt+Left", "alt+Right", "alt+End",   "F1",     "comma",  "period", "slash",
                            "minus",    "0",         "1",         "9",      "agrave", "egrave"};
        for (char c = 'a'; c <= 'z'; c += 3)
            list << QString(QLatin1Char(c));
        return list;
    }();
    return k;
}

// Draws come from the caller's generator in a fixed order, so the same sequence yields the same
// texts.
QString randomText(QRandomGenerator& random, int longest)
{
    static const QString alphabet =
        QString::fromUtf8("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,:;/-_'\"@àèéìòù€%&()");
    QString text;
    // bounded(longest) gives 0..longest-1, so the length is 1..longest; with 12 that is 1 to 12
    // characters.
    const int length = 1 + random.bounded(longest);
    for (int i = 0; i < length; ++i)
        text += alphabet.at(random.bounded(int(alphabet.size())));
    // One in ten texts ends with a 31 December date whose year is 2000 to 2039. One in twenty is
    // replaced outright by 300 to 2299 'W's, to reach long-field handling.
    if (random.bounded(10) == 0)
        text += QStringLiteral("31/12/%1").arg(2000 + random.bounded(40));
    if (random.bounded(20) == 0)
        text = QString(300 + random.bounded(2000), QLatin1Char('W'));
    return text;
}

}  // namespace

class TestMonkey : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    // Paths inside m_root: the data folder, the heartbeat file the program writes, its stderr
    // (appended across starts) and the services log.
    QString m_data, m_heartbeat, m_stderr, m_log;
    QProcess m_program;
    // Program's pid, which is also its process group id because the child calls setsid; 0 when
    // nothing is running.
    pid_t m_group = 0;
    // Ring of the last inputs, reported on failure.
    std::deque<QString> m_inputs;
    // Titles of every active window seen, printed at the end to show how far the run reached.
    QSet<QString> m_titles;
    quint32 m_sequence = 0;
    // Zero until the first start, so the loop can tell "not started yet" from "ended".
    int m_starts = 0;
    // Counts every noted input, login steps included, even after the ring drops old ones.
    int m_sent = 0;

    void note(const QString& input)
    {
        // At most 50 inputs are kept; the 51st pushes out the oldest.
        m_inputs.push_back(input);
        if (m_inputs.size() > 50)
            m_inputs.pop_front();
        ++m_sent;
    }

    // Starts with the sequence number, which with NORVALIS_MONKEY_SEQUENCE reproduces the same
    // random choices, then the kept inputs, then the last 6000 bytes of stderr.
    QString replay() const
    {
        QString text = QStringLiteral("sequence %1 (NORVALIS_MONKEY_SEQUENCE=%1 replays it); the last %2 inputs:\n")
                           .arg(m_sequence)
                           .arg(m_inputs.size());
        for (const QString& input : m_inputs)
            text += QStringLiteral("  ") + input + QLatin1Char('\n');
        QFile err(m_stderr);
        if (err.open(QIODevice::ReadOnly))
            text += QStringLiteral("program's stderr (end):\n") + QString::fromLocal8Bit(err.readAll().right(6000));
        return text;
    }

    // The program's whole process group, gone.
    void stopProgram()
    {
        // A negative pid sends the signal to the whole group, so children the program started die
        // with it; SIGKILL cannot be caught or delayed.
        if (m_group > 0)
            ::kill(-m_group, SIGKILL);
        // Waiting lets QProcess reap the child so its state is NotRunning before the next start.
        if (m_program.state() != QProcess::NotRunning)
            m_program.waitForFinished(10000);
        m_group = 0;
    }

    // Scans the whole stderr file, which holds every start's output, so a report from an earlier
    // run still fails the test. Returns the last 8000 characters on the first marker found.
    QString sanitizerReport() const
    {
        QFile err(m_stderr);
        if (!err.open(QIODevice::ReadOnly))
            return {};
        const QString text = QString::fromLocal8Bit(err.readAll());
        for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: "})
            if (text.contains(QLatin1String(mark)))
                return text.right(8000);
        return {};
    }

    // Where the hanging program is, when gdb is there to say.
    QString stackOfMainThread() const
    {
        // Optional: without gdb the hang report has no stack. gdb attaches by m_group, the
        // program's pid.
        if (QStandardPaths::findExecutable(QStringLiteral("gdb")).isEmpty())
            return {};
        QProcess gdb;
        gdb.setProcessChannelMode(QProcess::MergedChannels);
        gdb.start(QStringLiteral("gdb"), {QStringLiteral("-p"), QString::number(m_group), QStringLiteral("-batch"),
                                          QStringLiteral("-ex"), QStringLiteral("bt 40")});
        gdb.waitForFinished(60000);
        const QString said = QString::fromLocal8Bit(gdb.readAll());
        QStringList frames;
        // Backtrace frames start with '#'; each is cut to 240 characters. If gdb printed none, its
        // last 2000 characters stand in.
        for (const QString& line : said.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1Char('#')))
                frames << line.left(240);
        if (frames.isEmpty())
            frames << said.right(2000);
        return QStringLiteral("its main thread:\n") + frames.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }

    // The file holds a time in milliseconds since the epoch as text. Age is now minus that: if it
    // says 1000 and now is 12500, the age is 11500 and counts as a hang. A missing, unreadable or
    // non-numeric file gives -1, which never counts.
    qint64 heartbeatAge() const
    {
        QFile beat(m_heartbeat);
        if (!beat.open(QIODevice::ReadOnly))
            return -1;
        const qint64 at = beat.readAll().toLongLong();
        return at ? QDateTime::currentMSecsSinceEpoch() - at : -1;
    }

    // Starts the program and logs in, or now and then goes from the login to
    // the password change instead (the input goes on there, and the login
    // that follows it logs in); the reason when that fails.
    QString startAndLogIn(QRandomGenerator& random)
    {
        // Removing the previous start's file keeps its old time from reading as a hang before the
        // new program writes its first beat.
        QFile::remove(m_heartbeat);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), xsession::display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("NORVALIS_TEST_SERVICES"), QStringLiteral("record"));
        env.insert(QStringLiteral("NORVALIS_TEST_HEARTBEAT"), m_heartbeat);
        env.insert(QStringLiteral("NORVALIS_TEST_LOG"), m_log);
        env.insert(QStringLiteral("NORVALIS_TEST_SCRATCH"), m_root.filePath(QStringLiteral("files")));
        // Only the --data-dir argument names the folder; an inherited NORVALIS_DATA_DIR is
        // dropped.
        env.remove(QStringLiteral("NORVALIS_DATA_DIR"));
        m_program.setProcessEnvironment(env);
        m_program.setStandardOutputFile(QProcess::nullDevice());
        // Append, so a sanitizer report from a start that ended normally survives the restart for
        // sanitizerReport to find.
        m_program.setStandardErrorFile(m_stderr, QIODevice::Append);
        // Runs in the child before exec: setsid gives it a new session and a group whose id is its
        // own pid, which stopProgram's kill(-m_group) relies on.
        m_program.setChildProcessModifier([] { ::setsid(); });
        m_program.start(QStringLiteral(NORVALIS_PROGRAM), {QStringLiteral("--data-dir"), m_data});
        if (!m_program.waitForStarted())
            return QStringLiteral("the program did not start");
        m_group = pid_t(m_program.processId());
        ++m_starts;
        // Invoked at once; waits up to 30 s for the login to be visible.
        const auto login = [] {
            std::optional<QString> found;
            waitFor([&] { return (found = visibleWindow(QStringLiteral("Norvalis 2.0 - Accesso$"))).has_value(); },
                    30000);
            return found;
        }();
        if (!login)
            return QStringLiteral("the login window did not appear");
        QThread::msleep(500);
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), *login});
        QThread::msleep(300);
        // One start in four goes to the password change instead of logging in; the input goes on
        // there, and sendInput logs in when the login comes back.
        if (random.bounded(4) == 0) {
            toPasswordChange();
            if (!waitFor([] { return visibleWindow(QStringLiteral("Cambia password$")).has_value(); }, 30000))
                return QStringLiteral("the login's \"Cambia password\" did not open the password change");
            return {};
        }
        logIn();
        if (!waitFor([] { return visibleWindow(QStringLiteral("^ Norvalis 2.0$")).has_value(); }, 30000))
            return QStringLiteral("the login did not open the main menu");
        return {};
    }

    // From the login's empty field, Shift+Tab goes round to its last
    // button, "Cambia password".
    void toPasswordChange()
    {
        // Ctrl+A then BackSpace empties the field so the Shift+Tab starts from an empty one.
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace"),
                 QStringLiteral("shift+Tab")});
        QThread::msleep(200);
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        note(QStringLiteral("to the password change"));
    }

    void logIn()
    {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                 QStringLiteral("ravenquillotto")});
        xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
        // The pause lets focus settle on the next control before Return is sent.
        QThread::msleep(200);
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        note(QStringLiteral("login"));
    }

    // One random input to the active window (or to one of the program's
    // windows, when none is active).
    void sendInput(QRandomGenerator& random)
    {
        std::optional<Window> active = activeWindow();
        if (active)
            m_titles.insert(active->title);
        // On the login the monkey sends no random input: one time in four it goes to the password
        // change, otherwise it selects the field's text so the typed password replaces it, and
        // logs in.
        if (active && active->title.endsWith(QLatin1String("Norvalis 2.0 - Accesso"))) {
            if (random.bounded(4) == 0) {
                toPasswordChange();
            } else {
                xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
                logIn();
            }
            return;
        }
        // Split of 0..99: below 35 a click (35%), 35–79 a key (45%), 80–92 typed text (13%), 93–99
        // a paste (7%).
        const int kind = random.bounded(100);
        if (kind < 35) {
            // With no active window a click has nowhere to land, so one of the program's visible
            // windows, found by its pid, is activated instead; with none, nothing is sent or
            // noted.
            if (!active) {
                const QString ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--pid"), QString::number(m_group)});
                const QStringList list = ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                if (list.isEmpty())
                    return;
                const QString id = list.at(random.bounded(int(list.size())));
                xdotool({QStringLiteral("windowactivate"), id});
                note(QStringLiteral("activate ") + id);
                return;
            }
            // activeWindow returns only non-empty frames, so both bounds are positive. A frame at
            // 100,50 sized 400x300 gives x in 100..499 and y in 50..349.
            const QPoint at(active->frame.left() + random.bounded(active->frame.width()),
                            active->frame.top() + random.bounded(active->frame.height()));
            // One click in ten uses button 3 (right); one in eight is a double click.
            const QString button = random.bounded(10) == 0 ? QStringLiteral("3") : QStringLiteral("1");
            const bool twice = random.bounded(8) == 0;
            xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QStringLiteral("--repeat"), twice ? QStringLiteral("2") : "1", button});
            note(QStringLiteral("click %1%2 at %3,%4 in \"%5\"")
                     .arg(button, twice ? QStringLiteral(" twice") : QString())
                     .arg(at.x())
                     .arg(at.y())
                     .arg(active->title));
        } else if (kind < 80) {
            const QString key = keys().at(random.bounded(int(keys().size())));
            xdotool({QStringLiteral("key"), key});
            note(QStringLiteral("key ") + key + (active ? QStringLiteral(" in \"%1\"").arg(active->title) : ""));
        } else if (kind < 93) {
            // Short texts, typed with 4 ms between keys.
            const QString text = randomText(random, 12);
            xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("4"), text});
            note(QStringLiteral("type \"%1\"").arg(text.left(40)));
        } else {
            // run writes the text to xclip's stdin and closes it, so xclip has the whole text
            // before Ctrl+V pastes it.
            const QString text = randomText(random, 60);
            run(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard")}, nullptr,
                text.toUtf8());
            xdotool({QStringLiteral("key"), QStringLiteral("ctrl+v")});
            note(QStringLiteral("paste \"%1\"").arg(text.left(40)));
        }
    }

private slots:
    void initTestCase()
    {
        // The display name is empty when the X session could not be set up; the whole test is then
        // skipped.
        if (xsession::display.isEmpty())
            QSKIP("Xvfb, openbox, xdotool or xclip missing");
        QVERIFY(m_root.isValid());
        m_data = m_root.filePath(QStringLiteral("data"));
        // Must create a new folder; an existing one makes mkdir fail and the check with it.
        QCOMPARE(::mkdir(QFile::encodeName(m_data).constData(), 0700), 0);
        m_heartbeat = m_root.filePath(QStringLiteral("heartbeat"));
        m_stderr = m_root.filePath(QStringLiteral("stderr.txt"));
        m_log = m_root.filePath(QStringLiteral("services.log"));
        writeFixture(m_data);
    }

    void cleanupTestCase() { stopProgram(); }

    void randomInputBreaksNothing()
    {
        bool given = false;
        // A given sequence replays a run; otherwise one is drawn from the system source and
        // printed below so it can be replayed.
        m_sequence = qEnvironmentVariable("NORVALIS_MONKEY_SEQUENCE").toUInt(&given);
        if (!given)
            m_sequence = QRandomGenerator::system()->generate();
        bool bounded = false;
        int seconds = qEnvironmentVariable("NORVALIS_MONKEY_SECONDS").toInt(&bounded);
        if (!bounded || seconds <= 0)
            seconds = 60;
        qInfo("sequence %u, %d seconds", m_sequence, seconds);
        // Every random choice in the run, starts included, comes from this one generator in order.
        QRandomGenerator random(m_sequence);

        QElapsedTimer clock;
        clock.start();
        qint64 inputTime = 0;
        QString failure;
        while (failure.isEmpty() && clock.elapsed() < seconds * 1000LL) {
            // (No event loop runs here: the end of the program is noticed by asking.)
            m_program.waitForFinished(1);
            // NotRunning means either no start yet (m_starts 0) or the program has ended.
            if (m_program.state() == QProcess::NotRunning) {
                // An exit with status 0 is allowed and the program is started again; a crash, a
                // nonzero status or a sanitizer report ends the loop, the report replacing the
                // status message.
                if (m_starts > 0) {
                    if (m_program.exitStatus() == QProcess::CrashExit)
                        failure = QStringLiteral("the program crashed");
                    else if (m_program.exitCode() != 0)
                        failure = QStringLiteral("the program ended with status %1").arg(m_program.exitCode());
                    if (const QString report = sanitizerReport(); !report.isEmpty())
                        failure = QStringLiteral("sanitizer report:\n") + report;
                    if (!failure.isEmpty())
                        break;
                    note(QStringLiteral("(the program ended; started again)"));
                }
                // An empty reason means the start succeeded; continue skips input for this pass so
                // the loop checks the new process first.
                failure = startAndLogIn(random);
                continue;
            }
            // Measures only the time spent sending input and its 20 ms pause, for the rate printed
            // at the end.
            QElapsedTimer step;
            step.start();
            sendInput(random);
            QThread::msleep(20);
            inputTime += step.elapsed();
            const qint64 age = heartbeatAge();
            // A heartbeat older than 10 s fails the test only if the program does not end within a
            // further second; one that is just exiting is handled on the next pass.
            if (age > 10000 && !m_program.waitForFinished(1000))
                failure = QStringLiteral("the program hangs: no heartbeat for %1 ms\n").arg(age) + stackOfMainThread();
            else if (const QString report = sanitizerReport(); !report.isEmpty())
                failure = QStringLiteral("sanitizer report:\n") + report;
        }
        // Stopped before the checks so the data folder is no longer being written when verify
        // reads it.
        stopProgram();
        if (failure.isEmpty()) {
            // Catches a report written after the loop's last check.
            if (const QString report = sanitizerReport(); !report.isEmpty())
                failure = QStringLiteral("sanitizer report:\n") + report;
        }
        if (failure.isEmpty()) {
            int status = 0;
            QProcess verify;
            verify.setProcessChannelMode(QProcess::MergedChannels);
            // Runs only when nothing else failed; a nonzero status or an abnormal end fails the
            // test with verify's output.
            verify.start(QStringLiteral(NORVALIS_CLI),
                         {QStringLiteral("--data-dir"), m_data, QStringLiteral("verify")});
            verify.waitForFinished(60000);
            status = verify.exitStatus() == QProcess::NormalExit ? verify.exitCode() : -1;
            if (status != 0)
                failure = QStringLiteral("norvalis-cli verify found fault with the data folder:\n")
                          + QString::fromLocal8Bit(verify.readAll());
        }

        QStringList titles = m_titles.values();
        titles.sort();
        // The rate divides by time spent sending input, not by the run's length: 900 inputs in
        // 45000 ms gives 1200 a minute. With no input time it prints 0 instead of dividing by
        // zero.
        qInfo("%d inputs in %lld s (%lld a minute), %d starts, %lld windows visited: %s", m_sent,
              clock.elapsed() / 1000, inputTime ? m_sent * 60000LL / inputTime : 0, m_starts, qsizetype(titles.size()),
              qPrintable(titles.join(QStringLiteral(" | "))));
        // On failure the message carries the reason, the sequence number, the last inputs and the
        // end of stderr.
        QVERIFY2(failure.isEmpty(), qPrintable(failure + QLatin1Char('\n') + replay()));
    }
};

int main(int argc, char* argv[])
{
    // Runs TestMonkey through xsession::exec, naming xdotool and xclip as tools this test needs.
    return xsession::exec<TestMonkey>(argc, argv, {"xdotool", "xclip"}, 170);
}

#include "tst_monkey.moc"
