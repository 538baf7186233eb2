/*
 * Shows a live camera image beside a captured still and passes the still on to a PhotoPanel.
 * Turning the camera on creates a CameraSource whose frameReady signal is forwarded on the
 * emitting thread into m_relay, whose callback puts each frame into imgCamera. The relay is opened
 * before the camera starts and closed before it stops. Capturing copies the live view into
 * imgTarget, and saving or importing then works on that still. Every way out (Spegni, import,
 * Annulla, done, a close event and the destructor) goes through stopCamera, which does nothing
 * when no camera is held, so calling it more than once is harmless.
 */
#include "members/ui/frmwebcam.h"

#include "kit/actions.h"
#include "kit/formkit.h"
#include "kit/services.h"
#include "members/memberphoto.h"
#include "members/ui/photopanel.h"
#include "kit/photoview.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A bold 10-point heading in dark blue, placed above each of the two views.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(QFont(QStringLiteral("Verdana"), 10, QFont::Bold));
    label->setStyleSheet(QStringLiteral("color: #1F4E79;"));
    return label;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Without auto-default, a button that merely has focus does not take Enter from the dialog.
    b->setAutoDefault(false);
    b->setMinimumHeight(30);
    return b;
}

}  // namespace

// The relay callback uses imgCamera, which is only created in the body below; it cannot run
// earlier, because the relay is first opened by btnAccendiClick.
TfrmWebCam::TfrmWebCam(PhotoPanel* target, QWidget* parent)
    : QDialog(parent), m_target(target), m_relay(this, [this](const QImage& frame) { imgCamera->setImage(frame); })
{
    prepareWindow(this, QStringLiteral(" Cattura foto con webcam"), Frame::NoBorderIcons);

    imgCamera = new PhotoView(QStringLiteral("imgCamera"), this);
    imgCamera->setStyleSheet(QStringLiteral("QLabel { background: #23272B; color: #9AA5B1; border: 1px solid #111; }"));
    imgCamera->setPlaceholder(QStringLiteral("Webcam spenta"));
    imgTarget = new PhotoView(QStringLiteral("imgTarget"), this);
    imgTarget->setStyleSheet(
        QStringLiteral("QLabel { background: #EEF1F4; color: #7A8691; border: 1px solid #9AA5B1; }"));
    imgTarget->setPlaceholder(QStringLiteral("Nessuna foto catturata"));
    // Both views get the same fixed size, so the two grid columns line up and the dialog's size
    // hint does not depend on the images shown.
    for (PhotoView* view : {imgCamera, imgTarget}) {
        view->setFixedSize(ViewSize);
        view->setFont(QFont(QStringLiteral("Verdana"), 10));
    }

    btnAccendi = button(QStringLiteral("btnAccendi"), QStringLiteral("Accendi webcam"), this);
    btnSpegni = button(QStringLiteral("btnSpegni"), QStringLiteral("Spegni webcam"), this);
    btnCattura = button(QStringLiteral("btnCattura"), QStringLiteral("Cattura foto"), this);
    btnSalvaFotogramma = button(QStringLiteral("btnSalvaFotogramma"), QStringLiteral("Salva foto su disco"), this);
    btnImportaFoto = button(QStringLiteral("btnImportaFoto"), QStringLiteral("Importa foto in scheda"), this);
    btnClose = button(QStringLiteral("btnClose"), QStringLiteral("Annulla"), this);
    btnClose->setMinimumWidth(110);

    auto* liveButtons = new QHBoxLayout;
    liveButtons->setSpacing(6);
    for (QPushButton* b : {btnAccendi, btnSpegni, btnCattura})
        liveButtons->addWidget(b);
    auto* takenButtons = new QHBoxLayout;
    takenButtons->setSpacing(6);
    for (QPushButton* b : {btnSalvaFotogramma, btnImportaFoto})
        takenButtons->addWidget(b);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(8);
    grid->addWidget(caption(QStringLiteral("Immagine della webcam"), this), 0, 0);
    grid->addWidget(caption(QStringLiteral("Foto catturata"), this), 0, 1);
    grid->addWidget(imgCamera, 1, 0);
    grid->addWidget(imgTarget, 1, 1);
    grid->addLayout(liveButtons, 2, 0);
    grid->addLayout(takenButtons, 2, 1);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: #D5DBE1;"));

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);
    layout->addLayout(grid);
    layout->addWidget(rule);
    layout->addLayout(bottom);
    // The dialog is fixed at the size its finished layout asks for, so it cannot be resized.
    setFixedSize(sizeHint());

    Actions::onClick(btnAccendi, this, &TfrmWebCam::btnAccendiClick);
    Actions::onClick(btnSpegni, this, &TfrmWebCam::btnSpegniClick);
    Actions::onClick(btnCattura, this, &TfrmWebCam::btnCatturaClick);
    Actions::onClick(btnSalvaFotogramma, this, &TfrmWebCam::btnSalvaFotogrammaClick);
    Actions::onClick(btnImportaFoto, this, &TfrmWebCam::btnImportaFotoClick);
    Actions::onClick(btnClose, this, &TfrmWebCam::btnCloseClick);
}

// Covers a dialog destroyed without passing through done or a close event, so the camera is never
// left running.
TfrmWebCam::~TfrmWebCam()
{
    stopCamera();
}

void TfrmWebCam::btnAccendiClick()
{
    // A second click while the camera runs is ignored, so at most one camera is held at a time.
    if (m_camera)
        return;
    std::unique_ptr<CameraSource> camera = Camera::create();
    // With DirectConnection the lambda runs on whatever thread emits frameReady, and the relay
    // takes the frame on to imgCamera from there.
    connect(
        camera.get(), &CameraSource::frameReady, camera.get(), [this](const QImage& frame) { m_relay.deliver(frame); },
        Qt::DirectConnection);
    // The relay is opened before start, so the first frames the camera emits find it already open.
    m_relay.open();
    // When the camera fails to start, the relay is closed again and the source is destroyed, so
    // m_camera stays empty and the next click tries afresh.
    if (!camera->start()) {
        m_relay.close();
        camera.reset();
        Ui::warning(this, members::NoCameraWarning);
        return;
    }
    // Only a started camera is kept, so a non-null m_camera means a running one.
    m_camera = std::move(camera);
}

void TfrmWebCam::stopCamera()
{
    if (!m_camera)
        return;
    // The relay first: a camera thread waiting on a frame is let go, so
    // stopping can wait for that thread.
    m_relay.close();
    m_camera->stop();
    m_camera.reset();
}

void TfrmWebCam::btnSpegniClick()
{
    stopCamera();
}

void TfrmWebCam::btnCatturaClick()
{
    // Takes whatever frame the live view shows at this moment, which is the last frame the relay
    // delivered.
    imgTarget->setImage(imgCamera->image());
}

void TfrmWebCam::btnSalvaFotogrammaClick()
{
    // saveCopy gives false only when the JPEG could not be written. A cancelled dialog or a
    // declined overwrite gives true, so only a real write failure blanks the still.
    if (!PhotoPanel::saveCopy(this, imgTarget->image()))
        imgTarget->setImage(PhotoPanel::blankPicture());
}

void TfrmWebCam::btnImportaFotoClick()
{
    // The camera is stopped before the still goes to the panel. With no target, the dialog just
    // closes.
    stopCamera();
    if (m_target)
        m_target->setPhoto(imgTarget->image());
    accept();
}

void TfrmWebCam::btnCloseClick()
{
    stopCamera();
    reject();
}

// Reached by accept, reject and Escape alike, so each of them releases the camera.
void TfrmWebCam::done(int result)
{
    stopCamera();
    QDialog::done(result);
}

void TfrmWebCam::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred over the caller's top-level window, or with no reference window when the dialog has
    // no parent.
    centre(this, parentWidget() ? parentWidget()->window() : nullptr);
}

void TfrmWebCam::closeEvent(QCloseEvent* event)
{
    // A close from the title bar skips done, so the camera is stopped here as well.
    stopCamera();
    QDialog::closeEvent(event);
}
