#pragma once
// The order of a grid's rows by one of its columns, as a click on the
// column's heading asks for it: numbers and dates by their value, times of
// day by the clock, texts as the sorted lists compare their lines
// (ListLine::listBoxKey). A cell that does not read as its column's kind
// (an empty one, a typed "circa 50") comes after every cell that does, and
// such cells compare among themselves as texts. Each cell is read and keyed
// once per sort; the rows themselves never move, only their indexes do.

#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

namespace GridOrder {

enum class Kind { Text, Number, Date, Time };

// The kind of each column of a grid, `count` columns in all: Text for the
// columns not in `others`, and column 0 (the row's number) a Number.
struct ColumnKind {
    int column;
    Kind kind;
};
QList<Kind> kinds(int count, std::initializer_list<ColumnKind> others);

// A number as the program's screens write one: digits with an optional
// sign and one decimal separator, "," or "." ("1234,50", "-3", "0.5").
bool readNumber(QStringView text, double* value);
// A time of day "hh:mm" (one or two digits for the hours) as minutes.
bool readTime(QStringView text, int* minutes);

// The rows 0 to count - 1 in the order of the cells `cellAt` gives for
// them, ascending, or the reverse when `descending`; rows whose cells
// compare equal keep the order they had.
std::vector<int> sortedRows(int count, Kind kind, const std::function<QString(int row)>& cellAt, bool descending);

}  // namespace GridOrder
