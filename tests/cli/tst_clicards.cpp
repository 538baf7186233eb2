// norvalis-cli cards and labels: the PDFs they write from a member archive,
// and how they refuse what they cannot do.
#include "cards/cardsettings.h"
#include "testsupport.h"
#include "members/memberphoto.h"
#include "members/membersfixture.h"
#include "cli/clirunner.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Result = CliResult;

// Thin wrapper so the tests read pageCount(pdf).
int pageCount(const QByteArray& pdf)
{
    return pdfPageCount(pdf);
}

// 254 dots per inch divided by 25.4 mm per inch is exactly 10 pixels per millimetre, which px
// relies on.
constexpr double Dpi = 254;  // 10 pixels per millimetre
int px(double millimetres)
{
    // Converts millimetres to pixels at that resolution, e.g. 12.5 mm becomes pixel 125 and 73.2
    // mm becomes 732.
    return qRound(millimetres * 10);
}

// One page of the PDF as poppler draws it; null when pdftoppm is missing.
QImage renderPdf(const QString& pdf, int page, const QString& folder)
{
    // Without pdftoppm an empty QImage is returned, and callers skip their pixel checks on isNull.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        return {};
    const QString prefix = folder + QStringLiteral("/pagina");
    // -f and -l restrict output to the one page, and -singlefile writes prefix.png with no page
    // suffix. The exit status is ignored: if nothing was written, loading the missing png gives a
    // null image.
    QProcess::execute(QStringLiteral("pdftoppm"), {"-r", QString::number(Dpi), "-png", "-f", QString::number(page),
                                                   "-l", QString::number(page), "-singlefile", pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

bool isDark(QRgb p)
{
    // Dark means a grey level below 128, the lower half of 0..255.
    return qGray(p) < 128;
}
bool near(QRgb p, QColor c, int tol = 40)
{
    // Each channel must lie strictly within tol of the expected colour; 40 absorbs anti-aliasing
    // and compression.
    return qAbs(qRed(p) - c.red()) < tol && qAbs(qGreen(p) - c.green()) < tol && qAbs(qBlue(p) - c.blue()) < tol;
}
double darkAcross(const QImage& img, double yMm, double fromMm)
{
    // Walks row yMm rightward from fromMm and returns the first dark pixel in millimetres, e.g.
    // pixel 100 gives 10.0. It returns -1 if the row has no dark pixel.
    for (int x = px(fromMm); x < img.width(); ++x)
        if (isDark(img.pixel(x, px(yMm))))
            return x / 10.0;
    return -1;
}
double darkDown(const QImage& img, double xMm, double fromMm)
{
    // Same scan down column xMm, giving the first dark row in millimetres, or -1.
    for (int y = px(fromMm); y < img.height(); ++y)
        if (isDark(img.pixel(px(xMm), y)))
            return y / 10.0;
    return -1;
}

QImage filled(QColor colour)
{
    // A photo-sized image of one flat colour, so sampling a pixel shows which image landed there.
    QImage image(157, 174, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A4 in PDF points, as pdfMediaBoxes reports each page's size.
const QSize A4Landscape(842, 595), A4Portrait(595, 842);

}  // namespace

// m_dir holds one archive of ten members, with a photo and a logo, shared by every test. Only
// addressLabels writes a second archive elsewhere.
class TestCliCards : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString pdfPath() const { return m_dir.filePath(QStringLiteral("tessere.pdf")); }

private slots:
    void initTestCase()
    {
        // AppDir is pointed at m_dir before writing, so the archive, organization, photo and logo
        // below go there.
        AppDir::set(m_dir.path());
        QList<MemberFields> members;
        // Ten members with NumTessera 1 to 10, so positions 1 to 10 are valid and 11 is past the
        // end.
        for (int i = 1; i <= 10; ++i)
            members.push_back({{"Tesserato", QStringLiteral("Socio %1").arg(i)}, {"NumTessera", QString::number(i)}});
        writeMembers(members);
        QVERIFY(Cards::saveOrganization({QStringLiteral("Circolo"), QStringLiteral("Via Po 1"), {}, {}}));
        // Only member 2 has a photo (green) and the logo is red, so either colour in a render
        // identifies its source.
        QVERIFY(members::writePhoto(2, filled(Qt::green)));
        QVERIFY(Cards::saveLogo(filled(Qt::red)));
    }
    // Removing the PDF means every check sees only what the current run wrote.
    void init() { QFile::remove(pdfPath()); }

    void sheetsOfNine_data()
    {
        QTest::addColumn<QString>("positions");
        QTest::addColumn<int>("pages");
        QTest::newRow("one card") << "1" << 1;
        QTest::newRow("a full sheet") << "1,2,3,4,5,6,7,8,9" << 1;
        QTest::newRow("ten: a second sheet") << "1,2,3,4,5,6,7,8,9,10" << 2;
        // Repeating a position prints the same member three times and still fits on one sheet.
        QTest::newRow("the same member again") << "2,2,2" << 1;
        // Nineteen positions at nine per sheet need three sheets: 9 + 9 + 1.
        QTest::newRow("nineteen") << "10,9,8,7,6,5,4,3,2,1,1,2,3,4,5,6,7,8,9" << 3;
    }
    void sheetsOfNine()
    {
        QFETCH(QString, positions);
        QFETCH(int, pages);
        const Result r = runCommand(m_dir.path(), {"cards", "--out", pdfPath(), "--sheet", positions});
        QVERIFY2(r.status == 0, r.err.constData());
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        const QByteArray pdf = fileBytes(pdfPath());
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(pageCount(pdf), pages);
        // Every sheet comes out A4 landscape, one box per page.
        QCOMPARE(pdfMediaBoxes(pdf), QList<QSize>(pages, A4Landscape));
    }

    // The program itself: a GUI application of its own draws the cards.
    void lastSheetHoldsTheCardsLeft()
    {
        // Ten positions put the tenth (member 2) alone on the second sheet.
        const Result r = runCli(m_dir.path(), {"cards", "--out", pdfPath(), "--sheet", "1,2,3,4,5,6,7,8,9,2"});
        QCOMPARE(r.status, 0);
        const QImage last = renderPdf(pdfPath(), 2, m_dir.path());
        if (last.isNull())
            QSKIP("pdftoppm not installed");
        // 297 x 210 mm at 10 px/mm is 2970 x 2100 pixels, with one pixel allowed for rounding.
        QVERIFY(qAbs(last.width() - 2970) <= 1 && qAbs(last.height() - 2100) <= 1);  // landscape
        // The first dark pixel on the 50 mm row is the card's edge at the 10 mm margin.
        QVERIFY(qAbs(darkAcross(last, 50, 0) - 10) <= 0.3);
        QVERIFY(near(last.pixel(px(15), px(29)), Qt::green));  // member 2's photo in slot A
        // Nothing dark from 100 mm rightward, so the rest of that row of slots is empty.
        QCOMPARE(darkAcross(last, 50, 100), -1.0);             // nothing in slots B and C
        QCOMPARE(darkDown(last, 15, 66), -1.0);                // nor in the rows below
    }

    void singleCardAtTheOffsets_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QSize>("paper");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        // Expected card corner in mm. The defaults are 10 and 10; --top 5 --left -3 gives left 7
        // and top 15; "2,5" with a decimal comma gives left 12.5.
        QTest::newRow("no offsets") << QStringList{} << A4Portrait << 10.0 << 10.0;
        QTest::newRow("top 5, left -3") << QStringList{"--top", "5", "--left", "-3"} << A4Portrait << 7.0 << 15.0;
        QTest::newRow("landscape, decimal comma")
            << QStringList{"--landscape", "--left", "2,5"} << A4Landscape << 12.5 << 10.0;
    }
    void singleCardAtTheOffsets()
    {
        QFETCH(QStringList, options);
        QFETCH(QSize, paper);
        QFETCH(double, left);
        QFETCH(double, top);
        const Result r = runCommand(m_dir.path(), QStringList{"cards", "--single", "2", "--out", pdfPath()} + options);
        QVERIFY2(r.status == 0, r.err.constData());
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        const QByteArray pdf = fileBytes(pdfPath());
        QCOMPARE(pageCount(pdf), 1);
        QCOMPARE(pdfMediaBoxes(pdf), QList<QSize>{paper});

        const QImage img = renderPdf(pdfPath(), 1, m_dir.path());
        if (img.isNull())
            QSKIP("pdftoppm not installed");
        // Row top+40 mm must first turn dark at the left edge, within 0.3 mm (3 pixels). The
        // failure message shows what was found.
        QVERIFY2(qAbs(darkAcross(img, top + 40, 0) - left) <= 0.3,
                 qPrintable(QString::number(darkAcross(img, top + 40, 0))));
        // Column left+5 mm must first turn dark at the top edge, with the same tolerance.
        QVERIFY2(qAbs(darkDown(img, left + 5, 0) - top) <= 0.3,
                 qPrintable(QString::number(darkDown(img, left + 5, 0))));
        // The member's photo and the saved logo, where the card puts them.
        QVERIFY(near(img.pixel(px(left + 5), px(top + 19)), Qt::green));
        // The logo sits 73.2 mm right and 34.9 mm down from the card's corner; with no offsets
        // that is pixel (832, 449).
        QVERIFY(near(img.pixel(px(left + 73.2), px(top + 34.9)), Qt::red));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");  // OUT stands for the PDF's path
        // When true, the command runs on an empty folder so that a missing archive can be checked.
        QTest::addColumn<bool>("emptyDataDir");
        QTest::addColumn<int>("status");
        // Status 2 marks a malformed command line; status 1 marks a valid request that fails at
        // run time, such as position 11 or a missing archive.
        QTest::newRow("no --out") << QStringList{"cards", "--sheet", "1"} << false << 2;
        QTest::newRow("neither --sheet nor --single") << QStringList{"cards", "--out", "OUT"} << false << 2;
        QTest::newRow("both") << QStringList{"cards", "--out", "OUT", "--sheet", "1", "--single", "2"} << false << 2;
        QTest::newRow("offset not a number")
            << QStringList{"cards", "--out", "OUT", "--single", "1", "--top", "abc"} << false << 2;
        QTest::newRow("offset without value")
            << QStringList{"cards", "--out", "OUT", "--single", "1", "--left"} << false << 2;
        QTest::newRow("position 0") << QStringList{"cards", "--out", "OUT", "--single", "0"} << false << 2;
        QTest::newRow("hole in the list") << QStringList{"cards", "--out", "OUT", "--sheet", "1,,2"} << false << 2;
        QTest::newRow("offsets on a sheet")
            << QStringList{"cards", "--out", "OUT", "--sheet", "1", "--top", "2"} << false << 2;
        QTest::newRow("unknown option") << QStringList{"cards", "--out", "OUT", "--single", "1", "--colour"} << false
                                        << 2;
        QTest::newRow("position past the last record")
            << QStringList{"cards", "--out", "OUT", "--sheet", "1,11"} << false << 1;
        QTest::newRow("no archive") << QStringList{"cards", "--out", "OUT", "--single", "1"} << true << 1;
        QTest::newRow("PDF in a missing folder")
            << QStringList{"cards", "--out", "/nonexistent/norvalis/tessere.pdf", "--single", "1"} << false << 1;
        QTest::newRow("labels without --out") << QStringList{"labels", "--format", "3x8"} << false << 2;
        QTest::newRow("labels on an unknown sheet")
            << QStringList{"labels", "--out", "OUT", "--format", "4x10"} << false << 2;
        QTest::newRow("labels from slot 0") << QStringList{"labels", "--out", "OUT", "--start", "0"} << false << 2;
        QTest::newRow("labels past the sheet")
            << QStringList{"labels", "--out", "OUT", "--format", "3x8", "--start", "25"} << false << 2;
        QTest::newRow("labels without archive") << QStringList{"labels", "--out", "OUT"} << true << 1;
    }
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, emptyDataDir);
        QFETCH(int, status);
        QTemporaryDir empty;
        const QString dataDir = emptyDataDir ? empty.path() : m_dir.path();
        // Only an argument that is exactly OUT is replaced, leaving paths that contain those
        // letters alone.
        arguments.replaceInStrings(QRegularExpression(QStringLiteral("^OUT$")), pdfPath());
        {
            QFile earlier(pdfPath());  // an earlier PDF stays as it was
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }

        const Result r = runCommand(dataDir, arguments);
        QCOMPARE(r.status, status);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.startsWith("norvalis-cli: "), r.err.constData());
        // Usage errors print the usage text; other failures print exactly one line.
        if (status == 2)
            QVERIFY(r.err.contains("Uso: norvalis-cli"));
        else
            QCOMPARE(r.err.count('\n'), 1);
        // No refusal may overwrite or truncate an existing PDF.
        QCOMPARE(fileBytes(pdfPath()), QByteArray("earlier"));
        // A command refused on the empty folder must not create a member archive there.
        QVERIFY(!QFileInfo::exists(QDir(empty.path()).filePath(QLatin1String(members::kFileName))));
    }

    // Address labels of every member not annulled, or of the renewal list;
    // members without an address counted on stderr.
    void addressLabels()
    {
        QTemporaryDir folder;
        // The second archive is written in its own folder, then AppDir goes back to m_dir so the
        // other tests still find theirs.
        AppDir::set(folder.path());
        QList<MemberFields> members;
        // Thirteen members with an address: numbers 1 and 2 expire on 01/01/2025, the rest in
        // 2030. One more member has no address and also expires in 2025.
        for (int i = 1; i <= 13; ++i)
            members.push_back({{"Tesserato", QStringLiteral("Socio %1").arg(i)},
                               {"IndirizzoRes", QStringLiteral("Via %1").arg(i)},
                               {"DataScade", i <= 2 ? "01/01/2025" : "31/12/2030"},
                               {"Preavviso", "0"}});
        members.push_back({{"Tesserato", "Senza indirizzo"}, {"DataScade", "01/01/2025"}, {"Preavviso", "0"}});
        writeMembers(members);
        AppDir::set(m_dir.path());

        Result r = runCommand(folder.path(), {"labels", "--format", "2x7", "--start", "2", "--out", pdfPath()});
        QVERIFY2(r.status == 0, r.err.constData());
        // The member without an address is reported on stderr, yet the exit status stays 0.
        QCOMPARE(r.err, QByteArray("1 soci senza indirizzo non sono stati inclusi.\n"));
        QCOMPARE(pdfMediaBoxes(fileBytes(pdfPath())), QList<QSize>(1, A4Portrait));
        r = runCommand(folder.path(), {"labels", "--format", "2x7", "--start", "3", "--out", pdfPath()});
        QCOMPARE(pageCount(fileBytes(pdfPath())), 2);

        // On 01/06/2025 the renewal list is members 1 and 2 plus the one without an address, so
        // one page is printed and one member is counted as skipped.
        r = runCommand(folder.path(), {"--today", "01/06/2025", "labels", "--renewals", "--out", pdfPath()});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QByteArray("1 soci senza indirizzo non sono stati inclusi.\n"));
        QCOMPARE(pageCount(fileBytes(pdfPath())), 1);
        // In 2020 no addressed member is on the renewal list, so the command exits 1 with a single
        // line.
        r = runCommand(folder.path(), {"--today", "01/06/2020", "labels", "--renewals", "--out", pdfPath()});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QByteArray("norvalis-cli: nessun socio con indirizzo da stampare\n"));
    }

    void helpNamesTheCommand()
    {
        const Result r = runCommand(m_dir.path(), {"--help"});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains("cards --out FILE.pdf --sheet POS[,POS]..."));
        QVERIFY(r.out.contains("cards --out FILE.pdf --single POS [--top MM] [--left MM] [--landscape]"));
        QVERIFY(r.out.contains("labels --out FILE.pdf [--format 3x8|3x7|2x7] [--start N] [--renewals]"));
    }
};

QTEST_MAIN(TestCliCards)
#include "tst_clicards.moc"
