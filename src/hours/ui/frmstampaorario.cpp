/*
 * Prints a service-hours template: the print window gets a function that, each time it runs, fills
 * an HoursSheet from the source's template, or from an empty template built on the hours record
 * layout when no source was given.
 */
#include "hours/ui/frmstampaorario.h"

#include "hours/hoursrecord.h"
#include "hours/hourssheet.h"

namespace {

Record emptyTemplate()
{
    return Record(hours::recordLayout());
}

}  // namespace

TfrmStampaOrario::TfrmStampaOrario(QWidget* parent, HoursSource source)
    : ReportWindow(
        Mode::Print,
        [source = source ? std::move(source) : HoursSource(emptyTemplate)] { return HoursSheet::filled(source()); },
        QStringLiteral("Stampa della scheda corrente"),
        QStringLiteral("La scheda degli orari mostrata sullo schermo, salvata o no, viene stampata su un foglio "
                       "A4 orizzontale."),
        parent)
{
}
