// The member export's rows: which field lands in which column, the joined
// columns, the annulled flag, the packed rows and the whole Tesserati.xls.

#include "members/memberexport.h"
#include "members/memberrecord.h"
#include "storage/archive.h"
#include "storage/record.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds a member from the blank layout, setting each listed field by name. It always sets the
// Annullata flag, so a record built with the default still carries an explicit "not annulled"
// value, which the export shows as "No".
Record member(const QList<std::pair<const char*, QString>>& fields, bool annulled = false)
{
    Record r(members::recordLayout());
    for (const auto& [name, value] : fields)
        r.setText(QString::fromLatin1(name), value);
    r.setFlag(u"Annullata", annulled);
    return r;
}

}  // namespace

class TestMemberExport : public QObject {
    Q_OBJECT
private slots:
    // 28 fields go in and 25 cells come out. The birth town and province share one cell, and CAP,
    // town and province of residence share another, which saves 1 + 2 columns. Preavviso is left
    // out (-1) and the annulled flag is added last (+1): 28 - 3 - 1 + 1 = 25.
    void everyFieldInItsColumn()
    {
        // Each field gets a value naming it, so a swapped column shows at once.
        const char* const order[] = {
            "Tesserato", "Carica",     "NumTessera", "DataRil",   "DataScade",    "DataNasc",     "ComuneNasc",
            "ProvNasc",  "Sesso",      "CapRes",     "ComuneRes", "ProvRes",      "IndirizzoRes", "Titoli",
            "TelCasa",   "TelUff",     "TelCel",     "Recapito",  "Fax",          "Email",        "CodFisc",
            "Carta",     "ScadeCarta", "PartitaIva", "Iban",      "Intestatario", "Note",         "Preavviso"};
        QList<std::pair<const char*, QString>> fields;
        for (const char* name : order) {
            // Each value is cut to its field's capacity so that the expected cells are known
            // exactly. For example, ProvNasc keeps "Pr", Sesso keeps "S" and CapRes keeps "CapRe",
            // as the expected list shows.
            const int capacity =
                members::recordLayout().field(members::recordLayout().indexOf(QString::fromLatin1(name))).capacity;
            fields.push_back({name, QString::fromLatin1(name).left(capacity)});
        }
        // Cell 6 is "ComuneNasc Pr" and cell 8 is "CapRe ComuneRes Pr": each joined part is
        // separated by one blank. The last cell is "No" because member() defaults to not annulled.
        const QStringList cells = members::exportCells(member(fields));
        const QStringList expected{"Tesserato",
                                   "Carica",
                                   "NumTessera",
                                   "DataRil",
                                   "DataScade",
                                   "DataNasc",
                                   "ComuneNasc Pr",
                                   "S",
                                   "CapRe ComuneRes Pr",
                                   "IndirizzoRes",
                                   "Titoli",
                                   "TelCasa",
                                   "TelUff",
                                   "TelCel",
                                   "Recapito",
                                   "Fax",
                                   "Email",
                                   "CodFisc",
                                   "Carta",
                                   "ScadeCarta",
                                   "PartitaIva",
                                   "Iban",
                                   "Intestatario",
                                   "Note",
                                   "No"};
        QCOMPARE(cells, expected);  // Preavviso is not exported
    }

    // The residence cell always holds CAP, blank, town, blank, province. With empty parts the
    // blanks stay, so "town only" gives " Cesena " and "nothing" gives two blanks.
    void joinedColumnsAndFlag_data()
    {
        QTest::addColumn<QString>("cap");
        QTest::addColumn<QString>("town");
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("residence");
        QTest::newRow("all parts") << "47121"
                                   << "Forl\u00EC"
                                   << "FC"
                                   << "47121 Forl\u00EC FC";
        QTest::newRow("town only") << ""
                                   << "Cesena"
                                   << ""
                                   << " Cesena ";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << "  ";
    }
    void joinedColumnsAndFlag()
    {
        QFETCH(QString, cap);
        QFETCH(QString, town);
        QFETCH(QString, province);
        QFETCH(QString, residence);
        const QStringList cells = members::exportCells(member(
            {{"CapRes", cap}, {"ComuneRes", "  " + town + " "}, {"ProvRes", province}, {"ComuneNasc", town}}, true));
        // Index 8 is the residence cell, 6 is the birth cell and 24 is the last one, the annulled
        // flag, which is set true here.
        QCOMPARE(cells.at(8), residence);
        QCOMPARE(cells.at(6), town + ' ');
        QCOMPARE(cells.at(24), QStringLiteral("S\u00EC"));
    }

    // Each stored value is three bytes: a length byte, then the text. The column shows that text,
    // not a yes/no mapping, so any stored letters come through. A zero length gives an empty cell,
    // and a leading blank is trimmed ("blank first" shows "s").
    void annulledColumnShowsTheStoredFlag_data()
    {
        QTest::addColumn<QByteArray>("stored");  // the flag field's three bytes
        QTest::addColumn<QString>("shown");
        QTest::newRow("S\u00EC") << bytes({0x02, 0x53, 0xEC}) << QStringLiteral("S\u00EC");
        QTest::newRow("No") << bytes({0x02, 'N', 'o'}) << QStringLiteral("No");
        // A damaged flag, which the search takes for an annulled card, shows as it is.
        QTest::newRow("empty") << bytes({0x00, 0x00, 0x00}) << QString();
        QTest::newRow("other letter") << bytes({0x01, 'X', 0x00}) << QStringLiteral("X");
        QTest::newRow("blank first") << bytes({0x02, ' ', 's'}) << QStringLiteral("s");
        QTest::newRow("lower case") << bytes({0x02, 'n', 'o'}) << QStringLiteral("no");
    }
    void annulledColumnShowsTheStoredFlag()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        // The member is first stored normally, then its flag bytes are overwritten in the raw
        // record. The record is rebuilt from those bytes, so the export reads the flag as stored
        // rather than as setFlag would write it.
        QByteArray raw = member({{"Tesserato", "Rossi"}}).bytes();
        place(raw, members::recordLayout().field(u"Annullata").offset, stored);
        QCOMPARE(members::exportCells(Record(members::recordLayout(), raw)).at(24), shown);
    }

    void headersAndWidths()
    {
        // The grid has one column more than the file: the file omits the grid's N. column. So grid
        // column n matches export column n - 1, e.g. grid 11 with export 10 and grid 18 with
        // export 17.
        QCOMPARE(members::gridColumns().size(), members::kGridColumnCount);
        QCOMPARE(members::exportHeader().size(), members::kGridColumnCount - 1);
        // The file's titles and widths differ from the grid's in places.
        QCOMPARE(members::gridColumns().at(11).title, "Titolo di studio e altre qualifiche");
        QCOMPARE(members::exportHeader().at(10).title, QStringLiteral("Titoli di studio e altre qualifiche"));
        QCOMPARE(members::gridColumns().at(18).title, "Codice Fiscale");
        QCOMPARE(members::exportHeader().at(17).title, QStringLiteral("Codice fiscale"));
        QCOMPARE(members::exportHeader().at(21).width, 280);
        QCOMPARE(members::exportHeader().at(23).width, 350);
        QCOMPARE(members::gridColumns().at(25).width, 120);
    }

    // MemberRows stores rows of the 25 export cells. cell() indexes grid columns, where column 0
    // is the row number counted from 1 and column 25 is export cell 24. So row 1 gives "2" at
    // column 0 and the last cell at column 25.
    void packedRowsGiveBackTheirCells()
    {
        members::MemberRows rows;
        QStringList first;
        // Every third cell is empty (i = 0, 3, ..., 24), including the first and the last, so
        // packing must keep empty cells in place.
        for (int i = 0; i < 25; ++i)
            first << (i % 3 == 0 ? QString() : QStringLiteral("c%1").arg(i));
        rows.append(first);
        // A non-ASCII character in every cell of the second row checks that packing keeps text
        // beyond Latin-1 letters intact.
        rows.append(QStringList(25, QStringLiteral("\u00E8")));
        QCOMPARE(rows.count(), 2);
        QCOMPARE(rows.exportRow(0), first);
        QCOMPARE(rows.cell(1, 0), QStringLiteral("2"));
        QCOMPARE(rows.cell(1, 25), QStringLiteral("\u00E8"));
    }

    void archiveToFile()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QLatin1String(members::kFileName));
        const Archive a(archive, members::recordLayout());
        a.append(member({{"Tesserato", "Rossi <Mario>"}, {"ComuneRes", "Citt\u00E0"}}));
        a.append(member({{"Tesserato", "A & B"}}, true));
        // A trailing incomplete record is not a member.
        QFile f(archive);
        QVERIFY(f.open(QIODevice::Append));
        f.write(QByteArray(100, 'x'));
        f.close();

        const members::MemberRows rows = members::loadRows(archive);
        QCOMPARE(rows.count(), 2);
        // Grid column 1 is the member's name and column 9 the residence. With no CAP or province,
        // the residence keeps its blanks on both sides in the grid.
        QCOMPARE(rows.cell(0, 1), QStringLiteral("Rossi <Mario>"));
        QCOMPARE(rows.cell(0, 9), QStringLiteral(" Citt\u00E0 "));
        QCOMPARE(rows.cell(1, 25), QStringLiteral("S\u00EC"));

        // The document escapes markup characters as entities and writes accented letters as single
        // Windows-1252 bytes (\xE0, \xEC). Every cell carries the text style D, so spreadsheets
        // keep values as typed.
        const QByteArray bytes = Spreadsheet::document(members::exportTable(rows));
        QVERIFY(bytes.contains("<x:Name>Riepilogo Anagrafica Soci</x:Name>"));
        QVERIFY(bytes.contains("width=250>Cognome e nome Socio</td>"));
        const QByteArray D = "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">";
        // The residence cell is trimmed in the file; the N. column is not exported.
        QVERIFY(bytes.contains("<tr>" + D + "Rossi &lt;Mario&gt;</td>" + D + "</td>"));
        QVERIFY(bytes.contains(D + "Citt\xE0</td>"));
        QVERIFY(bytes.contains("<tr>" + D + "A &amp; B</td>"));
        QVERIFY(bytes.contains(D + "S\xEC</td></tr></table>"));
        // Three rows: one header row plus the two members. The incomplete trailing record adds no
        // row.
        QCOMPARE(bytes.count("<tr>"), 3);

        // A missing archive gives zero rows, not a failure.
        QCOMPARE(members::loadRows(dir.filePath("Mancante.pro")).count(), 0);
    }

    // The command's export and the grid's rows come straight from the stored
    // bytes: they must give the cells, and the file, of the fields read one
    // by one, for any stored text (every byte value, markup, blanks and
    // controls at the ends, a damaged length byte, joined columns with an
    // empty part), for a missing archive and an unreadable one.
    void streamedFileEqualsGridFile()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QLatin1String(members::kFileName));
        const QString xls = dir.filePath(QLatin1String(members::kExportFileName));
        const RecordLayout& layout = members::recordLayout();
        QFile f(archive);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 40 generated records. Each non-reserved field gets either nothing or min(capacity, 9)
        // bytes. The bytes follow (k*59 + i*13 + j*7) % 256, so over all records and fields most
        // byte values appear (e.g. k=0, i=1, j=0 gives 13). Because (k + i) % 3 == 0 empties one
        // field in three and shifts with k, each field is empty in some records. Reserved fields
        // stay zero.
        for (int k = 0; k < 40; ++k) {
            QByteArray raw(layout.recordSize(), '\0');
            for (int i = 0; i < layout.fieldCount(); ++i) {
                const auto& field = layout.field(i);
                if (field.kind == FieldKind::Reserved)
                    continue;
                const int length = std::min(field.capacity, (k + i) % 3 == 0 ? 0 : 9);
                raw[field.offset] = char(length);
                for (int j = 0; j < length; ++j)
                    raw[field.offset + 1 + j] = char((k * 59 + i * 13 + j * 7) % 256);
            }
            // Record 1 is a real member, then damaged. Its name's stored length 5 covers "
            // \x01Ro\0", which must read as "Ro" on both paths.
            if (k == 1) {
                raw = member({{"Tesserato", "Rossi & <Figli>"}, {"ProvNasc", "MI"}}).bytes();
                // Stored with a blank and a control before and a NUL after: all trimmed away.
                raw.replace(layout.field(u"Tesserato").offset, 6, QByteArray("\x05 \x01Ro\0", 6));
                raw[layout.field(u"Sesso").offset] = char(255);  // damaged: read as the capacity
            }
            QCOMPARE(f.write(raw), raw.size());
        }
        f.close();

        std::optional<ArchiveError> failure;
        QString error;
        // The grid packs its rows from the bytes as well: they must hold the
        // cells read field by field.
        members::MemberRows byField;
        // The reference: each record is read through Archive::scan and turned into cells field by
        // field. loadRows must give the same cells row for row.
        Archive(archive, layout, ArchiveFile::Mode::ReadOnly).scan([&byField](int, const Record& record) {
            byField.append(members::exportCells(record));
        });
        const members::MemberRows grid = members::loadRows(archive);
        QCOMPARE(grid.count(), byField.count());
        for (int row = 0; row < grid.count(); ++row)
            QCOMPARE(grid.exportRow(row), byField.exportRow(row));

        // On success writeExport returns true and leaves failure empty. The file must equal, byte
        // for byte, the document built from the field-by-field rows.
        QVERIFY2(members::writeExport(archive, xls, &failure, &error), qPrintable(error));
        QVERIFY(!failure);
        QCOMPARE(fileContent(xls), Spreadsheet::document(members::exportTable(byField)));

        // A missing archive is no failure: writeExport succeeds and the file holds the table with
        // no member rows.
        QVERIFY(members::writeExport(dir.filePath("Mancante.pro"), xls, &failure));
        QCOMPARE(fileContent(xls), Spreadsheet::document(members::exportTable(members::MemberRows())));

        // A directory under the archive's name cannot be read. writeExport returns false and sets
        // failure, and the file content afterwards still equals the empty table's document.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Cartella.pro")));  // cannot be read as an archive
        QVERIFY(!members::writeExport(dir.filePath("Cartella.pro"), xls, &failure));
        QVERIFY(failure);
        QCOMPARE(fileContent(xls), Spreadsheet::document(members::exportTable(members::MemberRows())));
    }
};

QTEST_GUILESS_MAIN(TestMemberExport)
#include "tst_memberexport.moc"
