/*
 * Holds the program's window globals. createWindows builds each window with new, sets its object
 * name and appends that name to order(). It then wires the windows to one another: the search
 * receivers, the lent searches and statistics, the member-shift door and its screen opener, and
 * the return to the main menu when a work screen closes. destroyWindows deletes them in exactly
 * the reverse order of creation and empties the list. createdWindows reports the names in creation
 * order. All wiring runs after the last window exists, and every global is null before
 * createWindows and after destroyWindows.
 */
#include "app/windows.h"

#include "app/frmavvio.h"
#include "hours/hoursrecord.h"
#include "kit/datascreen.h"
#include "kit/lentsearch.h"
#include "kit/lentstatistics.h"
#include "statistics/ui/frmstatistiche.h"
#include "kit/membershiftsdoor.h"
#include "shellcore/shellrules.h"
#include "shifts/shiftrecords.h"
#include "kit/frmcalendario.h"
#include "app/frmcambiapassword.h"
#include "kit/frmguida.h"
#include "app/frminfo.h"
#include "app/frmmenuregistro.h"
#include "app/frmpassword.h"
#include "cards/ui/cardprint.h"
#include "cards/ui/frmdatiente.h"
#include "cards/ui/frmtessera.h"
#include "cards/ui/frmtessere.h"
#include "kit/frmcarta.h"
#include "kit/frmcodfisc.h"
#include "kit/frmiban.h"
#include "kit/frmpartitaiva.h"
#include "deadlines/ui/frmscadenzario.h"
#include "hours/ui/frmexporari.h"
#include "hours/ui/frmorari.h"
#include "hours/ui/frmstampaorario.h"
#include "hours/ui/frmtrovaorari.h"
#include "kit/frmallegacartella.h"
#include "members/ui/frmanagrafica.h"
#include "members/ui/frmexpanagrafica.h"
#include "members/ui/frmsospesi.h"
#include "members/ui/frmtrovaanagrafica.h"
#include "kit/frmanteprima.h"
#include "shifts/ui/frmexpturni.h"
#include "shifts/ui/frmsettimanale.h"
#include "shifts/ui/frmstampaset.h"
#include "shifts/ui/frmstampaturno.h"
#include "shifts/ui/frmtrovaset.h"
#include "shifts/ui/frmtrovaturni.h"
#include "shifts/ui/frmturni.h"
#include "shifts/ui/frmturnisocio.h"
#include "members/ui/frmwebcam.h"
#include "members/ui/frmzoom.h"

#include <QImage>

// Null until createWindows and null again after destroyWindows; code that may run outside that
// span checks for null, as the print callbacks below do.
TfrmPassword* frmPassword = nullptr;
TfrmAvvio* frmAvvio = nullptr;
TfrmAllegaCartella* frmAllegaCartella = nullptr;
TfrmAnagrafica* frmAnagrafica = nullptr;
TfrmAnteprima* frmAnteprima = nullptr;
TfrmAnteprimaTessera* frmAnteprimaTessera = nullptr;
TfrmAnteprimaTessere* frmAnteprimaTessere = nullptr;
TfrmCalendario* frmCalendario = nullptr;
TfrmCambiaPassword* frmCambiaPassword = nullptr;
TfrmCarta* frmCarta = nullptr;
TfrmCodFisc* frmCodFisc = nullptr;
TfrmDatiEnte* frmDatiEnte = nullptr;
TfrmExpAnagrafica* frmExpAnagrafica = nullptr;
TfrmGuida* frmGuida = nullptr;
TfrmIban* frmIban = nullptr;
TfrmInfo* frmInfo = nullptr;
TfrmPartitaIva* frmPartitaIva = nullptr;
TfrmScadenzario* frmScadenzario = nullptr;
TfrmSospesi* frmSospesi = nullptr;
TfrmSplash* frmSplash = nullptr;
TfrmStampaTessera* frmStampaTessera = nullptr;
TfrmStampaTessere* frmStampaTessere = nullptr;
TfrmTessera* frmTessera = nullptr;
TfrmTessere* frmTessere = nullptr;
TfrmTrovaAnagrafica* frmTrovaAnagrafica = nullptr;
TfrmZoom* frmZoom = nullptr;
TfrmOrari* frmOrari = nullptr;
TfrmTrovaOrari* frmTrovaOrari = nullptr;
TfrmExpOrari* frmExpOrari = nullptr;
TfrmStampaOrario* frmStampaOrario = nullptr;
TfrmMenuRegistro* frmMenuRegistro = nullptr;
TfrmTurni* frmTurni = nullptr;
TfrmTrovaTurni* frmTrovaTurni = nullptr;
TfrmExpTurni* frmExpTurni = nullptr;
TfrmAnteprimaTurno* frmAnteprimaTurno = nullptr;
TfrmStampaTurno* frmStampaTurno = nullptr;
TfrmSettimanale* frmSettimanale = nullptr;
TfrmTrovaSet* frmTrovaSet = nullptr;
TfrmStampaSet* frmStampaSet = nullptr;
TfrmAnteprimaSet* frmAnteprimaSet = nullptr;
TfrmWebCam* frmWebCam = nullptr;

namespace {

// A function-local static, so the list is built on first use whatever the order of static
// initialisation.
QStringList& order()
{
    static QStringList names;
    return names;
}

// The arguments go straight to the window's constructor; the same name becomes both the object
// name and the entry in order().
template <typename Window, typename... Args>
void create(Window*& global, const char* name, Args&&... args)
{
    global = new Window(std::forward<Args>(args)...);
    global->setObjectName(QLatin1String(name));
    order() << QLatin1String(name);
}

// Nulls the global after deleting it, so later null checks, such as in hoursOnScreen, see the
// window as gone.
template <typename Window>
void destroy(Window*& global)
{
    delete global;
    global = nullptr;
}

}  // namespace

// What the start-up print windows print: the record on its screen.
static Record hoursOnScreen()
{
    // Reads frmOrari at each call, not at creation. Without that window it gives a Record built
    // from the hours layout.
    return frmOrari ? frmOrari->shownTemplate() : Record(hours::recordLayout());
}

static Record dailyOnScreen()
{
    return frmTurni ? frmTurni->shownTable() : Record(shifts::dailyLayout());
}

static Record weeklyOnScreen()
{
    return frmSettimanale ? frmSettimanale->shownTable() : Record(shifts::weeklyLayout());
}

void createWindows()
{
    // Cleared first, so calling createWindows again does not list any name twice.
    order().clear();
    // The start-up order of the whole program; windows of areas still to come
    // take their places in it as they are added.
    create(frmPassword, "frmPassword");
    create(frmAvvio, "frmAvvio");
    create(frmAllegaCartella, "frmAllegaCartella");
    create(frmAnagrafica, "frmAnagrafica");
    // Constructed with an empty prepared report; the content to preview is supplied later.
    create(frmAnteprima, "frmAnteprima", Report::Prepared{});
    create(frmAnteprimaTessera, "frmAnteprimaTessera");
    create(frmAnteprimaTessere, "frmAnteprimaTessere");
    create(frmCalendario, "frmCalendario");
    create(frmCambiaPassword, "frmCambiaPassword");
    create(frmCarta, "frmCarta");
    create(frmCodFisc, "frmCodFisc");
    create(frmDatiEnte, "frmDatiEnte");
    create(frmExpAnagrafica, "frmExpAnagrafica");
    create(frmGuida, "frmGuida");
    create(frmIban, "frmIban");
    create(frmInfo, "frmInfo");
    create(frmPartitaIva, "frmPartitaIva");
    create(frmScadenzario, "frmScadenzario");
    create(frmSospesi, "frmSospesi");
    create(frmSplash, "frmSplash");
    create(frmStampaTessera, "frmStampaTessera");
    create(frmStampaTessere, "frmStampaTessere");
    create(frmTessera, "frmTessera");
    create(frmTessere, "frmTessere");
    create(frmTrovaAnagrafica, "frmTrovaAnagrafica");
    // Constructed with an empty image.
    create(frmZoom, "frmZoom", QImage());
    create(frmOrari, "frmOrari");
    create(frmTrovaOrari, "frmTrovaOrari");
    create(frmExpOrari, "frmExpOrari");
    // The print windows get a null parent and a function, not a record, so they always print
    // whatever is on the screen when printing starts.
    create(frmStampaOrario, "frmStampaOrario", nullptr, hoursOnScreen);
    create(frmMenuRegistro, "frmMenuRegistro");
    create(frmTurni, "frmTurni");
    create(frmSettimanale, "frmSettimanale");
    create(frmTrovaTurni, "frmTrovaTurni");
    create(frmExpTurni, "frmExpTurni");
    create(frmAnteprimaTurno, "frmAnteprimaTurno", nullptr, dailyOnScreen);
    create(frmStampaTurno, "frmStampaTurno", nullptr, dailyOnScreen);
    create(frmStampaSet, "frmStampaSet", nullptr, weeklyOnScreen);
    create(frmAnteprimaSet, "frmAnteprimaSet", nullptr, weeklyOnScreen);
    create(frmTrovaSet, "frmTrovaSet");
    // No parent: a top-level window like the rest.
    create(frmWebCam, "frmWebCam", nullptr);
    // What the screens accept from the searches, once they all exist.
    registerMemberSearchReceivers(frmAnagrafica);
    registerCardSearchReceivers(frmTessera, frmTessere);
    registerDeadlineSearchReceivers(frmScadenzario);
    registerHoursSearchReceivers(frmOrari);
    registerDailySearchReceivers(frmTurni);
    registerWeeklySearchReceivers(frmSettimanale);
    // The searches the subsystems lend each other's screens.
    LentSearch::provide(LentSearch::Kind::Members, &TfrmTrovaAnagrafica::open);
    LentSearch::provide(LentSearch::Kind::ServiceHours, &TfrmTrovaOrari::open);
    // The statistics, opened from the main menu and the member screen.
    LentStatistics::provide(&showStatistics);
    // One member's shifts, from the member screen; a line opens its table in
    // place of the screen the window came from.
    MemberShiftsDoor::provide(&TfrmTurniSocio::open);
    // Daily picks frmTurni and anything else picks frmSettimanale, each with its own archive
    // extension. If the window is null or YearChoice gives no archive path for that year, nothing
    // changes on screen. Otherwise the screen is pointed at the archive and captioned for the
    // year, the main menu is hidden, the screen is shown, and the browser jumps to the given
    // position.
    TfrmTurniSocio::provideScreens([](membershifts::Kind kind, const QString& year, int position) {
        const bool daily = kind == membershifts::Kind::Daily;
        // The static_cast gives both arms of the conditional the common type ShiftScreen*.
        ShiftScreen* screen = daily ? static_cast<ShiftScreen*>(frmTurni) : frmSettimanale;
        const std::optional<QString> archive =
            YearChoice::archivePath(year, daily ? shifts::kDailyExtension : shifts::kWeeklyExtension);
        if (!screen || !archive)
            return;
        screen->setArchive(*archive, YearChoice::screenCaption(year));
        if (frmAvvio)
            frmAvvio->hide();
        screen->show();
        // Runs after show(), so the jump happens on a window already on screen.
        screen->browse->showAt(position);
    });
    // Closing a work screen shows the main menu again.
    for (WorkScreen* screen : std::initializer_list<WorkScreen*>{frmAnagrafica, frmTessera, frmTessere, frmScadenzario,
                                                                 frmOrari, frmTurni, frmSettimanale})
        QObject::connect(screen, &WorkScreen::closed, frmAvvio, &QWidget::show);
}

void destroyWindows()
{
    // Exactly the reverse of createWindows, ending with frmPassword; a window added to one list
    // needs its mirror place in the other.
    destroy(frmWebCam);
    destroy(frmTrovaSet);
    destroy(frmAnteprimaSet);
    destroy(frmStampaSet);
    destroy(frmStampaTurno);
    destroy(frmAnteprimaTurno);
    destroy(frmExpTurni);
    destroy(frmTrovaTurni);
    destroy(frmSettimanale);
    destroy(frmTurni);
    destroy(frmMenuRegistro);
    destroy(frmStampaOrario);
    destroy(frmExpOrari);
    destroy(frmTrovaOrari);
    destroy(frmOrari);
    destroy(frmZoom);
    destroy(frmTrovaAnagrafica);
    destroy(frmTessere);
    destroy(frmTessera);
    destroy(frmStampaTessere);
    destroy(frmStampaTessera);
    destroy(frmSplash);
    destroy(frmSospesi);
    destroy(frmScadenzario);
    destroy(frmPartitaIva);
    destroy(frmInfo);
    destroy(frmIban);
    destroy(frmGuida);
    destroy(frmExpAnagrafica);
    destroy(frmDatiEnte);
    destroy(frmCodFisc);
    destroy(frmCarta);
    destroy(frmCambiaPassword);
    destroy(frmCalendario);
    destroy(frmAnteprimaTessere);
    destroy(frmAnteprimaTessera);
    destroy(frmAnteprima);
    destroy(frmAnagrafica);
    destroy(frmAllegaCartella);
    destroy(frmAvvio);
    destroy(frmPassword);
    // Emptied so createdWindows reports nothing once the windows are gone.
    order().clear();
}

QStringList createdWindows()
{
    // Returns a copy of the names, so callers cannot alter the recorded order.
    return order();
}
