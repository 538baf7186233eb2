/*
 * Drives the deadline screen as a user would, through the shared program-window fixture: opening
 * it from the menu, the reminder on the start panel, opening a year, input filters and the Enter
 * chain, save checks, saving and duplicating, importing a payer, the search and list hand-backs,
 * hints, the calendar export and the start-panel lists. The fixture's fake UI records messages,
 * modal windows, player calls and print dialogs, and the tests compare those records in place of
 * real dialogs. init sets the clock to 05/03/2025 09:30 before each test, so the current year, the
 * reminder window and the default year text all follow from that date.
 */
#include "storage/dates.h"
#include "kit/browsecontroller.h"
#include "kit/formkit.h"
#include "app/frmavvio.h"
#include "app/windows.h"
#include "deadlines/deadlinesfixture.h"
#include "deadlines/ui/deadlinedialogs.h"
#include "deadlines/ui/frmscadenzario.h"
#include "members/ui/frmtrovaanagrafica.h"
#include "members/membersfixture.h"
#include "output/searchhandback.h"
#include "storage/appdir.h"
#include "support/programwindows.h"
#include "support/searchwindowtests.h"
#include "support/windowtests.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// SavedNew follows a save that added a record; SavedChanges follows one that rewrote the record
// already on screen.
const QString SavedNew = QString::fromUtf8("La scheda corrente è stata salvata in archivio.");
const QString SavedChanges =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
// The tail that follows the first sentence of a date refusal, after a blank line.
const QString ValidDateTail =
    QString::fromUtf8("\n\r\n\rPer poter salvare la scheda è necessario indicare una data valida.");

// The warning text shared by every missing-field refusal.
QString need(const char* what)
{
    return QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare ") + QString::fromUtf8(what);
}

}  // namespace

// The helpers below look fields up by their archive name through the screen's control and
// fieldText, so tests name fields as the record layout does.
class TestDeadlineScreen : public ProgramWindowsTest {
    Q_OBJECT

    TfrmScadenzario* screen() const { return frmScadenzario; }
    QWidget* field(const char* name) const { return frmScadenzario->control(QLatin1String(name)); }
    // edit and list return null when the named control is not of that widget type, so each is only
    // used with fields known to be line edits or combo boxes.
    QLineEdit* edit(const char* name) const { return qobject_cast<QLineEdit*>(field(name)); }
    QComboBox* list(const char* name) const { return qobject_cast<QComboBox*>(field(name)); }
    QString text(const char* name) const { return frmScadenzario->fieldText(QLatin1String(name)); }
    void click(const char* name) { ProgramWindowsTest::click(screen(), name); }
    // The menu opens the screen on the start panel.
    void openFromMenu() { openArea("btnScadenzario", screen()); }
    // Types the year into the start panel and presses Apri, as a user would; nothing is checked
    // here, so tests also pass years that must be refused.
    void openYear(const QString& year)
    {
        screen()->txtAnno->setText(year);
        click("btnApri");
    }
    // Fills every field a save requires and leaves the hour, the minutes and the amount at their
    // defaults. The payer carries blanks so that tests can see them trimmed in the archive and
    // kept on screen.
    void fillRequired(const QString& day = "05", const QString& month = "Marzo")
    {
        list("Giorno")->setEditText(day);
        list("Mese")->setEditText(month);
        edit("Avviso")->setText("3");
        edit("Pagatore")->setText("  Rossi Mario ");
        edit("Beneficiario")->setText("Comune di Verona");
        edit("Dettagli")->setText("Affitto sala");
    }

private slots:
    void init()
    {
        // The clock is set before the fixture's init because the screen's calendar already shows
        // this date before the screen is opened, as the first test checks.
        Clock::set(QDateTime(QDate(2025, 3, 5), QTime(9, 30)));
        ProgramWindowsTest::init();
    }

    // Each showing goes back to the start panel with the clock's year typed in and focus on it,
    // while the date chosen in the calendar survives. The reminder run on showing makes the year's
    // archive.
    void startPanelOnEveryShowing()
    {
        QCOMPARE(screen()->calAppuntamenti->selectedDate(), QDate(2025, 3, 5));
        screen()->calAppuntamenti->setSelectedDate(QDate(2025, 7, 1));
        openFromMenu();
        QVERIFY(!frmAvvio->isVisible());
        QCOMPARE(screen()->windowTitle(), QStringLiteral(" Norvalis 2.0 - Scadenzario pagamenti"));
        QVERIFY(screen()->panAvvio->isVisible());
        QVERIFY(!screen()->panContainer->isVisible());
        QCOMPARE(screen()->txtAnno->text(), QStringLiteral("2025"));
        QVERIFY(screen()->txtAnno->hasFocus());
        // The calendar keeps what the user chose; the current year's archive now exists.
        QCOMPARE(screen()->calAppuntamenti->selectedDate(), QDate(2025, 7, 1));
        QVERIFY(QFile::exists(deadlinesPath("2025")));
        shot(screen(), "scadenzario_avvio");

        // Enter in the year goes to "Apri", whose Enter opens the year.
        QTest::keyClick(screen()->txtAnno, Qt::Key_Return);
        QVERIFY(screen()->btnApri->hasFocus());
        QTest::keyClick(screen()->btnApri, Qt::Key_Return);
        QVERIFY(screen()->panContainer->isVisible());
        shot(screen(), "scadenzario_scheda");

        // Closing drops the work panel: the next showing starts again from the year.
        Clock::set(QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
        click("cmdEsci");
        QVERIFY(!screen()->isVisible());
        QVERIFY(frmAvvio->isVisible());
        openFromMenu();
        QVERIFY(screen()->panAvvio->isVisible());
        QVERIFY(!screen()->panContainer->isVisible());
        QCOMPARE(screen()->windowTitle(), QStringLiteral(" Norvalis 2.0 - Scadenzario pagamenti"));
        // The year follows the clock at each showing: 2026 once the clock has moved to 02/01/2026.
        QCOMPARE(screen()->txtAnno->text(), QStringLiteral("2026"));
    }

    // With notice 3 and today 05/03, a deadline on 08/03 is inside the window from 05/03 to 08/03,
    // while one on 09/03 falls one day outside. imgPresenti and imgAssenti show one or the other,
    // never both.
    void reminderIndicator_data()
    {
        QTest::addColumn<QString>("archive");  // "", "imminent", "later", "unreadable"
        QTest::addColumn<bool>("presenti");
        QTest::addColumn<bool>("okEnabled");
        QTest::addColumn<bool>("sound");
        QTest::newRow("empty archive") << "" << false << false << false;
        QTest::newRow("due in 3 days, 3 of notice") << "imminent" << true << true << true;
        QTest::newRow("due in 4 days, 3 of notice") << "later" << false << false << false;
        // Silent: the design state stays (no picture of imminent deadlines, "OK" enabled).
        QTest::newRow("unreadable archive") << "unreadable" << false << true << false;
    }
    void reminderIndicator()
    {
        QFETCH(QString, archive);
        QFETCH(bool, presenti);
        QFETCH(bool, okEnabled);
        QFETCH(bool, sound);
        // One record with notice 3 is written, and its date decides the row; "unreadable" instead
        // puts a folder where the archive should be.
        if (archive == "imminent" || archive == "later")
            writeDeadlines("2025", QList<Record>{deadlineRecord(archive == "imminent" ? "08/03/2025" : "09/03/2025",
                                                                "10:00", {{"Avviso", "3"}})});
        if (archive == "unreadable")
            QVERIFY(QDir(m_dir->path()).mkdir("2025.sca"));
        openFromMenu();
        QCOMPARE(screen()->imgPresenti->isVisibleTo(screen()), presenti);
        QCOMPARE(screen()->imgAssenti->isVisibleTo(screen()), !presenti);
        QCOMPARE(screen()->btnOK->isEnabled(), okEnabled);
        // No row shows a message, not even the one whose archive cannot be read.
        QVERIFY(m_ui->messages->shown.isEmpty());
        // The chime is a load of Avviso.mp3 from the program folder followed by play.
        const QStringList chime{"load " + AppDir::programPath() + "Avviso.mp3", "play"};
        QCOMPARE(m_ui->player->calls, sound ? chime : QStringList{});
    }

    // Two imminent deadlines give one chime; each showing announces them
    // again, and closing the screen stops the sound.
    void reminderSound()
    {
        // Two imminent records still give a single load and a single play.
        writeDeadlines("2025", QList<Record>{deadlineRecord("05/03/2025", "10:00"),
                                             deadlineRecord("06/03/2025", "11:00", {{"Avviso", "1"}})});
        const QString load = "load " + AppDir::programPath() + "Avviso.mp3";
        openFromMenu();
        QCOMPARE(m_ui->player->calls, (QStringList{load, "play"}));
        // Closing the screen adds stop after play.
        screen()->close();
        QCOMPARE(m_ui->player->calls, (QStringList{load, "play", "stop"}));

        // A sound that cannot be loaded is left out without a word.
        m_ui->player->calls.clear();
        // With loads false the fake player fails to load. The screen then skips play and shows no
        // message, but still shows imgPresenti.
        m_ui->player->loads = false;
        openFromMenu();
        QCOMPARE(m_ui->player->calls, QStringList{load});
        QVERIFY(m_ui->messages->shown.isEmpty());
        QVERIFY(screen()->imgPresenti->isVisibleTo(screen()));
    }

    // After one showing has found imminent deadlines, a failed check on the next showing leaves
    // imgPresenti and the enabled OK button as they were, without clearing them.
    void reminderKeepsItsStateWhenTheCheckFails()
    {
        writeDeadlines("2025", QList<Record>{deadlineRecord("05/03/2025", "10:00")});
        openFromMenu();
        QVERIFY(screen()->imgPresenti->isVisibleTo(screen()));
        screen()->close();
        // The folder put where the archive was makes the next check fail.
        QVERIFY(QFile::remove(deadlinesPath("2025")));
        QVERIFY(QDir(m_dir->path()).mkdir("2025.sca"));
        openFromMenu();
        QVERIFY(screen()->imgPresenti->isVisibleTo(screen()));
        QVERIFY(screen()->btnOK->isEnabled());
    }

    // A year of fewer than four digits is refused with a warning, and focus goes back to the year.
    // The year field takes only digits, so typing x leaves 202. A valid year opens the work panel
    // on a blank record: day with no current item, hours and minutes 00, amount 0,00, no position.
    void openingAYear()
    {
        openFromMenu();
        openYear("202");
        QCOMPARE(lastMessage(), QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
        QCOMPARE(m_ui->messages->shown.last().kind, MessageKind::Warning);
        QVERIFY(screen()->panAvvio->isVisible());
        QVERIFY(screen()->txtAnno->hasFocus());
        QTest::keyClicks(screen()->txtAnno, "x");
        QCOMPARE(screen()->txtAnno->text(), QStringLiteral("202"));

        openYear("2024");
        QCOMPARE(screen()->windowTitle(), QStringLiteral(" Norvalis 2.0 - Scadenzario pagamenti anno 2024"));
        QVERIFY(!screen()->panAvvio->isVisible());
        QCOMPARE(screen()->lblFile->text(), deadlinesPath("2024"));
        QVERIFY2(!QFile::exists(deadlinesPath("2024")), "the archive is opened by the first browse or save");
        QCOMPARE(screen()->findChild<QLabel*>("lblAnno")->text(), QStringLiteral("2024"));
        QCOMPARE(text("Giorno"), QString());
        QCOMPARE(list("Giorno")->currentIndex(), -1);
        QCOMPARE(text("OreApp"), QStringLiteral("00"));
        QCOMPARE(text("MinutiApp"), QStringLiteral("00"));
        QCOMPARE(text("Costo"), QStringLiteral("0,00"));
        QVERIFY(screen()->lblPosizione->text().isEmpty());
        QVERIFY(field("Giorno")->hasFocus());
        auto* eff = screen()->findChild<QWidget*>("effGiorno");
        QVERIFY(eff && eff->isVisible());
        QCOMPARE(screen()->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
        // The lists and length limits follow the record layout: 31 days, minutes from 00 to 59,
        // 250 characters of reason, 15 of amount and 16 of tax code.
        QCOMPARE(list("Giorno")->count(), 31);
        QCOMPARE(list("MinutiApp")->itemText(59), QStringLiteral("59"));
        QCOMPARE(edit("Dettagli")->maxLength(), 250);
        QCOMPARE(edit("Costo")->maxLength(), 15);
        QCOMPARE(edit("CodFisc")->maxLength(), 16);
    }

    // Letters are dropped as they are typed into the day, the hour and the notice; CodFisc drops
    // blanks and turns letters upper-case.
    void inputRulesAndEnterChain()
    {
        openFromMenu();
        openYear("2025");
        QTest::keyClicks(field("Giorno"), "a1");
        QCOMPARE(text("Giorno"), QString());
        QTest::keyClicks(field("OreApp"), "x");
        QCOMPARE(text("OreApp"), QStringLiteral("00"));
        QTest::keyClicks(edit("Avviso"), "1a2");
        QCOMPARE(text("Avviso"), QStringLiteral("12"));
        QTest::keyClicks(edit("CodFisc"), " rss mra");
        QCOMPARE(text("CodFisc"), QStringLiteral("RSSMRA"));
        // A loaded text that is not one of the list's is dropped on leaving.
        list("Mese")->setEditText("marzo");
        list("Mese")->setFocus();
        // Enter leaves Mese and moves focus to OreApp; on leaving, "marzo" is not one of the
        // list's items and is cleared.
        QTest::keyClick(field("Mese"), Qt::Key_Return);
        QVERIFY(field("OreApp")->hasFocus());
        QCOMPARE(text("Mese"), QString());
        // The amount takes digits and one comma, and is normalised on leaving.
        edit("Costo")->setFocus();
        edit("Costo")->clear();
        QTest::keyClicks(edit("Costo"), "12a");
        QCOMPARE(text("Costo"), QStringLiteral("12"));
        // Enter on Costo moves focus to Contatto and normalises 12 to 12,00; leaving by focus
        // alone, as to Note below, normalises too.
        QTest::keyClick(edit("Costo"), Qt::Key_Return);
        QVERIFY(field("Contatto")->hasFocus());
        QCOMPARE(text("Costo"), QStringLiteral("12,00"));
        edit("Costo")->setFocus();
        edit("Costo")->clear();
        QTest::keyClicks(edit("Costo"), "3,14159");
        edit("Note")->setFocus();
        QCOMPARE(text("Costo"), QStringLiteral("3,1416"));
        // Enter on Note wraps focus back to Giorno, closing the chain.
        QTest::keyClick(edit("Note"), Qt::Key_Return);
        QVERIFY(field("Giorno")->hasFocus());
    }

    // Each checkArrivals call starts a field from the second argument, brings in the third and
    // expects the fourth. A text refused as a whole leaves the field as it was: "0,00" plus "1,5"
    // would make a second comma, so the field stays 0,00, and ",0" after "12,5" is dropped in the
    // same way. Typed key by key, "1,2,3" keeps the first comma, drops the second, and gives 1,23.
    void digitFieldsTakeOnlyDigitsHoweverTheyArrive()
    {
        openFromMenu();
        for (const char* refused : {"x9", "../x", "20 6"})
            checkArrivals(screen()->txtAnno, "", refused, "");
        checkArrivals(screen()->txtAnno, "20", "25", "2025");
        openYear("2025");
        for (const char* refused : {"x9", "../x", "20 6"}) {
            checkArrivals(edit("Avviso"), "", refused, "");
            checkArrivals(edit("Costo"), "", refused, "");
        }
        checkArrivals(edit("Avviso"), "1", "5", "15");
        // The amount: digits and one comma.
        checkArrivals(edit("Costo"), "", "12,5", "12,5");
        checkArrivals(edit("Costo"), "12", ",5", "12,5");
        checkArrivals(edit("Costo"), "12,5", ",0", "12,5");
        checkArrivals(edit("Costo"), "0,00", "1,5", "0,00");
        edit("Costo")->setFocus();
        edit("Costo")->clear();
        QTest::keyClicks(edit("Costo"), "1,2,3");
        QCOMPARE(text("Costo"), QStringLiteral("1,23"));
    }

    void aYearOfAnotherFormOpensNoArchive()
    {
        openFromMenu();  // its reminder makes the current year's archive
        // Listing the folder before and after shows that no refused year, including ones with path
        // parts such as ../x, creates a file or folder.
        const QStringList before = QDir(AppDir::path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        for (const char* year : {"../x", "20 6", "x9", " 202"}) {
            m_ui->messages->shown.clear();
            openYear(year);
            QCOMPARE(m_ui->messages->texts(),
                     QStringList{"Attenzione: indicare l'anno solare utilizzando quattro cifre."});
            QVERIFY(screen()->panAvvio->isVisible());
            // No file named after the trimmed year text may appear either.
            QVERIFY(!QFileInfo::exists(AppDir::filePath(QString(year).trimmed() + ".sca")));
        }
        QCOMPARE(QDir(AppDir::path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
    }

    // Through the screen the refusals keep the rule order: with beneficiary and reason both empty,
    // the beneficiary is named. Date errors come as plain messages and missing fields as warnings,
    // and focus goes to the field the refusal names.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("beneficiary");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("kind");
        const int warning = int(MessageKind::Warning);
        QTest::newRow("no day") << ""
                                << "Marzo"
                                << "B"
                                << "C" << need("il giorno della scadenza.") << "Giorno" << warning;
        QTest::newRow("both beneficiary and reason empty")
            << "05"
            << "Marzo"
            << ""
            << "" << need("il nome del Beneficiario.") << "Beneficiario" << warning;
        QTest::newRow("31 April") << "31"
                                  << "Aprile"
                                  << "B"
                                  << "C"
                                  << "Attenzione: la data 31/04/2025 non esiste." + ValidDateTail << "Giorno"
                                  << int(MessageKind::Plain);
        QTest::newRow("29 February, not a leap year")
            << "29"
            << "Febbraio"
            << "B"
            << "C"
            << "Attenzione: la data 29/02/2025 non esiste." + ValidDateTail << "Giorno" << int(MessageKind::Plain);
    }
    void saveChecks()
    {
        QFETCH(QString, day);
        QFETCH(QString, month);
        QFETCH(QString, beneficiary);
        QFETCH(QString, reason);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(int, kind);
        openFromMenu();
        openYear("2025");
        fillRequired(day, month);
        edit("Beneficiario")->setText(beneficiary);
        edit("Dettagli")->setText(reason);
        // Focus starts on Avviso so that the focus check proves the refusal moved it.
        edit("Avviso")->setFocus();
        click("cmdSalva");
        QCOMPARE(lastMessage(), message);
        QCOMPARE(int(m_ui->messages->shown.last().kind), kind);
        QVERIFY(field(focus.toLatin1().constData())->hasFocus());
        // A refused save writes no record.
        QCOMPARE(Archive(deadlinesPath("2025"), deadlines::recordLayout()).count(), 0);
    }

    // With seven records already present, the first save appends at position 8. The second save,
    // with the screen still on that record, rewrites it, so the count stays 8.
    void saveAppendsThenOverwrites()
    {
        QList<Record> seven;
        for (int i = 1; i <= 7; ++i)
            seven << deadlineRecord(QStringLiteral("%1/06/2024").arg(i, 2, 10, QLatin1Char('0')), "09:00");
        writeDeadlines("2024", seven);
        openFromMenu();
        openYear("2024");
        // 29 February is accepted because the year opened is 2024.
        fillRequired("29", "Febbraio");
        list("OreApp")->setEditText("14");
        list("MinutiApp")->setEditText("30");
        // A cleared amount is saved as 0,00 and shown back that way.
        edit("Costo")->clear();
        screen()->chkEffettuata->setChecked(true);
        click("cmdSalva");
        QCOMPARE(lastMessage(), SavedNew);
        QCOMPARE(screen()->lblPosizione->text(), QStringLiteral("8"));
        QCOMPARE(text("Costo"), QStringLiteral("0,00"));
        const Archive archive(deadlinesPath("2024"), deadlines::recordLayout());
        QCOMPARE(archive.count(), 8);
        const Record saved = archive.read(8);
        // Day, month, year, date and time are composed from the drop-downs and stored each in its
        // own field; the payer is stored trimmed.
        const QList<std::pair<const char*, QString>> stored{
            {"Giorno", "29"}, {"Mese", "Febbraio"},        {"Anno", "2024"}, {"Data", "29/02/2024"},
            {"Ora", "14:30"}, {"Pagatore", "Rossi Mario"}, {"Costo", "0,00"}};
        for (const auto& [name, value] : stored)
            QCOMPARE(saved.text(QString::fromLatin1(name)), value);
        QCOMPARE(saved.flag(u"Effettuata"), std::optional<bool>(true));
        QCOMPARE(saved.flag(u"DaConfermare"), std::optional<bool>(false));

        edit("Note")->setText("Seconda rata");
        click("cmdSalva");
        QCOMPARE(lastMessage(), SavedChanges);
        QCOMPARE(archive.count(), 8);
        QCOMPARE(archive.read(8).text(u"Note"), QStringLiteral("Seconda rata"));

        // Browsing shows the stored records; "Nuovo" clears the screen again.
        click("cmdPrimo");
        QCOMPARE(screen()->lblPosizione->text(), QStringLiteral("1"));
        QCOMPARE(text("Giorno"), QStringLiteral("01"));
        QCOMPARE(text("Mese"), QStringLiteral("Giugno"));
        QVERIFY(!screen()->chkEffettuata->isChecked());
        // After Nuovo, Avanti starts again from the first record.
        click("cmdNuovo");
        QVERIFY(screen()->lblPosizione->text().isEmpty());
        QCOMPARE(text("Mese"), QString());
        QCOMPARE(text("Costo"), QStringLiteral("0,00"));
        QCOMPARE(screen()->findChild<QLabel*>("lblAnno")->text(), QStringLiteral("2024"));
        click("cmdAvanti");
        QCOMPARE(screen()->lblPosizione->text(), QStringLiteral("1"));
    }

    // Duplica is refused while the record on screen has not been saved. After a save it keeps the
    // other fields and flags but clears day and month, resets the hour to 00 and drops the
    // position, so the next save appends a second record with the same amount and DaConfermare
    // flag.
    void duplicate()
    {
        openFromMenu();
        openYear("2025");
        click("cmdDuplica");
        QCOMPARE(lastMessage(), QString::fromUtf8("Attenzione: la duplicazione di una scheda può avvenire soltanto "
                                                  "dopo che questa è stata inserita in archivio."));
        fillRequired();
        list("OreApp")->setEditText("10");
        edit("Costo")->setText("150,00");
        screen()->chkDaConfermare->setChecked(true);
        click("cmdSalva");
        click("cmdDuplica");
        QCOMPARE(lastMessage(), QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente."
                                               "\n\r\n\rAl termine premere Salva per inserire la scheda in archivio."));
        QVERIFY(screen()->lblPosizione->text().isEmpty());
        QCOMPARE(text("Giorno"), QString());
        QCOMPARE(text("Mese"), QString());
        QCOMPARE(text("OreApp"), QStringLiteral("00"));
        // The payer keeps its blanks on screen; they are trimmed only when saving.
        QCOMPARE(text("Pagatore"), QStringLiteral("  Rossi Mario "));
        QVERIFY(screen()->chkDaConfermare->isChecked());
        QVERIFY(field("Giorno")->hasFocus());
        const Archive archive(deadlinesPath("2025"), deadlines::recordLayout());
        QCOMPARE(archive.count(), 1);

        fillRequired("05", "Aprile");
        click("cmdSalva");
        QCOMPARE(lastMessage(), SavedNew);
        QCOMPARE(archive.count(), 2);
        const Record copy = archive.read(2);
        QCOMPARE(copy.text(u"Data"), QStringLiteral("05/04/2025"));
        QCOMPARE(copy.text(u"Costo"), QStringLiteral("150,00"));
        QCOMPARE(copy.flag(u"DaConfermare"), std::optional<bool>(true));

        // A duplicate whose archive cannot be used changes nothing.
        QVERIFY(QFile::remove(deadlinesPath("2025")));
        QVERIFY(QDir(m_dir->path()).mkdir("2025.sca"));
        list("Giorno")->setEditText("07");
        click("cmdDuplica");
        // The folder in place of the archive makes Duplica report an error, leaving position 2 and
        // the day 07 typed on screen as they were.
        QCOMPARE(m_ui->messages->shown.last().kind, MessageKind::Error);
        QCOMPARE(screen()->lblPosizione->text(), QStringLiteral("2"));
        QCOMPARE(text("Giorno"), QStringLiteral("07"));
    }

    // A member handed back fills only the payer fields: the name trimmed, Note left out and
    // Beneficiario left as typed. The current position stays as it was.
    void payerImportAndTaxCodeCheck()
    {
        openFromMenu();
        openYear("2025");
        // The records are written after the year is opened, and cmdUltimo then moves to position
        // 2.
        writeDeadlines("2025",
                       QList<Record>{deadlineRecord("01/03/2025", "09:00"), deadlineRecord("02/03/2025", "09:00")});
        click("cmdUltimo");
        edit("Beneficiario")->setText("Scritto a mano");
        const Record member = memberRecord({{"Tesserato", " Bianchi Anna "},
                                            {"CodFisc", "BNCNNA80A41F205X"},
                                            {"NumTessera", "42"},
                                            {"Carica", "Tesoriere"},
                                            {"TelCel", "333 1234567"},
                                            {"Recapito", "Sede"},
                                            {"Note", "non importata"}});
        // deliver passes a route, a position and the record; Delivered means the screen took it.
        QCOMPARE(SearchHandBack::deliver(TfrmTrovaAnagrafica::route("scadenzario"), 3, member),
                 SearchHandBack::Delivery::Delivered);
        const QList<std::pair<const char*, QString>> imported{
            {"Pagatore", "Bianchi Anna"}, {"CodFisc", "BNCNNA80A41F205X"}, {"NumTessera", "42"},
            {"Carica", "Tesoriere"},      {"TelCel", "333 1234567"},       {"Recapito", "Sede"}};
        for (const auto& [name, value] : imported)
            QCOMPARE(text(name), value);
        QCOMPARE(text("Note"), QString());
        QCOMPARE(text("Beneficiario"), QStringLiteral("Scritto a mano"));
        QCOMPARE(screen()->lblPosizione->text(), QStringLiteral("2"));

        click("impPag");
        // impPag opens the member search modally.
        QCOMPARE(m_ui->modals, QStringList{"TfrmTrovaAnagrafica"});
        // Digits only are a VAT number; anything else, or nothing, a tax code.
        const std::pair<const char*, const char*> checks[] = {
            {"12345678903", "TfrmPartitaIva"}, {"BNCNNA80A41F205X", "TfrmCodFisc"}, {"", "TfrmCodFisc"}};
        for (const auto& [code, window] : checks) {
            m_ui->modals.clear();
            edit("CodFisc")->setText(code);
            click("btnCodFisc");
            QCOMPARE(m_ui->modals, QStringList{window});
        }

        // A deadline picked in the screen's own lists and search is shown as if browsed to.
        for (const SearchHandBack::Route& route : deadlineScreenRoutes()) {
            // The record delivered is empty, yet Giorno shows 01: the screen loads the given
            // position from the archive, here the record dated 01/03/2025. Nuovo first clears the
            // screen, so what is seen comes from that load.
            click("cmdNuovo");
            QCOMPARE(SearchHandBack::deliver(route, 1, Record(deadlines::recordLayout())),
                     SearchHandBack::Delivery::Delivered);
            QCOMPARE(screen()->lblPosizione->text(), QStringLiteral("1"));
            QCOMPARE(text("Giorno"), QStringLiteral("01"));
        }
    }

    // A deadline picked in the search becomes the current record: saving it
    // again updates it in place instead of adding a copy.
    void aDeadlinePickedInTheSearchIsSavedInPlace()
    {
        // onModal answers the search modal: it types gas, searches and double-clicks the first
        // row, which hands back record 2.
        writeDeadlines("2025", QList<Record>{deadlineRecord("01/03/2025", "09:00", {{"Dettagli", "Luce"}}),
                                             deadlineRecord("02/03/2025", "09:00", {{"Dettagli", "Gas"}})});
        openFromMenu();
        openYear("2025");
        m_ui->onModal = driveSearch([](SearchDialog& dialog) {
            dialog.criterion("Dettagli")->setText("gas");
            QTest::mouseClick(dialog.btnCerca, Qt::LeftButton);
            doubleClickRow(dialog, 0);
        });
        click("cmdTrova");
        QCOMPARE(screen()->lblPosizione->text(), QStringLiteral("2"));
        edit("Note")->setText("pagata in ritardo");
        click("cmdSalva");
        // The changes message and a count still at 2 show the save rewrote record 2 in place.
        QCOMPARE(lastMessage(), SavedChanges);
        const Archive archive(deadlinesPath("2025"), deadlines::recordLayout());
        QCOMPARE(archive.count(), 2);
        QCOMPARE(archive.read(2).text(u"Note"), QStringLiteral("pagata in ritardo"));
    }

    void hintsAndTheWindowsTheButtonsOpen()
    {
        openFromMenu();
        openYear("2025");
        // The hints come from the HintBar found among the screen's children.
        auto* hints = screen()->findChild<HintBar*>();
        QVERIFY(hints);
        const std::pair<const char*, const char*> some[] = {
            {"cmdDuplica", "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
            {"cmdImporta", "Visualizza l'anteprima di stampa."},
            {"impPag", "Importa i dati del Pagatore dall'archivio anagrafico dei Soci."},
            {"chkEffettuata", "Spunta questa casella per annotare che il pagamento \u00E8 stata effettuato."}};
        for (const auto& [name, hint] : some)
            QCOMPARE(hints->hintFor(screen()->findChild<QWidget*>(name)), QString::fromUtf8(hint));
        // Over a section frame the bar is empty, as over the background.
        const QList<QGroupBox*> sections = screen()->panContainer->findChildren<QGroupBox*>();
        QVERIFY(sections.size() >= 4);
        for (QGroupBox* section : sections) {
            // Moving over cmdSalva first sets a hint, so an empty bar afterwards proves the frame
            // cleared it and did not simply leave it unset.
            QTest::mouseMove(screen()->findChild<QWidget*>("cmdSalva"));
            QCOMPARE(screen()->panInfo->text(), QStringLiteral("Salva la scheda corrente in archivio."));
            const QPoint corner(section->width() - 3, section->height() - 3);
            // The corner point must hit the frame itself, not one of its children, or the check
            // would test another widget.
            QCOMPARE(section->window()->childAt(section->mapTo(section->window(), corner)), section);
            QTest::mouseMove(section, corner);
            QVERIFY2(screen()->panInfo->text().isEmpty(), qPrintable(section->title()));
        }
        // The lists, the search, the export and the preview open modally; the
        // sheet goes to the print dialog.
        for (const char* name :
             {"cmdTrova", "cmdImporta", "cmdEsporta", "cmdDaConfermare", "cmdDaEffettuare", "cmdEffettuate"}) {
            const qsizetype before = m_ui->modals.size();
            click(name);
            QVERIFY2(m_ui->modals.size() == before + 1, name);
        }
        click("cmdStampa");
        // cmdStampa opens the print dialog and adds no modal window.
        QCOMPARE(m_ui->printer->dialogs, 1);
    }

    // "Esporta calendario" writes the opened year's deadlines beside the
    // archives and names the file; a file that cannot be written is said.
    void calendarExport()
    {
        writeDeadlines("2025", QList<Record>{deadlineRecord("01/02/2025", "08:00", {{"Dettagli", "Gas"}}),
                                             deadlineRecord("15/07/2025", "", {{"Dettagli", "Luce"}})});
        openFromMenu();
        openYear("2025");
        m_ui->messages->shown.clear();
        click("cmdCalendario");
        // The file is named after the opened year and placed in the application folder; the
        // message gives its path and the number of deadlines written.
        const QString path = AppDir::filePath("Scadenzario_2025.ics");
        QCOMPARE(m_ui->messages->texts(),
                 QStringList{"Il calendario delle scadenze \u00E8 stato salvato nel file " + path + " (2 scadenze)."});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray ics = file.readAll();
        // One VEVENT per record, including the one with no time.
        QCOMPARE(ics.count("BEGIN:VEVENT"), 2);
        QVERIFY(ics.contains("SUMMARY:Gas - Pagatore"));
        file.close();
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));  // a folder where the file should go
        m_ui->messages->shown.clear();
        click("cmdCalendario");
        QCOMPARE(m_ui->messages->shown.size(), 1);
        QCOMPARE(m_ui->messages->shown.first().kind, MessageKind::Warning);
        // Only the start of the warning, up to the path, is checked.
        QVERIFY(m_ui->messages->shown.first().text.startsWith("Attenzione: impossibile scrivere il file " + path));
        QDir(path).removeRecursively();
    }

    // A line picked in a status list fills the real screen: the month in its
    // drop-down, date, time, flags and the position.
    void aLinePickedInAListFillsTheScreen()
    {
        writeDeadlines("2025", QList<Record>{deadlineRecord("01/02/2025", "08:00", {{"Dettagli", "Gas"}}),
                                             deadlineRecord("15/07/2025", "17:45",
                                                            {{"Dettagli", "Luce"}, {"Effettuata", "S\u00EC"}})});
        openFromMenu();
        openYear("2025");
        // pickFirstLine answers the list modal by choosing its first line; the paid list holds
        // only the Luce record, at position 2.
        m_ui->onModal = pickFirstLine();
        click("cmdEffettuate");
        QCOMPARE(screen()->lblPosizione->text(), QStringLiteral("2"));
        QCOMPARE(text("Dettagli"), QStringLiteral("Luce"));
        QCOMPARE(list("Giorno")->currentText(), QStringLiteral("15"));
        QCOMPARE(list("Mese")->currentText(), QStringLiteral("Luglio"));
        QCOMPARE(text("OreApp") + ":" + text("MinutiApp"), QStringLiteral("17:45"));
        QVERIFY(screen()->chkEffettuata->isChecked());
        QVERIFY(!screen()->chkDaConfermare->isChecked());
    }

    // Both tool buttons of the start panel open a modal each, with no year opened first.
    void startPanelListsOpen()
    {
        openFromMenu();
        for (const char* name : {"btnGiorno", "btnMese"}) {
            const qsizetype before = m_ui->modals.size();
            QTest::mouseClick(screen()->findChild<QToolButton*>(name), Qt::LeftButton);
            QVERIFY2(m_ui->modals.size() == before + 1, name);
        }
    }
};

// A full application, since these tests show widgets.
QTEST_MAIN(TestDeadlineScreen)
#include "tst_deadlinescreen.moc"
