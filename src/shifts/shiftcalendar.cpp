#include "shifts/shiftcalendar.h"

#include "storage/appdir.h"
#include "storage/dates.h"
#include "storage/safefile.h"
#include "storage/textfield.h"

#include <QCryptographicHash>
#include <QDir>
#include <QIODevice>

#include <libical/ical.h>

#include <memory>

namespace shiftcalendar {
namespace {

constexpr const char* Zone = "Europe/Rome";

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

icaltimetype localTime(const QDateTime& moment, icaltimezone* zone)
{
    icaltimetype t = icaltime_null_time();
    t.year = moment.date().year();
    t.month = moment.date().month();
    t.day = moment.date().day();
    t.hour = moment.time().hour();
    t.minute = moment.time().minute();
    t.second = 0;
    t.is_date = 0;
    if (zone)
        t = icaltime_set_timezone(&t, zone);
    return t;
}

icalproperty* withZone(icalproperty* property)
{
    if (!icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER))
        icalproperty_add_parameter(property, icalparameter_new_tzid(Zone));
    return property;
}

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

}  // namespace

QString fileName(const QString& name, const QString& year)
{
    QString safe = TextField::trimmed(name);
    for (QChar& c : safe)
        if (!c.isLetterOrNumber() && c != u'-')
            c = u'_';
    return QStringLiteral("Turni_") + safe + u'_' + year.trimmed() + QStringLiteral(".ics");
}

QString uid(const membershifts::Shift& shift, const QString& year, const QString& name)
{
    const QByteArray who = TextField::asciiLower(TextField::trimmedView(name)).toUtf8();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(who, QCryptographicHash::Sha1).toHex().left(8));
    QString id =
        QStringLiteral("turno-%1-%2%3-%4")
            .arg(year.trimmed(), shift.kind == membershifts::Kind::Daily ? QStringLiteral("g") : QStringLiteral("s"))
            .arg(shift.position)
            .arg(shift.row);
    if (shift.kind == membershifts::Kind::Weekly)
        id += QStringLiteral("-%1").arg(shift.day + 1);
    return id + u'-' + hash + QStringLiteral("@norvalis");
}

Calendar build(const QList<membershifts::Shift>& shifts, const QString& year, const QString& name, const QDateTime& now)
{
    icaltimezone* zone = icaltimezone_get_builtin_timezone(Zone);
    std::unique_ptr<icalcomponent, ComponentFree> calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Norvalis//Norvalis 2.0//IT"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
    icalproperty* title = icalproperty_new_x(utf8(QStringLiteral("Turni di ") + TextField::trimmed(name)).constData());
    icalproperty_set_x_name(title, "X-WR-CALNAME");
    icalcomponent_add_property(calendar.get(), title);
    if (zone) {
        // libical names its zones with a prefix of its own; the events name
        // the zone plainly, so the zone's definition must too.
        icalcomponent* definition = icalcomponent_new_clone(icaltimezone_get_component(zone));
        if (icalproperty* id = icalcomponent_get_first_property(definition, ICAL_TZID_PROPERTY))
            icalproperty_set_tzid(id, Zone);
        icalcomponent_add_component(calendar.get(), definition);
    }

    const QDateTime stamp = now.toUTC();
    const icaltimetype dtstamp =
        icaltime_from_timet_with_zone(stamp.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
    Calendar made;
    for (const membershifts::Shift& shift : shifts) {
        const std::optional<membershifts::Span> span = membershifts::timedSpan(shift);
        if (!span) {
            ++made.leftOut;
            continue;
        }
        icalcomponent* event = icalcomponent_new_vevent();
        icalcomponent_add_property(event, icalproperty_new_uid(utf8(uid(shift, year, name)).constData()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(dtstamp));
        icalcomponent_add_property(event, icalproperty_new_sequence(int(stamp.toSecsSinceEpoch() % 2147483647)));
        icalcomponent_add_property(event, withZone(icalproperty_new_dtstart(localTime(span->start, zone))));
        icalcomponent_add_property(event, withZone(icalproperty_new_dtend(localTime(span->end, zone))));
        const QString summary =
            shift.activity.isEmpty() ? shift.table : shift.activity + QStringLiteral(" - ") + shift.table;
        icalcomponent_add_property(event, icalproperty_new_summary(utf8(summary).constData()));
        if (!shift.site.isEmpty())
            icalcomponent_add_property(event, icalproperty_new_location(utf8(shift.site).constData()));
        const QString description = QStringLiteral("Turno di %1 nella tabella %2 \"%3\" (scheda %4, fascia %5)")
                                        .arg(TextField::trimmed(name), membershifts::kindName(shift.kind), shift.table)
                                        .arg(shift.position)
                                        .arg(shift.row);
        icalcomponent_add_property(event, icalproperty_new_description(utf8(description).constData()));
        icalcomponent_add_component(calendar.get(), event);
        ++made.events;
    }
    made.text = QByteArray(icalcomponent_as_ical_string(calendar.get()));
    return made;
}

bool write(const QList<membershifts::Shift>& shifts, const QString& year, const QString& name, Written* written,
           QString* error)
{
    const Calendar calendar = build(shifts, year, name, Clock::now());
    const QString path = AppDir::filePath(fileName(name, year));
    if (written)
        *written = Written{path, calendar.events, calendar.leftOut};
    return SafeFile::replace(
        path, [&calendar](QIODevice& device) { return device.write(calendar.text) == calendar.text.size(); }, error);
}

bool write(const QString& year, const QString& name, Written* written, QString* error)
{
    return write(membershifts::forWorker(year, name), year, name, written, error);
}

QString writtenMessage(const Written& written)
{
    QString text = QStringLiteral("Il calendario dei turni \u00E8 stato salvato nel file %1 (turni: %2).")
                       .arg(QDir::toNativeSeparators(written.path))
                       .arg(written.events);
    if (written.leftOut > 0)
        text += QStringLiteral("\r\n\r\nTurni senza data o con un orario non leggibile (hh:mm), non inclusi: %1.")
                    .arg(written.leftOut);
    return text;
}

}  // namespace shiftcalendar
