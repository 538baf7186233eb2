// The year's deadlines as an iCalendar file: read back with libical, every
// event against its record; a second export keeps the UIDs; norvalis-cli ics.

#include "cards/cardsettings.h"
#include "cli/clirunner.h"
#include "deadlines/deadlinecalendar.h"
#include "deadlines/deadlinesfixture.h"
#include "output/calendarfile.h"
#include "storage/dates.h"

#include <QTemporaryDir>
#include <QtTest>

#include <libical/ical.h>

namespace {

// One VEVENT read back as text, so tests compare strings. Starts and ends use libical's compact
// form, such as "20250305T093000", or "20250410" for a date.
struct Parsed {
    QString uid, summary, description, tzid, start, end;
    bool allDay = false;
    int sequence = 0;
    QString stamp;
    // Signed day count of the first VALARM trigger: negative when the alarm comes before the
    // event, 0 when there is no alarm.
    int alarmDays = 0;
    // A timed start as the moment it is, read through the file's VTIMEZONE.
    QDateTime moment;
};

// Renders a libical time in compact iCalendar form; a date-only value has no time part.
QString timeText(const icaltimetype& t)
{
    return QString::fromLatin1(icaltime_as_ical_string(t));
}

// Gives an empty list when the file cannot be opened or libical cannot parse it, so a missing
// export shows up as a size mismatch. When zone is given, it is set to the TZID of the first
// VTIMEZONE, or left empty.
QList<Parsed> parseEvents(const QString& path, QString* zone = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    icalcomponent* calendar = icalparser_parse_string(file.readAll().constData());
    QList<Parsed> out;
    if (!calendar)
        return out;
    if (zone) {
        icalcomponent* tz = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT);
        icalproperty* tzid = tz ? icalcomponent_get_first_property(tz, ICAL_TZID_PROPERTY) : nullptr;
        *zone = tzid ? QString::fromUtf8(icalproperty_get_tzid(tzid)) : QString();
    }
    // Walks the events in file order; the tests rely on that order being record order.
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        Parsed p;
        p.uid = QString::fromUtf8(icalcomponent_get_uid(e));
        p.summary = QString::fromUtf8(icalcomponent_get_summary(e));
        p.description = QString::fromUtf8(icalcomponent_get_description(e));
        icalproperty* dtstart = icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
        icalproperty* dtend = icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY);
        // Only timed starts carry a TZID parameter, so all-day events leave tzid empty.
        if (icalparameter* tzid = icalproperty_get_first_parameter(dtstart, ICAL_TZID_PARAMETER))
            p.tzid = QString::fromUtf8(icalparameter_get_tzid(tzid));
        p.allDay = icalproperty_get_dtstart(dtstart).is_date;
        p.start = timeText(icalproperty_get_dtstart(dtstart));
        p.end = timeText(icalproperty_get_dtend(dtend));
        // The component-level getter resolves the TZID against the file's VTIMEZONE. Timed starts
        // therefore become a UTC instant, while all-day starts leave moment invalid.
        const icaltimetype resolved = icalcomponent_get_dtstart(e);
        if (!resolved.is_date && resolved.zone)
            p.moment = QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(resolved, resolved.zone), Qt::UTC);
        p.sequence = icalcomponent_get_sequence(e);
        p.stamp = timeText(icalcomponent_get_dtstamp(e));
        if (icalcomponent* alarm = icalcomponent_get_first_component(e, ICAL_VALARM_COMPONENT)) {
            const icaltriggertype trigger =
                icalproperty_get_trigger(icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY));
            // The sign of the trigger duration is applied to its days, so "3 days before" reads as
            // −3.
            p.alarmDays = trigger.duration.is_neg ? -int(trigger.duration.days) : int(trigger.duration.days);
        }
        out << p;
    }
    // Frees the parsed tree; every value has already been copied into QStrings.
    icalcomponent_free(calendar);
    return out;
}

}  // namespace

class TestDeadlineCalendar : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_hash;

private slots:
    // Runs once for all tests, which share this folder. The organization name is hashed to 8
    // characters, and that hash appears in every UID.
    void initTestCase()
    {
        AppDir::set(m_dir.path());
        Cards::Organization org;
        org.name = QStringLiteral("Circolo Canottieri Aniene");
        QVERIFY(Cards::saveOrganization(org));
        m_hash = CalendarFile::shortHash(org.name);
        QCOMPARE(m_hash.size(), 8);
        // Record 1 is timed, has a 3-day notice and is paid. Record 2 is at 00:00 and unconfirmed,
        // and record 3 has no time; both come out all-day. Record 4 has the impossible date 31/02
        // and is skipped. Record 5 at 23:30 crosses midnight.
        writeDeadlines("2025", QList<Record>{
                                   deadlineRecord("05/03/2025", "09:30",
                                                  {{"Avviso", "3"},
                                                   {"Dettagli", "Affitto sede"},
                                                   {"Pagatore", "Rossi & Figli"},
                                                   {"Beneficiario", "Immobiliare Sole"},
                                                   {"Costo", "1250,00"},
                                                   {"Effettuata", "S\u00EC"}}),
                                   deadlineRecord("10/04/2025", "00:00", {{"DaConfermare", "S\u00EC"}}),
                                   deadlineRecord("31/12/2025", "", {{"Avviso", "0"}}),
                                   deadlineRecord({{"Data", "31/02/2025"}, {"Pagatore", "X"}}),
                                   deadlineRecord("30/06/2025", "23:30"),
                               });
    }

    // Every event against the record it comes from; the record whose date
    // does not read is left out and counted.
    void everyEventMatchesItsRecord()
    {
        // A fixed clock makes DTSTAMP and SEQUENCE predictable; SEQUENCE equals the clock's epoch
        // seconds.
        Clock::set(QDateTime(QDate(2025, 2, 1), QTime(8, 15, 42)));
        const deadlines::CalendarExport done = deadlines::exportCalendar(deadlinesPath("2025"), "2025", Clock::now());
        QVERIFY(!done.writeError);
        QCOMPARE(done.path, AppDir::filePath("Scadenzario_2025.ics"));
        QCOMPARE(done.events, 4);
        QCOMPARE(done.skipped, 1);
        QString zone;
        const QList<Parsed> events = parseEvents(done.path, &zone);
        QCOMPARE(zone, QStringLiteral("Europe/Rome"));
        QCOMPARE(events.size(), 4);
        // The expected DTSTAMP is the clock moment rendered in UTC.
        const QString stamp = timeText(icaltime_from_timet_with_zone(Clock::now().toSecsSinceEpoch(), 0,
                                                                     icaltimezone_get_utc_timezone()));
        for (const Parsed& e : events) {
            QCOMPARE(e.stamp, stamp);
            QCOMPARE(e.sequence, int(Clock::now().toSecsSinceEpoch()));
        }
        struct Expected {
            int position;
            bool allDay;
            QString start, end, summary, description;
            int alarmDays;
        };
        // Positions 1, 2, 3 and 5 are used because record 4 is skipped, so UIDs keep the archive
        // position, not the event index. Timed events end one hour later, and all-day events end
        // the next day: 31/12/2025 ends 20260101.
        const QList<Expected> expected{
            {1, false, "20250305T093000", "20250305T103000", "Affitto sede - Rossi & Figli",
             "Beneficiario: Immobiliare Sole\nImporto in euro: 1250,00\nStato: pagamento effettuato", -3},
            {2, true, "20250410", "20250411", "Causale - Pagatore",
             "Beneficiario: Beneficiario\nImporto in euro: 0,00\nStato: pagamento da effettuare, appuntamento da "
             "confermare",
             0},
            {3, true, "20251231", "20260101", "Causale - Pagatore",
             "Beneficiario: Beneficiario\nImporto in euro: 0,00\nStato: pagamento da effettuare", 0},
            {5, false, "20250630T233000", "20250701T003000", "Causale - Pagatore",
             "Beneficiario: Beneficiario\nImporto in euro: 0,00\nStato: pagamento da effettuare", 0},
        };
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const Parsed& e = events.at(i);
            const Expected& x = expected.at(i);
            QCOMPARE(e.uid, QStringLiteral("scadenza-2025-%1-%2@norvalis").arg(x.position).arg(m_hash));
            QCOMPARE(e.allDay, x.allDay);
            QCOMPARE(e.tzid, x.allDay ? QString() : QStringLiteral("Europe/Rome"));
            QCOMPARE(e.start, x.start);
            QCOMPARE(e.end, x.end);
            QCOMPARE(e.summary, x.summary);
            QCOMPARE(e.description, x.description);
            QCOMPARE(e.alarmDays, x.alarmDays);
        }
        // Winter time in March, summer time in June.
        QCOMPARE(events.at(0).moment, QDateTime(QDate(2025, 3, 5), QTime(8, 30), Qt::UTC));
        QCOMPARE(events.at(3).moment, QDateTime(QDate(2025, 6, 30), QTime(21, 30), Qt::UTC));
        QVERIFY(deadlines::calendarSavedMessage(done).contains("(4 scadenze)"));
        QVERIFY(deadlines::calendarSavedMessage(done).contains("1 schede senza una data valida"));
    }

    // Importing a later export again updates the events: same UIDs, higher SEQUENCE.
    void aSecondExportKeepsTheUids()
    {
        // The second export is a day later, so its clock-derived SEQUENCE is higher. The same path
        // is reread after it.
        Clock::set(QDateTime(QDate(2025, 2, 1), QTime(8, 0)));
        const QString path = deadlines::exportCalendar(deadlinesPath("2025"), "2025", Clock::now()).path;
        const QList<Parsed> first = parseEvents(path);
        Clock::set(QDateTime(QDate(2025, 2, 2), QTime(9, 0)));
        deadlines::exportCalendar(deadlinesPath("2025"), "2025", Clock::now());
        const QList<Parsed> second = parseEvents(path);
        QCOMPARE(second.size(), first.size());
        for (qsizetype i = 0; i < first.size(); ++i) {
            QCOMPARE(second.at(i).uid, first.at(i).uid);
            QVERIFY(second.at(i).sequence > first.at(i).sequence);
        }
        Clock::set({});
    }

    void theCommandPrintsThePath()
    {
        // The path goes to stdout in native separators, and the skipped count goes to stderr.
        const CliResult done = runCommand(m_dir.path(), {"ics", "deadlines", "2025"});
        QCOMPARE(done.status, 0);
        QCOMPARE(done.text().trimmed(), QDir::toNativeSeparators(AppDir::filePath("Scadenzario_2025.ics")));
        QVERIFY(QString::fromUtf8(done.err).contains("1 schede senza una data valida"));
        QCOMPARE(parseEvents(AppDir::filePath("Scadenzario_2025.ics")).size(), 4);
        // Status 2 for a missing kind or year, a two-digit year, an extra argument, or an unknown
        // kind.
        for (const QStringList& wrong : {QStringList{"ics"}, QStringList{"ics", "deadlines", "25"},
                                         QStringList{"ics", "deadlines", "2025", "x"}, QStringList{"ics", "x"}})
            QCOMPARE(runCommand(m_dir.path(), wrong).status, 2);
    }
};

QTEST_GUILESS_MAIN(TestDeadlineCalendar)
#include "tst_deadlinecalendar.moc"
