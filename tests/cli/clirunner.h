#pragma once
// Running norvalis-cli's commands from a test, on a data folder of the test's
// own, and reading what they wrote: in the test's own process through
// cli::run (runCommand), or as the program itself from a plain terminal
// without a display (runCli), for what only the program shows: its exit
// status and streams, its application, its environment, a lock held by
// another process.

#include "cli/commands.h"
#include "storage/dates.h"
#include "support/pdfpages.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QList>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstdio>

struct CliResult {
    int status;
    QByteArray out;
    QByteArray err;

    QString text() const { return QString::fromUtf8(out); }
};

// The line an export prints: the full path of the file it wrote.
inline QByteArray exportedLine(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toUtf8() + '\n';
}

// Everything written into `file` (a std::tmpfile()), which it closes.
inline QByteArray takeWritten(std::FILE* file)
{
    QByteArray bytes;
    std::rewind(file);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, qsizetype(n));
    std::fclose(file);
    return bytes;
}

// Runs `arguments` (the program's, without its name) through cli::run in
// this process, with `input` where put reads, from the folder `workingDir`
// when one is given. The commands that draw pages need the test to run on a
// QGuiApplication (QTEST_MAIN), as the program does.
inline CliResult runArguments(const QStringList& arguments, const QByteArray& input = {},
                              const QString& workingDir = {})
{
    if (cli::drawsPages(arguments) && !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {-1, {}, "a command that draws pages needs a QGuiApplication: QTEST_MAIN"};
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (!in || !out || !err)
        return {-1, {}, "no temporary file for the streams"};
    std::fwrite(input.constData(), 1, std::size_t(input.size()), in);
    std::rewind(in);
    const QString current = QDir::currentPath();
    if (!workingDir.isEmpty())
        QDir::setCurrent(workingDir);
    const int status = cli::run(arguments, in, out, err);
    QDir::setCurrent(current);
    // --today and --now hold for one command, as they do for one run of the program.
    Clock::set({});
    std::fclose(in);
    return {status, takeWritten(out), takeWritten(err)};
}

// The command `arguments` in this process, with --data-dir `dataDir`.
inline CliResult runCommand(const QString& dataDir, const QStringList& arguments, const QByteArray& input = {})
{
    return runArguments(QStringList{"--data-dir", dataDir} + arguments, input);
}

#ifdef NORVALIS_CLI
// Starts NORVALIS_CLI with --data-dir `dataDir`, no platform chosen and no
// data folder from the environment, and hands it `input` on its standard
// input; `environment` ("NAME=value") sets variables of its own, such as its
// language.
inline void startCli(QProcess& p, const QString& dataDir, const QStringList& arguments, const QByteArray& input = {},
                     const QStringList& environment = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "NORVALIS_DATA_DIR"})
        env.remove(QLatin1String(name));
    for (const QString& setting : environment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(NORVALIS_CLI), QStringList{"--data-dir", dataDir} + arguments);
    // Handed over at once: a caller may not run an event loop until it ends.
    if (p.waitForStarted() && !input.isEmpty()) {
        p.write(input);
        p.waitForBytesWritten();
    }
    p.closeWriteChannel();
}

// Runs it to its end.
inline CliResult runCli(const QString& dataDir, const QStringList& arguments, const QByteArray& input = {},
                        const QStringList& environment = {})
{
    QProcess p;
    startCli(p, dataDir, arguments, input, environment);
    if (!p.waitForFinished(60000))
        return {-1, {}, "did not finish"};
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}
#endif

// A PDF of one A4 landscape page: a printed sheet.
inline bool isOneLandscapePage(const QByteArray& pdf)
{
    return pdf.startsWith("%PDF-") && pdfPageCount(pdf) == 1 && pdfMediaBoxes(pdf) == QList<QSize>{QSize(842, 595)};
}

// The text of a PDF as pdftotext reads it; a null string when pdftotext is
// not installed.
inline QString pdfText(const QString& pdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return {};
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text.waitForFinished(30000))
        return QStringLiteral("");
    return QString::fromUtf8(text.readAllStandardOutput());
}
