/*
 * Builds the parts shared by the timetable sheets as report objects, fills a finished sheet from a
 * record, and derives the matching spreadsheet export. page() makes the empty sheet.
 * addTimeColumns() lays the heading band and the twelve framed rows. addLowerPart() or
 * addSiteAcross() lays the boxes beneath; only addLowerPart() adds the closing part itself.
 * fillSheet() finds boxes only by the names these builders give them, and exportCells() and
 * exportHeader() must walk the same row count so that each cell lands under its own title.
 */
#include "output/timetable.h"

#include "output/infosheet.h"
#include "storage/layout.h"
#include "storage/record.h"
#include "storage/recordview.h"
#include "storage/textfield.h"

namespace Timetable {

namespace {

using namespace Report;

// The heading band uses the first colour, the bars over the lower boxes the second, and the footer
// band the third.
const QColor LightSteelBlue(0xB0, 0xC4, 0xDE);
const QColor Beige(0xF5, 0xF5, 0xDC);
const QColor Gold(0xFF, 0xD7, 0x00);

// A box under the rows: its heading on a beige bar, its value framed below.
void titledBox(Template& t, const char* bar, const char* heading, const char* frame, const char* value, double left,
               double width, const char* text)
{
    // The vertical band is the same for every titled box: the bar runs from 106 to 111.8 mm and
    // the frame from 112 to 118.6 mm. Texts sit 1 mm in from each side. For the period box (left
    // 1, width 129), both texts start at 2 mm and are 127 mm wide.
    t.add(rectangle(QLatin1String(bar), left, 106, width, 5.8, Beige));
    t.add(box(QLatin1String(heading), left + 1, 107, width - 2, 4.2, 9, HAlign::Centre, QLatin1String(text)));
    t.add(rectangle(QLatin1String(frame), left, 112, width, 6.6));
    t.add(box(QLatin1String(value), left + 1, 113, width - 2, 4.4, 9, HAlign::Centre));
}

// A line across the page: its heading above, its value framed below.
void wideBox(Template& t, const char* heading, const char* frame, const char* value, double top, const char* text,
             HAlign headingAlign = HAlign::Left)
{
    // Everything hangs from `top`: the frame starts 5 mm lower and the value 6 mm lower. At top
    // 125 the frame runs from 130 to 136.6 mm and the value starts at 131 mm.
    t.add(box(QLatin1String(heading), 2, top, 273, 4.2, 9, headingAlign, QLatin1String(text)));
    t.add(rectangle(QLatin1String(frame), 1, top + 5, 275, 6.6));
    t.add(box(QLatin1String(value), 3, top + 6, 271.5, 4.4, 9, HAlign::Left));
}

}  // namespace

// Only alignment, wrapping and expressions are changed from the plain text box, so a long value is
// clipped instead of growing.
Object box(const QString& name, double left, double top, double width, double height, double pointSize, HAlign align,
           const QString& text)
{
    Object o = textBox(name, left, top, width, height, text, QStringLiteral("Arial"), pointSize);
    o.vAlign = VAlign::Centre;
    o.hAlign = align;
    o.wordWrap = false;
    o.expressions = false;
    return o;
}

Template page(const QString& name)
{
    Template t;
    t.name = name;
    t.previewButtons = StandardPreview;
    t.page = Page::a4(Orientation::Landscape, 10);
    return t;
}

void addTimeColumns(Template& t, const TimeColumns& c)
{
    t.add(rectangle(QStringLiteral("Shape1"), 1, 10, 275, 5.8, LightSteelBlue));
    t.add(box(QStringLiteral("infInizio"), 2, 11, c.width, 4.2, c.headingPointSize, HAlign::Centre, c.startHeading));
    t.add(box(QStringLiteral("infFine"), c.endLeft, 11, c.width, 4.2, c.headingPointSize, HAlign::Centre,
              c.endHeading));
    // Row r's frame starts 1 mm above its boxes: row 1 frames 16 to 22.6 mm, row 12 frames 93 to
    // 99.6 mm. Frames are numbered r + 1 because Shape1 is the heading band.
    for (int r = 1; r <= Rows; ++r) {
        t.add(rectangle(QStringLiteral("Shape%1").arg(r + 1), 1, rowTop(r) - 1, 275, 6.6));
        t.add(box(layout::numberedName("titInizio", r), 2, rowTop(r), c.width, 4.4, 9, HAlign::Centre));
        t.add(box(layout::numberedName("titFine", r), c.endLeft, rowTop(r), c.width, 4.4, 9, HAlign::Centre));
    }
    t.add(verticalLine(QStringLiteral("Line2"), c.startRule, 10, 89.6));
    t.add(verticalLine(QStringLiteral("Line1"), c.endRule, 10, 89.6));
}

void addLowerPart(Template& t)
{
    titledBox(t, "Shape14", "Memo2", "Shape15", "titPeriodo", 1, 129, "PERIODO VALIDITA'");
    titledBox(t, "Shape16", "Memo36", "Shape17", "titSede", 135, 141, "SEDE OPERATIVA");
    addClosingPart(t);
}

// wideBox at 107 puts the heading on this bar, the frame at 112 and the value at 113, the same
// heights as titledBox. The names Shape16, Shape17 and titSede are the same as in addLowerPart(),
// so fillSheet() fills titSede in either layout.
void addSiteAcross(Template& t)
{
    t.add(rectangle(QStringLiteral("Shape16"), 1, 106, 275, 5.8, Beige));
    wideBox(t, "Memo36", "Shape17", "titSede", 107, "SEDE OPERATIVA", HAlign::Centre);
}

void addClosingPart(Template& t)
{
    // Each section's heading sits 17 mm below the previous one: the notes frame runs from 147 to
    // 153.6 mm.
    wideBox(t, "Memo35", "Shape19", "titDisposizioni", 125, "DISPOSIZIONI ORGANIZZATIVE");
    wideBox(t, "Memo37", "Shape21", "titAnnotazioni", 142, "ANNOTAZIONI");

    t.add(box(QStringLiteral("Memo38"), 200, 159, 74, 4.2, 9, HAlign::Left, QStringLiteral("FIRMA DEL RESPONSABILE:")));
    t.add(horizontalLine(QStringLiteral("Line3"), 200, 175, 75));

    // The footer: the one text box not centred vertically.
    t.add(rectangle(QStringLiteral("Shape23"), 1, 182, 275, 5.8, Gold));
    // fillSheet() replaces this placeholder text with the print time.
    Object calce =
        box(QStringLiteral("txtCalce"), 2, 183, 273, 4.2, 8, HAlign::Centre, QStringLiteral("Data e ora stampa"));
    calce.vAlign = VAlign::Top;
    t.add(calce);
}

// A field named "Periodo" fills the box titPeriodo. Row stems expand for all twelve rows, whatever
// row count an export uses, so each stem needs twelve boxes.
void fillSheet(Template& sheet, const Record& record, const QStringList& headFields, const QStringList& rowStems,
               const QDateTime& moment, const QString& timeFormat)
{
    const auto put = [&](const QString& field) {
        sheet.object(QStringLiteral("tit") + field).setText(TextField::trimmed(record.text(field)));
    };
    sheet.page.setOrientation(Orientation::Landscape);
    for (const QString& field : headFields)
        put(field);
    for (int r = 1; r <= Rows; ++r)
        for (const QString& stem : rowStems)
            put(layout::numberedName(stem, r));
    sheet.object(QStringLiteral("txtCalce")).setText(InfoSheet::footerText(moment, timeFormat));
}

// The order is the head fields, two cells per row, then the notes: headFields.size() + 2 * rows +
// 1 cells. With three head fields and ten rows that is 24.
QStringList exportCells(const RecordView& record, const QStringList& headFields, const QString& rowField, int rows)
{
    const auto field = [&record](const QString& name) { return TextField::trimmed(record.text(name)); };
    QStringList cells;
    for (const QString& name : headFields)
        cells << field(name);
    for (int r = 1; r <= rows; ++r) {
        // An unused row still gives "Dalle  alle ".
        cells << QStringLiteral("Dalle ") + field(layout::numberedName(u"Inizio", r)) + QStringLiteral(" alle ")
                     + field(layout::numberedName(u"Fine", r));
        cells << field(layout::numberedName(rowField, r));
    }
    cells << field(QStringLiteral("Annotazioni"));
    return cells;
}

// The titles follow the order of exportCells(), so a head with one cell per head field lines each
// title up with its cell.
QList<Spreadsheet::HeaderCell> exportHeader(const QList<Spreadsheet::HeaderCell>& head, const QString& rowTitle,
                                            int rowWidth, int rows)
{
    QList<Spreadsheet::HeaderCell> header = head;
    for (int r = 1; r <= rows; ++r) {
        header.push_back({QStringLiteral("Orario %1").arg(r), 200});
        header.push_back({rowTitle + QStringLiteral(" %1").arg(r), rowWidth});
    }
    header.push_back({QStringLiteral("Annotazioni"), 350});
    return header;
}

QList<Spreadsheet::HeaderCell> gridColumns(const QList<Spreadsheet::HeaderCell>& exported)
{
    // The 50-pixel position column belongs to the grid only, not to the file's header.
    return QList<Spreadsheet::HeaderCell>{{QStringLiteral("N."), 50}} + exported;
}

}  // namespace Timetable
