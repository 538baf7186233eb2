// erase member: a member's personal data erased at the member's request, and
// what still holds the member named on stderr.
#include "cli/cmdsupport.h"
#include "cli/commandtable.h"
#include "datafolder/membererase.h"
#include "members/memberrecord.h"
#include "storage/appdir.h"
#include "storage/archive.h"

#include <QDir>

namespace cli {
namespace {

// Writes a titled block to stderr, one line per entry, indented two spaces, with native path
// separators. An empty list writes nothing, not even the title, so only the kinds of traces that
// exist are shown.
void listOnErr(const Output& io, const QString& title, const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    Output::write(io.err, title + QLatin1Char('\n'));
    for (const QString& line : lines)
        Output::write(io.err, QStringLiteral("  ") + QDir::toNativeSeparators(line) + QLatin1Char('\n'));
}

// Opens the member archive only to check that the position exists and to read its record. The
// traces are collected from that record before erasure::erase changes it. Removed files then go to
// stdout and everything that still names the member goes to stderr.
int eraseMember(int position, bool keepCard, const Output& io)
{
    const QString path = AppDir::filePath(QLatin1String(members::kFileName));
    try {
        // Opened read-only: this Archive is used only for the count and the read, and the writing
        // is left to erasure::erase.
        const Archive archive(path, members::recordLayout(), ArchiveFile::Mode::ReadOnly);
        const int count = archive.count();
        // erase() has already ensured the position is at least 1; this is the upper bound. With 40
        // records, position 40 is the last one and 41 fails.
        if (position > count)
            return io.fail(outOfArchive(position, path, count));
        // The traces are searched from the record as it is before erasure, while it still holds
        // the personal data that the other files may contain.
        const erasure::Traces traces = erasure::findTraces(position, archive.read(position));
        const erasure::Outcome outcome = erasure::erase(position, keepCard);
        io.line(QStringLiteral("cancellati i dati personali della scheda %1").arg(position));
        for (const QString& file : outcome.removedFiles)
            io.line(QStringLiteral("eliminato %1").arg(QDir::toNativeSeparators(file)));
        // These stderr blocks are reports only. The files they list are left as they are, and the
        // command still returns Ok.
        listOnErr(io, QStringLiteral("norvalis-cli: file allegati rimasti (altre schede li nominano):"),
                  outcome.keptFiles);
        listOnErr(io, QStringLiteral("norvalis-cli: scadenze che nominano ancora il socio:"), traces.deadlines);
        listOnErr(io, QStringLiteral("norvalis-cli: tabelle dei turni giornalieri che nominano ancora il socio:"),
                  traces.dailyTables);
        listOnErr(io, QStringLiteral("norvalis-cli: tabelle dei turni settimanali che nominano ancora il socio:"),
                  traces.weeklyTables);
        listOnErr(io, QStringLiteral("norvalis-cli: file esportati che contengono ancora il socio:"), traces.exports);
        listOnErr(io, QStringLiteral("norvalis-cli: copie di sicurezza che contengono ancora il socio:"),
                  traces.backups);
        return Ok;
    } catch (const ArchiveError& e) {
        return io.fail(QString::fromStdString(e.what()));
    } catch (const erasure::FilesNotRemoved& e) {
        return io.fail(QString::fromStdString(e.what()));
    }
}

// Parses `member POS` and then the options in any order. An unknown option stops with a usage
// error before the data folder is touched.
int erase(const QStringList& args, const Output& io)
{
    if (args.size() < 2 || args.first() != QLatin1String("member"))
        return io.usage(QStringLiteral("erase vuole member POS --yes [--keep-card]"));
    bool isNumber = false;
    // A non-numeric POS fails toInt. "0" and "-3" parse but are rejected by the lower bound.
    const int position = args.at(1).toInt(&isNumber);
    if (!isNumber || position < 1)
        return io.usage(QStringLiteral("la posizione %1 non \u00E8 un numero da 1 in su").arg(args.at(1)));
    bool yes = false, keepCard = false;
    // Options may repeat; a second --yes or --keep-card changes nothing.
    for (const QString& option : args.mid(2)) {
        if (option == QLatin1String("--yes"))
            yes = true;
        else if (option == QLatin1String("--keep-card"))
            keepCard = true;
        else
            return io.usage(QStringLiteral("opzione sconosciuta: %1").arg(option));
    }
    // Without confirmation nothing is erased, even when every other argument is valid.
    if (!yes)
        return io.usage(QStringLiteral("la cancellazione non si pu\u00F2 annullare: confermarla con --yes"));
    // The erasure runs only inside holdingDataFolder. The help text says it will not start while
    // the program or another writing command is using the data folder.
    return holdingDataFolder(io, [&] { return eraseMember(position, keepCard, io); });
}

}  // namespace

const Command EraseCommand{"erase",
                           "  erase member POS --yes [--keep-card]\n"
                           "                           cancella i dati personali del socio alla posizione POS:\n"
                           "                           la scheda resta, annullata e vuota (con --keep-card\n"
                           "                           tiene il numero di tessera); foto e allegati che nessuna\n"
                           "                           altra scheda nomina vengono eliminati. Elenca su stderr\n"
                           "                           scadenze, tabelle dei turni, file esportati e copie di\n"
                           "                           sicurezza che contengono ancora il socio (non li tocca).\n"
                           "                           Senza --yes non cancella nulla (uscita 2); non parte\n"
                           "                           mentre il programma o un altro comando che scrive usa\n"
                           "                           la cartella dei dati\n",
                           erase};

}  // namespace cli
