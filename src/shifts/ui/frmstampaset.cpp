/*
 * Print and preview windows for the weekly table, alike except for the Mode they give
 * ReportWindow. Their sheet is a factory that reads the source and fills a WeeklySheet each time
 * it is called.
 */
#include "shifts/ui/frmstampaset.h"

#include "shifts/shiftrecords.h"
#include "shifts/weeklysheet.h"

namespace {

const QString Title = QStringLiteral("Tabella dei turni settimanale corrente");
const QString Text = QStringLiteral("La settimana mostrata sullo schermo, salvata o no, su un foglio A4 orizzontale.");

ReportWindow::Sheet sheetOf(WeeklySource source)
{
    // With no source given, the sheet is filled from a Record built from the weekly layout alone.
    if (!source)
        source = [] { return Record(shifts::weeklyLayout()); };
    // source() runs only when the returned sheet is called, not here.
    return [source = std::move(source)] { return WeeklySheet::filled(source()); };
}

}  // namespace

TfrmStampaSet::TfrmStampaSet(QWidget* parent, WeeklySource source)
    : ReportWindow(Mode::Print, sheetOf(std::move(source)), Title, Text, parent)
{
}

TfrmAnteprimaSet::TfrmAnteprimaSet(QWidget* parent, WeeklySource source)
    : ReportWindow(Mode::Preview, sheetOf(std::move(source)), Title, Text, parent)
{
}
