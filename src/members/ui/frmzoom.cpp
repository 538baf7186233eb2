/*
 * Shows a photo enlarged on a dark panel sized to nearly fill the screen; a left click on the
 * photo or the panel closes it.
 */
#include "members/ui/frmzoom.h"

#include "kit/formkit.h"
#include "kit/photoview.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

TfrmZoom::TfrmZoom(const QImage& photo, QWidget* parent) : QDialog(parent)
{
    prepareWindow(this, QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"), Frame::Normal,
                  Background::Default);

    panFoto = new QFrame(this);
    panFoto->setObjectName(QStringLiteral("panFoto"));
    panFoto->setStyleSheet(QStringLiteral("QFrame#panFoto { background: #2B2F33; }"));
    panFoto->setCursor(Qt::PointingHandCursor);
    imgFoto = new PhotoView(QStringLiteral("imgFoto"), panFoto);
    imgFoto->setImage(photo);

    auto* inner = new QVBoxLayout(panFoto);
    inner->setContentsMargins(8, 8, 8, 8);
    inner->addWidget(imgFoto);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panFoto);

    // Uses the parent's screen, or else the primary one; with neither available it falls back to a
    // 1024 by 768 size.
    const QScreen* shown = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize panel = panelSizeFor(shown ? shown->geometry().size() : QSize(1024, 768));
    panFoto->setFixedSize(panel);
    setFixedSize(panel);

    // Both widgets are filtered, because a click on the photo reaches imgFoto and not the panel
    // beneath it.
    panFoto->installEventFilter(this);
    imgFoto->installEventFilter(this);
}

QSize TfrmZoom::panelSizeFor(QSize screen)
{
    // Leaves a margin of 60 by 90 pixels; for example, 1920 by 1080 gives 1860 by 990. qMax keeps
    // each side at least 1 pixel.
    return QSize(qMax(1, screen.width() - 60), qMax(1, screen.height() - 90));
}

bool TfrmZoom::eventFilter(QObject* watched, QEvent* event)
{
    // Only the release of the left button closes the dialog, and the event is consumed here.
    if ((watched == panFoto || watched == imgFoto) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmZoom::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centre(this);
}
