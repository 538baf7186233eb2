/*
 * A modal search window with an optional criteria page, holding one line edit per Setup criterion,
 * and a result page with a find box, a list backed by ResultListModel, a count, and print and
 * close buttons. Cerca builds filter terms from the criteria, fetches lines through findLines,
 * fills the model and swaps pages. With no criteria, the result page is refilled through findLines
 * with no terms each time the window shows. Trova steps through the lines starting from the
 * selection, and a double-click or Enter on a line goes through handBack before accepting.
 */
#include "kit/searchdialog.h"

#include "kit/actions.h"
#include "kit/formkit.h"
#include "kit/services.h"
#include "kit/listprint.h"
#include "storage/archiveerror.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These appear above the result list of every dialog, in this order, whatever the Setup says.
const char* const ResultInstructions[] = {
    "Immettere una o più parole consecutive presenti nella scheda in elenco da cercare e premere il pulsante Trova.",
    "Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di nuovo clic su Trova.",
    "Per richiamare i dati di una scheda, selezionarla con un doppio clic.",
};

QLabel* instruction(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(QFont(QStringLiteral("Verdana"), 9));
    label->setWordWrap(true);
    return label;
}

QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setFont(QFont(QStringLiteral("Verdana"), 9, QFont::Bold));
    b->setMinimumSize(96, 30);
    // Enter is handled by the fields and the buttons themselves, never by a
    // dialog default button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool withoutModifiers(QEvent* event)
{
    // KeypadModifier is masked out so that the keypad's Enter counts as a plain Enter.
    return (static_cast<QKeyEvent*>(event)->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isCtrlEnter(QEvent* event)
{
    return isEnter(event) && (static_cast<QKeyEvent*>(event)->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

}  // namespace

// Replaces the criteria page's instructions and wait text with the wording for a search over
// several fields. Call it before constructing the dialog, which reads the Setup once.
void SearchDialog::Setup::useFieldSearchTexts()
{
    criteriaInstructions = {
        QStringLiteral("Immettere nei campi prescelti una o più parole consecutive presenti nelle schede da trovare "
                       "e premere il pulsante Cerca."),
        QStringLiteral("Lasciare in bianco tutti gli altri campi."),
        QStringLiteral("Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente."),
    };
    busyText = QStringLiteral("Ricerca schede in corso. Attendere...");
}

SearchDialog::SearchDialog(const Setup& setup, QWidget* parent) : QDialog(parent), m_setup(setup)
{
    prepareWindow(this, setup.caption);
    // lblMemory and lblConta are never shown: they hold the caller's key and the number
    // RecordFilter::required gives, as label text.
    lblMemory = new QLabel(this);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();
    lblConta = new QLabel(this);
    lblConta->setObjectName(QStringLiteral("lblConta"));
    lblConta->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    // An empty criteria list skips the criteria page, so its edits, buttons and wait line are
    // never created and the dialog opens on the results.
    panAvvio = setup.criteria.isEmpty() ? nullptr : buildCriteriaPage(setup);
    panContainer = buildResultPage(setup);
    if (panAvvio) {
        layout->addWidget(panAvvio);
        panContainer->hide();
    }
    layout->addWidget(panContainer);
    // Wide enough for a whole line up to the phone number at 12 pt.
    resize(1080, 600);
}

QWidget* SearchDialog::buildCriteriaPage(const Setup& setup)
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("panAvvio"));
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    for (const QString& text : setup.criteriaInstructions)
        v->addWidget(instruction(text, page));
    v->addSpacing(8);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    QStringList names;
    for (const Criterion& c : setup.criteria) {
        auto* label = new QLabel(c.label, page);
        label->setFont(QFont(QStringLiteral("Verdana"), 9, QFont::Bold));
        auto* edit = new QLineEdit(page);
        // The object name is the one criterion() looks up and the one given to the Enter chain.
        edit->setObjectName(QStringLiteral("txt") + c.field);
        edit->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
        edit->setFixedWidth(600);
        // The row is the index the edit will take in m_criteria, so criterion i in Setup matches
        // edit i, which btnCercaClick relies on.
        const int row = int(m_criteria.size());
        grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(edit, row, 1);
        Speech::labelFor(label, edit);
        if (setup.focusHighlights)
            FocusHighlight::attach(edit, c.field);
        m_criteria.push_back(edit);
        names << edit->objectName();
    }
    grid->setColumnStretch(2, 1);
    v->addLayout(grid);
    v->addStretch(1);

    lblAttendere = new QLabel(setup.busyText, page);
    lblAttendere->setObjectName(QStringLiteral("lblAttendere"));
    lblAttendere->setFont(QFont(QStringLiteral("Verdana"), 10, QFont::Bold));
    lblAttendere->setStyleSheet(QStringLiteral("color: #B22222;"));
    lblAttendere->hide();
    v->addWidget(lblAttendere);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnCerca = button("btnCerca", QStringLiteral("Cerca"), page);
    btnAnnulla = button("btnAnnulla", QStringLiteral("Chiudi"), page);
    buttons->addWidget(btnCerca);
    buttons->addWidget(btnAnnulla);
    v->addLayout(buttons);

    // EnterChain receives the edits' object names in grid order.
    EnterChain::install(page, names);
    // Ctrl+Enter in any criterion searches; the filter goes on after the
    // Enter chain's so that it sees the key first.
    for (QLineEdit* edit : std::as_const(m_criteria))
        edit->installEventFilter(this);
    // pressed fires before clicked, so the wait line is shown and painted before the search
    // starts.
    connect(btnCerca, &QPushButton::pressed, this, [this] {
        lblAttendere->show();
        lblAttendere->repaint();
    });
    Actions::onClick(btnCerca, this, &SearchDialog::btnCercaClick);
    Actions::onClick(btnAnnulla, this, &QDialog::reject);
    return page;
}

QWidget* SearchDialog::buildResultPage(const Setup& setup)
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("panContainer"));
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    for (const char* text : ResultInstructions)
        v->addWidget(instruction(QString::fromUtf8(text), page));

    auto* find = new QHBoxLayout;
    txtTrova = new QLineEdit(page);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    txtTrova->setAccessibleName(QStringLiteral("Parole da trovare nell'elenco"));
    btnTrova = button("btnTrova", QStringLiteral("Trova"), page);
    find->addWidget(txtTrova, 1);
    find->addWidget(btnTrova);
    v->addLayout(find);

    model = new ResultListModel(this);
    lstRecords = new QListView(page);
    lstRecords->setObjectName(QStringLiteral("lstRecords"));
    lstRecords->setAccessibleName(QStringLiteral("Elenco delle schede"));
    lstRecords->setModel(model);
    lstRecords->setUniformItemSizes(true);  // 100,000 lines stay quick
    lstRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    lstRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstRecords->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    lstRecords->setFont(ResultListModel::lineFont());
    lstRecords->setStyleSheet(QStringLiteral("QListView { color: black; background: white; }"));
    v->addWidget(lstRecords, 1);

    auto* bottom = new QHBoxLayout;
    lblTrovate = new QLabel(page);
    lblTrovate->setObjectName(QStringLiteral("lblTrovate"));
    lblTrovate->setFont(QFont(QStringLiteral("Verdana"), 9, QFont::Bold));
    // The count label is visible only when the Setup asks for it.
    lblTrovate->setVisible(setup.showCount);
    btnStampa = button("btnStampa", QStringLiteral("Stampa"), page);
    btnChiudi = button("btnChiudi", QStringLiteral("Chiudi"), page);
    bottom->addWidget(lblTrovate);
    bottom->addStretch(1);
    bottom->addWidget(btnStampa);
    bottom->addWidget(btnChiudi);
    v->addLayout(bottom);

    txtTrova->installEventFilter(this);
    lstRecords->installEventFilter(this);
    Actions::onClick(btnTrova, this, &SearchDialog::btnTrovaClick);
    Actions::onClick(btnStampa, this, &SearchDialog::btnStampaClick);
    Actions::onClick(btnChiudi, this, &QDialog::reject);
    Actions::on(lstRecords, &QListView::doubleClicked, this,
                [this](const QModelIndex& index) { lstRecordsDoubleClick(index.row()); });
    return page;
}

void SearchDialog::setCallerKey(const QString& key)
{
    // The key lives only as the hidden label's text, and callerKey reads it back.
    lblMemory->setText(key);
}

QString SearchDialog::callerKey() const
{
    return lblMemory->text();
}

QLineEdit* SearchDialog::criterion(const QString& field) const
{
    for (QLineEdit* e : m_criteria)
        if (e->objectName() == QStringLiteral("txt") + field)
            return e;
    return nullptr;
}

int SearchDialog::selectedRow() const
{
    // -1 means no line is selected; with SingleSelection there is at most one selected row.
    const QModelIndexList rows = lstRecords->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void SearchDialog::selectRow(int row)
{
    // Rows outside the model are ignored, so selecting row 0 of an empty list does nothing.
    if (row < 0 || row >= model->rowCount())
        return;
    const QModelIndex index = model->index(row);
    lstRecords->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    lstRecords->scrollTo(index);
}

void SearchDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing resets the Trova position and clears its text, since the dialog can be shown
    // again after done has emptied the model.
    m_find.reset();
    txtTrova->clear();
    if (!panAvvio)
        showResults(findLines({}));
    if (m_setup.selectFirstLine)
        selectRow(0);
    // The focus goes to the first criterion only while the criteria page is showing; once a search
    // has swapped pages, nothing shows that page again, so later showings focus txtTrova.
    if (panAvvio && panAvvio->isVisible() && !m_criteria.isEmpty())
        m_criteria.first()->setFocus(Qt::OtherFocusReason);
    else
        txtTrova->setFocus(Qt::OtherFocusReason);
}

void SearchDialog::btnCercaClick()
{
    QList<RecordFilter::Term> typed;
    for (int i = 0; i < m_criteria.size(); ++i)
        typed.push_back({m_setup.criteria.at(i).field, m_criteria.at(i)->text()});
    lblConta->setText(QString::number(RecordFilter(typed).required()));
    QList<ResultLine> lines;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        lines = findLines(typed);
        QApplication::restoreOverrideCursor();
    } catch (const ArchiveError&) {
        QApplication::restoreOverrideCursor();
        lblAttendere->hide();
        Ui::information(this, ArchiveError::userMessage());
        return;
    }
    showResults(std::move(lines));
    panAvvio->hide();
    lblAttendere->hide();
    panContainer->show();
    txtTrova->clear();
    txtTrova->setFocus(Qt::OtherFocusReason);
}

void SearchDialog::showResults(QList<ResultLine> lines)
{
    model->setLines(std::move(lines));
    const int count = model->rowCount();
    // A countText in the Setup replaces the default wording and receives the row count; otherwise
    // 3 rows give "Il presente riepilogo contiene 3 schede.".
    lblTrovate->setText(m_setup.countText ? m_setup.countText(count)
                                          : QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(count));
}

void SearchDialog::btnTrovaClick()
{
    const int count = model->rowCount();
    if (count == 0) {
        Ui::information(this, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
        return;
    }
    // m_find.step receives the row count, a reader for each line's text, the selected row (-1 if
    // none) and the search text. If it returns a row outside the list, selectRow ignores it.
    const int found = m_find.step(
        count, [this](int row) { return model->line(row).text; }, selectedRow(), txtTrova->text());
    selectRow(found);
}

void SearchDialog::btnStampaClick()
{
    // Prints the model's texts, so the whole result list is printed whatever is selected.
    ListPrint::print(this, m_setup.printTitle, model->texts());
}

void SearchDialog::lstRecordsDoubleClick(int row)
{
    // A row inside the list that handBack refuses keeps the dialog open; an out-of-range row
    // accepts without handing anything back.
    if (row >= 0 && row < model->rowCount() && !handBack(model->line(row)))
        return;
    accept();
}

bool SearchDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == txtTrova) {
        // Enter in txtTrova moves the focus to Trova instead of searching at once.
        if (isEnter(event) && withoutModifiers(event)) {
            btnTrova->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Down goes to the list's first line.
        if (key == Qt::Key_Down && withoutModifiers(event) && model->rowCount() > 0) {
            selectRow(0);
            lstRecords->setFocus(Qt::TabFocusReason);
            return true;
        }
    } else if (watched == lstRecords) {
        // Enter on the selected line picks it, as a double-click does;
        // Space does nothing here.
        if (isEnter(event) && withoutModifiers(event)) {
            if (const int row = selectedRow(); row >= 0)
                Actions::runFrom(lstRecords, [this, row] { lstRecordsDoubleClick(row); });
            return true;
        }
        if (key == Qt::Key_Space)
            return true;
    } else if (isCtrlEnter(event) && m_criteria.contains(qobject_cast<QLineEdit*>(watched))) {
        // click() emits the same pressed and clicked signals as the mouse, so the wait line shows
        // first here too.
        btnCerca->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SearchDialog::done(int result)
{
    // Every close empties the model, so the lines are not kept while the dialog is hidden.
    // lblAttendere exists only when there is a criteria page.
    model->clear();
    if (lblAttendere)
        lblAttendere->hide();
    QDialog::done(result);
}
