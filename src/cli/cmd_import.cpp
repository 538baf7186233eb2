// import: members from a CSV file, all rows or none.
#include "cli/commandtable.h"
#include "cli/cmdsupport.h"
#include "members/memberimport.h"
#include "members/memberrecord.h"
#include "storage/appdir.h"
#include "storage/archiveerror.h"
#include "storage/csvfile.h"

#include <QDir>

namespace cli {
namespace {

// `import members FILE.csv [--dry-run]`: the member screen's import without a window.
int importMembersFrom(const QStringList& args, const Output& io)
{
    // --dry-run counts wherever it appears and is skipped during the split below.
    const bool dryRun = args.contains(QStringLiteral("--dry-run"));
    QStringList plain;
    QStringList maps;  // "COLONNA=CAMPO"
    // Splits the arguments into plain words and --map values. Each --map takes the next argument,
    // which must contain '='. For example, "members a.csv --map 3=-" gives plain [members, a.csv]
    // and maps [3=-].
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--dry-run"))
            continue;
        if (args.at(i) != QLatin1String("--map")) {
            plain << args.at(i);
        } else if (i + 1 < args.size() && args.at(i + 1).contains(QLatin1Char('='))) {
            maps << args.at(++i);
        } else {
            return io.usage(QStringLiteral("--map vuole COLONNA=CAMPO"));
        }
    }
    // Needs exactly "members FILE". A file name starting with "--" is refused, so a mistyped
    // option is not read as the CSV.
    if (plain.size() != 2 || plain.first() != QLatin1String("members") || plain.last().startsWith(QLatin1String("--")))
        return io.usage(QStringLiteral("import vuole members FILE.csv [--map COLONNA=CAMPO]... [--dry-run]"));
    const QString file = locate(plain.last());
    Csv::Failure failure;
    const std::optional<Csv::Table> table = Csv::read(file, &failure);
    // A read failure tied to a line is worded like a row failure ("riga N: ..."). Otherwise the
    // plain message is shown.
    if (!table)
        return io.fail(failure.line > 0 ? members::ImportFailure{failure.line, failure.message}.text()
                                        : failure.message);
    // The first row is the header. An empty file gives an empty header, so any --map then fails
    // the column check.
    const QStringList header = table->rows.isEmpty() ? QStringList() : table->rows.first().cells;
    members::ImportMapping mapping(header);
    for (const QString& map : maps) {
        // The split is at the first '=', and the field is everything after it, so "A=B=C" sends
        // column A to the field "B=C".
        const QString column = map.section(QLatin1Char('='), 0, 0);
        const QString field = map.section(QLatin1Char('='), 1);
        // "-" excludes the column. Any other field that no title matches is a usage error.
        const int target = field == QLatin1String("-") ? members::NotImported : members::targetForTitle(field);
        if (target == members::NotImported && field != QLatin1String("-"))
            return io.usage(QStringLiteral("--map: campo sconosciuto: ") + field);
        bool number = false;
        // A numeric column counts from 1, so "3" is index 2, and "0" gives -1 and is rejected. A
        // non-number is looked up by header title, so a column whose title is all digits can only
        // be reached by its number.
        const int index = column.toInt(&number) - 1;
        const int at = number ? index : members::columnNamed(header, column);
        if (at < 0 || at >= header.size())
            return io.usage(QStringLiteral("--map: il file non ha la colonna ") + column);
        // The maps are applied in command-line order, on top of the mapping built from the header.
        mapping.setTarget(at, target);
    }
    const members::ImportPlan plan = members::planImport(*table, mapping);
    // A refusal stops the whole import. The "Attenzione: " prefix is removed from its message.
    if (!plan.refusal.isEmpty())
        return io.fail(QString(plan.refusal).remove(QStringLiteral("Attenzione: ")));
    // Every failing row is listed before anything is written, so one bad row means nothing is
    // imported.
    if (!plan.failures.isEmpty()) {
        for (const members::ImportFailure& f : plan.failures)
            Output::write(io.err, f.text() + QLatin1Char('\n'));
        return io.fail(QStringLiteral("nessuna scheda importata: %1 righe di %2 non si possono salvare")
                           .arg(plan.failures.size())
                           .arg(QDir::toNativeSeparators(file)));
    }
    // A trial stops only after full planning, so it reports the same refusals and row failures a
    // real import would.
    if (dryRun) {
        io.line(QStringLiteral("%1 schede da importare (prova: nulla \u00E8 stato scritto)").arg(plan.records.size()));
        return Ok;
    }
    try {
        // appendMembers returns the first new position. For 5 records starting at 12, the range
        // printed is 12 to 16.
        const int first = members::appendMembers(AppDir::filePath(QLatin1String(members::kFileName)), plan.records);
        io.line(QStringLiteral("%1 schede importate (posizioni da %2 a %3)")
                    .arg(plan.records.size())
                    .arg(first)
                    .arg(first + plan.records.size() - 1));
    } catch (const ArchiveError& e) {
        return io.fail(QString::fromStdString(e.what()));
    }
    return Ok;
}

// Without --dry-run, the import runs inside holdingDataFolder, because it writes the member
// archive.
int importMembers(const QStringList& args, const Output& io)
{
    // A trial writes nothing, so it needs the folder no more than a search.
    if (args.contains(QStringLiteral("--dry-run")))
        return importMembersFrom(args, io);
    return holdingDataFolder(io, [&] { return importMembersFrom(args, io); });
}

}  // namespace

const Command ImportCommand{"import",
                            "  import members FILE.csv [--map COLONNA=CAMPO]... [--dry-run]\n"
                            "                           aggiunge in fondo a Tesserati.pro un Socio per riga di\n"
                            "                           FILE.csv (UTF-8 o Windows-1252, separatore virgola o\n"
                            "                           punto e virgola), come \"Importa\" della schermata Soci:\n"
                            "                           la prima riga ha i titoli delle colonne, quelli di\n"
                            "                           Tesserati.xls o i nomi dei campi di dump; ogni riga si\n"
                            "                           controlla come al salvataggio della scheda. Se una riga\n"
                            "                           non va, non scrive nulla e le elenca tutte (\"riga N: ...\")\n"
                            "                           sullo standard error, con uscita 1. Stampa quante schede\n"
                            "                           ha importato; con --dry-run quante ne importerebbe, senza\n"
                            "                           scrivere. --map porta la COLONNA (titolo o numero, da 1)\n"
                            "                           nel CAMPO (nome di dump o titolo di Tesserati.xls), o la\n"
                            "                           esclude con CAMPO -\n",
                            importMembers};

}  // namespace cli
