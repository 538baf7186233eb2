// A member's shifts: which daily rows and weekly cells name the member, the
// date a weekly cell falls on, the order of the lines, and the lines of
// norvalis-cli shifts.

#include "cli/clirunner.h"
#include "shifts/dailyfixture.h"
#include "shifts/membershifts.h"
#include "shifts/shiftcalendar.h"
#include "shifts/weeklyfixture.h"
#include "storage/appdir.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QtTest>

#include <libical/ical.h>

using membershifts::Shift;

class TestMemberShifts : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    static QStringList lines(const QList<Shift>& shifts)
    {
        QStringList out;
        for (const Shift& s : shifts)
            out << membershifts::csvLine(s);
        return out;
    }

private slots:
    void initTestCase()
    {
        // Set before any fixture is written: later checks expect the calendar export at
        // AppDir::filePath, and each CLI run is handed this same directory.
        AppDir::set(m_dir.path());
        // Daily archive for 2025. "Mattina" has rows 01, 02 and 12: row 12's "Bianchi,Verdi"
        // matches "VERDI" but not "verdi luca", and row 02 names only Rossi. "Senza data" has no
        // Data, so its row sorts among the undated. In "Gennaio", start "x" is unreadable, so the
        // calendar export leaves that row out.
        writeDaily(
            "2025",
            {{{"Nome", "Mattina"},
              {"Data", "12/03/2025"},
              {"Sede", "Centro"},
              {"Inizio01", "14:00"},
              {"Fine01", "18:00"},
              {"Attivita01", "Cassa"},
              {"Lavoratore01", "VERDI LUCA, Verdi Anna"},
              {"Inizio02", "08:00"},
              {"Fine02", "12:00"},
              {"Attivita02", "Bar"},
              {"Lavoratore02", "Rossi Mario"},
              {"Inizio12", "20:00"},
              {"Fine12", "23:00"},
              {"Lavoratore12", "Bianchi,Verdi"}},
             {{"Nome", "Senza data"}, {"Lavoratore05", "Verdi Luca"}, {"Inizio05", "09:00"}},
             {{"Nome", "Gennaio"}, {"Data", "03/01/2025"}, {"Inizio03", "x"}, {"Lavoratore03", "Neri, verdi luca"}}});
        // "Settimana" runs Monday 10/03 to Sunday 16/03, so Lun01 falls on 10/03, Mer01 on 12/03
        // and Dom02 on 16/03; row 02 has no times. "Corta" spans only two days, so its Ven cell
        // has no date and lands with the undated shifts.
        writeWeekly("2025", {weeklyTable("Settimana", "10/03/2025", "16/03/2025",
                                         {{"Sede", "Lago"},
                                          {"Inizio01", "07:00"},
                                          {"Fine01", "13:00"},
                                          {"Mer01", "Verdi Luca"},
                                          {"Lun01", "Rossi, Verdi"},
                                          {"Dom02", "verdi"}}),
                             weeklyTable("Corta", "10/03/2025", "11/03/2025", {{"Ven01", "Verdi"}})});
    }

    // The daily column is the expected result of workersMatch and the weekly column that of
    // nameMatches. Both ignore case and trim the typed text. Text that reaches across ", " between
    // two names hits only the weekly check, while the same text across a bare comma hits both.
    // Only ASCII letters are case-folded, so è does not find È. Blank typed text and an empty
    // worker field match nothing.
    void nameMatching_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("workers");
        QTest::addColumn<bool>("daily");
        QTest::addColumn<bool>("weekly");
        QTest::newRow("case") << "verdi"
                              << "VERDI LUCA" << true << true;
        QTest::newRow("partial") << "rdi lu"
                                 << "Verdi Luca" << true << true;
        QTest::newRow("typed trimmed") << "  Verdi  "
                                       << "Verdi Luca" << true << true;
        QTest::newRow("second name") << "anna"
                                     << "Verdi Luca, Verdi Anna" << true << true;
        QTest::newRow("across names") << "luca, verdi"
                                      << "Verdi Luca, Verdi Anna" << false << true;
        QTest::newRow("comma without blank") << "luca,verdi"
                                             << "Verdi Luca,Verdi Anna" << true << true;
        QTest::newRow("only A-Z lowered")
            << QString::fromUtf8("\u00E8") << QString::fromUtf8("NICCOL\u00C8") << false << false;
        QTest::newRow("empty typed") << "  "
                                     << "Verdi" << false << false;
        QTest::newRow("no worker") << "verdi"
                                   << "" << false << false;
    }
    // Each pair goes through both functions, so one row pins the daily and the weekly rule side by
    // side.
    void nameMatching()
    {
        QFETCH(QString, typed);
        QFETCH(QString, workers);
        QFETCH(bool, daily);
        QFETCH(bool, weekly);
        QCOMPARE(membershifts::workersMatch(typed, workers), daily);
        QCOMPARE(membershifts::nameMatches(typed, workers), weekly);
    }

    // Day 0 is Monday through 6 Sunday, and the result is the first such weekday on or after the
    // start that is not past the end. A week starting Wednesday 12/03 gives Monday 17/03. From
    // Monday 29/12/2025, day 4 is Friday 02/01/2026. A span of 10–11 March has no Friday, so there
    // is no date. Dates must be dd/MM/yyyy with two-digit day and month.
    void weeklyCellDate_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("date");
        QTest::newRow("monday of a monday week") << "10/03/2025"
                                                 << "16/03/2025" << 0 << "10/03/2025";
        QTest::newRow("sunday of a monday week") << "10/03/2025"
                                                 << "16/03/2025" << 6 << "16/03/2025";
        QTest::newRow("week from wednesday, monday after") << "12/03/2025"
                                                           << "18/03/2025" << 0 << "17/03/2025";
        QTest::newRow("across the year") << "29/12/2025"
                                         << "04/01/2026" << 4 << "02/01/2026";
        QTest::newRow("day outside a short span") << "10/03/2025"
                                                  << "11/03/2025" << 4 << "";
        QTest::newRow("end before start") << "16/03/2025"
                                          << "10/03/2025" << 0 << "";
        QTest::newRow("start unreadable") << "1/3/2025"
                                          << "16/03/2025" << 0 << "";
        QTest::newRow("end empty") << "10/03/2025"
                                   << "" << 0 << "";
    }
    void weeklyCellDate()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(int, day);
        QFETCH(QString, date);
        const std::optional<QDate> found = membershifts::weeklyCellDate(first, last, day);
        // An empty expected string stands for no date, since an absent result is compared as
        // QString().
        QCOMPARE(found ? found->toString("dd/MM/yyyy") : QString(), date);
    }

    // Every row and cell once, by date then start; undated and unreadable
    // times last in their group.
    void yearOfAWorker()
    {
        // Fields are date;start;end;activity;table;site;kind;row, with the row number written
        // without its leading zero (Inizio03 gives 3). On 12/03 the weekly 07:00 shift precedes
        // the daily 14:00 one because ties on date are broken by start. The undated "Senza data"
        // row comes last.
        QCOMPARE(lines(membershifts::forWorker("2025", "verdi luca")),
                 (QStringList{"03/01/2025;x;;;Gennaio;;giornaliera;3",
                              "12/03/2025;07:00;13:00;;Settimana;Lago;settimanale;1",
                              "12/03/2025;14:00;18:00;Cassa;Mattina;Centro;giornaliera;1",
                              ";09:00;;;Senza data;;giornaliera;2"}));
        // A bare surname also catches "Rossi, Verdi" on Monday, the untimed Sunday cell, daily row
        // 12 and the "Corta" cell. Among the undated, 09:00 comes before the cell with no start.
        QCOMPARE(lines(membershifts::forWorker("2025", "VERDI")),
                 (QStringList{"03/01/2025;x;;;Gennaio;;giornaliera;3",
                              "10/03/2025;07:00;13:00;;Settimana;Lago;settimanale;1",
                              "12/03/2025;07:00;13:00;;Settimana;Lago;settimanale;1",
                              "12/03/2025;14:00;18:00;Cassa;Mattina;Centro;giornaliera;1",
                              "12/03/2025;20:00;23:00;;Mattina;Centro;giornaliera;1",
                              "16/03/2025;;;;Settimana;Lago;settimanale;1", ";09:00;;;Senza data;;giornaliera;2",
                              ";;;;Corta;;settimanale;2"}));
        // No match gives an empty list, not an error.
        QVERIFY(membershifts::forWorker("2025", "Gialli").isEmpty());
        // A year with no archive likewise gives an empty list.
        QVERIFY(membershifts::forWorker("2031", "Verdi").isEmpty());
    }

    // An end earlier than the start is read as the next day: 22:00–02:00 on 12 March ends at 02:00
    // on 13 March. A one-digit hour ("2:00") or a missing date yields no span.
    void timedSpan()
    {
        Shift s;
        s.date = QDate(2025, 3, 12);
        s.start = "22:00";
        s.end = "02:00";
        const auto span = membershifts::timedSpan(s);
        QVERIFY(span);
        QCOMPARE(span->end, QDateTime(QDate(2025, 3, 13), QTime(2, 0)));
        s.end = "2:00";
        QVERIFY(!membershifts::timedSpan(s));
        s.end = "23:00";
        s.date.reset();
        QVERIFY(!membershifts::timedSpan(s));
    }

    // Both bounds are inclusive and compare by date, so undated shifts drop out of any filtered
    // list. "luca" finds the same rows as "verdi luca". A worker with no shifts still exits 0 and
    // prints nothing.
    void cliLines()
    {
        CliResult r = runCommand(m_dir.path(), {"shifts", "2025", "--worker", "luca", "--from", "12/03/2025"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.text(), QString("12/03/2025;07:00;13:00;;Settimana;Lago;settimanale;1\n"
                                   "12/03/2025;14:00;18:00;Cassa;Mattina;Centro;giornaliera;1\n"));
        r = runCommand(m_dir.path(), {"shifts", "2025", "--worker", "luca", "--to", "11/03/2025"});
        QCOMPARE(r.text(), QString("03/01/2025;x;;;Gennaio;;giornaliera;3\n"));
        r = runCommand(m_dir.path(), {"shifts", "2025", "--worker", "Nessuno"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.text(), QString());
    }

    // The printed list, as the window's "Stampa" prints it: who, the year and
    // each shift, with a long activity kept whole up to fifty characters.
    void cliPrintedList()
    {
        // Only text extraction depends on an external tool. pdfText returns a null string when it
        // is missing, and the test then skips rather than fails.
        const QString pdf = m_dir.filePath("turni.pdf");
        const CliResult r = runCommand(m_dir.path(), {"pdf", "shifts", "2025", "--worker", "luca", "--out", pdf});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        const QString text = pdfText(pdf);
        if (text.isNull())
            QSKIP("pdftotext not installed");
        QVERIFY2(text.contains("Socio: luca - anno 2025"), qPrintable(text));
        QVERIFY2(text.contains("Cassa") && text.contains("Mattina") && text.contains("Settimana"), qPrintable(text));

        // printLine cuts the activity to 50 characters and follows it with two blanks and the
        // table. The 60-character activity therefore shows exactly 50 'a's.
        Shift s;
        s.activity = QString(60, u'a');
        s.table = "Tabella";
        const QString line = membershifts::printLine(s);
        QVERIFY(line.contains(QString(50, u'a') + "  Tabella"));
        QVERIFY(!line.contains(QString(51, u'a')));
    }

    // The name is trimmed, and apostrophes, blanks, slashes and dots each become an underscore.
    // Accented letters and hyphens are kept, so "Rossi-Bianchi/A." becomes "Rossi-Bianchi_A_".
    void calendarFileName()
    {
        QCOMPARE(shiftcalendar::fileName(QString::fromUtf8(" D'Amico Nicol\u00F2 "), "2025"),
                 QString::fromUtf8("Turni_D_Amico_Nicol\u00F2_2025.ics"));
        QCOMPARE(shiftcalendar::fileName("Rossi-Bianchi/A.", "2026"),
                 QStringLiteral("Turni_Rossi-Bianchi_A__2026.ics"));
    }

    // The file parsed back with libical: one event per shift with a date and
    // readable times, at its times in Europe/Rome, with its table, activity
    // and site; the others counted. A second export gives the same UIDs.
    void calendarFileParsedBack()
    {
        // The fixed clock is 1743501605 seconds after the epoch (2025-01-01 is 1735689600, plus 90
        // days and 10:00:05). That same number is expected below as each event's SEQUENCE.
        Clock::set(QDateTime(QDate(2025, 4, 1), QTime(10, 0, 5), Qt::UTC));
        shiftcalendar::Written written;
        QString error;
        // The leading blank is trimmed from the file name. Two 12/03 shifts become events.
        // "Gennaio" (unreadable start) and "Senza data" (no date) are counted in leftOut.
        QVERIFY2(shiftcalendar::write("2025", " Verdi Luca", &written, &error), qPrintable(error));
        QCOMPARE(written.path, AppDir::filePath("Turni_Verdi_Luca_2025.ics"));
        QCOMPARE(written.events, 2);
        QCOMPARE(written.leftOut, 2);
        QVERIFY(shiftcalendar::writtenMessage(written).endsWith("non inclusi: 2."));

        // Returns "unreadable" if the file cannot be opened and an empty list if libical cannot
        // parse it. Otherwise it returns the VTIMEZONE's TZID, then one pipe-joined record per
        // event: uid, start, end, TZID parameter, start in UTC, summary, location, sequence.
        const auto events = [](const QString& path) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return QStringList{"unreadable"};
            icalcomponent* calendar = icalparser_parse_string(file.readAll().constData());
            QStringList found;
            if (!calendar)
                return found;
            // The events' zone is defined in the file under the same name.
            icalcomponent* definition = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT);
            icalproperty* zoneName =
                definition ? icalcomponent_get_first_property(definition, ICAL_TZID_PROPERTY) : nullptr;
            found << QString::fromUtf8(zoneName ? icalproperty_get_tzid(zoneName) : "");
            icaltimezone* rome = icaltimezone_get_builtin_timezone("Europe/Rome");
            for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
                 e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
                icalproperty* start = icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
                icalparameter* zone = icalproperty_get_first_parameter(start, ICAL_TZID_PARAMETER);
                const icaltimetype from = icalproperty_get_dtstart(start);
                const icaltimetype to = icalcomponent_get_dtend(e);
                // The wall-clock times as UTC, through the zone's own rules.
                const QDateTime utc = QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(from, rome), Qt::UTC);
                found << QStringList{QString::fromUtf8(icalcomponent_get_uid(e)),
                                     QString::fromUtf8(icaltime_as_ical_string(from)),
                                     QString::fromUtf8(icaltime_as_ical_string(to)),
                                     zone ? QString::fromUtf8(icalparameter_get_tzid(zone)) : QString(),
                                     utc.toString(Qt::ISODate),
                                     QString::fromUtf8(icalcomponent_get_summary(e)),
                                     QString::fromUtf8(icalcomponent_get_location(e) ? icalcomponent_get_location(e)
                                                                                     : ""),
                                     QString::number(icalcomponent_get_sequence(e))}
                             .join(u'|');
            }
            // The parsed tree is owned by the caller of icalparser_parse_string and is freed once
            // read.
            icalcomponent_free(calendar);
            return found;
        };
        // Three entries: the zone name plus the two events.
        QStringList first = events(written.path);
        QCOMPARE(first.size(), 3);
        QCOMPARE(first.takeFirst(), QStringLiteral("Europe/Rome"));
        // The part of the first UID after its last hyphen is taken as the shared suffix. Both
        // expected UIDs must end with it. The summary is "activity - table" for the daily shift
        // and just the table for the weekly cell, which has no activity.
        const QString who = first.at(0).section(u'|', 0, 0).section(u'-', -1);
        QCOMPARE(first, (QStringList{"turno-2025-s1-1-3-" + who
                                         + "|20250312T070000|20250312T130000|Europe/Rome|2025-03-12T06:00:00Z|"
                                           "Settimana|Lago|1743501605",
                                     "turno-2025-g1-1-" + who
                                         + "|20250312T140000|20250312T180000|Europe/Rome|2025-03-12T13:00:00Z|"
                                           "Cassa - Mattina|Centro|1743501605"}));
        QVERIFY(who.endsWith("@norvalis"));

        // Again later, with the name typed otherwise: the same events, a later sequence.
        Clock::set(QDateTime(QDate(2025, 5, 2), QTime(8, 0), Qt::UTC));
        // A different case and no leading blank: the UIDs must still be equal, so they do not
        // depend on how the name was typed.
        QVERIFY(shiftcalendar::write("2025", "verdi luca", &written, &error));
        QStringList second = events(written.path);
        QCOMPARE(second.size(), 3);
        second.removeFirst();
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(second.at(i).section(u'|', 0, 0), first.at(i).section(u'|', 0, 0));
            // Field 7 is the sequence. The later clock has to raise it, so a calendar client
            // replaces the earlier events instead of adding copies.
            QVERIFY(second.at(i).section(u'|', 7).toLongLong() > first.at(i).section(u'|', 7).toLongLong());
        }
        // Resets the fixed clock so that later tests do not run on it.
        Clock::set({});
    }

    // The times through the zone the file itself defines: summer time in
    // July, standard time in January, a night shift ending the next day.
    void calendarZoneOffsets()
    {
        // Only date, times and table are set. The table alone yields the summary.
        const auto shift = [](QDate date, const char* start, const char* end) {
            Shift s;
            s.date = date;
            s.start = start;
            s.end = end;
            s.table = "Cassa";
            return s;
        };
        // "9" is not a readable start, so that shift is left out and counted; the other three keep
        // their input order as events.
        const shiftcalendar::Events made = shiftcalendar::events(
            {shift(QDate(2025, 7, 10), "09:00", "12:30"), shift(QDate(2025, 1, 15), "09:00", "12:30"),
             shift(QDate(2025, 1, 15), "22:00", "02:00"), shift(QDate(2025, 1, 16), "9", "10:00")},
            "2025", "Rossi");
        QCOMPARE(made.leftOut, 1);
        // The calendar name is trimmed into the X-property "Turni di Rossi".
        const QByteArray text = CalendarFile::text(made.events, QDateTime(QDate(2025, 4, 1), QTime(10, 0), Qt::UTC),
                                                   shiftcalendar::calendarName(" Rossi "));
        icalcomponent* calendar = icalparser_parse_string(text.constData());
        QVERIFY(calendar);
        QCOMPARE(QString::fromUtf8(icalproperty_get_x(icalcomponent_get_first_property(calendar, ICAL_X_PROPERTY))),
                 QStringLiteral("Turni di Rossi"));
        // The file's own VTIMEZONE is used, not the library's built-in zone, so the offsets it
        // defines are the ones checked.
        icaltimezone* zone = icalcomponent_get_timezone(calendar, "Europe/Rome");
        QVERIFY(zone);
        QStringList found;
        for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
             e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
            const auto utc = [zone](icaltimetype t) {
                return QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(t, zone), Qt::UTC)
                    .toString(Qt::ISODate);
            };
            found << utc(icalcomponent_get_dtstart(e)) + u'/' + utc(icalcomponent_get_dtend(e));
        }
        icalcomponent_free(calendar);
        // In July, 09:00 on UTC+2 is 07:00Z. In January, on UTC+1, it is 08:00Z. The 22:00–02:00
        // night shift ends at 01:00Z on the 16th.
        QCOMPARE(found,
                 (QStringList{"2025-07-10T07:00:00Z/2025-07-10T10:30:00Z", "2025-01-15T08:00:00Z/2025-01-15T11:30:00Z",
                              "2025-01-15T21:00:00Z/2025-01-16T01:00:00Z"}));
    }

    void cliCalendar()
    {
        // "neri" matches only the "Gennaio" row, whose start is unreadable. The file is still
        // written and the command still exits 0: the path goes to stdout and the left-out count to
        // stderr.
        const CliResult r = runCommand(m_dir.path(), {"ics", "shifts", "2025", "--worker", "neri"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.text(), QDir::toNativeSeparators(AppDir::filePath("Turni_neri_2025.ics")) + u'\n');
        QCOMPARE(r.err, QByteArray("turni senza data o con un orario non leggibile, non inclusi: 1\n"));
        QVERIFY(QFile::exists(AppDir::filePath("Turni_neri_2025.ics")));
        // A missing --worker and an unknown export target both exit with status 2.
        QCOMPARE(runCommand(m_dir.path(), {"ics", "shifts", "2025"}).status, 2);
        QCOMPARE(runCommand(m_dir.path(), {"ics", "agenda", "2025"}).status, 2);
    }

    // Every row must exit with status 2, print a message prefixed "norvalis-cli: " on stderr and
    // leave stdout empty.
    void cliRefusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no worker") << QStringList{"shifts", "2025"};
        QTest::newRow("blank worker") << QStringList{"shifts", "2025", "--worker", " "};
        QTest::newRow("short year") << QStringList{"shifts", "25", "--worker", "a"};
        // Digits of another script name no archive, as everywhere a year is typed.
        const QString otherDigits = QString::fromUtf8("\u0662\u0660\u0662\u0665");
        QTest::newRow("other digits") << QStringList{"shifts", otherDigits, "--worker", "a"};
        QTest::newRow("ics other digits") << QStringList{"ics", "shifts", otherDigits, "--worker", "a"};
        QTest::newRow("pdf other digits")
            << QStringList{"pdf", "shifts", otherDigits, "--worker", "a", "--out", "x.pdf"};
        // A one-digit day or month is refused in --from, as it is in the archive's dates.
        QTest::newRow("bad date") << QStringList{"shifts", "2025", "--worker", "a", "--from", "1/3/2025"};
        // Repeating an option is refused rather than the last value winning, for --worker as for
        // --out.
        QTest::newRow("repeated") << QStringList{"shifts", "2025", "--worker", "a", "--worker", "b"};
        QTest::newRow("unknown") << QStringList{"shifts", "2025", "--worker", "a", "--sede", "b"};
        QTest::newRow("pdf without out") << QStringList{"pdf", "shifts", "2025", "--worker", "a"};
        QTest::newRow("pdf short year") << QStringList{"pdf", "shifts", "25", "--worker", "a", "--out", "x.pdf"};
        QTest::newRow("pdf two outs") << QStringList{"pdf",   "shifts", "2025",  "--worker", "a",
                                                     "--out", "x.pdf",  "--out", "y.pdf"};
    }
    void cliRefusals()
    {
        QFETCH(QStringList, args);
        const CliResult r = runCommand(m_dir.path(), args);
        QCOMPARE(r.status, 2);
        QVERIFY(r.err.startsWith("norvalis-cli: "));
        QCOMPARE(r.text(), QString());
    }
};

QTEST_MAIN(TestMemberShifts)
#include "tst_membershifts.moc"
