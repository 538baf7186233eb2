/*
 * Imports members from a CSV file. readImportFile keeps the file's bytes beside the parsed table
 * so readAgain can later tell whether the file changed. ImportMapping ties each header column to
 * one import target, which is a list of record fields. planImport turns each data row into checked
 * field texts and Records, which appendMembers then adds to the archive. Titles are compared
 * through titleKey, so spacing, case and a closing colon do not matter. A target's number is its
 * index in importTargets, and no two columns of a mapping write the same field.
 */
#include "members/memberimport.h"

#include "members/memberexport.h"
#include "members/memberrecord.h"
#include "storage/archive.h"
#include "storage/textfield.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace members {
namespace {

// The days-of-notice field, set to "0" in every row that no column fills.
const QString NoticeDays = QStringLiteral("Preavviso");

// A title as it is compared: blanks at the ends and a closing colon left
// out, inner blanks as one, a-z lower-cased.
QString titleKey(const QString& title)
{
    // "  Tessera   n. : " gives "tessera n.": the ends are trimmed, inner blanks joined, one colon
    // dropped, then the text is lower-cased.
    QString key = TextField::trimmed(title).simplified();
    if (key.endsWith(QLatin1Char(':')))
        key = TextField::trimmed(key.chopped(1));
    return TextField::asciiLower(key);
}

int targetOfFields(const QStringList& fields)
{
    const QList<ImportTarget>& targets = importTargets();
    // Lists must match exactly, order included, so {"ComuneNasc","ProvNasc"} finds the joined
    // birth-place target and {"ComuneNasc"} finds the town alone.
    for (qsizetype i = 0; i < targets.size(); ++i)
        if (targets.at(i).fields == fields)
            return int(i);
    return NotImported;
}

// Every title a target answers to, by its key.
const QHash<QString, int>& targetsByTitle()
{
    static const QHash<QString, int> byTitle = [] {
        QHash<QString, int> titles;
        const auto add = [&titles](const QString& title, int target) {
            if (target != NotImported)
                titles.insert(titleKey(title), target);
        };
        const QList<ImportTarget>& targets = importTargets();
        for (qsizetype i = 0; i < targets.size(); ++i) {
            add(targets.at(i).title, int(i));
            // A one-field target also answers to its field's name, so a column titled "Email" maps
            // without being renamed.
            if (targets.at(i).fields.size() == 1)
                add(targets.at(i).fields.first(), int(i));
        }
        // The export's own titles, of the file and of its window's grid.
        const QList<QStringList>& columns = exportColumnFields();
        const QList<Spreadsheet::HeaderCell>& header = exportHeader();
        const QList<GridColumn>& grid = gridColumns();
        // grid is read at c + 1 because its column 0 is "N.", which the file lacks. A column with
        // no target, such as "Tessera annullata", adds nothing.
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const int target = targetOfFields(columns.at(c));
            // QHash::insert replaces an existing key, so when two titles share a key the later one
            // wins.
            add(header.at(c).title, target);
            add(QString::fromUtf8(grid.at(c + 1).title), target);
        }
        return titles;
    }();
    return byTitle;
}

bool sharesField(int a, int b)
{
    const QStringList& fa = importTargets().at(a).fields;
    const QStringList& fb = importTargets().at(b).fields;
    return std::any_of(fa.begin(), fa.end(), [&fb](const QString& f) { return fb.contains(f); });
}

// A cell as one line: each line break (LF, CR LF or CR) is one blank.
QString oneLine(const QString& cell)
{
    // CR LF is listed first so that it becomes one blank, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString text = cell;
    return text.replace(lineBreak, QStringLiteral(" "));
}

// "Roma RM" -> "Roma", "RM": a last word of two capital letters is the
// province (the screen keeps provinces upper-cased; a town never is).
QStringList splitProvince(const QString& text)
{
    // The town part is optional: "RM" gives "" and "RM", while "Roma" or "Roma rm" gives the whole
    // text and an empty province.
    static const QRegularExpression withProvince(QStringLiteral("^(?:(.*\\S)\\s+)?([A-Z]{2})$"));
    const QString t = TextField::trimmed(text);
    const QRegularExpressionMatch m = withProvince.match(t);
    if (!m.hasMatch())
        return {t, QString()};
    return {m.captured(1), m.captured(2)};
}

// "00100 Roma RM" -> "00100", "Roma", "RM": a first word of digits is the postal code.
QStringList splitResidence(const QString& text)
{
    // The code is a first word of one to five digits. "001000 Roma" does not match and stays whole
    // as the town; "00100" alone gives "00100", "", "".
    static const QRegularExpression withCode(QStringLiteral("^([0-9]{1,5})(?:\\s+(.*))?$"));
    const QString t = TextField::trimmed(text);
    const QRegularExpressionMatch m = withCode.match(t);
    if (!m.hasMatch())
        return QStringList{QString()} + splitProvince(t);
    return QStringList{m.captured(1)} + splitProvince(m.captured(2));
}

// The fields' texts of a joined column, in the target's field order.
QStringList splitJoined(const QStringList& fields, const QString& value)
{
    // Joined targets have two fields (town, province) or three (postal code, town, province).
    return fields.size() == 3 ? splitResidence(value) : splitProvince(value);
}

// The save checks' message as one line of a list: without the leading
// "Attenzione: " and with its sentences on one line.
QString reasonOf(const QString& message)
{
    static const QString warning = QStringLiteral("Attenzione: ");
    // "Attenzione: X\r\n\r\nY" becomes "X Y", ready to follow "riga N: " in the list of failures.
    QString reason = message.startsWith(warning) ? message.mid(warning.size()) : message;
    static const QRegularExpression breaks(QStringLiteral("[\r\n]+"));
    return reason.replace(breaks, QStringLiteral(" "));
}

// The first digits-only field holding anything else.
std::optional<QString> digitsRefusal(const FieldTexts& texts)
{
    // Empty text passes, and the check runs after importTexts has already removed the blanks.
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    for (const QString& field : digitFields()) {
        const QString text = TextField::trimmed(texts.value(field));
        if (!digits.match(text).hasMatch())
            return QStringLiteral("il campo \"%1\" accetta solo cifre: \"%2\" non si può salvare.")
                .arg(importTargets().at(targetOfFields({field})).title, text);
    }
    return std::nullopt;
}

}  // namespace

const QList<ImportTarget>& importTargets()
{
    // There are 30 targets. The joined birth place and residence are each followed by their parts
    // on their own, so a file may give them either way.
    static const QList<ImportTarget> targets = [] {
        const std::pair<const char*, QStringList> table[] = {
            {"Cognome e nome Socio", {"Tesserato"}},
            {"Carica ricoperta", {"Carica"}},
            {"Tessera n.", {"NumTessera"}},
            {"Data di rilascio", {"DataRil"}},
            {"Data di scadenza", {"DataScade"}},
            {"Data di nascita", {"DataNasc"}},
            {"Comune e provincia di nascita", {"ComuneNasc", "ProvNasc"}},
            {"Comune di nascita (senza provincia)", {"ComuneNasc"}},
            {"Provincia di nascita", {"ProvNasc"}},
            {"Sesso", {"Sesso"}},
            {"CAP, comune e provincia di residenza", {"CapRes", "ComuneRes", "ProvRes"}},
            {"Comune di residenza (senza CAP e provincia)", {"ComuneRes"}},
            {"Provincia di residenza", {"ProvRes"}},
            {"CAP", {"CapRes"}},
            {"Via e numero civico", {"IndirizzoRes"}},
            {"Giorni di preavviso", {"Preavviso"}},
            {"Titolo di studio e altre qualifiche", {"Titoli"}},
            {"Tel. casa", {"TelCasa"}},
            {"Tel. ufficio", {"TelUff"}},
            {"Tel. cellulare", {"TelCel"}},
            {"Recapito preferenziale", {"Recapito"}},
            {"Fax", {"Fax"}},
            {"E-mail", {"Email"}},
            {"Codice fiscale", {"CodFisc"}},
            {"Carta di credito n.", {"Carta"}},
            {"Scadenza carta di credito", {"ScadeCarta"}},
            {"Partita IVA", {"PartitaIva"}},
            {"IBAN", {"Iban"}},
            {"Intestatario C/C", {"Intestatario"}},
            {"Note", {"Note"}},
        };
        QList<ImportTarget> list;
        for (const auto& [title, fields] : table)
            list.push_back({QString::fromUtf8(title), fields});
        return list;
    }();
    return targets;
}

int targetForTitle(const QString& title)
{
    return targetsByTitle().value(titleKey(title), NotImported);
}

int columnNamed(const QStringList& header, const QString& title)
{
    const QString key = titleKey(title);
    // The first column with the same key wins; -1 when no column has it.
    for (qsizetype c = 0; c < header.size(); ++c)
        if (titleKey(header.at(c)) == key)
            return int(c);
    return -1;
}

bool isBlankRow(const Csv::Row& row)
{
    // A row with no cells at all is blank too.
    return std::all_of(row.cells.begin(), row.cells.end(),
                       [](const QString& cell) { return TextField::trimmed(cell).isEmpty(); });
}

int dataRowCount(const Csv::Table& table)
{
    if (table.rows.isEmpty())
        return 0;
    // Row 0 is the header and is never counted; blank rows are not counted either.
    return int(std::count_if(table.rows.begin() + 1, table.rows.end(),
                             [](const Csv::Row& row) { return !isBlankRow(row); }));
}

QString dataRowsText(int count)
{
    return count == 1 ? QStringLiteral("1 riga di dati") : QStringLiteral("%1 righe di dati").arg(count);
}

QStringList ImportFile::header() const
{
    return table.rows.isEmpty() ? QStringList() : table.rows.first().cells;
}

QString ImportFile::summary() const
{
    // The result reads like "Codifica UTF-8, separatore punto e virgola: 3 righe di dati."; any
    // separator other than ';' is named as a comma.
    return QStringLiteral("Codifica %1, separatore %2: %3.")
        .arg(table.encoding == Csv::Encoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252"),
             table.separator == ';' ? QStringLiteral("punto e virgola") : QStringLiteral("virgola"),
             dataRowsText(dataRowCount(table)));
}

std::optional<ImportFile> readImportFile(const QString& path, Csv::Failure* failure)
{
    std::optional<QByteArray> bytes = Csv::readBytes(path, failure);
    if (!bytes)
        return std::nullopt;
    std::optional<Csv::Table> table = Csv::parse(*bytes, failure);
    if (!table)
        return std::nullopt;
    // The raw bytes are kept so readAgain can compare against them.
    return ImportFile{path, std::move(*bytes), std::move(*table)};
}

FileState readAgain(const ImportFile& shown, std::optional<ImportFile>* now, Csv::Failure* failure)
{
    // Cleared first so that `now` holds a file only on Changed.
    now->reset();
    std::optional<QByteArray> bytes = Csv::readBytes(shown.path, failure);
    if (!bytes)
        return FileState::Unreadable;
    // Equal bytes need no parsing; a change of even one byte gives Changed, with the file parsed
    // again.
    if (*bytes == shown.bytes)
        return FileState::Unchanged;
    std::optional<Csv::Table> table = Csv::parse(*bytes, failure);
    if (!table)
        return FileState::Unreadable;
    *now = ImportFile{shown.path, std::move(*bytes), std::move(*table)};
    return FileState::Changed;
}

ImportMapping ImportMapping::afterChange(const ImportMapping& previous, const QStringList& previousHeader,
                                         const QStringList& header)
{
    // An identical header keeps the user's choices; any other header starts again from the titles.
    return header == previousHeader ? previous : ImportMapping(header);
}

ImportMapping::ImportMapping(const QStringList& header)
{
    for (const QString& title : header) {
        int target = targetForTitle(title);
        // The first column wins. With "Comune di nascita" before "Comune di nascita (senza
        // provincia)", the second column shares ComuneNasc and is left out, as is a repeated
        // title.
        const bool taken = std::any_of(m_targets.begin(), m_targets.end(), [target](int other) {
            return target != NotImported && other != NotImported && sharesField(target, other);
        });
        m_targets << (taken ? NotImported : target);
    }
}

void ImportMapping::setTarget(int column, int target)
{
    // Out-of-range input is ignored without notice.
    if (column < 0 || column >= columnCount() || target < NotImported || target >= int(importTargets().size()))
        return;
    // Unlike the constructor, the newest choice wins: every column whose target shares a field
    // with it is cleared first.
    if (target != NotImported)
        for (int& other : m_targets)
            if (other != NotImported && sharesField(target, other))
                other = NotImported;
    m_targets[column] = target;
}

bool ImportMapping::importsAny() const
{
    return std::any_of(m_targets.begin(), m_targets.end(), [](int t) { return t != NotImported; });
}

QString ImportFailure::text() const
{
    return QStringLiteral("riga %1: %2").arg(line).arg(reason);
}

FieldTexts importTexts(const Csv::Row& row, const ImportMapping& mapping)
{
    FieldTexts texts;
    // Every field of every target starts empty, so a field no column fills is still written, as
    // empty text.
    for (const ImportTarget& target : importTargets())
        for (const QString& field : target.fields)
            texts.insert(field, QString());
    texts.insert(NoticeDays, QStringLiteral("0"));
    for (int column = 0; column < mapping.columnCount(); ++column) {
        const int target = mapping.target(column);
        if (target == NotImported)
            continue;
        const QStringList& fields = importTargets().at(target).fields;
        // value() gives an empty cell for a row shorter than the header.
        const QString value = oneLine(row.cells.value(column));
        const QStringList values = fields.size() == 1 ? QStringList{value} : splitJoined(fields, value);
        for (qsizetype i = 0; i < fields.size(); ++i)
            texts.insert(fields.at(i), values.at(i));
    }
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        // Each text goes through screenText first; the blanks of the digit fields are removed
        // after that.
        it.value() = screenText(it.key(), it.value());
        // Digits are often written in groups ("4111 1111 1111 1111").
        if (digitFields().contains(it.key()))
            it.value().remove(QLatin1Char(' '));
    }
    return texts;
}

ImportPlan planImport(const Csv::Table& table, const ImportMapping& mapping)
{
    ImportPlan plan;
    // Both refusals come before any row is read, and neither one lists failures.
    if (dataRowCount(table) == 0) {
        plan.refusal = QStringLiteral("Attenzione: il file non contiene schede da importare.");
        return plan;
    }
    if (!mapping.importsAny()) {
        plan.refusal = QStringLiteral("Attenzione: nessuna colonna del file \u00E8 abbinata a un campo della scheda "
                                      "del Socio.");
        return plan;
    }
    const RecordLayout& layout = recordLayout();
    // Row 0 is the header. A row that fails a check is listed with its line in the file and left
    // out, while the other rows still go into the plan.
    for (qsizetype r = 1; r < table.rows.size(); ++r) {
        const Csv::Row& row = table.rows.at(r);
        if (isBlankRow(row))
            continue;
        const FieldTexts texts = importTexts(row, mapping);
        // checkForSave runs before digitsRefusal, so a row that fails both reports only the first.
        if (const auto refusal = checkForSave(texts)) {
            plan.failures.push_back({row.line, reasonOf(refusal->message)});
            continue;
        }
        if (const auto refusal = digitsRefusal(texts)) {
            plan.failures.push_back({row.line, *refusal});
            continue;
        }
        Record record(layout);
        for (auto it = texts.begin(); it != texts.end(); ++it)
            record.setText(it.key(), it.value());
        // Every imported card starts as not annulled, whatever the file holds.
        record.setFlag(u"Annullata", false);
        plan.records.push_back(record);
    }
    return plan;
}

int appendMembers(const QString& path, const QList<Record>& records)
{
    // This is the only step that writes: the archive is opened without ReadOnly.
    return Archive(path, recordLayout()).appendAll(records);
}

}  // namespace members
