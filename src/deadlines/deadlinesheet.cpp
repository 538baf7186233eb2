/*
 * Turns a deadline record into the labelled rows of an information sheet and fills a report
 * template with them, under a fixed title and the Clock's current time. Text fields are shown
 * trimmed, and each flag as the yes or no text. rows() builds the content, design() sets up the
 * template with its preview options, and fill() writes the rows into such a template.
 */
#include "deadlines/deadlinesheet.h"

#include "storage/dates.h"
#include "storage/record.h"
#include "storage/textfield.h"

namespace DeadlineSheet {

namespace {

QString field(const Record& r, const char* name)
{
    return TextField::trimmed(r.text(QString::fromLatin1(name)));
}

QString yesNo(const Record& r, const char* name)
{
    // value_or(false): a flag the record cannot give is shown as the no text rather than left
    // blank.
    return r.flag(QString::fromLatin1(name)).value_or(false) ? TextField::YesText : TextField::NoText;
}

}  // namespace

QList<InfoSheet::Row> rows(const Record& d)
{
    // Twenty rows in a fixed order. The date joins Giorno, the month name and Anno with spaces, as
    // in "05 Marzo 2024". The time joins OreApp and MinutiApp with a colon.
    QList<InfoSheet::Row> rows{
        {QStringLiteral("Data scadenza:"),
         field(d, "Giorno") + QLatin1Char(' ') + field(d, "Mese") + QLatin1Char(' ') + field(d, "Anno")},
        {QStringLiteral("Ora appuntamento:"), field(d, "OreApp") + QLatin1Char(':') + field(d, "MinutiApp")},
        {QStringLiteral("Giorni preavviso:"), field(d, "Avviso")},
        {QStringLiteral("Pagatore:"), field(d, "Pagatore")},
        {QStringLiteral("Codice fiscale:"), field(d, "CodFisc")},
        {QStringLiteral("Numero tessera:"), field(d, "NumTessera")},
        {QStringLiteral("Carica ricoperta:"), field(d, "Carica")},
        {QStringLiteral("Tel. cellulare:"), field(d, "TelCel")},
        {QStringLiteral("Recapito preferenziale:"), field(d, "Recapito")},
        {QStringLiteral("Anticipo:"), field(d, "Anticipi")},
        {QStringLiteral("Importo complessivo dovuto:"), field(d, "Complessivo")},
        {QStringLiteral("Rateazione:"), field(d, "Rateazione")},
        {QStringLiteral("Beneficiario:"), field(d, "Beneficiario")},
        {QStringLiteral("Causale scadenza:"), field(d, "Dettagli")},
        {QStringLiteral("Modalit\u00E0 di pagamento:"), field(d, "Officina")},
        {QStringLiteral("Importo in euro:"), field(d, "Costo")},
        {QStringLiteral("Estremi ricevuta:"), field(d, "Contatto")},
        {QStringLiteral("Note:"), field(d, "Note")},
        {QStringLiteral("Appuntamento da confermare:"), yesNo(d, "DaConfermare")},
        {QStringLiteral("Pagamento effettuato:"), yesNo(d, "Effettuata")},
    };
    // Pads with single-space rows up to InfoSheet::RowCount. When there are already that many rows
    // or more, nothing is added.
    while (rows.size() < InfoSheet::RowCount)
        rows.push_back({QStringLiteral(" "), QStringLiteral(" ")});
    return rows;
}

Report::Template design(const QImage& logo)
{
    return InfoSheet::design(logo, Report::StandardPreview | Report::PreviewThumbnails | Report::PreviewPageNavigation);
}

void fill(Report::Template& sheet, const Record& deadline)
{
    // The sheet is stamped with Clock::now() at the moment of filling, not with any date taken
    // from the record.
    InfoSheet::fill(sheet, QStringLiteral("SCHEDA SCADENZA PAGAMENTO"), rows(deadline), Clock::now());
}

}  // namespace DeadlineSheet
