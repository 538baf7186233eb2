/*
 * Lets the user pick a CSV file, match each of its columns to a member field, preview the result
 * and then append every row as a new member. loadFile reads the file into m_file and guesses an
 * ImportMapping from its header. showFile builds one drop-down per file column in grdColonne; each
 * user choice updates m_mapping and calls refresh, which sets the drop-downs from the mapping and
 * rebuilds ImportPreviewModel. btnImportaClick first reads the file again, then plans the import,
 * and appends the records only when the plan has neither a refusal nor failing rows. It reports
 * the count and first position through importedCount and firstPosition, which importMembers reads
 * after the modal loop.
 */
#include "members/ui/frmimporta.h"

#include "kit/actions.h"
#include "kit/formkit.h"
#include "kit/services.h"
#include "kit/gridwindow.h"
#include "members/memberrecord.h"
#include "storage/appdir.h"
#include "storage/archiveerror.h"
#include "storage/textfield.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString ReadyText = QStringLiteral("Importazione di nuove schede da un file CSV.");
const QString BrowseTitle = QStringLiteral("Selezionare il file CSV da importare:");
const QString BrowseFilter = QStringLiteral("File CSV (*.csv *.txt);;Tutti i file (*.*)");
const QString NotImportedText = QStringLiteral("(non importare)");

// The title of a field in the preview: its own target's title.
QString fieldTitle(const QString& field)
{
    for (const members::ImportTarget& target : members::importTargets())
        if (target.fields == QStringList{field})
            return target.title;
    return field;
}

QLabel* sectionLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(QFont(QStringLiteral("Verdana"), 9, QFont::Bold));
    label->setStyleSheet(QStringLiteral("color: #1F4E79;"));
    return label;
}

// These buttons are not auto-default, so giving one of them focus does not make it the dialog's
// default button for Enter.
QPushButton* button(const char* name, const QString& text, int width, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setMinimumSize(width, 28);
    return b;
}

}  // namespace

// The first rows of the file as the member fields will hold them: the
// line of the file, then each field a column fills (and the days of notice,
// which every new member has).
class ImportPreviewModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Columns and rows are rebuilt from scratch inside a model reset. A null table leaves the
    // preview with only the line-number column and no rows.
    void show(const Csv::Table* table, const members::ImportMapping& mapping)
    {
        beginResetModel();
        m_fields.clear();
        m_rows.clear();
        if (table) {
            // Preavviso is put into `mapped` up front, so that field survives the filter below
            // even when no file column is mapped to it.
            QStringList mapped{QStringLiteral("Preavviso")};
            for (int c = 0; c < mapping.columnCount(); ++c)
                if (mapping.target(c) != members::NotImported)
                    mapped += members::importTargets().at(mapping.target(c)).fields;
            // The loop runs over the record layout rather than over `mapped`. This puts the
            // columns in the record's field order instead of the file's, and lists a field only
            // once when two columns fill it.
            for (const QString& field : members::recordLayout().fieldNames())
                if (mapped.contains(field))
                    m_fields << field;
            // Row 0 is the header, so data starts at 1. Blank rows are skipped without counting:
            // if the first 23 data rows include 3 blank ones, the preview shows 20 rows ending at
            // the 23rd.
            for (qsizetype r = 1; r < table->rows.size() && m_rows.size() < TfrmImporta::PreviewRows; ++r) {
                const Csv::Row& row = table->rows.at(r);
                if (members::isBlankRow(row))
                    continue;
                const members::FieldTexts texts = members::importTexts(row, mapping);
                // The first cell is row.line, the row's line in the file as Csv reports it, rather
                // than the loop index r.
                QStringList cells{QString::number(row.line)};
                for (const QString& field : m_fields)
                    cells << TextField::trimmed(texts.value(field));
                m_rows << cells;
            }
        }
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        // There is one extra column in front of the fields, for the line.
        return parent.isValid() ? 0 : int(m_fields.size()) + 1;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return m_rows.at(index.row()).value(index.column());
        if (role == Qt::TextAlignmentRole && index.column() == 0)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        // Section 0 is the line column, so every other section is shifted back by one into
        // m_fields.
        return section == 0 ? QStringLiteral("Riga") : fieldTitle(m_fields.value(section - 1));
    }

private:
    QStringList m_fields;
    QList<QStringList> m_rows;
};

// The constructor only builds and wires the layout. No file is loaded yet, so the column grid and
// preview start empty and Importa starts disabled until refresh enables it.
TfrmImporta::TfrmImporta(QWidget* parent) : QDialog(parent)
{
    prepareWindow(this, QStringLiteral(" Importa schede dei Soci da un file CSV"));

    QHBoxLayout* top = dialogIntro(
        QStringLiteral(":/icons/importa_csv.svg"),
        QStringLiteral("Ogni riga del file diventa una nuova scheda in archivio, controllata come al salvataggio "
                       "dalla schermata dei Soci. La prima riga porta i titoli delle colonne: quelli del file "
                       "esportato in Excel vengono riconosciuti da soli, gli altri si abbinano ai campi della scheda "
                       "qui sotto."),
        this);

    txtFile = new QLineEdit(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setReadOnly(true);
    txtFile->setFocusPolicy(Qt::NoFocus);
    txtFile->setMinimumHeight(26);
    txtFile->setStyleSheet(QStringLiteral("QLineEdit { background: #F3F5F7; }"));
    btnSfoglia = button("btnSfoglia", QStringLiteral("Sfoglia..."), 96, this);
    lblFormato = new QLabel(this);
    lblFormato->setObjectName(QStringLiteral("lblFormato"));
    lblFormato->setFont(QFont(QStringLiteral("Verdana"), 8));
    lblFormato->setStyleSheet(QStringLiteral("color: #44505C;"));
    auto* fileRow = new QHBoxLayout;
    fileRow->setSpacing(8);
    fileRow->addWidget(sectionLabel(QStringLiteral("File CSV:"), this));
    fileRow->addWidget(txtFile, 1);
    fileRow->addWidget(btnSfoglia);

    // The grid has zero rows until showFile sizes it to the file's header. Column 1 of each row
    // then holds that column's drop-down as a cell widget.
    grdColonne = new QTableWidget(0, 2, this);
    grdColonne->setObjectName(QStringLiteral("grdColonne"));
    grdColonne->setHorizontalHeaderLabels({QStringLiteral("Colonna del file"), QStringLiteral("Campo della scheda")});
    styleReadOnlyGrid(grdColonne);
    grdColonne->setSelectionMode(QAbstractItemView::NoSelection);
    grdColonne->setFocusPolicy(Qt::NoFocus);
    grdColonne->verticalHeader()->setDefaultSectionSize(28);
    grdColonne->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdColonne->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    grdColonne->setColumnWidth(1, 280);
    grdColonne->setFixedWidth(540);

    m_preview = new ImportPreviewModel(this);
    grdAnteprima = new QTableView(this);
    grdAnteprima->setObjectName(QStringLiteral("grdAnteprima"));
    grdAnteprima->setModel(m_preview);
    styleReadOnlyGrid(grdAnteprima);
    grdAnteprima->horizontalHeader()->setDefaultSectionSize(140);

    auto* columnsBox = new QVBoxLayout;
    columnsBox->addWidget(sectionLabel(QStringLiteral("Colonne del file e campi della scheda"), this));
    columnsBox->addWidget(grdColonne, 1);
    auto* previewBox = new QVBoxLayout;
    previewBox->addWidget(sectionLabel(QStringLiteral("Anteprima delle prime %1 righe").arg(PreviewRows), this));
    previewBox->addWidget(grdAnteprima, 1);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(14);
    middle->addLayout(columnsBox);
    middle->addLayout(previewBox, 1);

    // The error label and list stay hidden until showFailures is given a non-empty list.
    lblErrori = sectionLabel(QStringLiteral("Righe che non si possono importare (nessuna scheda \u00E8 stata "
                                            "inserita in archivio):"),
                             this);
    lblErrori->setObjectName(QStringLiteral("lblErrori"));
    lblErrori->setStyleSheet(QStringLiteral("color: #B3261E;"));
    lstErrori = new QListWidget(this);
    lstErrori->setObjectName(QStringLiteral("lstErrori"));
    lstErrori->setFont(QFont(QStringLiteral("Verdana"), 8));
    lstErrori->setFixedHeight(110);
    lblErrori->hide();
    lstErrori->hide();

    btnImporta = button("btnImporta", QStringLiteral("Importa"), 110, this);
    btnImporta->setIcon(QIcon(picture(QStringLiteral(":/icons/importa_csv.svg"), QSize(18, 18))));
    btnImporta->setEnabled(false);
    btnChiudi = button("btnChiudi", QStringLiteral("Chiudi"), 100, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblFormato, 1);
    buttons->addWidget(btnImporta);
    buttons->addWidget(btnChiudi);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: #D5DBE1;"));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 16, 20, 12);
    body->setSpacing(10);
    body->addLayout(top);
    body->addLayout(fileRow);
    body->addLayout(middle, 1);
    body->addWidget(lblErrori);
    body->addWidget(lstErrori);
    body->addWidget(rule);
    body->addLayout(buttons);

    panInfo = hintBarLabel(ReadyText, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(body, 1);
    layout->addWidget(panInfo);

    // Hints are looked up by object name. showFile adds one more hint for each drop-down it
    // creates.
    m_hints = new HintBar(panInfo, this);
    m_hints->add({
        {"btnSfoglia", "Scegli il file CSV da importare."},
        {"grdColonne", "Scegli in quale campo della scheda va ogni colonna del file."},
        {"grdAnteprima", "Le prime righe del file come saranno salvate nelle schede."},
        {"lstErrori", "Le righe del file da correggere prima di importarlo."},
        {"btnImporta", "Inserisce in archivio una nuova scheda per ogni riga del file."},
        {"btnChiudi", "Esci da questa finestra."},
    });

    Actions::onClick(btnSfoglia, this, &TfrmImporta::btnSfogliaClick);
    Actions::onClick(btnImporta, this, &TfrmImporta::btnImportaClick);
    // Chiudi rejects the dialog and leaves m_imported at 0, so importMembers then returns 0.
    Actions::onClick(btnChiudi, this, &QDialog::reject);

    resize(1100, 680);
    setMinimumSize(900, 560);
    btnSfoglia->setFocus();
}

TfrmImporta::~TfrmImporta() = default;

QComboBox* TfrmImporta::columnList(int column) const
{
    // Returns null when the row has no drop-down, for instance before any file is loaded or for a
    // column past the header.
    return qobject_cast<QComboBox*>(grdColonne->cellWidget(column, 1));
}

void TfrmImporta::btnSfogliaClick()
{
    const QString chosen = Services::fileDialogs().openFile(this, BrowseTitle, BrowseFilter);
    // An empty path means the file dialog was cancelled, so the current file and mapping stay as
    // they are.
    if (!chosen.isEmpty())
        loadFile(chosen);
}

bool TfrmImporta::loadFile(const QString& path)
{
    Csv::Failure failure;
    // If reading fails, m_file, the grid and the preview keep the previously loaded file.
    std::optional<members::ImportFile> file = members::readImportFile(path, &failure);
    if (!file) {
        refuseFile(path, failure);
        return false;
    }
    m_file = std::move(file);
    txtFile->setText(QDir::toNativeSeparators(path));
    // A fresh mapping is guessed from the new header, and choices made for an earlier file are
    // discarded.
    showFile(members::ImportMapping(m_file->header()));
    return true;
}

void TfrmImporta::refuseFile(const QString& path, const Csv::Failure& failure)
{
    // A failure with a positive line is tied to a line and is worded as an ImportFailure;
    // otherwise only its message is shown.
    const QString reason =
        failure.line > 0 ? members::ImportFailure{failure.line, failure.message}.text() : failure.message;
    Ui::warning(this, QStringLiteral("Attenzione: il file %1 non si pu\u00F2 importare.\n\r\n\r%2.")
                          .arg(QDir::toNativeSeparators(path), reason));
}

void TfrmImporta::showFile(const members::ImportMapping& mapping)
{
    m_mapping = mapping;
    // Failures listed earlier belonged to another file or mapping, so they are cleared.
    showFailures({});
    const QStringList header = m_file->header();
    // Resizing to the new header drops any extra rows. setCellWidget below replaces each remaining
    // row's old drop-down, and QTableWidget deletes the replaced widget.
    grdColonne->setRowCount(int(header.size()));
    QStringList chain;
    for (int c = 0; c < header.size(); ++c) {
        const QString title = TextField::trimmed(header.at(c));
        auto* item =
            new QTableWidgetItem(title.isEmpty() ? QStringLiteral("(colonna %1 senza titolo)").arg(c + 1) : title);
        item->setToolTip(item->text());
        grdColonne->setItem(c, 0, item);
        auto* list = new QComboBox(grdColonne);
        // The object name is zero-padded to two digits, so column 0 becomes lstColonna01 and
        // column 11 becomes lstColonna12. These names feed both the hint and the chain below.
        list->setObjectName(QStringLiteral("lstColonna%1").arg(c + 1, 2, 10, QLatin1Char('0')));
        // The item data is NotImported for the first entry and the target's index for the rest, so
        // currentData() maps straight back into importTargets().
        list->addItem(NotImportedText, members::NotImported);
        const QList<members::ImportTarget>& targets = members::importTargets();
        for (int t = 0; t < int(targets.size()); ++t)
            list->addItem(targets.at(t).title, t);
        list->setMaxVisibleItems(16);
        grdColonne->setCellWidget(c, 1, list);
        // QComboBox::activated fires only on a user's choice, not on the setCurrentIndex calls
        // made by refresh.
        Actions::on(list, &QComboBox::activated, this, [this, c] { columnChosen(c); });
        m_hints->add(list, QStringLiteral("Scegli in quale campo della scheda va la colonna \"%1\".").arg(title));
        chain << list->objectName();
    }
    // The previous chain is deleted before a new one is installed over the new drop-down names. On
    // the first file m_chain is null, and deleting null does nothing.
    delete m_chain;
    chain << btnImporta->objectName();
    // The chain lists the drop-downs in column order and ends at Importa.
    m_chain = EnterChain::install(this, chain);

    lblFormato->setText(m_file->summary());
    refresh();
    // There is no first drop-down when the header is empty.
    if (QComboBox* first = columnList(0))
        first->setFocus();
}

void TfrmImporta::columnChosen(int column)
{
    // The target index comes from the chosen item's data. Listed failures were computed under the
    // old mapping, so they are cleared.
    m_mapping.setTarget(column, columnList(column)->currentData().toInt());
    showFailures({});
    refresh();
}

void TfrmImporta::refresh()
{
    // The drop-downs are set from m_mapping, so after showFile they show the mapping guessed from
    // the header. Signals are blocked so this sync emits nothing back.
    for (int c = 0; c < m_mapping.columnCount(); ++c)
        if (QComboBox* list = columnList(c)) {
            const QSignalBlocker quiet(list);
            list->setCurrentIndex(list->findData(m_mapping.target(c)));
        }
    // With no file loaded, the preview is given a null table and shows no rows.
    m_preview->show(m_file ? &m_file->table : nullptr, m_mapping);
    // Twenty rows at the most: each column as wide as its texts, within reason.
    grdAnteprima->resizeColumnsToContents();
    // Each width is the content width plus 12 px, capped at 260: content 100 wide gives 112,
    // content 300 wide gives 260.
    for (int c = 0; c < m_preview->columnCount(); ++c)
        grdAnteprima->setColumnWidth(c, std::min(grdAnteprima->columnWidth(c) + 12, 260));
    // Importing needs a loaded file and at least one column mapped to a field.
    btnImporta->setEnabled(m_file && m_mapping.importsAny());
}

void TfrmImporta::showFailures(const QList<members::ImportFailure>& failures)
{
    lstErrori->clear();
    for (const members::ImportFailure& f : failures)
        lstErrori->addItem(f.text());
    // The label and list are shown together, and only when there is something to list.
    lblErrori->setVisible(!failures.isEmpty());
    lstErrori->setVisible(!failures.isEmpty());
}

void TfrmImporta::btnImportaClick()
{
    // The button is disabled without a file; the check also covers a direct call.
    if (!m_file)
        return;
    // What is imported is what the preview shows: a file changed on the
    // disk since (corrected after a refusal, edited after the choice) is
    // shown again first.
    std::optional<members::ImportFile> now;
    Csv::Failure failure;
    // Unreadable warns and keeps the old m_file. Changed replaces m_file, rebuilds the grid with
    // the mapping carried over, and stops so the user sees the new preview first. Only Unchanged
    // goes on to the import.
    switch (members::readAgain(*m_file, &now, &failure)) {
    case members::FileState::Unreadable: return refuseFile(m_file->path, failure);
    case members::FileState::Changed: {
        // The old header is captured before m_file is replaced, because afterChange needs both the
        // old and the new header.
        const QStringList header = m_file->header();
        m_file = std::move(now);
        showFile(members::ImportMapping::afterChange(m_mapping, header, m_file->header()));
        return Ui::information(this,
                               QStringLiteral("Il file \u00E8 cambiato: controllare l'anteprima e premere di nuovo "
                                              "Importa."),
                               MessageButtons::Ok);
    }
    case members::FileState::Unchanged: break;
    }
    // The plan is built from the same table and mapping the preview shows.
    const members::ImportPlan plan = members::planImport(m_file->table, m_mapping);
    // Failures are listed before the refusal check, so the list always matches this plan.
    showFailures(plan.failures);
    // A refusal is reported in place of any row failures. In either case nothing is appended to
    // the archive.
    if (!plan.refusal.isEmpty())
        return Ui::warning(this, plan.refusal);
    if (!plan.failures.isEmpty())
        return Ui::warning(
            this,
            (plan.failures.size() == 1
                 ? QStringLiteral("Attenzione: una riga del file non si pu\u00F2 importare")
                 : QStringLiteral("Attenzione: %1 righe del file non si possono importare").arg(plan.failures.size()))
                + QStringLiteral(": nessuna scheda \u00E8 stata inserita in archivio.\n\r\n\r"
                                 "Correggere le righe elencate e ripetere l'importazione."));
    try {
        // appendMembers returns the archive position of the first appended record, which is kept
        // for firstPosition().
        m_firstPosition = members::appendMembers(AppDir::filePath(QLatin1String(members::kFileName)), plan.records);
    } catch (const ArchiveError&) {
        // On an archive error the dialog stays open and m_imported keeps its value.
        return Ui::error(this, ArchiveError::userMessage());
    }
    m_imported = int(plan.records.size());
    Ui::information(this,
                    m_imported == 1
                        ? QStringLiteral("Una nuova scheda \u00E8 stata inserita in archivio.")
                        : QStringLiteral("%1 nuove schede sono state inserite in archivio.").arg(m_imported),
                    MessageButtons::Ok);
    // The dialog is accepted only after a successful append.
    accept();
}

int importMembers(QWidget* screen, int* first)
{
    // The window lives on the stack. Its counts are read after the modal loop, so they are 0 when
    // it closed without importing.
    TfrmImporta window(screen);
    // The window is centred over the screen's top-level window, or has no anchor when there is no
    // screen.
    centre(&window, screen ? screen->window() : nullptr);
    Ui::runModal(window);
    // `first` is written only when the caller passed a pointer.
    if (first)
        *first = window.firstPosition();
    return window.importedCount();
}
