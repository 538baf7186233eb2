/*
 * The deadline screen of one yearly archive, built as two panels in one layout with only one shown
 * at a time. The start panel takes a year and opens its archive, and it also offers the calendar's
 * day and month lists and the reminder of imminent deadlines. The work panel edits the deadline
 * record through named "txt" fields, a toolbar and the browse arrows. btnApriClick moves from the
 * start panel to the work panel, while startWork and closing move back. It sets m_year and the
 * archive path in lblFile, which the new-record defaults, search, export, calendar and status
 * lists then read. registerDeadlineSearchReceivers links the member import and the deadline search
 * and status lists back to the screen.
 */
#include "deadlines/ui/frmscadenzario.h"

#include "kit/actions.h"
#include "deadlines/ui/deadlinedialogs.h"

#include "storage/dates.h"
#include "kit/formbinding.h"
#include "kit/formkit.h"
#include "kit/lentsearch.h"
#include "kit/pendingedit.h"
#include "kit/frmguida.h"
#include "kit/services.h"
#include "kit/checkwindow.h"
#include "deadlines/deadlinecalendar.h"
#include "deadlines/deadlinerecord.h"
#include "output/searchhandback.h"
#include "storage/appdir.h"
#include "storage/archiveerror.h"
#include "storage/textfield.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The base of the window title: btnApriClick appends " anno " and the opened year, and startWork
// puts the bare caption back.
const QString Caption = QStringLiteral(" Norvalis 2.0 - Scadenzario pagamenti");
// The help page that helpClick opens, both from the start panel's picture button and from the
// toolbar.
const QString HelpTopic = QStringLiteral("scadenzario");

// The text of each field's label, keyed by field name. addRow and the date, time and notice rows
// look names up here, and a name missing from the table gets an empty label because QHash::value
// returns an empty string.
const QHash<QString, QString>& labels()
{
    static const QHash<QString, QString> l{
        {"Giorno", "Giorno:"},
        {"Mese", "Mese:"},
        {"OreApp", "Ore:"},
        {"MinutiApp", "Minuti:"},
        {"Avviso", "Avvisa n."},
        {"Pagatore", "Pagatore:"},
        {"CodFisc", "Codice fiscale:"},
        {"NumTessera", "Tessera n."},
        {"Carica", "Carica ricoperta:"},
        {"TelCel", "Tel. cellulare:"},
        {"Recapito", "Recapito preferenziale:"},
        {"Anticipi", "Anticipo:"},
        {"Complessivo", "Importo complessivo dovuto:"},
        {"Rateazione", "Rateazione:"},
        {"Beneficiario", "Beneficiario:"},
        {"Dettagli", "Causale scadenza:"},
        {"Officina", "Modalit\u00E0 di pagamento:"},
        {"Costo", "Importo in euro:"},
        {"Contatto", "Estremi ricevuta:"},
        {"Note", "Note:"},
    };
    return l;
}

// The order in which Enter moves through the fields. Each entry is the object name that makeField
// gives a field: "txt" followed by the field name.
const QStringList EnterChainOrder{"txtGiorno",   "txtMese",     "txtOreApp",      "txtMinutiApp",  "txtAvviso",
                                  "txtPagatore", "txtCodFisc",  "txtNumTessera",  "txtCarica",     "txtTelCel",
                                  "txtRecapito", "txtAnticipi", "txtComplessivo", "txtRateazione", "txtBeneficiario",
                                  "txtDettagli", "txtOfficina", "txtCosto",       "txtContatto",   "txtNote"};

// Pairs of object name and hint text, handed to finishFrame. cmdImporta is the toolbar's
// "Anteprima" button, so its hint describes the print preview that cmdImportaClick opens.
const QList<std::pair<QString, QString>> ControlHints{
    {"cmdNuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
    {"cmdSalva", "Salva la scheda corrente in archivio."},
    {"cmdDuplica", "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
    {"cmdTrova", "Trova una scheda in archivio."},
    {"cmdStampa", "Stampa la scheda corrente."},
    {"cmdImporta", "Visualizza l'anteprima di stampa."},
    {"cmdEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
    {"cmdCalendario", "Esporta le scadenze dell'anno in un calendario (iCalendar) per il telefono o il computer."},
    {"cmdDaConfermare", "Visualizza l'elenco degli appuntamenti in attesa di conferma."},
    {"cmdDaEffettuare", "Visualizza il riepilogo dei pagamenti da effettuare, sia scaduti che non."},
    {"cmdEffettuate", "Visualizza il riepilogo storico dei pagamenti effettuati."},
    {"cmdPrimo", "Visualizza la prima scheda in archivio."},
    {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
    {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
    {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
    {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
    {"cmdEsci", "Esci da questa schermata di lavoro."},
    {"impPag", "Importa i dati del Pagatore dall'archivio anagrafico dei Soci."},
    {"btnCodFisc", "Controlla il codice fiscale."},
    {"chkDaConfermare", "Spunta questa casella per annotare che l'appuntamento \u00E8 in attesa di conferma."},
    {"chkEffettuata", "Spunta questa casella per annotare che il pagamento \u00E8 stata effettuato."},
};

// The windows these buttons open are not part of this version yet.

QStringList twoDigits(int from, int to)
{
    // Builds the zero-padded numbers from `from` to `to`, both included. For example, twoDigits(0,
    // 2) gives "00", "01", "02", and from greater than to gives an empty list.
    QStringList items;
    for (int i = from; i <= to; ++i)
        items << QString::number(i).rightJustified(2, QLatin1Char('0'));
    return items;
}

// Only these four names get a drop-down list. Every other name returns an empty list, and
// makeField then builds a line edit for it.
QStringList listItems(const QString& name)
{
    if (name == QLatin1String("Giorno"))
        return twoDigits(1, 31);
    if (name == QLatin1String("Mese"))
        return deadlines::monthNames();
    if (name == QLatin1String("OreApp"))
        return twoDigits(0, 23);
    if (name == QLatin1String("MinutiApp"))
        return twoDigits(0, 59);
    return {};
}

// A wrapping label for the start panel's instruction texts.
QLabel* fixedText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// The base screen gets the caption, an empty second text and the deadline record layout. The
// fields are bound later through setRecordForm.
TfrmScadenzario::TfrmScadenzario(QWidget* parent) : DataScreen(Caption, QString(), deadlines::recordLayout(), parent)
{
    // One style sheet covers both panels, selected by their object names.
    setStyleSheet(dataScreenStyle(this, {QStringLiteral("panAvvio"), QStringLiteral("panContainer")}));
    // The text the browser uses once a new record is saved.
    browser().setInsertedText(deadlines::ScreenText::RecordSaved);

    // A hidden label that holds the opened archive path. btnApriClick writes it, and find, export,
    // calendar and status lists read it.
    lblFile = new QLabel(this);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblFile->hide();

    // Both panels go into the same layout. Hiding the work panel makes the screen start on the
    // start panel.
    panAvvio = buildStartPanel();
    panContainer = buildWorkPanel();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panAvvio);
    layout->addWidget(panContainer);
    panContainer->hide();

    // The record's fields are the work panel's: the start panel's year field
    // and an open dialog's fields are never bound.
    setRecordForm(panContainer);
    // Installed after both panels exist, so every name in EnterChainOrder already names a child
    // widget.
    EnterChain::install(this, EnterChainOrder);
    // The four drop-downs that makeField builds, found by their "txt" object names.
    for (const char* list : {"Giorno", "Mese", "OreApp", "MinutiApp"})
        ListOnly::install(findChild<QComboBox*>(QStringLiteral("txt") + QLatin1String(list)));
    // The notice field accepts digits only. The amount field uses the amount rule.
    DigitKeys::install(qobject_cast<QLineEdit*>(control("Avviso")));
    DigitKeys::install(qobject_cast<QLineEdit*>(control("Costo")), DigitInput::Rule::Amount);
    // When the amount field is left, its text is replaced by the normalised amount. The lambda
    // holds the line edit found once here.
    PendingEdit::onLeave(control("Costo"), [amount = qobject_cast<QLineEdit*>(control("Costo"))] {
        amount->setText(deadlines::normaliseAmount(amount->text()));
    });
    // The tax code is trimmed and put in ASCII capitals as it is edited.
    normaliseOnEdit(qobject_cast<QLineEdit*>(control("CodFisc")),
                    [](const QString& text) { return TextField::asciiUpper(TextField::trimmed(text)); });
    // The year accepts digits only. Enter only moves focus to "Apri", so the archive opens only
    // through that button.
    DigitKeys::install(txtAnno);
    connect(txtAnno, &QLineEdit::returnPressed, btnApri, qOverload<>(&QWidget::setFocus));

    // The four hooks are, in order, the new-record defaults, an empty hook, the save check and an
    // empty hook, and they act on the work panel.
    finishFrame(ControlHints, {[this] { newRecordDefaults(); }, {}, [this] { return validateSave(); }, {}},
                panContainer);
    hintBackground(panContainer);
    connectTool(btnApri, &TfrmScadenzario::btnApriClick);
    connectTool(btnOK, &TfrmScadenzario::btnOKClick);
    connectTool(btnGiorno, &TfrmScadenzario::btnGiornoClick);
    connectTool(btnMese, &TfrmScadenzario::btnMeseClick);
    connectTool(imgGuida, &TfrmScadenzario::helpClick);
    // The start panel's help and exit pictures run the same slots as the toolbar's "Guida" and
    // "Esci".
    connectTool(imgEsci, &TfrmScadenzario::leave);

    // The calendar starts on today, so the day and month buttons list today's day and month until
    // another date is picked.
    calAppuntamenti->setSelectedDate(Clock::today());
    setMinimumSize(1200, 680);
    maximiseWhenShown(this);
}

// Builds the start panel and assigns its controls to the members: year field, "Apri", calendar,
// day and month buttons, both reminder banners, "OK", help and exit. The constructor connects
// these once this method returns.
QWidget* TfrmScadenzario::buildStartPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panAvvio"));

    auto* title = new QLabel(panel);
    title->setObjectName(QStringLiteral("imgTitolo"));
    setPictureWhenShown(title, QStringLiteral(":/icons/scadenzario_titolo.svg"), QSize(634, 80));
    title->setAlignment(Qt::AlignCenter);

    // The year to open.
    QFrame* open = infoPanel(QStringLiteral("panAnno"), 380, panel);
    txtAnno = new QLineEdit(open);
    txtAnno->setObjectName(QStringLiteral("txtAnno"));
    // At most four characters. deadlines::openedYear decides in btnApriClick whether the text is
    // an accepted year.
    txtAnno->setMaxLength(4);
    txtAnno->setFixedWidth(90);
    txtAnno->setAlignment(Qt::AlignCenter);
    txtAnno->setStyleSheet(QStringLiteral("font: bold 16pt 'Arial';"));
    txtAnno->setAccessibleName(QStringLiteral("Anno"));
    btnApri = new QPushButton(QStringLiteral("Apri"), open);
    btnApri->setObjectName(QStringLiteral("btnApri"));
    btnApri->setMinimumSize(90, 34);
    auto* yearRow = new QHBoxLayout;
    yearRow->addStretch();
    yearRow->addWidget(txtAnno);
    yearRow->addSpacing(10);
    yearRow->addWidget(btnApri);
    yearRow->addStretch();
    auto* openLayout = new QVBoxLayout(open);
    openLayout->setContentsMargins(18, 16, 18, 16);
    openLayout->setSpacing(14);
    openLayout->addWidget(fixedText(QStringLiteral("Indicare l'anno solare e premere Apri."), open));
    openLayout->addLayout(yearRow);
    openLayout->addWidget(
        fixedText(QStringLiteral("Accedi all'archivio annuale per inserire o modificare le scadenze."), open));
    openLayout->addStretch();

    // The calendar and the lists of the day and the month chosen in it.
    calAppuntamenti = new QCalendarWidget(panel);
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    calAppuntamenti->setGridVisible(true);
    Speech::nameCalendar(calAppuntamenti);
    calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calAppuntamenti->setFixedSize(330, 220);
    btnGiorno = pictureButton(QStringLiteral("btnGiorno"), QStringLiteral(":/icons/scadenze_giorno.svg"),
                              QSize(160, 48), QStringLiteral("Scadenze del giorno selezionato"), panel);
    btnMese = pictureButton(QStringLiteral("btnMese"), QStringLiteral(":/icons/scadenze_mese.svg"), QSize(160, 48),
                            QStringLiteral("Scadenze del mese selezionato"), panel);
    auto* periodButtons = new QHBoxLayout;
    periodButtons->setSpacing(10);
    periodButtons->addWidget(btnGiorno);
    periodButtons->addWidget(btnMese);
    auto* calendar = new QVBoxLayout;
    calendar->setSpacing(8);
    calendar->addWidget(calAppuntamenti);
    calendar->addLayout(periodButtons);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(40);
    middle->addStretch();
    middle->addWidget(open);
    middle->addLayout(calendar);
    middle->addStretch();

    // The reminder: one banner of the two, and "OK" for the imminent list.
    auto* banners = new QWidget(panel);
    banners->setFixedSize(634, 95);
    // StackAll places both banners in the same area, so visibility alone picks the one seen.
    auto* stack = new QStackedLayout(banners);
    stack->setStackingMode(QStackedLayout::StackAll);
    imgAssenti = new QLabel(banners);
    imgAssenti->setObjectName(QStringLiteral("imgAssenti"));
    setPictureWhenShown(imgAssenti, QStringLiteral(":/icons/scadenze_assenti.svg"), QSize(634, 95));
    imgPresenti = new QLabel(banners);
    imgPresenti->setObjectName(QStringLiteral("imgPresenti"));
    setPictureWhenShown(imgPresenti, QStringLiteral(":/icons/scadenze_presenti.svg"), QSize(634, 95));
    stack->addWidget(imgAssenti);
    stack->addWidget(imgPresenti);
    // The banner for no deadlines is the default until showReminder receives a count.
    imgPresenti->hide();
    // Its enabled state is set by showReminder.
    btnOK = new QPushButton(QStringLiteral("OK"), panel);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setMinimumSize(90, 34);
    auto* okTexts = new QVBoxLayout;
    okTexts->addWidget(fixedText(QStringLiteral("Premere OK per ottenere l'elenco delle scadenze."), panel));
    okTexts->addWidget(btnOK, 0, Qt::AlignLeft);
    okTexts->addWidget(fixedText(QStringLiteral("Visualizza le scadenze imminenti."), panel));
    auto* reminder = new QHBoxLayout;
    reminder->setSpacing(20);
    reminder->addStretch();
    reminder->addWidget(banners);
    reminder->addLayout(okTexts);
    reminder->addStretch();

    imgGuida = pictureButton(QStringLiteral("imgGuida"), QStringLiteral(":/icons/guida.svg"), QSize(40, 40),
                             QStringLiteral("Guida"), panel);
    imgEsci = pictureButton(QStringLiteral("imgEsci"), QStringLiteral(":/icons/esci.svg"), QSize(40, 40),
                            QStringLiteral("Esci"), panel);
    auto* corner = new QHBoxLayout;
    corner->addStretch();
    corner->addWidget(imgGuida);
    corner->addWidget(imgEsci);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(18);
    layout->addLayout(corner);
    layout->addWidget(title);
    layout->addLayout(middle);
    layout->addLayout(reminder);
    layout->addStretch();
    return panel;
}

// Builds the work panel: position label, hint bar, toolbar, and the groups of date, time and
// notice, payer, payment, and notes with the two status checks. stackScreen then puts them
// together.
QWidget* TfrmScadenzario::buildWorkPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panContainer"));

    setPositionLabel(positionLabel(panel));
    // Hidden labels that carry only an object name.
    for (const char* holder : {"lblData", "lblOra"}) {
        auto* l = new QLabel(panel);
        l->setObjectName(QLatin1String(holder));
        l->hide();
    }
    setHintBar(hintBarLabel(readyText(), panel));
    // The toolbar is built before the fields and passed to stackScreen with the body at the end.
    QWidget* toolbar = buildToolbar();

    // When: the due date, the appointment's time and the notice.
    auto* date = new QGroupBox(QStringLiteral(" Data scadenza: "), panel);
    auto* dateRow = new QHBoxLayout(date);
    auto* lblAnno = new QLabel(QStringLiteral("ANNO"), date);
    lblAnno->setObjectName(QStringLiteral("lblAnno"));
    lblAnno->setStyleSheet(QStringLiteral("font: bold 12pt 'Arial'; color: #1F4E79;"));
    // Each label names the field after it.
    const auto labelled = [](QHBoxLayout* row, const QString& text, QWidget* control, QWidget* box) {
        auto* label = new QLabel(text, box);
        Speech::labelFor(label, control);
        row->addWidget(label);
        row->addWidget(control);
    };
    for (const char* name : {"Giorno", "Mese"})
        labelled(dateRow, labels().value(QLatin1String(name)), makeField(QLatin1String(name)), date);
    dateRow->addSpacing(8);
    dateRow->addWidget(lblAnno);
    dateRow->addStretch();
    // Hours and minutes stand side by side with a ":" between them.
    auto* time = new QGroupBox(QStringLiteral(" Ora appuntamento: "), panel);
    auto* timeRow = new QHBoxLayout(time);
    labelled(timeRow, labels().value("OreApp"), makeField(QStringLiteral("OreApp")), time);
    timeRow->addWidget(new QLabel(QStringLiteral(":"), time));
    labelled(timeRow, labels().value("MinutiApp"), makeField(QStringLiteral("MinutiApp")), time);
    timeRow->addStretch();
    auto* notice = new QGroupBox(QStringLiteral(" Preavviso: "), panel);
    auto* noticeRow = new QHBoxLayout(notice);
    labelled(noticeRow, labels().value("Avviso"), makeField(QStringLiteral("Avviso")), notice);
    noticeRow->addWidget(new QLabel(QStringLiteral("giorni prima della scadenza."), notice));
    noticeRow->addStretch();
    auto* when = new QHBoxLayout;
    when->setSpacing(12);
    when->addWidget(date);
    when->addWidget(time);
    when->addWidget(notice, 1);

    // Who pays, with the import from the member archive and the tax-code check.
    auto* payer = new QGroupBox(QStringLiteral("Pagatore"), panel);
    auto* payerGrid = new QGridLayout(payer);
    auto* impPag = pictureButton(QStringLiteral("impPag"), QStringLiteral(":/icons/importa_socio.svg"), QSize(22, 22),
                                 QStringLiteral("Importa il Pagatore dall'archivio dei Soci"), payer);
    impPag->setAutoRaise(false);
    auto* btnCodFisc = pictureButton(QStringLiteral("btnCodFisc"), QStringLiteral(":/icons/trova.svg"), QSize(22, 22),
                                     QStringLiteral("Controlla il codice fiscale"), payer);
    btnCodFisc->setAutoRaise(false);
    connectTool(impPag, &TfrmScadenzario::impPagClick);
    connectTool(btnCodFisc, &TfrmScadenzario::btnCodFiscClick);
    // Pagatore takes the member-import button and CodFisc the check button. The other four payer
    // fields take rows 2 to 5, and the stretch on row 6 keeps the rows at the top.
    addRow(payerGrid, 0, {"Pagatore"}, impPag);
    addRow(payerGrid, 1, {"CodFisc"}, btnCodFisc);
    const QList<QString> payerRest{"NumTessera", "Carica", "TelCel", "Recapito"};
    for (int i = 0; i < payerRest.size(); ++i)
        addRow(payerGrid, i + 2, {payerRest[i]});
    payerGrid->setRowStretch(payerRest.size() + 2, 1);

    // What is owed, to whom and how.
    auto* payment = new QGroupBox(QStringLiteral("Pagamento"), panel);
    auto* paymentGrid = new QGridLayout(payment);
    // Eight payment fields in rows 0 to 7, in the order the Enter chain follows.
    const QList<QString> paymentFields{"Anticipi", "Complessivo", "Rateazione", "Beneficiario",
                                       "Dettagli", "Officina",    "Costo",      "Contatto"};
    for (int i = 0; i < paymentFields.size(); ++i)
        addRow(paymentGrid, i, {paymentFields[i]});

    auto* notes = new QGroupBox(QStringLiteral("Note e stato"), panel);
    auto* notesGrid = new QGridLayout(notes);
    addRow(notesGrid, 0, {"Note"});
    chkDaConfermare = new QCheckBox(QStringLiteral("Appuntamento da confermare"), notes);
    chkDaConfermare->setObjectName(QStringLiteral("chkDaConfermare"));
    chkEffettuata = new QCheckBox(QStringLiteral("Pagamento effettuato"), notes);
    chkEffettuata->setObjectName(QStringLiteral("chkEffettuata"));
    auto* checks = new QHBoxLayout;
    checks->setSpacing(30);
    checks->addWidget(chkDaConfermare);
    checks->addWidget(chkEffettuata);
    checks->addStretch();
    // The two status checks sit in column 1 of the row under Note, aligned with the fields.
    notesGrid->addLayout(checks, 1, 1);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(12);
    columns->addWidget(payer, 1);
    columns->addWidget(payment, 1);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(14, 8, 14, 8);
    body->setSpacing(8);
    body->addLayout(when);
    body->addLayout(columns);
    body->addWidget(notes);
    body->addStretch();

    stackScreen(panel, toolbar, body, panInfo);
    return panel;
}

// Tools from left to right: record commands, then the browse arrows centred between two stretches,
// then the three status lists, help and exit. The local ScreenToolbar hands back its frame.
QWidget* TfrmScadenzario::buildToolbar()
{
    ScreenToolbar bar(this);
    addTool(bar, "cmdNuovo", "nuovo", QStringLiteral("Nuovo"), &TfrmScadenzario::newRecordClick);
    // Saving goes straight to the browse controller's save.
    addTool(bar, "cmdSalva", "salva", QStringLiteral("Salva"), &BrowseController::save);
    addTool(bar, "cmdDuplica", "duplica", QStringLiteral("Duplica"), &TfrmScadenzario::cmdDuplicaClick);
    addTool(bar, "cmdTrova", "trova", QStringLiteral("Trova"), &TfrmScadenzario::cmdTrovaClick);
    addTool(bar, "cmdStampa", "stampa", QStringLiteral("Stampa"), &TfrmScadenzario::cmdStampaClick);
    addTool(bar, "cmdImporta", "anteprima", QStringLiteral("Anteprima"), &TfrmScadenzario::cmdImportaClick);
    addTool(bar, "cmdEsporta", "excel", QStringLiteral("Excel"), &TfrmScadenzario::cmdEsportaClick);
    addTool(bar, "cmdCalendario", "calendario", QStringLiteral("Esporta calendario"),
            &TfrmScadenzario::cmdCalendarioClick);
    bar.addStretch();
    addBrowseArrows(bar);
    bar.addStretch();
    addTool(bar, "cmdDaConfermare", "da_confermare", QStringLiteral("Da confermare"),
            &TfrmScadenzario::cmdDaConfermareClick);
    addTool(bar, "cmdDaEffettuare", "da_effettuare", QStringLiteral("Da pagare"),
            &TfrmScadenzario::cmdDaEffettuareClick);
    addTool(bar, "cmdEffettuate", "effettuate", QStringLiteral("Pagati"), &TfrmScadenzario::cmdEffettuateClick);
    addTool(bar, "cmdGuida", "guida", QStringLiteral("Guida"), &TfrmScadenzario::helpClick);
    addTool(bar, "cmdEsci", "esci", QStringLiteral("Esci"), &TfrmScadenzario::leave);
    return bar.frame();
}

// List names get an editable combo with a read-only line edit, no insertion and no completer, so
// the user can only pick an item. Code can still set its text, as clearDateAndTime does. Every
// other name gets a line edit, and Avviso and Costo get a fixed width.
QWidget* TfrmScadenzario::makeField(const QString& name)
{
    QWidget* control = nullptr;
    if (const QStringList items = listItems(name); !items.isEmpty()) {
        auto* list = new QComboBox(this);
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setCompleter(nullptr);
        list->lineEdit()->setReadOnly(true);
        list->addItems(items);
        list->setMaxVisibleItems(12);
        // Mese holds month names and needs 120 pixels. Day, hour and minute need only two digits
        // and get 62.
        list->setFixedWidth(name == QLatin1String("Mese") ? 120 : 62);
        control = list;
    } else {
        auto* edit = new QLineEdit(this);
        edit->setMinimumHeight(24);
        if (name == QLatin1String("Avviso"))
            edit->setFixedWidth(48);
        else if (name == QLatin1String("Costo"))
            edit->setFixedWidth(140);
        control = edit;
    }
    // The "txt" prefix plus the field name is what EnterChainOrder and the constructor's findChild
    // calls rely on.
    control->setObjectName(QStringLiteral("txt") + name);
    FocusHighlight::attach(control, name);
    return control;
}

// Puts a right-aligned label in column 0 and the field, with an optional extra widget, in column
// 1. Only the first name in `names` is used.
void TfrmScadenzario::addRow(QGridLayout* grid, int row, const QList<QString>& names, QWidget* beside)
{
    // Set again on each call, always with the same values.
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(7);
    const QString& name = names.first();
    auto* label = new QLabel(labels().value(name), grid->parentWidget());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, 0);
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    QWidget* control = makeField(name);
    Speech::labelFor(label, control);
    // A field with a fixed width gets stretch 0 and a trailing stretch, so it stays at the left.
    // For example, Costo is fixed at 140 and keeps that width. Pagatore has no limit and gets
    // stretch 1, with impPag right beside it.
    line->addWidget(control, control->maximumWidth() < QWIDGETSIZE_MAX ? 0 : 1);
    if (beside)
        line->addWidget(beside);
    if (control->maximumWidth() < QWIDGETSIZE_MAX)
        line->addStretch();
    grid->addLayout(line, row, 1);
    grid->setColumnStretch(1, 1);
}

// Looks only inside the work panel, so the start panel's controls are never returned.
QWidget* TfrmScadenzario::control(const QString& name) const
{
    return FormBinding::control(panContainer, name);
}

void TfrmScadenzario::focusFirstField()
{
    focusField(QStringLiteral("Giorno"));
}

// The shown text of a field, or an empty string when no such name is shown.
QString TfrmScadenzario::fieldText(const QString& name) const
{
    return shownTexts().value(name);
}

// A name with no control is ignored.
void TfrmScadenzario::focusField(const QString& name)
{
    if (QWidget* f = control(name))
        f->setFocus(Qt::OtherFocusReason);
}

// Day and month are emptied both by index and by text. Hours and minutes get the text "00" without
// changing the current index.
void TfrmScadenzario::clearDateAndTime()
{
    for (const char* list : {"Giorno", "Mese"})
        if (auto* combo = qobject_cast<QComboBox*>(control(QLatin1String(list)))) {
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
        }
    for (const char* list : {"OreApp", "MinutiApp"})
        qobject_cast<QComboBox*>(control(QLatin1String(list)))->setEditText(QStringLiteral("00"));
}

// New records start with an empty date, zero hours and minutes, an amount of "0,00" and the opened
// year. btnApriClick sets m_year before it calls browse->newRecord().
void TfrmScadenzario::newRecordDefaults()
{
    clearDateAndTime();
    qobject_cast<QLineEdit*>(control("Costo"))->setText(QStringLiteral("0,00"));
    setFieldText(QStringLiteral("Anno"), m_year);
}

// prepareSave checks the shown texts against the year in "Anno". It returns the texts it composed
// and, when the save is refused, the kind of message, its text and the field to focus.
bool TfrmScadenzario::validateSave()
{
    const QHash<QString, QString> texts = shownTexts();
    const deadlines::SavePreparation prepared = deadlines::prepareSave(texts, texts.value(QStringLiteral("Anno")));
    // The composed texts go back into the fields before the refusal check, so they are shown even
    // when the save is refused.
    for (auto it = prepared.composed.cbegin(); it != prepared.composed.cend(); ++it)
        setFieldText(it.key(), it.value());
    if (!prepared.refusal)
        return true;
    const SaveCheck::Refusal& refusal = *prepared.refusal;
    switch (refusal.box) {
    case SaveCheck::Refusal::Box::Warning: Ui::warning(this, refusal.message); break;
    case SaveCheck::Refusal::Box::InformationOkOnly: Ui::information(this, refusal.message, MessageButtons::Ok); break;
    case SaveCheck::Refusal::Box::Message: Ui::message(this, refusal.message); break;
    }
    // After the message, focus moves to the field the refusal names.
    focusField(refusal.field);
    return false;
}

// Both a year that openedYear rejects and a year with no archive path give the same warning and
// return focus to the year field. Nothing changes on the screen in that case.
void TfrmScadenzario::btnApriClick()
{
    const std::optional<QString> year = deadlines::openedYear(txtAnno->text());
    const std::optional<QString> archive = year ? deadlines::archivePath(*year) : std::nullopt;
    if (!archive) {
        Ui::warning(this, deadlines::ScreenText::YearOfFourDigits);
        txtAnno->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The year is stored first, because the new record created below takes it as its "Anno".
    m_year = *year;
    lblFile->setText(*archive);
    // The browser reads its path from lblFile's text, so the browser and the other commands use
    // the same string.
    browser().setPath(lblFile->text());
    setWindowTitle(Caption + QStringLiteral(" anno ") + m_year);
    panAvvio->hide();
    panContainer->show();
    // The work panel opens on an empty new record, not on a saved one.
    browse->newRecord();
    panInfo->setText(readyText());
    focusField(QStringLiteral("Giorno"));
}

// The duplicate keeps the copied data but clears day, month, hours and minutes and puts focus on
// Giorno, so the copy needs a date of its own.
void TfrmScadenzario::cmdDuplicaClick()
{
    browse->duplicate([this] {
        clearDateAndTime();
        focusField(QStringLiteral("Giorno"));
    });
}

// Opens the member search under the key "scadenzario". A member picked there comes back through
// the receiver registered in registerDeadlineSearchReceivers, which calls importPayer.
void TfrmScadenzario::impPagClick()
{
    LentSearch::open(LentSearch::Kind::Members, this, QStringLiteral("scadenzario"));
}

// Five fields have the same name in the member record and are copied trimmed. The payer's name is
// taken from the member's "Tesserato".
void TfrmScadenzario::importPayer(const Record& member)
{
    for (const char* name : {"CodFisc", "NumTessera", "Carica", "TelCel", "Recapito"})
        setFieldText(QLatin1String(name), TextField::trimmed(member.text(QString::fromLatin1(name))));
    setFieldText(QStringLiteral("Pagatore"), TextField::trimmed(member.text(u"Tesserato")));
}

void TfrmScadenzario::btnCodFiscClick()
{
    openTaxCodeCheck(this, fieldText(QStringLiteral("CodFisc")));
}

void TfrmScadenzario::helpClick()
{
    showHelp(this, HelpTopic);
}

// With no count, both banners and "OK" stay as they are. A count of 0 shows the no-deadlines
// banner and disables "OK". A count of 3 shows the other banner, enables "OK" and plays the chime.
void TfrmScadenzario::showReminder(std::optional<int> imminent)
{
    if (!imminent)
        return;
    const bool some = *imminent > 0;
    imgAssenti->setVisible(!some);
    imgPresenti->setVisible(some);
    btnOK->setEnabled(some);
    if (some)
        playReminderSound();
}

// The chime supplied with the program, once; a sound that cannot be loaded
// is silently left out.
void TfrmScadenzario::playReminderSound()
{
    MediaPlayer& player = Services::mediaPlayer();
    // The player is the shared service object, captured by reference. Playback starts only from
    // the load callback, once loading succeeded.
    player.load(AppDir::installedFile(QString::fromLatin1(deadlines::ReminderSound)), [&player](bool loaded) {
        if (loaded)
            player.play();
    });
}

// The imminent list of the current year (what "OK" offers).
void TfrmScadenzario::btnOKClick()
{
    // Anchored on today, whatever date is selected in the calendar.
    showPeriodList(this, deadlines::Period::Imminent, Clock::today());
}

// The deadlines of the day selected in the calendar.
void TfrmScadenzario::btnGiornoClick()
{
    // The calendar's selection, which the constructor sets to today.
    showPeriodList(this, deadlines::Period::Day, calAppuntamenti->selectedDate());
}

// The deadlines of the month selected in the calendar.
void TfrmScadenzario::btnMeseClick()
{
    showPeriodList(this, deadlines::Period::Month, calAppuntamenti->selectedDate());
}

// The search in the opened archive; a deadline picked there comes back
// through the caller key "Scadenzario".
void TfrmScadenzario::cmdTrovaClick()
{
    // Searches the archive opened by btnApriClick. showDeadlineSearch sets the caller key itself.
    showDeadlineSearch(this, lblFile->text());
}

// The deadline sheet of the fields as they stand, saved or not, to the printer.
void TfrmScadenzario::cmdStampaClick()
{
    printDeadlineSheet(this, shownRecord());
}

// The same sheet in the print preview.
void TfrmScadenzario::cmdImportaClick()
{
    previewDeadlineSheet(this, shownRecord());
}

// The whole-year export of the opened archive.
void TfrmScadenzario::cmdEsportaClick()
{
    // Exports the archive at the path held in lblFile.
    showArchiveExport(this, lblFile->text());
}

// The opened year's deadlines as Scadenzario_<year>.ics in the data folder.
void TfrmScadenzario::cmdCalendarioClick()
{
    // The year is taken from the archive's file name, without its last suffix, and not from
    // m_year.
    const QString year = QFileInfo(lblFile->text()).completeBaseName();
    try {
        // The export is stamped with the current time. A write error gives a warning that includes
        // the native path. An archive that cannot be read gives the archive error's message
        // instead.
        const deadlines::CalendarExport done = deadlines::exportCalendar(lblFile->text(), year, Clock::now());
        if (done.writeError)
            return Ui::warning(this, QStringLiteral("Attenzione: impossibile scrivere il file ")
                                         + QDir::toNativeSeparators(done.path) + QStringLiteral(": ")
                                         + *done.writeError);
        Ui::information(this, deadlines::calendarSavedMessage(done), MessageButtons::Ok);
    } catch (const ArchiveError&) {
        Ui::information(this, ArchiveError::userMessage());
    }
}

// One of the three status lists of the opened archive.
void TfrmScadenzario::openStatusList(deadlines::Status status)
{
    showStatusList(this, lblFile->text(), status);
}

// Returns to the start panel with the caption restored and the current year filled in. Then the
// reminder is shown from deadlines::reminderCheck.
void TfrmScadenzario::startWork()
{
    setWindowTitle(Caption);
    panContainer->hide();
    panAvvio->show();
    txtAnno->setText(Clock::today().toString(QStringLiteral("yyyy")));
    txtAnno->setFocus(Qt::OtherFocusReason);
    showReminder(deadlines::reminderCheck());
}

// While the work panel is hidden the screen never reports unsaved changes. Otherwise the base
// screen decides.
bool TfrmScadenzario::hasUnsavedChanges() const
{
    return !panContainer->isHidden() && DataScreen::hasUnsavedChanges();
}

// Stops any chime still playing and puts the start panel back in view.
void TfrmScadenzario::closing()
{
    Services::mediaPlayer().stop();
    panContainer->hide();
    panAvvio->show();
}

// Registers the receivers of the records that searches hand back to the screen.
void registerDeadlineSearchReceivers(TfrmScadenzario* screen)
{
    // The member receiver holds a guarded pointer, so a member handed back after the screen is
    // destroyed is ignored.
    const QPointer<TfrmScadenzario> frmScadenzario(screen);
    // Uses the same kind and key as impPagClick, so the member that search returns arrives here.
    SearchHandBack::registerReceiver(LentSearch::route(LentSearch::Kind::Members, QStringLiteral("scadenzario")),
                                     [frmScadenzario](int, const Record& member) {
                                         if (frmScadenzario)
                                             frmScadenzario->importPayer(member);
                                     });
    // A deadline picked in the screen's lists and search becomes the current
    // record, as if browsed to: a save then overwrites it.
    for (const SearchHandBack::Route& route : deadlineScreenRoutes())
        screen->receiveRecordsFrom(route);
}
