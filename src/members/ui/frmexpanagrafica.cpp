/*
 * Shows the whole member archive in a read-only grid and writes it out as a spreadsheet file.
 * MemberGridModel holds the rows that fillGrid loads from the archive, and hands out each cell
 * from them only when the view asks. TfrmExpAnagrafica builds that model with the column titles,
 * kinds and widths taken from members::gridColumns. writeExport turns the model's rows into an
 * export table, passes it through the model's shown(), and writes it in the chosen format.
 */
#include "members/ui/frmexpanagrafica.h"

#include "kit/formkit.h"
#include "kit/services.h"
#include "members/memberrecord.h"
#include "storage/appdir.h"

#include <QTableView>
#include <QToolButton>

namespace {

// The header titles follow the order of members::gridColumns, the same list the constructor reads
// the widths from, so each title lines up with its width.
QStringList titles()
{
    QStringList t;
    for (const auto& column : members::gridColumns())
        t << QString::fromUtf8(column.title);
    return t;
}

}  // namespace

MemberGridModel::MemberGridModel(QObject* parent) : GridModel(titles(), parent) {}

void MemberGridModel::setRows(members::MemberRows rows)
{
    // The swap sits inside a model reset so attached views drop their cached row count and cells
    // before the new rows arrive.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int MemberGridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent index means a child, and children have no rows.
    return parent.isValid() ? 0 : m_rows.count();
}

QString MemberGridModel::cell(int row, int column) const
{
    return m_rows.cell(row, column);
}

TfrmExpAnagrafica::TfrmExpAnagrafica(QWidget* parent)
    : GridExportWindow(parent, QLatin1String(members::kExportFileName))
{
    model = new MemberGridModel(this);
    model->setColumnKinds(members::gridKinds());
    QList<int> widths;
    for (const auto& column : members::gridColumns())
        widths << column.width;
    layOut(QStringLiteral(" Esporta archivio anagrafico dei Soci in Microsoft Excel"), model, widths,
           QStringLiteral("expanagrafica"));
}

void TfrmExpAnagrafica::fillGrid(std::optional<ArchiveError>& failure)
{
    // Any archive failure is left in `failure` for GridExportWindow to handle; the grid gets
    // whatever rows loadRows returned.
    model->setRows(members::loadRows(AppDir::filePath(QLatin1String(members::kFileName)), &failure));
}

bool TfrmExpAnagrafica::writeExport()
{
    // The file name takes its extension from exportFormat(), so the path always matches the writer
    // chosen below.
    const QString path = AppDir::filePath(Xlsx::fileName(QLatin1String(members::kExportFileName), exportFormat()));
    const Spreadsheet::Table table = model->shown(members::exportTable(model->rows()));
    // Only the Xlsx format is given the column kinds; any other format goes through
    // Spreadsheet::writeFile with the table alone.
    if (exportFormat() == Xlsx::Format::Xlsx)
        return Xlsx::writeFile(path, table, members::exportKinds());
    return Spreadsheet::writeFile(path, table);
}

void showMemberExport(QWidget* owner)
{
    // The window lives on the stack, so it is destroyed as soon as runModal returns.
    TfrmExpAnagrafica window(owner);
    centre(&window, owner);
    Ui::runModal(window);
}
