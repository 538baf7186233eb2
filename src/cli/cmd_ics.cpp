// ics: calendar files (iCalendar) in the data folder, for the phone's calendar:
// the year's deadlines, or a member's shifts.
#include "cli/cmdsupport.h"
#include "cli/commandtable.h"
#include "deadlines/deadlinecalendar.h"
#include "deadlines/deadlinerules.h"
#include "shifts/shiftcalendar.h"
#include "storage/appdir.h"
#include "storage/archiveerror.h"
#include "storage/dates.h"

#include <QDir>

namespace cli {
namespace {

// The year is resolved by yearArchive before the argument count is checked, so "ics deadlines abc
// x" reports the year first. exportCalendar gets the year text and the current time.
int deadlinesCalendar(const QStringList& args, const Output& io)
{
    const std::optional<QString> path = yearArchive(args, QStringLiteral("ics deadlines"), deadlines::archivePath, io);
    if (!path)
        return Usage;
    if (args.size() != 1)
        return io.usage(QStringLiteral("ics deadlines vuole soltanto ANNO"));
    try {
        const deadlines::CalendarExport done = deadlines::exportCalendar(*path, args.at(0), Clock::now());
        // A failed file write is reported with the target path. Records left out for lacking a
        // valid date are only counted on stderr, and the command still prints the path and returns
        // Ok.
        if (done.writeError)
            return writeFailure(done.path, *done.writeError, io);
        if (done.skipped > 0)
            Output::write(io.err, QString::number(done.skipped)
                                      + QStringLiteral(" schede senza una data valida non sono state incluse.\n"));
        io.line(QDir::toNativeSeparators(done.path));
    } catch (const ArchiveError& e) {
        return io.fail(QString::fromStdString(e.what()));
    }
    return Ok;
}

// `ics shifts YEAR --worker NAME`. The year must be four characters that AppDir::isArchiveYear
// accepts, and then the shape must be exactly three words.
int icsShifts(const QStringList& args, const Output& io)
{
    const QString year = args.value(0);
    if (year.size() != 4 || !AppDir::isArchiveYear(year))
        return io.usage(QStringLiteral("ics shifts vuole l'anno di quattro cifre"));
    if (args.size() != 3 || args.at(1) != QLatin1String("--worker"))
        return io.usage(QStringLiteral("ics shifts vuole ANNO --worker NOME"));
    const QString worker = args.at(2);
    // A blank or spaces-only name is rejected, but the name is passed on as typed, without
    // trimming.
    if (worker.trimmed().isEmpty())
        return io.usage(QStringLiteral("ics shifts vuole --worker NOME"));
    shiftcalendar::Written written;
    QString error;
    try {
        // A false return means the calendar file could not be written, and written.path names it.
        // An archive read error comes as ArchiveError instead.
        if (!shiftcalendar::write(year, worker, &written, &error))
            return writeFailure(written.path, error, io);
    } catch (const ArchiveError& e) {
        return io.fail(QString::fromStdString(e.what()));
    }
    // Shifts left out are counted on stderr only. The file has been written, so the path is still
    // printed and Ok returned.
    if (written.leftOut > 0)
        Output::write(
            io.err,
            QStringLiteral("turni senza data o con un orario non leggibile, non inclusi: %1\n").arg(written.leftOut));
    io.line(QDir::toNativeSeparators(written.path));
    return Ok;
}

// Dispatches on the first word and passes on the rest. A missing or other word is a usage error.
int ics(const QStringList& args, const Output& io)
{
    if (args.value(0) == QLatin1String("deadlines"))
        return deadlinesCalendar(args.mid(1), io);
    if (args.value(0) == QLatin1String("shifts"))
        return icsShifts(args.mid(1), io);
    return io.usage(QStringLiteral("ics vuole il calendario da scrivere: deadlines o shifts"));
}

}  // namespace

const Command IcsCommand{"ics",
                         "  ics deadlines ANNO       scrive le scadenze di ANNO.sca nel calendario\n"
                         "                           Scadenzario_ANNO.ics (iCalendar) della cartella dei\n"
                         "                           dati e ne stampa il percorso\n"
                         "  ics shifts ANNO --worker NOME\n"
                         "                           scrive nella cartella dei dati Turni_NOME_ANNO.ics, i\n"
                         "                           turni dell'anno di NOME (come shifts) come eventi di\n"
                         "                           calendario, e ne stampa il percorso; i turni senza data\n"
                         "                           o con orari non leggibili sono contati su stderr\n",
                         ics};

}  // namespace cli
