// The weekly shift tables without windows: the record as it lies in the
// yearly archive (with its reserved block), the save checks, the search and
// its lines, and the printed table.

#include "storage/dates.h"
#include "output/resultlines.h"
#include "shifts/weeklyfixture.h"
#include "shifts/weeklysheet.h"
#include "storage/appdir.h"
#include "support/pageink.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QtTest>

#include <tuple>

namespace {

// The archive year used by every test; weekly::archivePath turns it into "2025.set" in the
// application directory and accepts the year with blanks around it, as the first check of
// recordBytes shows.
const QString Year = QStringLiteral("2025");

// Hundredths of a millimetre, to compare a template's geometry with the design.
int hundredths(double units)
{
    // Report::toMm gives millimetres from the template's own units; rounding to whole hundredths
    // compares a box with the design's decimal figures (157.8 becomes 15780) without
    // floating-point noise.
    return qRound(Report::toMm(units) * 100);
}

bool isRed(QRgb p)
{
    // A pixel counts as red only with a high red channel and low green and blue, so black text,
    // grey antialiasing and the three band fills of sheetDesign (all with green above 90) never
    // count.
    return qRed(p) > 160 && qGreen(p) < 90 && qBlue(p) < 90;
}

// Stems of the seven day columns, Monday first; the order matches the cellLefts columns of
// sheetDesign and the day-by-day order of the cells in the record.
const char* const Days[] = {"Lun", "Mar", "Mer", "Gio", "Ven", "Sab", "Dom"};

}  // namespace

// Each private slot is one Qt Test case; a slot ending in _data feeds its namesake one row at a
// time.
class TestWeeklyRules : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Every archive the tests write lands in the temporary directory, which lives as long as the
    // test object.
    void initTestCase() { AppDir::set(m_dir.path()); }
    // Runs after each test, so a clock fixed by one test (drawnPage) does not carry over into the
    // next.
    void cleanup() { Clock::set({}); }

    // A table with only its name and week; a fuller one: the times of rows
    // 1-8, the reserved block, the times of rows 9-12, then the worker
    // cells day by day, a cell of 41 characters cut to 40, the file names
    // before the descriptions.
    void recordBytes()
    {
        QCOMPARE(weekly::archivePath(" 2025 ").value(), m_dir.filePath("2025.set"));
        // The first table sets only name and week, so the rest of its record stays zero; the
        // second table covers trimming (" Sportello ", " Rossi "), an accented letter and the cut
        // of a 41-character cell.
        writeWeekly(Year, {weeklyTable("Turno", "05/05/2025", "11/05/2025"),
                           weeklyTable(" Sportello ", "12/05/2025", "18/05/2025",
                                       {{"Sede", "Citt\u00E0"},
                                        {"Disposizioni", "Chiavi"},
                                        {"Annotazioni", "Nessuna"},
                                        {"Inizio01", "08:00"},
                                        {"Fine08", "16:00"},
                                        {"Inizio09", "17:00"},
                                        {"Fine12", "23:00"},
                                        {"Lun01", " Rossi "},
                                        {"Lun02", "Bianchi"},
                                        {"Mar01", "Verdi"},
                                        {"Dom12", QString(41, QLatin1Char('N'))},
                                        {"File01", "turni.pdf"},
                                        {"Desc03", "sede"}})});
        const QByteArray file = fileContent(weekly::archivePath(Year).value());
        // Each record is 5841 bytes. Every field is a length byte followed by its full width: 51
        // bytes for the name, 11 for a date, 6 for a time, 41 for a cell. So 626 head bytes + 144
        // times + 3444 cells + 1506 attachments + the 121-byte reserved block make 5841.
        QCOMPARE(file.size(), 2 * 5841);

        // The expected record starts as all zeros, so the unused width after each text and every
        // unset field must be zero bytes in the file.
        QByteArray first(5841, '\0');
        place(first, 0, field("Turno", 50));
        place(first, 51, field("05/05/2025", 10));
        place(first, 62, field("11/05/2025", 10));
        QCOMPARE(file.left(5841), first);

        QByteArray second(5841, '\0');
        place(second, 0, field("Sportello", 50));
        place(second, 51, field("12/05/2025", 10));
        place(second, 62, field("18/05/2025", 10));
        // The à is the single byte 0xE0, its Latin-1 code, so each character takes one byte.
        place(second, 73, field("Citt\xE0", 50));
        place(second, 124, field("Chiavi", 250));
        place(second, 375, field("Nessuna", 250));
        // The times of rows 1 to 8 start at 626, six bytes apart, in start/end pairs; Fine08 is
        // the sixteenth time, at 626 + 15 × 6 = 716.
        place(second, 626, field("08:00", 5));
        place(second, 716, field("16:00", 5));
        // The reserved block fills 722 to 842, so row 9 starts at 843, and Fine12, the eighth time
        // after it, is at 843 + 7 × 6 = 885.
        place(second, 843, field("17:00", 5));
        place(second, 885, field("23:00", 5));
        // Worker cells run day by day from 891: Monday rows 1 to 12, then Tuesday. So Lun02 is at
        // 891 + 41 = 932 and Mar01 at 891 + 12 × 41 = 1383.
        place(second, 891, field("Rossi", 40));
        place(second, 932, field("Bianchi", 40));
        place(second, 1383, field("Verdi", 40));
        // Dom12 is the last of the 84 cells, at 891 + 83 × 41 = 4294; the 41 characters are cut to
        // 40, and the length byte says 40.
        place(second, 4294, field(QByteArray(40, 'N'), 40));
        // Three file names of 251 bytes start at 4335, then three descriptions, so Desc03 is at
        // 4335 + 5 × 251 = 5590 and the record ends at 5841.
        place(second, 4335, field("turni.pdf", 250));
        place(second, 5590, field("sede", 250));
        QCOMPARE(file.mid(5841), second);
    }

    // A record whose reserved block holds other bytes (another program, a
    // damaged file): its fields read as ever, the start of row 9 from offset
    // 843; stored again, in place or appended, the block is 121 zero bytes
    // and every field keeps its text.
    void reservedBlockIsWrittenAsZeros()
    {
        // Only Fine08 (716), Inizio09 (843), Dom01 (891 + 72 × 41 = 3843) and Desc03 are set by
        // hand around the reserved block.
        QByteArray stored(5841, '\0');
        place(stored, 0, field("Estate", 50));
        place(stored, 51, field("30/06/2025", 10));
        place(stored, 62, field("06/07/2025", 10));
        place(stored, 716, field("12:00", 5));
        // The 121 block bytes start like a time field, a length byte and "09:30", to show the
        // reader takes nothing from them.
        place(stored, 722, QByteArray(1, char(5)) + "09:30" + QByteArray(115, 'x'));
        place(stored, 843, field("08:00", 5));
        place(stored, 3843, field("Neri", 40));
        place(stored, 5590, field("foto", 250));
        QVERIFY(setFileContent(weekly::archivePath(Year).value(), stored));

        const Archive archive = weeklyArchive(Year);
        const Record table = archive.read(1);
        // Fine08 still comes from 716 and Inizio09 from 843, not from the "09:30" at 722.
        QCOMPARE(table.text(u"Fine08"), QStringLiteral("12:00"));
        QCOMPARE(table.text(u"Inizio09"), QStringLiteral("08:00"));
        QCOMPARE(table.text(u"Dom01"), QStringLiteral("Neri"));
        // Both write routes are covered: overwrite rewrites record 1 and append adds record 2,
        // from the same Record.
        archive.overwrite(1, table);
        archive.append(table);

        QByteArray zeroed = stored;
        // Only the block changes; every other byte survives the read and write, so both records in
        // the file equal the zeroed copy.
        place(zeroed, 722, QByteArray(121, '\0'));
        QCOMPARE(fileContent(weekly::archivePath(Year).value()), zeroed + zeroed);
        // The appended copy reads back with every screen field equal to the original's.
        for (const QString& name : weekly::screenFields())
            QCOMPARE(archive.read(2).text(name), table.text(name));
    }

    // Every field but the reserved block, from the name to the last description.
    void screenFields()
    {
        const QStringList fields = weekly::screenFields();
        // Six head fields, 24 times, 84 worker cells and three file/description pairs make 120;
        // none of them is the reserved block.
        QCOMPARE(fields.size(), 6 + 24 + 84 + 6);
        QCOMPARE(fields.first(), QStringLiteral("Nome"));
        // Fine08 is followed directly by Inizio09, so no field name covers the block; Lun12
        // followed by Mar01 shows the day-by-day order.
        QCOMPARE(fields.mid(fields.indexOf(QStringLiteral("Fine08")), 2), (QStringList{"Fine08", "Inizio09"}));
        QCOMPARE(fields.mid(fields.indexOf(QStringLiteral("Lun12")), 2), (QStringList{"Lun12", "Mar01"}));
        QCOMPARE(fields.last(), QStringLiteral("Desc03"));
        QVERIFY(!fields.contains(QString()));
    }

    // The name, then the start date, then the end date; the dates are not compared.
    void saveNeedsNameAndWeek_data()
    {
        // Each row holds the three typed texts and the field the check refuses, or an empty text
        // when saving is allowed.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("refused");
        // With all three empty only the name is reported: the checks stop at the first field that
        // fails.
        QTest::newRow("all empty: the name") << ""
                                             << ""
                                             << ""
                                             << "Nome";
        // A field holding only blanks counts as empty, for the name and for the start alike.
        QTest::newRow("name of blanks") << "   "
                                        << "05/05/2025"
                                        << "11/05/2025"
                                        << "Nome";
        QTest::newRow("no start") << "Turno"
                                  << ""
                                  << ""
                                  << "DataInizio";
        QTest::newRow("start of blanks") << "Turno"
                                         << "  "
                                         << "11/05/2025"
                                         << "DataInizio";
        QTest::newRow("no end") << "Turno"
                                << "05/05/2025"
                                << ""
                                << "DataFine";
        // An end before the start is accepted, and so is a name with blanks around it.
        QTest::newRow("end before start") << " Turno "
                                          << "11/05/2025"
                                          << "05/05/2025"
                                          << "";
    }
    // Runs the check on just the three fields and compares the refused field, its box kind and its
    // message.
    void saveNeedsNameAndWeek()
    {
        QFETCH(QString, name);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, refused);
        // A refusal carries the field, the kind of message box and the text; saveChecksAndRecord
        // in the screen tests shows the screen then moves focus to that field.
        const auto refusal = weekly::checkForSave({{"Nome", name}, {"DataInizio", start}, {"DataFine", end}});
        // An empty expected field stands for no refusal, so one column covers both outcomes.
        QCOMPARE(refusal ? refusal->field : QString(), refused);
        if (!refusal)
            return;
        // Each refusal is a warning, never an error box.
        QCOMPARE(refusal->box, SaveCheck::Refusal::Box::Warning);
        const QHash<QString, QString> messages{
            {"Nome", QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare il nome identificativo "
                                       "della tabella dei turni.")},
            {"DataInizio", QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare la data di "
                                             "inizio della settimana a cui si riferiscono i turni di lavoro.")},
            {"DataFine", QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare la data di fine "
                                           "della settimana a cui si riferiscono i turni di lavoro.")}};
        // Each of the three fields has its own message.
        QCOMPARE(refusal->message, messages.value(refused));
    }

    // The line has fixed columns: the name trimmed and cut or padded to 30, "  Da: " and the start
    // in 10, "  A: " and the end in 10, "  Sede: " and the site in 30, then "  Note: " and the
    // notes trimmed but not cut.
    void resultLine()
    {
        const Record r = weeklyTable(" Turno della settimana per lo sportello ", "05/05/2025", " 11/05/2025 ",
                                     {{"Sede", "Verona"}, {"Annotazioni", " note  lunghe oltre ogni colonna "}});
        // The 40-character name loses its outer blanks and keeps its first 30, "Turno della
        // settimana per lo s"; " 11/05/2025 " is trimmed; "Verona" is padded with 24 blanks; the
        // notes keep their inner double blank and their full length.
        QCOMPARE(weekly::resultLine(r),
                 QStringLiteral("Turno della settimana per lo s  Da: 05/05/2025  A: 11/05/2025  Sede: Verona"
                                "                          Note: note  lunghe oltre ogni colonna"));
        // A record with no fields still gives a full line: blanks for the name, the dates and the
        // site, and nothing after "Note: ".
        QCOMPARE(weekly::resultLine(weeklyRecord({})), QString(30, u' ') + "  Da: " + QString(10, u' ')
                                                           + "  A: " + QString(10, u' ')
                                                           + "  Sede: " + QString(30, u' ') + "  Note: ");
    }

    void searchCriteria_data()
    {
        // Typed maps a criterion's index to its text (0 name, 1 site, 2 start, 3 end, 4
        // instructions, 5 notes, as the row titles show); found lists archive positions in result
        // order.
        QTest::addColumn<Typed>("typed");
        QTest::addColumn<QList<int>>("found");
        QTest::newRow("every criterion empty: all, in archive order") << Typed{} << QList<int>{1, 2, 3, 4};
        QTest::newRow("criteria of blanks count as empty") << Typed{{0, "  "}, {5, " "}} << QList<int>{1, 2, 3, 4};
        // A starts on 05/05 and C on 26/05; B starts on 28/04. Estate holds "/05/" only in Lun01
        // and is never found, so worker cells are not searched.
        QTest::newRow("weeks starting in May, whatever their end") << Typed{{2, "/05/"}} << QList<int>{1, 3};
        // A ends on 11/05 and B on 04/05; C ends on 01/06 and fails.
        QTest::newRow("weeks ending in May") << Typed{{3, "/05/"}} << QList<int>{1, 2};
        // Lowering the typed letters A-Z lets "SETTIMANA" find "Settimana A", "Settimana B" and
        // "settimana C".
        QTest::newRow("name in capitals") << Typed{{0, "SETTIMANA"}} << QList<int>{1, 2, 3};
        // "centro" matches A's "Centro" and Estate's "centro storico", but only A also starts in
        // May.
        QTest::newRow("two criteria must both match") << Typed{{1, "centro"}, {2, "/05/"}} << QList<int>{1};
        QTest::newRow("instructions") << Typed{{4, "chiavi in"}} << QList<int>{3};
        // A criterion with letters is not trimmed: the trailing blank must be found, and A's notes
        // end right after "città".
        QTest::newRow("a trailing blank is looked for") << Typed{{5, "in citt\u00E0 "}} << QList<int>{};
        // "IN CITTà" is lowered to "in città" and matches A; the à was already small.
        QTest::newRow("A-Z lowered, accented letters as they are") << Typed{{5, "IN CITT\u00E0"}} << QList<int>{1};
        // "À" is not lowered, so "cittÀ" misses A's "città".
        QTest::newRow("an accented capital stays") << Typed{{5, "citt\u00C0"}} << QList<int>{};
    }
    // Writes four tables (positions 1 A, 2 B, 3 C, 4 Estate) for each row, runs the search and
    // checks the positions and the line texts.
    void searchCriteria()
    {
        QFETCH(Typed, typed);
        QFETCH(QList<int>, found);
        writeWeekly(
            Year, {weeklyTable("Settimana A", "05/05/2025", "11/05/2025",
                               {{"Sede", "Centro"}, {"Annotazioni", "Festivo in citt\u00E0"}}),
                   weeklyTable("Settimana B", "28/04/2025", "04/05/2025", {{"Sede", "Periferia"}}),
                   weeklyTable("settimana C", "26/05/2025", "01/06/2025", {{"Disposizioni", "Chiavi in portineria"}}),
                   weeklyTable("Estate", "07/07/2025", "13/07/2025", {{"Sede", "centro storico"}, {"Lun01", "/05/"}})});
        const QList<ResultLine> lines =
            weekly::search(weekly::archivePath(Year).value(), typedTexts<weekly::SearchTexts>(typed));
        QCOMPARE(positions(lines), found);
        // Each line must also equal weekly::resultLine of the record at the position it points to.
        QCOMPARE(linesNotOfTheirRecord(lines, weeklyArchive(Year), weekly::resultLine), QList<ResultLine>{});
    }

    // Tables with the same first 30 characters of name and site, the same
    // week and notes give equal lines: both point at the later table. A
    // missing archive is created empty and lists nothing.
    void equalLinesPointAtTheLaterTable()
    {
        // The stem is 39 characters, so the added "A" or "B" falls past the 30 the line keeps.
        const QString name = QStringLiteral("Turno della settimana per lo sportello ");
        writeWeekly(Year, {weeklyTable(name + "A", "05/05/2025", "11/05/2025", {{"Lun01", "prima"}}),
                           weeklyTable("Altro", "05/05/2025", "11/05/2025"),
                           weeklyTable(name + "B", "05/05/2025", "11/05/2025", {{"Lun01", "seconda"}})});
        // Empty criteria list every table.
        const QList<ResultLine> lines = weekly::search(weekly::archivePath(Year).value(), {});
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0).text, lines.at(2).text);
        // Lines keep archive order, but both equal lines point at 3, the later table, while
        // "Altro" keeps 2; the differing Lun01 never enters the line.
        QCOMPARE(positions(lines), (QList<int>{3, 2, 3}));

        // A year never written still gets a path; the search creates that file empty and lists
        // nothing.
        const QString missing = weekly::archivePath("2031").value();
        QVERIFY(!QFileInfo::exists(missing));
        QVERIFY(weekly::search(missing, {}).isEmpty());
        QCOMPARE(QFileInfo(missing).size(), 0);
    }

    // Every box of the design where the template puts it, in millimetres
    // from the printable area's corner, with its point size and alignment:
    // the twelve rows of nine boxes each, the column rules, the site across
    // the page, the closing part; and no period box.
    void sheetDesign()
    {
        const Report::Template sheet = WeeklySheet::design();
        QCOMPARE(sheet.name, QStringLiteral("Turno di Lavoro"));
        QCOMPARE(sheet.previewButtons, Report::StandardPreview);
        // A4 landscape, 297 by 210 mm, with the 10 mm left margin that drawnPage adds to every
        // box.
        QCOMPARE(sheet.page.sizeMm(), QSizeF(297, 210));
        QCOMPARE(sheet.page.leftMargin, 10.0);

        using Report::HAlign;
        using Box = std::tuple<QString, double, double, double, double, double, HAlign, QString>;
        QList<Box> boxes{
            {"titNome", 1, 1, 157.8, 7.2, 12, HAlign::Left, "NOME TURNO"},
            {"titData", 160, 1, 115.8, 7.2, 12, HAlign::Right, "SETTIMANA DAL  GG/MM/AAAA  AL  GG/MM/AAAA "},
            {"infInizio", 2, 11, 16, 4.2, 8, HAlign::Centre, "Dalle ore"},
            {"infFine", 20.2, 11, 16, 4.2, 8, HAlign::Centre, "Alle ore"},
            {"Memo6", 39, 11, 32, 4.2, 9, HAlign::Centre, "LUNEDI'"},
            {"Memo1", 72.8, 11, 32, 4.2, 9, HAlign::Centre, "MARTEDI'"},
            {"Memo5", 107, 11, 32, 4.2, 9, HAlign::Centre, "MERCOLEDI'"},
            {"Memo4", 141, 11, 32, 4.2, 9, HAlign::Centre, "GIOVEDI'"},
            {"Memo3", 175, 11, 32, 4.2, 9, HAlign::Centre, "VENERDI'"},
            {"Memo2", 209, 11, 32, 4.2, 9, HAlign::Centre, "SABATO"},
            {"infAttivita", 243, 11, 32, 4.2, 9, HAlign::Centre, "DOMENICA"},
            {"Memo36", 2, 107, 273, 4.2, 9, HAlign::Centre, "SEDE OPERATIVA"},
            {"titSede", 3, 113, 271.5, 4.4, 9, HAlign::Left, ""},
            {"Memo35", 2, 125, 273, 4.2, 9, HAlign::Left, "DISPOSIZIONI ORGANIZZATIVE"},
            {"titDisposizioni", 3, 131, 271.5, 4.4, 9, HAlign::Left, ""},
            {"Memo37", 2, 142, 273, 4.2, 9, HAlign::Left, "ANNOTAZIONI"},
            {"titAnnotazioni", 3, 148, 271.5, 4.4, 9, HAlign::Left, ""},
            {"Memo38", 200, 159, 74, 4.2, 9, HAlign::Left, "FIRMA DEL RESPONSABILE:"},
            {"txtCalce", 2, 183, 273, 4.2, 8, HAlign::Centre, "Data e ora stampa"},
        };
        // Cell columns are 34 mm apart from 39 mm, but Sunday's cells start at 243.2 under a
        // heading at 243, and Tuesday's at 73 under a heading at 72.8.
        const double cellLefts[] = {39, 73, 107, 141, 175, 209, 243.2};
        for (int r = 1; r <= 12; ++r) {
            // Rows are 7 mm apart from 17 mm: row 1 at 17, row 12 at 17 + 77 = 94.
            const double top = 17 + 7 * (r - 1);
            // Each row has a start box, an end box and seven day cells, 9 boxes per row, 108 in
            // all.
            boxes << Box{layout::numberedName("titInizio", r), 2, top, 16, 4.4, 9, HAlign::Centre, ""}
                  << Box{layout::numberedName("titFine", r), 20.2, top, 16, 4.4, 9, HAlign::Centre, ""};
            for (int d = 0; d < 7; ++d)
                boxes << Box{"tit" + layout::numberedName(Days[d], r), cellLefts[d], top, 32, 4.4, 9, HAlign::Left, ""};
        }
        for (const auto& [name, left, top, width, height, points, align, text] : boxes) {
            const Report::Object& o = sheet.object(name);
            QCOMPARE(o.kind, Report::ObjectKind::Text);
            QCOMPARE((QList<int>{hundredths(o.box.left()), hundredths(o.box.top()), hundredths(o.box.width()),
                                 hundredths(o.box.height())}),
                     (QList<int>{qRound(left * 100), qRound(top * 100), qRound(width * 100), qRound(height * 100)}));
            QCOMPARE(o.fontName, QStringLiteral("Arial"));
            QCOMPARE(o.pointSize, points);
            QCOMPARE(o.hAlign, align);
            // Only the footer is aligned to the top; every other box is centred vertically.
            QCOMPARE(o.vAlign, name == "txtCalce" ? Report::VAlign::Top : Report::VAlign::Centre);
            QCOMPARE(o.text, text);
            QVERIFY(!o.wordWrap && !o.expressions && !o.bold);
            // Only the Sunday heading is red; its cells are black like every other text.
            QCOMPARE(o.colour, name == "infAttivita" ? QColor(Qt::red) : QColor(Qt::black));
        }

        // Rectangles and rules: left, top, width, height.
        QList<std::tuple<QString, double, double, double, double>> shapes{
            {"Shape1", 1, 10, 275, 5.8},   {"Shape16", 1, 106, 275, 5.8}, {"Shape17", 1, 112, 275, 6.6},
            {"Shape19", 1, 130, 275, 6.6}, {"Shape21", 1, 147, 275, 6.6}, {"Shape23", 1, 182, 275, 5.8},
            {"Line2", 19, 10, 0, 89.6},    {"Line1", 37.2, 10, 0, 89.6},  {"Line9", 72, 10, 0, 89.6},
            {"Line8", 106, 10, 0, 89.6},   {"Line7", 140, 10, 0, 89.6},   {"Line6", 174.2, 10, 0, 89.6},
            {"Line5", 208, 10, 0, 89.6},   {"Line4", 242, 10, 0, 89.6},   {"Line3", 200, 175, 75, 0}};
        // Row bands Shape2 to Shape13 sit 1 mm above their row's boxes, at 16 + 7 × (r − 1), so
        // Shape13 is at 93 with a height of 6.6.
        for (int r = 1; r <= 12; ++r)
            shapes << std::tuple<QString, double, double, double, double>{QStringLiteral("Shape%1").arg(r + 1), 1,
                                                                          16 + 7 * (r - 1), 275, 6.6};
        // The eight vertical rules have width 0 and run 89.6 mm down from 10; Line3 is the 75 mm
        // horizontal line at 175, under the signature heading.
        for (const auto& [name, left, top, width, height] : shapes) {
            const QRectF box = sheet.object(name).box;
            QCOMPARE((QList<int>{hundredths(box.left()), hundredths(box.top()), hundredths(box.width()),
                                 hundredths(box.height())}),
                     (QList<int>{qRound(left * 100), qRound(top * 100), qRound(width * 100), qRound(height * 100)}));
        }
        // The heading band, the site heading band and the footer band each have their own fixed
        // fill.
        QCOMPARE(sheet.object("Shape1").fill, QColor(0xB0, 0xC4, 0xDE));
        QCOMPARE(sheet.object("Shape16").fill, QColor(0xF5, 0xF5, 0xDC));
        QCOMPARE(sheet.object("Shape23").fill, QColor(0xFF, 0xD7, 0x00));
        // These names must not exist: no period box, no Shape14 or Shape15, and no worker or
        // activity box.
        for (const char* none : {"titPeriodo", "Shape14", "Shape15", "titLavoratore01", "titAttivita01"})
            QVERIFY2(!sheet.hasObject(none), none);
    }

    // The boxes take the table's fields trimmed, each cell its own day and
    // row; the week is printed as it is, an end before the start too.
    void sheetFilledFromTheTable()
    {
        // Every time has blanks around it, and every cell has a text such as " Lun 3 ", so each
        // box can be matched to its own day and row.
        WeeklyFields cells;
        for (int r = 1; r <= 12; ++r) {
            cells << qMakePair(layout::numberedName("Inizio", r), QStringLiteral(" %1:00 ").arg(r + 6))
                  << qMakePair(layout::numberedName("Fine", r), QStringLiteral("%1:30").arg(r + 6));
            for (const char* day : Days)
                cells << qMakePair(layout::numberedName(day, r),
                                   QStringLiteral(" %1 %2 ").arg(QLatin1String(day)).arg(r));
        }
        // The start " 13/07/2025 " comes after the end 07/07/2025, and both the name and the site
        // carry blanks.
        const Record table = weeklyTable(
            " Turno estivo ", " 13/07/2025 ", "07/07/2025",
            cells + WeeklyFields{{"Sede", " Verona "}, {"Disposizioni", "Chiavi"}, {"Annotazioni", "nessuna"}});
        Report::Template sheet = WeeklySheet::design();
        // The page is turned to portrait before filling, yet the check after fill expects 297 by
        // 210 again.
        sheet.page.setOrientation(Report::Orientation::Portrait);
        // The print time comes from the given QDateTime and the "HH:mm:ss" format, giving "alle
        // ore 14:05:09"; the date is written as day/month/year.
        WeeklySheet::fill(sheet, table, QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)), QStringLiteral("HH:mm:ss"));
        QCOMPARE(sheet.page.sizeMm(), QSizeF(297, 210));
        for (const auto& [name, text] : QList<std::pair<const char*, const char*>>{
                 {"titNome", "Turno estivo"},
                 {"titData", "SETTIMANA DAL  13/07/2025  AL  07/07/2025 "},
                 {"titSede", "Verona"},
                 {"titDisposizioni", "Chiavi"},
                 {"titAnnotazioni", "nessuna"},
                 {"txtCalce", "Stampa eseguita in data 07/03/2025 alle ore 14:05:09"}})
            QCOMPARE(sheet.object(QLatin1String(name)).text, QLatin1String(text));
        for (int r = 1; r <= 12; ++r) {
            QCOMPARE(sheet.object(layout::numberedName("titInizio", r)).text, QStringLiteral("%1:00").arg(r + 6));
            QCOMPARE(sheet.object(layout::numberedName("titFine", r)).text, QStringLiteral("%1:30").arg(r + 6));
            for (const char* day : Days)
                QCOMPARE(sheet.object("tit" + layout::numberedName(day, r)).text,
                         QStringLiteral("%1 %2").arg(QLatin1String(day)).arg(r));
        }
        // The headings keep their texts; a table without dates still prints the words.
        QCOMPARE(sheet.object("infAttivita").text, QStringLiteral("DOMENICA"));
        // A second fill with an empty record and no format overwrites every field box, so the old
        // "Lun 1" goes. The week line keeps its words with empty dates: "SETTIMANA DAL  " + "  AL
        // " + " ".
        WeeklySheet::fill(sheet, weeklyRecord({}), QDateTime(QDate(2025, 3, 7), QTime(9, 0)));
        QCOMPARE(sheet.object("titData").text, QStringLiteral("SETTIMANA DAL    AL   "));
        QCOMPARE(sheet.object("titLun01").text, QString());
    }

    // The page as drawn (10 mm margins: a box at x mm has its ink from
    // x + 10, plus half a millimetre of padding for a text).
    void drawnPage()
    {
        // The clock is fixed for the footer's print time; cleanup resets it.
        Clock::set(QDateTime(QDate(2025, 3, 7), QTime(9, 0)));
        // Forty W's are far wider than a 32 mm cell, to show clipping at the column's edge.
        const QString tooLong(40, QLatin1Char('W'));
        const Report::Prepared prepared = WeeklySheet::filled(weeklyTable("Turno estivo", "13/07/2025", "07/07/2025",
                                                                          {{"Lun01", tooLong},
                                                                           {"Dom01", tooLong},
                                                                           {"Mar02", "Rossi"},
                                                                           {"Dom12", "Neri"},
                                                                           {"Sede", "Sede centrale"}}))
                                              .prepare();
        QCOMPARE(prepared.pages.size(), 1);
        // The page renders at ten pixels per millimetre, 2970 by 2100, which the red scan relies
        // on when it divides by 10.
        const QImage img = Report::renderPage(prepared.pages.first(), PageDpi);
        QCOMPARE(img.size(), QSize(2970, 2100));

        // The week at the right of its box (285.8 mm) less the trailing blank.
        const QRectF week = inkIn(img, QRectF(170.5, 10.5, 116, 8));
        // titData spans 160 + 10 = 170 to 285.8 mm, right-aligned; its text ends with a blank, so
        // the ink stops between 283.5 and 285.5.
        QVERIFY2(week.right() > 283.5 && week.right() < 285.5, qPrintable(QString::number(week.right())));
        QVERIFY2(week.left() > 175, qPrintable(QString::number(week.left())));

        // A cell wider than its 32 mm column stops at the column's right
        // edge: Monday's at 81 mm, before the rule at 82; Sunday's at
        // 285.2 mm, before the row's frame at 286.
        for (const auto& [from, edge] : QList<std::pair<double, double>>{{49, 81}, {253.2, 285.2}}) {
            // Row 1 starts at 17 + 10 = 27 mm. Monday spans 49 to 81 (39 + 10, plus 32) before
            // Line9 at 72 + 10 = 82. Sunday spans 253.2 to 285.2 inside the frame that ends at 1 +
            // 275 + 10 = 286.
            const QRectF cell = inkIn(img, QRectF(from, 27, edge + 0.5 - from, 4.4));
            QVERIFY2(cell.right() > edge - 0.5 && cell.right() < edge + 0.1, qPrintable(QString::number(cell.right())));
        }
        // A Tuesday cell from its box's left edge (83 mm).
        const QRectF tuesday = inkIn(img, QRectF(82.5, 34, 30, 4.4));
        // Mar02 is row 2, at 24 + 10 = 34 mm; its box starts at 73 + 10 = 83, and the
        // half-millimetre padding puts its ink near 83.5.
        QVERIFY2(tuesday.left() > 83.3 && tuesday.left() < 84.1, qPrintable(QString::number(tuesday.left())));

        // An empty row shows only the eight rules, from 29 to 252 mm.
        const QString rules = notOnlyRulesAcross(img, 78.2, {29, 47.2, 82, 116, 150, 184.2, 218, 252});
        // y = 78.2 mm is 68.2 mm in the design, inside row 8's band (65 to 71.6), which holds no
        // text. Across it only the eight rules may have ink, each at its design x plus 10.
        QVERIFY2(rules.isEmpty(), qPrintable(rules));
        // The rules run from the heading band (20 mm) to 109.6 mm.
        QVERIFY(isInk(img.pixel(px(82), px(20.5))) && isInk(img.pixel(px(82), px(109))));
        // At 111 mm the rules have ended, above the site band starting at 116.
        QVERIFY(!isInk(img.pixel(px(82), px(111))));

        // The site across the page: its heading centred on the page, its
        // value from the left (13 mm), the beige bar from edge to edge.
        const QRectF siteHeading = inkIn(img, QRectF(12.5, 117, 272, 4.2));
        // Memo36 spans 12 to 285 mm (2 + 10, width 273), whose centre is 148.5, and starts at 107
        // + 10 = 117.
        QVERIFY2(qAbs(siteHeading.center().x() - 148.5) < 0.5, qPrintable(QString::number(siteHeading.center().x())));
        const QRectF site = inkIn(img, QRectF(12.5, 123, 272, 4.4));
        // titSede starts at 3 + 10 = 13 mm and at 113 + 10 = 123 mm; with padding its ink starts
        // near 13.5.
        QVERIFY2(site.left() > 13.3 && site.left() < 14.1, qPrintable(QString::number(site.left())));
        // Shape16 spans 11 to 286 mm across and 116 to 121.8 mm down; at 118 mm its left end,
        // middle and right end must show the fill, compared without the alpha byte.
        for (double x : {12.0, 100.0, 284.0})
            QCOMPARE(img.pixel(px(x), px(118)) & 0xFFFFFF, 0xF5F5DCu);

        // Red only in the Sunday heading (253 to 285 mm, 21 to 25.2 mm):
        // the Sunday cells are black.
        int red = 0;
        // Scans the whole image; each red pixel must lie inside the Sunday heading box, from 243 +
        // 10 = 253 and 11 + 10 = 21 mm, 32 by 4.2 mm.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (isRed(img.pixel(x, y))) {
                    ++red;
                    QVERIFY2(QRectF(253, 21, 32, 4.2).contains(QPointF(x / 10.0, y / 10.0)),
                             qPrintable(QStringLiteral("%1, %2").arg(x / 10.0).arg(y / 10.0)));
                }
        // Some red must be found, so a page with no red at all cannot pass.
        QVERIFY(red > 50);
        // Dom12, row 12 at 94 + 10 = 104 mm, does have ink, and the scan above found none of it
        // red.
        QVERIFY(!inkIn(img, QRectF(253.2, 104, 32, 4.4)).isEmpty());
    }
};

// QTEST_MAIN creates the application and runs the private slots in order; the .moc include is
// needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestWeeklyRules)
#include "tst_weeklyrules.moc"
