/*
 * Rules for the daily shift tables, with no window. A year maps to its archive path, and
 * checkForSave refuses a record that has no name or date. Search and resultLine turn archive
 * records into the lines of the result list. For the export, gridRows reads each record through
 * exportCells. exportTable puts those rows under exportHeader for the .xls and .xlsx writers. The
 * writeArchive variants read the archive themselves: the .xls one writes while reading, the .xlsx
 * one only after a complete read.
 */
#include "shifts/dailyrules.h"

#include "output/archiveexport.h"
#include "output/timetable.h"
#include "shifts/shiftrecords.h"
#include "storage/appdir.h"
#include "storage/archive.h"
#include "storage/record.h"
#include "storage/recordfilter.h"
#include "storage/textfield.h"

namespace daily {

std::optional<QString> archivePath(const QString& year)
{
    return AppDir::yearlyFilePath(year, shifts::kDailyExtension);
}

std::optional<SaveCheck::Refusal> checkForSave(const SaveCheck::FieldTexts& texts)
{
    // The name is checked first, so a record missing both fields is refused with NameRequired.
    if (SaveCheck::trimmedText(texts, "Nome").isEmpty())
        return SaveCheck::warning("Nome", NameRequired);
    if (SaveCheck::trimmedText(texts, "Data").isEmpty())
        return SaveCheck::warning("Data", DateRequired);
    return std::nullopt;
}

QString workersWith(const QString& current, const QString& member)
{
    const QString workers = TextField::trimmed(current);
    const QString name = TextField::trimmed(member);
    // For example, " Rossi " and "Bianchi" give "Rossi, Bianchi", and an empty current text gives
    // just "Bianchi".
    return workers.isEmpty() ? name : workers + QStringLiteral(", ") + name;
}

QString resultLine(const RecordView& record)
{
    // Built once on the first call and reused. Nome, Data and Sede take 30, 10 and 30 characters,
    // and the notes are shown whole.
    static const ListLine::Format format(shifts::dailyLayout(),
                                         {{u"", "Nome", 30},
                                          {u"  Data: ", "Data", 10},
                                          {u"  Sede: ", "Sede", 30},
                                          {u"  Note: ", "Annotazioni", ListLine::Format::Whole}});
    return format.line(record);
}

QList<ResultLine> search(const QString& archivePath, const SearchTexts& typed)
{
    // Each typed text is paired with the field at the same position in kSearchFields.
    return ListLine::filteredLines(Archive(archivePath, shifts::dailyLayout()), RecordFilter(kSearchFields, typed),
                                   resultLine);
}

QStringList attachmentFields()
{
    return layout::attachmentNames();
}

QList<Spreadsheet::HeaderCell> exportHeader()
{
    return Timetable::exportHeader({{QStringLiteral("Nome tabella turni"), 250},
                                    {QStringLiteral("Data"), 200},
                                    {QStringLiteral("Sede operativa"), 250},
                                    {QStringLiteral("Disposizioni organizzative"), 350}},
                                   QStringLiteral("Turnista"), 250, kExportedRows);
}

QList<Spreadsheet::HeaderCell> gridColumns()
{
    return Timetable::gridColumns(exportHeader());
}

QList<GridOrder::Kind> gridKinds()
{
    // The grid starts with the "N." column, so "Data" is column 2 here.
    return GridOrder::kinds(int(gridColumns().size()), {{2, GridOrder::Kind::Date}});
}

QStringList exportCells(const RecordView& record)
{
    // Only the first kExportedRows rows of each table are exported, with their workers in the
    // "LavoratoreNN" fields.
    return Timetable::exportCells(record, {"Nome", "Data", "Sede", "Disposizioni"}, QStringLiteral("Lavoratore"),
                                  kExportedRows);
}

QList<QStringList> gridRows(const QString& path, std::optional<ArchiveError>* failure)
{
    return rowsOf(
        Archive(path, shifts::dailyLayout()), [](int, const Record& record) { return exportCells(record); }, failure);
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
    // Each record's cells are written as soon as it is read, rather than collecting every row
    // first as gridRows does.
    return ArchiveExport::write(
        AppDir::filePath(QLatin1String(kExportFileName)), QString::fromLatin1(kExportWorksheet), exportHeader(),
        Archive(path, shifts::dailyLayout()),
        [](Spreadsheet::Writer& writer, int, const RecordView& record) { writer.row(exportCells(record)); }, failure,
        error);
}

QList<Xlsx::Kind> exportKinds()
{
    QList<Xlsx::Kind> kinds(exportHeader().size(), Xlsx::Kind::Text);
    // The file has no "N." column, so "Data" is column 1 here but column 2 in gridKinds.
    kinds[1] = Xlsx::Kind::Date;
    return kinds;
}

bool writeXlsxExport(const QList<QStringList>& rows, QString* error)
{
    return Xlsx::writeDataFile(QLatin1String(kExportFileName), exportTable(rows), exportKinds(), error);
}

bool writeArchiveXlsxExport(const QString& path, std::optional<ArchiveError>* failure, QString* error)
{
    // The first step reads every row through gridRows and reports any read failure in `caught`.
    // The second step writes the .xlsx only from the rows that step returns.
    return ArchiveExport::readThenWrite(
        [&path](std::optional<ArchiveError>* caught) { return gridRows(path, caught); },
        [error](const QList<QStringList>& rows) { return writeXlsxExport(rows, error); }, failure);
}

}  // namespace daily
