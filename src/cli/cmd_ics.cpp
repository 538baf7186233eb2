// ics: the year's deadlines as an iCalendar file for the phone's calendar.
#include "cli/cmdsupport.h"
#include "cli/commandtable.h"
#include "deadlines/deadlinecalendar.h"
#include "deadlines/deadlinerules.h"
#include "storage/archiveerror.h"
#include "storage/dates.h"

#include <QDir>

namespace cli {
namespace {

int deadlinesCalendar(const QStringList& args, const Output& io)
{
    const std::optional<QString> path = yearArchive(args, QStringLiteral("ics deadlines"), deadlines::archivePath, io);
    if (!path)
        return Usage;
    if (args.size() != 1)
        return io.usage(QStringLiteral("ics deadlines vuole soltanto ANNO"));
    try {
        const deadlines::CalendarExport done = deadlines::exportCalendar(*path, args.at(0), Clock::now());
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

int ics(const QStringList& args, const Output& io)
{
    if (args.value(0) == QLatin1String("deadlines"))
        return deadlinesCalendar(args.mid(1), io);
    return io.usage(QStringLiteral("ics vuole il calendario da scrivere: deadlines"));
}

}  // namespace

const Command IcsCommand{"ics",
                         "  ics deadlines ANNO       scrive le scadenze di ANNO.sca nel calendario\n"
                         "                           Scadenzario_ANNO.ics (iCalendar) della cartella dei\n"
                         "                           dati e ne stampa il percorso\n",
                         ics};

}  // namespace cli
