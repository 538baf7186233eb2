/*
 * Tests the photo on a member screen: which file holds a record's photo, loading, writing and
 * copying it, the zoom window and capturing a picture with a webcam. ProgramWindowsTest supplies
 * m_ui, whose files and messages queues answer file and message dialogs in turn (an empty queue
 * acts as cancel) and record each request, and whose onModal hook runs each modal dialog.
 * Camera::setFactory makes each camera a FakeCamera that emits frames from its own thread and
 * reports into the test's CameraLog, so tests can check how frames are handed over and that
 * closing stops the thread. init puts a PhotoPanel on a parent widget, and cleanup deletes that
 * widget before clearing the factory and the log.
 */
#include "members/memberphoto.h"
#include "testsupport.h"
#include "members/ui/camera.h"
#include "members/ui/frmwebcam.h"
#include "members/ui/frmzoom.h"
#include "members/ui/photopanel.h"
#include "kit/photoview.h"
#include "storage/appdir.h"
#include "support/programwindows.h"
#include "support/windowtests.h"

#include <QDir>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// RGB32 has no alpha, so pixel colours read back exactly as filled.
QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

bool isJpeg(const QString& path)
{
    // Checks for the JPEG start-of-image marker, so the format is judged by the file's bytes
    // rather than by its .jpg name.
    return fileBytes(path).startsWith("\xFF\xD8\xFF");
}

// JPEG is lossy: a flat colour comes back within a few steps.
bool near(QColor a, QColor b)
{
    // Each channel may differ by at most 11, which is enough for the rounding JPEG applies to a
    // flat colour.
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
}

// What the fake cameras of a test did, seen from the test's thread.
struct CameraLog {
    // When false, start() returns false and no thread is made.
    bool works = true;
    int frameLimit = -1;  // frames to deliver before going quiet; -1 = until stopped
    // Counts FakeCamera objects built through the factory.
    std::atomic<int> created{0};
    // Counts cameras whose thread has been started and not yet joined. It returns to 0 only when
    // every started camera is stopped.
    std::atomic<int> running{0};
    // Counts frames whose emit has returned.
    std::atomic<int> delivered{0};
    // Set by the camera thread when its frame loop ends, either by reaching frameLimit or through
    // stop().
    std::atomic<bool> finished{false};
    // Cleared if any frame is emitted on the thread that called start().
    std::atomic<bool> offUiThread{true};
    // When set, the camera thread looks at this view as each emit returns:
    // with a synchronous hand-over the frame is drawn by then, and nothing
    // else can draw before the camera's next frame.
    std::atomic<PhotoView*> view{nullptr};
    // Counts frames whose colour is already at pixel (0,0) of view when emit returns.
    std::atomic<int> drawnOnReturn{0};
};

QColor frameColour(int k)
{
    // Gives each frame a colour of its own, so a drawn frame can be told from the others. For
    // example, k=1 gives (40,120,225) and k=5 gives (200,120,105).
    return QColor((40 * k) % 256, 120, 255 - (30 * k) % 256);
}

// A camera whose frames come from a thread of its own, like a real one.
class FakeCamera : public CameraSource {
public:
    // m_log must outlive the camera, which is why cleanup resets the log only after the factory is
    // cleared.
    explicit FakeCamera(CameraLog& log) : m_log(log) { ++m_log.created; }
    // Stopping joins the thread. Destroying a std::thread that is still joinable calls
    // std::terminate, and the thread also uses this object's members.
    ~FakeCamera() override { stop(); }

    bool start() override
    {
        // A failing camera never touches running, so a failed start leaves the count at 0.
        if (!m_log.works)
            return false;
        ++m_log.running;
        m_quit = false;
        // The id of the calling thread is taken here, so the worker can tell whether a frame is
        // emitted on that same thread.
        const std::thread::id ui = std::this_thread::get_id();
        m_thread = std::thread([this, ui] {
            // The loop ends when stop() sets m_quit, or, with a limit, after frame frameLimit.
            // With frameLimit 5 it emits frames 1 to 5 and then finishes.
            for (int k = 1; !m_quit && (m_log.frameLimit < 0 || k <= m_log.frameLimit); ++k) {
                if (std::this_thread::get_id() == ui)
                    m_log.offUiThread = false;
                emit frameReady(filled(QSize(640, 480), frameColour(k)));
                ++m_log.delivered;
                // Reads the view only after emit has returned. The count rises only if the
                // receiver drew this very frame before returning control.
                if (PhotoView* view = m_log.view; view && view->image().pixelColor(0, 0) == frameColour(k))
                    ++m_log.drawnOnReturn;
                // Only unlimited runs are paced, leaving time between frames. Limited runs emit
                // their frames back to back.
                if (m_log.frameLimit < 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            m_log.finished = true;
        });
        return true;
    }
    void stop() override
    {
        // Set before joining, so a loop waiting to start its next frame sees it and ends.
        m_quit = true;
        // running drops only when a thread was actually joined, so calling stop() more than once,
        // or after a failed start, leaves the count alone.
        if (m_thread.joinable()) {
            m_thread.join();
            --m_log.running;
        }
    }

private:
    CameraLog& m_log;
    std::atomic<bool> m_quit{false};
    std::thread m_thread;
};

}  // namespace

class TestPhoto : public ProgramWindowsTest {
    Q_OBJECT

    std::unique_ptr<CameraLog> m_camera;
    // Parent of the panel. Resetting it deletes the panel too, so m_panel must not be used after
    // cleanup.
    std::unique_ptr<QWidget> m_screen;  // stands for the member screen
    PhotoPanel* m_panel = nullptr;

    // Builds a path inside the test's temporary folder m_dir, which ProgramWindowsTest provides.
    QString file(const QString& name) const { return m_dir->filePath(name); }

public:
    TestPhoto() : ProgramWindowsTest(ProgramWindowsOptions::withoutWindows()) {}

private slots:
    void init()
    {
        ProgramWindowsTest::init();
        m_camera = std::make_unique<CameraLog>();
        // Each test gets a new log, and the factory holds only a raw pointer to it.
        Camera::setFactory([log = m_camera.get()] { return std::make_unique<FakeCamera>(*log); });
        m_screen = std::make_unique<QWidget>();
        m_screen->setObjectName(QStringLiteral("frmAnagrafica"));
        // The panel is owned by m_screen, so m_panel needs no delete of its own.
        m_panel = new PhotoPanel(m_screen.get());
        m_panel->move(20, 20);
        m_screen->resize(220, 300);
    }
    void cleanup()
    {
        // The screen and panel go first, then the factory, and the log last, because any camera
        // still alive refers to it.
        m_screen.reset();
        Camera::setFactory(nullptr);
        m_camera.reset();
        ProgramWindowsTest::cleanup();
    }

    // The photo file name is the record position plus ".jpg" in the application folder, with no
    // padding: 12 becomes "12.jpg".
    void photoFileFollowsThePosition_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::newRow("first record") << 1 << "1.jpg";
        QTest::newRow("twelfth record") << 12 << "12.jpg";
        QTest::newRow("no leading zeros") << 1000 << "1000.jpg";
    }
    void photoFileFollowsThePosition()
    {
        QFETCH(int, position);
        QFETCH(QString, name);
        QCOMPARE(members::photoPath(position), AppDir::path() + name);
    }

    // ".jpg" is added only when the file name itself has no extension. A dot in a folder name does
    // not count. A trailing dot only receives "jpg", giving "tessera.jpg" and not "tessera..jpg".
    // Any extension already typed is kept.
    void typedNameGetsTheJpegExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension") << "/tmp/tessera"
                                      << "/tmp/tessera.jpg";
        QTest::newRow("dot in the folder only") << "/tmp/soci.2024/tessera"
                                                << "/tmp/soci.2024/tessera.jpg";
        QTest::newRow("trailing dot") << "/tmp/tessera."
                                      << "/tmp/tessera.jpg";
        QTest::newRow("jpg kept") << "/tmp/Foto.jpg"
                                  << "/tmp/Foto.jpg";
        QTest::newRow("other extension kept") << "/tmp/Foto.jpeg"
                                              << "/tmp/Foto.jpeg";
    }
    void typedNameGetsTheJpegExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QCOMPARE(members::withJpegExtension(typed), saved);
    }

    void showingARecordLoadsItsPhotoOrTheBlank_data()
    {
        QTest::addColumn<QByteArray>("format");  // empty: no file; "junk": not a picture
        QTest::addColumn<bool>("blank");
        QTest::newRow("jpeg photo") << QByteArray("JPG") << false;
        // The bitmap is saved under the .jpg name, so the test checks that the file is read by its
        // content, not its name.
        QTest::newRow("bitmap under the .jpg name") << QByteArray("BMP") << false;
        QTest::newRow("missing file") << QByteArray() << true;
        QTest::newRow("not a picture") << QByteArray("junk") << true;
    }
    void showingARecordLoadsItsPhotoOrTheBlank()
    {
        QFETCH(QByteArray, format);
        QFETCH(bool, blank);
        const QImage stored = filled(QSize(600, 800), QColor(200, 40, 40));
        if (format == "junk")
            QVERIFY(setFileContent(members::photoPath(7), "questa non è una foto"));
        else if (!format.isEmpty())
            QVERIFY(stored.save(members::photoPath(7), format.constData()));
        // A green picture is set first, so a blank result shows that the old record's photo was
        // really replaced.
        m_panel->setPhoto(filled(QSize(50, 50), Qt::green));  // the previous record's photo

        m_panel->showRecordPhoto(7);

        QCOMPARE(m_panel->isBlank(), blank);
        if (blank) {
            QCOMPARE(m_panel->photo(), PhotoPanel::blankPicture());
        } else {
            // The panel keeps the full 600x800 image, while its frame shows a scaled copy.
            QCOMPARE(m_panel->photo().size(), stored.size());  // full resolution, not the frame's
            QVERIFY(near(m_panel->photo().pixelColor(300, 400), QColor(200, 40, 40)));
        }
        // The frame size stays the same whatever the photo's size.
        QCOMPARE(m_panel->imgFoto->size(), PhotoPanel::FrameSize);
        // A missing or unreadable file only blanks the photo and shows no message.
        QVERIFY(m_ui->messages->shown.isEmpty());
    }

    // The picture is scaled to fit the frame while keeping its proportions. For 1000x500 the width
    // is 155, giving 500*155/1000 = 77.5, which becomes 77. For 300x900 the height is 172, giving
    // 300*172/900 = 57.3, which becomes 57.
    void framePicturesKeepTheirProportions()
    {
        m_panel->setPhoto(filled(QSize(1000, 500), Qt::red));  // wide: fits the frame's width
        QCOMPARE(m_panel->imgFoto->pixmap().size(), QSize(155, 77));
        m_panel->setPhoto(filled(QSize(300, 900), Qt::red));  // tall: fits the frame's height
        QCOMPARE(m_panel->imgFoto->pixmap().size(), QSize(57, 172));
    }

    void savingARecordWritesThePhotoFile_data()
    {
        QTest::addColumn<bool>("withPhoto");
        QTest::newRow("loaded bitmap written as JPEG") << true;
        QTest::newRow("no photo: the blank replaces a stale file") << false;
    }
    void savingARecordWritesThePhotoFile()
    {
        QFETCH(bool, withPhoto);
        // A different file is written first at 3.jpg, so the checks below prove it was
        // overwritten.
        QVERIFY(filled(QSize(90, 90), Qt::yellow).save(members::photoPath(3), "JPG"));  // stale
        const QString bitmap = file(QStringLiteral("tessera.bmp"));
        QVERIFY(filled(QSize(640, 480), QColor(30, 60, 200)).save(bitmap, "BMP"));
        if (withPhoto) {
            // The queued name answers the open dialog that the browse button shows.
            m_ui->files->names << bitmap;
            m_panel->btnSfoglia->click();
        } else {
            m_panel->btnCancFoto->click();
        }

        m_panel->writeRecordPhoto(3);

        // Even a bitmap source is written as JPEG, at its own 640x480 size.
        QVERIFY(isJpeg(members::photoPath(3)));
        const QImage written(members::photoPath(3));
        if (withPhoto) {
            QCOMPARE(written.size(), QSize(640, 480));
            QVERIFY(near(written.pixelColor(320, 240), QColor(30, 60, 200)));
        } else {
            QCOMPARE(written.size(), PhotoPanel::blankPicture().size());
            QVERIFY(near(written.pixelColor(2, 2), PhotoPanel::blankPicture().pixelColor(2, 2)));
        }
        QCOMPARE(m_panel->isBlank(), !withPhoto);
    }

    void aFailedRecordPhotoWriteBlanksThePhoto()
    {
        // A folder named 4.jpg means the photo file cannot be created at that path.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("4.jpg")));  // nothing can be written there
        m_panel->setPhoto(filled(QSize(64, 64), Qt::red));
        m_panel->writeRecordPhoto(4);
        // A failed write leaves the panel blank and shows no message.
        QVERIFY(m_panel->isBlank());
        QCOMPARE(m_panel->photo(), PhotoPanel::blankPicture());
        QVERIFY(m_ui->messages->shown.isEmpty());
    }

    void loadingAPhoto()
    {
        const QImage shown = filled(QSize(40, 40), Qt::green);
        m_panel->setPhoto(shown);
        // The name queue is empty, so the open dialog acts as cancelled and the shown photo is
        // kept.
        m_panel->btnSfoglia->click();  // cancelled
        QCOMPARE(m_ui->files->requests.size(), 1);
        const auto& request = m_ui->files->requests.first();
        QVERIFY(!request.save);
        QCOMPARE(request.title, QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."));
        QCOMPARE(request.filter, QStringLiteral("Immagine JPEG (*.jpg; *.jpeg);;Immagine Bitmap (*.bmp)"));
        QCOMPARE(m_panel->photo(), shown);

        // The file has a .jpg name but holds no picture, so loading it blanks the panel without a
        // message.
        const QString junk = file(QStringLiteral("documento.jpg"));
        QVERIFY(setFileContent(junk, "non sono una foto"));
        m_ui->files->names << junk;
        m_panel->btnSfoglia->click();
        QVERIFY(m_panel->isBlank());
        QVERIFY(m_ui->messages->shown.isEmpty());
    }

    void savingACopy_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<bool>("replaced");
        // "copia" receives .jpg and becomes the same target, copia.jpg, as the other rows.
        QTest::newRow("new file, extension added") << "copia" << false << MessageAnswer::Yes << true;
        QTest::newRow("existing file, keep it") << "copia.jpg" << true << MessageAnswer::No << false;
        QTest::newRow("existing file, replace it") << "copia.jpg" << true << MessageAnswer::Yes << true;
    }
    void savingACopy()
    {
        QFETCH(QString, typed);
        QFETCH(bool, exists);
        QFETCH(MessageAnswer, answer);
        QFETCH(bool, replaced);
        const QString target = file(QStringLiteral("copia.jpg"));
        const QByteArray older("la foto di prima");
        if (exists)
            QVERIFY(setFileContent(target, older));
        m_ui->files->names << file(typed);
        // The answer is used only if the overwrite question is asked, which happens only when the
        // target already exists.
        m_ui->messages->answers << answer;
        m_panel->setPhoto(filled(QSize(320, 240), QColor(10, 150, 90)));

        m_panel->btnSalvaFoto->click();

        const auto& request = m_ui->files->requests.first();
        QVERIFY(request.save);
        QCOMPARE(request.title, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."));
        QCOMPARE(request.filter, QStringLiteral("File Jpeg (*.jpg)"));
        QCOMPARE(request.proposedName, QStringLiteral("Foto.jpg"));
        QCOMPARE(request.defaultExtension, QStringLiteral("jpg"));
        QCOMPARE(m_ui->messages->texts(), exists ? QStringList{members::OverwritePhotoQuestion} : QStringList{});
        if (exists)
            QCOMPARE(m_ui->messages->shown.first().buttons, MessageButtons::YesNo);
        if (replaced) {
            QVERIFY(isJpeg(target));
            QCOMPARE(QImage(target).size(), QSize(320, 240));
        } else {
            // Answering No leaves the old bytes untouched.
            QCOMPARE(fileBytes(target), older);
        }
        // Saving a copy never changes the photo shown in the panel.
        QVERIFY(!m_panel->isBlank());
    }

    void aFailedCopyBlanksThePhoto()
    {
        // The folder does not exist, so the copy cannot be written and the panel blanks without a
        // message.
        m_ui->files->names << file(QStringLiteral("manca/copia.jpg"));  // a folder that does not exist
        m_panel->setPhoto(filled(QSize(32, 32), Qt::red));
        m_panel->btnSalvaFoto->click();
        QVERIFY(m_panel->isBlank());
        QVERIFY(m_ui->messages->shown.isEmpty());
    }

    void zoomShowsACopyOfThePhoto()
    {
        const QImage photo = filled(QSize(300, 400), Qt::blue);
        m_panel->setPhoto(photo);
        QImage zoomed;
        QString caption;
        QSize panel;
        // The hook sees the zoom dialog while it is open, reads its picture, title and panel size,
        // then closes it as Accepted.
        m_ui->onModal = [&](QDialog& dialog) {
            auto* zoom = qobject_cast<TfrmZoom*>(&dialog);
            if (zoom) {
                zoomed = zoom->imgFoto->image();
                caption = zoom->windowTitle();
                panel = zoom->panFoto->size();
                shot(zoom, QStringLiteral("zoom"));
            }
            return int(QDialog::Accepted);
        };
        m_panel->btnZoom->click();
        QCOMPARE(m_ui->modals, QStringList{"TfrmZoom"});
        QCOMPARE(zoomed, photo);
        QCOMPARE(caption, QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
        // The zoom panel takes the whole screen less 60 pixels of width and 90 of height.
        QCOMPARE(panel, m_screen->screen()->geometry().size() - QSize(60, 90));
    }

    void aClickClosesTheZoom_data()
    {
        QTest::addColumn<bool>("onPhoto");
        QTest::newRow("on the photo") << true;
        QTest::newRow("on the panel around it") << false;
    }
    void aClickClosesTheZoom()
    {
        QFETCH(bool, onPhoto);
        // A 100x400 picture is narrow, so the panel shows on both sides of it and the click at
        // (3,3) falls on the panel, not the photo.
        TfrmZoom zoom(filled(QSize(100, 400), Qt::blue));  // narrow: the panel shows on both sides
        zoom.show();
        QVERIFY(QTest::qWaitForWindowExposed(&zoom));
        if (onPhoto)
            QTest::mouseClick(zoom.imgFoto, Qt::LeftButton);
        else
            QTest::mouseClick(zoom.panFoto, Qt::LeftButton, {}, QPoint(3, 3));
        // Either click closes the window as accepted.
        QVERIFY(!zoom.isVisible());
        QCOMPARE(zoom.result(), int(QDialog::Accepted));
    }

    void webcamFramesAreDrawnWhileTheCameraWaits()
    {
        // Five frames, after which the loop ends and finished is set.
        m_camera->frameLimit = 5;
        TfrmWebCam webcam(m_panel, m_screen.get());
        // With the view set, the camera thread checks the drawn pixel as each emit returns.
        m_camera->view = webcam.imgCamera;
        webcam.show();
        QCOMPARE(webcam.windowTitle(), QStringLiteral(" Cattura foto con webcam"));
        webcam.btnAccendi->click();
        // QTRY_VERIFY runs the event loop while it waits, so frames handed over through it can be
        // drawn.
        QTRY_VERIFY(m_camera->finished);
        QCOMPARE(m_camera->delivered.load(), 5);
        // All five frames were drawn before their emit returned, so each hand-over finished while
        // the camera thread waited.
        QCOMPARE(m_camera->drawnOnReturn.load(), 5);
        QVERIFY(m_camera->offUiThread);
        QCOMPARE(webcam.imgCamera->image().pixelColor(0, 0), frameColour(5));
        QCOMPARE(webcam.imgCamera->image().size(), QSize(640, 480));
    }

    void captureAndImportIntoThePanel()
    {
        const QImage before = filled(QSize(20, 20), Qt::green);
        m_panel->setPhoto(before);
        m_ui->onModal = [&](QDialog& dialog) {
            auto* webcam = qobject_cast<TfrmWebCam*>(&dialog);
            if (!webcam)
                return int(QDialog::Rejected);
            webcam->show();
            webcam->btnAccendi->click();
            // Waits for the first frame to be drawn. If none comes, the hook returns Rejected, and
            // the checks after the click fail.
            if (!QTest::qWaitFor([&] { return !webcam->imgCamera->image().isNull(); }))
                return int(QDialog::Rejected);
            webcam->btnCattura->click();
            const QImage captured = webcam->imgTarget->image();
            shot(webcam, QStringLiteral("webcam"));
            // Later frames change the live picture, not the captured one.
            const int seen = m_camera->delivered;
            // Waits for more than three further frames and then checks that the captured picture
            // has not changed.
            if (!QTest::qWaitFor([&] { return m_camera->delivered > seen + 3; })
                || webcam->imgTarget->image() != captured)
                return int(QDialog::Rejected);
            webcam->btnImportaFoto->click();
            // Importing closes the dialog, and its result is passed back as the modal result.
            return webcam->result();
        };
        m_panel->btnWebcam->click();
        QCOMPARE(m_ui->modals, QStringList{"TfrmWebCam"});
        QVERIFY(!m_panel->isBlank());
        QVERIFY(m_panel->photo() != before);
        QCOMPARE(m_panel->photo().size(), QSize(640, 480));
        // Closing the dialog stopped and joined the camera thread.
        QCOMPARE(m_camera->running.load(), 0);
    }

    void everyWayOfClosingStopsTheCamera_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("photoChanges");
        QTest::newRow("Annulla") << "btnClose" << false;
        QTest::newRow("Importa foto in scheda") << "btnImportaFoto" << true;
        QTest::newRow("Spegni webcam") << "btnSpegni" << false;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("window discarded") << "destroy" << false;
    }
    void everyWayOfClosingStopsTheCamera()
    {
        QFETCH(QString, how);
        QFETCH(bool, photoChanges);
        const QImage before = filled(QSize(20, 20), Qt::green);
        m_panel->setPhoto(before);
        auto webcam = std::make_unique<TfrmWebCam>(m_panel, m_screen.get());
        webcam->show();
        QVERIFY(QTest::qWaitForWindowExposed(webcam.get()));
        webcam->btnAccendi->click();
        // Waits until the camera is delivering frames, so it is running when the window is closed.
        QTRY_VERIFY(m_camera->delivered > 2);
        webcam->btnCattura->click();
        // Frames keep coming, so the camera thread is often waiting on a
        // hand-over when the window stops it.
        if (how == QLatin1String("escape"))
            QTest::keyClick(webcam.get(), Qt::Key_Escape);
        else if (how == QLatin1String("destroy"))
            webcam.reset();
        else
            webcam->findChild<QPushButton*>(how)->click();
        // Read right after closing, with no wait, so the camera must already be stopped and
        // joined.
        QCOMPARE(m_camera->running.load(), 0);
        // "Spegni webcam" turns off only the camera and leaves the window open. In the destroy
        // case there is no window left to check.
        if (webcam && how != QLatin1String("btnSpegni"))
            QVERIFY(!webcam->isVisible());
        QCOMPARE(m_panel->photo() != before, photoChanges);
        // Only importing replaces the panel's photo, with the 640x480 frame. Every other way of
        // closing keeps the 20x20 picture.
        QCOMPARE(m_panel->photo().size(), photoChanges ? QSize(640, 480) : before.size());
    }

    void noCameraWarnsAndChangesNothing_data()
    {
        QTest::addColumn<bool>("platform");
        QTest::newRow("camera that will not start") << false;
        QTest::newRow("the platform's camera, none plugged in") << true;
    }
    void noCameraWarnsAndChangesNothing()
    {
        QFETCH(bool, platform);
        if (platform) {
            // The platform row needs a computer with no video input, so the warning path is
            // reached.
            if (!QMediaDevices::videoInputs().isEmpty())
                QSKIP("this computer has a webcam");
            // Clearing the factory lets Camera use the platform's camera. works below then affects
            // only the first row.
            Camera::setFactory(nullptr);
        }
        m_camera->works = false;
        TfrmWebCam webcam(m_panel, m_screen.get());
        webcam.show();
        webcam.btnAccendi->click();
        QCOMPARE(m_ui->messages->texts(), QStringList{members::NoCameraWarning});
        QCOMPARE(m_ui->messages->shown.first().kind, MessageKind::Warning);
        QVERIFY(members::NoCameraWarning.startsWith(
            QStringLiteral("Attenzione: non è stata trovata nessuna webcam collegata al computer.")));
        // The failed start leaves the camera off, no picture in the view and the window still
        // open.
        QVERIFY(!webcam.cameraOn());
        QVERIFY(webcam.imgCamera->image().isNull());
        QVERIFY(webcam.isVisible());
        QCOMPARE(m_camera->running.load(), 0);
    }

    void savingTheCapturedPictureAsksLikeThePanel()
    {
        // Only one frame is sent, so the capture is of a known frame and no more frames arrive
        // afterwards.
        m_camera->frameLimit = 1;
        TfrmWebCam webcam(m_panel, m_screen.get());
        webcam.show();
        webcam.btnAccendi->click();
        QTRY_VERIFY(m_camera->finished);
        webcam.btnCattura->click();
        const QString target = file(QStringLiteral("Foto.jpg"));
        // A file already at the target makes the save ask the overwrite question, which the queued
        // Yes answers.
        QVERIFY(setFileContent(target, "vecchia"));
        m_ui->files->names << target;
        m_ui->messages->answers << MessageAnswer::Yes;

        webcam.btnSalvaFotogramma->click();
        QCOMPARE(m_ui->messages->texts(), QStringList{members::OverwritePhotoQuestion});
        QCOMPARE(QImage(target).size(), QSize(640, 480));
        // Both queues are now empty, so the panel's save dialog is cancelled. Its request is kept
        // only to compare with the camera's.
        m_panel->btnSalvaFoto->click();  // nothing left to answer: cancelled
        const auto& camera = m_ui->files->requests.at(0);
        const auto& panel = m_ui->files->requests.at(1);
        // std::tie compares all five request fields in one step.
        QCOMPARE(std::tie(camera.title, camera.filter, camera.proposedName, camera.defaultExtension, camera.save),
                 std::tie(panel.title, panel.filter, panel.proposedName, panel.defaultExtension, panel.save));

        // A copy that cannot be written blanks the captured picture.
        m_ui->files->names << file(QStringLiteral("manca/Foto.jpg"));
        webcam.btnSalvaFotogramma->click();
        // As with the panel, a failed write replaces the captured picture with the blank one.
        QCOMPARE(webcam.imgTarget->image(), PhotoPanel::blankPicture());
    }

    void renderPanel()
    {
        // Pictures are taken only when the variable is set, so normal runs skip this test.
        if (qEnvironmentVariableIsEmpty("NORVALIS_SHOTS"))
            QSKIP("pictures only when NORVALIS_SHOTS names a folder");
        m_screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
        shot(m_screen.get(), QStringLiteral("panel_blank"));
        QImage face(600, 800, QImage::Format_RGB32);
        face.fill(QColor(170, 200, 230));
        QPainter p(&face);
        p.setBrush(QColor(230, 190, 160));
        p.drawEllipse(QRect(180, 150, 240, 300));
        p.end();
        m_panel->setPhoto(face);
        shot(m_screen.get(), QStringLiteral("panel_photo"));
        TfrmZoom zoom(face);
        zoom.show();
        QVERIFY(QTest::qWaitForWindowExposed(&zoom));
        shot(&zoom, QStringLiteral("zoom_photo"));
        TfrmWebCam webcam(m_panel, m_screen.get());
        webcam.show();
        QVERIFY(QTest::qWaitForWindowExposed(&webcam));
        shot(&webcam, QStringLiteral("webcam_off"));
        // The picture is put into the live view directly, without starting a camera, so the
        // capture below copies it.
        webcam.imgCamera->setImage(face.scaled(640, 480, Qt::IgnoreAspectRatio));
        webcam.btnCattura->click();
        shot(&webcam, QStringLiteral("webcam_frame"));
    }
};

// The widgets and windows in these tests need a full GUI application.
QTEST_MAIN(TestPhoto)
#include "tst_photo.moc"
