/*
 * Builds the daily shift screen on the shared ShiftScreen and wires it to the searches. Widgets
 * are placed at fixed pixel positions, then finish() receives the Enter chain and hints naming
 * them. Replies come back through SearchHandBack routes made of a Kind and a caller key. The
 * screen uses "turni" for its own search and the service-hours template. Each row's member import
 * uses "turni_" plus the row's numbered name. Preview and print read shownTable() through a
 * lambda, when the sheet is built.
 */
#include "shifts/ui/frmturni.h"

#include "kit/browsecontroller.h"
#include "kit/formkit.h"
#include "kit/services.h"
#include "kit/lentsearch.h"
#include "output/searchhandback.h"
#include "shifts/dailyrules.h"
#include "shifts/shiftrecords.h"
#include "shifts/ui/frmexpturni.h"
#include "shifts/ui/frmstampaturno.h"
#include "shifts/ui/frmtrovaturni.h"
#include "shifts/ui/shiftpanel.h"
#include "storage/layout.h"

#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include <tuple>

namespace {

// One key shared by open() calls and by the routes registered for their replies; both sides must
// use the same value.
const QString CallerKey = QStringLiteral("turni");

// Field names, import button names and caller keys of a row all come from this one helper. The
// name built for a widget therefore matches the name later looked up.
QString rowName(const char* stem, int row)
{
    return layout::numberedName(stem, row);
}

// Name -> date; period -> site -> instructions -> the rows, each start, end,
// workers, activity -> notes -> name. Enter in the date opens the picker.
QStringList enterChain()
{
    QStringList names{"txtNome", "txtData", "txtPeriodo", "txtSede", "txtDisposizioni"};
    // For each row the four fields in order, so Enter moves across a row before the next. That
    // gives kRows times four names between instructions and notes.
    for (int r = 1; r <= shifts::kRows; ++r)
        for (const char* stem : {"Inizio", "Fine", "Lavoratore", "Attivita"})
            names << QStringLiteral("txt") + rowName(stem, r);
    names << QStringLiteral("txtAnnotazioni");
    return names;
}

ShiftScreen::Hints ownHints()
{
    ShiftScreen::Hints h{
        {"btnEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
        {"impNome", "Importa un turno predefinito dall'archivio degli orari."},
        {"impData", "Importa una data dal calendario."},
        {"txtData", "Premi un tasto qualsiasi per importare una data dal calendario."},
    };
    // One hint per row's import button, named "imp" plus the row's workers name, as the button is
    // named in buildRows.
    for (int r = 1; r <= shifts::kRows; ++r)
        h.push_back({QStringLiteral("imp") + rowName("Lavoratore", r),
                     QStringLiteral("Importa un turnista dall'archivio anagrafico dei Soci.")});
    return h;
}

}  // namespace

TfrmTurni::TfrmTurni(QWidget* parent) : ShiftScreen(shifts::dailyLayout(), CallerKey, daily::checkForSave, parent)
{
    // Order: toolbar, head, rows, and only then finish(), whose chain and hints name the widgets
    // built here.
    buildToolbar(true, {752, 794, 830, 60, 891, 933});
    buildHead();
    buildRows();
    finish(enterChain(), ownHints());
    // After the Enter chain, so that the date field's keys are seen first.
    PickerKeys::install(field(QStringLiteral("Data")), [this] { impDataClick(); });

    // Export is this screen's own slot, not one of the ShiftScreen overrides.
    connectTool(btnEsporta, &TfrmTurni::btnEsportaClick);
}

// Name, date, period and site side by side, their labels above them; the
// instructions across under them. These five show their highlight while
// they have the focus.
void TfrmTurni::buildHead()
{
    addSection(QStringLiteral("sezTestata"), QRect(25, 88, 945, 68));
    // Head fields sit at y 118, 26 high; import buttons at y 120, 24 high, so they are centred on
    // them. Each button follows its field: Nome ends at 40+270=310, impNome at 313.
    addHeadField(QStringLiteral("Nome"), QStringLiteral("Nome tabella turni:"), QRect(40, 118, 270, 26));
    addHeadField(QStringLiteral("Data"), QStringLiteral("Data:"), QRect(350, 118, 114, 26));
    addHeadField(QStringLiteral("Periodo"), QStringLiteral("Periodo validit\u00E0:"), QRect(504, 118, 216, 26));
    addHeadField(QStringLiteral("Sede"), QStringLiteral("Sede operativa:"), QRect(736, 118, 218, 26));
    connectTool(ShiftPanel::importButton(panel(), QStringLiteral("impNome"), "importa_orario", QRect(313, 120, 24, 24)),
                &TfrmTurni::impNomeClick);
    connectTool(ShiftPanel::importButton(panel(), QStringLiteral("impData"), "calendario", QRect(467, 120, 24, 24)),
                &TfrmTurni::impDataClick);

    addSection(QStringLiteral("sezDisposizioni"), QRect(25, 164, 945, 75));
    addHeadField(QStringLiteral("Disposizioni"), QStringLiteral("Disposizioni organizzative:"),
                 QRect(40, 194, 786, 26));
    // Picture to the right of the instructions, which end at 40+786=826.
    addPicture(QRect(846, 170, 112, 64));
}

// The twelve time bands under their orange headings, then the notes.
void TfrmTurni::buildRows()
{
    QWidget* panel = this->panel();
    addSection(QStringLiteral("sezFasce"), QRect(25, 244, 945, 384));
    const QString from = QStringLiteral("DALLE ORE"), to = QStringLiteral("ALLE ORE"),
                  workers = QStringLiteral("TURNISTI"), activity = QStringLiteral("ATTIVITA' DA SVOLGERE");
    ShiftPanel::columnHeading(panel, from, QRect(40, 260, 108, 26));
    ShiftPanel::columnHeading(panel, to, QRect(154, 260, 108, 26));
    ShiftPanel::columnHeading(panel, workers, QRect(268, 260, 378, 26));
    ShiftPanel::columnHeading(panel, activity, QRect(652, 260, 302, 26));
    // A cell has no label of its own: it is named by its heading and its row.
    for (int r = 1; r <= shifts::kRows; ++r) {
        // Rows are 24 apart with 22-high fields, leaving a 2 px gap: row 1 at 294, row 3 at
        // 294+24*2=342.
        const int y = 294 + 24 * (r - 1);
        // Start and end differ only in stem, x and heading; both are 108 wide and centred.
        for (const auto& [stem, x, heading] : {std::tuple{"Inizio", 40, from}, std::tuple{"Fine", 154, to}}) {
            QLineEdit* time = ShiftPanel::field(panel, rowName(stem, r), QRect(x, y, 108, 22));
            time->setAlignment(Qt::AlignCenter);
            time->setAccessibleName(Speech::gridCellName(heading, r));
        }
        ShiftPanel::field(panel, rowName("Lavoratore", r), QRect(268, y, 352, 22))
            ->setAccessibleName(Speech::gridCellName(workers, r));
        // Workers field 268..620 plus this 22 px button at 624..646 fill the 378-wide TURNISTI
        // heading.
        QToolButton* pick = ShiftPanel::importButton(panel, QStringLiteral("imp") + rowName("Lavoratore", r),
                                                     "importa_socio", QRect(624, y, 22, 22));
        pick->setAccessibleName(Speech::gridCellName(QStringLiteral("Importa lavoratore"), r));
        // r is captured by value, so each button opens the member search with its own row's key,
        // the one registerDailySearchReceivers listens to.
        Actions::onClick(pick, this, [this, r] {
            LentSearch::open(LentSearch::Kind::Members, this, QStringLiteral("turni_") + rowName("", r));
        });
        ShiftPanel::field(panel, rowName("Attivita", r), QRect(652, y, 302, 22))
            ->setAccessibleName(Speech::gridCellName(activity, r));
    }
    Speech::labelFor(ShiftPanel::label(panel, QStringLiteral("Annotazioni:"), QRect(40, 597, 88, 18)),
                     ShiftPanel::field(panel, QStringLiteral("Annotazioni"), QRect(130, 594, 824, 24)));
}

void TfrmTurni::addWorker(int row, const QString& member)
{
    // A row whose field is not found is ignored. Otherwise daily::workersWith builds the new text
    // from the current workers and the member.
    if (QLineEdit* workers = field(rowName("Lavoratore", row)))
        // What goes past the field's length is cut when the table is stored.
        workers->setText(daily::workersWith(workers->text(), member));
}

void TfrmTurni::btnTrovaClick()
{
    // The reply reaches this screen through receiveRecordsFrom(route(CallerKey)), registered at
    // start-up.
    TfrmTrovaTurni::open(this, archivePath(), CallerKey);
}

void TfrmTurni::btnAnteprimaClick()
{
    // shownTable() is read when the preview builds its sheet. The window exists only during
    // runModal, while this screen does.
    TfrmAnteprimaTurno preview(this, [this] { return shownTable(); });
    Ui::runModal(preview);
}

void TfrmTurni::btnStampaClick()
{
    TfrmStampaTurno print(this, [this] { return shownTable(); });
    Ui::runModal(print);
}

void TfrmTurni::btnEsportaClick()
{
    // Exports from the archive on disk, not from the fields shown.
    showDailyExport(this, archivePath());
}

void TfrmTurni::impNomeClick()
{
    LentSearch::open(LentSearch::Kind::ServiceHours, this, CallerKey);
}

void TfrmTurni::impDataClick()
{
    openDatePicker(CallerKey);
}

void registerDailySearchReceivers(TfrmTurni* screen)
{
    // The receivers outlive this call, so they hold a QPointer that becomes null if the screen is
    // destroyed. The member receivers test it before use.
    const QPointer<TfrmTurni> frmTurni(screen);
    screen->receiveRecordsFrom(TfrmTrovaTurni::route(CallerKey));
    // Same CallerKey as the screen's own search; the Kind in the route tells the two apart.
    SearchHandBack::registerReceiver(LentSearch::route(LentSearch::Kind::ServiceHours, CallerKey),
                                     [frmTurni](int, const Record& hours) {
                                         importTemplate(frmTurni, hours, hours::Importer::Daily);
                                     });
    // One receiver per row, with r captured by value and the same key as that row's button. The
    // member's Tesserato goes into that row's workers.
    for (int r = 1; r <= shifts::kRows; ++r)
        SearchHandBack::registerReceiver(LentSearch::route(LentSearch::Kind::Members,
                                                           QStringLiteral("turni_") + rowName("", r)),
                                         [r, frmTurni](int, const Record& member) {
                                             if (frmTurni)
                                                 frmTurni->addWorker(r, member.text(u"Tesserato"));
                                         });
}
