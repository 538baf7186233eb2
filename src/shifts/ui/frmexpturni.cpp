/*
 * Opens the daily archive's export window. dailyExport packs the title, a key, the export file
 * name, the grid columns and kinds, a loader for the archive's rows and a writer into a
 * RowsExportWindow setup. The writer chooses XLSX or the other format. showDailyExport runs the
 * window modally on the stack, centred over its owner.
 */
#include "shifts/ui/frmexpturni.h"

#include "kit/formkit.h"
#include "kit/services.h"
#include "shifts/dailyrules.h"

namespace {

RowsExportWindow::Setup dailyExport(const QString& archivePath)
{
    return {QStringLiteral(" Esporta archivio turni di lavoro in Microsoft Excel"),
            QStringLiteral("expturni"),
            QLatin1String(daily::kExportFileName),
            daily::gridColumns(),
            daily::gridKinds(),
            [archivePath](std::optional<ArchiveError>* failure) { return daily::gridRows(archivePath, failure); },
            [](const QList<QStringList>& rows, Xlsx::Format format) {
                return format == Xlsx::Format::Xlsx ? daily::writeXlsxExport(rows) : daily::writeExport(rows);
            }};
}

}  // namespace

TfrmExpTurni::TfrmExpTurni(QWidget* parent, const QString& archivePath)
    : RowsExportWindow(parent, dailyExport(archivePath))
{
}

void showDailyExport(QWidget* owner, const QString& archivePath)
{
    TfrmExpTurni window(owner, archivePath);
    centre(&window, owner);
    Ui::runModal(window);
}
