// The deadline sheet: what each row prints from a record, the title, the
// footer with the clock's date and time, and the page as drawn.

#include "storage/dates.h"
#include "deadlines/deadlinesheet.h"
#include "deadlines/deadlinesfixture.h"
#include "testsupport.h"

#include <QTest>

using namespace Report;

namespace {

// px turns millimetres on the rendered page into pixel coordinates at that scale, for example
// px(10 + 24 + 3) = 370.
constexpr double Dpi = 254;  // 10 pixels per millimetre
int px(double millimetres)
{
    return qRound(millimetres * 10);
}

// Each channel may be up to 39 away from pure teal (0, 0x80, 0x80), so pixels at a label's edge
// still count but grey or black text does not.
bool isTeal(QRgb p)
{
    return qAbs(qRed(p) - 0) < 40 && qAbs(qGreen(p) - 0x80) < 40 && qAbs(qBlue(p) - 0x80) < 40;
}
// Dark pixels only, with teal excluded, so the teal label column does not count when looking for
// the rightmost text in a row.
bool isInk(QRgb p)
{
    return qGray(p) < 128 && !isTeal(p);
}

// The object name takes a two-digit, zero-padded number: k = 1 gives "txtCampo01", and label gives
// "titCampo01".
QString value(const Template& sheet, int k)
{
    return sheet.object(QStringLiteral("txtCampo%1").arg(k, 2, 10, QLatin1Char('0'))).text;
}
QString label(const Template& sheet, int k)
{
    return sheet.object(QStringLiteral("titCampo%1").arg(k, 2, 10, QLatin1Char('0'))).text;
}

}  // namespace

class TestDeadlineSheet : public QObject {
    Q_OBJECT
private slots:
    // The clock is fixed so the footer's date and time are known; cleanup clears it so later tests
    // do not inherit it.
    void init() { Clock::set(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9))); }
    void cleanup() { Clock::set({}); }

    void rowsFromRecord()
    {
        // The date is given as day/month/year and row 01 prints it with the month name, as "05
        // Marzo 2025".
        Record r = deadlineRecord("05/03/2025", "09:30",
                                  {{"Avviso", "3"},
                                   {"Pagatore", "Rossi Mario"},
                                   {"Officina", "Bonifico"},
                                   {"Costo", "12,50"},
                                   {"Note", "nota"}});
        r.setFlag(u"DaConfermare", true);
        Template sheet = DeadlineSheet::design();
        // Setting landscape first means the 210 by 297 check below can only pass if fill itself
        // turns the page to portrait A4.
        sheet.page.setOrientation(Orientation::Landscape);  // fill sets portrait
        DeadlineSheet::fill(sheet, r);
        QCOMPARE(sheet.page.sizeMm(), QSizeF(210, 297));
        QCOMPARE(sheet.object(QStringLiteral("txtTitolo")).text, QStringLiteral("SCHEDA SCADENZA PAGAMENTO"));
        QCOMPARE(sheet.object(QStringLiteral("txtCalce")).text,
                 QStringLiteral("Stampa eseguita in data 07/03/2025 alle ore 14:05:09"));
        // Only some rows are checked. Row 6 has no value in the record and prints empty, and rows
        // 21 and 24 print a single blank as both label and value.
        const QList<std::tuple<int, QString, QString>> expected = {
            {1, "Data scadenza:", "05 Marzo 2025"},
            {2, "Ora appuntamento:", "09:30"},
            {3, "Giorni preavviso:", "3"},
            {4, "Pagatore:", "Rossi Mario"},
            {6, "Numero tessera:", ""},
            {15, "Modalit\u00E0 di pagamento:", "Bonifico"},
            {16, "Importo in euro:", "12,50"},
            {18, "Note:", "nota"},
            {19, "Appuntamento da confermare:", "S\u00EC"},
            {20, "Pagamento effettuato:", "No"},
            {21, " ", " "},
            {24, " ", " "},
        };
        for (const auto& [k, l, v] : expected) {
            QCOMPARE(label(sheet, k), l);
            QCOMPARE(value(sheet, k), v);
        }
        QCOMPARE(sheet.previewButtons, StandardPreview | PreviewThumbnails | PreviewPageNavigation);
    }

    // A damaged flag leaves the screen's box unticked; row 01 takes its year
    // from Anno, and an empty day and month leave two blanks before it.
    void damagedFlagsAndEmptyDate()
    {
        QByteArray raw =
            deadlineRecord("05/03/2025", "09:30", {{"Giorno", ""}, {"Mese", ""}, {"Anno", "2026"}}).bytes();
        // The flag gets a length byte of 2 and then two bytes that are not a valid true value, and
        // Effettuata gets all zeros; both rows must print "No".
        place(raw, deadlines::recordLayout().field(u"DaConfermare").offset, bytes({0x02, 's', 0xEC}));
        place(raw, deadlines::recordLayout().field(u"Effettuata").offset, bytes({0x00, 0x00, 0x00}));
        // The rows are indexed from zero, so rows.at(18) is row 19 and rows.at(19) is row 20.
        const QList<InfoSheet::Row> rows = DeadlineSheet::rows(Record(deadlines::recordLayout(), raw));
        QCOMPARE(rows.size(), 24);
        QCOMPARE(rows.at(0).value, QStringLiteral("  2026"));
        QCOMPARE(rows.at(18).value, QStringLiteral("No"));
        QCOMPARE(rows.at(19).value, QStringLiteral("No"));
    }

    // The page as drawn: the logo, teal labels down to row 24, and a long
    // reason cut at the right edge of its row (10 + 60 + 128 mm).
    void drawnPage()
    {
        const QImage logo = InfoSheet::fixedLogo();
        QVERIFY(!logo.isNull());
        Template sheet = DeadlineSheet::design(logo);
        DeadlineSheet::fill(sheet,
                            deadlineRecord("05/03/2025", "09:30", {{"Dettagli", QString(250, QLatin1Char('W'))}}));
        const Prepared prepared = sheet.prepare();
        QCOMPARE(prepared.pages.size(), 1);
        const QImage img = renderPage(prepared.pages.first(), Dpi);
        // Rows start 24 mm below the 10 mm margin and are 10 mm apart, so row 24 sits at 24 + 230
        // = 254 mm. Row 25 would sit at 264 mm and must not be teal.
        QVERIFY(isTeal(img.pixel(px(20), px(10 + 24 + 3))));
        QVERIFY(isTeal(img.pixel(px(20), px(10 + 254 + 3))));
        QVERIFY(!isTeal(img.pixel(px(20), px(10 + 264 + 3))));
        // Row 14 lies at 24 + 13 × 10 = 154 mm; 3 mm down is inside its text.
        const int y = px(10 + 24 + 130 + 3);  // row 14
        int rightmost = -1;
        for (int x = 0; x < img.width(); ++x)
            if (isInk(img.pixel(x, y)))
                rightmost = x;
        QVERIFY(rightmost > px(190));
        // One pixel is 0.1 mm, so rightmost / 10 is in millimetres; 198.05 allows half a pixel
        // past the 198 mm row edge.
        QVERIFY(rightmost / 10.0 <= 198.05);
        // Every fifth pixel row in the logo's area is sampled, and any pixel with a grey below 230
        // counts, so the check passes only if an image was drawn there.
        int logoInk = 0;
        for (int x = px(13); x < px(30); ++x)
            for (int yy = px(13); yy < px(26); yy += 5)
                logoInk += qGray(img.pixel(x, yy)) < 230;
        QVERIFY(logoInk > 50);
    }
};

QTEST_MAIN(TestDeadlineSheet)
#include "tst_deadlinesheet.moc"
