/*
 * Turns member records into address labels on A4 sheets. select reads either all members not
 * flagged Annullata or those at given 1-based positions. It turns each member with a residence
 * address into three lines and counts the ones without. labelPages lays those lines slot by slot
 * onto one of the fixed sheet formats, starting at a chosen slot of the first sheet. It then joins
 * the prepared pages of every sheet.
 */
#include "members/addresslabels.h"

#include "members/memberrecord.h"
#include "storage/archive.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace addresslabels {
namespace {

// A sheet of `columns` x `rows` labels with `gapX` mm between columns and
// none between rows, centred on A4 portrait.
SheetFormat centred(const char* name, double width, double height, int columns, int rows, double gapX)
{
    SheetFormat format;
    format.name = QString::fromLatin1(name);
    format.width = width;
    format.height = height;
    format.columns = columns;
    format.rows = rows;
    format.pitchX = width + gapX;
    format.pitchY = height;
    // For 2x7, 2 x 99.1 + 2.5 = 200.7 mm gives left (210 - 200.7) / 2 = 4.65 mm, and 7 x 38.1 =
    // 266.7 mm gives top 15.15 mm; 3x8 fills the width exactly, so left is 0 and top 0.5.
    format.left = (210.0 - (columns * width + (columns - 1) * gapX)) / 2;
    format.top = (297.0 - rows * height) / 2;
    return format;
}

constexpr double PointSize = 10;
constexpr double LineMm = 4.6;  // one line of 10-point text
constexpr double SmallestPointSize = 7;

// The size at which `text` fits `widthMm`: the labels' own, or for a long
// line (a town of many words) smaller, down to SmallestPointSize; a line
// longer still is cut at the label's edge.
double fittingSize(const QString& text, bool bold, double widthMm)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(100);
    font.setBold(bold);
    // The text's width in mm per point of font size: it is measured at a 100 px font and scaled
    // down, treating pixels as points, so it only needs multiplying by a size.
    const double mmPerPoint = QFontMetricsF(font).horizontalAdvance(text) / 100.0 * 25.4 / 72.0;
    // Room to spare: glyphs hinted at a small size on a page drawn as pixels come out wider.
    const double room = widthMm * 0.9;
    if (mmPerPoint * PointSize <= room)
        return PointSize;
    // Rounded down to half points: with 54 mm of room and 6 mm per point, 54 / 6 = 9 gives 9 pt;
    // at 10 mm per point, 5.4 rounds to 5 and is raised to 7.
    return std::max(SmallestPointSize, std::floor(room / mmPerPoint * 2) / 2);
}

Selection select(ArchiveFile& archive, const QList<int>& positions, bool all)
{
    Selection selection;
    const auto take = [&selection](const Record& member) {
        if (member.text(u"IndirizzoRes").trimmed().isEmpty())
            ++selection.withoutAddress;
        else
            selection.labels << labelLines(member);
    };
    // Reads archive.count() records one after another, leaving out those whose Annullata flag is
    // true.
    if (all) {
        for (int i = 0; i < archive.count(); ++i) {
            const Record member = archive.read();
            if (member.flag(u"Annullata") != true)
                take(member);
        }
        return selection;
    }
    // Positions are 1-based; one outside 1..count is skipped silently, a repeated one gives a
    // repeated label, and annulled records are not left out here.
    for (int position : positions) {
        if (position < 1 || position > archive.count())
            continue;
        archive.seek(position - 1);
        take(archive.read());
    }
    return selection;
}

}  // namespace

QRectF SheetFormat::labelRect(int slot) const
{
    // Slots run across, then down, and wrap per sheet: on 3x8, slot 4 is column 1, row 1, and slot
    // 24 is back at the top left.
    const int column = slot % columns;
    const int row = (slot / columns) % rows;
    return QRectF(left + column * pitchX, top + row * pitchY, width, height);
}

const QList<SheetFormat>& sheetFormats()
{
    static const QList<SheetFormat> formats = {
        centred("3x8", 70, 37, 3, 8, 0),
        centred("3x7", 70, 42.3, 3, 7, 0),
        centred("2x7", 99.1, 38.1, 2, 7, 2.5),
    };
    return formats;
}

const SheetFormat* findFormat(const QString& name)
{
    for (const SheetFormat& format : sheetFormats())
        if (format.name == name)
            return &format;
    return nullptr;
}

QStringList labelLines(const Record& member)
{
    const auto field = [&member](const char16_t* name) { return member.text(name).trimmed(); };
    QString town = field(u"CapRes") + QLatin1Char(' ') + field(u"ComuneRes");
    const QString province = field(u"ProvRes");
    if (!province.isEmpty())
        town += QStringLiteral(" (") + province + QLatin1Char(')');
    // Trimming the town tidies missing parts: no CAP, with comune Roma and province RM, gives
    // "Roma (RM)".
    return {field(u"Tesserato"), field(u"IndirizzoRes"), town.trimmed()};
}

Selection allMembers(const QString& archivePath)
{
    ArchiveFile archive(archivePath, members::recordLayout(), ArchiveFile::Mode::ReadOnly);
    return select(archive, {}, true);
}

Selection membersAt(const QString& archivePath, const QList<int>& positions)
{
    ArchiveFile archive(archivePath, members::recordLayout(), ArchiveFile::Mode::ReadOnly);
    return select(archive, positions, false);
}

QString withoutAddressMessage(int count)
{
    // No message when every selected member had an address.
    if (count <= 0)
        return {};
    return QStringLiteral("%1 soci senza indirizzo non sono stati inclusi.").arg(count);
}

Report::Prepared labelPages(const SheetFormat& format, const QList<QStringList>& labels, int start)
{
    Report::Prepared prepared;
    prepared.name = ReportName;
    // start is a 1-based slot of the first sheet, clamped to it: on 3x8, 0 becomes slot 0 and 30
    // becomes slot 23; every later sheet starts at slot 0.
    int slot = std::clamp(start, 1, format.perSheet()) - 1;
    qsizetype next = 0;
    // A do-while, so an empty label list still yields one blank sheet.
    do {
        Report::Template sheet;
        sheet.name = ReportName;
        sheet.page = Report::Page::a4(Report::Orientation::Portrait, 0);
        for (; slot < format.perSheet() && next < labels.size(); ++slot, ++next) {
            const QRectF label = format.labelRect(slot);
            const QStringList& lines = labels.at(next);
            const double textHeight = lines.size() * LineMm;
            // Centred vertically, but never nearer the top than half the padding: three lines take
            // 13.8 mm, so in a 37 mm label they start 11.6 mm down.
            const double top = label.top() + std::max(PaddingMm / 2, (label.height() - textHeight) / 2);
            for (qsizetype line = 0; line < lines.size(); ++line) {
                const double y = top + line * LineMm;
                if (y + LineMm > label.bottom() - PaddingMm / 2)
                    break;  // a line that does not fit inside the label is left out
                const double width = label.width() - 2 * PaddingMm;
                Report::Object text =
                    Report::textBox(QStringLiteral("txtRiga%1_%2").arg(slot + 1).arg(line + 1),
                                    label.left() + PaddingMm, y, width, LineMm, lines.at(line), QStringLiteral("Arial"),
                                    fittingSize(lines.at(line), line == 0, width), line == 0);
                // Without wrapping, a long line cannot spill into the row of the next line.
                text.wordWrap = false;
                text.expressions = false;
                sheet.add(text);
            }
        }
        // Each sheet is prepared on its own and its pages appended; the preview buttons kept are
        // those of the last sheet.
        const Report::Prepared pages = sheet.prepare();
        prepared.previewButtons = pages.previewButtons;
        prepared.pages += pages.pages;
        slot = 0;
    } while (next < labels.size());
    return prepared;
}

}  // namespace addresslabels
