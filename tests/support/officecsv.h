#pragma once
// A spreadsheet file read back by LibreOffice: converted headless, in a
// profile of its own, to CSV with text quoted, as the user's spreadsheet
// program would read it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

namespace officecsv {

// LibreOffice's program; empty when it is not installed.
inline QString program()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

struct Converted {
    QString failure;  // empty once the file is converted
    QByteArray csv;
};

// `path` converted by `soffice` into `outDir`, cells separated by the
// character of code `separator` (44 ',', 59 ';'), text in double quotes,
// UTF-8.
inline Converted convert(const QString& soffice, const QString& path, const QString& outDir, int separator)
{
    QTemporaryDir profile;
    QProcess office;
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start(soffice, {"-env:UserInstallation=" + QUrl::fromLocalFile(profile.path()).toString(), "--headless",
                           "--norestore", "--convert-to",
                           QStringLiteral("csv:Text - txt - csv (StarCalc):%1,34,76,1").arg(separator), "--outdir",
                           outDir, path});
    if (!office.waitForFinished(180000))
        return {QStringLiteral("soffice did not finish"), {}};
    const QByteArray log = office.readAll();
    if (office.exitCode() != 0)
        return {QString::fromLocal8Bit(log), {}};
    QFile csv(QDir(outDir).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".csv")));
    if (!csv.open(QIODevice::ReadOnly))
        return {QString::fromLocal8Bit(log), {}};
    return {QString(), csv.readAll()};
}

}  // namespace officecsv
