/*
 * Builds the deadline lists of a year's archive (imminent, of one day, of one month, or the whole
 * archive) as grid rows and as .xls or .xlsx files. A Period picks the record filter, the file and
 * worksheet names, and whether a key column from sortKey is appended; only the whole-archive list
 * goes without it. Period lists are ordered by that key with a stable sort, so equal keys keep
 * reading order. The .xls export of a period first collects only the sorted record indexes and
 * then reads each record by seeking while writing, while the .xlsx exports gather every row first
 * and write only when reading succeeded.
 */
#include "deadlines/deadlineperiods.h"

#include "storage/dates.h"
#include "deadlines/deadlinerecord.h"
#include "deadlines/deadlinerules.h"
#include "output/archiveexport.h"
#include "storage/appdir.h"
#include "storage/archive.h"
#include "storage/record.h"
#include "storage/textfield.h"

#include <algorithm>
#include <functional>

namespace deadlines {
namespace {

// The record fields of grid columns 1 to 19.
constexpr const char* ColumnFields[kFieldColumns] = {
    "Data",     "Ora",      "Pagatore",     "CodFisc",    "NumTessera",   "Carica",   "TelCel",
    "Recapito", "Anticipi", "Complessivo",  "Rateazione", "Beneficiario", "Dettagli", "Officina",
    "Costo",    "Contatto", "DaConfermare", "Effettuata", "Note",
};

// Headers and widths of columns 1 to 19 in the grid and in the file: the same
// texts, but the file gives a few columns more room.
struct ColumnTitle {
    const char* title;  // UTF-8
    int gridWidth;
    int fileWidth;
};
// Same order as ColumnFields; file widths differ from grid widths only for Codice fiscale and the
// two yes/no columns.
constexpr ColumnTitle ColumnTitles[kFieldColumns] = {
    {"Data scadenza", 150, 150},
    {"Ora appuntamento", 150, 150},
    {"Pagatore", 250, 250},
    {"Codice fiscale", 180, 200},
    {"Numero tessera", 200, 200},
    {"Carica ricoperta", 250, 250},
    {"Tel. cellulare", 200, 200},
    {"Recapito preferenziale", 200, 200},
    {"Anticipo", 200, 200},
    {"Importo complessivo dovuto", 200, 200},
    {"Rateazione", 250, 250},
    {"Beneficiario", 250, 250},
    {"Causale scadenza", 300, 300},
    {"Modalit\u00E0 di pagamento", 300, 300},
    {"Importo in euro", 200, 200},
    {"Estremi ricevuta", 250, 250},
    {"Appuntamento da confermare", 200, 250},
    {"Pagamento effettuato", 200, 250},
    {"Note", 300, 300},
};
// Appended after column 19 only in period lists, so it is grid column 20.
constexpr ColumnTitle KeyTitle = {"Codice univoco", 150, 150};

bool isPeriodList(Period period)
{
    // Every period but Archive is a period list and carries the key column.
    return period != Period::Archive;
}

QString field(const RecordView& r, const char* name)
{
    return TextField::trimmed(r.text(QString::fromLatin1(name)));
}

Row rowOf(int number, const RecordView& r, bool withKey)
{
    // Rows without a key carry an empty one; those are the whole-archive rows, which are never
    // sorted.
    return {number, rowCells(r), withKey ? sortKey(r) : QString()};
}

using Filter = std::function<bool(const RecordView&)>;

// The deadlines of a period list: imminent on `date`, of the day or of the
// month of `date`.
Filter periodFilter(Period period, const QDate& date)
{
    switch (period) {
    case Period::Imminent: return [date](const RecordView& r) { return isImminent(r, date); };
    // Exact text comparison of the trimmed Data with the date as Dates::format writes it; any
    // other spelling of the same date does not match.
    case Period::Day: return [day = Dates::format(date)](const RecordView& r) { return field(r, "Data") == day; };
    case Period::Month:
        // Mese is lowered and compared with the lowered month name, Anno with the year padded to
        // four digits, e.g. year 987 as "0987".
        return [month = monthNameLower(date.month()),
                year = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'))](const RecordView& r) {
            return TextField::asciiLower(field(r, "Mese")) == month && field(r, "Anno") == year;
        };
    case Period::Archive: break;
    }
    // Archive, or any other value, keeps every record.
    return [](const RecordView&) { return true; };
}

bool byKey(const QString& a, const QString& b)
{
    // Plain QString ordering by UTF-16 code units, not locale-aware.
    return a < b;
}

// The selected deadlines of the archive at `path`, numbered in reading order,
// then put in order of their key; rows with the same key keep their reading order.
QList<Row> periodRows(const QString& path, const Filter& selected, Failure* failure)
{
    QList<Row> rows;
    try {
        // N. counts selected records only, from 1 in reading order and before sorting, so it is
        // not the archive position.
        Archive(path, recordLayout()).scanViews([&](int, const RecordView& r) {
            if (selected(r))
                rows.push_back(rowOf(int(rows.size()) + 1, r, true));
        });
    } catch (const ArchiveError& e) {
        if (failure)
            *failure = e;
        // On a read failure the rows gathered so far come back unsorted.
        return rows;
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return byKey(a.key, b.key); });
    return rows;
}

// The indexes of the selected deadlines in the order periodRows() gives
// them, with only their keys held. Throws ArchiveError.
QList<int> periodOrder(const QString& path, const Filter& selected)
{
    struct Entry {
        QString key;
        int index;
    };
    QList<Entry> entries;
    // Positions here start at 1, so one is subtracted to get the index that ArchiveFile::seek
    // takes. Only the key and index are held, not the row.
    Archive(path, recordLayout()).scan([&](int position, const Record& r) {
        if (selected(r))
            entries.push_back({sortKey(r), position - 1});
    });
    // Same stable key order as periodRows, so the file lists the records in the grid's order for
    // the same filter.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return byKey(a.key, b.key); });
    QList<int> order;
    order.reserve(entries.size());
    for (const Entry& e : std::as_const(entries))
        order.push_back(e.index);
    return order;
}

// A row of the file: columns 1 to 19, and the key for the period lists.
void writeRow(Spreadsheet::Writer& writer, const RecordView& r, bool withKey)
{
    writer.beginRow();
    // The file has no N. column; the cells start with Data.
    for (const char* name : ColumnFields)
        writer.cell(field(r, name));
    if (withKey)
        writer.cell(sortKey(r));
    writer.endRow();
}

QString exportPath(Period period)
{
    return AppDir::filePath(QLatin1String(exportFile(period).fileName));
}

QString worksheet(Period period)
{
    return QString::fromUtf8(exportFile(period).worksheet);
}

}  // namespace

bool isImminent(const QDate& due, int noticeDays, const QDate& today)
{
    // Inclusive window from noticeDays before the due date through the due date: due 15/03 with 5
    // days covers 10/03 to 15/03; 0 days covers only 15/03, and a negative count covers no day.
    return due.addDays(-qint64(noticeDays)) <= today && today <= due;
}

QString monthNameLower(int month)
{
    // A month outside 1 to 12 gives an empty name.
    return month >= 1 && month <= 12 ? TextField::asciiLower(monthNames().at(month - 1)) : QString();
}

QList<GridColumn> gridColumns(Period period)
{
    // Column 0 holds the row number, so ColumnTitles[i] lands at grid column i + 1.
    QList<GridColumn> columns{{QStringLiteral("N."), 60}};
    for (const ColumnTitle& c : ColumnTitles)
        columns.push_back({QString::fromUtf8(c.title), c.gridWidth});
    // Grid column 5 is ColumnTitles[4], "Numero tessera", retitled in the day list.
    if (period == Period::Day)
        columns[5].title = QStringLiteral("Tessera n.");
    if (isPeriodList(period))
        columns.push_back({QString::fromUtf8(KeyTitle.title), KeyTitle.gridWidth});
    return columns;
}

QList<GridOrder::Kind> gridKinds(Period period)
{
    using GridOrder::Kind;
    // Columns by grid index: 1 Data, 2 Ora, 9 Anticipo, 10 Importo complessivo, 15 Importo in
    // euro, 20 the key column.
    return GridOrder::kinds(int(gridColumns(period).size()), {{1, Kind::Date},
                                                              {2, Kind::Time},
                                                              {9, Kind::Number},
                                                              {10, Kind::Number},
                                                              {15, Kind::Number},
                                                              {20, Kind::Number}});
}

QStringList rowCells(const RecordView& deadline)
{
    QStringList cells;
    cells.reserve(kFieldColumns);
    for (const char* name : ColumnFields)
        cells << field(deadline, name);
    return cells;
}

QString sortKey(const RecordView& deadline)
{
    // Characters 4 and 5 of Data (the month of dd/mm/yyyy), then Giorno, OreApp and MinutiApp,
    // joined without separators: "12/03/2025", "12", "09", "30" give "03120930", compared as text.
    return field(deadline, "Data").mid(3, 2) + field(deadline, "Giorno") + field(deadline, "OreApp")
           + field(deadline, "MinutiApp");
}

QList<Row> imminentRows(const QString& path, const QDate& today, Failure* failure)
{
    return periodRows(path, periodFilter(Period::Imminent, today), failure);
}

std::optional<QString> archivePathOfYear(int year)
{
    // The year is padded to four digits; no path means no archive for that year, and the callers
    // below then return an empty list.
    return archivePath(QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')));
}

QList<Row> currentImminentRows(Failure* failure)
{
    const QDate today = Clock::today();
    const std::optional<QString> path = archivePathOfYear(today.year());
    return path ? imminentRows(*path, today, failure) : QList<Row>();
}

QList<Row> dayRows(const QDate& date, Failure* failure)
{
    const std::optional<QString> path = archivePathOfYear(date.year());
    return path ? periodRows(*path, periodFilter(Period::Day, date), failure) : QList<Row>();
}

QList<Row> monthRows(const QDate& date, Failure* failure)
{
    const std::optional<QString> path = archivePathOfYear(date.year());
    return path ? periodRows(*path, periodFilter(Period::Month, date), failure) : QList<Row>();
}

QList<Row> archiveRows(const QString& path, Failure* failure)
{
    // Whole-archive rows are numbered by archive position, carry no key and keep archive order.
    return rowsOf(
        Archive(path, recordLayout()), [](int position, const Record& r) { return rowOf(position, r, false); },
        failure);
}

ExportFile exportFile(Period period)
{
    switch (period) {
    case Period::Imminent: return {"Scadenze_Imminenti.xls", "Scadenze imminenti"};
    case Period::Day: return {"Scadenze_Giornaliere.xls", "Scadenze del giorno"};
    case Period::Month: return {"Scadenze_Mensili.xls", "Scadenze del mese"};
    case Period::Archive: break;
    }
    // Archive, or any other value, maps to the whole-archive file.
    return {"Scadenzario_Pagamenti.xls", "Scadenzario Pagamenti"};
}

QList<Spreadsheet::HeaderCell> exportHeader(Period period)
{
    QList<Spreadsheet::HeaderCell> header;
    for (const ColumnTitle& c : ColumnTitles)
        header.push_back({QString::fromUtf8(c.title), c.fileWidth});
    if (isPeriodList(period))
        header.push_back({QString::fromUtf8(KeyTitle.title), KeyTitle.fileWidth});
    return header;
}

Spreadsheet::Table exportTable(Period period, const QList<Row>& rows)
{
    const bool withKey = isPeriodList(period);
    // The lambda copies the rows, so the table can still be read after the caller's list is gone;
    // in period lists the key is the last cell.
    return {worksheet(period), exportHeader(period), int(rows.size()), [rows, withKey](int index) {
                const Row& row = rows.at(index);
                return withKey ? row.cells + QStringList{row.key} : row.cells;
            }};
}

bool writeExport(Period period, const QList<Row>& rows, QString* error)
{
    return Spreadsheet::writeFile(exportPath(period), exportTable(period, rows), error);
}

bool writePeriodExport(Period period, const QDate& date, Failure* failure, QString* error)
{
    const std::optional<QString> yearPath = archivePathOfYear(date.year());
    // Without an archive for the year an export with only the header is still written.
    if (!yearPath)
        return writeExport(period, {}, error);
    const QString& path = *yearPath;
    QList<int> order;
    try {
        // The indexes are read before any file is opened, so an ArchiveError here writes nothing
        // and returns false.
        order = periodOrder(path, periodFilter(period, date));
    } catch (const ArchiveError& e) {
        if (failure)
            *failure = e;
        return false;
    }
    return ArchiveExport::write(
        exportPath(period), worksheet(period), exportHeader(period),
        [&](Spreadsheet::Writer& writer) {
            // A second pass over the same archive, reading the records in key order by seeking to
            // each index.
            ArchiveFile archive(path, recordLayout());
            for (const int index : std::as_const(order)) {
                // Reading stops as soon as the writer reports a failure.
                if (!writer.ok())
                    break;
                archive.seek(index);
                writeRow(writer, archive.read(), true);
            }
            archive.close();
        },
        [] {}, failure, error);
}

bool writeArchiveExport(const QString& path, Failure* failure, QString* error)
{
    // Streamed record by record in archive order, without sorting or the key column.
    return ArchiveExport::write(
        exportPath(Period::Archive), worksheet(Period::Archive), exportHeader(Period::Archive),
        Archive(path, recordLayout()),
        [](Spreadsheet::Writer& writer, int, const RecordView& r) { writeRow(writer, r, false); }, failure, error);
}

QList<Xlsx::Kind> exportKinds(Period period)
{
    using Xlsx::Kind;
    // One kind per file column, in ColumnTitles order.
    QList<Kind> kinds = {
        Kind::Date,    // Data scadenza
        Kind::Text,    // Ora appuntamento
        Kind::Text,    // Pagatore
        Kind::Code,    // Codice fiscale
        Kind::Code,    // Numero tessera
        Kind::Text,    // Carica ricoperta
        Kind::Code,    // Tel. cellulare
        Kind::Text,    // Recapito preferenziale
        Kind::Amount,  // Anticipo
        Kind::Amount,  // Importo complessivo dovuto
        Kind::Text,    // Rateazione
        Kind::Text,    // Beneficiario
        Kind::Text,    // Causale scadenza
        Kind::Text,    // Modalita di pagamento
        Kind::Amount,  // Importo in euro
        Kind::Text,    // Estremi ricevuta
        Kind::Text,    // Appuntamento da confermare
        Kind::Text,    // Pagamento effettuato
        Kind::Text,    // Note
    };
    if (isPeriodList(period))
        kinds << Kind::Code;  // Codice univoco
    return kinds;
}

bool writeXlsxExport(Period period, const QList<Row>& rows, QString* error)
{
    // Only the bare file name is passed, whereas the .xls exports build a data-folder path through
    // exportPath.
    return Xlsx::writeDataFile(QLatin1String(exportFile(period).fileName), exportTable(period, rows),
                               exportKinds(period), error);
}

bool writePeriodXlsxExport(Period period, const QDate& date, Failure* failure, QString* error)
{
    // Failures go into a local so they can be tested even when the caller passes no pointer; on a
    // read failure no .xlsx is written.
    Failure caught;
    QList<Row> rows;
    switch (period) {
    case Period::Imminent: {
        // The given date serves as today here, not Clock::today.
        const std::optional<QString> path = archivePathOfYear(date.year());
        if (path)
            rows = imminentRows(*path, date, &caught);
        break;
    }
    case Period::Day: rows = dayRows(date, &caught); break;
    case Period::Month: rows = monthRows(date, &caught); break;
    // Archive yields no rows, so this writes the whole-archive .xlsx with only its header;
    // writeArchiveXlsxExport reads that archive.
    case Period::Archive: break;
    }
    if (failure)
        *failure = caught;
    return !caught && writeXlsxExport(period, rows, error);
}

bool writeArchiveXlsxExport(const QString& path, Failure* failure, QString* error)
{
    // Every row is read first; the write runs through readThenWrite with the rows read, and the
    // read failure goes to `failure`.
    return ArchiveExport::readThenWrite(
        [&path](Failure* caught) { return archiveRows(path, caught); },
        [error](const QList<Row>& rows) { return writeXlsxExport(Period::Archive, rows, error); }, failure);
}

}  // namespace deadlines
