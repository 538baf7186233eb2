// Address labels: the sheets, each centred on A4; the label of a member; who
// gets one; and the printed pages, where every label's text stays inside its
// label and a text too long for it is cut at its inner edge.

#include "members/addresslabels.h"
#include "members/membersfixture.h"
#include "support/pageink.h"

#include <QTemporaryDir>
#include <QtTest>

// The temporary folder lives as long as the test object, so the path handed to AppDir::set stays
// valid through every test function. The archive that writeMembers fills and membersPath names
// sits in that folder.
class TestAddressLabels : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Runs once, before any test function, so every test reads and writes its archive inside the
    // temporary folder rather than a real data folder.
    void initTestCase() { AppDir::set(m_dir.path()); }

    void sheetsAreCentredOnA4_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        // Each row gives a sheet's label size in millimetres and its grid. For example, 3x8 means
        // 3 columns by 8 rows, so perSheet is 24 labels of 70 by 37 mm.
        QTest::newRow("3x8") << "3x8" << 70.0 << 37.0 << 3 << 8;
        QTest::newRow("3x7") << "3x7" << 70.0 << 42.3 << 3 << 7;
        QTest::newRow("2x7") << "2x7" << 99.1 << 38.1 << 2 << 7;
    }
    void sheetsAreCentredOnA4()
    {
        QFETCH(QString, name);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, columns);
        QFETCH(int, rows);
        const addresslabels::SheetFormat* format = addresslabels::findFormat(name);
        QVERIFY(format);
        QCOMPARE(format->width, width);
        QCOMPARE(format->height, height);
        QCOMPARE(format->perSheet(), columns * rows);
        // Centring is checked by mirroring the first slot's left and top against the last slot's
        // right and bottom on A4 (210 by 297 mm). For 3x8, 3 × 70 mm fills the full 210 mm width.
        // The mirror check, the non-negative check and the no-overlap check together leave zero
        // side margins there.
        const QRectF first = format->labelRect(0), last = format->labelRect(columns * rows - 1);
        QCOMPARE(first.size(), QSizeF(width, height));
        QVERIFY(qFuzzyCompare(first.left(), 210 - last.right()));
        QVERIFY(qFuzzyCompare(first.top(), 297 - last.bottom()));
        QVERIFY(first.left() >= 0 && first.top() >= 0);
        // Labels never overlap: the next one along a row starts where this one ends or later.
        QVERIFY(format->labelRect(1).left() >= first.right() - 1e-9);
        // Slot index `columns` is taken as the first label of the second row, so slots are
        // numbered across a row before going down. The 1e-9 tolerance absorbs floating-point
        // rounding at shared edges.
        QVERIFY(format->labelRect(columns).top() >= first.bottom() - 1e-9);
        // A name not in the list of sheets gives a null pointer.
        QVERIFY(!addresslabels::findFormat(QStringLiteral("4x10")));
    }

    void labelOfAMember_data()
    {
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("town");
        QTest::newRow("with province") << "RM"
                                       << "00100 ROMA (RM)";
        // A province of only blanks counts as missing, so the town line gets no bracketed
        // province.
        QTest::newRow("without province") << "  "
                                          << "00100 ROMA";
    }
    void labelOfAMember()
    {
        QFETCH(QString, province);
        QFETCH(QString, town);
        const Record member = memberRecord({{"Tesserato", " ROSSI MARIO "},
                                            {"IndirizzoRes", "VIA ROMA 1"},
                                            {"CapRes", "00100"},
                                            {"ComuneRes", "ROMA"},
                                            {"ProvRes", province}});
        // The name's surrounding blanks are trimmed: " ROSSI MARIO " becomes "ROSSI MARIO". The
        // third line joins postcode, town and, when present, the province in brackets.
        QCOMPARE(addresslabels::labelLines(member), (QStringList{"ROSSI MARIO", "VIA ROMA 1", town}));
    }

    // Every member not annulled, in archive order; those without an address
    // left out and counted; chosen positions in the order given.
    void whoGetsALabel()
    {
        // B's address is only blanks, so B counts as having no address.
        writeMembers({{{"Tesserato", "A"}, {"IndirizzoRes", "VIA 1"}},
                      {{"Tesserato", "B"}, {"IndirizzoRes", "  "}},
                      {{"Tesserato", "C"}, {"IndirizzoRes", "VIA 3"}},
                      {{"Tesserato", "D"}, {"IndirizzoRes", "VIA 4"}}});
        {
            // The inner scope closes this Archive before the selections below open the same file.
            // Position 3 is C, as membersAt below shows that positions count from 1. C is marked
            // annulled.
            Archive archive(membersPath(), members::recordLayout());
            Record annulled = archive.read(3);
            annulled.setFlag(u"Annullata", true);
            archive.overwrite(3, annulled);
        }
        const auto names = [](const addresslabels::Selection& s) {
            QStringList first;
            for (const QStringList& label : s.labels)
                first << label.first();
            return first;
        };
        // A gets a label, B has no address and is counted, C is annulled and left out silently,
        // and D gets a label.
        const addresslabels::Selection all = addresslabels::allMembers(membersPath());
        QCOMPARE(names(all), (QStringList{"A", "D"}));
        QCOMPARE(all.withoutAddress, 1);
        QCOMPARE(addresslabels::withoutAddressMessage(all.withoutAddress),
                 QStringLiteral("1 soci senza indirizzo non sono stati inclusi."));
        // A count of zero gives an empty message, so there is nothing to tell the user.
        QCOMPARE(addresslabels::withoutAddressMessage(0), QString());
        // Positions are taken in the order given: 4 is D, 1 is A and 2 is B. B has no address and
        // only adds to the count.
        const addresslabels::Selection chosen = addresslabels::membersAt(membersPath(), {4, 1, 2});
        QCOMPARE(names(chosen), (QStringList{"D", "A"}));
        QCOMPARE(chosen.withoutAddress, 1);
    }

    // The labels from the chosen first slot on; each label's ink inside the
    // label less its padding; nothing outside the labels used.
    void textStaysInsideItsLabel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("start");
        QTest::newRow("3x8 from 2") << "3x8" << 2;
        QTest::newRow("3x7 from 1") << "3x7" << 1;
        QTest::newRow("2x7 from 14") << "2x7" << 14;
    }
    void textStaysInsideItsLabel()
    {
        QFETCH(QString, name);
        QFETCH(int, start);
        const addresslabels::SheetFormat& format = *addresslabels::findFormat(name);
        const QString longText = QStringLiteral("BIANCHI ANNA MARIA CON UN NOME CHE NON STA IN NESSUNA ETICHETTA");
        QList<QStringList> labels;
        // Even indices get a short label and odd ones an overlong one, so every other slot checks
        // that text is cut.
        for (int i = 0; i < format.perSheet(); ++i)
            labels << (i % 2 ? QStringList{longText, QStringLiteral("VIALE DELLE INDUSTRIE DI PROVINCIA 123 SCALA B"),
                                           QStringLiteral("20100 MILANO (MI)")}
                             : QStringList{QStringLiteral("ROSSI MARIO"), QStringLiteral("VIA ROMA 1"),
                                           QStringLiteral("00100 ROMA (RM)")});
        // start is a 1-based slot on the first sheet. For "3x8 from 2", 24 labels fill slots 2 to
        // 24 and the last spills onto a second page. For "2x7 from 14", only slot 14 is free on
        // page one and the other 13 labels go to page two.
        const Report::Prepared pages = addresslabels::labelPages(format, labels, start);
        QCOMPARE(pages.pages.size(), start == 1 ? 1 : 2);
        int placed = 0;
        for (int page = 0; page < pages.pages.size(); ++page) {
            const QImage img = Report::renderPage(pages.pages.at(page), PageDpi);
            // rest is a copy in which each used label is painted white. Any ink left afterwards
            // was drawn outside the labels used.
            QImage rest = img;
            // Only the first page skips to the chosen slot, converted to a 0-based index. Later
            // pages fill from slot 0.
            const int firstSlot = page == 0 ? start - 1 : 0;
            for (int slot = firstSlot; slot < format.perSheet() && placed < labels.size(); ++slot, ++placed) {
                const QRectF label = format.labelRect(slot);
                // Inside the padding, give or take the pixel the clip edge falls in.
                const QRectF inside =
                    label.adjusted(addresslabels::PaddingMm - 0.1, 1, 0.1 - addresslabels::PaddingMm, -1);
                const QRectF ink = inkIn(img, label);
                QVERIFY2(!ink.isEmpty(), qPrintable(QStringLiteral("slot %1 empty").arg(slot + 1)));
                QVERIFY2(inside.contains(ink), qPrintable(QStringLiteral("slot %1: ink %2,%3 %4x%5")
                                                              .arg(slot + 1)
                                                              .arg(ink.x())
                                                              .arg(ink.y())
                                                              .arg(ink.width())
                                                              .arg(ink.height())));
                // A long line is cut at the inner edge: it reaches it.
                if (placed % 2)
                    QVERIFY2(ink.right() > inside.right() - 2, qPrintable(QStringLiteral("slot %1").arg(slot + 1)));
                // The whole label rectangle is whitened, bounded by the image size so no pixel
                // outside the page is written.
                for (int y = px(label.top()); y < px(label.bottom()) && y < rest.height(); ++y)
                    for (int x = px(label.left()); x < px(label.right()) && x < rest.width(); ++x)
                        rest.setPixel(x, y, qRgb(255, 255, 255));
            }
            QVERIFY2(inkIn(rest, QRectF(0, 0, 210, 297)).isEmpty(), "ink outside the labels used");
        }
        // Every label was placed somewhere across the pages.
        QCOMPARE(placed, labels.size());
    }

    // A town of many words is written smaller and shows whole; a short line
    // keeps the labels' size; a line too long even at the smallest size is cut.
    void aLongLineIsWrittenSmaller()
    {
        // This town is too long for the normal size but fits at 7 points or more.
        const QString town = QStringLiteral("42100 CASTELNUOVO DI GARFAGNANA (LU)");
        const QString endless = QStringLiteral("BIANCHI ANNA MARIA CON UN NOME CHE NON STA IN NESSUNA ETICHETTA");
        const Report::Prepared pages =
            addresslabels::labelPages(*addresslabels::findFormat(QStringLiteral("3x8")),
                                      {{QStringLiteral("ROSSI MARIO"), QStringLiteral("VIA ROMA 1"), town},
                                       {endless, QStringLiteral("VIA ROMA 1")}},
                                      1);
        QHash<QString, double> sizes;
        for (const Report::Primitive& p : pages.pages.first().items)
            if (p.kind == Report::Primitive::Text)
                sizes[p.text] += p.pointSize;
        QCOMPARE(sizes.value(QStringLiteral("ROSSI MARIO")), 10.0);
        QVERIFY2(sizes.value(town) < 10 && sizes.value(town) >= 7, qPrintable(QString::number(sizes.value(town))));
        // A line too long even at the smallest size stays at exactly 7 points and is cut instead.
        QCOMPARE(sizes.value(endless), 7.0);
        // Whole: its ink ends before the label's inner edge.
        const QRectF label = addresslabels::findFormat(QStringLiteral("3x8"))->labelRect(0);
        const QImage img = Report::renderPage(pages.pages.first(), PageDpi);
        // Slot 0 holds the town line. Its ink stopping 0.3 mm short of the inner edge shows it was
        // shrunk to fit, not cut.
        QVERIFY(inkIn(img, label).right() < label.right() - addresslabels::PaddingMm - 0.3);
    }
};

QTEST_MAIN(TestAddressLabels)
#include "tst_addresslabels.moc"
