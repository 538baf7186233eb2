/*
 * A work screen for one member card, drawn by a CardView at 7 px/mm. A BrowseController over the
 * member archive calls clearMember for a new record and showPhoto for a record at a position. Both
 * change only the member texts and the photo, while the organization texts and the logo persist. A
 * non-spontaneous show loads the saved organization and logo, and closing saves them again. The
 * print and preview windows receive a function that reads card->face() when they print. The first
 * screen made is also remembered, so currentSingleCard can reach its card from elsewhere.
 */
#include "cards/ui/frmtessera.h"

#include "kit/actions.h"
#include "kit/browsecontroller.h"
#include "kit/formbinding.h"
#include "kit/formkit.h"
#include "kit/frmguida.h"
#include "kit/services.h"
#include "kit/lentsearch.h"
#include "cards/cardpictures.h"
#include "cards/ui/cardprint.h"
#include "cards/ui/cardview.h"
#include "cards/ui/frmdatiente.h"
#include "members/memberphoto.h"
#include "members/memberrecord.h"
#include "kit/photoview.h"
#include "storage/appdir.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// At this scale the screen card is about seven times larger in pixels than in millimetres; the
// sheet screen uses 2.9.
constexpr double ScreenScale = 7.0;  // pixels per millimetre of the card mock-up

// Keyed by object name, these are the texts the hint bar shows for each control of this screen.
const QList<std::pair<QString, QString>> Hints = {
    {"cmdNuovo", "Predispone la schermata per la visualizzazione di una nuova scheda."},
    {"cmdTrova", "Trova una scheda in archivio."},
    {"cmdAnteprima", "Visualizza l'anteprima di stampa del tesserino corrente."},
    {"cmdStampa", "Stampa il tesserino corrente."},
    {"cmdPrimo", "Visualizza la prima scheda in archivio."},
    {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
    {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
    {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
    {"btnCancFoto", "Cancella la foto corrente."},
    {"btnCancLogo", "Cancella il logo corrente."},
    {"imgLogo", "Fare clic per caricare il logo del proprio Ente o Associazione."},
    {"titAssociazione", "Fare clic per inserire i dati del proprio Ente o Associazione."},
    {"titSottotitolo01", "Fare clic per inserire i dati del proprio Ente o Associazione."},
    {"titSottotitolo02", "Fare clic per inserire i dati del proprio Ente o Associazione."},
    {"titAnnotazioni", "Fare clic per inserire i dati del proprio Ente o Associazione."},
    {"imgGuida", "Visualizza la pagina della guida sensibile al contesto."},
    {"imgEsci", "Esci da questa schermata di lavoro."},
};

// Each row pairs an object name with the text of one instruction label in the side panel.
const char* const Instructions[][2] = {
    {"lblInfo001", "Per richiamare i dati di un Socio dall'archivio, utilizzare il pulsante Trova o le frecce di "
                   "scorrimento delle schede. "},
    {"lblInfo002", "Inserire o modificare il logo e i dati dell'Ente o Associazione facendo clic su di essi."},
    {"lblInfo003", "Il logo e i dati testuali relativi all'Ente o Associazione sono salvati in automatico "
                   "all'uscita da questo ambiente di lavoro."},
};

}  // namespace

// The screen the print windows take the card from: the first one made (the
// program makes one, at start-up).
static QPointer<TfrmTessera> firstScreen;

TfrmTessera::TfrmTessera(QWidget* parent)
    : WorkScreen(parent), m_browser(AppDir::filePath(QLatin1String(members::kFileName)), members::recordLayout())
{
    // Only the first screen made is remembered. The QPointer becomes null if that screen is
    // destroyed, and currentSingleCard then falls back to placeholders.
    if (!firstScreen)
        firstScreen = this;
    prepareWindow(this, QStringLiteral(" Norvalis 2.0 - Stampa tessera singola"));

    lblPosizione = positionLabel(this);
    panInfo = hintBarLabel(SingleCardReady, this);

    // The card with its two clear buttons under the photo and the logo.
    auto* stage = new QWidget(this);
    // The empty suffix leaves the labels with their bare names, for example "titAssociazione",
    // which are the names TfrmDatiEnte looks for.
    card = new CardView(QString(), ScreenScale, stage);
    card->move(0, 0);
    card->setEditable(true);
    const auto clearButton = [stage](const char* name, const QString& tip) {
        auto* b = pictureButton(QLatin1String(name), QStringLiteral(":/icons/gomma.svg"), QSize(22, 22), tip, stage);
        b->setAutoRaise(false);
        return b;
    };
    QToolButton* btnCancFoto = clearButton("btnCancFoto", QStringLiteral("Cancella foto"));
    QToolButton* btnCancLogo = clearButton("btnCancLogo", QStringLiteral("Cancella logo"));
    // Both buttons sit 8 px under the card, each centred under its picture by subtracting half its
    // width from the picture's centre x.
    const int below = card->height() + 8;
    btnCancFoto->move(card->imgFoto->geometry().center().x() - btnCancFoto->sizeHint().width() / 2, below);
    btnCancLogo->move(card->imgLogo->geometry().center().x() - btnCancLogo->sizeHint().width() / 2, below);
    // The stage is tall enough for the card, the gap and the buttons, plus 2 px.
    stage->setFixedSize(card->width(), below + btnCancFoto->sizeHint().height() + 2);

    QFrame* info = infoPanel(QStringLiteral("panIstruzioni"), 320, this);
    auto* infoColumn = new QVBoxLayout(info);
    infoColumn->setContentsMargins(16, 16, 16, 16);
    infoColumn->setSpacing(14);
    for (const auto& [name, text] : Instructions) {
        auto* l = new QLabel(QString::fromUtf8(text), info);
        l->setObjectName(QLatin1String(name));
        l->setWordWrap(true);
        infoColumn->addWidget(l);
    }
    infoColumn->addStretch();

    auto* body = new QHBoxLayout;
    body->setContentsMargins(24, 24, 24, 24);
    body->setSpacing(32);
    body->addStretch(1);
    body->addWidget(stage, 0, Qt::AlignVCenter);
    body->addWidget(info, 0, Qt::AlignVCenter);
    body->addStretch(1);

    // The first callback clears the member for a new record and the second shows the member at a
    // position; the remaining two are left empty.
    browse = new BrowseController(this, m_browser, lblPosizione,
                                  {[this] { clearMember(); }, [this](int position) { showPhoto(position); }, {}, {}});
    stackScreen(this, buildToolbar(), body, panInfo);

    m_hints = new HintBar(panInfo, this);
    m_hints->add(Hints);

    Actions::onClick(btnCancFoto, this, &TfrmTessera::btnCancFotoClick);
    Actions::onClick(btnCancLogo, this, &TfrmTessera::btnCancLogoClick);
    // The card's own click signals open the logo picker or the organization dialog.
    Actions::on(card, &CardView::logoClicked, this, &TfrmTessera::imgLogoClick);
    Actions::on(card, &CardView::organizationClicked, this, &TfrmTessera::titClick);

    setMinimumSize(1100, 640);
    maximiseWhenShown(this);
}

QWidget* TfrmTessera::buildToolbar()
{
    ScreenToolbar bar(this);
    Actions::onClick(bar.add("cmdNuovo", "nuovo", QStringLiteral("Nuovo")), browse, &BrowseController::newRecord);
    Actions::onClick(bar.add("cmdTrova", "trova", QStringLiteral("Trova")), this, &TfrmTessera::cmdTrovaClick);
    Actions::onClick(bar.add("cmdAnteprima", "anteprima", QStringLiteral("Anteprima")), this,
                     &TfrmTessera::cmdAnteprimaClick);
    Actions::onClick(bar.add("cmdStampa", "stampa", QStringLiteral("Stampa")), this, &TfrmTessera::cmdStampaClick);
    bar.addStretch();
    const ScreenToolbar::BrowseArrows arrows = bar.addBrowseArrows(lblPosizione);
    browse->connectArrows(arrows.first, arrows.previous, arrows.next, arrows.last);
    bar.addStretch();
    Actions::onClick(bar.add("imgGuida", "guida", QStringLiteral("Guida")), this, &TfrmTessera::imgGuidaClick);
    Actions::onClick(bar.add("imgEsci", "esci", QStringLiteral("Esci")), this, [this] { close(); });
    return bar.frame();
}

void TfrmTessera::clearMember()
{
    Cards::CardFace placeholders;
    placeholders.setMemberPlaceholders();
    card->setMemberTexts(placeholders);
    card->setPhoto(Cards::placeholderPortrait());
}

void TfrmTessera::showPhoto(int position)
{
    // The texts as the archive holds them, trimmed.
    Cards::CardFace shown = card->face();
    // The current face is the starting point, so the organization texts and pictures are kept. The
    // member fields come from the record FormBinding reads with the member layout, and only the
    // member texts are written back.
    shown.setMember(FormBinding::read(this, members::recordLayout()));
    card->setMemberTexts(shown);
    const QImage photo = members::loadPhoto(position);
    // A member with no readable photo gets the placeholder portrait.
    card->setPhoto(photo.isNull() ? Cards::placeholderPortrait() : photo);
}

void TfrmTessera::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Window-system show events, such as restoring a minimised window, skip the reset, so the card
    // the user is working on is not cleared.
    if (event->spontaneous())
        return;
    browse->newRecord();
    card->setOrganization(Cards::loadOrganization());
    const QImage logo = Cards::loadLogo();
    // A missing or unreadable saved logo is replaced by the placeholder logo.
    card->setLogo(logo.isNull() ? Cards::placeholderLogo() : logo);
    panInfo->setText(SingleCardReady);
}

void TfrmTessera::closeEvent(QCloseEvent* event)
{
    // Losing what the user typed without a word would be worse than a message.
    if (!Cards::saveOrganization(card->organization()))
        Ui::error(this, OrganizationNotSaved);
    // A logo that cannot be saved gives no message; the card only falls back to the placeholder.
    if (!Cards::saveLogo(card->imgLogo->image()))
        card->setLogo(Cards::placeholderLogo());
    WorkScreen::closeEvent(event);
}

void TfrmTessera::cmdTrovaClick()
{
    // The key "tessera" matches the route registered in registerCardSearchReceivers, whose
    // receiver moves this screen's browser to the chosen position.
    LentSearch::open(LentSearch::Kind::Members, this, QStringLiteral("tessera"));
}

void TfrmTessera::cmdAnteprimaClick()
{
    // The window lives only while it runs modally. Its source reads the card at print time, so it
    // follows any change made before printing.
    TfrmAnteprimaTessera window(this, [this] { return card->face(); });
    Ui::runModal(window);
}

void TfrmTessera::cmdStampaClick()
{
    TfrmStampaTessera window(this, [this] { return card->face(); });
    Ui::runModal(window);
}

void TfrmTessera::btnCancFotoClick()
{
    // Clearing puts the dot picture in place of the photo rather than an empty image.
    card->setPhoto(Cards::dotPicture());
}

void TfrmTessera::btnCancLogoClick()
{
    // Closing saves whatever image the logo shows, so a cleared logo is saved as the dot picture.
    card->setLogo(Cards::dotPicture());
}

void TfrmTessera::imgLogoClick()
{
    // The member photo dialog's title and filter are reused for the logo. Cancelling returns an
    // empty path and changes nothing.
    const QString chosen = Services::fileDialogs().openFile(this, members::OpenPhotoTitle, members::OpenPhotoFilter);
    if (chosen.isEmpty())
        return;
    const QImage logo = members::readPicture(chosen);
    // A file that cannot be read as a picture leaves the placeholder logo.
    card->setLogo(logo.isNull() ? Cards::placeholderLogo() : logo);
}

void TfrmTessera::titClick()
{
    TfrmDatiEnte window(this);
    // The "tessera" key makes the dialog write the edited texts straight into this card's labels;
    // nothing is read back after runModal.
    window.lblMemory->setText(QStringLiteral("tessera"));
    window.setTexts(card->organization().trimmed());
    Ui::runModal(window);
}

void TfrmTessera::imgGuidaClick()
{
    showHelp(this, QStringLiteral("tessera"));
}

// With no screen made, or after it has been destroyed, the card has the member placeholders and a
// default face for everything else.
Cards::CardFace currentSingleCard()
{
    if (!firstScreen) {
        Cards::CardFace face;
        face.setMemberPlaceholders();
        return face;
    }
    return firstScreen->card->face();
}
