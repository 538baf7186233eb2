#pragma once
// The shape of the export windows: the toolbar with "Esporta" and the format
// drop-down beside it, "Guida" and "Esci", a read-only grid (model/view, alternating rows, rows 21 high) that
// sorts by a column when its heading is clicked, the full path of the file
// the window writes with "Apri cartella" beside it, and the hint bar. Each
// window supplies its model, its column widths, its help topic, how its grid
// is filled and how its file is written.

#include "output/gridorder.h"
#include "output/spreadsheet.h"
#include "output/xlsxexport.h"
#include "storage/archiveerror.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class HintBar;
class QAbstractItemModel;
class QComboBox;
class QLabel;
class QTableView;
class QToolButton;

// The rows of an export window's grid under their column titles: column 0
// holds the row's number, right-aligned under a right-aligned title. A grid
// supplies its row count and its cells, in the order its rows were given.
// The grid shows them in that order until it is sorted by a column (see
// GridOrder); new rows bring that order back.
class GridModel : public QAbstractTableModel {
public:
    GridModel(QStringList titles, QObject* parent);

    // How each column sorts; a column not given sorts as text.
    void setColumnKinds(QList<GridOrder::Kind> kinds) { m_kinds = std::move(kinds); }

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Shows the rows in the order of `column`; the selection stays on its row.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The column the rows are shown in the order of; -1 for the given order.
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    // A click on the heading of `column`: its order, ascending first, or the
    // reverse when the rows are in its order already.
    void sortByHeading(int column);

    // The row given at `shown`, the line of the grid.
    int givenRow(int shown) const { return m_order.empty() ? shown : m_order[std::size_t(shown)]; }
    // The given rows in the order shown (nothing for the given order).
    const std::vector<int>& shownOrder() const { return m_order; }
    // A table whose rows are those of `table` (in the given order) as shown.
    Spreadsheet::Table shown(Spreadsheet::Table table) const;
    // The same for rows held in a list.
    template <typename Row>
    QList<Row> shown(const QList<Row>& rows) const
    {
        if (m_order.empty())
            return rows;
        QList<Row> out;
        out.reserve(rows.size());
        for (int given : m_order)
            out.push_back(rows.at(given));
        return out;
    }

protected:
    // The cell of the given row `row`.
    virtual QString cell(int row, int column) const = 0;

private:
    QStringList m_titles;
    QList<GridOrder::Kind> m_kinds;
    std::vector<int> m_order;  // given rows in the order shown; empty: as given
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

struct GridWindow {
    QTableView* grid;
    QToolButton* cmdEsporta;
    QComboBox* cboFormato;  // ".xls" (the default) or ".xlsx"
    QToolButton* cmdGuida;
    QToolButton* cmdEsci;
    QLabel* lblPercorso;       // "File: " and the full path of the file written
    QToolButton* cmdCartella;  // "Apri cartella": the data folder in the desktop's file manager
    QLabel* panInfo;
    HintBar* hints;
};

// The text under an export grid that says where its file goes.
QString exportPathText(const QString& fileName);
// The format an export window's drop-down shows.
Xlsx::Format chosenFormat(const QComboBox* formats);

// The look of the program's read-only grids: Verdana 8 pt, rows 21 high in
// alternating colours, whole rows selected one at a time, no row header.
void styleReadOnlyGrid(QTableView* grid);

// Lays the shape out in `window` (captioned `caption`) for the file
// `exportFile` of the data folder; "Guida" opens the help topic `helpTopic`,
// "Apri cartella" the data folder and "Esci" closes the window. A click on a
// heading sorts `model` by its column (GridModel::sortByHeading).
GridWindow buildGridWindow(QDialog* window, const QString& caption, GridModel* model, const QList<int>& widths,
                           const QString& helpTopic, const QString& exportFile);

// An export window: its grid is filled when the window first shows, and
// "Esporta" runs the export dialogue around the window's own writer. A grid
// that stopped short (the archive could not be read whole) is not written
// over an earlier export: the archive's failure message is shown instead.
class GridExportWindow : public QDialog {
    Q_OBJECT
public:
    // `exportFile`: the file's name in the data folder.
    GridExportWindow(QWidget* parent, QString exportFile);

    // Set by layOut().
    QTableView* grdRecords = nullptr;
    QToolButton* cmdEsporta = nullptr;
    QComboBox* cboFormato = nullptr;
    QToolButton* cmdGuida = nullptr;
    QToolButton* cmdEsci = nullptr;
    QLabel* lblPercorso = nullptr;
    QToolButton* cmdCartella = nullptr;
    QLabel* panInfo = nullptr;

public slots:
    void cmdEsportaClick();
    void cmdCartellaClick();

protected:
    // Lays the window out (see buildGridWindow) with "Esporta" connected.
    void layOut(const QString& caption, GridModel* model, const QList<int>& widths, const QString& helpTopic);
    // Fills the grid; a failure that stops the filling goes to `failure`.
    virtual void fillGrid(std::optional<ArchiveError>& failure) = 0;
    // Writes the file from the grid's rows in the format chosen
    // (exportFormat()); false when it cannot be written.
    virtual bool writeExport() = 0;
    Xlsx::Format exportFormat() const;
    void showEvent(QShowEvent* event) override;

private:
    // The file of the chosen format in the data folder.
    QString exportFileName() const;
    void showExportPath();

    QString m_exportFile;  // the .xls
    bool m_filled = false;
    std::optional<ArchiveError> m_failure;  // why the grid stopped short
};

// A grid of rows of texts: "N." (the row's number) then each row's cells.
class NumberedRowsModel : public GridModel {
public:
    NumberedRowsModel(QStringList titles, QObject* parent);

    void setRows(QList<QStringList> rows);
    const QList<QStringList>& rows() const { return m_rows; }
    int rowCount(const QModelIndex& parent = {}) const override;

protected:
    QString cell(int row, int column) const override;

private:
    QList<QStringList> m_rows;
};

// An export window whose grid is an archive's rows of texts, as the core
// reads them for the spreadsheet file: its columns ("N." first) with their
// widths, how the rows are read and how the file is written from them.
class RowsExportWindow : public GridExportWindow {
    Q_OBJECT
public:
    using ReadRows = std::function<QList<QStringList>(std::optional<ArchiveError>* failure)>;
    using WriteRows = std::function<bool(const QList<QStringList>& rows, Xlsx::Format format)>;
    struct Setup {
        QString caption;
        QString helpTopic;
        QString exportFile;  // its name (.xls) in the data folder
        QList<Spreadsheet::HeaderCell> columns;
        QList<GridOrder::Kind> kinds;  // how each column sorts
        ReadRows read;
        WriteRows write;
    };
    RowsExportWindow(QWidget* parent, Setup setup);

    NumberedRowsModel* model;

protected:
    void fillGrid(std::optional<ArchiveError>& failure) override;
    bool writeExport() override;

private:
    Setup m_setup;
};
