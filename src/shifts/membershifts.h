#pragma once
// A member's shifts: every row of the daily tables and every day cell of the
// weekly tables of one year that name the member, as dated lines. Used by the
// "Turni del socio" window, its calendar file and norvalis-cli shifts.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace membershifts {

enum class Kind { Daily, Weekly };

struct Shift {
    Kind kind = Kind::Daily;
    int position = 0;  // the table's position in its yearly archive
    int row = 0;       // 1..12
    int day = -1;      // weekly: 0 = Monday ... 6 = Sunday; daily: -1
    std::optional<QDate> date;
    QString start;
    QString end;
    QString activity;  // daily only
    QString table;
    QString site;
};

// The typed name, trimmed and with A-Z lowered, occurs in `name` trimmed and
// with A-Z lowered. An empty typed name matches nothing.
bool nameMatches(const QString& typed, const QString& name);
// A daily row's workers, split on ", ": any of them matches.
bool workersMatch(const QString& typed, const QString& workers);

// The day between `first` and `last` (both "dd/mm/yyyy", inclusive) whose
// weekday is `day` (0 = Monday); none when either does not read or no day of
// the span falls on that weekday.
std::optional<QDate> weeklyCellDate(const QString& first, const QString& last, int day);

// Sorted by date (undated last), then start time (times that do not read
// after those that do), keeping the archives' order otherwise: daily before
// weekly, then by position, row and day.
void sort(QList<Shift>& shifts);

// The year's shifts of the typed name from <year>.ore and <year>.set of the
// data folder, sorted. Missing archives are created empty, as every reading
// of them does. Throws ArchiveError when an archive cannot be used.
QList<Shift> forWorker(const QString& year, const QString& typed);

// Keeps the dated shifts within [from, to]; a missing bound does not limit.
// With either bound, undated shifts are left out.
QList<Shift> between(const QList<Shift>& shifts, const std::optional<QDate>& from, const std::optional<QDate>& to);

// "giornaliera" / "settimanale".
QString kindName(Kind kind);
// DD/MM/YYYY;HH:MM;HH:MM;activity;table;site;giornaliera|settimanale;POS
// (an undated shift has an empty first field).
QString csvLine(const Shift& shift);
// The date or "", as the window's first column shows it.
QString dateText(const Shift& shift);

// Start and end as times of the shift's date: none when the shift is undated
// or either time does not read as hh:mm. An end not after the start falls on
// the next day.
struct Span {
    QDateTime start;
    QDateTime end;
};
std::optional<Span> timedSpan(const Shift& shift);

}  // namespace membershifts

namespace membershifts {

// The line the printed list shows: date in 10, start and end, activity in
// 30, table in 30, site (whole).
QString printLine(const Shift& shift);
// The printed list: who (as typed) and which year, a blank line, then one
// line per shift.
QStringList printLines(const QString& typed, const QString& year, const QList<Shift>& shifts);
inline constexpr const char* kPrintTitle = "Turni del socio";

}  // namespace membershifts
