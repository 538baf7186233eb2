// Card printing core: the organization data and print settings in
// Tesserini.ini, the logo file, and the two card layouts measured on
// rendered pages (10 pixels per millimetre).
#include "cards/cardlayout.h"
#include "testsupport.h"
#include "cards/cardpictures.h"
#include "cards/cardsettings.h"
#include "members/membersfixture.h"
#include "storage/appdir.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <unistd.h>

using namespace Cards;

namespace {

constexpr double Dpi = 254;  // 10 pixels per millimetre
// An inch is 25.4 mm, so 254 dots per inch gives exactly 10 pixels per millimetre; an A4 portrait
// page therefore renders as 2100 x 2970 pixels, as the layout tests check.
int px(double millimetres)
{
    return qRound(millimetres * 10);
}
double toMm(int pixels)
{
    return pixels / 10.0;
}

bool isDark(QRgb p)
{
    // Uses Qt's weighted grey, so white paper (255) never counts as ink, while black and the navy
    // header colour (grey about 20) both do.
    return qGray(p) < 128;
}
bool near(QRgb p, QColor c, int tol = 24)
{
    return qAbs(qRed(p) - c.red()) < tol && qAbs(qGreen(p) - c.green()) < tol && qAbs(qBlue(p) - c.blue()) < tol;
}

// The first dark pixel along a row from `fromMm` to the right, or down a
// column; in millimetres, -1 when there is none.
double darkAcross(const QImage& img, double yMm, double fromMm)
{
    // The scan starts at the rounded pixel of `fromMm`, so a caller can begin just past ink it
    // wants to skip, such as a neighbouring card.
    for (int x = px(fromMm); x < img.width(); ++x)
        if (isDark(img.pixel(x, px(yMm))))
            return toMm(x);
    return -1;
}
double darkDown(const QImage& img, double xMm, double fromMm)
{
    for (int y = px(fromMm); y < img.height(); ++y)
        if (isDark(img.pixel(px(xMm), y)))
            return toMm(y);
    return -1;
}

// Any dark pixel in the area, given in millimetres.
bool inkIn(const QImage& img, QRectF areaMm)
{
    // The corner and the size are rounded separately, then clipped to the page, so an area running
    // past the paper is only scanned where it lies on the page; an empty intersection skips both
    // loops and reports no ink.
    const QRect area =
        QRect(px(areaMm.left()), px(areaMm.top()), px(areaMm.width()), px(areaMm.height())).intersected(img.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isDark(img.pixel(x, y)))
                return true;
    return false;
}

QImage renderOnly(const Report::Template& t)
{
    const Report::Prepared prepared = t.prepare();
    // Any layout that spills onto a second page, or yields none, comes back as a null image, which
    // callers catch with isNull or a size check.
    if (prepared.pages.size() != 1)
        return {};
    return Report::renderPage(prepared.pages.first(), Dpi);
}

QRectF boxMm(const Report::Template& t, const QString& name)
{
    // Boxes are kept in report units; the four values are converted one by one so they can be
    // compared with millimetre literals.
    const QRectF b = t.object(name).box;
    return {Report::toMm(b.x()), Report::toMm(b.y()), Report::toMm(b.width()), Report::toMm(b.height())};
}

bool sameRect(const QRectF& a, const QRectF& b)
{
    // A tolerance of 1e-6 on each of the four values absorbs floating-point error from unit
    // conversion while still catching any real shift of 0.1 mm.
    return qAbs(a.x() - b.x()) < 1e-6 && qAbs(a.y() - b.y()) < 1e-6 && qAbs(a.width() - b.width()) < 1e-6
           && qAbs(a.height() - b.height()) < 1e-6;
}

bool writeBytes(const QString& path, const QByteArray& content)
{
    QFile f(path);
    // Truncate makes shorter content replace a longer file completely; true only when the open
    // succeeds and every byte is written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

QImage filled(QSize size, QColor colour)
{
    // RGB32 has no alpha channel, so every pixel of the test picture is opaque.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Red on the left half, blue on the right.
QImage halves(QSize size)
{
    QImage image = filled(size, Qt::blue);
    // For a 300-pixel width the left 150 columns are red; once stretched to 119 columns the
    // boundary falls near x 59.5, which is why the logo test samples at 50 and 68.
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    return image;
}

CardFace face()
{
    // Every field carries leading or trailing blanks, so the filling tests can prove that each
    // text is trimmed on its way onto the card.
    CardFace f;
    f.setOrganization({QStringLiteral("  Circolo Remiero "), QStringLiteral(" Via Roma 1, Pavia"),
                       QStringLiteral("Tel. 0382 123456  "), QStringLiteral("  Tessera personale ")});
    f.member = QStringLiteral("  Rossi Mario ");
    f.office = QStringLiteral(" Presidente ");
    f.cardNumber = QStringLiteral(" 42 ");
    f.issued = QStringLiteral(" 01/02/2024");
    f.expires = QStringLiteral("31/12/2024 ");
    return f;
}

QStringList textsOf(const Report::PreparedPage& page)
{
    QStringList out;
    // Only text primitives are collected, in page order, so a comparison also fails if an empty
    // field still produced a text item.
    for (const Report::Primitive& p : page.items)
        if (p.kind == Report::Primitive::Text)
            out << p.text;
    return out;
}

// The header's fill colour, used to find where the header band starts on the rendered card.
const QColor Navy(0, 0, 128);

}  // namespace

// Each test runs against its own empty temporary directory, installed as the application folder,
// so settings and logo files never carry over between tests.
class TestCards : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString settingsPath() const { return m_dir->filePath(SettingsFileName); }
    QString logoPath() const { return m_dir->filePath(LogoFileName); }

private slots:
    void init()
    {
        // Assigning the new directory destroys the previous QTemporaryDir, which deletes its files
        // before AppDir is pointed at the fresh one.
        m_dir = std::make_unique<QTemporaryDir>();
        AppDir::set(m_dir->path());
    }

    // --- Tesserini.ini ---------------------------------------------------

    void firstRunWithoutSettingsFile()
    {
        // With no settings file the organization is all default, both offsets are the text "0"
        // rather than a number, and the orientation is portrait.
        QCOMPARE(loadOrganization(), Organization{});
        const PrintSettings settings = loadPrintSettings();
        QCOMPARE(settings.top, QStringLiteral("0"));
        QCOMPARE(settings.left, QStringLiteral("0"));
        QVERIFY(!settings.landscape);
        QVERIFY(!QFile::exists(settingsPath()));  // reading creates nothing
    }

    void organizationIsSavedTrimmedInWindows1252()
    {
        // The padding includes a tab, which trimming also removes; the accented letters test the
        // single-byte encoding.
        const Organization typed{QStringLiteral("  Società Canottieri "), QStringLiteral(" Piazza Libertà 3, Città"),
                                 QStringLiteral("Tel. 06 123  "), QStringLiteral("\tSoci dal 1990 ")};
        QVERIFY(saveOrganization(typed));
        const QByteArray file = fileBytes(settingsPath());
        // Sections and lines end in CRLF, and each accented letter is the single byte 0xE0, so the
        // file matches what a Windows-1252 reader expects.
        QVERIFY(file.startsWith("[Dati Ente]\r\n"));
        QVERIFY(file.contains("\r\nDenominazione=Societ\xE0 Canottieri\r\n"));
        QVERIFY(file.contains("\r\nSottotitolo 1=Piazza Libert\xE0 3, Citt\xE0\r\n"));
        QVERIFY(file.contains("\r\nSottotitolo 2=Tel. 06 123\r\n"));
        QVERIFY(file.contains("\r\nAnnotazioni=Soci dal 1990\r\n"));
        // The loaded record equals the typed one only after trimming, so the saved file cannot
        // still hold the blanks.
        QCOMPARE(loadOrganization(), typed.trimmed());
        QCOMPARE(loadOrganization().subtitle1, QStringLiteral("Piazza Libertà 3, Città"));
    }

    // Files as another program (or an older run) left them.
    void settingsReadFromHandWrittenFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("landscape");
        // A full file with all three sections; the 0xF9 byte must come back as the accented letter
        // in the expected name.
        QTest::newRow("everything set") << QByteArray(
            "[Dati Ente]\r\nDenominazione=Pro Loco Cant\xF9\r\nSottotitolo 1=Via Po\r\n"
            "[Margini Stampa]\r\nSuperiore=5\r\nSinistro=-3\r\n"
            "[Stampa Tesserino]\r\nOrientamento=Orizzontale\r\n")
                                        << QStringLiteral("Pro Loco Cantù") << "5"
                                        << "-3" << true;
        // Blank or whitespace-only offsets read as "0", and an explicit "Verticale" is portrait.
        QTest::newRow("empty offsets read as 0, portrait named") << QByteArray(
            "[Margini Stampa]\r\nSuperiore=\r\nSinistro=  \r\n[Stampa Tesserino]\r\nOrientamento=Verticale\r\n")
                                                                 << QString() << "0"
                                                                 << "0" << false;
        // Only the exact word "Orizzontale" turns landscape on; both this row and the next,
        // differing only in case, stay portrait.
        QTest::newRow("unknown orientation leaves portrait")
            << QByteArray("[Stampa Tesserino]\r\nOrientamento=Landscape\r\n") << QString() << "0"
            << "0" << false;
        QTest::newRow("other case leaves portrait")
            << QByteArray("[Stampa Tesserino]\r\nOrientamento=ORIZZONTALE\r\n") << QString() << "0"
            << "0" << false;
        // A non-numeric offset is returned unchanged as text; validation happens only when the
        // offset is stepped or converted.
        QTest::newRow("not a number is kept as text")
            << QByteArray("[Margini Stampa]\r\nSuperiore=abc\r\n") << QString() << "abc"
            << "0" << false;
    }
    void settingsReadFromHandWrittenFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, name);
        QFETCH(QString, top);
        QFETCH(QString, left);
        QFETCH(bool, landscape);
        // The hand-made file is written before any load, since loading reads the file on each
        // call.
        QVERIFY(writeBytes(settingsPath(), file));
        QCOMPARE(loadOrganization().name, name);
        const PrintSettings settings = loadPrintSettings();
        QCOMPARE(settings.top, top);
        QCOMPARE(settings.left, left);
        QCOMPARE(settings.landscape, landscape);
    }

    void printSettingsRoundTripKeepsTheOrganization()
    {
        QVERIFY(saveOrganization({QStringLiteral("Ente"), {}, {}, {}}));
        // The top offset is given with blanks and must be written trimmed as "5", next to the
        // organization section saved just before.
        QVERIFY(savePrintSettings({QStringLiteral(" 5 "), QStringLiteral("-3"), true}));
        QByteArray file = fileBytes(settingsPath());
        QVERIFY(file.contains("[Margini Stampa]\r\nSuperiore=5\r\nSinistro=-3\r\n"));
        QVERIFY(file.contains("[Stampa Tesserino]\r\nOrientamento=Orizzontale\r\n"));
        QVERIFY(file.contains("[Dati Ente]\r\nDenominazione=Ente\r\n"));
        PrintSettings loaded = loadPrintSettings();
        QCOMPARE(loaded.top, QStringLiteral("5"));
        QCOMPARE(loaded.left, QStringLiteral("-3"));
        QVERIFY(loaded.landscape);

        // The second save rewrites the orientation to "Verticale" and leaves no trace of
        // "Orizzontale", while the organization section survives both saves.
        QVERIFY(savePrintSettings({QStringLiteral("0"), QStringLiteral("12"), false}));
        file = fileBytes(settingsPath());
        QVERIFY(file.contains("Orientamento=Verticale\r\n"));
        QVERIFY(!file.contains("Orizzontale"));
        loaded = loadPrintSettings();
        QCOMPARE(loaded.left, QStringLiteral("12"));
        QVERIFY(!loaded.landscape);
        QCOMPARE(loadOrganization().name, QStringLiteral("Ente"));
    }

    void saveFailsWhereNothingCanBeWritten()
    {
        // Pointing the application folder at a subfolder that does not exist makes both saves
        // fail, and neither may create that folder.
        AppDir::set(m_dir->filePath(QStringLiteral("manca")));
        QVERIFY(!saveOrganization({QStringLiteral("Ente"), {}, {}, {}}));
        QVERIFY(!savePrintSettings({}));
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("manca"))));
    }

    void stepOffset_data()
    {
        QTest::addColumn<QString>("offset");
        QTest::addColumn<int>("delta");
        // An empty string here stands for "no value expected".
        QTest::addColumn<QString>("result");  // empty: no value
        QTest::addColumn<QString>("error");
        // The delta is added to the integer offset and the sum is returned as text, so values
        // below zero are accepted.
        QTest::newRow("0 + 1") << "0" << 1 << "1" << QString();
        QTest::newRow("0 - 1 goes negative") << "0" << -1 << "-1" << QString();
        QTest::newRow("-3 - 1") << "-3" << -1 << "-4" << QString();
        QTest::newRow("-1 + 1") << "-1" << 1 << "0" << QString();
        QTest::newRow("not a number") << "abc" << 1 << QString()
                                      << QStringLiteral("'abc' non è un valore intero valido.");
        // Decimals are refused for stepping, though offsetMillimetres below accepts them.
        QTest::newRow("decimal") << "2.5" << 1 << QString() << QStringLiteral("'2.5' non è un valore intero valido.");
        QTest::newRow("empty") << "" << -1 << QString() << QStringLiteral("'' non è un valore intero valido.");
        // 2147483647 is the largest 32-bit int, so adding 1 would overflow; it is refused with the
        // same message as plain text.
        QTest::newRow("past the integer range")
            << "2147483647" << 1 << QString() << QStringLiteral("'2147483647' non è un valore intero valido.");
    }
    void stepOffset()
    {
        QFETCH(QString, offset);
        QFETCH(int, delta);
        QFETCH(QString, result);
        QFETCH(QString, error);
        const OffsetStep step = Cards::stepOffset(offset, delta);
        // A step yields either text or nothing, and the error is compared in every row, so
        // successful steps must carry an empty error.
        QCOMPARE(step.text.has_value(), !result.isEmpty());
        if (step.text)
            QCOMPARE(*step.text, result);
        QCOMPARE(step.error, error);
    }

    void offsetMillimetres_data()
    {
        QTest::addColumn<QString>("offset");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("millimetres");
        QTest::newRow("whole") << "5" << true << 5.0;
        QTest::newRow("negative") << "-3" << true << -3.0;
        // Conversion accepts a decimal comma as well as a point, and surrounding blanks.
        QTest::newRow("decimal comma") << "2,5" << true << 2.5;
        QTest::newRow("decimal point") << "-0.5" << true << -0.5;
        QTest::newRow("blanks") << " 7 " << true << 7.0;
        QTest::newRow("text") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        // Infinity parses as a number but is still refused, as are empty and non-numeric text.
        QTest::newRow("infinite") << "inf" << false << 0.0;
    }
    void offsetMillimetres()
    {
        QFETCH(QString, offset);
        QFETCH(bool, valid);
        QFETCH(double, millimetres);
        const std::optional<double> value = Cards::offsetMillimetres(offset);
        QCOMPARE(value.has_value(), valid);
        if (valid)
            QCOMPARE(*value, millimetres);
    }

    // --- Logo.jpg --------------------------------------------------------

    void logoIsStretchedTo119By118()
    {
        // A 300 x 50 source has a very different shape from the 119 x 118 target, so stretching
        // and fitting give visibly different results.
        QVERIFY(saveLogo(halves(QSize(300, 50))));
        // These three bytes are the JPEG start-of-image marker, so the logo is stored as JPEG
        // whatever the source format.
        QVERIFY(fileBytes(logoPath()).startsWith("\xFF\xD8\xFF"));
        const QImage saved(logoPath());
        QCOMPARE(saved.size(), QSize(LogoWidth, LogoHeight));
        // Stretched, not fitted: both halves reach the top and bottom rows.
        for (int y : {1, 59, 116}) {
            // Rows 1, 59 and 116 are near the top, middle and bottom; a fitted 300 x 50 picture
            // would leave those outer rows uncoloured, so finding red and blue there proves the
            // picture was stretched.
            QVERIFY2(near(saved.pixel(10, y), Qt::red), qPrintable(QString::number(y)));
            QVERIFY2(near(saved.pixel(50, y), Qt::red), qPrintable(QString::number(y)));
            QVERIFY2(near(saved.pixel(68, y), Qt::blue), qPrintable(QString::number(y)));
            QVERIFY2(near(saved.pixel(117, y), Qt::blue), qPrintable(QString::number(y)));
        }
        // Loading returns the saved size unchanged.
        const QImage loaded = loadLogo();
        QCOMPARE(loaded.size(), QSize(LogoWidth, LogoHeight));
        QVERIFY(near(loaded.pixel(10, 1), Qt::red));

        // The cleared logo (the dot) comes back as a white 119 x 118 picture.
        QVERIFY(saveLogo(dotPicture()));
        QCOMPARE(loadLogo().size(), QSize(LogoWidth, LogoHeight));
        QVERIFY(near(loadLogo().pixel(60, 60), Qt::white));
    }

    void unreadableLogoLoadsAsNull()
    {
        // Three cases must all give a null image: no file, a file with a JPEG marker but no valid
        // data, and an empty file.
        QVERIFY(loadLogo().isNull());  // missing
        QVERIFY(writeBytes(logoPath(), QByteArray("\xFF\xD8\xFF\xE0 non un JPEG")));
        QVERIFY(loadLogo().isNull());
        QVERIFY(writeBytes(logoPath(), QByteArray()));
        QVERIFY(loadLogo().isNull());
    }

    void failedLogoSaveKeepsTheFile()
    {
        // A valid logo is saved first so every later failure can be checked against its bytes.
        QVERIFY(saveLogo(filled(QSize(40, 40), Qt::green)));
        const QByteArray before = fileBytes(logoPath());
        QVERIFY(!before.isEmpty());

        // A null picture is refused and leaves the existing file byte for byte.
        QVERIFY(!saveLogo(QImage()));
        QCOMPARE(fileBytes(logoPath()), before);

        // Root ignores folder permissions, so the read-only folder case runs only for other users.
        if (::geteuid() != 0) {
            // Read and execute only: the existing file stays readable, but nothing new can be
            // created in the folder.
            QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
            const bool saved = saveLogo(filled(QSize(40, 40), Qt::red));
            // Write access is restored before checking the result, so a failing check cannot leave
            // a folder that the temporary directory cannot delete.
            QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QVERIFY(!saved);
            QCOMPARE(fileBytes(logoPath()), before);
        }

        // Fails for root as well: a folder where the file should be.
        QVERIFY(QFile::remove(logoPath()));
        // A folder with the logo's name blocks every write whatever the user's rights, and loading
        // from it must give a null image.
        QVERIFY(QDir(m_dir->path()).mkdir(LogoFileName));
        QVERIFY(!saveLogo(filled(QSize(40, 40), Qt::red)));
        QVERIFY(QFileInfo(logoPath()).isDir());
        QVERIFY(loadLogo().isNull());
        // The folder must hold no files afterwards, so a failed save leaves nothing behind.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());  // no stray temporary file
    }

    // --- Single card: where it lands --------------------------------------

    void singleCardPlacement_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<double>("topMm");
        QTest::addColumn<double>("leftMm");
        QTest::addColumn<double>("edgeLeft");
        QTest::addColumn<double>("edgeTop");
        // The edges are 10 mm plus the offsets: top 5 and left -3 give a left edge of 7 and a top
        // of 15.
        QTest::newRow("offsets 0") << false << 0.0 << 0.0 << 10.0 << 10.0;
        QTest::newRow("top 5, left -3") << false << 5.0 << -3.0 << 7.0 << 15.0;
        // Landscape turns the paper but places the card at the same edges as portrait.
        QTest::newRow("landscape, top 5, left -3") << true << 5.0 << -3.0 << 7.0 << 15.0;
        QTest::newRow("decimal offsets") << false << 2.5 << 1.5 << 11.5 << 12.5;
        QTest::newRow("negative top") << false << -4.0 << 0.0 << 10.0 << 6.0;
    }
    void singleCardPlacement()
    {
        QFETCH(bool, landscape);
        QFETCH(double, topMm);
        QFETCH(double, leftMm);
        QFETCH(double, edgeLeft);
        QFETCH(double, edgeTop);
        Report::Template card = singleCardDesign();
        // Placement applies orientation and offsets before filling, and the filled template is
        // rendered as a single page.
        placeSingleCard(card, landscape, topMm, leftMm);
        fillSingleCard(card, face());
        const QImage img = renderOnly(card);
        QVERIFY(!img.isNull());
        // A4 at 10 pixels per millimetre, with width and height swapped in landscape.
        QCOMPARE(img.size(), landscape ? QSize(2970, 2100) : QSize(2100, 2970));

        // The outline: first ink coming from the paper's edge, across the
        // photo's height and down the photo's column.
        const double across = darkAcross(img, edgeTop + 40, 0);
        // The column 5 mm inside the left edge crosses the top outline before any content.
        const double down = darkDown(img, edgeLeft + 5, 0);
        QVERIFY2(qAbs(across - edgeLeft) <= 0.3, qPrintable(QString::number(across)));
        QVERIFY2(qAbs(down - edgeTop) <= 0.3, qPrintable(QString::number(down)));
        // Half a millimetre outside is bare paper, while the edge pixel is near black; the wide
        // tolerance of 100 allows for a softened line.
        QVERIFY(near(img.pixel(px(edgeLeft - 0.5), px(edgeTop + 40)), Qt::white));
        QVERIFY(near(img.pixel(px(edgeLeft), px(edgeTop + 40)), Qt::black, 100));
        // The contents moved with it: the header starts 1 mm inside and the
        // card ends 86 mm to the right.
        QVERIFY(near(img.pixel(px(edgeLeft + 70), px(edgeTop + 1.5)), Navy));
        // The sample 0.5 mm inside the outline falls before the header starts, so it must not be
        // navy.
        QVERIFY(!near(img.pixel(px(edgeLeft + 70), px(edgeTop + 0.5)), Navy));
        // Starting 85.5 mm in, just before the right edge, skips all the card's contents; the
        // first ink is the right side of the outline.
        const double right = darkAcross(img, edgeTop + 30, edgeLeft + 85.5);
        QVERIFY2(qAbs(right - (edgeLeft + CardWidthMm)) <= 0.3, qPrintable(QString::number(right)));
        // A 20 mm strip beyond the right edge, the card's full height, must be blank, so nothing
        // is drawn outside the card.
        QVERIFY(!inkIn(img, QRectF(edgeLeft + CardWidthMm + 0.5, edgeTop, 20, CardHeightMm)));
    }

    void previewIsAlwaysAtTheCorner()
    {
        // The preview design has fixed portrait A4 with zero margins, so nothing in the print
        // settings can move it.
        const Report::Template preview = singleCardPreviewDesign();
        QCOMPARE(preview.page.orientation, Report::Orientation::Portrait);
        QCOMPARE(preview.page.topMargin, 0.0);
        QCOMPARE(preview.page.leftMargin, 0.0);
        QCOMPARE(preview.page.sizeMm(), QSizeF(210, 297));
        Report::Template card = preview;
        fillSingleCard(card, face());
        const QImage img = renderOnly(card);
        QCOMPARE(img.size(), QSize(2100, 2970));
        // Row 50 mm and column 15 mm cross the outline's left and top sides, both at 10 mm.
        QVERIFY(qAbs(darkAcross(img, 50, 0) - 10) <= 0.3);
        QVERIFY(qAbs(darkDown(img, 15, 0) - 10) <= 0.3);
    }

    // Where the three drawings of the card differ.
    void cardStylesDiffer_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("outline");
        QTest::addColumn<int>("vAlign");
        QTest::addColumn<double>("noteTop");
        QTest::addColumn<double>("issuedTop");
        QTest::addColumn<double>("expiresTop");
        // The printed card's outline object is named differently, its texts are centred
        // vertically, and its note and date boxes sit 0.2 mm lower than in the other two styles.
        QTest::newRow("print") << int(CardStyle::SinglePrint) << "shpSfondo" << int(Report::VAlign::Centre) << 58.0
                               << 42.6 << 51.6;
        QTest::newRow("preview") << int(CardStyle::SinglePreview) << "shpTessera" << int(Report::VAlign::Top) << 58.2
                                 << 42.4 << 51.4;
        QTest::newRow("sheet") << int(CardStyle::Sheet) << "shpTessera" << int(Report::VAlign::Top) << 58.0 << 42.4
                               << 51.4;
    }
    void cardStylesDiffer()
    {
        QFETCH(int, style);
        QFETCH(QString, outline);
        QFETCH(int, vAlign);
        QFETCH(double, noteTop);
        QFETCH(double, issuedTop);
        QFETCH(double, expiresTop);
        Report::Template t;
        for (Report::Object& o : cardObjects(CardStyle(style)))
            t.add(std::move(o));
        // The outline must be the first object, so everything else is drawn on top of it.
        QCOMPARE(t.objects.front().name, outline);
        QVERIFY(sameRect(boxMm(t, outline), QRectF(10, 10, 86, 54)));
        // Header and member texts follow the style's vertical alignment.
        for (const char* name : {"txtAssociazione", "txtSottotitolo01", "txtSottotitolo02", "txtTesserato", "txtCarica",
                                 "txtNumTessera", "titDataRil", "titDataScade"})
            QCOMPARE(int(t.object(QLatin1String(name)).vAlign), vAlign);
        // Note and dates are centred both ways in every style.
        for (const char* name : {"txtAnnotazioni", "txtDataRil", "txtDataScade"}) {
            QCOMPARE(t.object(QLatin1String(name)).vAlign, Report::VAlign::Centre);
            QCOMPARE(t.object(QLatin1String(name)).hAlign, Report::HAlign::Centre);
        }
        QVERIFY(sameRect(boxMm(t, "txtAnnotazioni"), QRectF(12, noteTop, 82, 3.8)));
        QVERIFY(sameRect(boxMm(t, "txtDataRil"), QRectF(41.4, issuedTop, 22.2, 3.0)));
        QVERIFY(sameRect(boxMm(t, "txtDataScade"), QRectF(41.4, expiresTop, 22.2, 3.0)));
        // No text object wraps, and none has expressions set, in any style.
        for (const Report::Object& o : t.objects)
            if (o.kind == Report::ObjectKind::Text) {
                QVERIFY2(!o.wordWrap, qPrintable(o.name));
                QVERIFY2(!o.expressions, qPrintable(o.name));
            }
    }

    // --- Sheet -------------------------------------------------------------

    void sheetHasNineCardsInThreeRows()
    {
        Report::Template sheet = sheetDesign();
        QList<CardFace> faces(SheetSlots, face());
        // All nine slots get the same padded face, rendered as a single landscape page.
        fillSheet(sheet, faces);
        const QImage img = renderOnly(sheet);
        QCOMPARE(img.size(), QSize(2970, 2100));  // A4 landscape
        // Slot s uses column (s - 1) % 3 and row (s - 1) / 3; slot 5 therefore sits at 105, 75.
        // The horizontal gaps are 9 and 8 mm, the vertical ones 11 mm.
        const double lefts[] = {10, 105, 199};
        const double tops[] = {10, 75, 140};
        for (int slot = 1; slot <= SheetSlots; ++slot) {
            const double left = lefts[(slot - 1) % 3], top = tops[(slot - 1) / 3];
            // Starting 5 mm before the expected edge skips the neighbouring card's ink: slot 2's
            // scan starts at 100 mm, past slot 1's right edge at 96.
            const double across = darkAcross(img, top + 40, left - 5);
            const double down = darkDown(img, left + 5, top - 5);
            QVERIFY2(qAbs(across - left) <= 0.3, qPrintable(QStringLiteral("slot %1: %2").arg(slot).arg(across)));
            QVERIFY2(qAbs(down - top) <= 0.3, qPrintable(QStringLiteral("slot %1: %2").arg(slot).arg(down)));
            QVERIFY(near(img.pixel(px(left + 70), px(top + 1.5)), Navy));
            // Nothing in the gap to the right of the card and below it.
            QVERIFY(!inkIn(img, QRectF(left + 86.5, top + 2, 5, 50)));
            QVERIFY(!inkIn(img, QRectF(left + 2, top + 54.5, 80, 5)));
        }
    }

    void sheetSlotsAreCopiesOfSlotA()
    {
        const Report::Template sheet = sheetDesign();
        // The report is named "Tesserini", the name the print screen test expects from the
        // printer.
        QCOMPARE(sheet.page.sizeMm(), QSizeF(297, 210));
        QCOMPARE(sheet.name, QStringLiteral("Tesserini"));
        // The nine outlines come first, then the contents.
        for (int slot = 1; slot <= SheetSlots; ++slot)
            QCOMPARE(sheet.objects.at(std::size_t(slot - 1)).name, QStringLiteral("shpTessera") + slotSuffix(slot));
        QStringList slotA;
        for (const Report::Object& o : sheet.objects)
            if (o.name.endsWith(QLatin1String("_A")))
                slotA << o.name.chopped(2);
        // Slot A has 18 objects, and the total is 18 per slot, so there are no objects outside the
        // slots.
        QCOMPARE(slotA.size(), 18);
        QCOMPARE(int(sheet.objects.size()), 18 * SheetSlots);
        for (int slot = 2; slot <= SheetSlots; ++slot)
            for (const QString& base : slotA) {
                // Each copy must equal slot A's box moved by slotOffsetMm for its slot.
                const QRectF expected = boxMm(sheet, base + QStringLiteral("_A")).translated(slotOffsetMm(slot));
                QVERIFY2(sameRect(boxMm(sheet, base + slotSuffix(slot)), expected),
                         qPrintable(base + slotSuffix(slot)));
            }
        // Slot 5 sits in the middle: centred across (148 against 148.5) and
        // the middle row down (102 against 105).
        const QRectF middle = boxMm(sheet, QStringLiteral("shpTessera_E"));
        QVERIFY(sameRect(middle, QRectF(105, 75, 86, 54)));
        // The middle card's centre is at 148 mm across against the page's 148.5, and at 102 mm
        // down against 105.
        QVERIFY(qAbs(middle.center().x() - 297 / 2.0) <= 1);
        QVERIFY(qAbs(middle.center().y() - 210 / 2.0) <= 3);
    }

    void shortSheetHoldsOnlyItsCards()
    {
        // A sheet built for 4 cards holds slots A to D only.
        Report::Template sheet = sheetDesign(4);
        QVERIFY(sheet.hasObject(QStringLiteral("txtDataScade_D")));
        QVERIFY(!sheet.hasObject(QStringLiteral("shpTessera_E")));
        // Extra faces beyond the built slots are ignored.
        fillSheet(sheet, QList<CardFace>(SheetSlots, face()));  // more faces than slots: the rest is ignored
        const QImage img = renderOnly(sheet);
        // Scanning column 15 mm from 66 mm, just below slot A's bottom at 64, must reach slot D's
        // top at 75.
        QVERIFY(qAbs(darkDown(img, 15, 66) - 75) <= 0.3);  // slot D
        // This area, from 100 mm across and 70 mm down, runs exactly to the page's far corner and
        // covers every position from slot E on.
        QVERIFY(!inkIn(img, QRectF(100, 70, 197, 140)));   // nothing from E on
    }

    // --- Filling -----------------------------------------------------------

    void fillingTrimsEveryText()
    {
        Report::Template card = singleCardDesign();
        // Every organization and member text arrives trimmed, and the two titles hold their fixed
        // labels.
        fillSingleCard(card, face());
        const std::pair<const char*, const char*> expected[] = {
            {"txtAssociazione", "Circolo Remiero"},
            {"txtSottotitolo01", "Via Roma 1, Pavia"},
            {"txtSottotitolo02", "Tel. 0382 123456"},
            {"txtAnnotazioni", "Tessera personale"},
            {"txtTesserato", "Rossi Mario"},
            {"txtCarica", "Presidente"},
            {"txtNumTessera", "42"},
            {"txtDataRil", "01/02/2024"},
            {"txtDataScade", "31/12/2024"},
            {"titDataRil", "Data rilascio:"},
            {"titDataScade", "Data scadenza:"},
        };
        for (const auto& [name, text] : expected)
            QCOMPARE(card.object(QLatin1String(name)).text, QString::fromUtf8(text));
    }

    void memberComesFromTheFirstFiveFields()
    {
        CardFace f = face();
        // Only the five named fields are used; "Note" is ignored.
        f.setMember(memberRecord({{"Tesserato", " Bianchi Anna "},
                                  {"Carica", "Socia "},
                                  {"NumTessera", " 7"},
                                  {"DataRil", "02/01/2025"},
                                  {"DataScade", "31/12/2025"},
                                  {"Note", "altro"}}));
        QCOMPARE(f.member, QStringLiteral("Bianchi Anna"));
        QCOMPARE(f.office, QStringLiteral("Socia"));
        QCOMPARE(f.cardNumber, QStringLiteral("7"));
        QCOMPARE(f.issued, QStringLiteral("02/01/2025"));
        QCOMPARE(f.expires, QStringLiteral("31/12/2025"));
        // The organization part is left exactly as it was, blanks included; trimming happens only
        // when the card is filled.
        QCOMPARE(f.association, QStringLiteral("  Circolo Remiero "));  // the organization stays
    }

    void missingPicturesPrintThePlaceholders()
    {
        Report::Template card = singleCardDesign();
        CardFace blank = face();
        // With no photo and no logo, filling assigns the two placeholder pictures.
        fillSingleCard(card, blank);  // no photo, no logo
        QCOMPARE(card.object(QStringLiteral("imgFoto")).picture, placeholderPortrait());
        QCOMPARE(card.object(QStringLiteral("imgLogo")).picture, placeholderLogo());
        QImage img = renderOnly(card);
        // The portrait's background near the photo box's corner, the gold
        // star in the middle of the logo box.
        QVERIFY(near(img.pixel(px(15), px(29)), QColor(0xE4, 0xE9, 0xEF), 12));
        QVERIFY(near(img.pixel(px(83.2), px(44.9)), QColor(0xC8, 0x9B, 0x2C)));

        // A real photo and logo take their places.
        blank.photo = filled(QSize(157, 174), Qt::green);
        blank.logo = filled(QSize(119, 118), Qt::red);
        fillSingleCard(card, blank);
        img = renderOnly(card);
        QVERIFY(near(img.pixel(px(15), px(29)), Qt::green));
        QVERIFY(near(img.pixel(px(83.2), px(44.9)), Qt::red));
    }

    void clearedAndPlaceholderMembers()
    {
        CardFace f = face();
        // With the member cleared, the page holds only the four organization texts and the two
        // titles, in that order, so empty texts produce no text item.
        f.clearMember();
        Report::Template card = singleCardDesign();
        fillSingleCard(card, f);
        Report::Prepared prepared = card.prepare();
        QCOMPARE(textsOf(prepared.pages.first()),
                 (QStringList{"Circolo Remiero", "Via Roma 1, Pavia", "Tel. 0382 123456", "Tessera personale",
                              "Data rilascio:", "Data scadenza:"}));
        // The empty member part shows no ink where the texts would be.
        const QImage img = Report::renderPage(prepared.pages.first(), Dpi);
        // The two areas cover the name and office line and the card number line.
        QVERIFY(!inkIn(img, QRectF(40.5, 25.2, 54, 8.5)));
        QVERIFY(!inkIn(img, QRectF(40.5, 33.9, 30, 3.3)));

        // The two dates share one placeholder text, so it appears twice while the other three
        // appear once.
        f.setMemberPlaceholders();
        fillSingleCard(card, f);
        prepared = card.prepare();
        const QStringList texts = textsOf(prepared.pages.first());
        for (const QString& placeholder : {MemberPlaceholder, OfficePlaceholder, CardNumberPlaceholder})
            QVERIFY2(texts.contains(placeholder), qPrintable(placeholder));
        QCOMPARE(texts.count(DatePlaceholder), 2);
    }

    void longNameIsCutAtTheBoxEdge()
    {
        CardFace f = face();
        f.member = QStringLiteral("Bartolomeo Massimiliano Giovanbattista De Santis Castelfranchi");
        // Clearing the office leaves the space below the name empty, so any wrapped second line
        // would show up there.
        f.office.clear();
        Report::Template card = singleCardDesign();
        fillSingleCard(card, f);
        const QImage img = renderOnly(card);
        const QRectF name(40, 25, 55, 4);
        // The line runs to the box's right edge (a wrapped first line would
        // stop at a word well before it) and not beyond it.
        QVERIFY(inkIn(img, QRectF(name.right() - 1.5, name.top(), 1.4, name.height())));
        // A strip 0.2 to 0.8 mm past the box's right edge must be blank, so the line is clipped at
        // the edge.
        QVERIFY(!inkIn(img, QRectF(name.right() + 0.2, name.top(), 0.6, name.height())));
        // No second line below the box, where the office would be.
        QVERIFY(!inkIn(img, QRectF(name.left(), name.bottom() + 0.2, name.width(), 4)));
    }
};

// Creates the application object and runs every private slot in order; the moc include is needed
// because the test class is declared in this file.
QTEST_MAIN(TestCards)
#include "tst_cards.moc"
