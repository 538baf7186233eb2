/*
 * Print preview of a prepared report: PreviewPages paints every page stacked vertically on a grey
 * desk at one scale, and TfrmAnteprima wraps it in a scroll area with a toolbar, optional page
 * navigation and optional thumbnails. The current page, m_current, is shared state: showPage
 * scrolls to it, scrolling sets it back, and updatePosition mirrors it into the label, buttons and
 * thumbnail list. m_jumping and a signal blocker keep these paths from feeding one another.
 * applyZoom derives the scale from the zoom mode and the scroll area's size, rerunning on resize
 * and after showing for the fit modes. savePdfAs backs both savePdf overloads, which work without
 * the dialog too.
 */
#include "kit/frmanteprima.h"

#include "kit/actions.h"
#include "kit/formkit.h"
#include "kit/services.h"
#include "storage/appdir.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Also the offset showPage subtracts, so a page shown at the top keeps its gap above it.
constexpr int Gap = 18;  // pixels around and between the pages
const QColor Desk(0x6B, 0x73, 0x7C);

QToolButton* toolButton(const QString& name, const QString& icon, const QString& text, const QString& hint,
                        QWidget* parent)
{
    QToolButton* b = pictureButton(name, icon, QSize(24, 24), hint, parent);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setMinimumWidth(72);
    return b;
}

}  // namespace

PreviewPages::PreviewPages(const Report::Prepared& report, QWidget* parent) : QWidget(parent), m_report(report)
{
    setObjectName(QStringLiteral("pagPagine"));
    // paintEvent fills the whole exposed rectangle with Desk itself, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewPages::setScale(double scale)
{
    // Resizing to the new size hint lets the scroll area's ranges follow the scale.
    m_scale = std::clamp(scale, 0.05, 8.0);
    resize(sizeHint());
    update();
}

// Walks the pages, summing heights and gaps, to reach the asked page. Each page is centred within
// the wider of the widest page and the widget's width less both gaps: widest 600, widget 800, page
// 600 gives x = 18 + (760 - 600) / 2 = 98. An index out of range returns an empty QRect.
QRect PreviewPages::pageRect(int index) const
{
    int y = Gap;
    int widest = 0;
    for (const auto& p : m_report.pages)
        widest = std::max(widest, int(p.paperUnits().width() * m_scale));
    for (int i = 0; i < m_report.pages.size(); ++i) {
        const QSizeF units = m_report.pages.at(i).paperUnits();
        const QSize size(qRound(units.width() * m_scale), qRound(units.height() * m_scale));
        const int x = Gap + (std::max(widest, width() - 2 * Gap) - size.width()) / 2;
        if (i == index)
            return QRect(QPoint(x, y), size);
        y += size.height() + Gap;
    }
    return {};
}

// First page whose bottom plus one gap lies below y; y past the last page yields the last page,
// and an empty report yields -1.
int PreviewPages::pageAt(int y) const
{
    for (int i = 0; i < m_report.pages.size(); ++i)
        if (y < pageRect(i).bottom() + Gap)
            return i;
    return int(m_report.pages.size()) - 1;
}

// Widest page plus a gap each side; height is an initial gap plus each page and its following gap,
// so two 800-pixel pages give 18 + 818 + 818 = 1654.
QSize PreviewPages::sizeHint() const
{
    int w = 0, h = Gap;
    for (const auto& p : m_report.pages) {
        w = std::max(w, int(p.paperUnits().width() * m_scale));
        h += int(p.paperUnits().height() * m_scale) + Gap;
    }
    return QSize(w + 2 * Gap, h);
}

void PreviewPages::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Desk);
    for (int i = 0; i < m_report.pages.size(); ++i) {
        const QRect r = pageRect(i);
        // The 6-pixel widening includes the shadow drawn 4 pixels down and right, so exposing only
        // the shadow still repaints it.
        if (!r.adjusted(0, 0, 6, 6).intersects(event->rect()))
            continue;
        painter.fillRect(r.translated(4, 4), QColor(0, 0, 0, 90));  // shadow
        painter.fillRect(r, Qt::white);
        // Clipped to the sheet so drawPage cannot paint over the desk; restored before the border
        // is drawn.
        painter.save();
        painter.setClipRect(r);
        Report::drawPage(painter, m_report.pages.at(i), QRectF(r));
        painter.restore();
        painter.setPen(QColor(0x40, 0x40, 0x40));
        // Shrunk by one pixel so the outline stays inside r.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

TfrmAnteprima::TfrmAnteprima(Report::Prepared report, QWidget* parent) : QDialog(parent), m_report(std::move(report))
{
    prepareWindow(this, QStringLiteral(" Anteprima di stampa - ") + m_report.name, Frame::Normal, Background::Default);
    setObjectName(QStringLiteral("frmAnteprima"));
    // Bit flags: each one shows a button or builds a section; the PDF button has no flag and
    // always shows.
    const int buttons = m_report.previewButtons;
    const int pages = int(m_report.pages.size());

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 6);
    bar->setSpacing(4);
    btnStampa = toolButton(QStringLiteral("btnStampa"), QStringLiteral(":/icons/stampa.svg"), QStringLiteral("Stampa"),
                           QStringLiteral("Stampa il documento."), this);
    btnSalvaPdf = toolButton(QStringLiteral("btnSalvaPdf"), QStringLiteral(":/icons/pdf.svg"),
                             QStringLiteral("Salva PDF"), QStringLiteral("Salva il documento in un file PDF."), this);
    btnZoom = toolButton(QStringLiteral("btnZoom"), QStringLiteral(":/icons/zoom.svg"), QStringLiteral("Zoom"),
                         QStringLiteral("Ingrandisce o riduce la pagina."), this);
    auto* zoomMenu = new QMenu(btnZoom);
    zoomMenu->setObjectName(QStringLiteral("mnuZoom"));
    zoomMenu->addAction(QStringLiteral("Pagina intera"), this,
                        [this] { Actions::run([this] { setZoom(Zoom::WholePage); }); });
    zoomMenu->addAction(QStringLiteral("Larghezza pagina"), this,
                        [this] { Actions::run([this] { setZoom(Zoom::PageWidth); }); });
    zoomMenu->addSeparator();
    // The fixed choices select Zoom::Percent with that value.
    for (int percent : {50, 75, 100, 150, 200})
        zoomMenu->addAction(QStringLiteral("%1%").arg(percent), this,
                            [this, percent] { Actions::run([this, percent] { setZoom(Zoom::Percent, percent); }); });
    btnZoom->setMenu(zoomMenu);
    btnZoom->setPopupMode(QToolButton::InstantPopup);
    btnSchermoIntero =
        toolButton(QStringLiteral("btnSchermoIntero"), QStringLiteral(":/icons/schermo_intero.svg"),
                   QStringLiteral("Schermo intero"), QStringLiteral("Mostra l'anteprima a tutto schermo."), this);
    btnChiudi = toolButton(QStringLiteral("btnChiudi"), QStringLiteral(":/icons/esci.svg"), QStringLiteral("Chiudi"),
                           QStringLiteral("Chiude l'anteprima."), this);
    btnStampa->setVisible(buttons & Report::PreviewPrint);
    btnZoom->setVisible(buttons & Report::PreviewZoom);
    btnSchermoIntero->setVisible(buttons & Report::PreviewFullScreen);
    btnChiudi->setVisible(buttons & Report::PreviewClose);
    bar->addWidget(btnStampa);
    bar->addWidget(btnSalvaPdf);
    bar->addWidget(btnZoom);
    bar->addWidget(btnSchermoIntero);

    // Navigation buttons are built only under this flag; updatePosition touches them only when
    // btnPrima is set.
    if (buttons & Report::PreviewPageNavigation) {
        bar->addSpacing(16);
        btnPrima = toolButton(QStringLiteral("btnPrima"), QStringLiteral(":/icons/primo.svg"), QStringLiteral("Prima"),
                              QStringLiteral("Prima pagina."), this);
        btnPrecedente = toolButton(QStringLiteral("btnPrecedente"), QStringLiteral(":/icons/indietro.svg"),
                                   QStringLiteral("Precedente"), QStringLiteral("Pagina precedente."), this);
        btnSuccessiva = toolButton(QStringLiteral("btnSuccessiva"), QStringLiteral(":/icons/avanti.svg"),
                                   QStringLiteral("Successiva"), QStringLiteral("Pagina successiva."), this);
        btnUltima = toolButton(QStringLiteral("btnUltima"), QStringLiteral(":/icons/ultimo.svg"),
                               QStringLiteral("Ultima"), QStringLiteral("Ultima pagina."), this);
        for (QToolButton* b : {btnPrima, btnPrecedente, btnSuccessiva, btnUltima})
            bar->addWidget(b);
        Actions::onClick(btnPrima, this, [this] { showPage(0); });
        // showPage clamps, so Precedente on the first page stays at page 0.
        Actions::onClick(btnPrecedente, this, [this] { showPage(m_current - 1); });
        Actions::onClick(btnSuccessiva, this, [this] { showPage(m_current + 1); });
        Actions::onClick(btnUltima, this, [this] { showPage(int(m_report.pages.size()) - 1); });
    }
    lblPagina = new QLabel(this);
    lblPagina->setObjectName(QStringLiteral("lblPagina"));
    lblPagina->setFont(QFont(QStringLiteral("Verdana"), 10));
    bar->addSpacing(12);
    bar->addWidget(lblPagina);
    bar->addStretch();
    bar->addWidget(btnChiudi);

    scrPagine = new QScrollArea(this);
    scrPagine->setObjectName(QStringLiteral("scrPagine"));
    scrPagine->setAccessibleName(QStringLiteral("Pagine dell'anteprima"));
    scrPagine->setFrameShape(QFrame::NoFrame);
    scrPagine->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrPagine->setBackgroundRole(QPalette::Dark);
    scrPagine->setStyleSheet(QStringLiteral("QScrollArea { background: %1; }").arg(Desk.name()));
    // Built without a parent; setWidget gives the scroll area ownership.
    pagPagine = new PreviewPages(m_report);
    scrPagine->setWidget(pagPagine);
    // A user scroll picks the page at one third down the viewport: viewport 600 and value 1000
    // look at y = 1200. m_jumping suppresses this while showPage sets the value itself.
    connect(scrPagine->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (m_jumping)
            return;
        m_current = pagPagine->pageAt(value + scrPagine->viewport()->height() / 3);
        updatePosition();
    });

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    if (buttons & Report::PreviewThumbnails) {
        lstMiniature = new QListWidget(this);
        lstMiniature->setObjectName(QStringLiteral("lstMiniature"));
        lstMiniature->setViewMode(QListView::IconMode);
        lstMiniature->setFlow(QListView::TopToBottom);
        lstMiniature->setMovement(QListView::Static);
        lstMiniature->setIconSize(QSize(110, 150));
        lstMiniature->setFixedWidth(150);
        lstMiniature->setSpacing(6);
        for (int i = 0; i < pages; ++i) {
            // Thumbnails are rendered once here and do not follow later zoom changes.
            const QImage thumb = Report::renderPage(m_report.pages.at(i), 20);
            auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(thumb)), QString::number(i + 1), lstMiniature);
            item->setTextAlignment(Qt::AlignHCenter);
        }
        // Ignores a cleared selection (-1) and the row already current; updatePosition blocks
        // signals when it selects a row itself.
        connect(lstMiniature, &QListWidget::currentRowChanged, this, [this](int row) {
            if (row >= 0 && row != m_current)
                showPage(row);
        });
        body->addWidget(lstMiniature);
    }
    body->addWidget(scrPagine, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addLayout(body, 1);

    Actions::onClick(btnStampa, this, &TfrmAnteprima::printClick);
    Actions::onClick(btnSalvaPdf, this, &TfrmAnteprima::savePdfClick);
    Actions::onClick(btnSchermoIntero, this, &TfrmAnteprima::fullScreenClick);
    Actions::onClick(btnChiudi, this, &QDialog::accept);

    // Sizes the window and sets the first scale before the label and buttons are filled.
    fitToScreen();
    updatePosition();
}

void TfrmAnteprima::fitToScreen()
{
    // As large as a sheet would like, but never beyond the screen's free area
    // (a window manager's title bar and panels included).
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    // Falls back to 1366 by 768 when no screen is known.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    const QSize wanted(1000, 900);
    // With a free area of 1280 by 720: width min(1000, 1240) = 1000, height min(900, 640) = 640.
    resize(std::min(wanted.width(), area.width() - 40), std::min(wanted.height(), area.height() - 80));
    applyZoom();
}

void TfrmAnteprima::showPage(int index)
{
    // With no pages, m_current is left as it was.
    if (m_report.pages.isEmpty())
        return;
    m_current = std::clamp(index, 0, int(m_report.pages.size()) - 1);
    // The page asked for is the current one, even when the last pages
    // cannot scroll up to the top of the window.
    m_jumping = true;
    scrPagine->verticalScrollBar()->setValue(pagPagine->pageRect(m_current).top() - Gap);
    m_jumping = false;
    updatePosition();
}

void TfrmAnteprima::setZoom(Zoom zoom, int percent)
{
    m_zoom = zoom;
    m_percent = percent;
    applyZoom();
}

int TfrmAnteprima::zoomPercent() const
{
    // The scale expressed against actual size, the scale where a paper unit matches the screen's
    // logical inch: a scale of 1.5 times that factor reads as 150.
    return qRound(pagPagine->scale() / (logicalDpiX() / Report::UnitsPerInch) * 100);
}

bool TfrmAnteprima::isFullScreenView() const
{
    return windowState() & Qt::WindowFullScreen;
}

void TfrmAnteprima::applyZoom()
{
    // With no pages there is no paper size to fit.
    if (m_report.pages.isEmpty())
        return;
    // The scroll area's own size, laid out now: its viewport follows it only
    // once the window is shown, so the viewport may still be a stale size here.
    if (layout())
        layout()->activate();
    // Fitting uses the current page's paper size, so in a report of mixed sizes the page on view
    // is the one fitted.
    const QSizeF page = m_report.pages.at(m_current).paperUnits();
    // Two pixels spare, so that rounding never calls for a scroll bar.
    const QSize room = scrPagine->size() - QSize(2 * Gap + 2, 2 * Gap + 2);
    // Before the first layout the room can be non-positive; the scale is then left unchanged.
    if (room.width() <= 0 || room.height() <= 0)
        return;
    const double actualSize = logicalDpiX() / Report::UnitsPerInch;
    // Percent mode: 150 gives 1.5 times the actual-size factor.
    double scale = actualSize * m_percent / 100.0;
    if (m_zoom == Zoom::WholePage)
        scale = std::min({room.width() / page.width(), room.height() / page.height(), actualSize});
    else if (m_zoom == Zoom::PageWidth)
        scale = (room.width() - scrPagine->verticalScrollBar()->sizeHint().width()) / page.width();
    // Resizing the pages changes the scroll range, which can fire valueChanged and move m_current;
    // the page saved here is restored by showPage below.
    const int keep = m_current;
    pagPagine->setScale(scale);
    // Before showing, the viewport may still be stale, so the scroll area's own width stands in
    // for it.
    const int across = scrPagine->isVisible() ? scrPagine->viewport()->width() : scrPagine->width();
    // At least as wide as the visible area, so pageRect centres the pages in the viewport rather
    // than at the left.
    pagPagine->resize(std::max(pagPagine->sizeHint().width(), across), pagPagine->sizeHint().height());
    showPage(keep);
}

void TfrmAnteprima::updatePosition()
{
    const int pages = int(m_report.pages.size());
    lblPagina->setText(QStringLiteral("Pagina %1 di %2").arg(m_current + 1).arg(pages));
    if (btnPrima) {
        btnPrima->setEnabled(m_current > 0);
        btnPrecedente->setEnabled(m_current > 0);
        btnSuccessiva->setEnabled(m_current < pages - 1);
        btnUltima->setEnabled(m_current < pages - 1);
    }
    if (lstMiniature && lstMiniature->currentRow() != m_current) {
        // Blocked so this selection does not reach currentRowChanged and call showPage again.
        const QSignalBlocker block(lstMiniature);
        lstMiniature->setCurrentRow(m_current);
    }
}

void TfrmAnteprima::printClick()
{
    Services::printer().print(this, m_report);
}

void TfrmAnteprima::savePdfClick()
{
    savePdf(this, m_report);
}

namespace {

// The file chosen and confirmed, then `write` under the wait cursor.
void savePdfAs(QWidget* parent, const QString& name,
               const std::function<bool(const QString& path, QString* error)>& write)
{
    // Suggests a file name built from the report name, with pdf as the default suffix.
    const QString chosen = Services::fileDialogs().saveFile(parent, SavePdfTitle, SavePdfFilter,
                                                            Report::pdfFileName(name), QStringLiteral("pdf"));
    if (chosen.isEmpty())
        return;
    // The suffixed path is the one checked for overwriting and then written; declining leaves any
    // existing file untouched.
    const QString path = AppDir::withSuffix(chosen, QStringLiteral("pdf"));
    if (QFileInfo::exists(path) && !Ui::question(parent, OverwritePdfQuestion))
        return;
    // The pages as the printer gets them: the same painter, paper and
    // orientation, page by page.
    QString error;
    // The cursor is restored before any error dialog appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = write(path, &error);
    QApplication::restoreOverrideCursor();
    if (!written)
        Ui::error(parent, SavePdfFailure.arg(QDir::toNativeSeparators(path), error));
}

}  // namespace

void savePdf(QWidget* parent, const Report::Prepared& report)
{
    // Writes the report already prepared.
    savePdfAs(parent, report.name,
              [&report](const QString& path, QString* error) { return Report::writePdf(report, path, error); });
}

void savePdf(QWidget* parent, const QString& name, const std::function<Report::Prepared()>& prepare)
{
    // prepare runs only once a path is chosen and confirmed, under the wait cursor; a cancelled
    // dialog never prepares the report.
    savePdfAs(parent, name,
              [&prepare](const QString& path, QString* error) { return Report::writePdf(prepare(), path, error); });
}

void TfrmAnteprima::fullScreenClick()
{
    if (isFullScreenView())
        showNormal();
    else
        showFullScreen();
    // Read after the switch, so the label names the state the button will switch to next.
    btnSchermoIntero->setText(isFullScreenView() ? QStringLiteral("Finestra") : QStringLiteral("Schermo intero"));
}

void TfrmAnteprima::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Percent zoom keeps its scale on resize; the fit modes recompute it for the new room.
    if (m_zoom != Zoom::Percent)
        applyZoom();
}

void TfrmAnteprima::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The first fit with the real sizes of a shown window.
    applyZoom();
    // A window manager may still resize or move the window once it is mapped:
    // fit again when the events of the showing are through.
    QTimer::singleShot(0, this, [this] {
        if (m_zoom != Zoom::Percent)
            applyZoom();
    });
}

void TfrmAnteprima::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // Paging keys go through showPage, which clamps at both ends.
    case Qt::Key_PageDown: Actions::run([this] { showPage(m_current + 1); }); return;
    case Qt::Key_PageUp: Actions::run([this] { showPage(m_current - 1); }); return;
    // Escape first leaves full screen; otherwise it falls through to QDialog's own handling.
    case Qt::Key_Escape:
        if (isFullScreenView()) {
            Actions::run([this] { fullScreenClick(); });
            return;
        }
        break;
    default: break;
    }
    QDialog::keyPressEvent(event);
}
