/*
 * Reads the member archive and one yearly deadline archive into small fact records, then turns
 * those facts into labelled counts and amounts. readMembers and readDeadlines each scan their
 * archive once through record views. The figure functions depend only on the fact lists and a
 * date, so they can be called in any order and as often as needed. memberLines and deadlineLines
 * flatten the figures into rows of text, and exportTable wraps those rows as a sheet. Amounts are
 * read in ten-thousandths, rounded to cents per month, and written by amountText.
 */
#include "statistics/statistics.h"

#include "deadlines/deadlinerecord.h"
#include "deadlines/deadlinerules.h"
#include "members/memberrecord.h"
#include "storage/archive.h"
#include "storage/dates.h"
#include "storage/textfield.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>

namespace statistics {

namespace {

// An empty or unparsable field gives a default-constructed, invalid QDate, which callers test with
// isValid instead of keeping a separate flag.
QDate dateOf(const RecordView& record, QStringView field)
{
    return Dates::parse(record.text(field)).value_or(QDate());
}

// Only an exact match with TextField::YesText counts as yes; any other text, including one
// differing in case or spacing, counts as no.
bool isYes(const RecordView& record, QStringView field)
{
    return record.text(field) == TextField::YesText;
}

// "123,4567" (as normaliseAmount writes it) in ten-thousandths.
qint64 tenThousandths(const QString& normalised)
{
    // Trace for "123,45": comma at 3, whole 123, fraction "45" padded on the right to "4500",
    // result 123 * 10000 + 4500 = 1234500.
    const qsizetype comma = normalised.indexOf(QLatin1Char(','));
    const qint64 whole = normalised.left(comma).toLongLong();
    const QString fraction = normalised.mid(comma + 1).leftJustified(4, QLatin1Char('0'));
    return whole * 10000 + fraction.toLongLong();
}

// Completed years from `born` to `today` (a birthday on 29 February comes
// on 1 March in other years).
int yearsAt(const QDate& born, const QDate& today)
{
    // Subtracting the years counts one too many while this year's birthday is still ahead, and
    // comparing month then day decides that. Born 1990-05-20, today 2024-05-19: 34, same month and
    // 19 < 20, so 33. Born 2000-02-29, today 2023-02-28: 22; on 2023-03-01 the month is later, so
    // 23.
    int years = today.year() - born.year();
    if (today.month() < born.month() || (today.month() == born.month() && today.day() < born.day()))
        --years;
    return years;
}

// Entries start at zero in label order, so callers can increment them by fixed index in that same
// order.
QList<Entry> counted(const QStringList& labels)
{
    QList<Entry> entries;
    for (const QString& label : labels)
        entries.push_back({label, 0});
    return entries;
}

// Sums each month's amounts in ten-thousandths at index month - 1. Undated deadlines (month 0) are
// skipped, and so are those whose paid flag differs from paidOnes. Rounding is applied to the
// month's sum, not to each deadline. Example: 1234550 ten-thousandths gives (1234550 + 50) / 100 =
// 12346 cents, shown as 123,46.
QList<Entry> monthly(const QList<DeadlineFacts>& deadlines, bool paidOnes)
{
    std::array<qint64, 12> sums{};
    for (const DeadlineFacts& d : deadlines)
        if (d.month >= 1 && d.paid == paidOnes)
            sums[std::size_t(d.month - 1)] += d.amount;
    QList<Entry> entries;
    for (int m = 0; m < 12; ++m)
        entries.push_back({QStringLiteral("%1").arg(m + 1, 2, 10, QLatin1Char('0')),
                           (sums[std::size_t(m)] + 50) / 100});
    return entries;
}

// Copies the figure key into every line. With amounts set, each value is written through
// amountText as euros and cents; otherwise it is written as a plain integer.
void append(QList<Line>& lines, const char* figure, const QList<Entry>& entries, bool amounts = false)
{
    for (const Entry& e : entries)
        lines.push_back({QString::fromLatin1(figure), e.label,
                         amounts ? amountText(e.value) : QString::number(e.value)});
}

}  // namespace

// A missing file returns an empty list before any Archive is constructed.
QList<MemberFacts> readMembers(const QString& path)
{
    QList<MemberFacts> members;
    if (!QFileInfo::exists(path))
        return members;
    const RecordLayout& layout = members::recordLayout();
    // Each field is looked up once, not once per record.
    const int annulled = layout.indexOf(u"Annullata");
    const int expires = layout.indexOf(u"DataScade");
    const int born = layout.indexOf(u"DataNasc");
    const int town = layout.indexOf(u"ComuneRes");
    const int sex = layout.indexOf(u"Sesso");
    Archive archive(path, layout);
    // Reserves room for one fact per record, since the scan pushes exactly one MemberFacts per
    // record.
    members.reserve(archive.count());
    // The record index is ignored; facts are appended in the order the scan visits the records.
    archive.scanViews([&](int, const RecordView& r) {
        MemberFacts m;
        m.annulled = r.text(annulled) == TextField::YesText;
        m.expires = Dates::parse(r.text(expires)).value_or(QDate());
        m.born = Dates::parse(r.text(born)).value_or(QDate());
        // Trimming and upper-casing make differently spaced or cased spellings of the same town
        // fall into one key in towns().
        m.town = TextField::asciiUpper(TextField::trimmed(r.text(town)));
        m.sex = TextField::asciiUpper(TextField::trimmed(r.text(sex)));
        members.push_back(std::move(m));
    });
    return members;
}

// Unlike readMembers, fields are looked up by name for every record. A missing file returns an
// empty list.
QList<DeadlineFacts> readDeadlines(const QString& path)
{
    using deadlines::Status;
    QList<DeadlineFacts> list;
    if (!QFileInfo::exists(path))
        return list;
    Archive(path, deadlines::recordLayout()).scanViews([&list](int, const RecordView& r) {
        DeadlineFacts d;
        const QDate date = dateOf(r, u"Data");
        // Month 0 marks a deadline with no valid date: monthly() leaves it out of every month, and
        // undated() counts it.
        d.month = date.isValid() ? date.month() : 0;
        d.paid = isYes(r, u"Effettuata");
        const QString cost = r.text(u"Costo");
        // amountReads is kept apart from the amount, which is still taken from normaliseAmount's
        // text. The flag only feeds unreadableAmounts and deadlineNote.
        d.amountReads = deadlines::amountReads(cost);
        d.amount = tenThousandths(deadlines::normaliseAmount(cost));
        // The three status flags are read independently and states() sums them independently, so a
        // deadline adds to each list it is in.
        d.toConfirm = deadlines::hasStatus(r, Status::ToConfirm);
        d.toPay = deadlines::hasStatus(r, Status::ToPay);
        d.paidList = deadlines::hasStatus(r, Status::Paid);
        list.push_back(d);
    });
    return list;
}

// The tests run in order. An annulled member counts only as "annullati", even when expired. An
// invalid expiry date falls to "attivi", and so does an expiry equal to today, since the test is
// strictly before.
QList<Entry> status(const QList<MemberFacts>& members, const QDate& today)
{
    QList<Entry> entries = counted({QStringLiteral("annullati"), QStringLiteral("scaduti"), QStringLiteral("attivi")});
    for (const MemberFacts& m : members) {
        if (m.annulled)
            ++entries[0].value;
        else if (m.expires.isValid() && m.expires < today)
            ++entries[1].value;
        else
            ++entries[2].value;
    }
    return entries;
}

// Month offsets are counted from the first of today's month. Example: today 2024-11-15, expiry
// 2025-02-10 gives (2025 - 2024) * 12 + 2 - 11 = 3, the "02/2025" entry. Because offset 0 covers
// the whole current month, expiries earlier in this month still count. Expiries in past months or
// twelve or more months ahead are dropped.
QList<Entry> renewals(const QList<MemberFacts>& members, const QDate& today)
{
    const QDate first(today.year(), today.month(), 1);
    QList<Entry> entries;
    for (int i = 0; i < 12; ++i)
        entries.push_back({first.addMonths(i).toString(QStringLiteral("MM/yyyy")), 0});
    for (const MemberFacts& m : members) {
        if (m.annulled || !m.expires.isValid())
            continue;
        const int offset = (m.expires.year() - first.year()) * 12 + m.expires.month() - first.month();
        if (offset >= 0 && offset < 12)
            ++entries[offset].value;
    }
    return entries;
}

// Non-annulled members are counted per town key, with an empty town under "NON INDICATO". Only the
// first ten places are sorted, by count descending with ties in label order. Everything past them
// is summed into "ALTRI", which is always appended, even at zero. With no members the result is
// "ALTRI" alone.
QList<Entry> towns(const QList<MemberFacts>& members)
{
    const QString none = QStringLiteral("NON INDICATO");
    QHash<QString, qint64> counts;
    counts.reserve(members.size());
    for (const MemberFacts& m : members)
        if (!m.annulled)
            ++counts[m.town.isEmpty() ? none : m.town];
    QList<Entry> all;
    all.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        all.push_back({it.key(), it.value()});
    // Only the largest are put in order: a register can name thousands of towns.
    constexpr qsizetype Largest = 10;
    // The min keeps the sort's middle iterator inside the list when there are fewer than ten
    // towns.
    const auto largest = all.begin() + std::min(Largest, all.size());
    std::partial_sort(all.begin(), largest, all.end(), [](const Entry& a, const Entry& b) {
        return a.value != b.value ? a.value > b.value : a.label < b.label;
    });
    Entry others{QStringLiteral("ALTRI"), 0};
    // Entries past the tenth are left in unspecified order by partial_sort, but they are only
    // summed, so their order does not matter.
    for (qsizetype i = Largest; i < all.size(); ++i)
        others.value += all.at(i).value;
    if (all.size() > Largest)
        all.resize(Largest);
    all.push_back(others);
    return all;
}

// Annulled members are skipped, and a missing birth date goes to the last entry.
QList<Entry> ages(const QList<MemberFacts>& members, const QDate& today)
{
    QList<Entry> entries =
        counted({QStringLiteral("0-17"), QStringLiteral("18-29"), QStringLiteral("30-44"), QStringLiteral("45-64"),
                 QStringLiteral("65 e oltre"), QStringLiteral("non indicata")});
    for (const MemberFacts& m : members) {
        if (m.annulled)
            continue;
        if (!m.born.isValid()) {
            ++entries[5].value;
            continue;
        }
        const int years = yearsAt(m.born, today);
        // Bands by completed years: 17 goes to 0, 18 to 1, 44 to 2, 64 to 3, 65 to 4. A birth date
        // after today gives negative years and lands in band 0.
        ++entries[years < 18 ? 0 : years < 30 ? 1 : years < 45 ? 2 : years < 65 ? 3 : 4].value;
    }
    return entries;
}

QList<Entry> sexes(const QList<MemberFacts>& members)
{
    QList<Entry> entries = counted({QStringLiteral("M"), QStringLiteral("F"), QStringLiteral("non indicato")});
    for (const MemberFacts& m : members) {
        if (m.annulled)
            continue;
        // The value was trimmed and upper-cased on reading, so only exact "M" or "F" match; empty
        // or any other text goes to "non indicato".
        ++entries[m.sex == u"M" ? 0 : m.sex == u"F" ? 1 : 2].value;
    }
    return entries;
}

QList<Entry> owed(const QList<DeadlineFacts>& deadlines)
{
    // Owed means deadlines whose Effettuata is not yes.
    return monthly(deadlines, false);
}

QList<Entry> paid(const QList<DeadlineFacts>& deadlines)
{
    return monthly(deadlines, true);
}

QList<Entry> states(const QList<DeadlineFacts>& deadlines)
{
    QList<Entry> entries =
        counted({QStringLiteral("da confermare"), QStringLiteral("da pagare"), QStringLiteral("pagati")});
    for (const DeadlineFacts& d : deadlines) {
        // Each bool adds 0 or 1.
        entries[0].value += d.toConfirm;
        entries[1].value += d.toPay;
        entries[2].value += d.paidList;
    }
    return entries;
}

int unreadableAmounts(const QList<DeadlineFacts>& deadlines)
{
    return int(std::count_if(deadlines.begin(), deadlines.end(),
                             [](const DeadlineFacts& d) { return !d.amountReads; }));
}

int undated(const QList<DeadlineFacts>& deadlines)
{
    // Month 0 is set only when Data does not parse as a date.
    return int(std::count_if(deadlines.begin(), deadlines.end(), [](const DeadlineFacts& d) { return d.month == 0; }));
}

QList<Line> memberLines(const QList<MemberFacts>& members, const QDate& today)
{
    QList<Line> lines;
    // Figures are appended in the same order as MemberFigures, and each Line carries its figure
    // key.
    append(lines, "stato", status(members, today));
    append(lines, "rinnovi", renewals(members, today));
    append(lines, "comuni", towns(members));
    append(lines, "eta", ages(members, today));
    append(lines, "sesso", sexes(members));
    return lines;
}

QList<Line> deadlineLines(const QList<DeadlineFacts>& deadlines)
{
    QList<Line> lines;
    // Only the two monthly amount figures are written as euros and cents; the states figure is a
    // plain count.
    append(lines, "dovuto", owed(deadlines), true);
    append(lines, "pagato", paid(deadlines), true);
    append(lines, "stati", states(deadlines));
    return lines;
}

Spreadsheet::Table exportTable(const QList<Line>& lines)
{
    QList<QStringList> rows;
    rows.reserve(lines.size());
    // One row per line, in order, with columns figure, label and value.
    for (const Line& l : lines)
        rows.push_back({l.figure, l.label, l.value});
    return Spreadsheet::Table::of(
        QStringLiteral("Statistiche"),
        {{QStringLiteral("Figura"), 90}, {QStringLiteral("Etichetta"), 160}, {QStringLiteral("Valore"), 90}}, rows);
}

QString amountText(qint64 cents)
{
    // Example: 125000 gives "1250,00", and 5 gives "0,05"; the cents are padded to two digits.
    return QStringLiteral("%1,%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString deadlineNote(const QList<DeadlineFacts>& deadlines)
{
    QStringList parts;
    // The singular and plural messages differ in verb and noun, so one deadline gets its own text.
    if (const int n = unreadableAmounts(deadlines); n > 0)
        parts << (n == 1 ? QStringLiteral("1 scadenza ha un costo non leggibile, contato come 0.")
                         : QStringLiteral("%1 scadenze hanno un costo non leggibile, contato come 0.").arg(n));
    if (const int n = undated(deadlines); n > 0)
        parts << (n == 1
                      ? QStringLiteral("1 scadenza non ha una data valida e non rientra in alcun mese.")
                      : QStringLiteral("%1 scadenze non hanno una data valida e non rientrano in alcun mese.").arg(n));
    // The two sentences are joined by a space; with nothing to report, the result is empty.
    return parts.join(QLatin1Char(' '));
}

}  // namespace statistics
