#include "shifts/ui/frmsettimanale.h"

#include "kit/browsecontroller.h"
#include "kit/formkit.h"
#include "kit/services.h"
#include "kit/lentsearch.h"
#include "output/searchhandback.h"
#include "shifts/shiftrecords.h"
#include "shifts/ui/frmstampaset.h"
#include "shifts/ui/frmtrovaset.h"
#include "shifts/ui/shiftpanel.h"
#include "shifts/weeklyrules.h"
#include "storage/layout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace {

const QString CallerKey = QStringLiteral("settimanale");
const QString StartKey = QStringLiteral("set_inizio");
const QString EndKey = QStringLiteral("set_fine");

// The day columns' headings, Monday first, as weekly::kDays.
const char* const DayHeadings[] = {"LUNEDI'", "MARTEDI'", "MERCOLEDI'", "GIOVEDI'", "VENERDI'", "SABATO", "DOMENICA"};
static_assert(std::size(DayHeadings) == weekly::kDays.size());
// Sunday's heading and cells are red on the screen.
const int Sunday = 6;

QString rowName(const char* stem, int row)
{
    return layout::numberedName(stem, row);
}

// Name -> start; site -> instructions -> the rows, each start, end, Monday
// ... Sunday -> notes -> name. Enter in a date opens its picker, so the
// dates are left by mouse or Tab.
QStringList enterChain()
{
    QStringList names{"txtNome", "txtDataInizio", "txtDataFine", "txtSede", "txtDisposizioni"};
    for (int r = 1; r <= shifts::kRows; ++r) {
        names << QStringLiteral("txt") + rowName("Inizio", r) << QStringLiteral("txt") + rowName("Fine", r);
        for (const char* day : weekly::kDays)
            names << QStringLiteral("txt") + rowName(day, r);
    }
    names << QStringLiteral("txtAnnotazioni");
    return names;
}

ShiftScreen::Hints ownHints()
{
    return {
        {"impNome", "Importa un turno predefinito dall'archivio degli orari."},
        {"impDatainizio", "Importa una data dal calendario."},
        {"impDataFine", "Importa una data dal calendario."},
        {"txtDataInizio", "Premi un tasto qualsiasi per importare una data dal calendario."},
        {"txtDataFine", "Premi un tasto qualsiasi per importare una data dal calendario."},
    };
}

}  // namespace

TfrmSettimanale::TfrmSettimanale(QWidget* parent)
    : ShiftScreen(shifts::weeklyLayout(), CallerKey, weekly::checkForSave, parent)
{
    buildToolbar(false, {704, 746, 782, 108, 891, 933});
    buildHead();
    buildRows();
    finish(enterChain(), ownHints());
    // After the Enter chain, so that the date fields' keys are seen first.
    PickerKeys::install(field(QStringLiteral("DataInizio")), [this] { impDatainizioClick(); });
    PickerKeys::install(field(QStringLiteral("DataFine")), [this] { impDataFineClick(); });
}

// Name, first day, last day and site side by side, their labels above them;
// the instructions across under them. These five show their highlight
// while they have the focus.
void TfrmSettimanale::buildHead()
{
    addSection(QStringLiteral("sezTestata"), QRect(20, 88, 955, 68));
    addHeadField(QStringLiteral("Nome"), QStringLiteral("Nome tabella turni:"), QRect(32, 118, 348, 26));
    connectTool(ShiftPanel::importButton(panel(), QStringLiteral("impNome"), "importa_orario", QRect(383, 120, 24, 24)),
                &TfrmSettimanale::impNomeClick);
    addHeadField(QStringLiteral("DataInizio"), QStringLiteral("Data inizio:"), QRect(422, 118, 114, 26));
    // The two calendar buttons share their hint: each is named after its date.
    QToolButton* startPicker =
        ShiftPanel::importButton(panel(), QStringLiteral("impDatainizio"), "calendario", QRect(539, 120, 24, 24));
    startPicker->setAccessibleName(QStringLiteral("Importa la data di inizio dal calendario."));
    connectTool(startPicker, &TfrmSettimanale::impDatainizioClick);
    addHeadField(QStringLiteral("DataFine"), QStringLiteral("Data fine:"), QRect(576, 118, 114, 26));
    QToolButton* endPicker =
        ShiftPanel::importButton(panel(), QStringLiteral("impDataFine"), "calendario", QRect(693, 120, 24, 24));
    endPicker->setAccessibleName(QStringLiteral("Importa la data di fine dal calendario."));
    connectTool(endPicker, &TfrmSettimanale::impDataFineClick);
    addHeadField(QStringLiteral("Sede"), QStringLiteral("Sede operativa:"), QRect(732, 118, 230, 26));

    addSection(QStringLiteral("sezDisposizioni"), QRect(20, 164, 955, 75));
    addHeadField(QStringLiteral("Disposizioni"), QStringLiteral("Disposizioni organizzative:"),
                 QRect(32, 194, 794, 26));
    addPicture(QRect(846, 170, 112, 64));
}

// The twelve time bands under their orange headings, Sunday's in red, then
// the notes.
void TfrmSettimanale::buildRows()
{
    QWidget* panel = this->panel();
    addSection(QStringLiteral("sezFasce"), QRect(20, 244, 955, 384));
    // The two time headings in one size, the one at which both fit.
    const QRect from(30, 252, 65, 26);
    const QRect to(101, 252, 65, 26);
    const int timeSize = std::min(ShiftPanel::headingPointSize(QStringLiteral("Dalle ore"), from.size(), 10),
                                  ShiftPanel::headingPointSize(QStringLiteral("Alle ore"), to.size(), 10));
    ShiftPanel::columnHeading(panel, QStringLiteral("Dalle ore"), from, timeSize);
    ShiftPanel::columnHeading(panel, QStringLiteral("Alle ore"), to, timeSize);
    for (int d = 0; d < int(std::size(DayHeadings)); ++d) {
        QLabel* heading =
            ShiftPanel::columnHeading(panel, QLatin1String(DayHeadings[d]), QRect(172 + 114 * d, 252, 108, 26));
        if (d == Sunday)
            ShiftPanel::markSunday(heading);
    }
    // A cell has no label of its own: it is named by its heading and its row.
    for (int r = 1; r <= shifts::kRows; ++r) {
        const int y = 286 + 24 * (r - 1);
        QLineEdit* start = ShiftPanel::field(panel, rowName("Inizio", r), QRect(30, y, 65, 22));
        start->setAlignment(Qt::AlignCenter);
        start->setAccessibleName(Speech::gridCellName(QStringLiteral("Dalle ore"), r));
        QLineEdit* end = ShiftPanel::field(panel, rowName("Fine", r), QRect(101, y, 65, 22));
        end->setAlignment(Qt::AlignCenter);
        end->setAccessibleName(Speech::gridCellName(QStringLiteral("Alle ore"), r));
        for (int d = 0; d < int(weekly::kDays.size()); ++d) {
            QLineEdit* cell = ShiftPanel::field(panel, rowName(weekly::kDays[d], r), QRect(172 + 114 * d, y, 108, 22));
            cell->setAccessibleName(Speech::gridCellName(QLatin1String(DayHeadings[d]), r));
            if (d == Sunday)
                ShiftPanel::markSunday(cell);
        }
    }
    Speech::labelFor(ShiftPanel::label(panel, QStringLiteral("Annotazioni:"), QRect(32, 597, 88, 18)),
                     ShiftPanel::field(panel, QStringLiteral("Annotazioni"), QRect(122, 594, 834, 24)));
}

void TfrmSettimanale::btnTrovaClick()
{
    TfrmTrovaSet::open(this, archivePath(), CallerKey);
}

void TfrmSettimanale::btnAnteprimaClick()
{
    TfrmAnteprimaSet preview(this, [this] { return shownTable(); });
    Ui::runModal(preview);
}

void TfrmSettimanale::btnStampaClick()
{
    TfrmStampaSet print(this, [this] { return shownTable(); });
    Ui::runModal(print);
}

void TfrmSettimanale::impNomeClick()
{
    LentSearch::open(LentSearch::Kind::ServiceHours, this, CallerKey);
}

void TfrmSettimanale::impDatainizioClick()
{
    openDatePicker(StartKey);
}

void TfrmSettimanale::impDataFineClick()
{
    openDatePicker(EndKey);
}

void registerWeeklySearchReceivers(TfrmSettimanale* screen)
{
    const QPointer<TfrmSettimanale> frmSettimanale(screen);
    screen->receiveRecordsFrom(TfrmTrovaSet::route(CallerKey));
    SearchHandBack::registerReceiver(LentSearch::route(LentSearch::Kind::ServiceHours, CallerKey),
                                     [frmSettimanale](int, const Record& hours) {
                                         importTemplate(frmSettimanale, hours, hours::Importer::Weekly);
                                     });
}
