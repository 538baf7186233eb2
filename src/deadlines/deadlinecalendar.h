#pragma once
// The year's deadlines as a calendar file, Scadenzario_<year>.ics in the data
// folder, for the phone's or the desktop's calendar.

#include "output/calendarfile.h"
#include "storage/recordview.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace deadlines {

// "2025" -> "Scadenzario_2025.ics".
QString calendarFileName(const QString& year);

// The event of the deadline at `position` of the `year` archive: at Data and
// Ora in Europe/Rome, one hour long, or all day when Ora is empty, "00:00"
// or not a time; none when Data is not a date. `organizationHash` is the
// short hash of the organization's name the UID carries.
std::optional<CalendarFile::Event> calendarEvent(const RecordView& record, int position, const QString& year,
                                                 const QString& organizationHash);

struct CalendarExport {
    QString path;
    int events = 0;
    // Deadlines whose Data is not a date, left out.
    int skipped = 0;
    // Why the file could not be written; none when it was.
    std::optional<QString> writeError;
};

// Writes every deadline of the `year` archive (created when missing) into
// calendarFileName(year) in the data folder, stamped `stamp`. Throws
// ArchiveError when the archive cannot be read; nothing is written then.
CalendarExport exportCalendar(const QString& archivePath, const QString& year, const QDateTime& stamp);

// "Il calendario delle scadenze è stato salvato nel file ..." and what was left out.
QString calendarSavedMessage(const CalendarExport& done);

}  // namespace deadlines
