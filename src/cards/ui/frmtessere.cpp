/*
 * A sheet screen of Cards::SheetSlots small card views at 2.9 px/mm, laid out three to a row, each
 * with an import button and a clear button. An import opens the member search under the key
 * "tessere_NN", and registerCardSearchReceivers routes the chosen member back to importMember for
 * that slot. A non-spontaneous show gives every card the same organization, logo and placeholders.
 * Printing and preview receive a function that collects faces() in slot order when they print. The
 * first screen made is remembered so that currentSheet can reach it.
 */
#include "cards/ui/frmtessere.h"

#include "kit/actions.h"
#include "kit/formkit.h"
#include "kit/frmguida.h"
#include "kit/services.h"
#include "kit/lentsearch.h"
#include "cards/cardpictures.h"
#include "cards/ui/cardprint.h"
#include "cards/ui/cardview.h"
#include "cards/ui/frmtessera.h"
#include "members/memberphoto.h"
#include "kit/photoview.h"
#include "output/searchhandback.h"
#include "kit/browsecontroller.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Pixels per millimetre of each mock-up: three rows of cards with their
// buttons fit a laptop screen of 768 lines under a title bar.
constexpr double SheetScale = 2.9;

// The slot is padded to two digits: numbered("btnImporta", 3) gives "btnImporta03", and slot 12
// gives "btnImporta12".
QString numbered(const char* stem, int slot)
{
    return QLatin1String(stem) + QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
}

}  // namespace

// The same key must be used when opening the search and when registering its receiver; for slot 3
// it is "tessere_03".
QString sheetCallerKey(int slot)
{
    return numbered("tessere_", slot);
}

// The sheet the print windows take the cards from: the first screen made
// (the program makes one, at start-up).
static QPointer<TfrmTessere> firstScreen;

TfrmTessere::TfrmTessere(QWidget* parent) : WorkScreen(parent)
{
    // Only the first screen made is remembered. The QPointer goes null if that screen is
    // destroyed, and currentSheet then falls back to placeholders.
    if (!firstScreen)
        firstScreen = this;
    prepareWindow(this, QStringLiteral(" Norvalis 2.0 - Stampa pi\u00F9 tessere"));

    // The label is hidden. It only keeps the position of the last imported member and is cleared
    // on clear and on show.
    lblPosizione = new QLabel(this);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->hide();

    ScreenToolbar bar(this);
    Actions::onClick(bar.add("cmdNuovo", "nuovo", QStringLiteral("Nuovo")), this, &TfrmTessere::cmdNuovoClick);
    Actions::onClick(bar.add("cmdAnteprima", "anteprima", QStringLiteral("Anteprima")), this,
                     &TfrmTessere::cmdAnteprimaClick);
    Actions::onClick(bar.add("cmdStampa", "stampa", QStringLiteral("Stampa")), this, &TfrmTessere::cmdStampaClick);
    bar.addStretch();
    Actions::onClick(bar.add("imgGuida", "guida", QStringLiteral("Guida")), this, &TfrmTessere::imgGuidaClick);
    Actions::onClick(bar.add("imgEsci", "esci", QStringLiteral("Esci")), this, [this] { close(); });

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(4);
    for (int slot = 1; slot <= Cards::SheetSlots; ++slot) {
        // The slot suffix keeps each view's label names apart, since all the views share this
        // screen as parent.
        auto* view = new CardView(Cards::slotSuffix(slot), SheetScale, this);
        cards << view;
        auto* import = new QPushButton(QStringLiteral("Importa dati tesserino %1").arg(slot), this);
        import->setObjectName(numbered("btnImporta", slot));
        setIconWhenShown(import, QStringLiteral(":/icons/trova.svg"), QSize(16, 16));
        import->setCursor(Qt::PointingHandCursor);
        // The slot is captured by value, so each button imports into its own card.
        Actions::onClick(import, this, [this, slot] { btnImportaClick(slot); });
        // Each card takes an even row and its button the row below, three to a row. Slot 5, for
        // example, gives row (4/3)×2 = 2 and column 4%3 = 1, with its button in row 3.
        const int row = (slot - 1) / 3 * 2, column = (slot - 1) % 3;
        grid->addWidget(view, row, column, Qt::AlignHCenter | Qt::AlignBottom);
        grid->addWidget(import, row + 1, column, Qt::AlignHCenter | Qt::AlignTop);
        grid->setRowMinimumHeight(row + 1, 34);
    }

    // The side panel: the instruction, the nine clear buttons and the eraser.
    QFrame* side = infoPanel(QStringLiteral("panComandi"), 230, this);
    auto* instruction = new QLabel(QStringLiteral("Importare i dati delle tessere dall'archivio dei Soci, quindi "
                                                  "premere il pulsante per l'anteprima o per la stampa su fogli A4."),
                                   side);
    instruction->setObjectName(QStringLiteral("lblIstruzioni"));
    instruction->setWordWrap(true);
    auto* clearHeading = new QLabel(QStringLiteral("Cancella tessera n."), side);
    clearHeading->setStyleSheet(QStringLiteral("font: bold 10pt 'Verdana';"));
    auto* clearGrid = new QGridLayout;
    clearGrid->setSpacing(6);
    for (int slot = 1; slot <= Cards::SheetSlots; ++slot) {
        auto* clear = new QToolButton(side);
        clear->setObjectName(numbered("cmdCancella", slot));
        clear->setText(QString::number(slot));
        setIconWhenShown(clear, QStringLiteral(":/icons/gomma.svg"), QSize(16, 16));
        clear->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        clear->setToolTip(QStringLiteral("Cancella la tessera %1").arg(slot));
        clear->setFixedSize(56, 30);
        clear->setCursor(Qt::PointingHandCursor);
        Actions::onClick(clear, this, [this, slot] { clearSlot(slot); });
        // The clear buttons follow the same three-column order as the cards, one row per row of
        // cards.
        clearGrid->addWidget(clear, (slot - 1) / 3, (slot - 1) % 3);
    }
    QToolButton* icoGomma = pictureButton(QStringLiteral("icoGomma"), QStringLiteral(":/icons/gomma.svg"),
                                          QSize(72, 72), QStringLiteral("Cancella tutte le tessere"), side);
    auto* sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(14, 14, 14, 14);
    sideColumn->setSpacing(12);
    sideColumn->addWidget(instruction);
    sideColumn->addSpacing(8);
    sideColumn->addWidget(clearHeading);
    sideColumn->addLayout(clearGrid);
    sideColumn->addSpacing(8);
    sideColumn->addWidget(icoGomma, 0, Qt::AlignHCenter);
    sideColumn->addStretch();

    auto* body = new QHBoxLayout;
    body->setContentsMargins(18, 8, 18, 8);
    body->setSpacing(22);
    body->addStretch(1);
    body->addLayout(grid);
    body->addWidget(side);
    body->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar.frame());
    layout->addStretch(1);
    layout->addLayout(body);
    layout->addStretch(1);

    Actions::onClick(icoGomma, this, &TfrmTessere::icoGommaClick);

    setMinimumSize(1100, 640);
    maximiseWhenShown(this);
}

// The list is in slot order, the order the sheet windows print.
QList<Cards::CardFace> TfrmTessere::faces() const
{
    QList<Cards::CardFace> all;
    for (const CardView* view : cards)
        all << view->face();
    return all;
}

void TfrmTessere::importMember(int slot, int position, const Record& member)
{
    // Slots are numbered from 1. QList::value returns null for a slot out of range, and that case
    // is ignored.
    CardView* view = cards.value(slot - 1);
    if (!view)
        return;
    // A fresh face carries only the member fields. setMemberTexts writes only member texts, so the
    // slot keeps its organization texts and logo.
    Cards::CardFace face;
    face.setMember(member);
    view->setMemberTexts(face);
    lblPosizione->setText(QString::number(position));
    const QImage photo = members::loadPhoto(position);
    view->setPhoto(photo.isNull() ? Cards::placeholderPortrait() : photo);
}

void TfrmTessere::clearSlot(int slot)
{
    CardView* view = cards.value(slot - 1);
    if (!view)
        return;
    // An empty face blanks the member texts rather than restoring the placeholders that showEvent
    // puts in.
    view->setMemberTexts(Cards::CardFace());
    view->setPhoto(Cards::placeholderPortrait());
    lblPosizione->clear();
}

void TfrmTessere::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Window-system show events skip the reset, so imported cards survive, for example, restoring
    // a minimised window.
    if (event->spontaneous())
        return;
    Cards::CardFace face;
    face.setMemberPlaceholders();
    // One face is built and copied into every slot: member placeholders, the saved organization,
    // the placeholder portrait and the saved logo or its placeholder.
    face.setOrganization(Cards::loadOrganization());
    face.photo = Cards::placeholderPortrait();
    const QImage logo = Cards::loadLogo();
    face.logo = logo.isNull() ? Cards::placeholderLogo() : logo;
    for (CardView* view : cards)
        view->setFace(face);
    lblPosizione->clear();
}

void TfrmTessere::closeEvent(QCloseEvent* event)
{
    // Nothing is saved from this screen; only the base close handling runs.
    WorkScreen::closeEvent(event);
}

void TfrmTessere::btnImportaClick(int slot)
{
    LentSearch::open(LentSearch::Kind::Members, this, sheetCallerKey(slot));
}

void TfrmTessere::cmdNuovoClick()
{
    for (int slot = 1; slot <= Cards::SheetSlots; ++slot)
        clearSlot(slot);
}

void TfrmTessere::icoGommaClick()
{
    // Clearing every slot runs only if the user confirms.
    if (Ui::question(this, ClearSheetQuestion))
        cmdNuovoClick();
}

void TfrmTessere::cmdAnteprimaClick()
{
    // The source reads the cards at print time, so changes made before printing are included.
    TfrmAnteprimaTessere window(this, [this] { return faces(); });
    Ui::runModal(window);
}

void TfrmTessere::cmdStampaClick()
{
    TfrmStampaTessere window(this, [this] { return faces(); });
    Ui::runModal(window);
}

void TfrmTessere::imgGuidaClick()
{
    showHelp(this, QStringLiteral("tessere"));
}

// With no screen, the sheet is Cards::SheetSlots copies of one face carrying only the member
// placeholders.
QList<Cards::CardFace> currentSheet()
{
    if (firstScreen)
        return firstScreen->faces();
    Cards::CardFace face;
    face.setMemberPlaceholders();
    return QList<Cards::CardFace>(Cards::SheetSlots, face);
}

// The receivers hold QPointers, so a result arriving after a screen is destroyed is dropped. The
// single screen moves its browser to the chosen position and ignores the record passed in. Each
// sheet slot gets its own route, built with the same key as btnImportaClick.
void registerCardSearchReceivers(TfrmTessera* single, TfrmTessere* sheet)
{
    const QPointer<TfrmTessera> frmTessera(single);
    const QPointer<TfrmTessere> frmTessere(sheet);
    SearchHandBack::registerReceiver(LentSearch::route(LentSearch::Kind::Members, QStringLiteral("tessera")),
                                     [frmTessera](int position, const Record&) {
                                         if (frmTessera)
                                             frmTessera->browse->showAt(position);
                                     });
    for (int slot = 1; slot <= Cards::SheetSlots; ++slot)
        SearchHandBack::registerReceiver(LentSearch::route(LentSearch::Kind::Members, sheetCallerKey(slot)),
                                         [slot, frmTessere](int position, const Record& member) {
                                             // The slot captured at registration decides which
                                             // card the member fills.
                                             if (frmTessere)
                                                 frmTessere->importMember(slot, position, member);
                                         });
}
