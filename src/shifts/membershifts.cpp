/*
 * Collects one year's shifts of a member from the daily and weekly archives and turns them into
 * sorted, filterable lines for the screen, CSV, printing and the calendar. forWorker scans every
 * daily record row by row and every weekly record row by day, and builds a Shift for each match
 * before sorting the list. between, csvLine, printLine and timedSpan only read the Shift values
 * built there. Matching is a substring search that ignores case for A-Z only.
 */
#include "shifts/membershifts.h"

#include "shifts/dailyrules.h"
#include "shifts/shiftrecords.h"
#include "shifts/weeklyrules.h"
#include "storage/archive.h"
#include "storage/dates.h"
#include "storage/recordview.h"
#include "storage/textfield.h"

#include <QDateTime>
#include <QTime>

#include <algorithm>

namespace membershifts {
namespace {

QString rowName(const char* stem, int row)
{
    // The row is padded to two digits: ("Inizio", 3) gives "Inizio03" and ("Lavoratore", 12) gives
    // "Lavoratore12".
    return QString::fromLatin1(stem) + QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
}

std::optional<QTime> readTime(const QString& text)
{
    // An empty or unreadable field gives no value rather than an invalid QTime, so callers only
    // need to test has_value.
    const QTime time = QTime::fromString(TextField::trimmed(text), QStringLiteral("hh:mm"));
    if (!time.isValid())
        return std::nullopt;
    return time;
}

}  // namespace

bool nameMatches(const QString& typed, const QString& name)
{
    const QString wanted = TextField::asciiLower(TextField::trimmedView(typed));
    // An empty string is contained in every name, so without this check an empty search would
    // match everyone.
    if (wanted.isEmpty())
        return false;
    return TextField::asciiLower(TextField::trimmedView(name)).contains(wanted);
}

bool workersMatch(const QString& typed, const QString& workers)
{
    // Only the exact ", " splits the field, so "Rossi,Bianchi" stays one name; a substring search
    // still finds either surname inside it.
    const QStringList names = workers.split(QStringLiteral(", "));
    return std::any_of(names.begin(), names.end(), [&typed](const QString& name) { return nameMatches(typed, name); });
}

std::optional<QDate> weeklyCellDate(const QString& first, const QString& last, int day)
{
    const std::optional<QDate> from = Dates::parse(TextField::trimmed(first));
    const std::optional<QDate> to = Dates::parse(TextField::trimmed(last));
    // A reversed or unreadable span gives no date to any of its cells.
    if (!from || !to || *to < *from)
        return std::nullopt;
    // day + 1 turns the 0-based Monday into Qt's dayOfWeek numbering, where Monday is 1, and the
    // +7 keeps the value non-negative before % 7. Example: a span starting on a Wednesday (3) with
    // day 0 gives (1 - 3 + 7) % 7 = 5, which is the following Monday.
    const int offset = ((day + 1) - from->dayOfWeek() + 7) % 7;
    const QDate date = from->addDays(offset);
    // A span shorter than a week can miss a weekday. For Wednesday to Friday, the Monday found
    // lies past `to`.
    if (date > *to)
        return std::nullopt;
    return date;
}

void sort(QList<Shift>& shifts)
{
    // stable_sort keeps forWorker's insertion order for ties. That order is daily before weekly,
    // then position, row and day. The comparator puts dated shifts before undated ones, then
    // compares dates.
    std::stable_sort(shifts.begin(), shifts.end(), [](const Shift& a, const Shift& b) {
        if (a.date.has_value() != b.date.has_value())
            return a.date.has_value();
        if (a.date && *a.date != *b.date)
            return *a.date < *b.date;
        // Start times are parsed again on every comparison. Readable times come before unreadable
        // ones, and two unreadable or equal times compare as equal.
        const std::optional<QTime> ta = readTime(a.start);
        const std::optional<QTime> tb = readTime(b.start);
        if (ta.has_value() != tb.has_value())
            return ta.has_value();
        if (ta && *ta != *tb)
            return *ta < *tb;
        return false;
    });
}

QList<Shift> forWorker(const QString& year, const QString& typed)
{
    QList<Shift> found;
    if (const std::optional<QString> path = daily::archivePath(year)) {
        // scanViews hands over each record with its position in the archive. The lambda appends to
        // `found` by reference.
        Archive(*path, shifts::dailyLayout()).scanViews([&](int position, const RecordView& record) {
            const QString date = TextField::trimmed(record.text(u"Data"));
            for (int row = 1; row <= shifts::kRows; ++row) {
                // A daily row yields one Shift when any of its comma-separated workers matches,
                // however many of them do.
                if (!workersMatch(typed, record.text(rowName("Lavoratore", row))))
                    continue;
                Shift shift;
                shift.kind = Kind::Daily;
                shift.position = position;
                shift.row = row;
                // An unreadable Data leaves the shift undated. It is kept and sorts last.
                shift.date = Dates::parse(date);
                shift.start = TextField::trimmed(record.text(rowName("Inizio", row)));
                shift.end = TextField::trimmed(record.text(rowName("Fine", row)));
                shift.activity = TextField::trimmed(record.text(rowName("Attivita", row)));
                shift.table = TextField::trimmed(record.text(u"Nome"));
                shift.site = TextField::trimmed(record.text(u"Sede"));
                found << shift;
            }
        });
    }
    if (const std::optional<QString> path = weekly::archivePath(year)) {
        Archive(*path, shifts::weeklyLayout()).scanViews([&](int position, const RecordView& record) {
            const QString first = record.text(u"DataInizio");
            const QString last = record.text(u"DataFine");
            for (int row = 1; row <= shifts::kRows; ++row) {
                for (int day = 0; day < int(weekly::kDays.size()); ++day) {
                    // The whole cell is matched as one name, and a weekly shift's activity stays
                    // empty.
                    if (!nameMatches(typed, record.text(rowName(weekly::kDays.at(day), row))))
                        continue;
                    Shift shift;
                    shift.kind = Kind::Weekly;
                    shift.position = position;
                    shift.row = row;
                    shift.day = day;
                    // Each cell gets its own date inside the table's span, or none when the span
                    // holds no such weekday.
                    shift.date = weeklyCellDate(first, last, day);
                    shift.start = TextField::trimmed(record.text(rowName("Inizio", row)));
                    shift.end = TextField::trimmed(record.text(rowName("Fine", row)));
                    shift.table = TextField::trimmed(record.text(u"Nome"));
                    shift.site = TextField::trimmed(record.text(u"Sede"));
                    found << shift;
                }
            }
        });
    }
    sort(found);
    return found;
}

QList<Shift> between(const QList<Shift>& shifts, const std::optional<QDate>& from, const std::optional<QDate>& to)
{
    // With no bounds, the list is returned whole, undated shifts included. With either bound,
    // undated shifts are dropped.
    if (!from && !to)
        return shifts;
    QList<Shift> kept;
    for (const Shift& shift : shifts) {
        if (!shift.date || (from && *shift.date < *from) || (to && *shift.date > *to))
            continue;
        kept << shift;
    }
    return kept;
}

QString kindName(Kind kind)
{
    return kind == Kind::Daily ? QStringLiteral("giornaliera") : QStringLiteral("settimanale");
}

QString dateText(const Shift& shift)
{
    return shift.date ? Dates::format(*shift.date) : QString();
}

QString csvLine(const Shift& shift)
{
    // Each shift gives one line of eight fields joined by ';'. The last field is the record's
    // position in its archive.
    return QStringList{dateText(shift),
                       shift.start,
                       shift.end,
                       shift.activity,
                       shift.table,
                       shift.site,
                       kindName(shift.kind),
                       QString::number(shift.position)}
        .join(QLatin1Char(';'));
}

std::optional<Span> timedSpan(const Shift& shift)
{
    const std::optional<QTime> start = readTime(shift.start);
    const std::optional<QTime> end = readTime(shift.end);
    if (!shift.date || !start || !end)
        return std::nullopt;
    Span span{QDateTime(*shift.date, *start), QDateTime(*shift.date, *end)};
    // An end at or before the start is taken to run past midnight. For example, 22:00-06:00 on
    // 01/03 becomes 01/03 22:00 to 02/03 06:00, and equal times give a 24-hour span.
    if (span.end <= span.start)
        span.end = span.end.addDays(1);
    return span;
}

}  // namespace membershifts

namespace membershifts {

QString printLine(const Shift& shift)
{
    // The printed list's line holds about 160 characters: an activity keeps
    // its first 50 and a table name its first 35, which leaves the site room.
    const QString times = shift.start.isEmpty() && shift.end.isEmpty() ? QString() : shift.start + u'-' + shift.end;
    // The activity and table are cut at their widths, but the date and times are only padded, so a
    // longer value pushes the later columns right.
    return dateText(shift).leftJustified(10) + QStringLiteral("  ") + times.leftJustified(11) + QStringLiteral("  ")
           + shift.activity.leftJustified(50, u' ', true) + QStringLiteral("  ")
           + shift.table.leftJustified(35, u' ', true) + QStringLiteral("  ") + shift.site;
}

QStringList printLines(const QString& typed, const QString& year, const QList<Shift>& shifts)
{
    // The heading uses the name as typed, trimmed, followed by a blank line before the shift
    // lines.
    QStringList lines{QStringLiteral("Socio: ") + typed.trimmed() + QStringLiteral(" - anno ") + year, QString()};
    for (const Shift& s : shifts)
        lines << printLine(s);
    return lines;
}

}  // namespace membershifts
