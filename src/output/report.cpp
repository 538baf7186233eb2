/*
 * Turns a template into finished pages and paints them. Each object is laid out into pieces, which
 * are drawing primitives in the coordinates of their band or page. Flow then stacks the bands page
 * by page. On every page it puts the page's own objects and the page header, breaks data bands
 * between text lines, and puts the page footer at the bottom. The result is lists of primitives in
 * units from the paper corner, painted by drawPage, which renderPage and writePdf share. The
 * builders turn millimetres into units, and listLayout assembles the list printout from them.
 */
#include "output/report.h"

#include "storage/dates.h"
#include "storage/safefile.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace Report {

namespace {

// Tolerance in units, so positions that differ only by rounding compare as equal.
constexpr double Eps = 1e-6;
constexpr double TextPadding = 2;  // units left and right of a text box's lines

// Text is measured as if on a 96 dpi device, so that a font's pixels are units.
const QPaintDevice* measuringDevice()
{
    // Built once on first use: 96 / 0.0254 ≈ 3780 dots per metre gives a logical resolution of 96
    // dpi, one pixel per unit.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(UnitsPerInch / 0.0254));
        image.setDotsPerMeterY(qRound(UnitsPerInch / 0.0254));
        return image;
    }();
    return &device;
}

QFont fontFor(const QString& family, double pointSize, bool bold)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    // With hinting and kerning off, a text's advance stays proportional to its size, so widths
    // measured at 96 dpi hold on a device of another resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

// A primitive of a band, before the band is placed on a page. Text lines are
// whole: a page break never cuts one; everything else may be cut.
struct Piece {
    Primitive primitive;
    // True only for text lines, which a page break moves whole to the next page.
    bool whole = false;
    double top() const { return primitive.rect.top(); }
    double bottom() const { return primitive.rect.bottom(); }
};

QString expanded(const Object& o)
{
    if (!o.expressions)
        return o.text;
    QString text = o.text;
    // Only the "[DATE]" marker is expanded, to today's date as Dates::format writes it; other
    // bracketed text stays as written.
    text.replace(QLatin1String("[DATE]"), Dates::format(Clock::today()));
    return text;
}

void layoutText(const Object& o, QList<Piece>& out)
{
    const QRectF box = o.box;
    // The fill goes out first so that the lines drawn after it lie on top; an empty text still
    // gets its fill.
    if (o.fill.isValid())
        out.push_back({{Primitive::Fill, box, {}, o.fill, {}, {}, {}, 0, false, 0, QPicture()}, false});
    QString text = expanded(o);
    // Removing carriage returns lets "\r\n" text split into lines on the newline alone.
    text.remove(QLatin1Char('\r'));
    if (text.isEmpty())
        return;

    const QFont font = fontFor(o.fontName, o.pointSize, o.bold);
    const QFontMetricsF metrics(font, measuringDevice());
    const double pitch = o.linePitch > 0 ? o.linePitch : metrics.lineSpacing();
    // Half the pitch's spare room goes above the glyphs. With a pitch of 12.822 and ascent plus
    // descent of 11, lead is 0.911, and the baseline sits lead plus ascent below the line's top.
    const double lead = (pitch - metrics.ascent() - metrics.descent()) / 2;
    // The wrap width leaves TextPadding on both sides and never drops below zero.
    const double width = std::max(0.0, box.width() - 2 * TextPadding);

    struct Line {
        QString text;
        double width;
    };
    QList<Line> lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        // Without wrapping, a paragraph stays one line however long it is; the clip set to the box
        // cuts it at the right edge when drawn.
        if (!o.wordWrap || paragraph.isEmpty()) {
            lines.push_back({paragraph, metrics.horizontalAdvance(paragraph)});
            continue;
        }
        QTextLayout layout(paragraph, font, const_cast<QPaintDevice*>(measuringDevice()));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // Blanks left at a wrap point are dropped so that right and centred alignment use the
            // visible width.
            while (part.endsWith(QLatin1Char(' ')))
                part.chop(1);
            lines.push_back({part, metrics.horizontalAdvance(part)});
        }
        layout.endLayout();
    }

    out.reserve(out.size() + lines.size());
    double y = box.top();
    if (o.vAlign == VAlign::Centre)
        y += (box.height() - lines.size() * pitch) / 2;
    for (const Line& line : lines) {
        // Lines stop at the first one that starts at or below the box's bottom; a line that starts
        // inside but runs past the bottom is kept and clipped.
        if (y >= box.bottom() - Eps)
            break;  // below the box: never shown
        double x = box.left() + TextPadding;
        if (o.hAlign == HAlign::Centre)
            x = box.left() + (box.width() - line.width) / 2;
        else if (o.hAlign == HAlign::Right)
            x = box.right() - TextPadding - line.width;
        // An empty line makes no primitive but still takes its pitch.
        if (!line.text.isEmpty()) {
            Primitive p{Primitive::Text,
                        QRectF(x, y, line.width, pitch),
                        box,
                        o.colour,
                        {},
                        line.text,
                        o.fontName,
                        o.pointSize,
                        o.bold,
                        y + lead + metrics.ascent(),
                        QPicture()};
            out.push_back({p, true});
        }
        y += pitch;
    }
}

void layoutObject(const Object& o, QList<Piece>& out)
{
    switch (o.kind) {
    case ObjectKind::Text: layoutText(o, out); break;
    case ObjectKind::Picture: {
        // A picture box is always filled white first, even without an image.
        out.push_back({{Primitive::Fill, o.box, {}, Qt::white, {}, {}, {}, 0, false, 0, QPicture()}, false});
        if (o.picture.isNull() || o.box.isEmpty())
            break;
        // The image is scaled to fit the box keeping its proportions: a 200×100 image in a 60×60
        // box becomes 60×30, at the box's top-left or, when centred, 15 units down.
        const QSizeF size = QSizeF(o.picture.size()).scaled(o.box.size(), Qt::KeepAspectRatio);
        QRectF rect(o.box.topLeft(), size);
        if (o.centred)
            rect.moveCenter(o.box.center());
        out.push_back({{Primitive::Image, rect, o.box, {}, o.picture, {}, {}, 0, false, 0, QPicture()}, false});
        break;
    }
    case ObjectKind::Drawing: {
        const QRectF bounds = o.drawing.boundingRect();
        if (bounds.isEmpty() || o.box.isEmpty())
            break;
        // Unlike a picture, a drawing is always centred and its box gets no white background.
        QRectF rect(o.box.topLeft(), bounds.size().scaled(o.box.size(), Qt::KeepAspectRatio));
        rect.moveCenter(o.box.center());
        out.push_back({{Primitive::Drawing, rect, o.box, {}, {}, {}, {}, 0, false, 0, o.drawing}, false});
        break;
    }
    case ObjectKind::Rectangle:
        if (o.fill.isValid())
            out.push_back({{Primitive::Fill, o.box, {}, o.fill, {}, {}, {}, 0, false, 0, QPicture()}, false});
        // The fill is optional, but the outline is always drawn, over the fill.
        out.push_back({{Primitive::Outline, o.box, {}, o.outline, {}, {}, {}, 0, false, 0, QPicture()}, false});
        break;
    case ObjectKind::Line: {
        QRectF r = o.box;
        // The smaller side collapses to zero: a 100×0 box gives a horizontal line, a 0×50 box a
        // vertical one, and a square box a horizontal one. The colour is always black.
        if (r.width() < r.height())
            r.setWidth(0);
        else
            r.setHeight(0);
        out.push_back({{Primitive::Line, r, {}, Qt::black, {}, {}, {}, 0, false, 0, QPicture()}, false});
        break;
    }
    }
}

QList<Piece> layoutObjects(const std::vector<Object>& objects)
{
    QList<Piece> pieces;
    for (const Object& o : objects)
        layoutObject(o, pieces);
    return pieces;
}

// A band's pieces with the whole ones also in order of their tops, so that
// the pieces of one page are found without walking the whole band: a long
// list is one band of many lines, and each of its pages takes only its own.
struct BandPieces {
    explicit BandPieces(QList<Piece> all) : pieces(std::move(all))
    {
        // Splits the piece indexes by kind: text lines go to wholeByTop, everything else to
        // others.
        for (qsizetype i = 0; i < pieces.size(); ++i)
            (pieces.at(i).whole ? wholeByTop : others).push_back(i);
        const auto byTop = [this](qsizetype a, qsizetype b) { return pieces.at(a).top() < pieces.at(b).top(); };
        // Sorting happens only when needed, and the stable sort keeps band order among lines with
        // the same top.
        if (!std::is_sorted(wholeByTop.begin(), wholeByTop.end(), byTop))  // lines are laid out top down
            std::stable_sort(wholeByTop.begin(), wholeByTop.end(), byTop);
    }

    // The whole pieces whose top t has low <= t < high, in band order.
    std::vector<qsizetype> wholeWithTop(double low, double high) const
    {
        // A binary search finds the first line with top ≥ low, then the walk stops when a top
        // reaches high. The found indexes are put back in band order so pieces are drawn in the
        // order they were laid out.
        auto it = std::lower_bound(wholeByTop.begin(), wholeByTop.end(), low,
                                   [this](qsizetype i, double value) { return pieces.at(i).top() < value; });
        std::vector<qsizetype> found;
        for (; it != wholeByTop.end() && pieces.at(*it).top() < high; ++it)
            found.push_back(*it);
        std::sort(found.begin(), found.end());
        return found;
    }

    QList<Piece> pieces;
    std::vector<qsizetype> wholeByTop;
    std::vector<qsizetype> others;  // every piece that may be cut, in band order
};

// Lays the bands out page after page.
class Flow {
public:
    Flow(const Template& t) : m_t(t)
    {
        const Page& page = t.page;
        const QSizeF paper = page.sizeMm();
        // Every placed piece is shifted by the margins, so band coordinates start at the corner of
        // the printable area.
        m_origin = QPointF(mm(page.leftMargin), mm(page.topMargin));
        // m_bottom is the height bands may fill: the paper less both margins, less the page
        // footer's height. Landscape A4 with 10 mm margins and no page footer gives 190 mm, about
        // 718.1 units.
        m_bottom = mm(paper.height() - page.topMargin - page.bottomMargin);
        m_free = layoutObjects(t.objects);
        // When several bands share the header or footer kind, the last one of each kind in the
        // list is used.
        for (const Band& b : t.bands) {
            if (b.kind == BandKind::PageHeader)
                m_header = &b;
            else if (b.kind == BandKind::PageFooter)
                m_footer = &b;
        }
        if (m_footer)
            m_bottom -= m_footer->height;
    }

    QList<PreparedPage> run()
    {
        // The first page exists before any band is placed, so a template without bands still
        // prepares one page.
        startPage();
        bool first = true;
        for (const Band& b : m_t.bands) {
            switch (b.kind) {
            case BandKind::Title:
                // A title band is placed only when it is the first band in the list, because the
                // flag is cleared after every band, page headers and footers included.
                if (first)
                    place(b, false);
                break;
            // Only data bands may break across pages; a footer band is kept in one piece.
            case BandKind::Data: place(b, true); break;
            case BandKind::Footer: place(b, false); break;
            case BandKind::PageHeader:
            case BandKind::PageFooter: break;
            }
            first = false;
        }
        // The last page gets its page footer here; earlier pages get theirs from newPage.
        finishPage();
        return m_pages;
    }

private:
    void startPage()
    {
        PreparedPage page;
        page.paperMm = m_t.page.sizeMm();
        page.orientation = m_t.page.orientation;
        m_pages.push_back(page);
        m_y = 0;
        // The page's own objects go uncut onto every page; a `to` below `from` tells put not to
        // clip them.
        for (const Piece& p : m_free)
            put(p, 0, 0, -1);
        if (m_header) {
            putBand(BandPieces(layoutObjects(m_header->objects)), 0, m_header->height);
            // Bands start below the page header.
            m_y = m_header->height;
        }
    }

    void finishPage()
    {
        if (m_footer) {
            const double y = m_y;
            // The footer is drawn at m_bottom without moving m_y, so the page's filled height is
            // kept.
            m_y = m_bottom;
            putBand(BandPieces(layoutObjects(m_footer->objects)), 0, m_footer->height);
            m_y = y;
        }
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    // True when the page holds nothing beyond the header; a band that does not fit is then placed
    // anyway instead of opening another empty page.
    bool pageEmpty() const { return m_y <= (m_header ? m_header->height : 0) + Eps; }

    void place(const Band& band, bool mayBreak)
    {
        const BandPieces pieces(layoutObjects(band.objects));
        if (!mayBreak) {
            // A band taller than a whole page is still put on an empty page and runs past its
            // bottom.
            if (m_y + band.height > m_bottom + Eps && !pageEmpty())
                newPage();
            putBand(pieces, 0, band.height);
            m_y += band.height;
            return;
        }
        double offset = 0;
        // Each round puts one page's slice of the band; `offset` is where the band's unplaced part
        // begins.
        while (band.height - offset > m_bottom - m_y + Eps) {
            double cut = offset + (m_bottom - m_y);
            for (const qsizetype i : pieces.wholeWithTop(offset - Eps, cut - Eps)) {
                const Piece& p = pieces.pieces.at(i);
                // A line that crosses the cut moves the cut up to its top, so the line goes whole
                // to the next page. With lines of 12.822 starting at 0 and 100 units of room, the
                // line at 89.754 crosses 100, so the slice ends at 89.754.
                if (p.top() < cut - Eps && p.bottom() > cut + Eps)
                    cut = std::min(cut, p.top());
            }
            // When no line fits before the cut, a new page is started. On a page that is already
            // empty, the cut falls at the page bottom instead, since no page could hold that line.
            if (cut <= offset + Eps) {
                if (!pageEmpty()) {
                    newPage();
                    continue;
                }
                cut = offset + (m_bottom - m_y);  // a line taller than a page: cut it
            }
            putBand(pieces, offset, cut);
            newPage();
            offset = cut;
        }
        putBand(pieces, offset, band.height);
        // m_y grows only by the part placed on this page.
        m_y += band.height - offset;
    }

    // The slice [from, to) of a band, drawn at the current height.
    void putBand(const BandPieces& band, double from, double to)
    {
        // Lines are chosen by their top, so a line that starts in the slice is shown even if it
        // ends past it; other pieces are shown when they overlap the slice at all.
        std::vector<qsizetype> shown = band.wholeWithTop(from - Eps, to - Eps);
        for (const qsizetype i : band.others) {
            const Piece& p = band.pieces.at(i);
            if (p.bottom() >= from - Eps && p.top() < to + Eps)
                shown.push_back(i);
        }
        // Sorting is needed only when others were added, since wholeWithTop already returns band
        // order.
        if (!band.others.empty())
            std::sort(shown.begin(), shown.end());  // in band order, as they were laid out
        for (const qsizetype i : shown)
            put(band.pieces.at(i), m_y - from, from, to);
    }

    // Moves a piece onto the page, `dy` units down; cut pieces keep only [from, to).
    void put(const Piece& piece, double dy, double from, double to)
    {
        Primitive p = piece.primitive;
        const QPointF shift = m_origin + QPointF(0, dy);
        p.rect.translate(shift);
        if (p.clip.isValid())
            p.clip.translate(shift);
        p.baseline += shift.y();
        // Cutting applies only to pieces that may be cut and only for a real slice; text lines and
        // the page's own objects, which are passed with to < from, go through unchanged.
        if (to >= from && !piece.whole) {
            const double top = from + shift.y(), bottom = to + shift.y();
            if (p.kind == Primitive::Line) {
                // A vertical line is trimmed to the slice, and a horizontal one lying below the
                // slice is left out.
                if (p.rect.width() == 0) {
                    p.rect.setTop(std::max(p.rect.top(), top));
                    p.rect.setBottom(std::min(p.rect.bottom(), bottom));
                } else if (p.rect.top() > bottom + Eps) {
                    return;
                }
            } else if (piece.top() < from - Eps || piece.bottom() > to + Eps) {
                // Other pieces crossing the slice get a clip as wide as any page but only as tall
                // as the slice, merged with any clip they had, so each page shows only its part.
                const QRectF slice(-1e6, top, 2e6, bottom - top);
                p.clip = p.clip.isValid() ? p.clip.intersected(slice) : slice;
            }
        }
        m_pages.last().items.push_back(p);
    }

    const Template& m_t;
    QPointF m_origin;
    double m_bottom = 0;
    double m_y = 0;
    const Band* m_header = nullptr;
    const Band* m_footer = nullptr;
    QList<Piece> m_free;
    QList<PreparedPage> m_pages;
};

QPageLayout pageLayoutFor(const PreparedPage& page)
{
    // The prepared size is the paper as it lies, so a landscape size is turned back to portrait
    // and QPageLayout swaps it again from the orientation. Margins are zero because drawPage
    // places everything from the paper corner.
    QSizeF portrait = page.paperMm;
    if (page.orientation == Orientation::Landscape)
        portrait.transpose();
    const QPageLayout::Orientation o =
        page.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), o, QMarginsF(0, 0, 0, 0));
}

}  // namespace

void Object::addLine(const QString& line)
{
    // The first line replaces the text only when the text is empty and no line was added yet.
    // After clearLines, "a" then "b" give "a\nb"; after setText("x"), addLine("a") gives "x\na".
    if (!linesAdded && text.isEmpty())
        text = line;
    else
        text += QLatin1Char('\n') + line;
    linesAdded = true;
}

void Object::setPicture(const QImage& image)
{
    // A null image is accepted and empties the picture; an image that cannot be converted to
    // ARGB32 throws before anything changes.
    if (!image.isNull() && image.convertToFormat(QImage::Format_ARGB32).isNull())
        throw Error("immagine non utilizzabile");
    // copy() takes a deep copy, so later changes to the caller's image do not reach the template.
    picture = image.copy();
}

QSizeF Page::sizeMm() const
{
    return orientation == Orientation::Landscape ? paperMm.transposed() : paperMm;
}

Object& Template::object(const QString& name)
{
    return const_cast<Object&>(std::as_const(*this).object(name));
}

const Object& Template::object(const QString& name) const
{
    // Page objects are searched before bands, and bands in order; the first object with the name
    // wins, so a later duplicate is never found.
    for (const Object& o : objects)
        if (o.name == name)
            return o;
    for (const Band& b : bands)
        for (const Object& o : b.objects)
            if (o.name == name)
                return o;
    throw Error(("oggetto sconosciuto: " + name).toStdString());
}

Band& Template::band(const QString& name)
{
    for (Band& b : bands)
        if (b.name == name)
            return b;
    throw Error(("sezione sconosciuta: " + name).toStdString());
}

bool Template::hasObject(const QString& name) const
{
    try {
        // The lookup's exception is the only test of whether the object exists.
        object(name);
        return true;
    } catch (const Error&) {
        return false;
    }
}

Object& Template::add(Object o)
{
    // The returned reference points into the vector, so it holds only until the next add to the
    // same list.
    objects.push_back(std::move(o));
    return objects.back();
}

Object& Template::add(const QString& bandName, Object o)
{
    Band& b = band(bandName);
    b.objects.push_back(std::move(o));
    return b.objects.back();
}

Band& Template::addBand(Band b)
{
    bands.push_back(std::move(b));
    return bands.back();
}

Prepared Template::prepare() const
{
    Prepared result;
    result.name = name;
    result.previewButtons = previewButtons;
    // A fresh Flow is made on each call, so prepare can run again after the template's objects are
    // filled differently.
    result.pages = Flow(*this).run();
    return result;
}

Object textBox(const QString& name, double left, double top, double width, double height, const QString& text,
               const QString& font, double pointSize, bool bold)
{
    Object o;
    o.name = name;
    o.kind = ObjectKind::Text;
    // Builders take millimetres and store units, so a 10 mm side becomes 37.795 units.
    o.box = QRectF(mm(left), mm(top), mm(width), mm(height));
    o.text = text;
    o.fontName = font;
    o.pointSize = pointSize;
    o.bold = bold;
    return o;
}

Object captionBox(const QString& name, double left, double top, double width, double height, const QString& text,
                  const QString& font, double pointSize, bool bold, const QColor& fill)
{
    Object o = textBox(name, left, top, width, height, text, font, pointSize, bold);
    o.colour = Qt::white;
    o.fill = fill;
    o.hAlign = HAlign::Centre;
    o.vAlign = VAlign::Centre;
    return o;
}

Object picture(const QString& name, double left, double top, double width, double height, bool centred)
{
    Object o;
    o.name = name;
    o.kind = ObjectKind::Picture;
    o.box = QRectF(mm(left), mm(top), mm(width), mm(height));
    // The image is set afterwards with setPicture; until then the box prints as plain white.
    o.centred = centred;
    return o;
}

Object drawing(const QString& name, double left, double top, double width, double height, const QPicture& drawing)
{
    Object o;
    o.name = name;
    o.kind = ObjectKind::Drawing;
    o.box = QRectF(mm(left), mm(top), mm(width), mm(height));
    o.drawing = drawing;
    return o;
}

Object rectangle(const QString& name, double left, double top, double width, double height, const QColor& fill)
{
    Object o;
    o.name = name;
    o.kind = ObjectKind::Rectangle;
    o.box = QRectF(mm(left), mm(top), mm(width), mm(height));
    o.fill = fill;
    return o;
}

Object horizontalLine(const QString& name, double left, double top, double width)
{
    Object o;
    o.name = name;
    o.kind = ObjectKind::Line;
    // Zero height is what makes layoutObject treat the line as horizontal.
    o.box = QRectF(mm(left), mm(top), mm(width), 0);
    return o;
}

Object verticalLine(const QString& name, double left, double top, double height)
{
    Object o;
    o.name = name;
    o.kind = ObjectKind::Line;
    o.box = QRectF(mm(left), mm(top), 0, mm(height));
    return o;
}

void drawPage(QPainter& painter, const PreparedPage& page, const QRectF& paper)
{
    const QSizeF units = page.paperUnits();
    painter.save();
    painter.translate(paper.topLeft());
    // Units are scaled to the paper rectangle, so at 300 dpi one unit is 300 / 96 = 3.125 device
    // pixels.
    painter.scale(paper.width() / units.width(), paper.height() / units.height());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Point sizes are turned into pixels at the device's resolution; the
    // painter works in units, so the size is given relative to 96 dpi.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : UnitsPerInch;
    for (const Primitive& p : page.items) {
        // Each primitive is drawn between save and restore, so its clip and transforms do not
        // carry over to the next one.
        painter.save();
        if (p.clip.isValid())
            painter.setClipRect(p.clip, Qt::IntersectClip);
        switch (p.kind) {
        case Primitive::Fill: painter.fillRect(p.rect, p.colour); break;
        case Primitive::Outline:
            painter.setPen(QPen(p.colour, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(p.rect);
            break;
        case Primitive::Line:
            // Flat caps end a line exactly at its endpoints, so a vertical line trimmed at a page
            // break does not reach past its slice.
            painter.setPen(QPen(p.colour, 1, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(p.rect.topLeft(), p.rect.bottomRight());
            break;
        case Primitive::Image: painter.drawImage(p.rect, p.image); break;
        case Primitive::Drawing: {
            const QRectF bounds = p.drawing.boundingRect();
            painter.translate(p.rect.topLeft());
            painter.scale(p.rect.width() / bounds.width(), p.rect.height() / bounds.height());
            painter.translate(-bounds.topLeft());
            // A picture plays its commands scaled from its own resolution
            // to the device's; the box already says its size.
            const double resolution = double(p.drawing.logicalDpiX()) / dpi;
            painter.scale(resolution, resolution);
            painter.drawPicture(0, 0, p.drawing);
            break;
        }
        case Primitive::Text: {
            // With the painter scaled by dpi / 96, a 10 pt text on a 300 dpi device is set at 3.2
            // pt, which the scale brings back to 10 pt.
            QFont font = fontFor(p.fontName, p.pointSize * UnitsPerInch / dpi, p.bold);
            painter.setFont(font);
            painter.setPen(p.colour);
            // Text is placed by the baseline computed during layout.
            painter.drawText(QPointF(p.rect.left(), p.baseline), p.text);
            break;
        }
        }
        painter.restore();
    }
    painter.restore();
}

QRectF paperRect(const QPaintDevice& device, const PreparedPage& page, QPointF originMm)
{
    const double dpiX = device.logicalDpiX(), dpiY = device.logicalDpiY();
    // A4 at 96 dpi is 793.7 × 1122.5 pixels; a non-zero origin moves the paper up and left by that
    // many millimetres.
    return QRectF(-originMm.x() / 25.4 * dpiX, -originMm.y() / 25.4 * dpiY, page.paperMm.width() / 25.4 * dpiX,
                  page.paperMm.height() / 25.4 * dpiY);
}

QImage renderPage(const PreparedPage& page, double dpi)
{
    // Setting the image's dots per metre to the same dpi makes drawPage's font conversion match
    // its scale. A4 at 150 dpi gives a 1240 × 1754 image.
    const int dpm = qRound(dpi / 0.0254);
    const QSize size(qRound(page.paperMm.width() / 25.4 * dpi), qRound(page.paperMm.height() / 25.4 * dpi));
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    // A new RGB32 image holds uninitialised pixels, so the white fill gives the paper its
    // background.
    image.fill(Qt::white);
    QPainter painter(&image);
    drawPage(painter, page, paperRect(image, page));
    return image;
}

bool writePdf(const Prepared& report, const QString& fileName, QString* error)
{
    if (report.pages.isEmpty()) {
        if (error)
            *error = QStringLiteral("nessuna pagina da stampare");
        return false;
    }
    // SafeFile::replace is handed a callback that writes the whole document and reports whether
    // painting started and ended.
    return SafeFile::replace(
        fileName,
        [&report](QIODevice& device) {
            QPdfWriter writer(&device);
            writer.setTitle(report.name);
            writer.setCreator(QStringLiteral("Norvalis"));
            // The first page's layout is set before the painter begins, and later pages set theirs
            // before newPage, so the orientation may change from page to page.
            writer.setPageLayout(pageLayoutFor(report.pages.constFirst()));
            QPainter painter;
            if (!painter.begin(&writer))
                return false;
            for (qsizetype i = 0; i < report.pages.size(); ++i) {
                const PreparedPage& page = report.pages.at(i);
                if (i > 0) {
                    writer.setPageLayout(pageLayoutFor(page));
                    writer.newPage();
                }
                drawPage(painter, page, paperRect(writer, page));
            }
            return painter.end();
        },
        error);
}

QString pdfFileName(const QString& reportName)
{
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1F]+"));
    // Each run of the listed characters or control characters becomes one space, then blanks are
    // collapsed and trimmed: "Elenco: a/b" gives "Elenco a b".
    QString name = QString(reportName).replace(unsafe, QStringLiteral(" ")).simplified();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("Documento");
    return name + QStringLiteral(".pdf");
}

Page Page::a4(Orientation orientation, double marginMm)
{
    Page page;
    // The size is kept portrait; sizeMm() turns it for landscape.
    page.paperMm = QSizeF(210, 297);
    page.orientation = orientation;
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = marginMm;
    return page;
}

Template listLayout(const QString& title, const QStringList& lines)
{
    const QColor slateGrey(0x70, 0x80, 0x90);
    Template t;
    t.name = QStringLiteral("Riepilogo dati");
    t.previewButtons = ListPreview;
    t.page = Page::a4(Orientation::Landscape, 10);

    // Bands go in print order: the title, which is placed because it is the first band; the data
    // band that holds every line; then the footer with the print date.
    t.addBand({QStringLiteral("ReportTitle"), BandKind::Title, mm(8), mm(277), {}});
    t.add(QStringLiteral("ReportTitle"),
          captionBox(QStringLiteral("txtTitolo"), 2, 1, 273, 5, QStringLiteral("Riepilogo"), QStringLiteral("Verdana"),
                     9, true, slateGrey));

    t.addBand({QStringLiteral("MasterData"), BandKind::Data, mm(28), mm(277), {}});
    Object riepilogo =
        textBox(QStringLiteral("txtRiepilogo"), 3, 0, 273, 27, QString(), QStringLiteral("Courier New"), 8);
    riepilogo.wordWrap = false;
    // A fixed pitch per line lets the box's height below follow from the line count.
    riepilogo.linePitch = ListLinePitch;
    t.add(QStringLiteral("MasterData"), riepilogo);

    t.addBand({QStringLiteral("Footer"), BandKind::Footer, mm(8), mm(277), {}});
    t.add(QStringLiteral("Footer"),
          captionBox(QStringLiteral("txtPagina"), 3, 2, 272, 5, QStringLiteral("Stampa eseguita in data [DATE]"),
                     QStringLiteral("Verdana"), 8, true, slateGrey));

    // Filled as every list window fills it.
    t.object(QStringLiteral("txtTitolo")).setText(title);
    Object& box = t.object(QStringLiteral("txtRiepilogo"));
    box.clearLines();
    for (const QString& line : lines)
        box.addLine(line);
    // 100 lines make a 1282.2 unit box, and the band adds 10 units below it. Flow breaks this band
    // between lines, so a long list runs over many pages, with the title on the first page only
    // and the footer once after the last line.
    box.setHeight(lines.size() * ListLinePitch);
    t.band(QStringLiteral("MasterData")).setHeight(box.box.height() + 10);
    return t;
}

}  // namespace Report
