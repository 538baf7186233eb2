/*
 * Turns each deadline of one year's archive into a calendar event, writes them all into one file
 * in the data folder, and phrases the result for the user. exportCalendar reads the organization's
 * name once, hashes it, and scans the archive, passing each record and its position to
 * calendarEvent. A record without a parseable Data is counted as skipped rather than stopping the
 * export. A failed write is returned in writeError, not thrown; calendarSavedMessage reports the
 * path and the counts and does not read writeError.
 */
#include "deadlines/deadlinecalendar.h"

#include "cards/cardsettings.h"
#include "deadlines/deadlinerecord.h"
#include "storage/appdir.h"
#include "storage/archive.h"
#include "storage/dates.h"
#include "storage/textfield.h"

#include <QDir>

namespace deadlines {
namespace {

QString field(const RecordView& record, const char* name)
{
    return TextField::trimmed(record.text(QString::fromLatin1(name)));
}

bool isYes(const RecordView& record, const char* name)
{
    // Compared after trimming, so any other text, empty included, counts as no.
    return field(record, name) == QStringLiteral("S\u00EC");
}

QString stateText(const RecordView& record)
{
    QString state = isYes(record, "Effettuata") ? QStringLiteral("pagamento effettuato")
                                                : QStringLiteral("pagamento da effettuare");
    if (isYes(record, "DaConfermare"))
        state += QStringLiteral(", appuntamento da confermare");
    return state;
}

}  // namespace

QString calendarFileName(const QString& year)
{
    return QStringLiteral("Scadenzario_") + year + QStringLiteral(".ics");
}

std::optional<CalendarFile::Event> calendarEvent(const RecordView& record, int position, const QString& year,
                                                 const QString& organizationHash)
{
    const std::optional<QDate> date = Dates::parse(field(record, "Data"));
    if (!date)
        return std::nullopt;
    CalendarFile::Event event;
    // Year, archive position and organization hash make the UID, so exporting the same archive
    // again gives the same UID at the same position; year "2025", position 3 and hash h give
    // "scadenza-2025-3-h@norvalis".
    event.uid = QStringLiteral("scadenza-%1-%2-%3@norvalis").arg(year).arg(position).arg(organizationHash);
    event.date = *date;
    const QString ora = field(record, "Ora");
    const QTime time = QTime::fromString(ora, QStringLiteral("hh:mm"));
    // "00:00" is treated like an empty or invalid Ora: no start or end is set and the event stays
    // all day. "09:30" gives 09:30 to 10:30, and QTime wraps past midnight, so "23:30" ends at
    // 00:30.
    if (time.isValid() && ora != QLatin1String("00:00")) {
        event.start = time;
        event.end = time.addSecs(3600);
    }
    event.summary = field(record, "Dettagli") + QStringLiteral(" - ") + field(record, "Pagatore");
    event.description = QStringLiteral("Beneficiario: ") + field(record, "Beneficiario")
                        + QStringLiteral("\nImporto in euro: ") + field(record, "Costo") + QStringLiteral("\nStato: ")
                        + stateText(record);
    bool ok = false;
    const int notice = field(record, "Avviso").toInt(&ok);
    // An Avviso that is not a whole number, or is zero or negative, gives 0, no alarm.
    event.alarmDaysBefore = ok && notice > 0 ? notice : 0;
    return event;
}

CalendarExport exportCalendar(const QString& archivePath, const QString& year, const QDateTime& stamp)
{
    // Hashed once per export from the trimmed name, so every event of the file carries the same
    // hash.
    const QString hash = CalendarFile::shortHash(TextField::trimmed(Cards::loadOrganization().name));
    QList<CalendarFile::Event> events;
    CalendarExport done;
    Archive(archivePath, recordLayout()).scanViews([&](int position, const RecordView& record) {
        if (std::optional<CalendarFile::Event> event = calendarEvent(record, position, year, hash))
            events.push_back(*event);
        else
            ++done.skipped;
    });
    // Set only after the scan; an ArchiveError from the scan leaves this function before anything
    // is written.
    done.path = AppDir::filePath(calendarFileName(year));
    done.events = static_cast<int>(events.size());
    QString error;
    // writeError stays empty when the write succeeds.
    if (!CalendarFile::write(done.path, events, stamp, QStringLiteral("Scadenzario ") + year, &error))
        done.writeError = error;
    return done;
}

QString calendarSavedMessage(const CalendarExport& done)
{
    QString text = QStringLiteral("Il calendario delle scadenze \u00E8 stato salvato nel file ")
                   + QDir::toNativeSeparators(done.path) + QStringLiteral(" (")
                   + (done.events == 1 ? QStringLiteral("1 scadenza") : QString::number(done.events) + " scadenze")
                   + QStringLiteral(").");
    // The note on skipped records follows a blank line and appears only when at least one was left
    // out.
    if (done.skipped > 0)
        text += QStringLiteral("\r\n\r\n") + QString::number(done.skipped)
                + QStringLiteral(" schede senza una data valida non sono state incluse.");
    return text;
}

}  // namespace deadlines
