/*
 * Erases a member's personal data and reports where it still lies. erase removes the member's
 * photo and those of the member's attachments that no other record names, then overwrites the
 * record with a blank cancelled one, optionally keeping the card number. findTraces gathers where
 * the member still appears: deadlines matching the tax code or payer name, shift tables naming the
 * worker, exported sheets holding the name or tax code, and backup zips whose copy of the record
 * still holds personal data. question, exportsQuestion, backupsQuestion and doneMessage turn these
 * into the texts shown to the user. Archives are read through scanArchive, which passes over
 * unreadable ones when only listing traces but fails when deciding which attachments may go.
 */
#include "datafolder/membererase.h"

#include "datafolder/backup.h"
#include "deadlines/deadlinerecord.h"
#include "hours/hoursrecord.h"
#include "members/attachments.h"
#include "members/memberexport.h"
#include "members/memberphoto.h"
#include "members/memberrecord.h"
#include "output/spreadsheet.h"
#include "shifts/shiftrecords.h"
#include "storage/appdir.h"
#include "storage/archive.h"
#include "storage/layout.h"
#include "storage/textfield.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <quazip.h>
#include <quazipfile.h>

namespace erasure {
namespace {

QString folded(const QString& text)
{
    // Trimmed, then lowered by TextField::asciiLower, so " Rossi " and "rossi" give the same key.
    return TextField::asciiLower(TextField::trimmedView(text));
}

// The data folder's files matching `pattern`, sorted by name.
QStringList dataFiles(const QString& pattern)
{
    // Only the top of the data folder is listed; subfolders are not searched.
    return QDir(AppDir::path()).entryList({pattern}, QDir::Files, QDir::Name);
}

// PassOver suits findTraces, where a missed archive only shortens a list; Fail suits
// namedElsewhere, where a missed name would delete a file still in use.
enum class Unreadable { PassOver, Fail };

// Reads every record of the data folder's archive `name`. An archive that
// does not exist holds nothing; one that cannot be read is passed over, or
// fails (ArchiveError), as `unreadable` says.
void scanArchive(const QString& name, const RecordLayout& layout,
                 const std::function<void(int position, const Record& record)>& visit,
                 Unreadable unreadable = Unreadable::PassOver)
{
    const QString path = AppDir::filePath(name);
    // A missing archive returns here, before an Archive is built, so it is never taken as an
    // error.
    if (!QFileInfo::exists(path))
        return;
    try {
        Archive(path, layout, ArchiveFile::Mode::ReadOnly).scan(visit);
    } catch (const ArchiveError&) {
        if (unreadable == Unreadable::Fail)
            throw;
    }
}

QString tableLine(const QString& file, int position, const QString& what)
{
    // tableLine("a.sca", 3, "rent") gives "a.sca n. 3: rent".
    return QStringLiteral("%1 n. %2: %3").arg(file).arg(position).arg(what);
}

bool dailyNames(const Record& table, const QString& typed)
{
    // Each of the shifts::kRows Lavoratore fields can hold several workers joined by ", ", so
    // workersMatch splits the field and tries each one.
    for (int row = 1; row <= shifts::kRows; ++row)
        if (workersMatch(table.text(layout::numberedName(u"Lavoratore", row)), typed))
            return true;
    return false;
}

bool weeklyNames(const Record& table, const QString& typed)
{
    // Weekly fields are named by day and row, seven days by shifts::kRows rows, each holding a
    // single worker.
    for (const char16_t* day : {u"Lun", u"Mar", u"Mer", u"Gio", u"Ven", u"Sab", u"Dom"})
        for (int row = 1; row <= shifts::kRows; ++row)
            if (workerMatches(table.text(layout::numberedName(QStringView(day), row)), typed))
                return true;
    return false;
}

// Whether the exported sheet at `path` holds `needle` (as the export writes texts).
bool exportHolds(const QString& path, const QStringList& texts)
{
    // An .xlsx is a zip: each .xml part is searched for the escaped text as UTF-8, and a zip that
    // cannot be opened counts as holding nothing.
    if (path.endsWith(QLatin1String(".xlsx"))) {
        QuaZip zip(path);
        if (!zip.open(QuaZip::mdUnzip))
            return false;
        for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
            QuaZipFile entry(&zip);
            // Parts that are not XML, or that cannot be opened, are skipped.
            if (!zip.getCurrentFileName().endsWith(QLatin1String(".xml")) || !entry.open(QIODevice::ReadOnly))
                continue;
            const QByteArray xml = entry.readAll();
            for (const QString& text : texts)
                if (xml.contains(Spreadsheet::escaped(text).toUtf8()))
                    return true;
        }
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Any other export is searched as raw bytes, with the escaped text converted by
    // TextField::toAnsi.
    const QByteArray bytes = file.readAll();
    for (const QString& text : texts)
        if (bytes.contains(TextField::toAnsi(Spreadsheet::escaped(text))))
            return true;
    return false;
}

// The record at `position` of the Tesserati.pro a backup zip holds; none
// when the zip cannot be read or holds no such record.
std::optional<Record> memberInBackup(const QString& zipPath, int position)
{
    QuaZip zip(zipPath);
    // setCurrentFile finds the entry by name; a zip without it gives none.
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(QLatin1String(members::kFileName)))
        return std::nullopt;
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = members::kRecordSize;
    // Records have a fixed size, so record n starts at (n - 1) * size: position 3 skips two
    // records. The bytes before it are read and thrown away, at most 64 KiB at a time.
    qint64 skip = (position - 1) * size;
    char chunk[64 * 1024];
    while (skip > 0) {
        const qint64 got = entry.read(chunk, std::min<qint64>(skip, sizeof chunk));
        // The entry ended before the record: the backup holds fewer members than `position`.
        if (got <= 0)
            return std::nullopt;
        skip -= got;
    }
    QByteArray bytes;
    while (bytes.size() < size) {
        const QByteArray more = entry.read(size - bytes.size());
        // A record cut short at the end of the entry gives none rather than a partial record.
        if (more.isEmpty())
            return std::nullopt;
        bytes += more;
    }
    return Record(members::recordLayout(), bytes);
}

// Every attachment name some record of some archive holds, but the member's
// own at `position`. Throws ArchiveError when an archive cannot be read: a
// name missed there would delete a file another record still names.
QSet<QString> namedElsewhere(int position)
{
    QSet<QString> names;
    const auto collect = [&](const Record& record) {
        // Each record has three attachment slots, File1 to File3; blank slots are left out.
        for (int slot = 1; slot <= 3; ++slot) {
            const QString name = TextField::trimmed(record.text(layout::numberedName(u"File", slot)));
            if (!name.isEmpty())
                names.insert(name);
        }
    };
    const auto any = [&](int, const Record& record) { collect(record); };
    scanArchive(
        QLatin1String(members::kFileName), members::recordLayout(),
        [&](int at, const Record& record) {
            // Only the member's own record is skipped, so the same name in another member's record
            // keeps the file.
            if (at != position)
                collect(record);
        },
        Unreadable::Fail);
    scanArchive(QLatin1String(hours::kFileName), hours::recordLayout(), any, Unreadable::Fail);
    // Shift tables are found by extension, each file scanned with the daily or weekly layout.
    for (const QString& file : dataFiles(QStringLiteral("*") + QLatin1String(shifts::kDailyExtension)))
        scanArchive(file, shifts::dailyLayout(), any, Unreadable::Fail);
    for (const QString& file : dataFiles(QStringLiteral("*") + QLatin1String(shifts::kWeeklyExtension)))
        scanArchive(file, shifts::weeklyLayout(), any, Unreadable::Fail);
    return names;
}

void appendList(QString& text, const QString& title, const QStringList& lines)
{
    // An empty list adds nothing, not even its title.
    if (lines.isEmpty())
        return;
    text += QStringLiteral("\r\n\r\n") + title;
    // Lines are separated by CRLF and cut by capped().
    for (const QString& line : capped(lines))
        text += QStringLiteral("\r\n") + line;
}

}  // namespace

bool workerMatches(const QString& worker, const QString& typed)
{
    const QString wanted = folded(typed);
    // An empty or blank `typed` never matches; otherwise a folded substring is enough: "ross"
    // matches "Mario Rossi".
    return !wanted.isEmpty() && folded(worker).contains(wanted);
}

bool workersMatch(const QString& workers, const QString& typed)
{
    for (const QString& name : workers.split(QStringLiteral(", ")))
        if (workerMatches(name, typed))
            return true;
    return false;
}

Record erased(const Record& member, bool keepCard)
{
    // A fresh record of the same layout, so every field starts blank; only the card number, when
    // kept, and the Annullata flag are set.
    Record blank(member.layout());
    if (keepCard)
        blank.setText(u"NumTessera", member.text(u"NumTessera"));
    blank.setFlag(u"Annullata", true);
    return blank;
}

bool holdsPersonalData(const Record& member)
{
    // Any non-blank field other than Annullata and NumTessera counts, so a record made by erased()
    // returns false.
    for (const QString& name : member.layout().fieldNames())
        if (name != QLatin1String("Annullata") && name != QLatin1String("NumTessera")
            && !TextField::trimmedView(member.text(name)).isEmpty())
            return true;
    return false;
}

Traces findTraces(int position, const Record& member)
{
    Traces traces;
    const QString name = member.text(u"Tesserato");
    const QString nameKey = folded(name);
    const QString taxKey = folded(member.text(u"CodFisc"));

    for (const QString& file : dataFiles(QStringLiteral("*") + QLatin1String(deadlines::kExtension)))
        scanArchive(file, deadlines::recordLayout(), [&](int at, const Record& deadline) {
            // Deadlines need an exact folded match of tax code or payer name; an empty key is
            // never compared, so a member with no tax code does not match deadlines whose tax code
            // is blank.
            const bool byTax = !taxKey.isEmpty() && folded(deadline.text(u"CodFisc")) == taxKey;
            const bool byName = !nameKey.isEmpty() && folded(deadline.text(u"Pagatore")) == nameKey;
            if (byTax || byName)
                traces.deadlines << tableLine(file, at,
                                              TextField::trimmed(deadline.text(u"Data") + QLatin1Char(' ')
                                                                 + deadline.text(u"Dettagli")));
        });
    for (const QString& file : dataFiles(QStringLiteral("*") + QLatin1String(shifts::kDailyExtension)))
        scanArchive(file, shifts::dailyLayout(), [&](int at, const Record& table) {
            // Shift tables are matched by substring through workerMatches, not by exact name.
            if (dailyNames(table, name))
                traces.dailyTables << tableLine(
                    file, at, QStringLiteral("%1 (%2)").arg(table.text(u"Nome"), table.text(u"Data")));
        });
    for (const QString& file : dataFiles(QStringLiteral("*") + QLatin1String(shifts::kWeeklyExtension)))
        scanArchive(file, shifts::weeklyLayout(), [&](int at, const Record& table) {
            if (weeklyNames(table, name))
                traces.weeklyTables << tableLine(file, at,
                                                 QStringLiteral("%1 (%2 - %3)")
                                                     .arg(table.text(u"Nome"), table.text(u"DataInizio"),
                                                          table.text(u"DataFine")));
        });

    QStringList texts;
    // The texts sought in exports are the trimmed name and tax code; blank ones are left out, and
    // with neither left no export is found.
    for (const QString& text : {TextField::trimmed(name), TextField::trimmed(member.text(u"CodFisc"))})
        if (!text.isEmpty())
            texts << text;
    // Only these two export files, at the top of the data folder, are checked.
    for (const QString& file : {QString::fromLatin1(members::kExportFileName), QStringLiteral("Tesserati.xlsx")}) {
        const QString path = AppDir::filePath(file);
        if (QFileInfo::exists(path) && exportHolds(path, texts))
            traces.exports << path;
    }

    const QDir backups(Backup::folder());
    // Every zip in Backup/, of any kind, is read at the same position; one without that record, or
    // unreadable, is not listed.
    for (const QString& zip : backups.entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name)) {
        const auto kept = memberInBackup(backups.filePath(zip), position);
        if (kept && holdsPersonalData(*kept))
            traces.backups << backups.filePath(zip);
    }
    return traces;
}

Outcome erase(int position, bool keepCard)
{
    const Archive archive(AppDir::filePath(QLatin1String(members::kFileName)), members::recordLayout());
    const Record member = archive.read(position);

    Outcome outcome;
    outcome.name = TextField::trimmed(member.text(u"Tesserato"));
    // The files go before the record: a run stopped in between leaves the
    // record still naming them, and erasing again finishes the work. The
    // other way round, files nothing names any more would stay for good.
    QStringList failed;
    const auto removeFile = [&](const QString& path) {
        QFile file(path);
        if (!file.exists())
            return;
        if (file.remove())
            outcome.removedFiles << path;
        else
            failed << QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(path), file.errorString());
    };
    // A photo that does not exist is passed over without counting as removed or failed.
    removeFile(members::photoPath(position));

    QStringList own;
    for (int slot = 1; slot <= 3; ++slot) {
        const QString name = TextField::trimmed(member.text(layout::numberedName(u"File", slot)));
        // Only plain names are taken, and a name in two slots is handled once.
        if (attachments::isPlainName(name) && !own.contains(name))
            own << name;
    }
    if (!own.isEmpty()) {
        // namedElsewhere can throw ArchiveError here; by then at most the photo is gone and the
        // record is untouched.
        const QSet<QString> shared = namedElsewhere(position);
        for (const QString& name : own) {
            if (shared.contains(name))
                outcome.keptFiles << attachments::pathOf(name);
            else
                removeFile(attachments::pathOf(name));
        }
    }
    if (!failed.isEmpty())
        throw FilesNotRemoved(failed);
    // One record written through the archive's journal: wholly old or wholly erased.
    archive.overwrite(position, erased(member, keepCard));
    return outcome;
}

FilesNotRemoved::FilesNotRemoved(const QStringList& files)
    : std::runtime_error(QStringLiteral("non \u00E8 stato possibile eliminare questi file del socio, e i dati della "
                                        "scheda non sono stati cancellati: %1. Risolto il problema, ripetere la "
                                        "cancellazione.")
                             .arg(files.join(QStringLiteral("; ")))
                             .toStdString())
{
}

QStringList capped(const QStringList& lines)
{
    // With ListedAtMost lines or fewer the list is returned whole; with three more, the first
    // ListedAtMost are kept and "e altre 3" is added.
    if (lines.size() <= ListedAtMost)
        return lines;
    QStringList shown = lines.mid(0, ListedAtMost);
    shown << QStringLiteral("e altre %1").arg(lines.size() - ListedAtMost);
    return shown;
}

QString question(const QString& name, const Traces& traces)
{
    QString text = QStringLiteral("Cancellare i dati personali del socio %1?").arg(TextField::trimmed(name))
                   + QStringLiteral("\r\n\r\n")
                   + QStringLiteral("La scheda resta in archivio, annullata e con tutti i campi vuoti; la foto e i "
                                    "file allegati del socio vengono eliminati. L'operazione non pu\u00F2 essere "
                                    "annullata.");
    // The heading comes only when at least one of the three lists has entries; exports and backups
    // are asked about separately.
    if (!traces.deadlines.isEmpty() || !traces.dailyTables.isEmpty() || !traces.weeklyTables.isEmpty())
        text += QStringLiteral("\r\n\r\n")
                + QStringLiteral("Restano invece, perch\u00E9 sono archivi dell'associazione, i seguenti dati che "
                                 "nominano il socio:");
    appendList(text, QStringLiteral("Scadenze:"), traces.deadlines);
    appendList(text, QStringLiteral("Tabelle dei turni giornalieri:"), traces.dailyTables);
    appendList(text, QStringLiteral("Tabelle dei turni settimanali:"), traces.weeklyTables);
    return text;
}

QString exportsQuestion(const QStringList& paths)
{
    QStringList names;
    for (const QString& path : paths)
        names << QDir::toNativeSeparators(path);
    return QStringLiteral("Eliminare i file esportati che contengono ancora i dati del socio?")
           + QStringLiteral("\r\n\r\n") + names.join(QStringLiteral("\r\n"));
}

QString backupsQuestion(int count)
{
    return QStringLiteral("Eliminare le %1 copie di sicurezza che contengono ancora i dati del socio?").arg(count);
}

QString doneMessage(const Outcome& outcome)
{
    QString text = QStringLiteral("I dati personali del socio %1 sono stati cancellati.").arg(outcome.name);
    // Attachments kept because other records name them are listed with native separators.
    if (!outcome.keptFiles.isEmpty()) {
        QStringList names;
        for (const QString& path : outcome.keptFiles)
            names << QDir::toNativeSeparators(path);
        text += QStringLiteral("\r\n\r\n")
                + QStringLiteral("Restano questi file, perch\u00E9 altre schede li nominano:") + QStringLiteral("\r\n")
                + names.join(QStringLiteral("\r\n"));
    }
    return text;
}

}  // namespace erasure
