/*
 * Builds the main menu window: a banner with the title, the purpose line and five picture buttons,
 * then a two-row grid of six work areas, then a wide website button at the foot. Each area pairs a
 * picture with a labelled bar. Both call openArea with the window that the area's lambda returns,
 * which shows that window and hides the menu. Hiding keeps the program running, while closing the
 * menu in any way ends it through closeEvent. One style sheet on the window styles every button
 * whose "area" property is true.
 */
#include "app/frmavvio.h"

#include "kit/actions.h"
#include "storage/dates.h"
#include "kit/formkit.h"
#include "kit/frmguida.h"
#include "kit/lentstatistics.h"
#include "app/frminfo.h"
#include "app/frmmenuregistro.h"
#include "kit/services.h"
#include "app/windows.h"
#include "cards/ui/frmtessera.h"
#include "cards/ui/frmtessere.h"
#include "deadlines/ui/frmscadenzario.h"
#include "hours/ui/frmorari.h"
#include "members/ui/frmanagrafica.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The header band: the banner picture stretched behind the title and the purpose line.
class Banner : public QWidget {
public:
    // The height is fixed and only the width follows the window, so the picture is stretched
    // sideways as the window grows.
    explicit Banner(QWidget* parent) : QWidget(parent) { setFixedHeight(112); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The picture is asked for at the widget's current size on every paint and drawn into the
        // whole rectangle with the aspect ratio ignored, so a wider window widens it instead of
        // leaving side bands.
        p.drawPixmap(rect(), picture(QStringLiteral(":/icons/banner.svg"), size(), Qt::IgnoreAspectRatio));
    }
};

}  // namespace

TfrmAvvio::TfrmAvvio(QWidget* parent) : QWidget(parent)
{
    prepareWindow(this, QStringLiteral(" Norvalis 2.0"));
    // These selectors match only widgets whose dynamic property area is true, which makeArea sets
    // on each picture and bar. The banner buttons never get that property, so they keep their own
    // look.
    setStyleSheet(QStringLiteral(
        "QPushButton[area=\"true\"] { background: #1F4E79; color: white; border: none; border-radius: 4px;"
        "  font: bold 11pt 'Arial'; padding: 8px 10px; }"
        "QPushButton[area=\"true\"]:hover { background: #2E8B8B; }"
        "QPushButton[area=\"true\"]:focus { background: #E8871E; }"
        "QPushButton[area=\"true\"]:disabled { background: #B9C3CE; color: #EEF1F4; }"
        "QToolButton[area=\"true\"] { border: 1px solid transparent; border-radius: 8px; }"
        "QToolButton[area=\"true\"]:hover { border: 1px solid #CFD8E3; background: #F5F8FB; }"
        "QToolButton[area=\"true\"]:focus { border: 2px dotted #E8871E; }"));

    auto* banner = new Banner(this);
    // The labels are children of the banner so they paint over its picture, and the transparent
    // background stops them covering it.
    auto* title = new QLabel(QStringLiteral("Norvalis 2.0"), banner);
    title->setFont(QFont(QStringLiteral("Arial"), 26, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    auto* purpose = new QLabel(QStringLiteral("Stampa delle tessere di riconoscimento, archivio dei soci, "
                                              "controllo delle scadenze di pagamento e gestione dei turni di lavoro."),
                               banner);
    purpose->setObjectName(QStringLiteral("lblSottotitolo"));
    purpose->setFont(QFont(QStringLiteral("Arial"), 11));
    purpose->setWordWrap(true);
    purpose->setStyleSheet(QStringLiteral("color: #EAF2F8; background: transparent;"));

    const QSize iconSize(40, 40);
    auto* imgGuida = pictureButton(QStringLiteral("imgGuida"), QStringLiteral(":/icons/guida.svg"), iconSize,
                                   QStringLiteral("Guida"), banner);
    auto* imgInfo = pictureButton(QStringLiteral("imgInfo"), QStringLiteral(":/icons/info.svg"), iconSize,
                                  QStringLiteral("Informazioni"), banner);
    auto* imgStatistiche =
        pictureButton(QStringLiteral("imgStatistiche"), QStringLiteral(":/icons/statistiche.svg"), iconSize,
                      QStringLiteral("Statistiche del registro e delle scadenze."), banner);
    auto* imgCopyright = pictureButton(QStringLiteral("imgCopyright"), QStringLiteral(":/icons/copyright.svg"),
                                       iconSize, QStringLiteral("Crediti"), banner);
    auto* imgEsci = pictureButton(QStringLiteral("imgEsci"), QStringLiteral(":/icons/esci.svg"), iconSize,
                                  QStringLiteral("Esci dal programma"), banner);

    auto* titles = new QVBoxLayout;
    titles->addStretch();
    titles->addWidget(title);
    titles->addWidget(purpose);
    titles->addStretch();
    auto* bannerLayout = new QHBoxLayout(banner);
    bannerLayout->setContentsMargins(32, 0, 24, 0);
    bannerLayout->addLayout(titles, 1);
    // The title column takes stretch 1, which pushes the five buttons to the right edge in this
    // order.
    for (QToolButton* b : {imgGuida, imgInfo, imgStatistiche, imgCopyright, imgEsci})
        bannerLayout->addWidget(b);

    // Each screen is reached through a lambda that reads the global pointer when clicked, not now.
    // A window created after the menu is therefore still found, and a pointer that is still null
    // at click time makes openArea do nothing.
    const Area areas[] = {
        {"imgAnagrafica", "btnAnagrafica", "ARCHIVIO SOCI", "area_anagrafica",
         []() -> QWidget* { return frmAnagrafica; }},
        {"imgTessera", "btnTessera", "STAMPA TESSERA SINGOLA", "area_tessera", []() -> QWidget* { return frmTessera; }},
        {"imgTessere", "btnTessere", "STAMPA PIU' TESSERE", "area_tessere", []() -> QWidget* { return frmTessere; }},
        {"imgScadenzario", "btnScadenzario", "SCADENZARIO PAGAMENTI", "area_scadenzario",
         []() -> QWidget* { return frmScadenzario; }},
        {"imgRegistro", "btnRegistro", "IMPOSTAZIONE ORARI", "area_orari", []() -> QWidget* { return frmOrari; }},
        {"imgRiepilogo", "btnRiepilogo", "CALENDARIO TURNI", "area_turni",
         []() -> QWidget* { return frmMenuRegistro; }},
    };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(28);
    // Index i goes to row i/3 and column i%3. The fourth area (i = 3) starts the second row at
    // column 0, and the sixth (i = 5) lands at row 1, column 2. The bound 6 matches the number of
    // entries in areas.
    for (int i = 0; i < 6; ++i)
        grid->addWidget(makeArea(areas[i]), i / 3, i % 3, Qt::AlignCenter);

    auto* icoSito = new QToolButton(this);
    icoSito->setObjectName(QStringLiteral("icoSito"));
    icoSito->setAutoRaise(true);
    icoSito->setCursor(Qt::PointingHandCursor);
    icoSito->setToolTip(Maker::WebSite);
    icoSito->setAccessibleName(QStringLiteral("Sito web: ") + Maker::WebSite);
    // The icon size here and the size given to setIconWhenShown are both 1200 by 40 and are kept
    // equal.
    icoSito->setIconSize(QSize(1200, 40));
    setIconWhenShown(icoSito, QStringLiteral(":/icons/sito.svg"), QSize(1200, 40));
    icoSito->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(banner);
    // The two equal stretches share the spare height, which keeps the grid centred between the
    // banner and the website button.
    layout->addStretch(1);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addWidget(icoSito, 0, Qt::AlignHCenter);

    Actions::onClick(imgGuida, this, &TfrmAvvio::imgGuidaClick);
    Actions::onClick(imgInfo, this, &TfrmAvvio::imgInfoClick);
    Actions::onClick(imgStatistiche, this, [this] { LentStatistics::open(this); });
    Actions::onClick(imgCopyright, this, &TfrmAvvio::imgCopyrightClick);
    Actions::onClick(imgEsci, this, &TfrmAvvio::imgEsciClick);
    Actions::onClick(icoSito, this, [this] { TMisc::Open(Maker::WebSite, this); });
    // Three 256-pixel bars plus two 40-pixel gaps need 848 pixels, which fits within the
    // 1000-pixel minimum width.
    setMinimumSize(1000, 700);
    maximiseWhenShown(this);
}

QWidget* TfrmAvvio::makeArea(const Area& area)
{
    // Each area is a box owned by the menu: a 240 by 160 picture button over a 256-wide bar, both
    // opening the same window and both marked area=true for the style sheet.
    auto* box = new QWidget(this);
    auto* picture = pictureButton(QLatin1String(area.picture), QStringLiteral(":/icons/%1.svg").arg(area.icon),
                                  QSize(240, 160), QString(), box);
    // The picture and the bar under it open the same area: a screen reader
    // tells them apart.
    picture->setAccessibleName(QLatin1String(area.text) + QStringLiteral(", immagine"));
    picture->setProperty("area", true);
    auto* bar = new QPushButton(QLatin1String(area.text), box);
    bar->setObjectName(QLatin1String(area.bar));
    bar->setProperty("area", true);
    bar->setCursor(Qt::PointingHandCursor);
    bar->setFixedWidth(256);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(bar, 0, Qt::AlignHCenter);

    // The lambda copies the std::function, not the Area, so it stays valid after areas, a local
    // array of the constructor, is gone.
    const auto open = [this, screen = area.screen] { openArea(screen()); };
    Actions::onClick(picture, this, open);
    Actions::onClick(bar, this, open);
    return box;
}

void TfrmAvvio::openArea(QWidget* screen)
{
    // A null screen, for a window not yet made, leaves the menu as it is.
    if (!screen)
        return;
    // The new window is shown first, then the menu is hidden rather than closed, because closing
    // the menu would quit the program.
    screen->show();
    hide();
}

void TfrmAvvio::imgGuidaClick()
{
    showHelp(this, QStringLiteral("avvio"));
}

void TfrmAvvio::imgInfoClick()
{
    // The dialog is a local object, destroyed when this method returns after runModal.
    TfrmInfo info(this);
    Ui::runModal(info);
}

void TfrmAvvio::imgCopyrightClick()
{
    TfrmSplash splash(this);
    Ui::runModal(splash);
}

void TfrmAvvio::imgEsciClick()
{
    // Closing goes through closeEvent, which quits the application.
    close();
}

void TfrmAvvio::showEvent(QShowEvent* event)
{
    // This runs on every show, also when TfrmMenuRegistro shows the menu again, so focus returns
    // to the first area each time.
    QWidget::showEvent(event);
    // The keyboard starts on the first area: Enter opens it, Tab walks the others.
    if (auto* first = findChild<QPushButton*>(QStringLiteral("btnAnagrafica")))
        first->setFocus(Qt::OtherFocusReason);
}

void TfrmAvvio::closeEvent(QCloseEvent* event)
{
    // Accepting and then quitting ends the application's event loop, whichever work screens are
    // open or hidden.
    event->accept();
    QApplication::quit();
}
