/*
 * Runs the member screen: one card of the member archive at a time, with its photo, attachments,
 * e-mails and identifier checks. The constructor builds the fields group by group through group()
 * and makeField(), and records each field's layout row in m_rows so that buttons can be put beside
 * it. It then installs the key handlers in a fixed order, and hands finishFrame four callbacks:
 * new-record defaults, showing the photo of a record position, the save check, and writing the
 * photo. Saving is refused through members::checkForSave, and refuse() reports the reason. Most
 * toolbar commands open another window with this screen as parent.
 */
#include "members/ui/frmanagrafica.h"

#include "storage/dates.h"
#include "kit/formkit.h"
#include "kit/frmcalendario.h"
#include "kit/frmguida.h"
#include "kit/lentstatistics.h"
#include "kit/membershiftsdoor.h"
#include "kit/services.h"
#include "kit/checkwindow.h"
#include "members/memberrecord.h"
#include "members/memberrules.h"
#include "kit/frmallegacartella.h"
#include "members/ui/frmcancelladati.h"
#include "members/ui/frmetichette.h"
#include "members/ui/frmexpanagrafica.h"
#include "members/ui/frmimporta.h"
#include "members/ui/frmsospesi.h"
#include "members/ui/frmtrovaanagrafica.h"
#include "members/ui/membersheet.h"
#include "members/ui/photopanel.h"
#include "storage/appdir.h"
#include "storage/textfield.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The labels of the fields, as the screen shows them.
const QHash<QString, QString>& labels()
{
    // Keyed by field name without the "txt" prefix. In group() the first name of a row gives the
    // form row's label, and every later name gets its own QLabel. This is why "ProvNasc" and
    // "ProvRes" both appear as "Prov.".
    static const QHash<QString, QString> l{
        {"Tesserato", "Cognome e nome Socio:"},
        {"Carica", "Carica ricoperta:"},
        {"NumTessera", "Tessera n."},
        {"DataRil", "Data rilascio:"},
        {"DataScade", "Data scadenza:"},
        {"DataNasc", "Data di nascita:"},
        {"ComuneNasc", "Comune di nascita:"},
        {"ProvNasc", "Prov."},
        {"Sesso", "Sesso:"},
        {"ComuneRes", "Comune di residenza:"},
        {"ProvRes", "Prov."},
        {"CapRes", "CAP:"},
        {"IndirizzoRes", "Via e numero civico:"},
        {"Preavviso", "Giorni di preavviso:"},
        {"Titoli", "Titolo di studio e altre qualifiche:"},
        {"TelCasa", "Tel. casa:"},
        {"TelUff", "Tel. ufficio:"},
        {"TelCel", "Tel. cellulare:"},
        {"Recapito", "Recapito preferenziale:"},
        {"Fax", "Fax:"},
        {"Email", "E-mail:"},
        {"CodFisc", "Codice fiscale:"},
        {"Carta", "Carta di credito n."},
        {"ScadeCarta", "Scadenza:"},
        {"PartitaIva", "Partita IVA:"},
        {"Iban", "IBAN:"},
        {"Intestatario", "Intestatario C/C:"},
        {"Note", "Note:"},
    };
    return l;
}

// Object names, with the "txt" prefix, in the order EnterChain::install receives them.
// txtDataScade has no place in this list.
const QStringList EnterChainOrder{
    "txtTesserato", "txtCarica",     "txtNumTessera", "txtDataRil",  "txtDataNasc",     "txtComuneNasc", "txtProvNasc",
    "txtSesso",     "txtComuneRes",  "txtProvRes",    "txtCapRes",   "txtIndirizzoRes", "txtPreavviso",  "txtTitoli",
    "txtTelCasa",   "txtTelUff",     "txtTelCel",     "txtRecapito", "txtFax",          "txtEmail",      "txtCodFisc",
    "txtCarta",     "txtScadeCarta", "txtPartitaIva", "txtIban",     "txtIntestatario", "txtNote"};

// Pairs of object name and hint text, handed to finishFrame. The keys are the object names set on
// the widgets in this file and the toolbar, so each key must stay equal to its widget's
// setObjectName.
const QList<std::pair<QString, QString>> ControlHints{
    {"cmdNuovo", "Predispone la schermata per l'inserimento di una nuova scheda."},
    {"cmdSalva", "Salva la scheda corrente in archivio."},
    {"cmdTrova", "Trova una scheda in archivio."},
    {"cmdAllega", "Allega file alla scheda corrente."},
    {"cmdAnteprima", "Visualizza l'anteprima di stampa."},
    {"cmdStampa", "Stampa la scheda corrente."},
    {"cmdScadute", "Visualizza l'elenco delle tessere in attesa di rinnovo."},
    {"cmdPrimo", "Visualizza la prima scheda in archivio."},
    {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
    {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
    {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
    {"cmdExcel", "Esporta le schede in archivio in un file di Microsoft Excel."},
    {"cmdStatistiche", "Statistiche del registro e delle scadenze."},
    {"cmdCancellaDati", "Cancella i dati personali del socio che lo ha chiesto; la scheda resta, annullata."},
    {"btnImporta", "Importa nuove schede da un file CSV salvato da un foglio di calcolo."},
    {"cmdEtichette", "Stampa le etichette con l'indirizzo dei Soci non annullati."},
    {"cmdTurniSocio", "Elenca i turni di lavoro del Socio nelle tabelle giornaliere e settimanali di un anno."},
    {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
    {"cmdEsci", "Esci da questa schermata di lavoro."},
    {"btnSfoglia", "Carica la foto del tesserato dal tuo disco fisso."},
    {"btnWebcam", "Scatta la foto del tesserato con la tua WebCam."},
    {"btnSalvaFoto", "Salva una copia della foto su disco."},
    {"btnZoom", "Visualizza la foto a tutto schermo."},
    {"btnCancFoto", "Cancella la foto corrente."},
    {"cmdEmail", "Invia una e-mail all'indirizzo indicato."},
    {"btnEmail", "Invia e-mail con avviso scadenza."},
    {"cmdCodFisc", "Controlla il codice fiscale."},
    {"cmdPartitaIva", "Controlla il numero di partita IVA."},
    {"cmdCarta", "Controlla il numero di carta di credito."},
    {"cmdIban", "Controlla l'IBAN."},
    {"chkAnnullata", "Contrassegna la tessera come annullata per escluderla dai risultati di ricerca."},
    {"txtDataRil", "Premi un tasto qualsiasi per importare una data dal calendario."},
    {"txtDataScade", "Premi un tasto qualsiasi per importare una data dal calendario."},
};

// The names a screen reader gives the fields whose labels alone do not tell
// them apart: both provinces show "Prov.".
const QHash<QString, QString>& spokenNames()
{
    // Only the two province fields have an entry. For any other name, value() gives an empty
    // QString, and group() passes that on to Speech::labelFor as it is.
    static const QHash<QString, QString> n{
        {"ProvNasc", "Provincia di nascita"},
        {"ProvRes", "Provincia di residenza"},
    };
    return n;
}

// The panel of the fields, the one the screen's style sheet holds in.
const QString RecordPanel = QStringLiteral("panScheda");
// An e-mail address of 35 characters, which the field shows whole.
const QString LongAddress = QStringLiteral("francesca.bianchi-ferrari@libero.it");

// The screen's own rule for what the control of `field` keeps of its text.
std::function<QString(const QString&)> inputRule(const QString& field)
{
    // The lambda holds its own copy of the field name. It can therefore be stored by
    // normaliseOnEdit and run after this call has returned, and each run goes to
    // members::screenText with that name.
    return [field](const QString& text) { return members::screenText(field, text); };
}

// A 22x22 picture button whose icon is the resource ":/icons/<icon>.svg".
QToolButton* smallButton(const char* name, const char* icon, const QString& tip, QWidget* parent)
{
    auto* b = pictureButton(QLatin1String(name), QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon)),
                            QSize(22, 22), tip, parent);
    // With autoRaise off, the button always draws its frame instead of only under the mouse.
    b->setAutoRaise(false);
    return b;
}

}  // namespace

// The order of steps matters: group() must create a field and its m_rows entry before besideField,
// field() or any key handler can reach it, and finishFrame runs only once every widget exists.
TfrmAnagrafica::TfrmAnagrafica(QWidget* parent)
    : DataScreen(QStringLiteral(" Norvalis 2.0 - Archivio Soci"), AppDir::filePath(QLatin1String(members::kFileName)),
                 members::recordLayout(), parent)
{
    // Besides the screen's own style, read-only line edits get a pale background inside the record
    // panel.
    setStyleSheet(dataScreenStyle(this, {RecordPanel}) + panelScope(this, RecordPanel)
                  + QStringLiteral(" QLineEdit[readOnly=\"true\"] { background: #FFFDF0; }"));

    // The hidden holders of the attachments.
    for (const char* holder : {"lblFile01", "lblFile02", "lblFile03", "lblDesc01", "lblDesc02", "lblDesc03"}) {
        // No pointer to these labels is kept, so any code that needs them must find them by these
        // object names under this screen.
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(holder));
        l->hide();
    }

    // Created before the groups, so that besideField can later move the checkbox into the
    // "Preavviso" row.
    chkAnnullata = new QCheckBox(QStringLiteral("Tessera annullata"), this);
    chkAnnullata->setObjectName(QStringLiteral("chkAnnullata"));
    photo = new PhotoPanel(this);

    // The groups follow the Enter chain: down the left column, down the
    // middle one, then the notes across the foot.
    auto* card =
        group(QStringLiteral("Socio e tessera"), {{"Tesserato"}, {"Carica"}, {"NumTessera"}, {"DataRil", "DataScade"}});
    // Each inner list is one form row. For example, {"ComuneNasc", "ProvNasc", "Sesso"} shows
    // "Comune di nascita:", its field, then "Prov." with the province combo and "Sesso:" with its
    // field.
    auto* birth = group(
        QStringLiteral("Nascita e residenza"),
        {{"DataNasc"}, {"ComuneNasc", "ProvNasc", "Sesso"}, {"ComuneRes", "ProvRes"}, {"CapRes", "IndirizzoRes"}});
    auto* renewal = group(QStringLiteral("Rinnovo"), {{"Preavviso"}});
    auto* contacts = group(QStringLiteral("Titoli e recapiti"),
                           {{"Titoli"}, {"TelCasa", "TelUff"}, {"TelCel", "Recapito"}, {"Fax"}, {"Email"}});
    auto* tax = group(QStringLiteral("Dati fiscali e bancari"),
                      {{"CodFisc"}, {"Carta", "ScadeCarta"}, {"PartitaIva"}, {"Iban"}, {"Intestatario"}});
    auto* notes = group(QStringLiteral("Note"), {{"Note"}});

    // Buttons beside their fields.
    const auto besideField = [this](const QString& fieldName, const QList<QWidget*>& buttons) {
        // fieldName must be a name already given to group(), because the row comes from m_rows.
        // Buttons go to the end of the whole row, after every field in it.
        for (QWidget* b : buttons)
            m_rows.value(fieldName)->addWidget(b);
    };
    // Captures by reference, which is fine only because it is called within this constructor.
    // Every check button uses the "trova" icon and calls its slot through connectTool.
    const auto checkButton = [&](const char* fieldName, const char* name, const char* tip,
                                 void (TfrmAnagrafica::*slot)()) {
        QToolButton* b = smallButton(name, "trova", QString::fromUtf8(tip), this);
        connectTool(b, slot);
        besideField(QLatin1String(fieldName), {b});
    };
    checkButton("CodFisc", "cmdCodFisc", "Controlla il codice fiscale", &TfrmAnagrafica::cmdCodFiscClick);
    checkButton("PartitaIva", "cmdPartitaIva", "Controlla la partita IVA", &TfrmAnagrafica::cmdPartitaIvaClick);
    checkButton("Carta", "cmdCarta", "Controlla la carta di credito", &TfrmAnagrafica::cmdCartaClick);
    checkButton("Iban", "cmdIban", "Controlla l'IBAN", &TfrmAnagrafica::cmdIbanClick);
    // btnEmail sends the expiry reminder (btnEmailClick), while cmdEmail beside the address field
    // opens a plain e-mail (cmdEmailClick).
    auto* btnEmail = new QPushButton(QStringLiteral("Invia avviso scadenza"), this);
    btnEmail->setObjectName(QStringLiteral("btnEmail"));
    setIconWhenShown(btnEmail, QStringLiteral(":/icons/email.svg"), QSize(18, 18));
    QToolButton* cmdEmail = smallButton("cmdEmail", "email", "Scrivi una e-mail al socio", this);
    connectTool(cmdEmail, &TfrmAnagrafica::cmdEmailClick);
    connectTool(btnEmail, &TfrmAnagrafica::btnEmailClick);
    besideField("Email", {cmdEmail});
    // The expiry reminder goes with the days of notice, leaving the
    // address the room to show a long one whole.
    besideField("Preavviso", {chkAnnullata});
    // The "Preavviso" row ends up as: the 48-wide field, the checkbox, a 12-pixel gap, the
    // reminder button, and a stretch. The stretch takes the spare width, so the controls stay
    // packed to the left.
    m_rows.value(QStringLiteral("Preavviso"))->addSpacing(12);
    besideField("Preavviso", {btnEmail});
    m_rows.value(QStringLiteral("Preavviso"))->addStretch();
    // The minimum width is measured from LongAddress, so an address of 35 characters fits without
    // scrolling.
    field("Email")->setMinimumWidth(lineEditWidthFor(field("Email"), LongAddress));

    // Grid: column 0 holds card, birth and renewal, column 1 holds contacts and tax, column 2
    // holds the photo at the top, and row 1 holds the notes across all three columns. Columns 0
    // and 1 share the extra width equally, and the photo column keeps its own size. The stretches
    // at the foot of each column keep the groups at the top.
    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    for (QWidget* g : {card, birth, renewal})
        left->addWidget(g);
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->setSpacing(8);
    for (QWidget* g : {contacts, tax})
        middle->addWidget(g);
    middle->addStretch();
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->addLayout(left, 0, 0);
    grid->addLayout(middle, 0, 1);
    grid->addWidget(photo, 0, 2, Qt::AlignTop | Qt::AlignHCenter);
    grid->addWidget(notes, 1, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(14, 8, 14, 8);
    body->addLayout(grid);
    body->addStretch();
    // The toolbar goes above the body panel. The body panel carries the RecordPanel object name
    // that the style sheet and hintBackground look up.
    stack(buildToolbar(), bodyPanel(RecordPanel, body, this));

    EnterChain::install(this, EnterChainOrder);
    // The card number uses the CardNumber digit rule, and every other field from
    // members::digitFields() uses plain Digits.
    for (const QString& digits : members::digitFields())
        DigitKeys::install(field(digits),
                           digits == QLatin1String("Carta") ? DigitInput::Rule::CardNumber : DigitInput::Rule::Digits);
    // Only these three line edits are normalised here. The province combos get the same screenText
    // rule in makeField.
    for (const char* name : {"Email", "CodFisc", "Iban"})
        normaliseOnEdit(field(QLatin1String(name)), inputRule(QLatin1String(name)));
    // After the Enter chain: the picker's keys are seen first.
    PickerKeys::install(field("DataRil"), [this] { openDatePicker("dataril"); });
    PickerKeys::install(field("DataScade"), [this] { openDatePicker("datascade"); });
    // Lets eventFilter rewrite the sex field's text after each key release.
    field("Sesso")->installEventFilter(this);

    // The four callbacks, in order: fill the defaults of a new record, show the photo of the
    // record at a position, decide whether a save may go ahead, and write the photo for a
    // position.
    finishFrame(ControlHints,
                {[this] { newRecordDefaults(); }, [this](int position) { photo->showRecordPhoto(position); },
                 [this] { return validateSave(); }, [this](int position) { photo->writeRecordPhoto(position); }});
    hintBackground(findChild<QWidget*>(RecordPanel));

    // 1200x680 is the least size the layout is given, and the window opens maximised.
    setMinimumSize(1200, 680);
    maximiseWhenShown(this);
}

QWidget* TfrmAnagrafica::buildToolbar()
{
    // Left to right: the record commands, a stretch, the browse arrows, a stretch, then the tools.
    // Salva calls BrowseController::save directly instead of a slot of this screen.
    ScreenToolbar bar(this);
    addTool(bar, "cmdNuovo", "nuovo", QStringLiteral("Nuovo"), &TfrmAnagrafica::newRecordClick);
    addTool(bar, "cmdSalva", "salva", QStringLiteral("Salva"), &BrowseController::save);
    addTool(bar, "cmdTrova", "trova", QStringLiteral("Trova"), &TfrmAnagrafica::cmdTrovaClick);
    addTool(bar, "cmdAllega", "allega", QStringLiteral("Allega"), &TfrmAnagrafica::cmdAllegaClick);
    addTool(bar, "cmdAnteprima", "anteprima", QStringLiteral("Anteprima"), &TfrmAnagrafica::cmdAnteprimaClick);
    addTool(bar, "cmdStampa", "stampa", QStringLiteral("Stampa"), &TfrmAnagrafica::cmdStampaClick);
    addTool(bar, "cmdScadute", "scadute", QStringLiteral("Rinnovi"), &TfrmAnagrafica::cmdScaduteClick);
    bar.addStretch();
    addBrowseArrows(bar);
    bar.addStretch();
    addTool(bar, "cmdExcel", "excel", QStringLiteral("Excel"), &TfrmAnagrafica::cmdExcelClick);
    addTool(bar, "cmdStatistiche", "statistiche", QStringLiteral("Statistiche"), &TfrmAnagrafica::cmdStatisticheClick);
    // The caption on two lines, so that the whole toolbar fits the screen's
    // least width; the tooltip and a screen reader give it on one.
    QToolButton* erase = addTool(bar, "cmdCancellaDati", "gomma", QStringLiteral("Cancella dati\npersonali"),
                                 &TfrmAnagrafica::cmdCancellaDatiClick);
    erase->setToolTip(QStringLiteral("Cancella dati personali"));
    erase->setAccessibleName(QStringLiteral("Cancella dati personali"));
    addTool(bar, "btnImporta", "importa_csv", QStringLiteral("Importa"), &TfrmAnagrafica::btnImportaClick);
    addTool(bar, "cmdEtichette", "etichette", QStringLiteral("Etichette"), &TfrmAnagrafica::cmdEtichetteClick);
    addTool(bar, "cmdTurniSocio", "area_turni", QStringLiteral("Turni"), &TfrmAnagrafica::cmdTurniSocioClick);
    addTool(bar, "cmdGuida", "guida", QStringLiteral("Guida"), &TfrmAnagrafica::cmdGuidaClick);
    addTool(bar, "cmdEsci", "esci", QStringLiteral("Esci"), &TfrmAnagrafica::leave);
    // Nineteen commands: each as wide as its caption, the short ones a little narrower than on other screens.
    for (QToolButton* button : bar.frame()->findChildren<QToolButton*>())
        button->setMinimumWidth(54);
    return bar.frame();
}

// Both province fields become editable combos filled with members::provinceCodes(). NoInsert keeps
// typed text out of the list, and the removed completer stops typing from completing to a code.
// Filling an empty editable combo selects its first item, so setEditText(QString()) leaves the
// field empty instead. Every other field is a QLineEdit: "Sesso" and "Preavviso" are 48 wide,
// while "CapRes" and every name starting with "Data" (both dates) are 100 wide.
QWidget* TfrmAnagrafica::makeField(const QString& name)
{
    if (name == QLatin1String("ProvNasc") || name == QLatin1String("ProvRes")) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("txt") + name);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->addItems(members::provinceCodes());
        combo->setMaxVisibleItems(16);
        combo->setFixedWidth(64);
        combo->setEditText(QString());
        combo->installEventFilter(this);
        normaliseOnEdit(combo->lineEdit(), inputRule(name));
        return combo;
    }
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("txt") + name);
    edit->setMinimumHeight(24);
    if (name == QLatin1String("Sesso") || name == QLatin1String("Preavviso"))
        edit->setFixedWidth(48);
    else if (name.startsWith(QLatin1String("Data")) || name == QLatin1String("CapRes"))
        edit->setFixedWidth(100);
    return edit;
}

QWidget* TfrmAnagrafica::group(const QString& title, const QList<QList<QString>>& rows)
{
    // One QGroupBox with a QFormLayout, holding one horizontal row layout per inner list of
    // `rows`.
    auto* box = new QGroupBox(title, this);
    auto* form = new QFormLayout(box);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(7);
    for (const QList<QString>& names : rows) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        for (qsizetype i = 0; i < names.size(); ++i) {
            QWidget* w = makeField(names[i]);
            // The first field of a row is labelled by the form row itself (see addRow below), so
            // only the later ones get their own label and a 6-pixel gap.
            if (i > 0) {
                auto* label = new QLabel(labels().value(names[i]), box);
                Speech::labelFor(label, w, spokenNames().value(names[i]));
                row->addSpacing(6);
                row->addWidget(label);
            }
            // Fields with a fixed width get stretch 0, and the others get 1. In {"ComuneNasc",
            // "ProvNasc", "Sesso"}, only ComuneNasc grows, while the 64-wide combo and the 48-wide
            // field keep their width.
            row->addWidget(w, w->maximumWidth() < QWIDGETSIZE_MAX ? 0 : 1);
            // Every name in a row maps to the same layout. So a button set beside "DataRil" would
            // land after "DataScade", at the end of that row. A repeated name would replace its
            // earlier entry.
            m_rows.insert(names[i], row);
            FocusHighlight::attach(w, names[i]);
        }
        form->addRow(labels().value(names.first()), row);
    }
    // The label of a row of fields names the first; the others have their own.
    Speech::nameFormRows(form);
    return box;
}

void TfrmAnagrafica::newRecordDefaults()
{
    // A new card starts with today as its issue date and 0 days of notice. The checkbox and the
    // photo are not text fields, so they are reset here as well.
    field("DataRil")->setText(Dates::format(Clock::today()));
    field("Preavviso")->setText(QStringLiteral("0"));
    chkAnnullata->setChecked(false);
    photo->clearPhoto();
}

void TfrmAnagrafica::refuse(const QString& fieldName, const QString& message, bool okOnly)
{
    // okOnly chooses an information box with only OK; otherwise the message shows as a warning.
    if (okOnly)
        Ui::information(this, message, MessageButtons::Ok);
    else
        Ui::warning(this, message);
    // The focus moves only when field() returns a line edit for that name.
    if (QLineEdit* f = field(fieldName))
        f->setFocus();
}

QByteArray TfrmAnagrafica::outsideRecord() const
{
    // A blank photo gives an empty array. Otherwise the result is the image's cacheKey as decimal
    // text, which differs once another picture is loaded, so loading one shows up as an unsaved
    // change.
    return photo->isBlank() ? QByteArray() : QByteArray::number(photo->photo().cacheKey());
}

bool TfrmAnagrafica::validateSave()
{
    // An empty optional means every check passed. Otherwise the refusal names the field, the text
    // and the kind of box to show.
    const auto refusal = members::checkForSave(shownTexts());
    if (!refusal)
        return true;
    refuse(refusal->field, refusal->message, refusal->box == members::Refusal::Box::InformationOkOnly);
    return false;
}

void TfrmAnagrafica::openDatePicker(const char* callerCode)
{
    // The caller code tells the calendar which date field asked. Nothing is read back from the
    // picker here.
    TfrmCalendario picker(this);
    picker.setCallerCode(QLatin1String(callerCode));
    Ui::runModal(picker);
}

void TfrmAnagrafica::cmdCodFiscClick()
{
    // The tax code has its own check window, and the other three identifiers go through openCheck
    // with a Checks::Field kind. Each check gets the text as shown, saved or not.
    openTaxCodeCheck(this, field("CodFisc")->text());
}

void TfrmAnagrafica::cmdPartitaIvaClick()
{
    openCheck(this, Checks::Field::VatNumber, field("PartitaIva")->text());
}

void TfrmAnagrafica::cmdCartaClick()
{
    openCheck(this, Checks::Field::CardNumber, field("Carta")->text());
}

void TfrmAnagrafica::cmdIbanClick()
{
    openCheck(this, Checks::Field::Iban, field("Iban")->text());
}

void TfrmAnagrafica::cmdEmailClick()
{
    const auto texts = shownTexts();
    // A refused address shows as a warning, and no mail is opened. refuse returns void, so `return
    // refuse(...)` simply ends the slot.
    if (const auto refusal = members::checkPlainMail(texts))
        return refuse(refusal->field, refusal->message, false);
    TMisc::Open(members::plainMail(texts), this);
}

void TfrmAnagrafica::btnEmailClick()
{
    const auto texts = shownTexts();
    // Same flow as cmdEmailClick, but with the renewal checks and the renewal mail built from the
    // shown texts.
    if (const auto refusal = members::checkRenewalMail(texts))
        return refuse(refusal->field, refusal->message, false);
    TMisc::Open(members::renewalMail(texts), this);
}

void TfrmAnagrafica::btnImportaClick()
{
    // The first new member is shown: from there the browse reaches the others.
    int first = 0;
    // importMembers returns how many members were added and sets `first` to the position of the
    // first one. When nothing is imported, the shown record stays as it is.
    if (importMembers(this, &first) > 0)
        browse->showAt(first);
}

void TfrmAnagrafica::cmdAllegaClick()
{
    editAttachments(this, QStringLiteral("anagrafica"));
}

void TfrmAnagrafica::focusFirstField()
{
    field("Tesserato")->setFocus();
}

void TfrmAnagrafica::cmdTrovaClick()
{
    // The find window gets the screen and the key "anagrafica".
    TfrmTrovaAnagrafica::open(this, QStringLiteral("anagrafica"));
}

// The sheet shows the fields as they stand, saved or not.
void TfrmAnagrafica::cmdAnteprimaClick()
{
    previewMemberSheet(this, shownRecord());
}

void TfrmAnagrafica::cmdStampaClick()
{
    // Prints the same record as the preview, unsaved edits included.
    printMemberSheet(this, shownRecord());
}

void TfrmAnagrafica::cmdScaduteClick()
{
    TfrmSospesi::open(this);
}

void TfrmAnagrafica::cmdExcelClick()
{
    showMemberExport(this);
}

void TfrmAnagrafica::cmdCancellaDatiClick()
{
    eraseMemberData(this);
}

void TfrmAnagrafica::cmdEtichetteClick()
{
    // Labels are built from the whole archive file, not only from the card on screen.
    showAddressLabels(this, addresslabels::allMembers(AppDir::filePath(QLatin1String(members::kFileName))));
}

void TfrmAnagrafica::cmdStatisticheClick()
{
    LentStatistics::open(this);
}

void TfrmAnagrafica::cmdTurniSocioClick()
{
    // The shifts are looked up by the name text now in the field, saved or not.
    MemberShiftsDoor::open(this, field("Tesserato")->text());
}

void TfrmAnagrafica::cmdGuidaClick()
{
    showHelp(this, QStringLiteral("anagrafica"));
}

bool TfrmAnagrafica::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // After each key release, the sex field's text is passed through members::screenText and
    // written back.
    if (event->type() == QEvent::KeyRelease && edit && edit == field("Sesso"))
        edit->setText(members::screenText(u"Sesso", edit->text()));
    // The province list forgets its selection as the field takes the focus; the text stays.
    if (event->type() == QEvent::FocusIn)
        if (auto* combo = qobject_cast<QComboBox*>(watched)) {
            // setCurrentIndex(-1) also empties the edit text, so the text is saved first and
            // written back afterwards. The event is always passed on to DataScreen and never
            // consumed here.
            const QString text = combo->currentText();
            combo->setCurrentIndex(-1);
            combo->setEditText(text);
        }
    return DataScreen::eventFilter(watched, event);
}
