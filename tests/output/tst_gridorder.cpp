// The order a grid's rows take when a column's heading is clicked: numbers,
// dates and times by value, texts as the sorted lists compare their lines,
// cells that do not read as their column's kind last, equal cells in the
// order they had, and the reverse.

#include "output/gridorder.h"
#include "output/resultlist.h"

#include <QtTest>

using GridOrder::Kind;

Q_DECLARE_METATYPE(GridOrder::Kind)

namespace {

// The cells in the order sortedRows() gives them.
QStringList sortedCells(const QStringList& cells, Kind kind, bool descending)
{
    const std::vector<int> rows = GridOrder::sortedRows(
        int(cells.size()), kind, [&](int row) { return cells.at(row); }, descending);
    QStringList out;
    for (int row : rows)
        out << cells.at(row);
    return out;
}

}  // namespace

class TestGridOrder : public QObject {
    Q_OBJECT

private slots:
    void sortsByTheColumnsKind_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("ascending");
        // By value, not by text: "10" after "9", "1234,50" after "99,9".
        QTest::newRow("numbers") << Kind::Number << QStringList{"10", "9", "1234,50", "-3", "99,9", "0.5"}
                                 << QStringList{"-3", "0.5", "9", "10", "99,9", "1234,50"};
        // The year first, whatever the day says.
        QTest::newRow("dates") << Kind::Date << QStringList{"05/03/2025", "31/12/2024", "01/04/2025", "04/03/2025"}
                               << QStringList{"31/12/2024", "04/03/2025", "05/03/2025", "01/04/2025"};
        QTest::newRow("times") << Kind::Time << QStringList{"10:00", "9:30", "08:15", "23:59"}
                               << QStringList{"08:15", "9:30", "10:00", "23:59"};
        // a-z taken as A-Z, then by character code: accented letters after Z.
        QTest::newRow("texts") << Kind::Text << QStringList{"rossi", "Bianchi", "\u00C0lberti", "Zeta", "bianco"}
                               << QStringList{"Bianchi", "bianco", "rossi", "Zeta", "\u00C0lberti"};
        // Cells that do not read as the kind come after, as texts among themselves.
        QTest::newRow("unreadable numbers last") << Kind::Number << QStringList{"circa 50", "", "7", "1.000,00", "2"}
                                                 << QStringList{"2", "7", "", "1.000,00", "circa 50"};
        QTest::newRow("unreadable dates last") << Kind::Date << QStringList{"31/02/2025", "01/01/2025", "5/3/2025"}
                                               << QStringList{"01/01/2025", "31/02/2025", "5/3/2025"};
    }
    void sortsByTheColumnsKind()
    {
        QFETCH(Kind, kind);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, ascending);
        QCOMPARE(sortedCells(cells, kind, false), ascending);
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(sortedCells(cells, kind, true), descending);
    }

    void equalCellsKeepTheirOrderBothWays()
    {
        const QStringList cells{"b", "A", "a", "B", "a"};
        const auto rows = [&](bool descending) {
            return GridOrder::sortedRows(
                int(cells.size()), Kind::Text, [&](int row) { return cells.at(row); }, descending);
        };
        QCOMPARE(rows(false), (std::vector<int>{1, 2, 4, 0, 3}));
        QCOMPARE(rows(true), (std::vector<int>{0, 3, 1, 2, 4}));
    }

    void textsCompareAsTheSortedLists()
    {
        QList<ResultLine> lines{{"rossi", 1}, {"Bianchi", 2}, {"\u00C0lberti", 3}, {"Zeta", 4}, {"bianchi", 5}};
        ListLine::sortAsListBox(lines);
        QStringList listed;
        for (const ResultLine& l : lines)
            listed << l.text;
        QCOMPARE(sortedCells({"rossi", "Bianchi", "\u00C0lberti", "Zeta", "bianchi"}, Kind::Text, false), listed);
    }

    void eachCellIsReadOnce()
    {
        int reads = 0;
        GridOrder::sortedRows(
            1000, Kind::Text,
            [&](int row) {
                ++reads;
                return QString::number(row * 7919 % 1000);
            },
            false);
        QCOMPARE(reads, 1000);
    }

    void kindsPutTheNumberFirst()
    {
        QCOMPARE(GridOrder::kinds(4, {{2, Kind::Date}, {9, Kind::Time}}),
                 (QList<Kind>{Kind::Number, Kind::Text, Kind::Date, Kind::Text}));
    }
};

QTEST_GUILESS_MAIN(TestGridOrder)
#include "tst_gridorder.moc"
