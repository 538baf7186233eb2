// stats: the figures of the statistics window, one line each.
#include "cli/cmdsupport.h"
#include "cli/commandtable.h"
#include "deadlines/deadlinerules.h"
#include "members/memberrecord.h"
#include "statistics/statistics.h"
#include "storage/appdir.h"
#include "storage/archiveerror.h"
#include "storage/dates.h"

namespace cli {
namespace {

void print(const QList<statistics::Line>& lines, const Output& io)
{
    // One line per figure: figure;label;value, e.g. "a;b;c".
    for (const statistics::Line& l : lines)
        io.line(l.figure + QLatin1Char(';') + l.label + QLatin1Char(';') + l.value);
}

int stats(const QStringList& given, const Output& io)
{
    // --today may also follow the command's own arguments.
    QStringList args = given;
    // Clock::today() is used unless --today gives a date.
    QDate today = Clock::today();
    // Only the first --today and the argument after it are removed; a missing or bad date ends
    // with the usage status, and a second --today stays in `args` and fails the count checks
    // below.
    if (const qsizetype at = args.indexOf(QStringLiteral("--today")); at >= 0) {
        const std::optional<QDate> date = Dates::parse(args.value(at + 1));
        if (!date)
            return io.usage(QStringLiteral("--today vuole una data GG/MM/AAAA"));
        today = *date;
        args.remove(at, 2);
    }
    try {
        // "members" must be the only argument left once --today is removed.
        if (args.size() == 1 && args.first() == QLatin1String("members")) {
            const QString path = AppDir::filePath(QLatin1String(members::kFileName));
            // `today` is used only for the member figures; the deadline figures below do not take
            // it.
            print(statistics::memberLines(statistics::readMembers(path), today), io);
            return Ok;
        }
        if (args.value(0) == QLatin1String("deadlines")) {
            const std::optional<QString> path =
                yearArchive(args.mid(1), QStringLiteral("stats deadlines"), deadlines::archivePath, io);
            if (!path)
                return Usage;
            // After the year check, only the kind and YEAR may remain.
            if (args.size() != 2)
                return io.usage(QStringLiteral("stats deadlines vuole solo ANNO"));
            const QList<statistics::DeadlineFacts> facts = statistics::readDeadlines(*path);
            print(statistics::deadlineLines(facts), io);
            // The note about unreadable costs goes to stderr, so stdout keeps only the figure
            // lines.
            if (const QString note = statistics::deadlineNote(facts); !note.isEmpty())
                Output::write(io.err, note + QLatin1Char('\n'));
            return Ok;
        }
    } catch (const ArchiveError& e) {
        return io.fail(QString::fromStdString(e.what()));
    }
    // Reached for any other first argument, or for "members" with extra arguments.
    return io.usage(QStringLiteral("stats vuole members oppure deadlines ANNO"));
}

}  // namespace

// Registered with a help text that names the figures of each kind.
const Command StatsCommand{"stats",
                           "  stats members [--today GG/MM/AAAA]\n"
                           "                           stampa le statistiche del registro dei soci alla data\n"
                           "                           di oggi, una riga figura;etichetta;valore ciascuna:\n"
                           "                           stato, rinnovi, comuni, eta, sesso\n"
                           "  stats deadlines ANNO [--today GG/MM/AAAA]\n"
                           "                           stampa le statistiche delle scadenze di ANNO.sca:\n"
                           "                           dovuto e pagato per mese (importi come 1250,00) e\n"
                           "                           stati; i costi non leggibili, contati come 0, sono\n"
                           "                           segnalati in una nota sull'uscita degli errori\n",
                           stats};

}  // namespace cli
