// The daily shift screen and its dialogs on real widgets: the year chooser's
// route, the fixed panel, the Enter chain and highlights, the date field,
// save, duplicate, the imports of a template and of workers, the search with
// its hand-back, the export grid, print and preview.

#include "storage/dates.h"
#include "kit/formkit.h"
#include "app/frmavvio.h"
#include "kit/frmcalendario.h"
#include "kit/frmguida.h"
#include "app/frmmenuregistro.h"
#include "hours/hoursfixture.h"
#include "hours/ui/frmorari.h"
#include "members/memberrecord.h"
#include "kit/frmallegacartella.h"
#include "kit/exportflow.h"
#include "kit/frmanteprima.h"
#include "shifts/dailyfixture.h"
#include "shifts/shiftrecords.h"
#include "shifts/ui/frmexpturni.h"
#include "shifts/ui/frmstampaturno.h"
#include "shifts/ui/frmtrovaturni.h"
#include "shifts/ui/frmturni.h"
#include "shifts/ui/frmturnisocio.h"
#include "shifts/ui/frmsettimanale.h"
#include "shifts/weeklyfixture.h"
#include "members/ui/frmanagrafica.h"
#include <QTableWidget>
#include "storage/archive.h"
#include "support/programwindows.h"
#include "support/searchwindowtests.h"
#include "support/windowtests.h"
#include "testsupport.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

// The year every helper below falls back on. It matches the 2025 clock set in init, so the year
// chooser's default and the archive files the helpers write refer to the same year.
const QString Year = QStringLiteral("2025");
// Shown after the first save of a table that has no position yet. The test that saves twice
// expects this message first and Changed second.
const QString Inserted = QString::fromUtf8("La scheda corrente è stata inserita in archivio.");
// Shown when a table that already has a position is saved again, meaning its record is overwritten
// rather than appended.
const QString Changed = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

// Builds a per-row field name with a two-digit row number, e.g. rowName("Fine", 7) gives "Fine07"
// and rowName("Inizio", 12) gives "Inizio12", so it matches names like "Lavoratore01".
QString rowName(const char* stem, int r)
{
    return QLatin1String(stem) + QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0'));
}

// Opens the daily archive of the test year, so each check reads what the screen has stored so far.
Archive dailyArchive()
{
    return dailyArchive(Year);
}

// Writes the given tables into the test year's daily archive before the screen is opened.
void writeTables(const QList<DailyFields>& tables)
{
    writeDaily(Year, tables);
}

// Appends one member record per name to the members archive, each with "Annullata" set to "No".
// Names go in list order, and the worker-search test picks rows by that order.
void writeMembers(const QStringList& names)
{
    const Archive archive(AppDir::filePath(QLatin1String(members::kFileName)), members::recordLayout());
    for (const QString& name : names) {
        Record m(members::recordLayout());
        m.setText(u"Tesserato", name);
        m.setText(u"Annullata", QString::fromUtf8("No"));
        archive.append(m);
    }
}

// Keeps only the Text primitives of a prepared page, in page order, so checks can look for a
// printed string with contains() and ignore the other kinds.
QStringList printedTexts(const Report::PreparedPage& page)
{
    QStringList texts;
    for (const Report::Primitive& p : page.items)
        if (p.kind == Report::Primitive::Text)
            texts << p.text;
    return texts;
}

// The texts of the member's shifts window's lines, cells joined by "|".
QStringList shiftLines(const TfrmTurniSocio& window)
{
    QStringList lines;
    for (int r = 0; r < window.grdTurni->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < window.grdTurni->columnCount(); ++c)
            cells << window.grdTurni->item(r, c)->text();
        lines << cells.join(u'|');
    }
    return lines;
}

// Seeds the same member in three spellings: "Verdi Luca", inside the list "Rossi, VERDI LUCA", and
// lower-case in the weekly table "Marzo". Only the 11/03 daily line has both a start and an end.
// The two tests that use this data expect three lines for that member, and one line for "ROSSI".
void writeMemberShifts()
{
    writeDaily(Year,
               {{{"Nome", "Primo"}, {"Data", "14/03/2025"}, {"Inizio01", "08:00"}, {"Lavoratore01", "Verdi Luca"}},
                {{"Nome", "Secondo"},
                 {"Sede", "Lago"},
                 {"Data", "11/03/2025"},
                 {"Inizio03", "09:00"},
                 {"Fine03", "12:00"},
                 {"Attivita03", "Cassa"},
                 {"Lavoratore03", "Rossi, VERDI LUCA"}}});
    // The "Vuota" week has no shifts, so it adds no line. In "Marzo", Mer02 of the week starting
    // Monday 10/03/2025 becomes the line dated 12/03/2025, with start 07:30 and no end.
    writeWeekly(Year,
                {weeklyTable("Vuota", "03/03/2025", "09/03/2025"),
                 weeklyTable("Marzo", "10/03/2025", "16/03/2025", {{"Mer02", "verdi luca"}, {"Inizio02", "07:30"}})});
}

}  // namespace

// Each test starts from the program's real windows as set up by ProgramWindowsTest. m_ui records
// the modal dialogs opened, the messages shown and the printed pages. onModal drives each modal
// dialog as it opens and returns that dialog's result.
class TestDailyScreen : public ProgramWindowsTest {
    Q_OBJECT

    TfrmTurni* screen() const { return frmTurni; }
    // Takes a field name without the widget's three-letter prefix, as the focus walks show: the
    // widget reached by "Nome" reports "Nome" once its objectName loses three characters.
    QLineEdit* field(const QString& name) const { return frmTurni->field(name); }
    // Reads a label's text by object name. The tests use it for the attachment holders such as
    // lblFile02 and lblDesc01. The label must exist, since the result of findChild is used
    // directly.
    QString holder(const char* name) const { return frmTurni->findChild<QLabel*>(QLatin1String(name))->text(); }
    void click(const char* name) { ProgramWindowsTest::click(screen(), name); }

    // Through the main menu and the year chooser, as the user gets there.
    void openYear(const QString& year = Year)
    {
        // Opening from the main menu puts the year chooser on screen; the year is then typed and
        // confirmed, as a user would.
        openArea("btnRiepilogo", frmMenuRegistro);
        frmMenuRegistro->txtAnnoFatture->setText(year);
        QTest::mouseClick(frmMenuRegistro->btnApriFatture, Qt::LeftButton);
        QVERIFY(screen()->isVisible());
        // Key clicks go to the focused widget of the active window, so every test waits here until
        // the screen really has focus.
        screen()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen()));
    }

private slots:
    void init()
    {
        // The clock is fixed before the base setup. The print test expects its footer "07/03/2025
        // alle ore 14:05:09" to come from this moment.
        Clock::set(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)));
        ProgramWindowsTest::init();
    }

    // "Apri" sets the archive and caption and shows the empty screen; a bad
    // year keeps the chooser; leaving the screen goes back to the main menu.
    void yearChooserOpensTheScreen()
    {
        openArea("btnRiepilogo", frmMenuRegistro);
        // A two-digit year is refused with a warning. The chooser stays open and the daily screen
        // is never shown.
        frmMenuRegistro->txtAnnoFatture->setText("25");
        QTest::mouseClick(frmMenuRegistro->btnApriFatture, Qt::LeftButton);
        QCOMPARE(lastMessage(), QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
        QVERIFY(frmMenuRegistro->isVisible());
        QVERIFY(!screen()->isVisible());
        // The chooser's own exit goes back to the menu.
        QTest::mouseClick(frmMenuRegistro->imgEsci, Qt::LeftButton);
        QVERIFY(frmAvvio->isVisible());
        QVERIFY(!screen()->isVisible());

        // 2031 has no archive file yet. Opening it sets the caption and the path 2031.ore without
        // creating anything, and the name field gets the focus.
        openYear("2031");
        QCOMPARE(screen()->windowTitle(), QStringLiteral(" Norvalis 2.0 - Programmazione turni anno 2031"));
        QCOMPARE(screen()->archivePath(), AppDir::filePath("2031.ore"));
        QCOMPARE(screen()->lblFile->text(), AppDir::filePath("2031.ore"));
        QVERIFY(!frmMenuRegistro->isVisible());
        QVERIFY(field("Nome")->hasFocus());
        QCOMPARE(screen()->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
        // Browsing an archive not made yet makes it, empty.
        click("cmdPrimo");
        QCOMPARE(lastMessage(), QStringLiteral("L'archivio non contiene nessuna scheda."));
        // A size of 0 shows that browsing created the archive file, with no records in it.
        QCOMPARE(QFileInfo(AppDir::filePath("2031.ore")).size(), 0);
        // Leaving the screen hides it and brings back the start window, not the year chooser.
        click("btnEsci");
        QVERIFY(!screen()->isVisible());
        QVERIFY(frmAvvio->isVisible());
    }

    // From the daily screen: the name typed, the lines by date and start.
    // Enter on a line asks about the table being edited; cancelled, all
    // stays; otherwise the weekly screen opens on that year at the table.
    void memberShiftsOpenTheTableAtItsPosition()
    {
        writeMemberShifts();
        openYear();
        // A typed name marks the screen's table as edited. Because of this, each Enter on a line
        // of the member window asks whether to save it.
        field("Nome")->setText("Da salvare");
        QString startYear;
        QStringList lines;
        bool stayed = false;
        QString calendarMessage;
        // Returns -1 when the dialog is not the member window or cannot be made active, so a wrong
        // dialog fails the later checks instead of being driven blindly.
        m_ui->onModal = [&](QDialog& dialog) {
            auto* w = qobject_cast<TfrmTurniSocio*>(&dialog);
            if (!w || !showActive(*w))
                return -1;
            startYear = w->txtAnno->text();
            QTest::keyClicks(w->txtAnno, "x");  // only digits
            // Typed with a leading space and in lower case. It still finds all three lines, and
            // the calendar file becomes Turni_verdi_luca_2025.ics.
            QTest::keyClicks(w->txtSocio, " verdi luca");
            QTest::keyClick(w->txtSocio, Qt::Key_Return);
            QTest::keyClick(w->txtAnno, Qt::Key_Return);
            lines = shiftLines(*w);
            // The calendar export message reports one shift saved and two left out. That matches
            // the one line that has both a start and an end, 11/03 09:00 to 12:00.
            ProgramWindowsTest::click(w, "btnCalendario");
            calendarMessage = m_ui->messages->texts().value(0);
            // Row 1 is the 12/03 line of the weekly table "Marzo", so the weekly screen is
            // expected to open at that table.
            w->grdTurni->setCurrentCell(1, 0);
            // Only the first save question is answered Cancel. The second Enter has nothing queued
            // for it and goes on to open the table.
            m_ui->messages->answers = {MessageAnswer::Cancel};
            QTest::keyClick(w->grdTurni, Qt::Key_Return);
            // True only if the cancelled Enter left the window without a choice and the daily
            // screen was still shown.
            stayed = !w->chosen() && frmTurni->isVisible();
            QTest::keyClick(w->grdTurni, Qt::Key_Return);
            return w->result();
        };
        click("btnTurniSocio");
        QCOMPARE(m_ui->modals.first(), QStringLiteral("TfrmTurniSocio"));
        QCOMPARE(startYear, Year);
        // Daily and weekly lines are mixed and ordered by date: 11/03, 12/03, 14/03. The last
        // column holds the Sede, which is empty for the weekly line.
        QCOMPARE(lines, (QStringList{"11/03/2025|09:00|12:00|Cassa|Secondo|Lago", "12/03/2025|07:30|||Marzo|",
                                     "14/03/2025|08:00|||Primo|"}));
        QCOMPARE(calendarMessage,
                 QString::fromUtf8("Il calendario dei turni è stato salvato nel file %1 (turni: 1).\r\n\r\n"
                                   "Turni senza data o con un orario non leggibile (hh:mm), non inclusi: 2.")
                     .arg(QDir::toNativeSeparators(AppDir::filePath("Turni_verdi_luca_2025.ics"))));
        QVERIFY(stayed);
        // Both Enters asked the save question. The cancelled one did not stop the second from
        // asking again.
        QCOMPARE(m_ui->messages->texts().count(QStringLiteral("Salvare le modifiche alla scheda corrente?")), 2);
        QVERIFY(!frmTurni->isVisible());
        QVERIFY(!frmAvvio->isVisible());
        QVERIFY(frmSettimanale->isVisible());
        QCOMPARE(frmSettimanale->windowTitle(), QStringLiteral(" Norvalis 2.0 - Programmazione turni anno 2025"));
        QCOMPARE(frmSettimanale->archivePath(), AppDir::filePath("2025.set"));
        QCOMPARE(frmSettimanale->field("Nome")->text(), QStringLiteral("Marzo"));
        // Closing it goes back to the main menu.
        ProgramWindowsTest::click(frmSettimanale, "btnEsci");
        QVERIFY(frmAvvio->isVisible());
    }

    // From the member screen: the member shown is searched at once; a
    // double-click opens the daily table; the member search of the window
    // hands its pick back with the key "turni_socio".
    void memberShiftsFromTheMemberScreen()
    {
        writeMemberShifts();
        // ROSSI is the only member, so the member search's row 0 hands back "ROSSI". That name
        // matches only the line "Rossi, VERDI LUCA", which gives the count 1.
        writeMembers({"ROSSI"});
        openArea("btnAnagrafica", frmAnagrafica);
        frmAnagrafica->field("Tesserato")->setText("Verdi Luca");
        QString typed;
        int found = 0;
        QStringList keys;
        QStringList picked;
        m_ui->onModal = [&](QDialog& dialog) {
            // Two kinds of modal arrive here: the member search opened from inside the member
            // window, and the member window itself.
            if (auto* search = qobject_cast<SearchDialog*>(&dialog))
                return driveSearch([&](SearchDialog& d) {
                    keys << d.callerKey();
                    QTest::mouseClick(d.btnCerca, Qt::LeftButton);
                    doubleClickRow(d, 0);
                })(*search);
            auto* w = qobject_cast<TfrmTurniSocio*>(&dialog);
            if (!w || !showActive(*w))
                return -1;
            typed = w->txtSocio->text();
            // The window searches as soon as it opens with the member shown on the member screen.
            // That search finds the three Verdi Luca lines.
            found = int(w->grdTurni->rowCount());
            ProgramWindowsTest::click(w, "impSocio");
            picked << w->txtSocio->text() << QString::number(w->grdTurni->rowCount()) << w->lblTrovati->text();
            // A partial "verdi" finds the same three lines again. Enter on the year field runs the
            // search.
            w->txtSocio->setText("verdi");
            QTest::keyClick(w->txtAnno, Qt::Key_Return);
            // Row 2 is the 14/03 line of the daily table "Primo". The single click selects it
            // before the double click opens it.
            const QRect cell = w->grdTurni->visualItemRect(w->grdTurni->item(2, 0));
            QTest::mouseClick(w->grdTurni->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(w->grdTurni->viewport(), Qt::LeftButton, {}, cell.center());
            return w->result();
        };
        ProgramWindowsTest::click(frmAnagrafica, "cmdTurniSocio");
        QCOMPARE(typed, QStringLiteral("Verdi Luca"));
        QCOMPARE(found, 3);
        QCOMPARE(keys, QStringList{"turni_socio"});
        QCOMPARE(picked, (QStringList{"ROSSI", "1", "Turni trovati nel 2025: 1."}));
        // Opening a daily line hides the member screen and shows the daily screen loaded at that
        // table.
        QVERIFY(!frmAnagrafica->isVisible());
        QVERIFY(frmTurni->isVisible());
        QCOMPARE(field("Nome")->text(), QStringLiteral("Primo"));
    }

    // The fixed panel in the middle of the window, its fields where they
    // belong, in Verdana 12 pt bold, with the record's lengths.
    void fixedPanel()
    {
        openYear();
        auto* panel = screen()->findChild<QWidget*>("panScheda");
        QVERIFY(panel);
        // The panel keeps its size when the window grows. Resizing to 1400 by 900 must centre it
        // at about (202, 104): (1400-995)/2 and (900-692)/2, with one pixel allowed for rounding.
        QCOMPARE(panel->size(), QSize(995, 692));
        screen()->resize(1400, 900);
        QApplication::processEvents();
        const QPoint offset = panel->geometry().topLeft();
        QVERIFY(qAbs(offset.x() - (screen()->width() - 995) / 2) <= 1);
        QVERIFY(qAbs(offset.y() - (screen()->height() - 692) / 2) <= 1);
        // Positions are relative to the panel. A width of -1 means only the position of that
        // widget is checked.
        const QList<std::tuple<const char*, QPoint, int>> places{
            {"btnNuovo", {25, 25}, 42},          {"btnAllega", {217, 25}, 157},
            {"btnStampa", {428, 25}, 157},       {"btnEsci", {687, 25}, 42},
            {"cmdPrimo", {752, 26}, 37},         {"lblPosizione", {830, 26}, 60},
            {"cmdUltimo", {933, 26}, 37},        {"txtNome", {40, 118}, 270},
            {"txtData", {350, 118}, 114},        {"txtSede", {736, 118}, 218},
            {"txtDisposizioni", {40, 194}, 786}, {"txtInizio01", {40, 294}, 108},
            {"txtFine12", {154, 558}, 108},      {"txtLavoratore12", {268, 558}, 352},
            {"impLavoratore12", {624, 558}, 22}, {"txtAttivita05", {652, 390}, 302},
            {"txtAnnotazioni", {130, 594}, -1},  {"panInfo", {25, 650}, -1}};
        for (const auto& [name, at, width] : places) {
            auto* w = panel->findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(w, name);
            QCOMPARE(w->pos(), at);
            if (width > 0)
                QCOMPARE(w->width(), width);
        }
        const QFont font = field("Attivita07")->font();
        QCOMPARE(font.family(), QStringLiteral("Verdana"));
        QCOMPARE(font.pointSize(), 12);
        QVERIFY(font.bold());
        // Each field's maxLength is the length of its slot in the record, so text longer than this
        // is cut when the record is stored.
        const QList<std::pair<const char*, int>> lengths{
            {"Nome", 50},    {"Data", 10},  {"Periodo", 50},       {"Sede", 50},        {"Disposizioni", 250},
            {"Inizio01", 5}, {"Fine12", 5}, {"Lavoratore07", 120}, {"Attivita03", 120}, {"Annotazioni", 250}};
        for (const auto& [name, length] : lengths)
            QCOMPARE(field(QLatin1String(name))->maxLength(), length);
        // The date cannot be typed into directly; it is only written through the picker.
        QVERIFY(field("Data")->isReadOnly());
        // Every text fits its place, "Periodo validità:" too.
        QCOMPARE(clippedLabels(panel), QStringList());
        // Saves a picture of the empty screen under the name "turni_vuota".
        shot(screen(), "turni_vuota");
    }

    // Enter: name -> date (which opens the picker), period -> ... -> notes ->
    // name; Tab takes the date too. Five fields show their highlight.
    void enterChainTabOrderAndHighlights()
    {
        openYear();
        // Enter on the name moves to the date. The walk then starts from Periodo, because Enter on
        // the date opens the picker.
        QTest::keyClick(field("Nome"), Qt::Key_Return);
        QVERIFY(field("Data")->hasFocus());
        field("Periodo")->setFocus();
        QStringList walked;
        QStringList highlighted;
        // 53 steps are 3 header fields, 12 rows of 4 fields (48) and Annotazioni, plus the return
        // to Nome.
        for (int i = 0; i < 53; ++i) {
            auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(focused);
            walked << focused->objectName().mid(3);
            // Each highlight is gathered once per step while it is visible. Getting every name
            // exactly once over 53 steps shows that a highlight is visible only while its own
            // field has the focus.
            for (QWidget* eff : screen()->findChildren<QWidget*>(QRegularExpression("^eff")))
                if (eff->isVisible())
                    highlighted << eff->objectName();
            QTest::keyClick(focused, Qt::Key_Return);
        }
        QStringList rows;
        for (int r = 1; r <= 12; ++r)
            rows << rowName("Inizio", r) << rowName("Fine", r) << rowName("Lavoratore", r) << rowName("Attivita", r);
        QCOMPARE(walked,
                 QStringList({"Periodo", "Sede", "Disposizioni"}) + rows + QStringList({"Annotazioni", "Nome"}));
        QCOMPARE(highlighted, (QStringList{"effPeriodo", "effSede", "effDisposizioni", "effNome"}));
        // Five highlights exist in all. The walk never rests on the date, so effData is checked
        // separately by focusing the date.
        QCOMPARE(screen()->findChildren<QWidget*>(QRegularExpression("^eff")).size(), 5);
        field("Data")->setFocus();
        QVERIFY(screen()->findChild<QWidget*>("effData")->isVisible());

        field("Nome")->setFocus();
        QStringList tabbed;
        // 54 Tab steps cover Nome, Data, Periodo, Sede, Disposizioni, the 48 row fields and
        // Annotazioni. Tab passes over the date without opening the picker, and the empty modal
        // list afterwards confirms that.
        for (int i = 0; i < 54; ++i) {
            tabbed << QApplication::focusWidget()->objectName().mid(3);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(tabbed, QStringList({"Nome", "Data", "Periodo", "Sede", "Disposizioni"}) + rows
                             + QStringList({"Annotazioni"}));
        QCOMPARE(m_ui->modals, QStringList{});
    }

    // The date is typed by no one: Delete and Backspace empty it, any other
    // key opens the picker ("turni"), which writes the chosen day.
    void dateFieldKeys()
    {
        openYear();
        QStringList codes;
        m_ui->onModal = [&codes](QDialog& d) {
            auto& picker = static_cast<TfrmCalendario&>(d);
            // The picker's lblMemory holds the caller's code, "turni" here.
            codes << picker.lblMemory->text();
            picker.calAppuntamenti->setSelectedDate(QDate(2025, 4, 12));
            picker.btnImportaData->click();
            return picker.result();
        };
        // Any ordinary key, here A, opens the picker instead of typing. The picker writes the
        // chosen 12 April 2025 as "12/04/2025".
        QTest::keyClick(field("Data"), Qt::Key_A);
        QCOMPARE(field("Data")->text(), QStringLiteral("12/04/2025"));
        QTest::keyClick(field("Data"), Qt::Key_Delete);
        QVERIFY(field("Data")->text().isEmpty());
        // Return on the date also opens the picker. Together with the A key and the impData
        // button, that makes three picker openings.
        QTest::keyClick(field("Data"), Qt::Key_Return);
        QCOMPARE(field("Data")->text(), QStringLiteral("12/04/2025"));
        QTest::keyClick(field("Data"), Qt::Key_Backspace);
        QVERIFY(field("Data")->text().isEmpty());
        click("impData");
        QCOMPARE(codes, (QStringList{"turni", "turni", "turni"}));
        QCOMPARE(m_ui->modals, (QStringList{"TfrmCalendario", "TfrmCalendario", "TfrmCalendario"}));

        // Cancelled, the field keeps what it held.
        m_ui->onModal = [](QDialog& d) {
            // A cancelled picker writes nothing: the key 5 leaves "12/04/2025" in place.
            static_cast<TfrmCalendario&>(d).btnAnnulla->click();
            return d.result();
        };
        QTest::keyClick(field("Data"), Qt::Key_5);
        QCOMPARE(field("Data")->text(), QStringLiteral("12/04/2025"));
    }

    // Name first, then date; with both, the first save appends at 1 and the
    // second overwrites the same record.
    void saveNeedsNameAndDate()
    {
        openYear();
        const QString noName = QString::fromUtf8(
            "Attenzione: per salvare la scheda è necessario indicare il nome identificativo della tabella dei turni.");
        const QString noDate = QString::fromUtf8(
            "Attenzione: per salvare la scheda è necessario indicare la data a cui si riferiscono i turni di lavoro.");
        const QList<std::tuple<QString, QString, QString, const char*>> refused{
            {"", "07/03/2025", noName, "txtNome"}, {"  ", "", noName, "txtNome"}, {"Turno", "", noDate, "txtData"}};
        for (const auto& [name, date, message, focus] : refused) {
            field("Nome")->setText(name);
            field("Data")->setText(date);
            field("Sede")->setFocus();
            click("btnSalva");
            QCOMPARE(lastMessage(), message);
            QCOMPARE(m_ui->messages->shown.last().kind, MessageKind::Warning);
            // The focus moves to the field at fault, although Sede held it when Save was pressed.
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(focus));
        }
        QCOMPARE(dailyArchive().count(), 0);

        // Stored trimmed. The first byte 0x10 is 16, the length of "Solo nome e data". The date
        // starts at byte 51, after one length byte and the name's 50 characters, and its 0x0a is
        // the 10 characters of the date.
        field("Nome")->setText(" Solo nome e data ");
        field("Data")->setText("07/03/2025");
        click("btnSalva");
        QCOMPARE(lastMessage(), Inserted);
        QCOMPARE(screen()->lblPosizione->text(), QStringLiteral("1"));
        field("Annotazioni")->setText("poi una nota");
        click("btnSalva");
        QCOMPARE(lastMessage(), Changed);
        QCOMPARE(dailyArchive().count(), 1);
        const QByteArray bytes = fileContent(daily::archivePath(Year).value());
        QCOMPARE(bytes.size(), 5220);
        QCOMPARE(bytes.left(17), QByteArray("\x10Solo nome e data", 17));
        QCOMPARE(bytes.mid(51, 11), QByteArray("\x0a"
                                               "07/03/2025"));
        // 12 is the length of "poi una nota", written by the second save over the same record.
        QCOMPARE(int(bytes.at(415)), 12);  // the notes
        for (int offset : {62, 113, 164, 666, 672, 678, 2262, 3714, 4969})
            QCOMPARE(int(bytes.at(offset)), 0);

        // "Nuovo" empties the fields and the position, so the next save appends a new record.
        click("btnNuovo");
        QVERIFY(field("Nome")->text().isEmpty() && field("Data")->text().isEmpty());
        QVERIFY(screen()->lblPosizione->text().isEmpty());
        QVERIFY(field("Nome")->hasFocus());
    }

    // Two members into row 1 give "A, B"; what passes 120 characters is
    // lost on storing.
    void workersFromTheMemberSearch()
    {
        writeMembers({"ROSSI MARIO", "BIANCHI ANNA", QString(50, 'L')});
        openYear();
        QStringList keys;
        int pick = 0;
        m_ui->onModal = driveSearch([&](SearchDialog& dialog) {
            keys << dialog.callerKey();
            QTest::mouseClick(dialog.btnCerca, Qt::LeftButton);
            // Search rows come in the order the members were written: row 0 is ROSSI MARIO, row 1
            // BIANCHI ANNA, row 2 the fifty L's.
            doubleClickRow(dialog, pick);
        });
        click("impLavoratore01");
        QCOMPARE(field("Lavoratore01")->text(), QStringLiteral("ROSSI MARIO"));
        pick = 1;
        click("impLavoratore01");
        // A second pick into a row that already has text adds ", " and the new name instead of
        // replacing it.
        QCOMPARE(field("Lavoratore01")->text(), QStringLiteral("ROSSI MARIO, BIANCHI ANNA"));
        pick = 2;
        // Three picks of the 50-character name make 50+2+50+2+50 = 154 characters. The field keeps
        // 120: 50+2+50+2+16.
        for (int i = 0; i < 3; ++i)
            click("impLavoratore12");
        // The caller key carries the row of the button pressed: "turni_01" for row 1, "turni_12"
        // for row 12.
        QCOMPARE(keys, (QStringList{"turni_01", "turni_01", "turni_12", "turni_12", "turni_12"}));
        QCOMPARE(m_ui->modals.first(), QStringLiteral("TfrmTrovaAnagrafica"));
        // The field holds its 120 characters; the rest is lost.
        const QString cut =
            QString(50, 'L') + QStringLiteral(", ") + QString(50, 'L') + QStringLiteral(", ") + QString(16, 'L');
        QCOMPARE(field("Lavoratore12")->text(), cut);
        // Picks go only into the row of the button pressed; row 2 stays empty.
        QCOMPARE(field("Lavoratore02")->text(), QString());

        field("Nome")->setText("Turni");
        field("Data")->setText("07/03/2025");
        click("btnSalva");
        const Record saved = dailyArchive().read(1);
        QCOMPARE(saved.text(u"Lavoratore01"), QStringLiteral("ROSSI MARIO, BIANCHI ANNA"));
        QCOMPARE(saved.text(u"Lavoratore12"), cut);
    }

    // A template fills the 41 texts; the date, workers, attachments and the
    // position stay. The service-hours screen still gets its own templates.
    void templateImportKeepsTheTable()
    {
        // The template lives in the service-hours archive and carries an attachment of its own.
        writeHours({{{"Nome", "Schema estivo"},
                     {"Periodo", "Estate"},
                     {"Sede", "Verona"},
                     {"Inizio01", "08:00"},
                     {"Attivita12", "Chiusura"},
                     {"File01", "schema.pdf"}}});
        writeTables({{{"Nome", "Vecchio"},
                      {"Data", "07/03/2025"},
                      {"Lavoratore01", "ROSSI"},
                      {"Attivita03", "via"},
                      {"File02", "tabella.pdf"}},
                     {{"Nome", "Secondo"}, {"Data", "08/03/2025"}}});
        openYear();
        click("cmdPrimo");
        QStringList keys;
        m_ui->onModal = driveSearch([&keys](SearchDialog& dialog) {
            keys << dialog.callerKey() << dialog.windowTitle();
            QTest::mouseClick(dialog.btnCerca, Qt::LeftButton);
            doubleClickRow(dialog, 0);
        });
        click("impNome");
        // The daily screen reuses the hours search, with its own key "turni".
        QCOMPARE(keys, (QStringList{"turni", " Trova orari di lavoro in archivio"}));
        // Attivita03 goes from "via" to empty, so empty template fields also overwrite. The date
        // and the worker stay as loaded.
        const QList<std::pair<const char*, const char*>> after{
            {"Nome", "Schema estivo"},  {"Periodo", "Estate"}, {"Sede", "Verona"},     {"Inizio01", "08:00"},
            {"Attivita12", "Chiusura"}, {"Attivita03", ""},    {"Data", "07/03/2025"}, {"Lavoratore01", "ROSSI"}};
        for (const auto& [name, text] : after)
            QCOMPARE(field(QLatin1String(name))->text(), QString::fromUtf8(text));
        // The table's own attachment survives the import, and the position stays at 1.
        QCOMPARE(holder("lblFile02"), QStringLiteral("tabella.pdf"));
        QCOMPARE(screen()->lblPosizione->text(), QStringLiteral("1"));
        // Because the position is kept, saving overwrites record 1, and the archive still holds 2
        // records.
        click("btnSalva");
        QCOMPARE(lastMessage(), Changed);
        QCOMPARE(dailyArchive().count(), 2);
        QCOMPARE(dailyArchive().read(1).text(u"Nome"), QStringLiteral("Schema estivo"));

        // The same template from the service-hours screen's own search goes
        // there, whole, and not into the daily screen.
        field("Nome")->setText("intatto");
        // The edited "intatto" name is left unsaved when the screen is closed. The last check
        // shows that the hours screen's search did not load its template into the daily screen.
        click("btnEsci");
        openArea("btnRegistro", frmOrari);
        ProgramWindowsTest::click(frmOrari, "btnTrova");
        QCOMPARE(frmOrari->field("Nome")->text(), QStringLiteral("Schema estivo"));
        QCOMPARE(frmOrari->lblPosizione->text(), QStringLiteral("1"));
        QCOMPARE(field("Nome")->text(), QStringLiteral("intatto"));
    }

    // The copy has no attachments and no position; its save appends.
    void duplicateAndAttachments()
    {
        writeTables({{{"Nome", "Con allegati"}, {"Data", "07/03/2025"}, {"File01", "a.pdf"}, {"Desc01", "uno"}}});
        openYear();
        // A new table that has never been saved cannot be duplicated; a warning is shown instead.
        click("btnDuplica");
        QCOMPARE(lastMessage(), QString::fromUtf8("Attenzione: la duplicazione di una scheda può avvenire soltanto "
                                                  "dopo che questa è stata inserita in archivio."));
        click("cmdUltimo");
        // The button shows how many attachments the loaded table has.
        QCOMPARE(screen()->btnAllega->text(), QStringLiteral("Allegati (1)"));
        m_ui->onModal = [](QDialog& d) {
            auto& dialog = static_cast<TfrmAllegaCartella&>(d);
            // QCOMPARE returns with no value when it fails, so it runs inside a lambda called at
            // once. It cannot sit directly in this handler, which has to return an int.
            [&] { QCOMPARE(dialog.lblMemory->text(), QStringLiteral("turni")); }();
            [&] { QCOMPARE(dialog.txtFile01->text(), QStringLiteral("a.pdf")); }();
            dialog.txtDesc01->setText("cambiata");
            dialog.btnApplica->click();
            return dialog.result();
        };
        click("btnAllega");
        QCOMPARE(holder("lblDesc01"), QStringLiteral("cambiata"));
        // The dialog's change reaches the screen's holders only. The archive keeps "uno" until the
        // table is saved.
        QCOMPARE(dailyArchive().read(1).text(u"Desc01"), QStringLiteral("uno"));
        click("btnSalva");
        QCOMPARE(dailyArchive().read(1).text(u"Desc01"), QStringLiteral("cambiata"));

        click("btnDuplica");
        QCOMPARE(m_ui->messages->shown.last().kind, MessageKind::Information);
        // The copy loses its position and attachments but keeps the date and the other fields.
        QVERIFY(screen()->lblPosizione->text().isEmpty());
        QVERIFY(holder("lblFile01").isEmpty() && holder("lblDesc01").isEmpty());
        QCOMPARE(screen()->btnAllega->text(), QStringLiteral("Allega file"));
        QCOMPARE(field("Data")->text(), QStringLiteral("07/03/2025"));
        click("btnSalva");
        // With no position, the copy's save appends as record 2, and record 1 keeps its attachment
        // a.pdf.
        QCOMPARE(screen()->lblPosizione->text(), QStringLiteral("2"));
        QCOMPARE(dailyArchive().read(2).text(u"File01"), QString());
        QCOMPARE(dailyArchive().read(1).text(u"File01"), QStringLiteral("a.pdf"));
    }

    // A Turnista 1 criterion looks in row 1 only; the later of two equal
    // lines is loaded, every field, attachments and position.
    void searchLoadsTheTable()
    {
        // "rossi" in row 1 matches records 1 and 3, whatever the case and even inside a list.
        // Record 2 has its Rossi only in row 6, so it is left out.
        writeTables({{{"Nome", "Uguale"}, {"Data", "07/03/2025"}, {"Lavoratore01", "ROSSI MARIO"}},
                     {{"Nome", "Altra"}, {"Data", "08/03/2025"}, {"Lavoratore06", "rossi mario"}},
                     {{"Nome", "Uguale"},
                      {"Data", "07/03/2025"},
                      {"Lavoratore01", "Rossi Mario, Verdi"},
                      {"Attivita12", "Chiusura"},
                      {"File03", "ultima.pdf"},
                      {"Desc03", "la giusta"}}});
        openYear();
        QStringList lines;
        QString count;
        QStringList highlighted;
        m_ui->onModal = driveSearch([&](SearchDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral(" Trova turni di lavoro in archivio"));
            QCOMPARE(dialog.callerKey(), QStringLiteral("turni"));
            // Every highlight the dialog has is collected. They are compared with
            // daily::kSearchFields after sorting both lists, since findChildren gives no set
            // order.
            for (QWidget* eff : dialog.findChildren<QWidget*>(QRegularExpression("^eff")))
                highlighted << eff->objectName();
            dialog.criterion("Lavoratore01")->setText("rossi");
            shot(&dialog, "trovaturni_filtri");
            QTest::mouseClick(dialog.btnCerca, Qt::LeftButton);
            shot(&dialog, "trovaturni_risultati");
            // Records 1 and 3 give the same line text. Row 0 is the one the double click opens,
            // and it loads record 3 at position 3.
            lines = dialog.model->texts();
            count = dialog.lblTrovate->text();
            doubleClickRow(dialog, 0);
        });
        click("btnTrova");
        QCOMPARE(m_ui->modals, QStringList{"TfrmTrovaTurni"});
        highlighted.sort();
        QStringList expected;
        for (const char* f : daily::kSearchFields)
            expected << QStringLiteral("eff") + QLatin1String(f);
        expected.sort();
        QCOMPARE(highlighted, expected);
        QCOMPARE(lines.size(), 2);
        // The name is padded to 30 characters, 6 plus 24 spaces, and the Sede to 30, so the line's
        // fields line up.
        QCOMPARE(lines.first(), QStringLiteral("Uguale") + QString(24, ' ')
                                    + QStringLiteral("  Data: 07/03/2025  Sede: ") + QString(30, ' ')
                                    + QStringLiteral("  Note: "));
        QCOMPARE(count, QStringLiteral("Il presente riepilogo contiene 2 schede."));
        QCOMPARE(screen()->lblPosizione->text(), QStringLiteral("3"));
        QCOMPARE(field("Lavoratore01")->text(), QStringLiteral("Rossi Mario, Verdi"));
        QCOMPARE(field("Attivita12")->text(), QStringLiteral("Chiusura"));
        QCOMPARE(holder("lblFile03"), QStringLiteral("ultima.pdf"));
        QCOMPARE(holder("lblDesc03"), QStringLiteral("la giusta"));
    }

    // Built directly from the archive path, the search dialog walks its criteria by Enter. It
    // offers only five workers, and it prints its result list as a single page.
    void searchCriteriaEnterChainAndPrint()
    {
        writeTables({{{"Nome", "Turno A"}, {"Data", "07/03/2025"}}});
        TfrmTrovaTurni dialog(nullptr, daily::archivePath(Year).value());
        dialog.setCallerKey("turni");
        QVERIFY(showActive(dialog));
        QStringList chain;
        // Eleven Enters go through the ten criteria and come back to txtNome, which shows the
        // chain is closed.
        for (int i = 0; i < 11; ++i) {
            QWidget* w = QApplication::focusWidget();
            chain << w->objectName();
            QTest::keyClick(w, Qt::Key_Return);
        }
        QCOMPARE(chain,
                 (QStringList{"txtNome", "txtData", "txtSede", "txtDisposizioni", "txtLavoratore01", "txtLavoratore02",
                              "txtLavoratore03", "txtLavoratore04", "txtLavoratore05", "txtAnnotazioni", "txtNome"}));
        QStringList shown;
        for (const QLabel* l : dialog.panAvvio->findChildren<QLabel*>())
            shown << l->text();
        for (const char* label : {"Nome tabella turni:", "Data:", "Turnista 1:", "Turnista 5:", "Annotazioni:"})
            QVERIFY2(shown.contains(QLatin1String(label)), label);
        // A criterion is offered only for the first five workers; the sixth has none.
        QVERIFY(!dialog.criterion("Lavoratore06"));
        QTest::mouseClick(dialog.btnCerca, Qt::LeftButton);
        QTest::mouseClick(dialog.btnStampa, Qt::LeftButton);
        QCOMPARE(m_ui->printer->pages.size(), 1);
        QVERIFY(printedTexts(m_ui->printer->pages.first()).contains("Riepilogo turni di lavoro"));
    }

    // 26 columns; rows 11 and 12 are not there; an empty row is "Dalle  alle ".
    void exportGrid()
    {
        // Rows 11 and 12 carry workers so that the scan of the whole first row can show they are
        // never exported.
        writeTables({{{"Nome", "Mattina"},
                      {"Data", "07/03/2025"},
                      {"Inizio01", "08:00"},
                      {"Fine01", "12:00"},
                      {"Lavoratore01", "ROSSI"},
                      {"Lavoratore11", "UNDICI"},
                      {"Lavoratore12", "DODICI"}}});
        openYear();
        QStringList seen;
        m_ui->onModal = [&seen](QDialog& d) {
            if (!showActive(d))
                return -1;
            shot(&d, "expturni");
            auto* grid = d.findChild<QTableView*>("grdRecords");
            const QAbstractItemModel* model = grid->model();
            seen << d.windowTitle() << QString::number(model->columnCount()) << QString::number(model->rowCount());
            // The headers checked give the layout: five leading columns, then an Orario and a
            // Turnista pair for each of rows 1 to 10 (5 and 6 up to 24), and Annotazioni at 25.
            // That makes 26 columns.
            for (int c : {0, 1, 2, 5, 6, 24, 25})
                seen << model->headerData(c, Qt::Horizontal).toString();
            // Column 5 joins the start and end of row 1. Column 7 is row 2's time, which keeps the
            // words even though it is empty.
            for (int c : {5, 6, 7})
                seen << model->index(0, c).data().toString();
            for (int c = 0; c < model->columnCount(); ++c)
                if (model->index(0, c).data().toString().contains("DODICI")
                    || model->index(0, c).data().toString().contains("UNDICI"))
                    seen << "riga 11 o 12 esportata";
            QTest::mouseClick(d.findChild<QToolButton*>("cmdEsporta"), Qt::LeftButton);
            return 0;
        };
        // The first answer goes to the export question and the second to the message that reports
        // the export done.
        m_ui->messages->answers = {MessageAnswer::Yes, MessageAnswer::No};
        click("btnEsporta");
        QCOMPARE(m_ui->modals, QStringList{"TfrmExpTurni"});
        QCOMPARE(seen, (QStringList{" Esporta archivio turni di lavoro in Microsoft Excel", "26", "1", "N.",
                                    "Nome tabella turni", "Data", "Orario 1", "Turnista 1", "Turnista 10",
                                    "Annotazioni", "Dalle 08:00 alle 12:00", "ROSSI", "Dalle  alle "}));
        QCOMPARE(m_ui->messages->texts(), (QStringList{ExportFlow::AskText, ExportFlow::DoneText}));
        const QByteArray file = fileContent(AppDir::filePath("Turni_Lavoro.xls"));
        QVERIFY(file.contains("Turni Lavoro"));
        // In the written file the empty time appears as "Dalle  alle", without the trailing space.
        QVERIFY(file.contains(">Dalle  alle</td>"));

        // The export window is built directly only to reach its help button. The screen's own help
        // button is pressed next, and the titles arrive in that order.
        TfrmExpTurni window(nullptr, daily::archivePath(Year).value());
        QStringList titles;
        m_ui->onModal = [&titles](QDialog& d) {
            titles << static_cast<TfrmGuida&>(d).lblTitolo->text();
            return 0;
        };
        window.cmdGuida->click();
        click("btnGuida");
        QCOMPARE(titles, (QStringList{"Esportazione archivio turni di lavoro in Microsoft Excel.",
                                      "Applicazione Calendario Turni."}));
    }

    // Print and preview show the page as it stands on the screen, unsaved.
    void printAndPreviewTheShownTable()
    {
        openYear();
        // Typed only and never saved. The last check of the test shows the archive is still empty.
        field("Nome")->setText(" Non salvata ");
        field("Data")->setText("09/03/2025");
        field("Lavoratore01")->setText("ROSSI, BIANCHI");
        field("Attivita12")->setText("Chiusura");
        m_ui->onModal = [](QDialog& d) {
            auto& window = static_cast<TfrmStampaTurno&>(d);
            if (!showActive(window))
                return -1;
            [&] { QCOMPARE(window.windowTitle(), QStringLiteral(" Stampa scheda")); }();
            shot(&window, "stampaturno");
            window.btnStampa->click();
            return window.result();
        };
        click("btnStampa");
        QCOMPARE(m_ui->printer->reports, QStringList{"Turno di Lavoro"});
        const Report::PreparedPage& page = m_ui->printer->pages.first();
        QCOMPARE(page.orientation, Report::Orientation::Landscape);
        const QStringList texts = printedTexts(page);
        // The name is printed trimmed. The footer comes from the clock fixed in init.
        for (const char* text : {"Non salvata", "DATA:  09/03/2025 ", "ROSSI, BIANCHI", "Chiusura", "TURNISTI",
                                 "Stampa eseguita in data 07/03/2025 alle ore 14:05:09"})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);

        QStringList previewed;
        // Preview comes in two dialogs: first the print window, whose button reads "Mostra
        // anteprima", then the preview of the report it built.
        m_ui->onModal = [&previewed](QDialog& d) {
            if (auto* window = qobject_cast<TfrmAnteprimaTurno*>(&d)) {
                [&] { QCOMPARE(window->windowTitle(), QStringLiteral(" Anteprima di stampa")); }();
                [&] { QCOMPARE(window->btnStampa->text(), QStringLiteral("Mostra anteprima")); }();
                window->btnStampa->click();
                return window->result();
            }
            auto& preview = static_cast<TfrmAnteprima&>(d);
            previewed = printedTexts(preview.report().pages.first());
            return 0;
        };
        click("btnAnteprima");
        // The first modal recorded is the print window from the printing step above, so only the
        // later ones are compared.
        QCOMPARE(m_ui->modals.mid(1), (QStringList{"TfrmAnteprimaTurno", "TfrmAnteprima"}));
        QVERIFY(previewed.contains("DATA:  09/03/2025 "));
        QCOMPARE(dailyArchive().count(), 0);
    }
};

// Builds a test application main that runs every private slot of TestDailyScreen, with init before
// each one.
QTEST_MAIN(TestDailyScreen)
#include "tst_dailyscreen.moc"
