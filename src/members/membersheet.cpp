/*
 * Turns a member record into the labelled rows of a member sheet and passes them, with a title and
 * the current time, to InfoSheet::fill. Each value is the field's text trimmed, and the rows come
 * in the order listed in rows.
 */
#include "members/membersheet.h"

#include "storage/dates.h"
#include "storage/record.h"

namespace MemberSheet {

namespace {

QString field(const Record& r, const char* name)
{
    // Field names are ASCII, so fromLatin1 gives them unchanged. Trimming keeps blanks at the ends
    // of the stored text off the sheet.
    return r.text(QString::fromLatin1(name)).trimmed();
}

}  // namespace

QList<Row> rows(const Record& m)
{
    // The birth row joins town and province with one blank and the residence row with two. The
    // parts are trimmed before joining, so an empty town with province "RM" gives " RM".
    return {
        {QStringLiteral("Cognome e nome:"), field(m, "Tesserato")},
        {QStringLiteral("Carica ricoperta:"), field(m, "Carica")},
        {QStringLiteral("Tessera n."), field(m, "NumTessera")},
        {QStringLiteral("Data rilascio:"), field(m, "DataRil")},
        {QStringLiteral("Data scadenza:"), field(m, "DataScade")},
        {QStringLiteral("Data di nascita:"), field(m, "DataNasc")},
        {QStringLiteral("Comune di nascita:"), field(m, "ComuneNasc") + QLatin1Char(' ') + field(m, "ProvNasc")},
        {QStringLiteral("Comune di residenza:"), field(m, "ComuneRes") + QLatin1String("  ") + field(m, "ProvRes")},
        {QStringLiteral("CAP:"), field(m, "CapRes")},
        {QStringLiteral("Via e numero civico:"), field(m, "IndirizzoRes")},
        {QStringLiteral("Titoli posseduti:"), field(m, "Titoli")},
        {QStringLiteral("Tel. casa:"), field(m, "TelCasa")},
        {QStringLiteral("Tel. ufficio:"), field(m, "TelUff")},
        {QStringLiteral("Tel. cellulare:"), field(m, "TelCel")},
        {QStringLiteral("Recapito preferenziale:"), field(m, "Recapito")},
        {QStringLiteral("Fax:"), field(m, "Fax")},
        {QStringLiteral("E-mail:"), field(m, "Email")},
        {QStringLiteral("Codice Fiscale:"), field(m, "CodFisc")},
        {QStringLiteral("Carta di credito n."), field(m, "Carta")},
        {QStringLiteral("Scadenza carta di credito:"), field(m, "ScadeCarta")},
        {QStringLiteral("Partita IVA:"), field(m, "PartitaIva")},
        {QStringLiteral("IBAN:"), field(m, "Iban")},
        {QStringLiteral("Intestatario C/C:"), field(m, "Intestatario")},
        {QStringLiteral("Note:"), field(m, "Note")},
    };
}

void fill(Report::Template& sheet, const Record& member)
{
    // Clock::now() is read on each call, so each filled sheet gets the time of its own call.
    InfoSheet::fill(sheet, QStringLiteral("SCHEDA ANAGRAFICA SOCIO"), rows(member), Clock::now());
}

}  // namespace MemberSheet
