/*
 * Provides the sortable grid model behind the export windows and the layout those windows share.
 * GridModel never moves its rows: it keeps m_order, a permutation from each on-screen line to a
 * given row, rebuilds it on sort and remaps persistent indexes, and a model reset clears it.
 * buildGridWindow lays out the toolbar, the format box, the grid, the path line and the hint bar,
 * and routes header clicks to sortByHeading. GridExportWindow takes those widgets in layOut, fills
 * its grid once at first show and remembers any read failure for Esporta. RowsExportWindow feeds
 * Setup's read and write functions through a NumberedRowsModel.
 */
#include "kit/gridwindow.h"

#include "kit/actions.h"
#include "kit/formkit.h"
#include "kit/frmguida.h"
#include "kit/exportflow.h"
#include "kit/services.h"
#include "storage/appdir.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString ReadyText = QStringLiteral("Esportazione archivio in Microsoft Excel.");
const QString FolderHint = QStringLiteral("Apre la cartella dei dati, dove viene scritto il file di Excel.");
const QString FormatHint = QStringLiteral("Sceglie il formato del file: .xls oppure .xlsx.");
constexpr int RowHeight = 21;

}  // namespace

GridModel::GridModel(QStringList titles, QObject* parent) : QAbstractTableModel(parent), m_titles(std::move(titles))
{
    // New rows come in their own order.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // The old permutation must go before the reset, since it could point past the new row
        // count.
        m_order.clear();
        // With no sort column, the next heading click sorts ascending.
        m_sortColumn = -1;
        m_sortOrder = Qt::AscendingOrder;
    });
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    // A valid parent means a child of a cell, and this flat table has none.
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cell(givenRow(index.row()), index.column());
    // Only column 0, the row number, is right-aligned.
    if (role == Qt::TextAlignmentRole && index.column() == 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections out of range fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_titles.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_titles.at(section);
    if (role == Qt::TextAlignmentRole)
        return int((section == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role == Qt::InitialSortOrderRole)
        return int(Qt::AscendingOrder);
    return {};
}

void GridModel::sort(int column, Qt::SortOrder order)
{
    // A column out of range leaves the order and the sort state unchanged.
    if (column < 0 || column >= columnCount())
        return;
    // When m_kinds is shorter than the columns, the missing ones sort as text.
    const GridOrder::Kind kind = m_kinds.value(column, GridOrder::Kind::Text);
    const int rows = rowCount();
    // The cells are read by given row, so every sort starts from the given order and not from the
    // order currently shown.
    std::vector<int> sorted = GridOrder::sortedRows(
        rows, kind, [this, column](int row) { return cell(row, column); }, order == Qt::DescendingOrder);

    // The layout signals bracket the change so views and selection models can follow the
    // persistent indexes moved between them.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selection and the current line follow their rows.
    const QModelIndexList before = persistentIndexList();
    QList<int> givenRows;
    givenRows.reserve(before.size());
    // The given rows are taken while the old m_order is still in force; after the assignment
    // below, givenRow would map through the new order.
    for (const QModelIndex& index : before)
        givenRows << givenRow(index.row());
    m_order = std::move(sorted);
    m_sortColumn = column;
    m_sortOrder = order;
    std::vector<int> shownAt(m_order.size());
    for (std::size_t shown = 0; shown < m_order.size(); ++shown)
        shownAt[std::size_t(m_order[shown])] = int(shown);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after << index(shownAt[std::size_t(givenRows.at(i))], before.at(i).column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void GridModel::sortByHeading(int column)
{
    // Only a repeat click on the column already sorted ascending reverses it; clicking column 2
    // three times gives ascending, descending, then ascending again.
    const bool reverse = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder;
    sort(column, reverse ? Qt::DescendingOrder : Qt::AscendingOrder);
}

Spreadsheet::Table GridModel::shown(Spreadsheet::Table table) const
{
    // With no sort applied, the table's rows are already in the order shown.
    if (m_order.empty())
        return table;
    // The row accessor now takes a line shown: index 0 reads given row order[0]. The lambda holds
    // its own copy of the order, so a later sort does not change a table already returned.
    table.row = [given = std::move(table.row), order = m_order](int index) { return given(order[std::size_t(index)]); };
    return table;
}

Xlsx::Format chosenFormat(const QComboBox* formats)
{
    // Any item data other than the xlsx value falls back to xls.
    return formats->currentData().toInt() == int(Xlsx::Format::Xlsx) ? Xlsx::Format::Xlsx : Xlsx::Format::Xls;
}

QString exportPathText(const QString& fileName)
{
    // The name is resolved in the data folder, made absolute and written with the platform's
    // separators.
    return QStringLiteral("File: ")
           + QDir::toNativeSeparators(QFileInfo(AppDir::filePath(fileName)).absoluteFilePath());
}

void styleReadOnlyGrid(QTableView* grid)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    // Fixed section sizing keeps every row at RowHeight whatever its content.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    grid->horizontalHeader()->setHighlightSections(false);
    // The last column is not stretched, so the caller's widths hold exactly.
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->setFont(QFont(QStringLiteral("Verdana"), 8));
    grid->setStyleSheet(QStringLiteral(
        "QTableView { gridline-color: #D5DDE7; alternate-background-color: #F4F7FB; "
        "  selection-background-color: #FCE3C4; selection-color: black; }"
        "QHeaderView::section { background: #E8EEF5; color: #1F4E79; font: bold 8pt 'Verdana'; "
        "  border: none; border-right: 1px solid #CFD8E3; border-bottom: 1px solid #CFD8E3; padding: 2px 4px; }"));
}

GridWindow buildGridWindow(QDialog* window, const QString& caption, GridModel* model, const QList<int>& widths,
                           const QString& helpTopic, const QString& exportFile)
{
    prepareWindow(window, caption);
    // Value-initialisation leaves every pointer null until it is set below.
    GridWindow w{};

    ScreenToolbar bar(window);
    w.cmdEsporta = bar.add("cmdEsporta", "excel", QStringLiteral("Esporta"));
    // The format of the file, beside the button that writes it; each window
    // opens on .xls.
    w.cboFormato = new QComboBox(bar.frame());
    w.cboFormato->setObjectName(QStringLiteral("cboFormato"));
    w.cboFormato->addItem(QStringLiteral(".xls"), int(Xlsx::Format::Xls));
    w.cboFormato->addItem(QStringLiteral(".xlsx"), int(Xlsx::Format::Xlsx));
    w.cboFormato->setCurrentIndex(0);
    w.cboFormato->setAccessibleName(QStringLiteral("Formato del file esportato"));
    w.cboFormato->setToolTip(FormatHint);
    w.cboFormato->setFocusPolicy(Qt::StrongFocus);
    // Its label names it to screen readers too.
    auto* formatLabel = new QLabel(QStringLiteral("Formato:"), bar.frame());
    formatLabel->setObjectName(QStringLiteral("lblFormato"));
    formatLabel->setBuddy(w.cboFormato);
    bar.addWidget(formatLabel);
    bar.addWidget(w.cboFormato);
    bar.addStretch();
    w.cmdGuida = bar.add("cmdGuida", "guida", QStringLiteral("Guida"));
    w.cmdEsci = bar.add("cmdEsci", "esci", QStringLiteral("Esci"));

    w.grid = new QTableView(window);
    w.grid->setObjectName(QStringLiteral("grdRecords"));
    w.grid->setAccessibleName(QStringLiteral("Tabella delle schede"));
    w.grid->setModel(model);
    styleReadOnlyGrid(w.grid);
    // Widths apply from column 0 in order; columns without a width keep the view's default.
    for (int c = 0; c < widths.size(); ++c)
        w.grid->setColumnWidth(c, widths.at(c));
    // The header shows the order; the clicks go to the model, which keeps it
    // (the view's own sorting would sort by column 0 at once).
    QHeaderView* header = w.grid->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Section -1 marks no column, which matches the given order the model starts in.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    // The indicator is read back from the model after sorting, so it shows the model's state; a
    // second click on a column shows it descending.
    QObject::connect(header, &QHeaderView::sectionClicked, window, [model, header](int column) {
        model->sortByHeading(column);
        header->setSortIndicator(model->sortColumn(), model->sortOrder());
    });

    w.lblPercorso = new QLabel(exportPathText(exportFile), window);
    w.lblPercorso->setObjectName(QStringLiteral("lblPercorso"));
    w.lblPercorso->setTextInteractionFlags(Qt::TextSelectableByMouse);
    w.lblPercorso->setFont(QFont(QStringLiteral("Verdana"), 8));
    w.cmdCartella = new QToolButton(window);
    w.cmdCartella->setObjectName(QStringLiteral("cmdCartella"));
    w.cmdCartella->setText(QStringLiteral("Apri cartella"));
    w.cmdCartella->setIcon(QIcon(QStringLiteral(":/icons/cartella.svg")));
    w.cmdCartella->setIconSize(QSize(20, 20));
    w.cmdCartella->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    w.cmdCartella->setAutoRaise(true);

    w.panInfo = hintBarLabel(ReadyText, window);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(w.lblPercorso, 1);
    fileRow->addWidget(w.cmdCartella);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addWidget(w.grid);
    body->addLayout(fileRow);
    stackScreen(window, bar.frame(), body, w.panInfo);
    window->resize(1000, 600);

    // The hint texts are keyed by the object names set above.
    w.hints = new HintBar(w.panInfo, window);
    w.hints->add({
        {"cmdEsporta", ExportFlow::ButtonHint},
        {"cboFormato", FormatHint},
        {"cmdCartella", FolderHint},
        {"cmdGuida", QStringLiteral("Visualizza la pagina della guida sensibile al contesto.")},
        {"cmdEsci", QStringLiteral("Esci da questo ambiente di lavoro.")},
    });

    // The topic is captured by value, so the button keeps working after the caller's string is
    // gone.
    Actions::onClick(w.cmdGuida, window, [window, helpTopic] { showHelp(window, helpTopic); });
    Actions::onClick(w.cmdEsci, window, &QDialog::reject);
    return w;
}

GridExportWindow::GridExportWindow(QWidget* parent, QString exportFile)
    : QDialog(parent), m_exportFile(std::move(exportFile))
{
}

void GridExportWindow::layOut(const QString& caption, GridModel* model, const QList<int>& widths,
                              const QString& helpTopic)
{
    // Subclass constructors must call layOut; the slots and showExportPath use the widget pointers
    // copied here.
    const GridWindow w = buildGridWindow(this, caption, model, widths, helpTopic, m_exportFile);
    grdRecords = w.grid;
    cmdEsporta = w.cmdEsporta;
    cboFormato = w.cboFormato;
    cmdGuida = w.cmdGuida;
    cmdEsci = w.cmdEsci;
    lblPercorso = w.lblPercorso;
    cmdCartella = w.cmdCartella;
    panInfo = w.panInfo;
    Actions::onClick(cmdEsporta, this, &GridExportWindow::cmdEsportaClick);
    Actions::onClick(cmdCartella, this, &GridExportWindow::cmdCartellaClick);
    // Changing the format refreshes the path line and the folder button's description.
    connect(cboFormato, &QComboBox::currentIndexChanged, this, &GridExportWindow::showExportPath);
    // The first call shows the file name for the format selected from the start.
    showExportPath();
}

Xlsx::Format GridExportWindow::exportFormat() const
{
    return chosenFormat(cboFormato);
}

QString GridExportWindow::exportFileName() const
{
    // The name comes from the stored file name combined with the format in the drop-down.
    return Xlsx::fileName(m_exportFile, exportFormat());
}

void GridExportWindow::showExportPath()
{
    lblPercorso->setText(exportPathText(exportFileName()));
    // "Apri cartella" opens the folder the chosen file goes to.
    cmdCartella->setAccessibleDescription(lblPercorso->text());
}

void GridExportWindow::cmdCartellaClick()
{
    // The button opens the data folder itself, not the exported file.
    TMisc::Open(ShellOpen::file(AppDir::path()), this);
}

void GridExportWindow::cmdEsportaClick()
{
    // ExportFlow runs this writer. With a stored read failure it throws that error, so writeExport
    // never writes a grid that stopped short.
    ExportFlow::runWith(this, exportFileName(), [this] {
        if (m_failure)
            throw *m_failure;
        return writeExport();
    });
}

void GridExportWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The grid is filled only at the first show; later shows keep the rows and any failure already
    // recorded.
    if (m_filled)
        return;
    m_filled = true;
    // A wait cursor covers the read, which can take a while for a large archive.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fillGrid(m_failure);
    QApplication::restoreOverrideCursor();
}

NumberedRowsModel::NumberedRowsModel(QStringList titles, QObject* parent) : GridModel(std::move(titles), parent) {}

// The reset signals also fire GridModel's handler, which clears any sort order.
void NumberedRowsModel::setRows(QList<QStringList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int NumberedRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QString NumberedRowsModel::cell(int row, int column) const
{
    // The number is the row's place among the rows given.
    return column == 0 ? QString::number(row + 1) : m_rows.at(row).value(column - 1);
}

RowsExportWindow::RowsExportWindow(QWidget* parent, Setup setup)
    : GridExportWindow(parent, setup.exportFile), m_setup(std::move(setup))
{
    QStringList titles;
    QList<int> widths;
    // Titles and widths follow the Setup's column order, the number column included.
    for (const Spreadsheet::HeaderCell& column : m_setup.columns) {
        titles << column.title;
        widths << column.width;
    }
    // The model is parented to the window and is destroyed with it.
    model = new NumberedRowsModel(titles, this);
    model->setColumnKinds(m_setup.kinds);
    // Laying out in the constructor means the widgets exist before showEvent triggers fillGrid.
    layOut(m_setup.caption, model, widths, m_setup.helpTopic);
}

void RowsExportWindow::fillGrid(std::optional<ArchiveError>& failure)
{
    // The reader gets the failure's address, so a partial read is recorded for cmdEsportaClick.
    model->setRows(m_setup.read(&failure));
}

bool RowsExportWindow::writeExport()
{
    // The file's rows follow the grid's on-screen order; with the grid sorted as {2,0,1}, given
    // row 2 is written first.
    return m_setup.write(model->shown(model->rows()), exportFormat());
}
