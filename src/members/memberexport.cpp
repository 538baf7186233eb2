/*
 * Builds the member export from one set of column tables, in two ways. exportCells reads a Record
 * field by field as QStrings, while MemberRows::append(RecordView) and writeExportRow copy the
 * stored bytes through offsets cached once from recordLayout(). loadRows fills MemberRows, which
 * exportTable and writeXlsxExport read; writeExport streams the archive straight to the file. The
 * 25 entries of exportColumnFields, exportHeader and exportKinds, and columns 1 to 25 of
 * gridColumns, are matched by position, so each list must change with the others.
 */
#include "members/memberexport.h"

#include "members/memberrecord.h"
#include "output/archiveexport.h"
#include "storage/archive.h"
#include "storage/record.h"
#include "storage/recordview.h"
#include "storage/textfield.h"

#include <QFileInfo>
#include <QVarLengthArray>

namespace members {
namespace {

// The field indexes of each column.
const QList<QList<int>>& columnIndexes()
{
    // Built once, on the first call, from the field names of exportColumnFields.
    static const QList<QList<int>> indexes = [] {
        QList<QList<int>> result;
        const RecordLayout& layout = recordLayout();
        for (const QStringList& names : exportColumnFields()) {
            QList<int> column;
            for (const QString& name : names)
                column << layout.indexOf(name);
            result << column;
        }
        return result;
    }();
    return indexes;
}

// Where the fields of each column lie in a record.
struct StoredField {
    int offset;
    int capacity;
};
using StoredColumn = QList<StoredField>;

const QList<StoredColumn>& storedColumns()
{
    // Offsets and capacities are looked up once here, so reading each record needs no lookup by
    // name.
    static const QList<StoredColumn> columns = [] {
        QList<StoredColumn> result;
        const RecordLayout& layout = recordLayout();
        for (const QList<int>& indexes : columnIndexes()) {
            StoredColumn column;
            for (const int index : indexes)
                column.push_back({layout.field(index).offset, layout.field(index).capacity});
            result << column;
        }
        return result;
    }();
    return columns;
}

QByteArrayView storedField(const RecordView& record, const StoredField& field)
{
    return TextField::textBytes(record.bytes().constData() + field.offset, field.capacity);
}

// Room for a column of up to three fields and the blanks between them.
using Joined = QVarLengthArray<char, 3 * (TextField::MaxCapacity + 1)>;

// The stored text of a column: its field's own bytes, or its fields' each
// trimmed and joined by one blank in `joined`.
QByteArrayView columnBytes(const RecordView& record, const StoredColumn& column, Joined& joined)
{
    // For a joined column the returned view points into `joined`, and it must be used before the
    // next call clears that buffer. A one-field column's view points into the record instead.
    if (column.size() == 1)
        return storedField(record, column.first());
    joined.clear();
    for (qsizetype i = 0; i < column.size(); ++i) {
        const QByteArrayView text = storedField(record, column.at(i));
        // Empty fields keep their blank: CapRes "00100", ComuneRes "Roma" and an empty ProvRes
        // give "00100 Roma ", just as exportCells does.
        if (i > 0)
            joined.append(' ');
        joined.append(text.data(), text.size());
    }
    return QByteArrayView(joined.data(), joined.size());
}

}  // namespace

// The only joined columns are the birth place (two fields) and the residence (three fields); none
// exceeds the three fields that Joined has room for.
const QList<QStringList>& exportColumnFields()
{
    static const QList<QStringList> fields{
        {"Tesserato"},
        {"Carica"},
        {"NumTessera"},
        {"DataRil"},
        {"DataScade"},
        {"DataNasc"},
        {"ComuneNasc", "ProvNasc"},
        {"Sesso"},
        {"CapRes", "ComuneRes", "ProvRes"},
        {"IndirizzoRes"},
        {"Titoli"},
        {"TelCasa"},
        {"TelUff"},
        {"TelCel"},
        {"Recapito"},
        {"Fax"},
        {"Email"},
        {"CodFisc"},
        {"Carta"},
        {"ScadeCarta"},
        {"PartitaIva"},
        {"Iban"},
        {"Intestatario"},
        {"Note"},
        {"Annullata"},
    };
    return fields;
}

QList<GridOrder::Kind> gridKinds()
{
    using GridOrder::Kind;
    // The indexes count the grid's "N." column as 0, so 4, 5 and 6 are the release, expiry and
    // birth dates.
    return GridOrder::kinds(kGridColumnCount, {{4, Kind::Date}, {5, Kind::Date}, {6, Kind::Date}});
}

const QList<GridColumn>& gridColumns()
{
    // Some titles here differ from exportHeader's, such as "Titolo" against "Titoli di studio";
    // the import accepts both.
    static const QList<GridColumn> columns{
        {"colNum", "N.", 60},
        {"colTesserato", "Cognome e nome Socio", 200},
        {"colCarica", "Carica ricoperta", 200},
        {"colNumTessera", "Tessera n.", 200},
        {"colDataRil", "Data di rilascio", 200},
        {"colDataScade", "Data di scadenza", 200},
        {"colDataNasc", "Data di nascita", 150},
        {"colComuneNasc", "Comune di nascita", 250},
        {"colSesso", "Sesso", 60},
        {"colComuneRes", "Comune di residenza", 250},
        {"colIndirizzoRes", "Via e numero civico", 250},
        {"colTitoli", "Titolo di studio e altre qualifiche", 250},
        {"colTelCasa", "Tel. casa", 200},
        {"colTelUff", "Tel. ufficio", 200},
        {"colTelCel", "Tel. cellulare", 200},
        {"colRecapito", "Recapito preferenziale", 250},
        {"colFax", "Fax", 200},
        {"colEmail", "E-mail", 250},
        {"colCodFisc", "Codice Fiscale", 200},
        {"colCarta", "Carta di credito n.", 250},
        {"colScadeCarta", "Scadenza", 200},
        {"colPartitaIva", "Partita IVA", 200},
        {"colIban", "IBAN", 250},
        {"colIntestatario", "Intestatario C/C", 250},
        {"colNote", "Note", 300},
        {"colAnnullata", "Tessera annullata", 120},
    };
    return columns;
}

const QList<Spreadsheet::HeaderCell>& exportHeader()
{
    static const QList<Spreadsheet::HeaderCell> header = [] {
        const std::pair<const char*, int> cells[] = {
            {"Cognome e nome Socio", 250},
            {"Carica ricoperta", 250},
            {"Tessera n.", 250},
            {"Data di rilascio", 200},
            {"Data di scadenza", 200},
            {"Data di nascita", 200},
            {"Comune di nascita", 250},
            {"Sesso", 100},
            {"Comune di residenza", 250},
            {"Via e numero civico", 300},
            {"Titoli di studio e altre qualifiche", 300},
            {"Tel. casa", 200},
            {"Tel. ufficio", 200},
            {"Tel. cellulare", 200},
            {"Recapito preferenziale", 250},
            {"Fax", 200},
            {"E-mail", 250},
            {"Codice fiscale", 250},
            {"Carta di credito n.", 250},
            {"Scadenza", 200},
            {"Partita IVA", 250},
            {"IBAN", 280},
            {"Intestatario C/C", 250},
            {"Note", 350},
            {"Tessera annullata", 150},
        };
        QList<Spreadsheet::HeaderCell> list;
        for (const auto& [title, width] : cells)
            list.push_back({QString::fromUtf8(title), width});
        return list;
    }();
    return header;
}

QStringList exportCells(const Record& record)
{
    // The annulled flag is shown as stored: a damaged one ("", "X") shows as it
    // is, since the search takes such a card as annulled and this is where
    // annulled cards are looked at.
    const QList<QList<int>>& indexes = columnIndexes();
    QStringList cells;
    cells.reserve(indexes.size());
    // Each further field is added after one blank even when it is empty, so an empty province
    // leaves a trailing blank.
    for (const QList<int>& column : indexes) {
        QString cell = TextField::trimmed(record.text(column.first()));
        for (qsizetype i = 1; i < column.size(); ++i)
            cell += QLatin1Char(' ') + TextField::trimmed(record.text(column.at(i)));
        cells << cell;
    }
    return cells;
}

void MemberRows::append(const QStringList& cells)
{
    // Offsets are 16-bit, so a row's whole text is capped at 0xFFFF characters. Each cell is cut
    // to the room left, and any cell after the cap comes out empty.
    Offsets offsets{};
    QString text;
    qsizetype total = 0;
    for (const QString& c : cells)
        total += c.size();
    text.reserve(total);
    // Exactly 25 starts are written: missing cells are empty, cells past the 25th are ignored, and
    // offsets[25] marks the end.
    for (int i = 0; i < kGridColumnCount - 1; ++i) {
        offsets[std::size_t(i)] = quint16(text.size());
        if (i < cells.size())
            text += cells.at(i).left(0xFFFF - text.size());
    }
    offsets[kGridColumnCount - 1] = quint16(text.size());
    m_text.push_back(std::move(text));
    m_offsets.push_back(offsets);
}

void MemberRows::append(const RecordView& record)
{
    Offsets offsets{};
    QString text;
    // The reserve is only a guess; the string still grows if the cells need more.
    text.reserve(record.bytes().size() / 4);
    Joined joined;
    std::size_t i = 0;
    for (const StoredColumn& column : storedColumns()) {
        offsets[i++] = quint16(text.size());
        TextField::appendAnsi(text, columnBytes(record, column, joined));
        text.truncate(0xFFFF);  // as append(cells) cuts a cell that would not fit
    }
    // After the loop, i is the number of stored columns, so this writes the end mark of the last
    // cell.
    offsets[i] = quint16(text.size());
    // Drops whatever the reserve left unused, since every row is kept in memory.
    text.squeeze();
    m_text.push_back(std::move(text));
    m_offsets.push_back(offsets);
}

QString MemberRows::cell(int row, int column) const
{
    // Column 0 is not stored: it is the row's position counted from 1.
    if (column == 0)
        return QString::number(row + 1);
    const Offsets& o = m_offsets.at(row);
    // Cell c runs from the start of c to the start of c+1. With offsets 0, 5, 5, cell 1 is
    // text[0..5) and cell 2 is empty.
    const auto from = o[std::size_t(column - 1)];
    return m_text.at(row).mid(from, o[std::size_t(column)] - from);
}

QStringList MemberRows::exportRow(int row) const
{
    QStringList cells;
    cells.reserve(kGridColumnCount - 1);
    for (int c = 1; c < kGridColumnCount; ++c)
        cells << cell(row, c);
    return cells;
}

MemberRows loadRows(const QString& path, std::optional<ArchiveError>* failure)
{
    MemberRows rows;
    // A missing archive leaves `failure` untouched.
    if (!QFileInfo::exists(path))
        return rows;  // no archive yet: no member
    try {
        // The position the scan passes is ignored: rows keep archive order, and cell() numbers
        // them.
        Archive(path, recordLayout(), ArchiveFile::Mode::ReadOnly).scanViews([&rows](int, const RecordView& record) {
            rows.append(record);
        });
    } catch (const ArchiveError& e) {
        if (failure)
            *failure = e;
    }
    return rows;
}

Spreadsheet::Table exportTable(const MemberRows& rows)
{
    // The lambda holds `rows` by reference, so the table must not outlive them.
    return {QString::fromUtf8(kExportWorksheet), exportHeader(), rows.count(),
            [&rows](int index) { return rows.exportRow(index); }};
}

void writeExportRow(Spreadsheet::Writer& writer, const RecordView& record)
{
    // One buffer serves the whole row; each column's view is handed to the writer before the next
    // column reuses the buffer.
    Joined joined;
    writer.beginRow();
    for (const StoredColumn& column : storedColumns())
        writer.storedCell(columnBytes(record, column, joined));
    writer.endRow();
}

bool writeExport(const QString& archivePath, const QString& exportPath, std::optional<ArchiveError>* failure,
                 QString* error)
{
    const QString worksheet = QString::fromUtf8(kExportWorksheet);
    if (!QFileInfo::exists(archivePath)) {  // no archive yet: no member
        // Cleared so the caller does not read an error left over from before.
        if (failure)
            failure->reset();
        // Writes the header and no row.
        return Spreadsheet::writeFile(
            exportPath, worksheet, exportHeader(), [](Spreadsheet::Writer&) { return true; }, error);
    }
    return ArchiveExport::write(
        exportPath, worksheet, exportHeader(), Archive(archivePath, recordLayout(), ArchiveFile::Mode::ReadOnly),
        [](Spreadsheet::Writer& writer, int, const RecordView& record) { writeExportRow(writer, record); }, failure,
        error);
}

QList<Xlsx::Kind> exportKinds()
{
    using Xlsx::Kind;
    // One kind per column of exportHeader, in the same order.
    return {
        Kind::Text,  // Cognome e nome Socio
        Kind::Text,  // Carica ricoperta
        Kind::Code,  // Tessera n.
        Kind::Date,  // Data di rilascio
        Kind::Date,  // Data di scadenza
        Kind::Date,  // Data di nascita
        Kind::Text,  // Comune di nascita
        Kind::Text,  // Sesso
        Kind::Text,  // CAP, comune and province of residence together
        Kind::Text,  // Via e numero civico
        Kind::Text,  // Titoli di studio
        Kind::Code,  // Tel. casa
        Kind::Code,  // Tel. ufficio
        Kind::Code,  // Tel. cellulare
        Kind::Text,  // Recapito preferenziale
        Kind::Code,  // Fax
        Kind::Text,  // E-mail
        Kind::Code,  // Codice fiscale
        Kind::Code,  // Carta di credito n.
        Kind::Date,  // Scadenza (of the credit card), a date when it reads as one
        Kind::Code,  // Partita IVA
        Kind::Code,  // IBAN
        Kind::Text,  // Intestatario C/C
        Kind::Text,  // Note
        Kind::Text,  // Tessera annullata
    };
}

bool writeXlsxExport(const QString& archivePath, const QString& exportPath, std::optional<ArchiveError>* failure,
                     QString* error)
{
    return ArchiveExport::readThenWrite(
        [&archivePath](std::optional<ArchiveError>* caught) { return loadRows(archivePath, caught); },
        [&exportPath, error](const MemberRows& rows) {
            return Xlsx::writeFile(exportPath, exportTable(rows), exportKinds(), error);
        },
        failure);
}

}  // namespace members
