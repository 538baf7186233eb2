/*
 * The member screen's photo frame with buttons to load, shoot, save, enlarge and erase a photo.
 * m_blank records whether the placeholder is shown. Every path that would show a null image goes
 * through clearPhoto instead. The record methods read and write the photo at an archive position;
 * a failed write blanks the panel. saveCopy is static so that the webcam dialog can save its still
 * the same way.
 */
#include "members/ui/photopanel.h"

#include "kit/actions.h"
#include "kit/formkit.h"
#include "kit/services.h"
#include "members/memberphoto.h"
#include "members/ui/frmwebcam.h"
#include "members/ui/frmzoom.h"
#include "kit/photoview.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The icon size shared by the four tool buttons below the frame.
constexpr QSize ToolIcon(26, 26);
}

PhotoPanel::PhotoPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("panFoto"));

    imgFoto = new PhotoView(QStringLiteral("imgFoto"), this);
    imgFoto->setFixedSize(FrameSize);
    imgFoto->setStyleSheet(QStringLiteral("QLabel { background: #FFFFFF; border: 1px solid #9AA5B1; }"));

    btnSfoglia = new QPushButton(QStringLiteral("Carica foto"), this);
    btnSfoglia->setObjectName(QStringLiteral("btnSfoglia"));
    // The load button is as wide as the photo frame it sits under.
    btnSfoglia->setFixedSize(FrameSize.width(), 28);
    btnSfoglia->setAutoDefault(false);
    btnSfoglia->setToolTip(QStringLiteral("Carica la foto del tesserato dal tuo disco fisso."));

    btnWebcam = pictureButton(QStringLiteral("btnWebcam"), QStringLiteral(":/icons/webcam.svg"), ToolIcon,
                              QStringLiteral("Scatta la foto del tesserato con la tua WebCam."), this);
    btnSalvaFoto = pictureButton(QStringLiteral("btnSalvaFoto"), QStringLiteral(":/icons/salva.svg"), ToolIcon,
                                 QStringLiteral("Salva una copia della foto su disco."), this);
    btnZoom = pictureButton(QStringLiteral("btnZoom"), QStringLiteral(":/icons/zoom.svg"), ToolIcon,
                            QStringLiteral("Visualizza la foto a tutto schermo."), this);
    btnCancFoto = pictureButton(QStringLiteral("btnCancFoto"), QStringLiteral(":/icons/gomma.svg"), ToolIcon,
                                QStringLiteral("Cancella la foto corrente."), this);

    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(0);
    tools->addStretch();
    for (QToolButton* b : {btnWebcam, btnSalvaFoto, btnZoom, btnCancFoto}) {
        b->setFixedSize(38, 34);
        tools->addWidget(b);
    }
    tools->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(imgFoto);
    layout->addWidget(btnSfoglia);
    layout->addLayout(tools);
    // Fixed at the laid-out size, so the panel never stretches in the member screen.
    setFixedSize(sizeHint());

    Actions::onClick(btnSfoglia, this, &PhotoPanel::btnSfogliaClick);
    Actions::onClick(btnWebcam, this, &PhotoPanel::btnWebcamClick);
    Actions::onClick(btnSalvaFoto, this, &PhotoPanel::btnSalvaFotoClick);
    Actions::onClick(btnZoom, this, &PhotoPanel::btnZoomClick);
    Actions::onClick(btnCancFoto, this, &PhotoPanel::btnCancFotoClick);

    // The panel starts on the placeholder, with m_blank set.
    clearPhoto();
}

QImage PhotoPanel::blankPicture()
{
    // Built once, on the first call. It fills the image grey and then draws the SVG scaled to
    // cover the whole image, keeping its proportions, and centred. For example, a drawing 100 by
    // 50 on a 200 by 200 image is drawn 400 by 200 at x -100, so its sides are cut off. If the SVG
    // cannot be loaded, the plain grey image is returned.
    static const QImage blank = [] {
        // Twice the frame, so that it stays crisp when printed on a card.
        QImage image(FrameSize * 2, QImage::Format_RGB32);
        image.fill(QColor(0xE6, 0xEA, 0xEE));
        QSvgRenderer renderer(QStringLiteral(":/icons/foto_vuota.svg"));
        if (renderer.isValid()) {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            QSizeF drawn = renderer.defaultSize();
            drawn.scale(QSizeF(image.size()), Qt::KeepAspectRatioByExpanding);
            renderer.render(&painter,
                            QRectF(QPointF((image.width() - drawn.width()) / 2, (image.height() - drawn.height()) / 2),
                                   drawn));
        }
        return image;
    }();
    return blank;
}

void PhotoPanel::clearPhoto()
{
    m_blank = true;
    imgFoto->setImage(blankPicture());
}

void PhotoPanel::setPhoto(const QImage& photo)
{
    // A null image counts as no photo: the panel shows the placeholder and m_blank is set.
    if (photo.isNull()) {
        clearPhoto();
        return;
    }
    m_blank = false;
    imgFoto->setImage(photo);
}

QImage PhotoPanel::photo() const
{
    return imgFoto->image();
}

void PhotoPanel::showRecordPhoto(int position)
{
    setPhoto(members::loadPhoto(position));
}

void PhotoPanel::writeRecordPhoto(int position)
{
    // When the write fails, the panel falls back to the placeholder.
    if (!members::writePhoto(position, photo()))
        clearPhoto();
}

bool PhotoPanel::saveCopy(QWidget* parent, const QImage& picture)
{
    // Returns true when the user cancels or declines to overwrite, so callers react only to a
    // failed JPEG write.
    const QString chosen = Services::fileDialogs().saveFile(parent, members::SavePhotoTitle, members::SavePhotoFilter,
                                                            members::SavePhotoName, members::SavePhotoExtension);
    if (chosen.isEmpty())
        return true;
    // The extension is fixed before the existence check, so the overwrite question concerns the
    // file that will actually be written.
    const QString path = members::withJpegExtension(chosen);
    if (QFileInfo::exists(path) && !Ui::question(parent, members::OverwritePhotoQuestion))
        return true;
    return members::saveJpeg(path, picture);
}

void PhotoPanel::btnSfogliaClick()
{
    const QString chosen = Services::fileDialogs().openFile(this, members::OpenPhotoTitle, members::OpenPhotoFilter);
    if (chosen.isEmpty())
        return;
    // A file that reads as a null image leaves the panel blank, through setPhoto.
    setPhoto(members::readPicture(chosen));
}

void PhotoPanel::btnWebcamClick()
{
    // The dialog lives on the stack with this panel as its target and the top-level window as its
    // parent. Any import reaches the panel through setPhoto before runModal returns.
    TfrmWebCam webcam(this, window());
    Ui::runModal(webcam);
}

void PhotoPanel::btnSalvaFotoClick()
{
    if (!saveCopy(this, photo()))
        clearPhoto();
}

void PhotoPanel::btnZoomClick()
{
    // The zoom shows the current image, which is the placeholder when no photo is set.
    TfrmZoom zoom(photo(), window());
    Ui::runModal(zoom);
}

void PhotoPanel::btnCancFotoClick()
{
    clearPhoto();
}
