/*
 * Sets up the shared rows-export window for Orari.pro: title, key, file name, the grid's columns
 * and sort kinds, a reader of the archive's rows, and a writer that picks the file kind.
 */
#include "hours/ui/frmexporari.h"

#include "kit/formkit.h"
#include "kit/services.h"
#include "hours/hoursrules.h"

namespace {

RowsExportWindow::Setup hoursExport()
{
    return {QStringLiteral(" Esporta archivio orari di lavoro in Microsoft Excel"),
            QStringLiteral("exporari"),
            QLatin1String(hours::kExportFileName),
            hours::gridColumns(),
            hours::gridKinds(),
            [](std::optional<ArchiveError>* failure) { return hours::gridRows(hours::archivePath(), failure); },
            [](const QList<QStringList>& rows, Xlsx::Format format) {
                // The same rows go to Orari_Lavoro.xlsx or to the .xls, by the format the user
                // chose.
                return format == Xlsx::Format::Xlsx ? hours::writeXlsxExport(rows) : hours::writeExport(rows);
            }};
}

}  // namespace

TfrmExpOrari::TfrmExpOrari(QWidget* parent) : RowsExportWindow(parent, hoursExport()) {}

void showHoursExport(QWidget* owner)
{
    // The window lives on the stack, so it is destroyed as soon as the modal run returns.
    TfrmExpOrari window(owner);
    centre(&window, owner);
    Ui::runModal(window);
}
