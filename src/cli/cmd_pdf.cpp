// pdf: the sheet of one record, as each screen's "Stampa" prints it.
#include "cli/commandtable.h"
#include "cli/cmdsupport.h"
#include "deadlines/deadlinerecord.h"
#include "deadlines/deadlinerules.h"
#include "deadlines/deadlinesheet.h"
#include "hours/hoursrecord.h"
#include "hours/hoursrules.h"
#include "hours/hourssheet.h"
#include "members/memberrecord.h"
#include "members/membersheet.h"
#include "shifts/dailyrules.h"
#include "shifts/dailysheet.h"
#include "shifts/membershifts.h"
#include "shifts/shiftrecords.h"
#include "shifts/weeklyrules.h"
#include "shifts/weeklysheet.h"
#include "storage/appdir.h"
#include "storage/archive.h"
#include "storage/archiveerror.h"

#include <algorithm>
#include <iterator>

namespace cli {
namespace {

// A sheet `pdf` prints: the archive it reads (of a YEAR or not; the member
// archive only when it exists, the others created when missing, as the
// screens do) and the pages its screen's "Stampa" prints of a record.
struct PrintedSheet {
    // Compared with the first plain argument of `pdf`; the five kinds in PrintedSheets are
    // distinct, so find_if finds at most one sheet.
    const char* kind;
    // When true, pdfSheet wants three plain arguments (kind, YEAR, POS) and checks YEAR through
    // typedYearArchive; when false it wants two (kind, POS) and calls `archive` with an empty
    // string.
    bool yearly;
    // Yields the archive path for a year, or nullopt when there is none; the member and hours
    // entries ignore the year they are given.
    YearlyArchive archive;
    // Called when the archive is opened, so the record is read with the layout of its own kind.
    const RecordLayout& (*layout)();
    // Only the member entry is ReadOnly, so a missing Tesserati.pro is an error; the other entries
    // use OpenOrCreate.
    ArchiveFile::Mode mode;
    // Builds the prepared report of one record; pdfSheet passes its result straight to writePdf.
    Report::Prepared (*pages)(const Record& record);
};

// The footer of the timetables reads its time the same whatever the
// system's language.
const QString FooterTime = QStringLiteral("HH:mm:ss");

// Looked up by `kind` in pdfSheet, so the order of the entries has no effect.
const PrintedSheet PrintedSheets[] = {
    {"deadline", true, deadlines::archivePath, deadlines::recordLayout, ArchiveFile::Mode::OpenOrCreate,
     [](const Record& record) {
         // The deadline and member sheets are designed with the fixed logo and then filled in a
         // second step, while the three timetables come ready from filled() with the FooterTime
         // format.
         Report::Template sheet = DeadlineSheet::design(InfoSheet::fixedLogo());
         DeadlineSheet::fill(sheet, record);
         return sheet.prepare();
     }},
    {"daily", true, daily::archivePath, shifts::dailyLayout, ArchiveFile::Mode::OpenOrCreate,
     [](const Record& record) { return DailySheet::filled(record, FooterTime).prepare(); }},
    {"weekly", true, weekly::archivePath, shifts::weeklyLayout, ArchiveFile::Mode::OpenOrCreate,
     [](const Record& record) { return WeeklySheet::filled(record, FooterTime).prepare(); }},
    {"member", false,
     [](const QString&) -> std::optional<QString> { return AppDir::filePath(QString::fromLatin1(members::kFileName)); },
     members::recordLayout, ArchiveFile::Mode::ReadOnly,
     [](const Record& record) {
         Report::Template sheet = MemberSheet::design(InfoSheet::fixedLogo());
         MemberSheet::fill(sheet, record);
         return sheet.prepare();
     }},
    {"hours", false, [](const QString&) -> std::optional<QString> { return hours::archivePath(); }, hours::recordLayout,
     ArchiveFile::Mode::OpenOrCreate,
     [](const Record& record) { return HoursSheet::filled(record, FooterTime).prepare(); }},
};

// `pdf shifts YEAR --worker NAME --out F.pdf`: the list of one member's
// shifts, as "Turni del socio" prints it.
int pdfMemberShifts(const QStringList& args, const Output& io)
{
    // args[0] is "shifts", so the year is args[1]; value() gives an empty string when it is
    // missing, which fails the size check.
    const QString year = args.value(1);
    if (year.size() != 4 || !AppDir::isArchiveYear(year))
        return io.usage(QStringLiteral("pdf shifts vuole l'anno di quattro cifre"));
    QString worker;
    QString out;
    // Options are read as option/value pairs, so a trailing option with no value gets an empty
    // value and is rejected below.
    for (qsizetype i = 2; i < args.size(); i += 2) {
        const QString& option = args.at(i);
        const QString value = args.value(i + 1);
        QString* target = option == QLatin1String("--worker") ? &worker
                          : option == QLatin1String("--out")  ? &out
                                                              : nullptr;
        // Rejects an unknown option, an empty or missing value, and a repeated option: with
        // "--worker A --worker B" the second pass finds the worker already set.
        if (!target || value.isEmpty() || !target->isEmpty())
            return io.usage(QStringLiteral("pdf shifts vuole ANNO --worker NOME --out FILE.pdf"));
        *target = value;
    }
    // A worker of spaces alone is refused, but the name passed on keeps its spaces, because
    // trimmed() is used only for this check.
    if (worker.trimmed().isEmpty() || out.isEmpty())
        return io.usage(QStringLiteral("pdf shifts vuole ANNO --worker NOME --out FILE.pdf"));
    try {
        // The shifts of the worker in that year are turned into the text lines of the printed
        // list, and the same worker and year head the list.
        const QStringList lines = membershifts::printLines(worker, year, membershifts::forWorker(year, worker));
        return writePdf(Report::listLayout(QLatin1String(membershifts::kPrintTitle), lines).prepare(), out, io);
    } catch (const ArchiveError& e) {
        return io.fail(QString::fromStdString(e.what()));
    } catch (const Report::Error& e) {
        return io.fail(QString::fromStdString(e.what()));
    }
}

// `pdf deadline|daily|weekly YEAR POS --out F.pdf` and `pdf member|hours POS
// --out F.pdf`: the sheet of one record, as the screen's "Stampa" prints it.
int pdfSheet(const QStringList& args, const Output& io)
{
    // `pdf shifts` has its own argument form with --worker, so it is handed off before --out is
    // taken out of the arguments.
    if (args.value(0) == QLatin1String("shifts"))
        return pdfMemberShifts(args, io);
    QString out;
    QStringList plain;
    // --out may appear anywhere; every other argument keeps its order in `plain`, so plain[0] is
    // the kind and plain.last() is POS.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) != QLatin1String("--out")) {
            plain << args.at(i);
        } else if (i + 1 >= args.size() || args.at(i + 1).isEmpty() || !out.isEmpty()) {
            return io.usage(QStringLiteral("pdf vuole un solo --out FILE.pdf"));
        } else {
            out = args.at(++i);
        }
    }
    const auto sheet = std::find_if(std::begin(PrintedSheets), std::end(PrintedSheets),
                                    [&](const PrintedSheet& s) { return plain.value(0) == QLatin1String(s.kind); });
    // Kind and count must agree: "deadline 2024 3" gives three plain arguments and "member 5"
    // gives two; an unknown kind is refused here too.
    if (sheet == std::end(PrintedSheets) || plain.size() != (sheet->yearly ? 3 : 2))
        return io.usage(QStringLiteral("pdf vuole deadline ANNO POS, daily ANNO POS, weekly ANNO POS, member POS "
                                       "oppure hours POS, con --out FILE.pdf"));
    if (out.isEmpty())
        return io.usage(QStringLiteral("pdf vuole --out FILE.pdf"));
    // Only yearly sheets can give nullopt here, which is why the message below quotes plain.at(1)
    // as the year.
    const std::optional<QString> path =
        sheet->yearly ? typedYearArchive(plain.at(1), sheet->archive) : sheet->archive(QString());
    if (!path)
        return io.usage(QStringLiteral("l'anno va indicato con quattro cifre: ") + plain.at(1));
    // Exactly one position is accepted, so a list form of POS is refused even if positionList
    // reads it.
    const std::optional<QList<int>> position = positionList(plain.last());
    if (!position || position->size() != 1)
        return io.usage(QStringLiteral("pdf vuole una posizione (da 1 in su): ") + plain.last());

    try {
        ArchiveFile archive(*path, sheet->layout(), sheet->mode);
        // Positions count from 1: POS 5 in an archive of 4 records fails, and POS 4 seeks to index
        // 3.
        if (position->first() > archive.count())
            return io.fail(outOfArchive(position->first(), *path, archive.count()));
        archive.seek(position->first() - 1);
        const Record record = archive.read();
        // The record has already been read, so the archive is closed before the pages are built
        // and written.
        archive.close();
        return writePdf(sheet->pages(record), out, io);
    } catch (const ArchiveError& e) {
        return io.fail(QString::fromStdString(e.what()));
    } catch (const Report::Error& e) {
        return io.fail(QString::fromStdString(e.what()));
    }
}

}  // namespace

// Binds the name "pdf" to pdfSheet together with its help text; --today and --now in the help are
// options this file does not read.
const Command PdfCommand{"pdf",
                         "  pdf deadline ANNO POS --out FILE.pdf\n"
                         "                           stampa in FILE.pdf la scheda della scadenza alla\n"
                         "                           posizione POS di ANNO.sca, come \"Stampa\"\n"
                         "  pdf member POS --out FILE.pdf\n"
                         "                           stampa in FILE.pdf la scheda del Socio alla posizione\n"
                         "                           POS di Tesserati.pro\n"
                         "  pdf hours POS --out FILE.pdf\n"
                         "                           stampa in FILE.pdf la scheda degli orari alla\n"
                         "                           posizione POS di Orari.pro, come \"Stampa\"; data e ora\n"
                         "                           in calce da --today e --now\n"
                         "  pdf daily ANNO POS --out FILE.pdf\n"
                         "                           stampa in FILE.pdf la tabella dei turni alla\n"
                         "                           posizione POS di ANNO.ore, come \"Stampa\"; data e ora\n"
                         "                           in calce da --today e --now\n"
                         "  pdf shifts ANNO --worker NOME --out FILE.pdf\n"
                         "                           stampa in FILE.pdf l'elenco dei turni dell'anno di NOME,\n"
                         "                           come \"Stampa\" della finestra Turni del socio\n"
                         "  pdf weekly ANNO POS --out FILE.pdf\n"
                         "                           stampa in FILE.pdf la tabella dei turni settimanali\n"
                         "                           alla posizione POS di ANNO.set, come \"Stampa\"; data\n"
                         "                           e ora in calce da --today e --now\n",
                         pdfSheet, true};

}  // namespace cli
