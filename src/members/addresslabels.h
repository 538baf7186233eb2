#pragma once
// Address labels for mailings: the sheets of labels the program prints on
// (size, pitch and margins in millimetres, each sheet centred on A4), the
// text of a member's label, which members get one, and the pages.

#include "output/report.h"

#include <QList>
#include <QString>
#include <QStringList>

class Record;

namespace addresslabels {

// One sheet of labels on A4 portrait: `columns` x `rows` labels of
// `width` x `height` mm, the first one's corner at (`left`, `top`) mm from the
// paper's corner, each next one `pitchX` mm to the right and `pitchY` mm below.
struct SheetFormat {
    QString name;  // "3x8"
    double width = 0, height = 0;
    int columns = 0, rows = 0;
    double pitchX = 0, pitchY = 0;
    double left = 0, top = 0;

    int perSheet() const { return columns * rows; }
    // The label at `slot` (0 = top left, then along the row), in mm on the paper.
    QRectF labelRect(int slot) const;
};

// The sheets the program knows, the usual one first.
const QList<SheetFormat>& sheetFormats();
// The sheet named `name`; nullptr for a name no sheet has.
const SheetFormat* findFormat(const QString& name);

// The lines of a member's label: Tesserato; IndirizzoRes; CapRes + " " +
// ComuneRes + " (" + ProvRes + ")", the parenthesis left out when the
// province is empty. Each field trimmed.
QStringList labelLines(const Record& member);

// The labels of a set of members, and how many were left out because their
// address is empty.
struct Selection {
    QList<QStringList> labels;
    int withoutAddress = 0;
};
// Every member of the archive at `archivePath` not annulled, in archive order.
// Throws ArchiveError.
Selection allMembers(const QString& archivePath);
// The members at `positions` (1 = first record), in the order given. Throws ArchiveError.
Selection membersAt(const QString& archivePath, const QList<int>& positions);
// "N soci senza indirizzo non sono stati inclusi."; empty when none was left out.
QString withoutAddressMessage(int count);

// The pages: labels fill the sheet along the rows from slot `start` (1 = top
// left) of the first sheet, the next sheets from their first slot. A line
// longer than its label is cut at the label's inner edge.
Report::Prepared labelPages(const SheetFormat& format, const QList<QStringList>& labels, int start = 1);
// The name of the printed document and of its PDF.
inline const QString ReportName = QStringLiteral("Etichette");
// The text of a label is kept this far inside its edges.
inline constexpr double PaddingMm = 4.0;

}  // namespace addresslabels
