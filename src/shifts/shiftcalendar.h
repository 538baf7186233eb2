#pragma once
// A member's shifts as an iCalendar file (RFC 5545) for the phone's or the
// desktop's calendar: Turni_<name>_<year>.ics in the data folder, one timed
// event (Europe/Rome) per shift whose date and times read. Each event's UID
// names the table, row and day of its shift and the member, so importing a
// later file again updates the events instead of adding them twice.

#include "output/calendarfile.h"
#include "shifts/membershifts.h"

#include <QList>
#include <QString>

namespace shiftcalendar {

// "Turni_" + the name trimmed, every character other than a letter, a digit
// or '-' as '_', + "_" + year + ".ics".
QString fileName(const QString& name, const QString& year);

// "turno-<year>-<g|s><position>-<row>[-<day>]-<hash of the name>@norvalis".
QString uid(const membershifts::Shift& shift, const QString& year, const QString& name);

struct Events {
    QList<CalendarFile::Event> events;
    int leftOut = 0;  // shifts without a date or with times that do not read
};
// The shifts of `name` in `year` as calendar events.
Events events(const QList<membershifts::Shift>& shifts, const QString& year, const QString& name);

// The calendar's name: "Turni di " and the name.
QString calendarName(const QString& name);

struct Written {
    QString path;
    int events = 0;
    int leftOut = 0;
};
// Reads the year's shifts of `name` and writes the file into the data
// folder, replacing an earlier one only with the complete new file. Throws
// ArchiveError when an archive cannot be read; false with the reason in
// `error` when the file cannot be written.
bool write(const QString& year, const QString& name, Written* written, QString* error = nullptr);
// The same from shifts already read.
bool write(const QList<membershifts::Shift>& shifts, const QString& year, const QString& name, Written* written,
           QString* error = nullptr);

// What the window says once the file is written.
QString writtenMessage(const Written& written);

}  // namespace shiftcalendar
