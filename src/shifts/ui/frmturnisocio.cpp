/*
 * A modal dialog lists one member's shifts of a year, found by membershifts::forWorker in the
 * daily and weekly tables, in a read-only six-column grid. A search checks the name and year, then
 * keeps the found list, the year and the trimmed name in members. Opening, printing, PDF and
 * calendar export therefore work on the lines shown, not on the year typed since. Opening a line
 * first closes the calling screen, stores the chosen shift and accepts. open() then hands its
 * kind, year and position to the opener the shell provided once.
 */
#include "shifts/ui/frmturnisocio.h"

#include "kit/actions.h"
#include "kit/datascreen.h"
#include "kit/formkit.h"
#include "kit/frmanteprima.h"
#include "kit/frmguida.h"
#include "kit/lentsearch.h"
#include "kit/reportprint.h"
#include "kit/services.h"
#include "output/report.h"
#include "shellcore/shellrules.h"
#include "shifts/shiftcalendar.h"
#include "storage/dates.h"
#include "storage/record.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Key of the member search this window opens and listens to, so a chosen member comes back to this
// window's receiver.
const QString TfrmTurniSocio::CallerKey = QStringLiteral("turni_socio");
const QString TfrmTurniSocio::HelpTitle = QStringLiteral("Turni del socio.");

namespace {

TfrmTurniSocio::ScreenOpener& screenOpener()
{
    // Starts empty; until provideScreens sets it, open() skips showing the chosen table.
    static TfrmTurniSocio::ScreenOpener opener;
    return opener;
}

const QString NameRequired = QStringLiteral("Attenzione: indicare il nome del socio di cui cercare i turni.");

const QStringList HelpParagraphs = {
    QStringLiteral("In questa finestra si vedono tutti i turni di lavoro di un socio in un anno: le fasce orarie "
                   "delle tabelle giornaliere in cui il socio compare tra i turnisti e le caselle delle tabelle "
                   "settimanali che ne riportano il nome."),
    QStringLiteral("Indicare il nome del socio (anche solo una parte: maiuscole e minuscole non contano) oppure "
                   "sceglierlo tra i soci in archivio con il pulsante a destra del campo, indicare l'anno con "
                   "quattro cifre e premere Invio o \"Cerca\"."),
    QStringLiteral("I turni sono elencati per data e ora di inizio; una casella di una tabella settimanale ha la "
                   "data del giorno della settimana indicata dalla tabella; i turni senza data sono in fondo."),
    QStringLiteral("Con Invio o un doppio clic su un turno si apre la sua tabella nella schermata dei turni "
                   "giornalieri o settimanali di quell'anno, al posto della schermata da cui si \u00E8 aperta "
                   "questa finestra. \"Stampa\" e \"Salva PDF\" stampano o salvano l'elenco."),
    QStringLiteral("\"Esporta calendario\" salva i turni nella cartella dei dati come file di calendario "
                   "(Turni_nome_anno.ics), da importare nel calendario del telefono o del computer: ogni turno "
                   "con data e orari (hh:mm) diventa un appuntamento; importando di nuovo il file gli appuntamenti "
                   "vengono aggiornati, non duplicati."),
};

QTableWidgetItem* cell(const QString& text)
{
    // Cells are selectable and enabled but not editable, consistent with NoEditTriggers on the
    // grid.
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

TfrmTurniSocio::TfrmTurniSocio(WorkScreen* caller, const QString& name) : QDialog(caller), m_caller(caller)
{
    setObjectName(QStringLiteral("frmTurniSocio"));
    prepareWindow(this, QStringLiteral(" Turni del socio"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dialogIntro(QStringLiteral(":/icons/area_turni.svg"),
                                  QStringLiteral("I turni di lavoro di un socio nelle tabelle giornaliere e "
                                                 "settimanali dell'anno."),
                                  this));

    // The starting name is trimmed; if empty, the grid stays empty until a search.
    txtSocio = new QLineEdit(name.trimmed(), this);
    txtSocio->setObjectName(QStringLiteral("txtSocio"));
    impSocio = new QToolButton(this);
    impSocio->setObjectName(QStringLiteral("impSocio"));
    impSocio->setText(QStringLiteral("..."));
    impSocio->setAccessibleName(QStringLiteral("Scegli il socio in archivio"));
    // Defaults to today's year as YearChoice writes it; at most four characters, digits through
    // DigitKeys.
    txtAnno = new QLineEdit(YearChoice::yearText(Clock::today()), this);
    txtAnno->setObjectName(QStringLiteral("txtAnno"));
    txtAnno->setMaxLength(4);
    txtAnno->setAlignment(Qt::AlignCenter);
    txtAnno->setFixedWidth(lineEditWidthFor(txtAnno, QStringLiteral("00000")));
    DigitKeys::install(txtAnno);
    btnCerca = new QPushButton(QStringLiteral("&Cerca"), this);
    btnCerca->setObjectName(QStringLiteral("btnCerca"));

    auto* form = new QFormLayout;
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(txtSocio, 1);
    nameRow->addWidget(impSocio);
    auto* nameLabel = new QLabel(QStringLiteral("&Socio:"), this);
    Speech::labelFor(nameLabel, txtSocio);
    form->addRow(nameLabel, nameRow);
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(txtAnno);
    yearRow->addWidget(btnCerca);
    yearRow->addStretch();
    auto* yearLabel = new QLabel(QStringLiteral("A&nno:"), this);
    Speech::labelFor(yearLabel, txtAnno);
    form->addRow(yearLabel, yearRow);
    layout->addLayout(form);

    // Six columns in the order btnCercaClick fills them: date, start, end, activity, table, site.
    // The last stretches; the first five get fixed widths.
    grdTurni = new QTableWidget(0, 6, this);
    grdTurni->setObjectName(QStringLiteral("grdTurni"));
    grdTurni->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Inizio"), QStringLiteral("Fine"),
                                         QStringLiteral("Attivit\u00E0"), QStringLiteral("Tabella"),
                                         QStringLiteral("Sede")});
    grdTurni->setAccessibleName(QStringLiteral("Turni del socio"));
    grdTurni->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTurni->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTurni->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid rather than moving between cells; Enter is taken by the event filter to
    // open the line.
    grdTurni->setTabKeyNavigation(false);
    grdTurni->verticalHeader()->hide();
    grdTurni->horizontalHeader()->setStretchLastSection(true);
    for (const auto& [column, width] : {std::pair{0, 95}, {1, 60}, {2, 60}, {3, 200}, {4, 200}})
        grdTurni->setColumnWidth(column, width);
    // The filter sees Return and Enter before the table does; see eventFilter.
    grdTurni->installEventFilter(this);
    layout->addWidget(grdTurni, 1);
    lblTrovati = new QLabel(this);
    lblTrovati->setObjectName(QStringLiteral("lblTrovati"));
    lblTrovati->setWordWrap(true);
    layout->addWidget(lblTrovati);

    btnApri = new QPushButton(QStringLiteral("&Apri tabella"), this);
    btnApri->setObjectName(QStringLiteral("btnApri"));
    btnStampa = new QPushButton(QStringLiteral("S&tampa"), this);
    btnStampa->setObjectName(QStringLiteral("btnStampa"));
    btnSalvaPdf = new QPushButton(QStringLiteral("Salva &PDF"), this);
    btnSalvaPdf->setObjectName(QStringLiteral("btnSalvaPdf"));
    btnCalendario = new QPushButton(QStringLiteral("Esporta ca&lendario"), this);
    btnCalendario->setObjectName(QStringLiteral("btnCalendario"));
    btnGuida = new QPushButton(QStringLiteral("&Guida"), this);
    btnGuida->setObjectName(QStringLiteral("btnGuida"));
    btnChiudi = new QPushButton(QStringLiteral("C&hiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    auto* buttons = new QHBoxLayout;
    // Auto-default is off on every button, so Enter in a field is left to that field's
    // returnPressed handler. btnCerca sits beside the year, not in the bottom row.
    for (QPushButton* b : {btnCerca, btnApri, btnStampa, btnSalvaPdf, btnCalendario, btnGuida, btnChiudi}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
        if (b != btnCerca)
            buttons->addWidget(b);
    }
    // A stretch after btnApri, at index 1, pushes the other buttons to the right.
    buttons->insertStretch(1);
    layout->addLayout(buttons);
    panInfo = hintBarLabel(QString(), this);
    layout->addWidget(panInfo);

    m_hints = new HintBar(panInfo, this);
    m_hints->add({
        {"txtSocio", QStringLiteral("Nome del socio, anche in parte, come compare nelle tabelle dei turni.")},
        {"impSocio", QStringLiteral("Sceglie il socio tra quelli in archivio.")},
        {"txtAnno", QStringLiteral("Anno delle tabelle dei turni, con quattro cifre.")},
        {"btnCerca", QStringLiteral("Cerca i turni del socio nell'anno indicato.")},
        {"grdTurni", QStringLiteral("Invio o doppio clic: apre la tabella del turno scelto.")},
        {"btnApri", QStringLiteral("Apre la tabella del turno scelto.")},
        {"btnStampa", QStringLiteral("Stampa l'elenco dei turni.")},
        {"btnSalvaPdf", QStringLiteral("Salva l'elenco dei turni in un file PDF.")},
        {"btnCalendario", QStringLiteral("Salva i turni nella cartella dei dati come file di calendario (.ics) "
                                         "da importare nel calendario del telefono o del computer.")},
        {"btnGuida", QStringLiteral("Visualizza la pagina della guida sensibile al contesto.")},
        {"btnChiudi", QStringLiteral("Chiude la finestra.")},
    });

    // The receiver outlives nothing it touches: self turns null when the window is destroyed, and
    // a late reply then returns at once.
    const QPointer<TfrmTurniSocio> self(this);
    SearchHandBack::registerReceiver(LentSearch::route(LentSearch::Kind::Members, CallerKey),
                                     [self](int, const Record& member) {
                                         if (!self)
                                             return;
                                         self->txtSocio->setText(member.text(u"Tesserato"));
                                         // A member chosen in the archive fills the name and
                                         // searches immediately.
                                         self->btnCercaClick();
                                     });
    // Opened with CallerKey, so the reply reaches the receiver registered above.
    Actions::onClick(impSocio, this, [this] { LentSearch::open(LentSearch::Kind::Members, this, CallerKey); });
    Actions::onClick(btnCerca, this, &TfrmTurniSocio::btnCercaClick);
    Actions::onClick(btnApri, this, &TfrmTurniSocio::openSelected);
    Actions::onClick(btnStampa, this, &TfrmTurniSocio::btnStampaClick);
    Actions::onClick(btnSalvaPdf, this, &TfrmTurniSocio::btnSalvaPdfClick);
    Actions::onClick(btnCalendario, this, &TfrmTurniSocio::btnCalendarioClick);
    Actions::onClick(btnGuida, this,
                     [this] { showHelp(this, HelpTitle, HelpParagraphs.join(QStringLiteral("\r\n"))); });
    Actions::onClick(btnChiudi, this, [this] { reject(); });
    // Double click goes through Actions::run, as the button entry points go through
    // Actions::onClick.
    connect(grdTurni, &QTableWidget::cellDoubleClicked, this, [this] { Actions::run([this] { openSelected(); }); });
    // Enter in the name moves on to the year; Enter in the year searches.
    connect(txtSocio, &QLineEdit::returnPressed, this, [this] { txtAnno->setFocus(); });
    connect(txtAnno, &QLineEdit::returnPressed, this, [this] { Actions::run([this] { btnCercaClick(); }); });
    // F1 clicks btnGuida, so the key and the button share one path.
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    connect(help, &QAction::triggered, btnGuida, &QPushButton::click);
    addAction(help);

    // The result buttons stay disabled until a search finds at least one line.
    btnApri->setEnabled(false);
    btnStampa->setEnabled(false);
    btnSalvaPdf->setEnabled(false);
    btnCalendario->setEnabled(false);
    resize(860, 560);
    txtSocio->setFocus();
}

void TfrmTurniSocio::provideScreens(ScreenOpener opener)
{
    screenOpener() = std::move(opener);
}

void TfrmTurniSocio::open(WorkScreen* caller, const QString& name)
{
    TfrmTurniSocio window(caller, name);
    // A starting name is searched before the window shows, so the list is ready on opening; an
    // empty name leaves the search to the user.
    if (!window.txtSocio->text().trimmed().isEmpty())
        Actions::run([&window] { window.btnCercaClick(); });
    Ui::runModal(window);
    // chosen() is set only by openSelected, so closing or cancelling opens nothing. The year
    // passed is the one the lines were found in, not the field's current text.
    if (window.chosen() && screenOpener())
        screenOpener()(window.chosen()->kind, window.chosenYear(), window.chosen()->position);
}

void TfrmTurniSocio::btnCercaClick()
{
    // Name first, then year. Each failure warns, puts focus on the field to correct and leaves the
    // previous results untouched.
    if (txtSocio->text().trimmed().isEmpty()) {
        Ui::warning(this, NameRequired);
        txtSocio->setFocus();
        return;
    }
    // Accepted only when YearChoice gives a .ore archive path for the text.
    if (!YearChoice::archivePath(txtAnno->text(), ".ore")) {
        Ui::warning(this, YearChoice::YearWarning);
        txtAnno->setFocus();
        return;
    }
    // Old results go before the search, so a search that throws leaves the grid empty.
    m_shifts.clear();
    grdTurni->setRowCount(0);
    m_year = txtAnno->text().trimmed();
    m_name = txtSocio->text().trimmed();
    // On an exception the wait cursor is restored and the count cleared before rethrowing, so the
    // override never outlives the search.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_shifts = membershifts::forWorker(m_year, txtSocio->text());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        lblTrovati->clear();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // Row count first, then six cells per Shift, with dateText giving the date column.
    grdTurni->setRowCount(int(m_shifts.size()));
    for (int row = 0; row < m_shifts.size(); ++row) {
        const membershifts::Shift& s = m_shifts.at(row);
        const QStringList texts{membershifts::dateText(s), s.start, s.end, s.activity, s.table, s.site};
        for (int column = 0; column < texts.size(); ++column)
            grdTurni->setItem(row, column, cell(texts.at(column)));
    }
    const bool any = !m_shifts.isEmpty();
    // With 3 lines found, the label reads "Turni trovati nel" followed by the year, then ": 3.".
    // With none, it quotes the trimmed name and the year.
    lblTrovati->setText(
        any ? QStringLiteral("Turni trovati nel %1: %2.").arg(m_year).arg(m_shifts.size())
            : QStringLiteral("Nessun turno di \"%1\" nelle tabelle del %2.").arg(txtSocio->text().trimmed(), m_year));
    btnApri->setEnabled(any);
    btnStampa->setEnabled(any);
    btnSalvaPdf->setEnabled(any);
    btnCalendario->setEnabled(any);
    // The first line is selected and focused, so Enter opens it at once.
    if (any) {
        grdTurni->selectRow(0);
        grdTurni->setFocus();
    }
}

void TfrmTurniSocio::openSelected()
{
    const int row = grdTurni->currentRow();
    // currentRow is -1 with no selection; the upper bound guards against a grid out of step with
    // m_shifts.
    if (row < 0 || row >= m_shifts.size())
        return;
    // The screen the window came from gives way first, asking about its
    // unsaved edits; when it stays, so does the window.
    if (m_caller && m_caller->isVisible() && !m_caller->close())
        return;
    // Stored before accept(), since open() reads it once the modal loop has ended.
    m_chosen = m_shifts.at(row);
    accept();
}

QStringList TfrmTurniSocio::printLines() const
{
    // Uses the name field's current text together with the year of the lines shown.
    return membershifts::printLines(txtSocio->text(), m_year, m_shifts);
}

void TfrmTurniSocio::btnStampaClick()
{
    ReportPrint::print(this, Report::listLayout(QLatin1String(membershifts::kPrintTitle), printLines()));
}

void TfrmTurniSocio::btnSalvaPdfClick()
{
    // The layout is built inside the lambda, when savePdf calls it, from the lines at that moment.
    savePdf(this, QLatin1String(membershifts::kPrintTitle),
            [this] { return Report::listLayout(QLatin1String(membershifts::kPrintTitle), printLines()).prepare(); });
}

void TfrmTurniSocio::btnCalendarioClick()
{
    shiftcalendar::Written written;
    QString error;
    // The lines shown, for the name and year they were found with.
    if (!shiftcalendar::write(m_shifts, m_year, m_name, &written, &error)) {
        // On failure written.path still supplies the file name for the message, and error the
        // reason.
        Ui::error(this, QStringLiteral("Attenzione: non \u00E8 stato possibile salvare il file del calendario %1 "
                                       "(%2).")
                            .arg(QDir::toNativeSeparators(written.path), error));
        return;
    }
    Ui::information(this, shiftcalendar::writtenMessage(written), MessageButtons::Ok);
}

bool TfrmTurniSocio::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the grid are handled here. Return and Enter open the selected line and
    // are consumed; every other key goes on to QDialog.
    if (watched == grdTurni && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Actions::run([this] { openSelected(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
