// list and reminders: the deadline status lists and the count of imminent
// deadlines.
#include "cli/commandtable.h"
#include "cli/cmdsupport.h"
#include "deadlines/deadlinerules.h"
#include "storage/archiveerror.h"
#include "storage/dates.h"

#include <algorithm>

namespace cli {
namespace {

// `list deadlines YEAR --state STATE`. The first word must be "deadlines". The rest goes to
// yearArchive, which turns the year into this year's deadline archive path. The exact four-word
// shape is checked only after that.
int list(const QStringList& args, const Output& io)
{
    if (args.value(0) != QLatin1String("deadlines"))
        return io.usage(QStringLiteral("list vuole l'archivio da elencare: deadlines"));
    const std::optional<QString> path =
        yearArchive(args.mid(1), QStringLiteral("list deadlines"), deadlines::archivePath, io);
    // No message is printed here; yearArchive already has io and the command name for its own
    // report.
    if (!path)
        return Usage;
    // Because this check comes after the year is resolved, a bad year is reported before a
    // malformed or missing --state.
    if (args.size() != 4 || args.at(2) != QLatin1String("--state"))
        return io.usage(QStringLiteral("list deadlines vuole ANNO --state STATO"));
    // STATE is matched exactly against each status list's key. The first match supplies the status
    // whose lines are printed.
    const auto named =
        std::find_if(deadlines::kStatusLists.begin(), deadlines::kStatusLists.end(),
                     [&args](const deadlines::StatusList& l) { return args.at(3) == QLatin1String(l.key); });
    if (named == deadlines::kStatusLists.end())
        return io.usage(QStringLiteral("stato sconosciuto: ") + args.at(3));
    // printLines gets a producer of lines. The lambda turns statusLines' out-parameter failure
    // into a thrown ArchiveError, so a read error comes out as an exception rather than as
    // returned lines.
    return printLines(
        [&] {
            std::optional<ArchiveError> failure;
            QList<ResultLine> lines = deadlines::statusLines(*path, named->status, &failure);
            if (failure)
                throw *failure;
            return lines;
        },
        io);
}

// Takes no arguments. It prints one number: how many deadlines in the current year's archive are
// imminent at Clock::today().
int reminders(const QStringList& args, const Output& io)
{
    if (!args.isEmpty())
        return io.usage(QStringLiteral("reminders non vuole argomenti"));
    try {
        const std::optional<QString> path = deadlines::currentYearPath();
        // Going by the message, no path means the year given with --today is not four digits.
        if (!path)
            return io.usage(QStringLiteral("l'anno di --today va indicato con quattro cifre"));
        io.line(QString::number(deadlines::countImminent(*path, Clock::today())));
    } catch (const ArchiveError& e) {
        return io.fail(QString::fromStdString(e.what()));
    }
    return Ok;
}

}  // namespace

const Command ListCommand{"list",
                          "  list deadlines ANNO --state STATO\n"
                          "                           stampa, nell'ordine della lista, le righe di uno dei\n"
                          "                           riepiloghi di ANNO.sca; STATO: daconfermare\n"
                          "                           (appuntamenti da confermare), dapagare (pagamenti da\n"
                          "                           effettuare), pagati (pagamenti effettuati)\n",
                          list};

const Command RemindersCommand{"reminders",
                               "  reminders                stampa quante scadenze dell'anno in corso sono\n"
                               "                           imminenti oggi, come il controllo all'apertura dello\n"
                               "                           Scadenzario\n",
                               reminders};

}  // namespace cli
