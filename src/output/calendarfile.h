#pragma once
// iCalendar files (RFC 5545) for the phone's or the desktop's calendar,
// written with libical: one VEVENT per event, timed events in Europe/Rome
// with the zone's VTIMEZONE, all-day events as dates, an optional alarm.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace CalendarFile {

// The zone every timed event is given in.
inline const QString TimeZone = QStringLiteral("Europe/Rome");

struct Event {
    // Stable across exports, so that a calendar that imports the file again
    // updates its events instead of adding them twice.
    QString uid;
    QDate date;
    // None for an all-day event.
    std::optional<QTime> start;
    // The end of a timed event; before or at the start it falls on the next day.
    QTime end;
    QString summary;
    // Where it takes place; no LOCATION when empty.
    QString location;
    QString description;
    // An alarm this many days before the start, when above 0.
    int alarmDaysBefore = 0;
};

// The calendar's text: `stamp` is the export time, written as every event's
// DTSTAMP and, in seconds since 1970, as its SEQUENCE, so that each new
// export supersedes the events of the one before.
QByteArray text(const QList<Event>& events, const QDateTime& stamp, const QString& name);

// Writes the calendar through SafeFile; false with the reason in `error`.
bool write(const QString& path, const QList<Event>& events, const QDateTime& stamp, const QString& name,
           QString* error = nullptr);

// A short hash of a text (eight hex digits of its SHA-1), for the part of
// a UID that tells one organization's events from another's.
QString shortHash(const QString& text);

}  // namespace CalendarFile
