/*
 * Gives the service-hours templates their archive, save check, search, importers and export by
 * handing the template layout and the hours-specific field names to shared helpers. Each function
 * that reads builds an Archive over recordLayout() at the path it is given. The export functions
 * chain together: exportHeader is the base of gridColumns and gridKinds, and exportCells gives the
 * one row that both the grid and the files use. The .xls archive writer streams rows as it reads,
 * while the .xlsx one reads every row through gridRows before it writes.
 */
#include "hours/hoursrules.h"

#include "hours/hoursrecord.h"
#include "output/archiveexport.h"
#include "output/timetable.h"
#include "storage/appdir.h"
#include "storage/archive.h"
#include "storage/record.h"
#include "storage/recordfilter.h"
#include "storage/textfield.h"

namespace hours {
namespace {

// The 41 texts of a template: the four heading fields, the notes and the
// twelve slots, in the record's order.
QStringList textFields()
{
    // All 47 names minus the 6 attachment names leaves the 41 texts; removeOne drops only the
    // first match, so each attachment name is expected once.
    QStringList names = recordLayout().fieldNames();
    for (const QString& attachment : attachmentFields())
        names.removeOne(attachment);
    return names;
}

}  // namespace

QString archivePath()
{
    return AppDir::filePath(QLatin1String(kFileName));
}

std::optional<SaveCheck::Refusal> checkForSave(const SaveCheck::FieldTexts& texts)
{
    // Trimming first means a name made only of spaces is refused just like an empty one.
    if (SaveCheck::trimmedText(texts, "Nome").isEmpty())
        return SaveCheck::warning("Nome", NameRequired);
    return std::nullopt;
}

QString resultLine(const RecordView& record)
{
    // Static, so the format is built on the first call and reused by every later line of every
    // search.
    static const ListLine::Format format(recordLayout(), {{u"", "Nome", 30},
                                                          {u"  Periodo: ", "Periodo", 24},
                                                          {u"  Sede: ", "Sede", 24},
                                                          {u"  Note: ", "Annotazioni", ListLine::Format::Whole}});
    return format.line(record);
}

QList<ResultLine> search(const QString& archivePath, const SearchTexts& typed)
{
    // The filter pairs typed[i] with kSearchFields[i], so the search window's fields must follow
    // that array's order.
    return ListLine::filteredLines(Archive(archivePath, recordLayout()), RecordFilter(kSearchFields, typed),
                                   resultLine);
}

std::optional<Importer> importerOf(const QString& callerKey)
{
    // The keys are compared exactly and case-sensitively; any other key gives nullopt.
    static const std::pair<const char*, Importer> keys[] = {
        {"orari", Importer::Hours}, {"turni", Importer::Daily}, {"settimanale", Importer::Weekly}};
    for (const auto& [key, importer] : keys)
        if (callerKey == QLatin1String(key))
            return importer;
    return std::nullopt;
}

QStringList attachmentFields()
{
    return layout::attachmentNames();
}

QStringList importedFields(Importer importer)
{
    switch (importer) {
    // Only the service-hours screen itself also receives the six attachment holders.
    case Importer::Hours: return recordLayout().fieldNames();
    // 41 names: every text field, without the attachments.
    case Importer::Daily: return textFields();
    case Importer::Weekly: {
        // Period and the activities are left out: 4 names plus 2 per slot, 4 + 2 × 12 = 28.
        QStringList names{QStringLiteral("Nome"), QStringLiteral("Sede"), QStringLiteral("Disposizioni"),
                          QStringLiteral("Annotazioni")};
        // Start and end alternate: the start of slot 1, then its end, then the start of slot 2,
        // and so on.
        for (int k = 1; k <= kSlots; ++k)
            names << layout::numberedName("Inizio", k) << layout::numberedName("Fine", k);
        return names;
    }
    }
    // Reached only by a value outside the three enumerators, which the switch covers.
    return {};
}

QList<Spreadsheet::HeaderCell> exportHeader()
{
    // 4 heading columns with their widths, then a time column and an activity column for each
    // exported slot, then the notes: 4 + 2 × 10 + 1 = 25.
    return Timetable::exportHeader({{QStringLiteral("Nome tabella turni"), 250},
                                    {QStringLiteral("Periodo validit\u00E0"), 250},
                                    {QStringLiteral("Sede operativa"), 250},
                                    {QStringLiteral("Disposizioni organizzative"), 350}},
                                   QStringLiteral("Attivit\u00E0 da svolgere"), 300, kExportedSlots);
}

QList<Spreadsheet::HeaderCell> gridColumns()
{
    return Timetable::gridColumns(exportHeader());
}

QList<GridOrder::Kind> gridKinds()
{
    // No column gets a kind of its own, so each of the grid's columns takes its default sorting.
    return GridOrder::kinds(int(gridColumns().size()), {});
}

QStringList exportCells(const RecordView& record)
{
    return Timetable::exportCells(record, {"Nome", "Periodo", "Sede", "Disposizioni"}, QStringLiteral("Attivita"),
                                  kExportedSlots);
}

QList<QStringList> gridRows(const QString& path, std::optional<ArchiveError>* failure)
{
    // The record's position is ignored; only its cells make the row.
    return rowsOf(
        Archive(path, recordLayout()), [](int, const Record& record) { return exportCells(record); }, failure);
}

Spreadsheet::Table exportTable(const QList<QStringList>& rows)
{
    return Spreadsheet::Table::of(QLatin1String(kExportWorksheet), exportHeader(), rows);
}

bool writeExport(const QList<QStringList>& rows, QString* error)
{
    return Spreadsheet::writeFile(AppDir::filePath(QLatin1String(kExportFileName)), exportTable(rows), error);
}

bool writeArchiveExport(const QString& path, std::optional<ArchiveError>* failure, QString* error)
{
    return ArchiveExport::write(
        AppDir::filePath(QLatin1String(kExportFileName)), QString::fromLatin1(kExportWorksheet), exportHeader(),
        Archive(path, recordLayout()),
        [](Spreadsheet::Writer& writer, int, const RecordView& record) { writer.row(exportCells(record)); }, failure,
        error);
}

QList<Xlsx::Kind> exportKinds()
{
    // One kind per header cell, so the count follows exportHeader when columns change.
    return QList<Xlsx::Kind>(exportHeader().size(), Xlsx::Kind::Text);
}

bool writeXlsxExport(const QList<QStringList>& rows, QString* error)
{
    return Xlsx::writeDataFile(QLatin1String(kExportFileName), exportTable(rows), exportKinds(), error);
}

bool writeArchiveXlsxExport(const QString& path, std::optional<ArchiveError>* failure, QString* error)
{
    // The whole archive is read before anything is written, so a failed read leaves any earlier
    // file as it was.
    return ArchiveExport::readThenWrite(
        [&path](std::optional<ArchiveError>* caught) { return gridRows(path, caught); },
        [error](const QList<QStringList>& rows) { return writeXlsxExport(rows, error); }, failure);
}

}  // namespace hours
