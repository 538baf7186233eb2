/*
 * Prints address labels for a chosen set of members. The window shows how many labels there are, a
 * sheet format and the first free label on the sheet. Preview, PDF and printing all build their
 * pages through pages() from the format, the labels and that start. showAddressLabels opens the
 * window only when there is at least one label. addLabelsButton puts an "Etichette" button into a
 * search dialog, labelling the members its list shows when clicked.
 */
#include "members/ui/frmetichette.h"

#include "kit/actions.h"
#include "kit/formkit.h"
#include "kit/frmanteprima.h"
#include "kit/searchdialog.h"
#include "kit/services.h"
#include "members/memberrecord.h"
#include "output/resultlist.h"
#include "storage/appdir.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

QString formatText(const addresslabels::SheetFormat& format)
{
    // The first arg() fills %1 to %3 and the next two fill %4 and %5. Sizes use the Italian
    // decimal comma: width 52.5, height 29.7, 4 columns and 10 rows give "<name> - 52,5 x 29,7 mm,
    // 4 colonne e 10 righe".
    return QStringLiteral("%1 - %2 x %3 mm, %4 colonne e %5 righe")
        .arg(format.name, QLocale(QLocale::Italian).toString(format.width),
             QLocale(QLocale::Italian).toString(format.height))
        .arg(format.columns)
        .arg(format.rows);
}

}  // namespace

TfrmEtichette::TfrmEtichette(addresslabels::Selection selection, QWidget* parent)
    : PrintWindow(QStringLiteral(" Stampa etichette"), QStringLiteral(":/icons/stampa.svg"), QStringLiteral("Stampa"),
                  parent),
      m_selection(std::move(selection))
{
    controls()->addWidget(heading(QStringLiteral("Etichette con l'indirizzo dei Soci"), this));

    // Members without an address are counted apart and reported on a second line.
    QString count = QStringLiteral("Etichette da stampare: %1.").arg(m_selection.labels.size());
    if (m_selection.withoutAddress > 0)
        count += QLatin1Char('\n') + addresslabels::withoutAddressMessage(m_selection.withoutAddress);
    lblSoci = new QLabel(count, this);
    lblSoci->setObjectName(QStringLiteral("lblSoci"));
    lblSoci->setWordWrap(true);
    controls()->addWidget(lblSoci);

    cboFormato = new QComboBox(this);
    cboFormato->setObjectName(QStringLiteral("cboFormato"));
    for (const addresslabels::SheetFormat& f : addresslabels::sheetFormats())
        cboFormato->addItem(formatText(f), f.name);
    cboFormato->setAccessibleName(QStringLiteral("Formato del foglio di etichette"));
    spnInizio = new QSpinBox(this);
    spnInizio->setObjectName(QStringLiteral("spnInizio"));
    spnInizio->setAccessibleName(QStringLiteral("Prima etichetta libera del foglio"));
    auto* form = new QFormLayout;
    auto* formatLabel = new QLabel(QStringLiteral("&Formato del foglio:"), this);
    formatLabel->setBuddy(cboFormato);
    auto* startLabel = new QLabel(QStringLiteral("Pr&ima etichetta libera:"), this);
    startLabel->setBuddy(spnInizio);
    form->addRow(formatLabel, cboFormato);
    form->addRow(startLabel, spnInizio);
    controls()->addLayout(form);

    btnAnteprima = new QPushButton(QStringLiteral("&Anteprima"), this);
    btnAnteprima->setObjectName(QStringLiteral("btnAnteprima"));
    btnSalvaPdf = new QPushButton(QStringLiteral("Salva &PDF"), this);
    btnSalvaPdf->setObjectName(QStringLiteral("btnSalvaPdf"));
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {btnAnteprima, btnSalvaPdf}) {
        b->setMinimumSize(120, 30);
        // With autoDefault off, Enter in the window does not press these buttons.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    row->addStretch();
    controls()->addLayout(row);
    panInfo = hintBarLabel(QString(), this);
    controls()->addStretch();
    controls()->addWidget(panInfo);

    m_hints = new HintBar(panInfo, this);
    m_hints->add({
        {"cboFormato", QStringLiteral("Sceglie il foglio di etichette su cui stampare.")},
        {"spnInizio", QStringLiteral("Prima etichetta libera del primo foglio, contando per righe da quella in "
                                     "alto a sinistra: per riusare un foglio gi\u00E0 in parte usato.")},
        {"btnAnteprima", QStringLiteral("Mostra le pagine delle etichette prima di stamparle.")},
        {"btnSalvaPdf", QStringLiteral("Salva le pagine delle etichette in un file PDF.")},
        {"btnStampa", QStringLiteral("Stampa le etichette.")},
        {"btnAnnulla", QStringLiteral("Chiude la finestra senza stampare.")},
    });

    // The combo already selected its first item before this connection, so the explicit
    // formatChanged() below gives the spin box its first range.
    Actions::on(cboFormato, &QComboBox::currentIndexChanged, this, [this] { formatChanged(); });
    Actions::onClick(btnAnteprima, this, [this] {
        TfrmAnteprima preview(pages(), this);
        Ui::runModal(preview);
    });
    Actions::onClick(btnSalvaPdf, this, [this] { savePdf(); });
    formatChanged();
    // The window gets a fixed size: its size hint, but at least 620 wide.
    setFixedSize(sizeHint().expandedTo(QSize(620, 0)));
}

const addresslabels::SheetFormat& TfrmEtichette::format() const
{
    // An unknown name falls back to the first format in sheetFormats().
    const addresslabels::SheetFormat* f = addresslabels::findFormat(cboFormato->currentData().toString());
    return f ? *f : addresslabels::sheetFormats().first();
}

void TfrmEtichette::formatChanged()
{
    // With 24 labels per sheet the start runs from 1 to 24, and QSpinBox pulls a value above the
    // new maximum down to it.
    spnInizio->setRange(1, format().perSheet());
}

Report::Prepared TfrmEtichette::pages() const
{
    // Counted from 1 at the top-left label, row by row, as the hint says.
    return addresslabels::labelPages(format(), m_selection.labels, spnInizio->value());
}

void TfrmEtichette::run()
{
    // Print failures are reported through runReportingFailures instead of escaping the window.
    runReportingFailures([this] { Services::printer().print(this, pages()); });
}

// The leading :: calls the free savePdf, not this member. It receives a function, so the pages are
// built only when it calls it.
void TfrmEtichette::savePdf()
{
    ::savePdf(this, addresslabels::ReportName, [this] { return pages(); });
}

void showAddressLabels(QWidget* parent, const addresslabels::Selection& selection)
{
    // With no label to print, only a message is shown, adding the count of members without an
    // address when there are any.
    if (selection.labels.isEmpty()) {
        QString text = QStringLiteral("Attenzione: nessun Socio con l'indirizzo da stampare.");
        if (selection.withoutAddress > 0)
            text += QStringLiteral("\r\n\r\n") + addresslabels::withoutAddressMessage(selection.withoutAddress);
        Ui::information(parent, text);
        return;
    }
    TfrmEtichette window(selection, parent);
    Ui::runModal(window);
}

void addLabelsButton(SearchDialog& dialog)
{
    // The button gets the same parent and minimum size as the dialog's "Stampa".
    auto* button = new QPushButton(QStringLiteral("&Etichette"), dialog.btnStampa->parentWidget());
    button->setObjectName(QStringLiteral("btnEtichette"));
    button->setMinimumSize(dialog.btnStampa->minimumSize());
    button->setAutoDefault(false);
    button->setToolTip(QStringLiteral("Stampa le etichette con l'indirizzo dei Soci elencati."));
    // In the row of "Stampa", just before it.
    for (QBoxLayout* row : dialog.btnStampa->parentWidget()->findChildren<QBoxLayout*>())
        if (const int at = row->indexOf(dialog.btnStampa); at >= 0) {
            // Only the first layout that holds "Stampa" receives the button. If none holds it, the
            // button stays out of any layout.
            row->insertWidget(at, button);
            break;
        }
    SearchDialog* list = &dialog;
    Actions::onClick(button, &dialog, [list] {
        // The positions are read from the dialog's list at click time, so the labels follow what
        // the list shows then.
        QList<int> positions;
        for (const ResultLine& line : list->model->lines())
            positions << line.position;
        showAddressLabels(list,
                          addresslabels::membersAt(AppDir::filePath(QLatin1String(members::kFileName)), positions));
    });
}
