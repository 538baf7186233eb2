// Member import from CSV: reading the file (encodings, separators, quotes,
// line breaks, the line each row starts on), matching columns to fields,
// the rows as the member screen would store and check them, the all-or-
// nothing append, and the round trip from the export through LibreOffice.

#include "storage/recordjson.h"
#include "members/memberimport.h"
#include "members/memberrecord.h"
#include "storage/archive.h"
#include "storage/csvfile.h"
#include "storage/journal.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using members::ImportMapping;
using members::NotImported;

namespace {

// Returns an empty table when parsing fails. The failing line is logged, so a test shows a clear
// mismatch instead of dereferencing an empty optional.
Csv::Table parsed(const QByteArray& bytes)
{
    Csv::Failure failure;
    const std::optional<Csv::Table> table = Csv::parse(bytes, &failure);
    if (!table)
        qWarning("parse failed at line %d: %s", failure.line, qPrintable(failure.message));
    return table.value_or(Csv::Table{});
}

// Collects, for each row, the source line it starts on. A row that spans several lines keeps the
// number of its first line.
QList<int> lines(const Csv::Table& table)
{
    QList<int> l;
    for (const Csv::Row& row : table.rows)
        l << row.line;
    return l;
}

// Finds the import target whose field list equals the given one exactly. Order counts, so
// {"CapRes", "ComuneRes", "ProvRes"} is the joined residence target and {"ComuneRes"} alone is
// another. Returns NotImported when no target matches.
int target(const QStringList& fields)
{
    const auto& targets = members::importTargets();
    for (qsizetype i = 0; i < targets.size(); ++i)
        if (targets.at(i).fields == fields)
            return int(i);
    return NotImported;
}

// The plan of a CSV text whose columns are matched by their titles.
members::ImportPlan plan(const QByteArray& csv)
{
    const Csv::Table table = parsed(csv);
    // Row 0's cells are the titles. value(0) gives an empty row when the table has no rows, so an
    // empty file still yields a plan, which the refusal tests rely on.
    return members::planImport(table, ImportMapping(table.rows.value(0).cells));
}

QStringList failureTexts(const members::ImportPlan& p)
{
    QStringList t;
    for (const auto& f : p.failures)
        t << f.text();
    return t;
}

// The three columns a row needs to be accepted (name, issue date and expiry date), under the
// export's own titles.
const QByteArray Header = "Cognome e nome Socio;Data di rilascio;Data di scadenza\n";

}  // namespace

class TestMemberImport : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test, so every test gets its own empty temporary directory.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // The same two rows written the ways spreadsheets write them.
    void readsEncodingsAndSeparators_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Csv::Encoding>("encoding");
        QTest::addColumn<char>("separator");
        // The \xC3\xAC pair is UTF-8. In the other rows \xEC alone is not valid UTF-8, so those
        // files read as Windows-1252. The BOM row must give the same cells as the plain UTF-8 one,
        // without the BOM in the first title.
        const QByteArray utf8 = "Nome,Comune\r\n\"Rossi, Mario\",Forl\xC3\xAC\r\n";
        QTest::newRow("UTF-8, comma, CR LF") << utf8 << Csv::Encoding::Utf8 << ',';
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + utf8 << Csv::Encoding::Utf8 << ',';
        QTest::newRow("Windows-1252, semicolon")
            << QByteArray("Nome;Comune\n\"Rossi, Mario\";Forl\xEC\n") << Csv::Encoding::Windows1252 << ';';
        // With semicolon as separator, "Rossi, Mario" needs no quotes: the comma is ordinary text.
        QTest::newRow("no final line break")
            << QByteArray("Nome;Comune\nRossi, Mario;Forl\xEC") << Csv::Encoding::Windows1252 << ';';
    }
    void readsEncodingsAndSeparators()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Csv::Encoding, encoding);
        QFETCH(char, separator);
        const Csv::Table table = parsed(bytes);
        QCOMPARE(table.encoding, encoding);
        QCOMPARE(table.separator, separator);
        QCOMPARE(table.rows.size(), 2);
        QCOMPARE(table.rows.at(0).cells, (QStringList{"Nome", "Comune"}));
        QCOMPARE(table.rows.at(1).cells, (QStringList{"Rossi, Mario", "Forl\u00EC"}));
    }

    void quotesAndLineBreaksKeepTheirLines()
    {
        // Row 2 spans lines 2-4 (LF and CR LF inside quotes); a blank line;
        // the quoted separator, a doubled quote and an empty last cell.
        const Csv::Table table = parsed("a;b;c\n"
                                        "\"uno\ndue\r\ntre\";\"x;y\";z\n"
                                        "\n"
                                        "\"dice \"\"ciao\"\"\";;\n"
                                        "fine;2;3");
        QCOMPARE(lines(table), (QList<int>{1, 2, 6, 7}));
        // Line breaks inside quotes are kept as written, CR LF included, and a quoted separator
        // stays in the cell.
        QCOMPARE(table.rows.at(1).cells, (QStringList{"uno\ndue\r\ntre", "x;y", "z"}));
        QCOMPARE(table.rows.at(2).cells, (QStringList{"dice \"ciao\"", "", ""}));
    }

    void badQuotesNameTheirLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::newRow("stray quote") << QByteArray("a,b\n1,2\n\"x\"y,3\n") << 3;
        QTest::newRow("quote left open") << QByteArray("a,b\n1,2\n3,\"aperta\nriga\n") << 3;
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE"
                                              "a\0,\0b\0",
                                              8)
                                << 0;
    }
    void badQuotesNameTheirLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        Csv::Failure failure;
        QVERIFY(!Csv::parse(bytes, &failure));
        QCOMPARE(failure.line, line);
        QVERIFY(!failure.message.isEmpty());
    }

    void columnsMatchByTitleOrFieldName()
    {
        // Titles match without regard to case or surrounding blanks (" comune di RESIDENZA "), and
        // field names match too ("CodFisc", "Preavviso"). The first column to claim a target keeps
        // it, so a later column naming the same field stays unimported. The annulled flag is never
        // a target, under its title or its field name.
        const ImportMapping mapping({"Cognome e nome Socio", " comune di RESIDENZA ",
                                     "Titoli di studio e altre qualifiche", "Codice Fiscale", "CodFisc",
                                     "Tessera annullata", "Annullata", "File01", "Preavviso", "Scadenza",
                                     "colonna qualsiasi", "Tesserato:"});
        const QList<int> expected{target({"Tesserato"}),
                                  target({"CapRes", "ComuneRes", "ProvRes"}),
                                  target({"Titoli"}),
                                  target({"CodFisc"}),
                                  NotImported,  // CodFisc taken already
                                  NotImported,
                                  NotImported,
                                  NotImported,
                                  target({"Preavviso"}),
                                  target({"ScadeCarta"}),
                                  NotImported,
                                  NotImported};  // Tesserato taken already
        for (int c = 0; c < expected.size(); ++c)
            QCOMPARE(mapping.target(c), expected.at(c));
    }

    void aFieldHasOneSourceColumn()
    {
        // "Comune di nascita" maps to the joined birth-town-and-province target.
        ImportMapping mapping({"Comune di nascita", "Prov"});
        QCOMPARE(mapping.target(0), target({"ComuneNasc", "ProvNasc"}));
        // A field can have only one source column. Giving ProvNasc to column 1 takes it from the
        // joined target, so column 0 is left with no target at all.
        mapping.setTarget(1, target({"ProvNasc"}));  // the joined column gives up its province, and so itself
        QCOMPARE(mapping.target(0), NotImported);
        // ComuneNasc alone does not overlap ProvNasc, so column 1 keeps its choice.
        mapping.setTarget(0, target({"ComuneNasc"}));
        QCOMPARE(mapping.target(1), target({"ProvNasc"}));
        // importsAny is false only once every column is NotImported.
        QVERIFY(mapping.importsAny());
        mapping.setTarget(0, NotImported);
        mapping.setTarget(1, NotImported);
        QVERIFY(!mapping.importsAny());
    }

    // The export's joined columns come apart again.
    void joinedColumnsSplit_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QStringList>("birthFields");
        QTest::addColumn<QString>("residence");
        QTest::addColumn<QStringList>("residenceFields");
        QTest::newRow("all parts") << "Forl\u00EC FC" << QStringList{"Forl\u00EC", "FC"}
                                   << "42121 Reggio nell'Emilia RE" << QStringList{"42121", "Reggio nell'Emilia", "RE"};
        QTest::newRow("province only") << " EE" << QStringList{"", "EE"} << "06012  PG"
                                       << QStringList{"06012", "", "PG"};
        QTest::newRow("no province") << "Ne" << QStringList{"Ne", ""} << " Bolzano " << QStringList{"", "Bolzano", ""};
        QTest::newRow("capitals") << "NE GE" << QStringList{"NE", "GE"} << "00100" << QStringList{"00100", "", ""};
        QTest::newRow("empty") << " " << QStringList{"", ""} << "  " << QStringList{"", "", ""};
    }
    void joinedColumnsSplit()
    {
        QFETCH(QString, birth);
        QFETCH(QStringList, birthFields);
        QFETCH(QString, residence);
        QFETCH(QStringList, residenceFields);
        const auto texts =
            members::importTexts({2, {birth, residence}}, ImportMapping({"Comune di nascita", "Comune di residenza"}));
        QCOMPARE((QStringList{texts.value("ComuneNasc"), texts.value("ProvNasc")}), birthFields);
        QCOMPARE((QStringList{texts.value("CapRes"), texts.value("ComuneRes"), texts.value("ProvRes")}),
                 residenceFields);
    }

    void rowsAreStoredAsTheScreenStoresThem()
    {
        // "Codice fiscale" matches despite its lower-case f, and "CapRes" matches by field name.
        // "Tessera annullata" is read but never imported.
        const members::ImportPlan p =
            plan("Cognome e nome Socio;Data di rilascio;Data di scadenza;Note;Codice fiscale;Prov. nascita;"
                 "Carta di credito n.;Tessera annullata;CapRes\n"
                 "  Verdi Giuseppe ;01/01/2024;31/12/2024;\"prima riga\nseconda\";rssmra70d03d704y ;Pr;"
                 "4111 1111 1111 1111;S\xC3\xAC;123456\n");
        // Accepted means no line failed and the file was not refused, so records holds every row.
        QVERIFY(p.accepted());
        QCOMPARE(p.records.size(), 1);
        const Record& r = p.records.first();
        QCOMPARE(r.text(u"Tesserato"), QStringLiteral("Verdi Giuseppe"));  // trimmed
        QCOMPARE(r.text(u"Note"), QStringLiteral("prima riga seconda"));   // the line break is one blank
        QCOMPARE(r.text(u"CodFisc"), QStringLiteral("RSSMRA70D03D704Y"));  // upper-cased
        // The card number loses its blanks.
        QCOMPARE(r.text(u"Carta"), QStringLiteral("4111111111111111"));
        QCOMPARE(r.text(u"CapRes"), QStringLiteral("12345"));  // cut to its 5 characters
        QCOMPARE(r.text(u"Preavviso"), QStringLiteral("0"));   // no column: the new-record default
        QCOMPARE(r.text(u"Carica"), QString());
        QCOMPARE(r.flag(u"Annullata"), std::optional<bool>(false));  // whatever the file says
        // Bytes as they lie in the file: length, Windows-1252 text, zeros.
        const auto& field = members::recordLayout().field(u"ProvNasc");
        // ProvNasc stays all zeros: the column was never imported, so the field keeps its empty
        // stored form.
        QCOMPARE(r.bytes().mid(field.offset, 3), QByteArray(3, '\0'));  // "Prov. nascita" is no title: not imported
        const auto& note = members::recordLayout().field(u"Note");
        // The note's 20 bytes are a length byte for the 18 characters, then the text, then zeros.
        QCOMPARE(r.bytes().mid(note.offset, 20), ::field("prima riga seconda", 19));
    }

    void accentsAreStoredInWindows1252()
    {
        // The UTF-8 letters ì, à and € are stored as the Windows-1252 bytes 0xEC, 0xE0 and 0x80.
        // The leading length is 13 characters, not the 17 UTF-8 bytes.
        const members::ImportPlan p = plan(Header + "Forl\xC3\xAC Citt\xC3\xA0 \xE2\x82\xAC;01/01/2024;01/01/2024\n");
        QVERIFY(p.accepted());
        const auto& name = members::recordLayout().field(u"Tesserato");
        QCOMPARE(p.records.first().bytes().mid(name.offset, 14),
                 bytes({13, 'F', 'o', 'r', 'l', 0xEC, ' ', 'C', 'i', 't', 't', 0xE0, ' ', 0x80}));
    }

    // A bad date on line 7 (the row before it spans two lines): nothing
    // goes through, and every failing line is named with its reason.
    void failingLinesAreNamed()
    {
        const members::ImportPlan p = plan(Header
                                           + "Rossi;01/01/2024;31/12/2024\n"
                                             ";01/01/2024;31/12/2024\n"
                                             "Bianchi;01/02/2024;01/01/2024\n"
                                             "\"Verdi\nGiuseppe\";01/01/2024;31/12/2024\n"
                                             "Neri;31/02/2024;31/12/2024\n"
                                             "Gialli;01/01/2024;\n"
                                             "\n");
        QVERIFY(!p.accepted());
        // Failures come one per failing line, in line order, each prefixed with its line.
        QCOMPARE(failureTexts(p),
                 (QStringList{"riga 3: per salvare la scheda \u00E8 necessario indicare il nome del tesserato.",
                              "riga 4: la data di scadenza (01/01/2024) non pu\u00F2 essere anteriore a quella di "
                              "rilascio della tessera (01/02/2024).",
                              "riga 7: la data di rilascio della tessera 31/02/2024 non esiste. Per poter salvare la "
                              "scheda \u00E8 necessario indicare una data valida nel formato gg/mm/aaaa.",
                              "riga 8: per salvare la scheda \u00E8 necessario indicare la data di scadenza del "
                              "tesserino."}));
    }

    void digitsAndNoticeDaysAreChecked()
    {
        // Preavviso matches by field name. Once its column is present, an empty cell is a failure
        // rather than taking the default "0" used when the column is absent; "10" passes.
        const members::ImportPlan p = plan("Tesserato;DataRil;DataScade;Preavviso;Partita IVA\n"
                                           "Rossi;01/01/2024;31/12/2024;;\n"
                                           "Bianchi;01/01/2024;31/12/2024;dieci;\n"
                                           "Verdi;01/01/2024;31/12/2024;10;IT0123\n");
        QCOMPARE(failureTexts(p),
                 (QStringList{"riga 2: per salvare la scheda \u00E8 necessario indicare i giorni di preavviso.",
                              "riga 3: il campo \"Giorni di preavviso\" accetta solo cifre: \"dieci\" non si pu\u00F2 "
                              "salvare.",
                              "riga 4: il campo \"Partita IVA\" accetta solo cifre: \"IT0123\" non si pu\u00F2 "
                              "salvare."}));
    }

    // These refuse the whole file instead of naming lines. Rows whose cells are all empty or blank
    // count as no rows, so ";;" and " ; ;" leave nothing to import.
    void wholeFileRefusals_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("refusal");
        const QString noRows = QStringLiteral("Attenzione: il file non contiene schede da importare.");
        QTest::newRow("empty file") << QByteArray() << noRows;
        QTest::newRow("header only") << Header << noRows;
        QTest::newRow("blank rows only") << Header + ";;\n ; ;\n" << noRows;
        // Neither title matches a field, so the second refusal is given.
        QTest::newRow("no column known")
            << QByteArray("Nome,Cognome\nMario,Rossi\n")
            << QStringLiteral(
                   "Attenzione: nessuna colonna del file \u00E8 abbinata a un campo della scheda del Socio.");
    }
    void wholeFileRefusals()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, refusal);
        const members::ImportPlan p = plan(csv);
        QCOMPARE(p.refusal, refusal);
        QVERIFY(p.records.isEmpty());
    }

    // The file read again before an import: the same bytes, other bytes
    // (a space is enough), bytes that are no CSV file any more, no file.
    void theFileIsReadAgain()
    {
        const QString path = m_dir->filePath(QStringLiteral("soci.csv"));
        const QByteArray first = Header + "Rossi Mario;01/01/2024;31/12/2024\n";
        QVERIFY(setFileContent(path, first));
        Csv::Failure failure;
        // readImportFile keeps the exact bytes read, so readAgain can later tell whether the file
        // changed.
        const std::optional<members::ImportFile> shown = members::readImportFile(path, &failure);
        QVERIFY(shown);
        QCOMPARE(shown->bytes, first);
        QCOMPARE(shown->summary(), QStringLiteral("Codifica UTF-8, separatore punto e virgola: 1 riga di dati."));
        std::optional<members::ImportFile> now;
        // Same bytes: Unchanged, and now stays empty.
        QCOMPARE(members::readAgain(*shown, &now, &failure), members::FileState::Unchanged);
        QVERIFY(!now);

        QVERIFY(setFileContent(path, first + " \n"));
        // One extra blank line makes the bytes differ: Changed, with the new bytes under the same
        // path.
        QCOMPARE(members::readAgain(*shown, &now, &failure), members::FileState::Changed);
        QCOMPARE(now->bytes, first + " \n");
        QCOMPARE(now->path, path);

        QVERIFY(setFileContent(path, first + "\"aperta\n"));
        QCOMPARE(members::readAgain(*shown, &now, &failure), members::FileState::Unreadable);
        QVERIFY(!now);
        QCOMPARE(failure.line, 3);
        QVERIFY(QFile::remove(path));
        QCOMPARE(members::readAgain(*shown, &now, &failure), members::FileState::Unreadable);
        QCOMPARE(failure.line, 0);
        QVERIFY(failure.message.contains(path));
    }

    void dataRowsAreCounted()
    {
        // Only 1 takes the singular "riga"; 0, 2 and 21 take "righe".
        QCOMPARE(members::dataRowsText(0), QStringLiteral("0 righe di dati"));
        QCOMPARE(members::dataRowsText(1), QStringLiteral("1 riga di dati"));
        QCOMPARE(members::dataRowsText(2), QStringLiteral("2 righe di dati"));
        QCOMPARE(members::dataRowsText(21), QStringLiteral("21 righe di dati"));
    }

    // Read again with the same titles, the columns keep the choices made;
    // with other titles they are matched anew.
    void choicesSurviveAnUnchangedHeader()
    {
        const QStringList header{"Cognome e nome Socio", "Colore preferito"};
        ImportMapping chosen(header);
        chosen.setTarget(1, target({"Note"}));
        // With the same titles, column 1 keeps the manual choice of Note, which title matching
        // alone would not give.
        QCOMPARE(ImportMapping::afterChange(chosen, header, header).target(1), target({"Note"}));
        // With the titles swapped, every column is matched anew by title: the name title now in
        // column 1 becomes Tesserato, and column 0 gets no target.
        const ImportMapping renamed =
            ImportMapping::afterChange(chosen, header, {"Colore preferito", "Cognome e nome Socio"});
        QCOMPARE(renamed.target(0), NotImported);
        QCOMPARE(renamed.target(1), target({"Tesserato"}));
    }

    void appendsAfterTheMembersThere()
    {
        const QString path = m_dir->filePath(QStringLiteral("Tesserati.pro"));
        const Archive archive(path, members::recordLayout());
        Record old(members::recordLayout());
        old.setText(u"Tesserato", u"Gi\u00E0 presente");
        archive.append(old);
        const members::ImportPlan p = plan(Header + "Uno;01/01/2024;01/01/2025\nDue;01/01/2024;01/01/2025\n");
        // appendMembers returns the number of records added.
        QCOMPARE(members::appendMembers(path, p.records), 2);
        QCOMPARE(archive.count(), 3);
        // Reads count from 1: record 1 is the member already there, and the two imported ones
        // follow as 2 and 3.
        QCOMPARE(archive.read(1), old);
        QCOMPARE(archive.read(3).text(u"Tesserato"), QStringLiteral("Due"));
        // A finished import leaves no journal beside the archive.
        QVERIFY(!QFile::exists(Journal::pathFor(path)));
    }

    // The whole import is one journaled write: a journal left by a program
    // killed half way through brings in every row at the next opening.
    void anInterruptedImportIsFinishedWhole()
    {
        const QString path = m_dir->filePath(QStringLiteral("Tesserati.pro"));
        const members::ImportPlan p = plan(Header + "Uno;01/01/2024;01/01/2025\nDue;01/01/2024;01/01/2025\n");
        QVERIFY(setFileContent(path, QByteArray()));
        // The archive is empty, but a journal beside it holds both records' bytes as one write.
        QVERIFY(setFileContent(Journal::pathFor(path),
                               Journal::encode(0, p.records.at(0).bytes() + p.records.at(1).bytes())));
        // Opening the archive completes the journaled write, so both imported records are there,
        // the second at position 2.
        const Archive archive(path, members::recordLayout());
        QCOMPARE(archive.count(), 2);
        QCOMPARE(archive.read(2), p.records.at(1));
    }

    // Members exported to Tesserati.xls, opened in LibreOffice Calc and saved
    // as CSV (the files beside this test, made once by hand): importing them
    // gives back every exported field.
    void roundTripThroughLibreOffice_data()
    {
        QTest::addColumn<QString>("csv");
        const QDir fixtures(QStringLiteral(NORVALIS_IMPORT_FIXTURES));
        const QStringList files = fixtures.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
        // At least two CSV files must be present, so a missing fixture directory fails instead of
        // passing with no rows.
        QVERIFY(files.size() >= 2);
        for (const QString& f : files)
            QTest::newRow(qPrintable(f)) << fixtures.filePath(f);
    }
    void roundTripThroughLibreOffice()
    {
        QFETCH(QString, csv);
        QList<Record> sources;
        QFile json(QStringLiteral(NORVALIS_IMPORT_FIXTURES "/soci.jsonl"));
        QVERIFY(json.open(QIODevice::ReadOnly));
        while (!json.atEnd()) {
            QString error;
            // soci.jsonl holds one source record per line, in the order the CSV rows follow.
            const auto record = RecordJson::parse(json.readLine(), members::recordLayout(), &error);
            QVERIFY2(record, qPrintable(error));
            sources << *record;
        }
        Csv::Failure failure;
        const auto table = Csv::read(csv, &failure);
        QVERIFY2(table, qPrintable(failure.message));
        // The first row's titles choose the columns, as for any import. Records are matched to
        // sources by position.
        const members::ImportPlan p = members::planImport(*table, ImportMapping(table->rows.first().cells));
        QVERIFY2(p.accepted(), qPrintable(failureTexts(p).join('\n') + p.refusal));
        QCOMPARE(p.records.size(), sources.size());
        // Preavviso, Annullata and the attachments are not exported, so only the other fields must
        // come back unchanged.
        const QStringList notExported = QStringList{"Preavviso", "Annullata"} + layout::attachmentNames();
        for (qsizetype i = 0; i < sources.size(); ++i) {
            for (const QString& f : members::recordLayout().fieldNames())
                if (!notExported.contains(f))
                    QCOMPARE(p.records.at(i).text(f), sources.at(i).text(f));
            // The fields not exported come back as any new import sets them: Preavviso "0" and not
            // annulled.
            QCOMPARE(p.records.at(i).text(u"Preavviso"), QStringLiteral("0"));
            QCOMPARE(p.records.at(i).flag(u"Annullata"), std::optional<bool>(false));
        }
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestMemberImport)
#include "tst_memberimport.moc"
