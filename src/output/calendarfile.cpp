/*
 * Builds iCalendar text with libical. The text has the calendar's header properties, a VTIMEZONE
 * only when some event is timed, and one VEVENT per event, all sharing one DTSTAMP and one
 * SEQUENCE derived from the export stamp. Each component is added to its parent and released with
 * the calendar's root through Component. text serialises the calendar, and write hands those bytes
 * to SafeFile::replace.
 */
#include "output/calendarfile.h"

#include "storage/safefile.h"

#include <QCryptographicHash>
#include <QIODevice>

#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace CalendarFile {
namespace {

// Lets a unique_ptr free the root component, and with it everything added to it.
struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

// A date-only value, so DTSTART and DTEND are written as dates with no time.
icaltimetype dateValue(const QDate& date)
{
    icaltimetype t = icaltime_null_date();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    return t;
}

// Seconds are dropped and no zone is set. The TZID parameter added by zoned is what places the
// time in Europe/Rome.
icaltimetype localValue(const QDateTime& moment)
{
    icaltimetype t = icaltime_null_time();
    t.year = moment.date().year();
    t.month = moment.date().month();
    t.day = moment.date().day();
    t.hour = moment.time().hour();
    t.minute = moment.time().minute();
    t.second = 0;
    return t;
}

// DTSTART or DTEND at a wall-clock time of the zone, named by its TZID.
icalproperty* zoned(icalproperty* property)
{
    icalproperty_add_parameter(property, icalparameter_new_tzid(utf8(TimeZone).constData()));
    return property;
}

// The zone's definition as calendars write it, with the rules Italy has
// kept since 1996 (summer time from the last Sunday of March to the last
// Sunday of October), whatever zone data the system holds.
icalcomponent* timeZoneComponent()
{
    // Parsed from fixed text on each call. A parse failure returns null, which the caller checks.
    static const char* const definition = "BEGIN:VTIMEZONE\r\n"
                                          "TZID:Europe/Rome\r\n"
                                          "BEGIN:DAYLIGHT\r\n"
                                          "TZOFFSETFROM:+0100\r\n"
                                          "TZOFFSETTO:+0200\r\n"
                                          "TZNAME:CEST\r\n"
                                          "DTSTART:19700329T020000\r\n"
                                          "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
                                          "END:DAYLIGHT\r\n"
                                          "BEGIN:STANDARD\r\n"
                                          "TZOFFSETFROM:+0200\r\n"
                                          "TZOFFSETTO:+0100\r\n"
                                          "TZNAME:CET\r\n"
                                          "DTSTART:19701025T030000\r\n"
                                          "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
                                          "END:STANDARD\r\n"
                                          "END:VTIMEZONE\r\n";
    return icalcomponent_new_from_string(definition);
}

icalcomponent* eventComponent(const Event& event, const icaltimetype& stamp, int sequence)
{
    icalcomponent* vevent = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(vevent, icalproperty_new_uid(utf8(event.uid).constData()));
    icalcomponent_add_property(vevent, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(vevent, icalproperty_new_sequence(sequence));
    // A timed event whose end is at or before its start ends on the next day: 22:00 to 01:00 ends
    // at 01:00 the day after, and equal times make a 24-hour event.
    if (event.start) {
        const QDateTime start(event.date, *event.start);
        QDateTime end(event.date, event.end);
        if (end <= start)
            end = end.addDays(1);
        icalcomponent_add_property(vevent, zoned(icalproperty_new_dtstart(localValue(start))));
        icalcomponent_add_property(vevent, zoned(icalproperty_new_dtend(localValue(end))));
    } else {
        // An all-day event ends the day after, since DTEND is exclusive. TRANSPARENT keeps it from
        // marking the day as busy.
        icalcomponent_add_property(vevent, icalproperty_new_dtstart(dateValue(event.date)));
        icalcomponent_add_property(vevent, icalproperty_new_dtend(dateValue(event.date.addDays(1))));
        icalcomponent_add_property(vevent, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    }
    icalcomponent_add_property(vevent, icalproperty_new_summary(utf8(event.summary).constData()));
    if (!event.location.isEmpty())
        icalcomponent_add_property(vevent, icalproperty_new_location(utf8(event.location).constData()));
    if (!event.description.isEmpty())
        icalcomponent_add_property(vevent, icalproperty_new_description(utf8(event.description).constData()));
    // The trigger is a negative duration relative to the start; for example, 3 days gives -P3D.
    // The alarm displays the event's summary.
    if (event.alarmDaysBefore > 0) {
        icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(alarm, icalproperty_new_description(utf8(event.summary).constData()));
        icaltriggertype trigger = icaltriggertype_from_int(0);
        trigger.duration = icaldurationtype_null_duration();
        trigger.duration.is_neg = 1;
        trigger.duration.days = static_cast<unsigned int>(event.alarmDaysBefore);
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_component(vevent, alarm);
    }
    return vevent;
}

}  // namespace

QByteArray text(const QList<Event>& events, const QDateTime& stamp, const QString& name)
{
    // Component frees the calendar and every component added to it when text returns.
    const Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Norvalis//Norvalis 2.0//IT"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
    // The calendar's display name goes in an X-WR-CALNAME extension property.
    icalproperty* calendarName = icalproperty_new_x(utf8(name).constData());
    icalproperty_set_x_name(calendarName, "X-WR-CALNAME");
    icalcomponent_add_property(calendar.get(), calendarName);

    // All-day events need no zone. If the zone text fails to parse, the calendar simply goes
    // without a VTIMEZONE.
    const bool timed = std::any_of(events.begin(), events.end(), [](const Event& e) { return e.start.has_value(); });
    if (timed) {
        if (icalcomponent* zone = timeZoneComponent())
            icalcomponent_add_component(calendar.get(), zone);
    }
    // DTSTAMP is written in UTC with its seconds restored, since localValue drops them.
    const QDateTime utc = stamp.toUTC();
    icaltimetype dtstamp = localValue(utc);
    dtstamp.second = utc.time().second();
    dtstamp.zone = icaltimezone_get_utc_timezone();
    // Every event of an export gets the same SEQUENCE: the stamp in seconds since 1970, narrowed
    // to int. A later export therefore carries a higher number.
    const int sequence = static_cast<int>(stamp.toSecsSinceEpoch());
    for (const Event& event : events)
        icalcomponent_add_component(calendar.get(), eventComponent(event, dtstamp, sequence));

    // libical returns a buffer the caller owns, so it is copied into the QByteArray and then
    // freed.
    char* written = icalcomponent_as_ical_string_r(calendar.get());
    const QByteArray out(written);
    std::free(written);
    return out;
}

bool write(const QString& path, const QList<Event>& events, const QDateTime& stamp, const QString& name, QString* error)
{
    const QByteArray content = text(events, stamp, name);
    // The write counts as done only when every byte of the text was written.
    return SafeFile::replace(
        path, [&content](QIODevice& device) { return device.write(content) == content.size(); }, error);
}

QString shortHash(const QString& text)
{
    // The first eight hex digits of the SHA-1 of the text's UTF-8 bytes.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
}

}  // namespace CalendarFile
