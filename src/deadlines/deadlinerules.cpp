/*
 * Implements the deadline rules. It finds the year's archive and parses and rounds amounts digit
 * by digit, so no floating point is involved. It runs a save's checks in a fixed order and
 * composes the date fields. It also scans an archive record by record for the reminder count, the
 * status lists, the search and the record behind a chosen line. Each scan goes through
 * Archive::scanViews, which calls back with a record's position and view. List lines come from one
 * shared format; each line is then pointed at the last record giving the same text, and the list
 * is sorted.
 */
#include "deadlines/deadlinerules.h"

#include "storage/dates.h"
#include "deadlines/deadlineperiods.h"
#include "deadlines/deadlinerecord.h"
#include "storage/appdir.h"
#include "storage/recordfilter.h"
#include "storage/textfield.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace deadlines {

using SaveCheck::FieldTexts;
using SaveCheck::Refusal;
using SaveCheck::trimmedText;

std::optional<QString> archivePath(const QString& year)
{
    return AppDir::yearlyFilePath(year, kExtension);
}

std::optional<QString> openedYear(const QString& typed)
{
    // The length is checked before trimming, so a padded year such as " 2024" (five characters) is
    // refused even though the year returned is the trimmed text.
    if (typed.size() != 4 || !AppDir::isArchiveYear(typed))
        return std::nullopt;
    return TextField::trimmed(typed);
}

std::optional<QString> currentYearPath()
{
    // Formats the Clock's today as its four-digit year, for example 2024, and resolves it the same
    // way as a typed year.
    return archivePath(Clock::today().toString(QStringLiteral("yyyy")));
}

const QStringList& monthNames()
{
    static const QStringList names = {
        QStringLiteral("Gennaio"),   QStringLiteral("Febbraio"), QStringLiteral("Marzo"),    QStringLiteral("Aprile"),
        QStringLiteral("Maggio"),    QStringLiteral("Giugno"),   QStringLiteral("Luglio"),   QStringLiteral("Agosto"),
        QStringLiteral("Settembre"), QStringLiteral("Ottobre"),  QStringLiteral("Novembre"), QStringLiteral("Dicembre"),
    };
    return names;
}

int monthNumber(QStringView name)
{
    // Both sides are trimmed and A-Z lower-cased before comparing, so " MARZO " gives 3: the month
    // number is the position in monthNames() plus one.
    const QString wanted = TextField::asciiLower(TextField::trimmed(name));
    for (qsizetype i = 0; i < monthNames().size(); ++i)
        if (TextField::asciiLower(monthNames().at(i)) == wanted)
            return int(i) + 1;
    return 0;
}

namespace {

bool allDigits(QStringView text)
{
    // Only ASCII 0-9 count. An empty view passes, which lets amountDigits accept a side of the
    // comma that is empty.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Adds one to a string of decimal digits.
QString incremented(QString digits)
{
    // Walks from the last digit carrying: "129" becomes "130". When every digit is 9, as in "99",
    // all become 0 and a leading 1 is added, giving "100".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return QLatin1Char('1') + digits;
}

}  // namespace

namespace {

// The digits before and after the comma of an amount; none for a text that is
// not one.
std::optional<std::pair<QString, QString>> amountDigits(const QString& text)
{
    // Only the first comma splits the text; a second one lands in the fraction and fails the digit
    // test. "12,5" gives ("12", "5"), ",5" gives ("", "5") and "7," gives ("7", ""), while ","
    // alone and the empty text are refused.
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    QString whole = comma < 0 ? text : text.left(comma);
    QString fraction = comma < 0 ? QString() : text.mid(comma + 1);
    if (text.isEmpty() || !allDigits(whole) || !allDigits(fraction) || (whole.isEmpty() && fraction.isEmpty()))
        return std::nullopt;
    return std::pair{whole, fraction};
}

}  // namespace

bool amountReads(const QString& typed)
{
    // Trims the same way normaliseAmount does, so both functions agree on which texts read as a
    // number.
    const QString text = TextField::trimmed(typed);
    return text.isEmpty() || amountDigits(text).has_value();
}

QString normaliseAmount(const QString& typed)
{
    const QString zero = QStringLiteral("0,00");
    const auto digits = amountDigits(TextField::trimmed(typed));
    if (!digits)
        return zero;
    auto [whole, fraction] = *digits;

    // Rounded half up to four decimals, on the digits themselves so that no
    // binary fraction and no size limit gets in the way.
    constexpr int Decimals = 4;
    // Whole part and fraction are joined into one digit string so that a carry can run into the
    // whole part. For "9,99995", the fraction is cut to "9999" and its fifth digit 5 rounds up.
    // "99999" then becomes "100000", which splits into whole "10" and fraction "0000" and ends as
    // "10,00".
    if (fraction.size() > Decimals) {
        const bool up = fraction.at(Decimals) >= u'5';
        fraction.truncate(Decimals);
        if (up) {
            const QString all = incremented(whole + fraction);
            whole = all.left(all.size() - Decimals);
            fraction = all.right(Decimals);
        }
    }
    // The shortest form: no leading zeros before the comma, no trailing after.
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    // Reached when the whole part was empty, as in ",5", which ends as "0,50".
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    // leftJustified pads to two decimals but does not cut, so "3,1416" keeps its four.
    return whole + QLatin1Char(',') + fraction.leftJustified(2, QLatin1Char('0'));
}

SavePreparation prepareSave(const FieldTexts& texts, const QString& archiveYear)
{
    const QString validDate = QStringLiteral("\n\r\n\rPer poter salvare la scheda \u00E8 necessario indicare una data "
                                             "valida.");
    SavePreparation out;
    // Costo is composed even when a later check refuses the save. A non-empty amount goes in as
    // typed (trimmed), not normalised here.
    const QString amount = trimmedText(texts, "Costo");
    out.composed.insert(QStringLiteral("Costo"), amount.isEmpty() ? QStringLiteral("0,00") : amount);

    const auto shorterThanTwo = [&texts](const char* field) { return trimmedText(texts, field).size() < 2; };
    const auto need = [](const char* what) {
        return QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare ")
               + QString::fromUtf8(what);
    };
    // Empty and two-digit checks interleave as the screen runs them.
    const std::pair<std::function<bool()>, Refusal> checks[] = {
        {[&] { return trimmedText(texts, "Giorno").isEmpty(); },
         SaveCheck::warning("Giorno", need("il giorno della scadenza."))},
        {[&] { return shorterThanTwo("Giorno"); },
         SaveCheck::warning("Giorno", need("il giorno della scadenza usando due cifre."))},
        {[&] { return trimmedText(texts, "Mese").isEmpty(); },
         SaveCheck::warning("Mese", need("il mese della scadenza."))},
        {[&] { return trimmedText(texts, "OreApp").isEmpty(); },
         SaveCheck::warning("OreApp", need("l'ora dell'appuntamento."))},
        {[&] { return trimmedText(texts, "MinutiApp").isEmpty(); },
         SaveCheck::warning("MinutiApp", need("i minuti dell'ora dell'appuntamento."))},
        {[&] { return shorterThanTwo("OreApp"); },
         SaveCheck::warning("OreApp", need("l'ora dell'appuntamento usando due cifre."))},
        {[&] { return shorterThanTwo("MinutiApp"); },
         SaveCheck::warning("MinutiApp", need("i minuti dell'ora dell'appuntamento usando due cifre."))},
        {[&] { return trimmedText(texts, "Avviso").isEmpty(); },
         SaveCheck::warning("Avviso", need("i giorni di preavviso."))},
        {[&] { return trimmedText(texts, "Pagatore").isEmpty(); },
         SaveCheck::warning("Pagatore", need("il nome del Pagatore."))},
        {[&] { return trimmedText(texts, "Beneficiario").isEmpty(); },
         SaveCheck::warning("Beneficiario", need("il nome del Beneficiario."))},
        {[&] { return trimmedText(texts, "Dettagli").isEmpty(); },
         SaveCheck::warning("Dettagli", need("la causale della scadenza."))},
        {[&] { return monthNumber(texts.value(QStringLiteral("Mese"))) == 0; },
         SaveCheck::warning("Mese", QStringLiteral("Attenzione: selezionare il mese dal menu a cascata.") + validDate)},
    };
    // The checks run in array order and only the first failing one is reported. An empty Giorno is
    // therefore refused as missing before the two-digit test, and the month-name test comes last,
    // after every empty-field test.
    for (const auto& [fails, refusal] : checks)
        if (fails()) {
            out.refusal = refusal;
            return out;
        }

    // The date is Giorno, the zero-padded month number of the drop-down name and the year: Giorno
    // "05", Mese "Marzo" and year "2024" give "05/03/2024". Giorno is only known to be at least
    // two characters here; what it holds is left to Dates::isDate.
    const QString date =
        trimmedText(texts, "Giorno") + QLatin1Char('/')
        + QString::number(monthNumber(texts.value(QStringLiteral("Mese")))).rightJustified(2, QLatin1Char('0'))
        + QLatin1Char('/') + TextField::trimmed(archiveYear);
    // This refusal is built directly with Box::Message rather than through SaveCheck::warning, and
    // it quotes the composed date, for example "31/02/2024".
    if (!Dates::isDate(date)) {
        out.refusal =
            Refusal{QStringLiteral("Giorno"),
                    QStringLiteral("Attenzione: la data ") + date + QStringLiteral(" non esiste.") + validDate,
                    Refusal::Box::Message};
        return out;
    }
    // Anno, Data and Ora are added only once every check passes. Ora joins the trimmed hour and
    // minutes: "09" and "30" give "09:30".
    out.composed.insert(QStringLiteral("Anno"), TextField::trimmed(archiveYear));
    out.composed.insert(QStringLiteral("Data"), date);
    out.composed.insert(QStringLiteral("Ora"),
                        trimmedText(texts, "OreApp") + QLatin1Char(':') + trimmedText(texts, "MinutiApp"));
    return out;
}

bool isImminent(const RecordView& record, const QDate& today)
{
    const std::optional<QDate> due = Dates::parse(TextField::trimmed(record.text(u"Data")));
    const QString notice = TextField::trimmed(record.text(u"Avviso"));
    // Avviso must be only ASCII digits, so an empty, negative or signed value such as "-3" or "+3"
    // makes the record not imminent.
    if (!due || notice.isEmpty() || !allDigits(notice))
        return false;
    // Applies the date rule: Data 10/03/2024 with Avviso "3" is imminent from 07/03/2024 through
    // 10/03/2024.
    return isImminent(*due, notice.toInt(), today);
}

int countImminent(const QString& archivePath, const QDate& today)
{
    int count = 0;
    // An ArchiveError from the scan leaves this function, so a partial count is never returned.
    Archive(archivePath, recordLayout()).scanViews([&](int, const RecordView& record) {
        if (isImminent(record, today))
            ++count;
    });
    return count;
}

std::optional<int> reminderCheck()
{
    // Only ArchiveError is caught here; any other exception still leaves the function.
    try {
        const std::optional<QString> path = currentYearPath();
        if (!path)
            return std::nullopt;
        return countImminent(*path, Clock::today());
    } catch (const ArchiveError&) {
        return std::nullopt;
    }
}

QString listLine(const RecordView& record)
{
    // The format is static, so its fields and widths are set up once and shared by every line.
    static const ListLine::Format format(recordLayout(), {{u"", "Dettagli", 35},
                                                          {u"  Data: ", "Data", 10},
                                                          {u"  Ora: ", "Ora", 5},
                                                          {u"  Da: ", "Pagatore", 30},
                                                          {u"  A:  ", "Beneficiario", 30},
                                                          {u"  \u20AC ", "Costo", ListLine::Format::Whole}});
    return format.line(record);
}

const StatusList& statusList(Status status)
{
    // Looks the status up in kStatusLists, which has an entry for each of the three enum values.
    return *std::find_if(kStatusLists.begin(), kStatusLists.end(),
                         [status](const StatusList& l) { return l.status == status; });
}

bool hasStatus(const RecordView& record, Status status)
{
    const StatusList& list = statusList(status);
    // The flag is compared as read against YesText or NoText. ToPay takes records whose Effettuata
    // equals NoText; Paid takes those whose Effettuata equals YesText.
    return record.text(QString::fromLatin1(list.flagField)) == (list.flagYes ? TextField::YesText : TextField::NoText);
}

namespace {

// Appends the line of every record `listed` takes, in archive order; throws
// ArchiveError with the lines read so far already appended.
void collect(const QString& archivePath, const std::function<bool(const RecordView&)>& listed, QList<ResultLine>& lines)
{
    // Lines are pushed from inside the scan callback. When the scan throws, the lines gathered
    // before the failing record stay in `lines`, which is what lets statusLines show a partial
    // list.
    Archive(archivePath, recordLayout()).scanViews([&](int position, const RecordView& record) {
        if (listed(record))
            lines.push_back({listLine(record), position});
    });
}

// The lines as the sorted list shows them, a double-click loading the last
// record of a line.
QList<ResultLine> shown(QList<ResultLine> lines)
{
    // Pointing runs before sorting, while the lines are still in archive order.
    ListLine::pointAtLastOfSameText(lines);
    ListLine::sortAsListBox(lines);
    return lines;
}

}  // namespace

QList<ResultLine> statusLines(const QString& archivePath, Status status, std::optional<ArchiveError>* failure)
{
    QList<ResultLine> lines;
    try {
        // The failure is stored, not rethrown, so the lines read before it are still pointed and
        // sorted.
        collect(
            archivePath, [status](const RecordView& r) { return hasStatus(r, status); }, lines);
    } catch (const ArchiveError& e) {
        if (failure)
            *failure = e;
    }
    return shown(std::move(lines));
}

QList<ResultLine> search(const QString& archivePath, const SearchTexts& typed)
{
    const RecordFilter filter(kSearchFields, typed);
    QList<ResultLine> lines;
    // Unlike statusLines, this lets an ArchiveError propagate, and no lines are returned.
    collect(
        archivePath, [&filter](const RecordView& r) { return filter.qualifies(r); }, lines);
    return shown(std::move(lines));
}

std::optional<LineRecord> lastRecordOfLine(const QString& archivePath, const QString& line)
{
    const QString wanted = line.trimmed();
    std::optional<LineRecord> found;
    // Each matching record overwrites `found`, so the last one in archive order wins. The
    // comparison is on the trimmed line, whatever the record's status.
    Archive(archivePath, recordLayout()).scanViews([&](int position, const RecordView& record) {
        if (listLine(record).trimmed() == wanted)
            found = LineRecord{position, record.toRecord()};
    });
    return found;
}

QString countText(int lines)
{
    // 3 gives "Il presente elenco contiene 3 schede."; the same plural wording is used for 1.
    return QStringLiteral("Il presente elenco contiene %1 schede.").arg(lines);
}

}  // namespace deadlines
