// export: the spreadsheets the screens' "Esporta" writes into the data folder.
#include "cli/commandtable.h"
#include "cli/cmdsupport.h"
#include "deadlines/deadlineperiods.h"
#include "deadlines/deadlinerecord.h"
#include "deadlines/deadlinerules.h"
#include "hours/hoursrules.h"
#include "members/memberexport.h"
#include "members/memberrecord.h"
#include "shifts/dailyrules.h"
#include "storage/appdir.h"
#include "storage/archiveerror.h"
#include "output/xlsxexport.h"
#include "storage/dates.h"

#include <QDir>
#include <QFileInfo>

namespace cli {
namespace {

// An export written while its archive is read, into the data folder's
// `fileName`, whose full path is then printed: an archive that cannot be read
// all through writes nothing and is reported as such; a file that cannot be
// written, with the system's reason.
// With --xlsx the same table goes into a workbook of the same stem.
int exportStreamed(const std::function<bool(std::optional<ArchiveError>*, QString*)>& write, const char* fileName,
                   Xlsx::Format format, const Output& io)
{
    // This path is built only for the report. Each write lambda builds its own target, using the
    // same Xlsx::fileName of the same stem and format, so the printed path is the file that was
    // written.
    const QString path = AppDir::filePath(Xlsx::fileName(QLatin1String(fileName), format));
    std::optional<ArchiveError> failure;
    QString error;
    // write returns true on success. On false, a set archive failure is reported first, because it
    // means nothing was written. Only without one does error hold the system's reason for a failed
    // file write.
    if (write(&failure, &error)) {
        // absoluteFilePath makes the printed path complete even if the data folder path is
        // relative.
        io.line(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
        return Ok;
    }
    if (failure)
        return io.fail(QString::fromStdString(failure->what()));
    return writeFailure(path, error, io);
}

// Both the source archive and the target file are in the data folder. The format chooses between
// the .xls and .xlsx writer.
int exportMembers(Xlsx::Format format, const Output& io)
{
    return exportStreamed(
        [format](std::optional<ArchiveError>* failure, QString* error) {
            const QString archive = AppDir::filePath(QLatin1String(members::kFileName));
            const QString file = AppDir::filePath(Xlsx::fileName(QLatin1String(members::kExportFileName), format));
            return format == Xlsx::Format::Xlsx ? members::writeXlsxExport(archive, file, failure, error)
                                                : members::writeExport(archive, file, failure, error);
        },
        members::kExportFileName, format, io);
}

// The deadline lists: `deadlines YEAR`, `imminent`, `day DATE`, `month DATE`.
int exportDeadlines(const QString& list, const QStringList& args, Xlsx::Format format, const Output& io)
{
    using deadlines::Period;
    // deadlines takes a YEAR, day and month take a GG/MM/AAAA date, and imminent takes nothing. So
    // "export month GG/MM/AAAA" has one argument, and "export imminent x" is rejected.
    const bool dated = list == QLatin1String("day") || list == QLatin1String("month");
    const bool yearly = list == QLatin1String("deadlines");
    if (args.size() != ((dated || yearly) ? 1 : 0))
        return io.usage(yearly  ? QStringLiteral("export deadlines vuole un ANNO")
                        : dated ? QStringLiteral("export %1 vuole una data GG/MM/AAAA").arg(list)
                                : QStringLiteral("export imminent non vuole argomenti"));
    // The year archive is resolved only for the yearly list. Otherwise it stays nullopt, which is
    // why the check below also tests yearly.
    const std::optional<QString> archive =
        yearly ? typedYearArchive(args.first(), deadlines::archivePath) : std::nullopt;
    if (yearly && !archive)
        return io.usage(QStringLiteral("l'anno va indicato con quattro cifre: ") + args.first());
    // A date is parsed only for day and month. For imminent, date stays nullopt and today is used
    // below.
    const std::optional<QDate> date = dated ? Dates::parse(args.first()) : std::nullopt;
    if (dated && !date)
        return io.usage(QStringLiteral("data non valida (GG/MM/AAAA): ") + args.first());

    if (yearly) {
        return exportStreamed(
            [&archive, format](deadlines::Failure* failure, QString* error) {
                return format == Xlsx::Format::Xlsx ? deadlines::writeArchiveXlsxExport(*archive, failure, error)
                                                    : deadlines::writeArchiveExport(*archive, failure, error);
            },
            deadlines::exportFile(Period::Archive).fileName, format, io);
    }
    // Only day, month or imminent can reach here: deadlines returned above, and exportArchive
    // handles members, hours and daily itself.
    const Period period = list == QLatin1String("day")     ? Period::Day
                          : list == QLatin1String("month") ? Period::Month
                                                           : Period::Imminent;
    // The parsed date selects the exported day or month. Imminent deadlines are taken as of today.
    const QDate day = dated ? *date : Clock::today();
    return exportStreamed(
        [period, &day, format](deadlines::Failure* failure, QString* error) {
            return format == Xlsx::Format::Xlsx ? deadlines::writePeriodXlsxExport(period, day, failure, error)
                                                : deadlines::writePeriodExport(period, day, failure, error);
        },
        deadlines::exportFile(period).fileName, format, io);
}

// The export of a timetable archive.
template <typename WriteArchiveExport>
int exportTimetables(const QString& archivePath, WriteArchiveExport writeArchiveExport, const char* fileName,
                     Xlsx::Format format, const Output& io)
{
    // Wraps a timetable writer picked by the caller for the format. The by-reference captures stay
    // valid because exportStreamed runs the lambda before returning.
    return exportStreamed([&](std::optional<ArchiveError>* failure,
                              QString* error) { return writeArchiveExport(archivePath, failure, error); },
                          fileName, format, io);
}

// args is taken by value because removeAll below edits it.
int exportArchive(QStringList args, const Output& io)
{
    // --xlsx anywhere after "export": the workbook instead of the .xls.
    const Xlsx::Format format = args.removeAll(QStringLiteral("--xlsx")) > 0 ? Xlsx::Format::Xlsx : Xlsx::Format::Xls;
    const bool xlsx = format == Xlsx::Format::Xlsx;
    static const QStringList lists = {
        QStringLiteral("members"), QStringLiteral("deadlines"), QStringLiteral("imminent"), QStringLiteral("day"),
        QStringLiteral("month"),   QStringLiteral("hours"),     QStringLiteral("daily")};
    // The first remaining word must name one of the seven lists. Anything else gets a usage error
    // listing them all.
    if (args.isEmpty() || !lists.contains(args.first()))
        return io.usage(
            QStringLiteral("export vuole cosa esportare: members, deadlines, imminent, day, month, hours, daily"));
    // members and hours export the whole archive, so they take no further argument.
    if (args.first() == QLatin1String("members") || args.first() == QLatin1String("hours")) {
        if (args.size() != 1)
            return io.usage(QStringLiteral("export %1 non vuole argomenti").arg(args.first()));
        if (args.first() == QLatin1String("members"))
            return exportMembers(format, io);
        // Both writers share one function type, so the conditional yields a single function
        // pointer for the template.
        return exportTimetables(hours::archivePath(), xlsx ? hours::writeArchiveXlsxExport : hours::writeArchiveExport,
                                hours::kExportFileName, format, io);
    }
    // daily takes exactly one YEAR. yearArchive turns it into that year's timetable archive and
    // reports a bad year itself.
    if (args.first() == QLatin1String("daily")) {
        if (args.size() != 2)
            return io.usage(QStringLiteral("export daily vuole un ANNO"));
        const std::optional<QString> path =
            yearArchive(args.mid(1), QStringLiteral("export daily"), daily::archivePath, io);
        if (!path)
            return Usage;
        return exportTimetables(*path, xlsx ? daily::writeArchiveXlsxExport : daily::writeArchiveExport,
                                daily::kExportFileName, format, io);
    }
    // What remains is deadlines, imminent, day or month, with the arguments after the list name.
    return exportDeadlines(args.first(), args.mid(1), format, io);
}

// Every export, including --xlsx ones, runs inside holdingDataFolder.
int exportFiles(const QStringList& args, const Output& io)
{
    return holdingDataFolder(io, [&] { return exportArchive(args, io); });
}

}  // namespace

const Command ExportCommand{"export",
                            "  export members           scrive Tesserati.xls nella cartella dei dati con tutte\n"
                            "                           le schede di Tesserati.pro, annullate comprese, come\n"
                            "                           il pulsante \"Esporta\" (senza domande); sostituisce\n"
                            "                           il file precedente\n"
                            "  export deadlines ANNO    scrive Scadenzario_Pagamenti.xls con tutte le scadenze\n"
                            "                           di ANNO.sca (quattro cifre), nell'ordine dell'archivio\n"
                            "  export imminent          scrive Scadenze_Imminenti.xls con le scadenze imminenti\n"
                            "                           oggi nell'archivio dell'anno in corso\n"
                            "  export day GG/MM/AAAA    scrive Scadenze_Giornaliere.xls con le scadenze del giorno\n"
                            "  export month GG/MM/AAAA  scrive Scadenze_Mensili.xls con le scadenze del mese;\n"
                            "                           le liste dei periodi sono in ordine di data e ora e\n"
                            "                           un archivio che manca viene creato vuoto\n"
                            "  export hours             scrive Orari_Lavoro.xls con tutte le schede di\n"
                            "                           Orari.pro, nell'ordine dell'archivio (prime dieci\n"
                            "                           fasce orarie); sostituisce il file precedente\n"
                            "  export daily ANNO        scrive Turni_Lavoro.xls con tutte le tabelle dei turni\n"
                            "                           di ANNO.ore, nell'ordine dell'archivio (prime dieci\n"
                            "                           fasce orarie); sostituisce il file precedente\n"
                            "                           ogni export stampa il percorso completo del file;\n"
                            "                           con --xlsx la stessa tabella va in un file .xlsx\n"
                            "                           con lo stesso nome (Tesserati.xlsx, ...)\n",
                            exportFiles};

}  // namespace cli
