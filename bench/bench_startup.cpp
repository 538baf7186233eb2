// How fast the desktop program shows its login window, against a bare Qt
// window (bench_barewindow) started the same way. Each run starts the
// program on a fresh data folder holding only the first-access password
// file (so every run is the first start of a day, backup included), with
// NORVALIS_STARTUP_TRACE=1, reads its trace until the login window's first
// expose, then its peak memory (VmHWM), then kills it. The two programs take
// turns, so that a busy machine slows both alike. Not part of the test run.
//
//   eval "$(/work/shared/tools/xsession start)"   # or any X server with a window manager
//   bench_startup [RUNS]                          # 9 runs of each unless told
//   /work/shared/tools/xsession stop
//
// Prints each run, then the medians side by side. "expose" is the time from
// the process start to the first expose; "peak" the VmHWM right then;
// "peak +1s" the VmHWM one second later (work queued after the login shows).

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Run {
    QMap<QString, double> marks;  // milliseconds since the process start
    double peakMiB = -1;
    double laterPeakMiB = -1;
};

// VmHWM of a running process, in MiB; -1 when it cannot be read.
double peakMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Starts `program` with the trace on the current display, waits for its
// expose mark (20 s at most), reads its memory and ends it.
bool runOnce(const QString& program, const QStringList& arguments, Run* run, QString* error)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("NORVALIS_STARTUP_TRACE"), QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(10000)) {
        *error = program + QStringLiteral(": ") + process.errorString();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    QByteArray pending;
    bool exposed = false;
    while (!exposed && clock.elapsed() < 20000 && process.state() == QProcess::Running) {
        process.waitForReadyRead(200);
        pending += process.readAllStandardError();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            const QList<QByteArray> words = line.split(' ');
            if (words.size() != 3 || words[0] != "norvalis-startup:")
                continue;
            run->marks.insert(QString::fromLatin1(words[1]), words[2].toDouble());
            if (words[1] == "expose") {
                run->peakMiB = peakMiB(process.processId());
                exposed = true;
            }
        }
    }
    if (exposed) {
        QThread::msleep(1000);
        run->laterPeakMiB = peakMiB(process.processId());
    } else {
        *error = program + QStringLiteral(": no expose mark within 20 s; stderr: ") + QString::fromLocal8Bit(pending);
    }
    process.kill();
    process.waitForFinished(5000);
    return exposed;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double medianOf(const std::vector<Run>& runs, double Run::*field)
{
    std::vector<double> values;
    for (const Run& run : runs)
        values.push_back(run.*field);
    return median(values);
}

double medianMark(const std::vector<Run>& runs, const QString& mark)
{
    std::vector<double> values;
    for (const Run& run : runs)
        if (run.marks.contains(mark))
            values.push_back(run.marks.value(mark));
    return median(values);
}

void printRun(const char* name, int index, const Run& run)
{
    QString marks;
    for (auto it = run.marks.cbegin(); it != run.marks.cend(); ++it)
        marks += QStringLiteral(" %1=%2").arg(it.key()).arg(it.value(), 0, 'f', 0);
    std::printf("%-12s run %d: expose %6.0f ms  peak %5.1f MiB  peak +1s %5.1f MiB  marks:%s\n", name, index + 1,
                run.marks.value(QStringLiteral("expose")), run.peakMiB, run.laterPeakMiB, qPrintable(marks));
}

}  // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 9;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_startup needs an X server with a window manager: "
                             "eval \"$(/work/shared/tools/xsession start)\" first\n");
        return 2;
    }

    std::vector<Run> program;
    std::vector<Run> bare;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir data;
        QProcess init;
        init.start(QStringLiteral(NORVALIS_CLI), {QStringLiteral("init-password"), data.path()});
        if (!data.isValid() || !init.waitForFinished(10000) || init.exitCode() != 0) {
            std::fprintf(stderr, "cannot make the password file in %s\n", qPrintable(data.path()));
            return 1;
        }
        Run run;
        QString error;
        if (!runOnce(QStringLiteral(NORVALIS_PROGRAM), {QStringLiteral("--data-dir"), data.path()}, &run, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        printRun("norvalis", i, run);
        program.push_back(run);

        Run bareRun;
        if (!runOnce(QStringLiteral(NORVALIS_BAREWINDOW), {}, &bareRun, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        printRun("bare window", i, bareRun);
        bare.push_back(bareRun);
    }

    std::printf("\nmedians of %d runs      norvalis   bare window   ratio\n", runs);
    const double programExpose = medianMark(program, QStringLiteral("expose"));
    const double bareExpose = medianMark(bare, QStringLiteral("expose"));
    std::printf("time to expose (s)   %9.3f   %11.3f   %5.2fx\n", programExpose / 1000, bareExpose / 1000,
                programExpose / bareExpose);
    const double programPeak = medianOf(program, &Run::peakMiB);
    const double barePeak = medianOf(bare, &Run::peakMiB);
    std::printf("peak RSS (MiB)       %9.1f   %11.1f   %5.2fx\n", programPeak, barePeak, programPeak / barePeak);
    std::printf("peak RSS +1s (MiB)   %9.1f   %11.1f\n", medianOf(program, &Run::laterPeakMiB),
                medianOf(bare, &Run::laterPeakMiB));
    std::printf("\nmarks (ms, medians)    norvalis   bare window\n");
    for (const char* mark : {"main", "qapplication", "datafolder", "windows", "shown", "expose"}) {
        const QString name = QLatin1String(mark);
        const double p = medianMark(program, name);
        const double b = medianMark(bare, name);
        std::printf("  %-16s %10s   %11s\n", mark, p < 0 ? "-" : qPrintable(QString::number(p, 'f', 0)),
                    b < 0 ? "-" : qPrintable(QString::number(b, 'f', 0)));
    }
    return 0;
}
