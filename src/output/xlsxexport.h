#pragma once
// The export files as Office Open XML workbooks (.xlsx), beside the .xls of
// spreadsheet.h: the same table, with the same sheet name, column titles and
// column widths, but with cells that carry their kind, so that Excel opens
// the file without the warning the .xls brings and sums amounts and sorts
// dates as such.

#include "output/spreadsheet.h"

#include <QList>
#include <QString>

#include <optional>

namespace Xlsx {

// How the cells of a column are written.
enum class Kind {
    Text,    // as text, times included
    Code,    // a code (tax code, card number, CAP, telephone, IBAN...): text, so leading zeros stay
    Amount,  // a number with two decimals when it reads as an amount ("1250,5"); text otherwise
    Date,    // a date shown dd/mm/yyyy when it reads as one (GG/MM/AAAA); text otherwise
};

// The format an export window or the command line writes.
enum class Format { Xls, Xlsx };

// The file of `format` for the .xls named `xlsName`: the same name, or the
// same stem with ".xlsx".
QString fileName(const QString& xlsName, Format format);

// The number an amount cell holds, when `text` reads as the screen
// normalises an amount: digits, optionally a comma and more digits.
std::optional<double> amount(const QString& text);

// Column width in characters for a width in pixels of the .xls.
double columnWidth(int pixels);

// Writes `table` as a workbook at `path`, column i written as kinds[i] (a
// column without a kind as text), replacing an earlier file only with the
// complete new one (through SafeFile, so a new file in the data folder is
// private); false when it cannot be written, with the reason in `error`.
bool writeFile(const QString& path, const Spreadsheet::Table& table, const QList<Kind>& kinds,
               QString* error = nullptr);

// The same into the data folder, under the .xlsx name for the .xls named
// `xlsName`.
bool writeDataFile(const QString& xlsName, const Spreadsheet::Table& table, const QList<Kind>& kinds,
                   QString* error = nullptr);

}  // namespace Xlsx
