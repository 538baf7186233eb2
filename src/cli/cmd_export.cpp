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
#include "storage/dates.h"

#include <QDir>
#include <QFileInfo>

namespace cli {
namespace {

// An export written while its archive is read, into the data folder's
// `fileName`, whose full path is then printed: an archive that cannot be read
// all through writes nothing and is reported as such; a file that cannot be
// written, with the system's reason.
int exportStreamed(const std::function<bool(std::optional<ArchiveError>*, QString*)>& write, const char* fileName,
                   const Output& io)
{
    std::optional<ArchiveError> failure;
    QString error;
    if (write(&failure, &error)) {
        io.line(QDir::toNativeSeparators(QFileInfo(AppDir::filePath(QLatin1String(fileName))).absoluteFilePath()));
        return Ok;
    }
    if (failure)
        return io.fail(QString::fromStdString(failure->what()));
    return writeFailure(AppDir::filePath(QLatin1String(fileName)), error, io);
}

int exportMembers(const Output& io)
{
    return exportStreamed(
        [](std::optional<ArchiveError>* failure, QString* error) {
            return members::writeExport(AppDir::filePath(QLatin1String(members::kFileName)),
                                        AppDir::filePath(QLatin1String(members::kExportFileName)), failure, error);
        },
        members::kExportFileName, io);
}

// The deadline lists: `deadlines YEAR`, `imminent`, `day DATE`, `month DATE`.
int exportDeadlines(const QString& list, const QStringList& args, const Output& io)
{
    using deadlines::Period;
    const bool dated = list == QLatin1String("day") || list == QLatin1String("month");
    const bool yearly = list == QLatin1String("deadlines");
    if (args.size() != ((dated || yearly) ? 1 : 0))
        return io.usage(yearly  ? QStringLiteral("export deadlines vuole un ANNO")
                        : dated ? QStringLiteral("export %1 vuole una data GG/MM/AAAA").arg(list)
                                : QStringLiteral("export imminent non vuole argomenti"));
    const std::optional<QString> archive =
        yearly ? typedYearArchive(args.first(), deadlines::archivePath) : std::nullopt;
    if (yearly && !archive)
        return io.usage(QStringLiteral("l'anno va indicato con quattro cifre: ") + args.first());
    const std::optional<QDate> date = dated ? Dates::parse(args.first()) : std::nullopt;
    if (dated && !date)
        return io.usage(QStringLiteral("data non valida (GG/MM/AAAA): ") + args.first());

    if (yearly) {
        return exportStreamed(
            [&archive](deadlines::Failure* failure, QString* error) {
                return deadlines::writeArchiveExport(*archive, failure, error);
            },
            deadlines::exportFile(Period::Archive).fileName, io);
    }
    const Period period = list == QLatin1String("day")     ? Period::Day
                          : list == QLatin1String("month") ? Period::Month
                                                           : Period::Imminent;
    const QDate day = dated ? *date : Clock::today();
    return exportStreamed([period,
                           &day](deadlines::Failure* failure,
                                 QString* error) { return deadlines::writePeriodExport(period, day, failure, error); },
                          deadlines::exportFile(period).fileName, io);
}

// The export of a timetable archive.
template <typename WriteArchiveExport>
int exportTimetables(const QString& archivePath, WriteArchiveExport writeArchiveExport, const char* fileName,
                     const Output& io)
{
    return exportStreamed([&](std::optional<ArchiveError>* failure,
                              QString* error) { return writeArchiveExport(archivePath, failure, error); },
                          fileName, io);
}

int exportArchive(const QStringList& args, const Output& io)
{
    static const QStringList lists = {
        QStringLiteral("members"), QStringLiteral("deadlines"), QStringLiteral("imminent"), QStringLiteral("day"),
        QStringLiteral("month"),   QStringLiteral("hours"),     QStringLiteral("daily")};
    if (args.isEmpty() || !lists.contains(args.first()))
        return io.usage(
            QStringLiteral("export vuole cosa esportare: members, deadlines, imminent, day, month, hours, daily"));
    if (args.first() == QLatin1String("members") || args.first() == QLatin1String("hours")) {
        if (args.size() != 1)
            return io.usage(QStringLiteral("export %1 non vuole argomenti").arg(args.first()));
        if (args.first() == QLatin1String("members"))
            return exportMembers(io);
        return exportTimetables(hours::archivePath(), hours::writeArchiveExport, hours::kExportFileName, io);
    }
    if (args.first() == QLatin1String("daily")) {
        if (args.size() != 2)
            return io.usage(QStringLiteral("export daily vuole un ANNO"));
        const std::optional<QString> path =
            yearArchive(args.mid(1), QStringLiteral("export daily"), daily::archivePath, io);
        if (!path)
            return Usage;
        return exportTimetables(*path, daily::writeArchiveExport, daily::kExportFileName, io);
    }
    return exportDeadlines(args.first(), args.mid(1), io);
}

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
                            "                           ogni export stampa il percorso completo del file\n",
                            exportFiles};

}  // namespace cli
