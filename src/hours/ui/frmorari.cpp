/*
 * Builds the service-hours screen on DataScreen: a toolbar, then the heading, twelve slot rows and
 * the notes inside one record panel. Each record field is shown in a QLineEdit named "txt" plus
 * the field's name, and each attachment in a hidden QLabel named "lbl" plus its name; the browsing
 * and saving code finds the controls through these names. The Enter chain, the save check and the
 * attachment summary are wired in the constructor; Find, Attach, Print, Export and Help open other
 * windows, passing the caller key "orari" where the window needs to know its caller.
 */
#include "hours/ui/frmorari.h"

#include "kit/formkit.h"
#include "kit/frmguida.h"
#include "kit/services.h"
#include "hours/hoursrecord.h"
#include "hours/hoursrules.h"
#include "hours/ui/frmexporari.h"
#include "hours/ui/frmstampaorario.h"
#include "hours/ui/frmtrovaorari.h"
#include "members/attachments.h"
#include "kit/frmallegacartella.h"
#include "output/searchhandback.h"
#include "storage/textfield.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Caption = QStringLiteral(" Norvalis 2.0 - Impostazione Orari");
const QString ReadyText = QStringLiteral("Pronto per archiviare una nuova scheda...");
// The key that makes the search and the attachment window hand their results back to this screen.
const QString CallerKey = QStringLiteral("orari");
// The panel of the fields, the one the screen's style sheet holds in.
const QString RecordPanel = QStringLiteral("panScheda");

// Two-digit slot number: slotName("Inizio", 3) gives "Inizio03", matching the record's field
// names.
QString slotName(const char* stem, int slot)
{
    return QLatin1String(stem) + QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
}

// Name, period, site, instructions, then start, end and activity of each
// slot, then the notes; the notes' Enter goes back to the name.
QStringList enterChain()
{
    // 4 heading fields + 3 × 12 slot fields + notes = 41 controls in Enter order.
    QStringList names{"txtNome", "txtPeriodo", "txtSede", "txtDisposizioni"};
    for (int k = 1; k <= hours::kSlots; ++k)
        for (const char* stem : {"Inizio", "Fine", "Attivita"})
            names << QStringLiteral("txt") + slotName(stem, k);
    names << QStringLiteral("txtAnnotazioni");
    return names;
}

// Object name and hint text for each toolbar and arrow button; a name missing from the toolbar
// gets no hint.
const QList<std::pair<QString, QString>> ControlHints{
    {"btnNuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
    {"btnDuplica", "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
    {"btnSalva", "Salva la scheda corrente in archivio."},
    {"btnTrova", "Trova una scheda in archivio."},
    {"btnAllega", "Allega file alla scheda corrente."},
    {"btnStampa", "Stampa la scheda corrente."},
    {"btnGuida", "Visualizza la guida in linea."},
    {"btnEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
    {"btnEsci", "Esci da questa schermata di lavoro."},
    {"cmdPrimo", "Visualizza la prima scheda in archivio."},
    {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
    {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
    {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
};

// The label of `control`, which names it.
QLabel* fieldLabel(const QString& text, QWidget* control, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Ties the label to its control so that the label names the control for speech.
    Speech::labelFor(label, control);
    return label;
}

// A titled section of the screen and the grid its labels and fields go in.
QGridLayout* section(const QString& title, QWidget* parent, int rowSpacing, QGroupBox*& box)
{
    // The box is returned through the reference so that callers get both the section and its grid.
    box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(rowSpacing);
    return grid;
}

QLabel* columnHeading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font: bold 8pt 'Verdana'; color: #1F4E79;"));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

}  // namespace

// The archive path and layout given to DataScreen are those used by the search and export code.
TfrmOrari::TfrmOrari(QWidget* parent) : DataScreen(Caption, hours::archivePath(), hours::recordLayout(), parent)
{
    // The style sheet is scoped to the record panel by its object name, RecordPanel.
    setStyleSheet(dataScreenStyle(this, {RecordPanel}));

    // The hidden holders of the attachments.
    for (const QString& name : hours::attachmentFields()) {
        auto* holder = new QLabel(this);
        holder->setObjectName(QStringLiteral("lbl") + name);
        holder->hide();
    }

    auto* body = new QVBoxLayout;
    body->setContentsMargins(14, 4, 14, 6);
    body->setSpacing(4);
    body->addWidget(buildHeading());
    // Stretch 1: the slots take the height left over by the heading and the notes.
    body->addWidget(buildSlots(), 1);
    body->addWidget(buildNotes());
    stack(buildToolbar(), bodyPanel(RecordPanel, body, this));

    // Built after every field exists, since the chain names each control.
    EnterChain::install(this, enterChain());
    // The first two callbacks refresh the attachment line and the third runs the save check before
    // a save.
    finishFrame(
        ControlHints,
        {[this] { showAttachments(); }, [this](int) { showAttachments(); }, [this] { return validateSave(); }, {}});
    // Looked up by name, since the panel is created inside bodyPanel.
    hintBackground(findChild<QWidget*>(RecordPanel));

    setMinimumSize(1100, 680);
    maximiseWhenShown(this);
}

QWidget* TfrmOrari::buildToolbar()
{
    ScreenToolbar bar(this);
    addTool(bar, "btnNuovo", "nuovo", QStringLiteral("Nuovo"), &TfrmOrari::newRecordClick);
    addTool(bar, "btnDuplica", "duplica", QStringLiteral("Duplica"), &TfrmOrari::btnDuplicaClick);
    // Save goes straight to the browse controller; validateSave is reached through the check
    // registered in finishFrame.
    addTool(bar, "btnSalva", "salva", QStringLiteral("Salva"), &BrowseController::save);
    addTool(bar, "btnTrova", "trova", QStringLiteral("Trova"), &TfrmOrari::btnTrovaClick);
    addTool(bar, "btnAllega", "allega", QStringLiteral("Allega"), &TfrmOrari::btnAllegaClick);
    addTool(bar, "btnStampa", "stampa", QStringLiteral("Stampa"), &TfrmOrari::btnStampaClick);
    bar.addStretch();
    addBrowseArrows(bar);
    bar.addStretch();
    addTool(bar, "btnEsporta", "excel", QStringLiteral("Excel"), &TfrmOrari::btnEsportaClick);
    addTool(bar, "btnGuida", "guida", QStringLiteral("Guida"), &TfrmOrari::btnGuidaClick);
    addTool(bar, "btnEsci", "esci", QStringLiteral("Esci"), &TfrmOrari::leave);
    return bar.frame();
}

QLineEdit* TfrmOrari::makeField(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // The object name ties the control to its record field: "Nome" becomes "txtNome".
    edit->setObjectName(QStringLiteral("txt") + name);
    edit->setMinimumHeight(24);
    return edit;
}

// Name, period and site side by side, the instructions across under them;
// these four show their highlight while they have the focus.
QWidget* TfrmOrari::buildHeading()
{
    QGroupBox* box = nullptr;
    QGridLayout* grid = section(QStringLiteral("Tabella turni"), this, 8, box);
    const std::pair<const char*, const char*> fields[] = {
        {"Nome", "Nome tabella turni:"},
        {"Periodo", "Periodo validit\u00E0:"},
        {"Sede", "Sede operativa:"},
    };
    // Label and field pairs in columns 0/1, 2/3 and 4/5; only the field columns stretch.
    for (int i = 0; i < 3; ++i) {
        QLineEdit* edit = makeField(QLatin1String(fields[i].first), box);
        grid->addWidget(fieldLabel(QString::fromUtf8(fields[i].second), edit, box), 0, 2 * i);
        grid->addWidget(edit, 0, 2 * i + 1);
        grid->setColumnStretch(2 * i + 1, 1);
        FocusHighlight::attach(edit, QLatin1String(fields[i].first));
    }
    QLineEdit* instructions = makeField(QStringLiteral("Disposizioni"), box);
    grid->addWidget(fieldLabel(QStringLiteral("Disposizioni organizzative:"), instructions, box), 1, 0);
    // Spans the five columns to the right of its label, under all three fields above.
    grid->addWidget(instructions, 1, 1, 1, 5);
    FocusHighlight::attach(instructions, QStringLiteral("Disposizioni"));
    return box;
}

// The twelve slots: start, end and activity on each row.
QWidget* TfrmOrari::buildSlots()
{
    QGroupBox* box = nullptr;
    QGridLayout* grid = section(QStringLiteral("Fasce orarie"), this, 3, box);
    // Row 0 holds the headings; slot k goes on grid row k.
    grid->addWidget(columnHeading(QStringLiteral("DALLE ORE:"), box), 0, 1);
    grid->addWidget(columnHeading(QStringLiteral("ALLE ORE:"), box), 0, 2);
    grid->addWidget(columnHeading(QStringLiteral("ATTIVITA' DA SVOLGERE:"), box), 0, 3);
    for (int k = 1; k <= hours::kSlots; ++k) {
        auto* number = new QLabel(QString::number(k), box);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        number->setStyleSheet(QStringLiteral("font: bold 9pt 'Verdana'; color: #8A97A6;"));
        grid->addWidget(number, k, 0);
        // A slot's fields have no label of their own: each is named by its heading and its row.
        for (const char* stem : {"Inizio", "Fine"}) {
            QLineEdit* time = makeField(slotName(stem, k), box);
            time->setFixedWidth(90);
            time->setAlignment(Qt::AlignCenter);
            time->setAccessibleName(
                Speech::gridCellName(stem[0] == 'I' ? QStringLiteral("DALLE ORE:") : QStringLiteral("ALLE ORE:"), k));
            grid->addWidget(time, k, stem[0] == 'I' ? 1 : 2);
        }
        QLineEdit* activity = makeField(slotName("Attivita", k), box);
        activity->setAccessibleName(Speech::gridCellName(QStringLiteral("ATTIVITA' DA SVOLGERE:"), k));
        grid->addWidget(activity, k, 3);
    }
    grid->setColumnStretch(3, 1);
    // The rows share the height the screen gives the slots.
    for (int k = 1; k <= hours::kSlots; ++k)
        grid->setRowStretch(k, 1);
    return box;
}

// The notes, and a line naming the files attached with "Allega".
QWidget* TfrmOrari::buildNotes()
{
    QGroupBox* box = nullptr;
    QGridLayout* grid = section(QStringLiteral("Note e allegati"), this, 6, box);
    QLineEdit* notes = makeField(QStringLiteral("Annotazioni"), box);
    grid->addWidget(fieldLabel(QStringLiteral("Annotazioni:"), notes, box), 0, 0);
    grid->addWidget(notes, 0, 1);
    // Kept as a member so that showAttachments can update it after loads, duplicates and
    // attaching.
    lblAllegati = new QLabel(box);
    lblAllegati->setObjectName(QStringLiteral("lblAllegati"));
    lblAllegati->setStyleSheet(QStringLiteral("color: #44505C;"));
    lblAllegati->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(fieldLabel(QStringLiteral("File allegati:"), lblAllegati, box), 1, 0);
    grid->addWidget(lblAllegati, 1, 1);
    grid->setColumnStretch(1, 1);
    return box;
}

void TfrmOrari::showAttachments()
{
    QList<std::pair<QString, QString>> entries;
    // Reads the hidden holders made in the constructor and pairs each file name with its
    // description, from 01 to 03.
    for (int k = 1; k <= 3; ++k)
        entries.push_back({findChild<QLabel*>(QStringLiteral("lbl") + slotName("File", k))->text(),
                           findChild<QLabel*>(QStringLiteral("lbl") + slotName("Desc", k))->text()});
    lblAllegati->setText(attachments::summary(entries));
}

void TfrmOrari::focusFirstField()
{
    field(QStringLiteral("Nome"))->setFocus(Qt::OtherFocusReason);
}

bool TfrmOrari::validateSave()
{
    // The shown texts go through the same check as every save; a refusal stops it through the
    // browse controller.
    return browse->passes(hours::checkForSave(shownTexts()));
}

// A copy of the stored template, without its attached files, to be saved as
// a new one. When the archive cannot be used nothing changes.
void TfrmOrari::btnDuplicaClick()
{
    // The callback runs only once the copy is made: it drops the copied attachments and refreshes
    // their line before putting the focus on the name.
    browse->duplicate([this] {
        clearAttachments(this);
        showAttachments();
        focusFirstField();
    });
}

void TfrmOrari::btnTrovaClick()
{
    // The key "orari" makes a template picked in the search come back to this screen with all 47
    // fields.
    TfrmTrovaOrari::open(this, CallerKey);
}

void TfrmOrari::btnAllegaClick()
{
    editAttachments(this, CallerKey);
    // Refreshed afterwards, since the attachment window changes the hidden holders.
    showAttachments();
}

void TfrmOrari::btnStampaClick()
{
    // The print window gets a function rather than a record, so it reads the template shown at the
    // moment it needs it.
    TfrmStampaOrario print(this, [this] { return shownTemplate(); });
    Ui::runModal(print);
}

void TfrmOrari::btnEsportaClick()
{
    showHoursExport(this);
}

void TfrmOrari::btnGuidaClick()
{
    showHelp(this, QStringLiteral("orari"));
}

void registerHoursSearchReceivers(TfrmOrari* screen)
{
    // Templates picked in the search with this screen's key are received here and shown.
    screen->receiveRecordsFrom(TfrmTrovaOrari::route(CallerKey));
}
