/*
 * Turns a member's shifts into calendar events and writes them to an .ics file in the data folder.
 * events() converts each Shift through membershifts::timedSpan and counts the shifts without a
 * span as left out. write() builds the events, reports the path and counts through `written`, and
 * then writes the file. The overload without shifts first reads them with forWorker.
 * writtenMessage() turns the counts into the window's text.
 */
#include "shifts/shiftcalendar.h"

#include "storage/appdir.h"
#include "storage/dates.h"
#include "storage/textfield.h"

#include <QDir>

namespace shiftcalendar {

QString fileName(const QString& name, const QString& year)
{
    QString safe = TextField::trimmed(name);
    // Example: " Anna Maria/2 " for 2024 gives "Turni_Anna_Maria_2_2024.ics". Accented letters
    // count as letters and are kept.
    for (QChar& c : safe)
        if (!c.isLetterOrNumber() && c != u'-')
            c = u'_';
    return QStringLiteral("Turni_") + safe + u'_' + year.trimmed() + QStringLiteral(".ics");
}

QString uid(const membershifts::Shift& shift, const QString& year, const QString& name)
{
    // The name is hashed trimmed and with A-Z lowered, so "Rossi" and " ROSSI " give the same
    // UIDs.
    const QString hash = CalendarFile::shortHash(TextField::asciiLower(TextField::trimmedView(name)));
    QString id =
        QStringLiteral("turno-%1-%2%3-%4")
            .arg(year.trimmed(), shift.kind == membershifts::Kind::Daily ? QStringLiteral("g") : QStringLiteral("s"))
            .arg(shift.position)
            .arg(shift.row);
    // One weekly row yields up to seven shifts, so the day is added as 1..7 to keep their UIDs
    // apart. Example: daily table 3, row 5 in 2024 gives "turno-2024-g3-5-<hash>@norvalis".
    if (shift.kind == membershifts::Kind::Weekly)
        id += QStringLiteral("-%1").arg(shift.day + 1);
    return id + u'-' + hash + QStringLiteral("@norvalis");
}

QString calendarName(const QString& name)
{
    return QStringLiteral("Turni di ") + TextField::trimmed(name);
}

Events events(const QList<membershifts::Shift>& shifts, const QString& year, const QString& name)
{
    Events made;
    for (const membershifts::Shift& shift : shifts) {
        const std::optional<membershifts::Span> span = membershifts::timedSpan(shift);
        if (!span) {
            ++made.leftOut;
            continue;
        }
        CalendarFile::Event event;
        event.uid = uid(shift, year, name);
        // Only the start's date is stored. The end keeps just its time, even when timedSpan moved
        // it to the next day.
        event.date = span->start.date();
        event.start = span->start.time();
        event.end = span->end.time();
        // Without an activity, which is the case for every weekly shift, the summary is the table
        // name alone.
        event.summary = shift.activity.isEmpty() ? shift.table : shift.activity + QStringLiteral(" - ") + shift.table;
        event.location = shift.site;
        event.description = QStringLiteral("Turno di %1 nella tabella %2 \"%3\" (scheda %4, fascia %5)")
                                .arg(TextField::trimmed(name), membershifts::kindName(shift.kind), shift.table)
                                .arg(shift.position)
                                .arg(shift.row);
        made.events.push_back(event);
    }
    return made;
}

bool write(const QList<membershifts::Shift>& shifts, const QString& year, const QString& name, Written* written,
           QString* error)
{
    const Events made = events(shifts, year, name);
    const QString path = AppDir::filePath(fileName(name, year));
    if (written)
        *written = Written{path, static_cast<int>(made.events.size()), made.leftOut};
    return CalendarFile::write(path, made.events, Clock::now(), calendarName(name), error);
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
