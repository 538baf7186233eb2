// search: the lines the search windows list, for each archive they search.
#include "cli/commandtable.h"
#include "cli/cmdsupport.h"
#include "deadlines/deadlinerules.h"
#include "hours/hoursrules.h"
#include "members/memberrecord.h"
#include "members/membersearch.h"
#include "shifts/dailyrules.h"
#include "shifts/weeklyrules.h"
#include "storage/appdir.h"

#include <algorithm>
#include <array>

namespace cli {
namespace {

// Reads "--FIELD TEXT" pairs from `args` into the filters of `fields`.
// Returns Ok, or the usage status after saying what is wrong.
template <std::size_t N>
int readFilters(const QStringList& args, const std::array<const char*, N>& fields, std::array<QString, N>& typed,
                const Output& io)
{
    // Every argument must be "--" plus one of `fields`, compared exactly, e.g. "--Sede"; the next
    // argument is its text.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& option = args.at(i);
        const auto named = std::find_if(fields.begin(), fields.end(), [&option](const char* f) {
            return option == QLatin1String("--") + QLatin1String(f);
        });
        // A field with different case, or a stray word, is refused as an unknown search field.
        if (named == fields.end())
            return io.usage(QStringLiteral("campo di ricerca sconosciuto: ") + option);
        if (i + 1 >= args.size())
            return io.usage(option + QStringLiteral(" vuole un TESTO"));
        // The text goes to the slot with the same index as its field name, so `typed` and `fields`
        // line up; a repeated field keeps its last text.
        typed[std::size_t(named - fields.begin())] = args.at(++i);
    }
    return Ok;
}

// Reads the filters of `fields` from `filterArgs` and prints the lines
// `search(path, typed)` finds.
template <std::size_t N, typename Search>
int searchWith(const QStringList& filterArgs, const std::array<const char*, N>& fields, const QString& path,
               Search search, const Output& io)
{
    // Fields that were not given stay empty strings.
    std::array<QString, N> typed;
    if (const int status = readFilters(filterArgs, fields, typed, io); status != Ok)
        return status;
    // The search runs inside printLines, which prints the lines it returns.
    return printLines([&] { return search(path, typed); }, io);
}

int search(const QStringList& args, const Output& io)
{
    // The archive name is args[0]; the filters follow it, or follow YEAR for the yearly archives.
    const QString archive = args.value(0);
    if (archive == QLatin1String("members"))
        return searchWith(
            args.mid(1), members::kSearchFields, AppDir::filePath(QLatin1String(members::kFileName)),
            [](const QString& path, const members::SearchTexts& typed) { return members::search(path, typed); }, io);
    if (archive == QLatin1String("hours"))
        return searchWith(args.mid(1), hours::kSearchFields, hours::archivePath(), hours::search, io);
    if (archive == QLatin1String("deadlines") || archive == QLatin1String("daily")
        || archive == QLatin1String("weekly")) {
        // The same archive name chooses the year path function here and the field list below.
        const YearlyArchive kind = archive == QLatin1String("daily")    ? daily::archivePath
                                   : archive == QLatin1String("weekly") ? weekly::archivePath
                                                                        : deadlines::archivePath;
        // YEAR is args[1]; yearArchive reports a bad year itself, so only the Usage status is left
        // to return, and the filters begin at args[2].
        const std::optional<QString> path = yearArchive(args.mid(1), QStringLiteral("search ") + archive, kind, io);
        if (!path)
            return Usage;
        if (archive == QLatin1String("daily"))
            return searchWith(args.mid(2), daily::kSearchFields, *path, daily::search, io);
        if (archive == QLatin1String("weekly"))
            return searchWith(args.mid(2), weekly::kSearchFields, *path, weekly::search, io);
        return searchWith(args.mid(2), deadlines::kSearchFields, *path, deadlines::search, io);
    }
    // Reached with a missing or unknown archive name.
    return io.usage(
        QStringLiteral("search vuole l'archivio in cui cercare: members, deadlines, hours, daily o weekly"));
}

}  // namespace

// Binds "search" to the dispatcher, with the field names each archive accepts.
const Command SearchCommand{"search",
                            "  search members [--CAMPO TESTO]...\n"
                            "                           stampa le righe che la ricerca Soci elencherebbe, una\n"
                            "                           per riga, nell'ordine dell'archivio; CAMPO: Tesserato,\n"
                            "                           Carica, NumTessera, DataRil, DataScade, ComuneNasc,\n"
                            "                           ComuneRes, CodFisc, Titoli, Note. TESTO vale come\n"
                            "                           digitato (spazi compresi, maiuscole indifferenti).\n"
                            "                           Se Tesserati.pro manca lo crea vuoto\n"
                            "  search deadlines ANNO [--CAMPO TESTO]...\n"
                            "                           stampa le righe che la ricerca scadenze elencherebbe\n"
                            "                           nell'archivio ANNO.sca, nell'ordine della lista;\n"
                            "                           CAMPO: Data, Ora, Pagatore, CodFisc, NumTessera,\n"
                            "                           Carica, Contatto, Beneficiario, Dettagli, Note\n"
                            "  search hours [--CAMPO TESTO]...\n"
                            "                           stampa le righe che la ricerca degli orari di lavoro\n"
                            "                           elencherebbe, nell'ordine dell'archivio; CAMPO: Nome,\n"
                            "                           Periodo, Sede, Disposizioni, Attivita01 ... Attivita05,\n"
                            "                           Annotazioni. Se Orari.pro manca lo crea vuoto\n"
                            "  search daily ANNO [--CAMPO TESTO]...\n"
                            "                           stampa le righe che la ricerca dei turni di lavoro\n"
                            "                           elencherebbe nell'archivio ANNO.ore, nell'ordine\n"
                            "                           dell'archivio; CAMPO: Nome, Data, Sede, Disposizioni,\n"
                            "                           Lavoratore01 ... Lavoratore05, Annotazioni\n"
                            "  search weekly ANNO [--CAMPO TESTO]...\n"
                            "                           stampa le righe che la ricerca dei turni settimanali\n"
                            "                           elencherebbe nell'archivio ANNO.set, nell'ordine\n"
                            "                           dell'archivio; CAMPO: Nome, Sede, DataInizio,\n"
                            "                           DataFine, Disposizioni, Annotazioni\n",
                            search};

}  // namespace cli
