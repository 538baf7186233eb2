/*
 * Orders list rows by one column. Each cell becomes a Key: a number, a Julian day or minutes when
 * it reads as the column's kind, otherwise the list's text key. Read cells sort before unread
 * ones, and among themselves by value or by text. sortedRows computes each key once and returns
 * row indices, stable-sorted so that rows with equal keys keep their order.
 */
#include "output/gridorder.h"

#include "output/resultlist.h"
#include "storage/dates.h"

#include <algorithm>

namespace GridOrder {

namespace {

// What one cell is compared by: its value when it reads as the column's
// kind, otherwise its text as the lists compare it.
struct Key {
    bool read = false;
    double value = 0;
    QString text;
};

Key keyOf(Kind kind, const QString& cell)
{
    Key key;
    const QString trimmed = cell.trimmed();
    switch (kind) {
    case Kind::Number: key.read = readNumber(trimmed, &key.value); break;
    // Dates compare as Julian day numbers, so their order is chronological whatever the written
    // format.
    case Kind::Date:
        if (const std::optional<QDate> date = Dates::parse(trimmed)) {
            key.read = true;
            key.value = double(date->toJulianDay());
        }
        break;
    case Kind::Time: {
        int minutes = 0;
        key.read = readTime(trimmed, &minutes);
        key.value = minutes;
        break;
    }
    case Kind::Text: break;
    }
    // The text key is built only for cells that did not read as the column's kind.
    if (!key.read)
        key.text = ListLine::listBoxKey(cell);
    return key;
}

bool less(const Key& a, const Key& b)
{
    // Read cells come before unread ones. sortedRows reverses the whole comparison when
    // descending, so there the unread cells come first.
    if (a.read != b.read)
        return a.read;
    if (a.read)
        return a.value < b.value;
    return a.text < b.text;
}

bool digit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

}  // namespace

QList<Kind> kinds(int count, std::initializer_list<ColumnKind> others)
{
    // Column 0 is numeric unless overridden; entries for columns outside 0 to count-1 are ignored.
    QList<Kind> all(count, Kind::Text);
    if (count > 0)
        all[0] = Kind::Number;
    for (const ColumnKind& c : others)
        if (c.column >= 0 && c.column < count)
            all[c.column] = c.kind;
    return all;
}

// Accepts an optional sign, digits and at most one comma or dot, which is turned into a dot. "1,5"
// gives 1.5; "1.000,5" fails at its second separator; "-" fails for lack of digits; "12a" fails.
bool readNumber(QStringView text, double* value)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    qsizetype digits = 0;
    qsizetype separators = 0;
    QString plain;
    plain.reserve(text.size());
    for (qsizetype k = 0; k < i; ++k)
        plain += text[k];
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (digit(c)) {
            ++digits;
            plain += c;
        } else if ((c == u',' || c == u'.') && separators == 0) {
            ++separators;
            plain += u'.';
        } else {
            return false;
        }
    }
    if (digits == 0)
        return false;
    bool ok = false;
    *value = plain.toDouble(&ok);
    return ok;
}

// Accepts "H:MM" or "HH:MM" with exactly two digits for the minutes, which must not exceed 59.
// Hours are not capped. "9:05" gives 545 and "25:00" gives 1500, while "9:5" and "12:60" fail.
bool readTime(QStringView text, int* minutes)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 1 || colon > 2 || text.size() != colon + 3)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (i != colon && !digit(text[i]))
            return false;
    const int hours = text.first(colon).toInt();
    const int mins = text.sliced(colon + 1).toInt();
    if (mins > 59)
        return false;
    *minutes = hours * 60 + mins;
    return true;
}

// A negative count gives no rows. cellAt is called exactly once per row, in row order.
std::vector<int> sortedRows(int count, Kind kind, const std::function<QString(int row)>& cellAt, bool descending)
{
    std::vector<Key> keys;
    keys.reserve(std::size_t(std::max(count, 0)));
    for (int row = 0; row < count; ++row)
        keys.push_back(keyOf(kind, cellAt(row)));
    std::vector<int> rows(keys.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = int(i);
    if (descending)
        std::stable_sort(rows.begin(), rows.end(), [&keys](int a, int b) { return less(keys[b], keys[a]); });
    else
        std::stable_sort(rows.begin(), rows.end(), [&keys](int a, int b) { return less(keys[a], keys[b]); });
    return rows;
}

}  // namespace GridOrder
