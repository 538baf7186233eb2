/*
 * Print and preview windows for the daily table, alike except for the Mode they give ReportWindow.
 * Their sheet is a factory that calls the source and fills a DailySheet each time ReportWindow
 * asks for it.
 */
#include "shifts/ui/frmstampaturno.h"

#include "shifts/dailysheet.h"
#include "shifts/shiftrecords.h"

namespace {

const QString Title = QStringLiteral("Tabella dei turni corrente");
const QString Text = QStringLiteral("La tabella dei turni mostrata sullo schermo, salvata o no, su un foglio A4 "
                                    "orizzontale.");

ReportWindow::Sheet sheetOf(DailySource source)
{
    // With no source given, the sheet is filled from a Record built from the daily layout alone.
    if (!source)
        source = [] { return Record(shifts::dailyLayout()); };
    // The source is moved into the lambda and is called only when the sheet is built.
    return [source = std::move(source)] { return DailySheet::filled(source()); };
}

}  // namespace

TfrmStampaTurno::TfrmStampaTurno(QWidget* parent, DailySource source)
    : ReportWindow(Mode::Print, sheetOf(std::move(source)), Title, Text, parent)
{
}

TfrmAnteprimaTurno::TfrmAnteprimaTurno(QWidget* parent, DailySource source)
    : ReportWindow(Mode::Preview, sheetOf(std::move(source)), Title, Text, parent)
{
}
