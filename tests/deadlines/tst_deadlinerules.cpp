/*
 * Checks the deadline rules without any window: how a saved deadline lies byte by byte in its
 * year's archive, how amounts are normalised, in which order the save checks refuse an entry, when
 * a deadline counts as imminent, how the reminder reads the clock's year, and how list lines are
 * laid out, sorted and filtered. initTestCase makes a temporary folder the application folder, so
 * every archive path resolved here falls inside it, and cleanup resets the clock after each test
 * so a date set by one test does not leak into the next. Data-driven tests pair a _data table with
 * a method that fetches one row's columns and compares the result of one call.
 */
#include "storage/dates.h"
#include "deadlines/deadlinesfixture.h"
#include "output/resultlines.h"
#include "storage/appdir.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using deadlines::Status;
using Box = SaveCheck::Refusal::Box;

namespace {

// Parses the text and dereferences the optional result without checking it, so it is only given
// texts that are real dates, such as "08/03/2025".
QDate day(const char* text)
{
    return *Dates::parse(QString::fromLatin1(text));
}

// Every field a save checks, filled and valid for the 2025 archive.
SaveCheck::FieldTexts validEntry()
{
    // Tests start from this map and then insert or remove keys, so changing a value here shifts
    // every expectation that relies on a field being valid, including the byte image and the
    // save-order table.
    return {{"Giorno", "05"},         {"Mese", "Marzo"},        {"OreApp", "09"},
            {"MinutiApp", "30"},      {"Avviso", "3"},          {"Pagatore", "Rossi Carlo"},
            {"Beneficiario", "Enel"}, {"Dettagli", "Bolletta"}, {"Costo", "12,50"}};
}

// Follows the first sentence of a date refusal; the two \n\r pairs put a blank line between that
// sentence and this one.
const QString ValidDateTail = QStringLiteral("\n\r\n\rPer poter salvare la scheda \u00E8 necessario indicare una "
                                             "data valida.");

// Builds the warning text shared by every missing-field refusal, so each table row only names what
// is missing.
QString need(const char* what)
{
    return QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare ") + QString::fromUtf8(what);
}

}  // namespace

// The temporary folder lives as long as the test object, so files made by one test are still there
// for the tests that run after it.
class TestDeadlineRules : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Points the application folder at the temporary one before any test resolves an archive path.
    void initTestCase() { AppDir::set(m_dir.path()); }
    // Sets the clock back to an empty value after each test.
    void cleanup() { Clock::set({}); }

    // Builds a record from the valid entry plus what prepareSave composes, appends it, and
    // compares the whole file with a record image laid out by hand.
    void savedDeadlineLiesInTheYearsFileAsItsBytes()
    {
        // The archive of a year is <year>.sca in the application folder; removing it first makes
        // the append below land at position 1.
        const QString path = deadlines::archivePath(QStringLiteral("2025")).value();
        QCOMPARE(path, QDir(m_dir.path()).filePath(QStringLiteral("2025.sca")));
        QFile::remove(path);

        SaveCheck::FieldTexts entry = validEntry();
        // Costo is removed so that the stored amount can only come from what prepareSave composes,
        // which the image expects as 0,00.
        entry.remove(QStringLiteral("Costo"));
        // The year is passed with blanks around it; the image expects "2025" in the year field, so
        // prepareSave trims it.
        const deadlines::SavePreparation prepared = deadlines::prepareSave(entry, QStringLiteral(" 2025 "));
        QVERIFY(!prepared.refusal);
        Record record(deadlines::recordLayout());
        // The typed texts are set first and the composed ones second, so a composed key overwrites
        // a typed one of the same name.
        for (const SaveCheck::FieldTexts* texts : {&std::as_const(entry), &prepared.composed})
            for (auto it = texts->begin(); it != texts->end(); ++it)
                record.setText(it.key(), it.value());
        record.setFlag(u"DaConfermare", true);
        record.setFlag(u"Effettuata", false);
        // append returns the position of the new record; 1 means the file held nothing before.
        QCOMPARE(Archive(path, deadlines::recordLayout()).append(record), 1);

        // A zero-filled image of one record, 1368 bytes long; each place() call puts field(text,
        // width) at a byte offset. One byte separates each field from the next: Giorno at 0 with
        // width 2, Mese at 2+1=3 with width 10, Anno at 3+10+1=14. The larger gaps, such as the
        // one between Pagatore (46, width 50) and Beneficiario (591), hold fields left empty in
        // this entry and stay zero.
        QByteArray expected(1368, '\0');
        place(expected, 0, field("05", 2));
        place(expected, 3, field("Marzo", 10));
        place(expected, 14, field("2025", 4));
        place(expected, 19, field("05/03/2025", 10));
        place(expected, 30, field("09", 2));
        place(expected, 33, field("30", 2));
        place(expected, 36, field("09:30", 5));
        place(expected, 42, field("3", 3));
        place(expected, 46, field("Rossi Carlo", 50));
        place(expected, 591, field("Enel", 50));
        place(expected, 642, field("Bolletta", 250));
        place(expected, 1044, field("0,00", 15));
        // The last six bytes hold the two flags and are compared as raw bytes.
        place(expected, 1362, bytes({0x02, 0x53, 0xEC}));
        place(expected, 1365, bytes({0x02, 0x4E, 0x6F}));
        QCOMPARE(fileContent(path), expected);
    }

    // Year 2031 is used by no other test, so its archive cannot exist beforehand. statusLines on
    // the missing archive returns no lines and leaves behind a file of zero length.
    void yearWithoutArchiveGetsAnEmptyFile()
    {
        const QString path = deadlines::archivePath(QStringLiteral("2031")).value();
        QVERIFY(!QFile::exists(path));
        QVERIFY(deadlines::statusLines(path, Status::ToPay).isEmpty());
        QVERIFY(QFile::exists(path));
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    // Rows cover blank input, padding to two decimals, rounding past four decimals, trailing zeros
    // dropped down to two, and malformed input that gives 0,00. For example 3,14159 rounds to
    // 3,1416, 9,99995 carries up to 10,00, 0,00004 rounds down to 0,00, 1,500 drops one zero and
    // 0,1230 drops its last one, while 1,2,3 and 12a are refused as a whole.
    void amountIsNormalisedOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const std::pair<const char*, const char*> cases[] = {
            {"", "0,00"},         {"   ", "0,00"},
            {"7", "7,00"},        {"12,5", "12,50"},
            {"0,1234", "0,1234"}, {"3,14159", "3,1416"},
            {"2,125", "2,125"},   {"1,500", "1,50"},
            {"0,1230", "0,123"},  {"1234567", "1234567,00"},
            {"1,2,3", "0,00"},    {",", "0,00"},
            {",5", "0,50"},       {"5,", "5,00"},
            {"007,10", "7,10"},   {"9,99995", "10,00"},
            {"0,00004", "0,00"},  {"999999999999999", "999999999999999,00"},
            {"12a", "0,00"},
        };
        // The typed text also names the row, so the first row has an empty name.
        for (const auto& [typed, shown] : cases)
            QTest::newRow(typed) << QString::fromLatin1(typed) << QString::fromLatin1(shown);
    }
    void amountIsNormalisedOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(deadlines::normaliseAmount(typed), shown);
    }

    // Most rows break two fields at once so that the refusal must name the first one in check
    // order. With OreApp and MinutiApp both empty the hour is named, but with OreApp=9 and the
    // minutes empty it is the empty minutes that are named, ahead of the short hour. Date refusals
    // come as Box::Message, missing or badly formed fields as Box::Warning; a month typed in part
    // is refused with its own text. The last two rows expect no refusal: 29 February is accepted
    // in 2024, and so is a month name in lower case.
    void saveChecksRunInOrder_data()
    {
        QTest::addColumn<QStringList>("emptied");  // fields made empty (or "Field=value")
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("box");
        const int warning = int(Box::Warning);
        QTest::newRow("day") << QStringList{"Giorno", "Mese"} << "2025"
                             << "Giorno" << need("il giorno della scadenza.") << warning;
        QTest::newRow("day one digit") << QStringList{"Giorno=5", "Mese"} << "2025"
                                       << "Giorno" << need("il giorno della scadenza usando due cifre.") << warning;
        QTest::newRow("month") << QStringList{"Mese", "OreApp"} << "2025"
                               << "Mese" << need("il mese della scadenza.") << warning;
        QTest::newRow("hour before minutes") << QStringList{"OreApp", "MinutiApp"} << "2025"
                                             << "OreApp" << need("l'ora dell'appuntamento.") << warning;
        QTest::newRow("empty minutes before short hour")
            << QStringList{"OreApp=9", "MinutiApp"} << "2025"
            << "MinutiApp" << need("i minuti dell'ora dell'appuntamento.") << warning;
        QTest::newRow("short hour") << QStringList{"OreApp=9", "MinutiApp=5"} << "2025"
                                    << "OreApp" << need("l'ora dell'appuntamento usando due cifre.") << warning;
        QTest::newRow("short minutes") << QStringList{"MinutiApp=5"} << "2025"
                                       << "MinutiApp" << need("i minuti dell'ora dell'appuntamento usando due cifre.")
                                       << warning;
        QTest::newRow("notice") << QStringList{"Avviso=  "} << "2025"
                                << "Avviso" << need("i giorni di preavviso.") << warning;
        QTest::newRow("payer") << QStringList{"Pagatore", "Beneficiario"} << "2025"
                               << "Pagatore" << need("il nome del Pagatore.") << warning;
        QTest::newRow("beneficiary before reason") << QStringList{"Beneficiario", "Dettagli"} << "2025"
                                                   << "Beneficiario" << need("il nome del Beneficiario.") << warning;
        QTest::newRow("reason") << QStringList{"Dettagli"} << "2025"
                                << "Dettagli" << need("la causale della scadenza.") << warning;
        QTest::newRow("typed month") << QStringList{"Mese=Marz"} << "2025"
                                     << "Mese"
                                     << "Attenzione: selezionare il mese dal menu a cascata." + ValidDateTail
                                     << warning;
        QTest::newRow("31 April") << QStringList{"Giorno=31", "Mese=Aprile"} << "2025"
                                  << "Giorno"
                                  << "Attenzione: la data 31/04/2025 non esiste." + ValidDateTail << int(Box::Message);
        QTest::newRow("29 February, not leap")
            << QStringList{"Giorno=29", "Mese=Febbraio"} << "2025"
            << "Giorno"
            << "Attenzione: la data 29/02/2025 non esiste." + ValidDateTail << int(Box::Message);
        QTest::newRow("29 February, leap") << QStringList{"Giorno=29", "Mese=Febbraio"} << "2024"
                                           << ""
                                           << "" << 0;
        QTest::newRow("lower-case month") << QStringList{"Mese=dicembre"} << "2025"
                                          << ""
                                          << "" << 0;
    }
    void saveChecksRunInOrder()
    {
        QFETCH(QStringList, emptied);
        QFETCH(QString, year);
        QFETCH(QString, field);
        QFETCH(QString, message);
        QFETCH(int, box);
        SaveCheck::FieldTexts entry = validEntry();
        // A bare name gives section(1) an empty text, so the field is emptied; "Name=value" puts
        // that value in the field instead.
        for (const QString& change : emptied)
            entry.insert(change.section(u'=', 0, 0), change.section(u'=', 1));
        const deadlines::SavePreparation prepared = deadlines::prepareSave(entry, year);
        // Rows with no field expect the save to be accepted, with Anno equal to the given year and
        // Data composed as a valid date.
        if (field.isEmpty()) {
            QVERIFY(!prepared.refusal);
            QCOMPARE(prepared.composed.value("Anno"), year);
            QVERIFY(Dates::isDate(prepared.composed.value("Data")));
            return;
        }
        // A refusal names one field, its message and the kind of box, and all three must match the
        // row.
        QVERIFY(prepared.refusal);
        QCOMPARE(prepared.refusal->field, field);
        QCOMPARE(prepared.refusal->message, message);
        QCOMPARE(int(prepared.refusal->box), box);
        // A refused save composes nothing but the amount.
        QCOMPARE(prepared.composed.keys(), QList<QString>{"Costo"});
    }

    // A deadline is imminent from notice days before its date through the date itself: with due
    // 10/03 and notice 3 the window runs from 07/03 to 10/03, so 06/03 is too early and 11/03 is
    // past, even with a notice of 999. Notice 0 opens the window on the day only. The window
    // crosses the year: 30/12/2025 lies 3 days before 02/01/2026, inside a notice of 5. Dates that
    // do not exist (31/04, or 29/02 outside a leap year) and a notice that is empty or not a
    // number never count as imminent.
    void imminenceWindow_data()
    {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("today");
        QTest::addColumn<bool>("imminent");
        QTest::newRow("notice 0 on the day") << "10/03/2025"
                                             << "0"
                                             << "10/03/2025" << true;
        QTest::newRow("notice 0 the day before") << "10/03/2025"
                                                 << "0"
                                                 << "09/03/2025" << false;
        QTest::newRow("06/03, notice 3") << "10/03/2025"
                                         << "3"
                                         << "06/03/2025" << false;
        QTest::newRow("07/03, notice 3") << "10/03/2025"
                                         << "3"
                                         << "07/03/2025" << true;
        QTest::newRow("09/03, notice 3") << "10/03/2025"
                                         << "3"
                                         << "09/03/2025" << true;
        QTest::newRow("10/03, notice 3") << "10/03/2025"
                                         << "3"
                                         << "10/03/2025" << true;
        QTest::newRow("11/03, past") << "10/03/2025"
                                     << "999"
                                     << "11/03/2025" << false;
        QTest::newRow("999 days") << "31/12/2025"
                                  << "999"
                                  << "01/01/2025" << true;
        QTest::newRow("across the year") << "02/01/2026"
                                         << "5"
                                         << "30/12/2025" << true;
        QTest::newRow("31/04 never") << "31/04/2025"
                                     << "5"
                                     << "28/04/2025" << false;
        QTest::newRow("29/02 leap") << "29/02/2024"
                                    << "1"
                                    << "28/02/2024" << true;
        QTest::newRow("29/02 not leap") << "29/02/2025"
                                        << "1"
                                        << "28/02/2025" << false;
        QTest::newRow("notice not a number") << "10/03/2025"
                                             << "3a"
                                             << "10/03/2025" << false;
        QTest::newRow("no notice") << "10/03/2025"
                                   << ""
                                   << "10/03/2025" << false;
    }
    void imminenceWindow()
    {
        QFETCH(QString, due);
        QFETCH(QString, notice);
        QFETCH(QString, today);
        QFETCH(bool, imminent);
        // Only Data and Avviso are set here; the rest of the record comes from deadlineRecord.
        const Record r = deadlineRecord({{"Data", due}, {"Avviso", notice}});
        QCOMPARE(deadlines::isImminent(r, *Dates::parse(today)), imminent);
    }

    // At 08/03/2025 only the second and fourth records count: 10/03 with notice 3 and 12/03 with
    // notice 5. Their Effettuata and DaConfermare flags do not remove them from the count. The
    // record dated 31/04 and the one with notice x are skipped, and reading carries on past them.
    void reminderReadsOnlyTheCurrentYearAndSkipsUnreadableRecords()
    {
        writeDeadlines("2025", {
                                   {{"Data", "31/04/2025"}, {"Avviso", "9"}},  // not a date: skipped
                                   {{"Data", "10/03/2025"}, {"Avviso", "3"}, {"Effettuata", "S\u00EC"}},
                                   {{"Data", "11/03/2025"}, {"Avviso", "x"}},  // not a number: skipped
                                   {{"Data", "12/03/2025"}, {"Avviso", "5"}, {"DaConfermare", "S\u00EC"}},
                               });
        writeDeadlines("2026", {{{"Data", "02/01/2026"}, {"Avviso", "5"}}});
        // The time 23:59 is set but the count still follows the date alone.
        Clock::set(QDateTime(day("08/03/2025"), QTime(23, 59)));
        QCOMPARE(deadlines::reminderCheck(), std::optional<int>(2));
        // The deadline of next January is in next year's archive.
        Clock::set(QDateTime(day("30/12/2025"), QTime(8, 0)));
        QCOMPARE(deadlines::reminderCheck(), std::optional<int>(0));

        // A year with no archive: none imminent, and the file is made.
        Clock::set(QDateTime(day("01/06/2032"), QTime(8, 0)));
        // 2032 has no archive, so the check reports 0 and creates the file.
        QCOMPARE(deadlines::reminderCheck(), std::optional<int>(0));
        QVERIFY(QFile::exists(deadlines::archivePath("2032").value()));
        // An archive that cannot be opened gives no answer at all.
        QVERIFY(QDir(m_dir.path()).mkdir("2033.sca"));
        Clock::set(QDateTime(day("01/06/2033"), QTime(8, 0)));
        // nullopt tells the caller that the check could not run, unlike 0, which means that
        // nothing is imminent.
        QCOMPARE(deadlines::reminderCheck(), std::nullopt);
    }

    // The line is fixed-width, so the columns checked below stay put whatever the texts. The
    // reason is cut to 35 characters, and the payer and beneficiary fill 30 each. For example, 35
    // characters plus "  Data: " (8) put the date at column 44, and 10 more plus "  Ora: " (7) put
    // the time at column 61.
    void listLineColumns()
    {
        const QString reason = QStringLiteral("Affitto della sede sociale di via Roma");  // 38 characters
        // Thirty characters fill the payer column exactly, so no padding follows it.
        const QString payer = QString(30, u'P');
        const QString line = deadlines::listLine(deadlineRecord({{"Dettagli", reason},
                                                                 {"Data", "05/03/2025"},
                                                                 {"Ora", "09:30"},
                                                                 {"Pagatore", payer},
                                                                 {"Beneficiario", "  Enel "},
                                                                 {"Costo", "1250,00"}}));
        // The beneficiary is trimmed before it is padded to 30, and the amount follows a euro sign
        // after two blanks.
        QCOMPARE(line, reason.left(35) + "  Data: 05/03/2025  Ora: 09:30  Da: " + payer
                           + "  A:  " + QStringLiteral("Enel").leftJustified(30) + QStringLiteral("  \u20AC 1250,00"));
        // 1-based columns of date, time, payer, beneficiary and amount.
        QCOMPARE(line.indexOf("05/03") + 1, 44);
        QCOMPARE(line.indexOf("09:30") + 1, 61);
        QCOMPARE(line.indexOf(payer) + 1, 72);
        QCOMPARE(line.indexOf("Enel") + 1, 108);
        QCOMPARE(line.indexOf("1250,00") + 1, 142);
    }

    // Records are numbered from 1 in the order they are written. Record 3 is both to confirm and
    // paid, so it appears in those two lists and not among those to pay. Record 7, whose flag is
    // damaged, appears in none of the three.
    void statusListsSelectByFlagAndSortByLine()
    {
        const DeadlineFields paid{{"Effettuata", "S\u00EC"}};
        writeDeadlines(
            "2027",
            {
                {{"Dettagli", "bollo"}, {"Costo", "1"}},
                {{"Dettagli", "_nota"}, {"Costo", "2"}},
                {{"Dettagli", "Zeta"}, {"Costo", "3"}, {"DaConfermare", "S\u00EC"}, {"Effettuata", "S\u00EC"}},
                {{"Dettagli", "Affitto"}, {"Costo", "4"}},
                {{"Dettagli", "\u00C8cco"}, {"Costo", "5"}},
                {{"Dettagli", "bollo"}, {"Costo", "1"}},                       // the same line as record 1
                {{"Dettagli", "Bollo"}, {"Costo", "0"}, {"Effettuata", "?"}},  // a damaged flag: to pay nor paid
            });
        const QString path = deadlines::archivePath("2027").value();
        // Records 1, 2, 4, 5 and 6 are to pay; the order of the lines, not the order of the
        // records, decides the list.
        const QList<ResultLine> toPay = deadlines::statusLines(path, Status::ToPay);
        // a-z count as A-Z; "_" (after Z) and "È" come after every letter.
        QStringList reasons;
        for (const QString& t : texts(toPay))
            reasons << t.left(35).trimmed();
        QCOMPARE(reasons, (QStringList{"Affitto", "bollo", "bollo", "_nota", "\u00C8cco"}));
        // Equal lines both load the later record.
        QCOMPARE(positions(toPay), (QList<int>{4, 6, 6, 2, 5}));

        // One record can appear in more than one status list at once.
        QCOMPARE(positions(deadlines::statusLines(path, Status::ToConfirm)), QList<int>{3});
        QCOMPARE(positions(deadlines::statusLines(path, Status::Paid)), QList<int>{3});
    }

    // A folder named 2034.sca cannot be read as an archive. statusLines then returns the lines it
    // read before the failure, none here, and stores the error through the pointer it was given.
    void statusListKeepsLinesReadBeforeAFailure()
    {
        QVERIFY(QDir(m_dir.path()).mkdir("2034.sca"));
        std::optional<ArchiveError> failure;
        QVERIFY(deadlines::statusLines(deadlines::archivePath("2034").value(), Status::Paid, &failure).isEmpty());
        QVERIFY(failure);
    }

    // Each filter looks for its text inside one field without regard to case, and all filters must
    // match. Results come sorted by line, so with no filter the order is Acqua (3), Affitto box
    // (2), Affitto sede (1), Gas (4). "Data=03/2025" matches 05/03 and 15/03, and "Ora=09" matches
    // both 08:09 and 09:30. A leading blank is kept in the match, so " rossi" finds only "De
    // Rossi".
    void searchFiltersFields_data()
    {
        QTest::addColumn<QStringList>("filters");  // "Field=text"
        QTest::addColumn<QList<int>>("listed");    // positions, in the list's order
        QTest::newRow("no filter: all, sorted") << QStringList{} << QList<int>{3, 2, 1, 4};
        QTest::newRow("month in the date") << QStringList{"Data=03/2025"} << QList<int>{2, 1};
        QTest::newRow("hour or minutes") << QStringList{"Ora=09"} << QList<int>{3, 1};
        QTest::newRow("payer and reason, any case")
            << QStringList{"Pagatore=ROSSI", "Dettagli=aFFitto SEDE"} << QList<int>{1};
        QTest::newRow("leading blank") << QStringList{"Pagatore= rossi"} << QList<int>{4};
        QTest::newRow("blanks only let a failing filter through")
            << QStringList{"Note= ", "Beneficiario=Enel"} << QList<int>{3, 2};
        QTest::newRow("every other field")
            << QStringList{"CodFisc=rss", "NumTessera=12", "Carica=pres", "Contatto=ric", "Beneficiario=comune"}
            << QList<int>{1};
    }
    void searchFiltersFields()
    {
        writeDeadlines("2025", {
                                   {{"Dettagli", "Affitto sede"},
                                    {"Data", "05/03/2025"},
                                    {"Ora", "08:09"},
                                    {"Pagatore", "Rossi Carlo"},
                                    {"CodFisc", "RSSCRL"},
                                    {"NumTessera", "12"},
                                    {"Carica", "Presidente"},
                                    {"Contatto", "ricevuta 4"},
                                    {"Beneficiario", "Comune"}},
                                   {{"Dettagli", "Affitto box"},
                                    {"Data", "15/03/2025"},
                                    {"Ora", "10:00"},
                                    {"Pagatore", "Rossi Anna"},
                                    {"Note", "a b"}},
                                   {{"Dettagli", "Acqua"},
                                    {"Data", "01/04/2025"},
                                    {"Ora", "09:30"},
                                    {"Pagatore", "Bianchi"},
                                    {"Note", "pagare presto"}},
                                   {{"Dettagli", "Gas"}, {"Data", "01/05/2025"}, {"Pagatore", "De Rossi"}},
                               });
        QFETCH(QStringList, filters);
        QFETCH(QList<int>, listed);
        // Each "Field=text" goes into the slot whose index is the field's place in kSearchFields;
        // a name not found there fails the test before search runs.
        deadlines::SearchTexts typed;
        for (const QString& f : filters) {
            const QString name = f.section(u'=', 0, 0);
            const auto at = std::find_if(deadlines::kSearchFields.begin(), deadlines::kSearchFields.end(),
                                         [&name](const char* field) { return name == QLatin1String(field); });
            QVERIFY(at != deadlines::kSearchFields.end());
            typed[std::size_t(at - deadlines::kSearchFields.begin())] = f.section(u'=', 1);
        }
        QCOMPARE(positions(deadlines::search(deadlines::archivePath("2025").value(), typed)), listed);
    }

    // search, unlike statusLines, throws ArchiveError when the archive cannot be opened.
    void searchTexts()
    {
        QCOMPARE(deadlines::countText(3), QStringLiteral("Il presente elenco contiene 3 schede."));
        QCOMPARE(QString::fromLatin1(deadlines::kSearchPrintTitle), QStringLiteral("Riepilogo scadenze pagamenti"));
        QVERIFY(QDir(m_dir.path()).mkdir("2035.sca"));
        QVERIFY_THROWS_EXCEPTION(ArchiveError, deadlines::search(deadlines::archivePath("2035").value(), {}));
    }

    // Both calls search a list of two rows for an empty text and differ only in the third
    // argument, which alone changes the expected result from 1 to 0.
    void findWithAnEmptyTextMatchesNothing()
    {
        const QStringList lines{"Affitto", "Bollo"};
        FindInList find;
        QCOMPARE(find.step(
                     2, [&](int row) { return lines.at(row); }, 1, QString()),
                 1);
        QCOMPARE(find.step(
                     2, [&](int row) { return lines.at(row); }, -1, QString()),
                 0);
    }
};

// Runs without a GUI application, since these tests make no widget.
QTEST_GUILESS_MAIN(TestDeadlineRules)
#include "tst_deadlinerules.moc"
