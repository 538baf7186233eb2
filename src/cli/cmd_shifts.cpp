// shifts: one member's shifts of a year, from the daily and weekly tables.
#include "cli/cmdsupport.h"
#include "cli/commandtable.h"
#include "shifts/membershifts.h"
#include "storage/appdir.h"
#include "storage/archiveerror.h"
#include "storage/dates.h"

#include <QSet>

namespace cli {
namespace {

int shiftsCommand(const QStringList& args, const Output& io)
{
    const QString year = args.value(0);
    // The year is args[0] and must have four characters and pass AppDir::isArchiveYear.
    if (year.size() != 4 || !AppDir::isArchiveYear(year))
        return io.usage(QStringLiteral("shifts vuole l'anno di quattro cifre"));
    QString worker;
    std::optional<QDate> from;
    std::optional<QDate> to;
    QSet<QString> seen;
    // Options may come in any order, each at most once; `seen` catches a repeat even when the
    // value would be the same.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& option = args.at(i);
        static const QStringList known = {QStringLiteral("--worker"), QStringLiteral("--from"), QStringLiteral("--to")};
        if (!known.contains(option))
            return io.usage(QStringLiteral("shifts: opzione sconosciuta: ") + option);
        if (seen.contains(option))
            return io.usage(QStringLiteral("shifts: %1 ripetuto").arg(option));
        seen.insert(option);
        // An option at the end with no value is refused before its value is read.
        if (i + 1 >= args.size())
            return io.usage(QStringLiteral("shifts: %1 vuole un valore").arg(option));
        const QString value = args.at(++i);
        // The worker is kept as typed; only the dates are parsed.
        if (option == QLatin1String("--worker")) {
            worker = value;
            continue;
        }
        // --from and --to must parse as dates; the message asks for GG/MM/AAAA.
        const std::optional<QDate> date = Dates::parse(value);
        if (!date)
            return io.usage(QStringLiteral("shifts: %1 vuole una data GG/MM/AAAA: %2").arg(option, value));
        (option == QLatin1String("--from") ? from : to) = date;
    }
    // --worker is required and cannot be blank, while --from and --to stay nullopt when absent.
    if (worker.trimmed().isEmpty())
        return io.usage(QStringLiteral("shifts vuole --worker NOME"));
    try {
        // Every shift of the worker in that year is passed to `between` with the optional bounds,
        // and each shift that remains is printed as one CSV line.
        for (const membershifts::Shift& shift : membershifts::between(membershifts::forWorker(year, worker), from, to))
            io.line(membershifts::csvLine(shift));
    } catch (const ArchiveError& e) {
        return io.fail(QString::fromStdString(e.what()));
    }
    return Ok;
}

}  // namespace

// Registered with a help text that gives the order of the printed fields.
const Command ShiftsCommand{"shifts",
                            "  shifts ANNO --worker NOME [--from GG/MM/AAAA] [--to GG/MM/AAAA]\n"
                            "                           i turni dell'anno in cui compare NOME (anche in parte,\n"
                            "                           senza distinguere maiuscole): le righe delle tabelle\n"
                            "                           giornaliere e le caselle di quelle settimanali, per data\n"
                            "                           e ora di inizio, una per riga:\n"
                            "                           data;inizio;fine;attività;tabella;sede;\n"
                            "                           giornaliera|settimanale;posizione\n"
                            "                           (con --from o --to solo i turni datati in quel periodo)\n",
                            shiftsCommand};

}  // namespace cli
