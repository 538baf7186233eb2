// The weekly shift screen and its dialogs on real widgets: the year
// chooser's route, the fixed panel with Sunday in red, the Enter chain and
// highlights, the two date fields, save with its three checks, the template
// import, duplicate and attachments, the search with its hand-back, print
// and preview.

#include "storage/dates.h"
#include "app/frmavvio.h"
#include "kit/frmcalendario.h"
#include "kit/frmguida.h"
#include "app/frmmenuregistro.h"
#include "hours/hoursfixture.h"
#include "kit/frmallegacartella.h"
#include "kit/frmanteprima.h"
#include "shifts/shiftrecords.h"
#include "shifts/ui/frmsettimanale.h"
#include "shifts/ui/frmstampaset.h"
#include "shifts/ui/frmtrovaset.h"
#include "shifts/ui/frmturni.h"
#include "shifts/weeklyfixture.h"
#include "storage/archive.h"
#include "storage/layout.h"
#include "support/programwindows.h"
#include "support/searchwindowtests.h"
#include "support/windowtests.h"
#include "testsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// The year typed into the year chooser and used for every archive written here.
const QString Year = QStringLiteral("2025");
// Shown after the first save of a new table; Changed is shown after saving a table that already
// has a position.
const QString Inserted = QString::fromUtf8("La scheda corrente è stata inserita in archivio.");
const QString Changed = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

using Fields = WeeklyFields;

// Builds a row field name, such as "Dom12", from a stem and a row number.
QString rowName(const char* stem, int r)
{
    return layout::numberedName(stem, r);
}

// The test year's archive, used to count and read what the screen stored.
Archive weeklyArchive()
{
    return weeklyArchive(Year);
}

// Writes the given tables as records 1, 2 and on; weeklyRecord takes the raw field list, name and
// dates included.
void writeTables(const QList<Fields>& tables)
{
    QList<Record> records;
    for (const Fields& fields : tables)
        records << weeklyRecord(fields);
    writeWeekly(Year, records);
}

// Collects the texts of a prepared page's text items in drawing order, leaving shapes out, so
// tests can look for printed strings.
QStringList printedTexts(const Report::PreparedPage& page)
{
    QStringList texts;
    for (const Report::Primitive& p : page.items)
        if (p.kind == Report::Primitive::Text)
            texts << p.text;
    return texts;
}

}  // namespace

// The program's windows and m_ui come from the base: m_ui answers modal dialogs through onModal
// and records the modals, messages and printed pages.
class TestWeeklyScreen : public ProgramWindowsTest {
    Q_OBJECT

    TfrmSettimanale* screen() const { return frmSettimanale; }
    // Fields are named without their "txt" prefix: field("Nome") is txtNome.
    QLineEdit* field(const QString& name) const { return frmSettimanale->field(name); }
    // Labels such as lblFile02 and lblDesc01 hold the screen's attachment names and descriptions.
    QString holder(const char* name) const { return frmSettimanale->findChild<QLabel*>(QLatin1String(name))->text(); }
    void click(const char* name) { ProgramWindowsTest::click(screen(), name); }

    // Through the main menu and the year chooser, as the user gets there.
    void openYear(const QString& year = Year)
    {
        // Takes the real route: btnRiepilogo opens the register menu, the year goes into
        // txtAnnoSet and btnApriAnnoSet opens the weekly screen.
        openArea("btnRiepilogo", frmMenuRegistro);
        frmMenuRegistro->txtAnnoSet->setText(year);
        QTest::mouseClick(frmMenuRegistro->btnApriAnnoSet, Qt::LeftButton);
        QVERIFY(screen()->isVisible());
        // Focus and Enter checks need the screen to be the active window, so the test waits until
        // it is.
        screen()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen()));
    }

private slots:
    void init()
    {
        // The clock is fixed before the windows are built; the print footer later reads
        // "07/05/2025 alle ore 09:30:15".
        Clock::set(QDateTime(QDate(2025, 5, 7), QTime(9, 30, 15)));
        ProgramWindowsTest::init();
    }

    // "Apri" of the weekly tables sets the archive and caption and shows the
    // empty screen; leaving it goes back to the main menu.
    void yearChooserOpensTheScreen()
    {
        // 2031 has no archive yet.
        openYear("2031");
        QCOMPARE(screen()->windowTitle(), QStringLiteral(" Norvalis 2.0 - Programmazione turni anno 2031"));
        QCOMPARE(screen()->archivePath(), AppDir::filePath("2031.set"));
        QCOMPARE(screen()->lblFile->text(), AppDir::filePath("2031.set"));
        // The other shift screen stays hidden; only the weekly one opens.
        QVERIFY(!frmTurni->isVisible());
        QVERIFY(field("Nome")->hasFocus());
        // Moving to the last table of an empty archive shows the message, and the file now exists
        // with no bytes.
        click("cmdUltimo");
        QCOMPARE(lastMessage(), QStringLiteral("L'archivio non contiene nessuna scheda."));
        QCOMPARE(QFileInfo(AppDir::filePath("2031.set")).size(), 0);
        // Leaving hides the screen and shows frmAvvio again.
        click("btnEsci");
        QVERIFY(!screen()->isVisible());
        QVERIFY(frmAvvio->isVisible());
    }

    // The fixed panel, its controls where they belong, no export, the
    // record's lengths, Sunday's heading and cells in red.
    void fixedPanel()
    {
        openYear();
        auto* panel = screen()->findChild<QWidget*>("panScheda");
        // Positions and widths are in pixels from the panel's corner; a width of -1 skips the
        // width check, used for panInfo.
        QCOMPARE(panel->size(), QSize(995, 692));
        const QList<std::tuple<const char*, QPoint, int>> places{
            {"btnNuovo", {25, 25}, 42},       {"btnAllega", {217, 25}, 157},    {"btnStampa", {428, 25}, 157},
            {"btnGuida", {591, 25}, 42},      {"btnEsci", {639, 25}, 42},       {"cmdPrimo", {704, 26}, 37},
            {"cmdIndietro", {746, 26}, 37},   {"lblPosizione", {782, 26}, 108}, {"cmdAvanti", {891, 26}, 37},
            {"cmdUltimo", {933, 26}, 37},     {"txtNome", {32, 118}, 348},      {"txtDataInizio", {422, 118}, 114},
            {"txtDataFine", {576, 118}, 114}, {"txtSede", {732, 118}, 230},     {"txtDisposizioni", {32, 194}, 794},
            {"txtInizio01", {30, 286}, 65},   {"txtFine12", {101, 550}, 65},    {"txtLun01", {172, 286}, 108},
            {"txtGio07", {514, 430}, 108},    {"txtDom12", {856, 550}, 108},    {"txtAnnotazioni", {122, 594}, 834},
            {"panInfo", {25, 650}, -1}};
        for (const auto& [name, at, width] : places) {
            auto* w = panel->findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(w, name);
            QCOMPARE(w->pos(), at);
            if (width > 0)
                QCOMPARE(w->width(), width);
        }
        // The screen has no export button and no picker button beside the cells.
        QVERIFY(!screen()->findChild<QWidget*>("btnEsporta"));
        QVERIFY(!screen()->findChild<QWidget*>("impLun01"));
        const QFont font = field("Mer05")->font();
        QCOMPARE(font.family(), QStringLiteral("Verdana"));
        QCOMPARE(font.pointSize(), 12);
        QVERIFY(font.bold());
        // Maximum lengths equal the record's widths: 50 for the name, 10 for a date, 5 for a time,
        // 40 for a cell and 250 for the long texts.
        const QList<std::pair<const char*, int>> lengths{
            {"Nome", 50},    {"DataInizio", 10}, {"DataFine", 10}, {"Sede", 50},  {"Disposizioni", 250},
            {"Inizio09", 5}, {"Fine12", 5},      {"Lun01", 40},    {"Dom12", 40}, {"Annotazioni", 250}};
        for (const auto& [name, length] : lengths)
            QCOMPARE(field(QLatin1String(name))->maxLength(), length);
        // The dates are read-only, so only the picker and the clearing keys change them.
        QVERIFY(field("DataInizio")->isReadOnly() && field("DataFine")->isReadOnly());
        // One field per day and row: 7 × 12 = 84.
        QCOMPARE(
            screen()->findChildren<QLineEdit*>(QRegularExpression("^txt(Lun|Mar|Mer|Gio|Ven|Sab|Dom)\\d\\d$")).size(),
            84);

        // Sunday's heading and typed text are red; Saturday's are not.
        QLabel* sunday = nullptr;
        QLabel* saturday = nullptr;
        for (QLabel* l : panel->findChildren<QLabel*>()) {
            if (l->text() == QLatin1String("DOMENICA"))
                sunday = l;
            if (l->text() == QLatin1String("SABATO"))
                saturday = l;
        }
        QVERIFY(sunday && saturday);
        // The red may be set through the palette or through a style sheet, so either is accepted;
        // Saturday's heading must not carry it.
        const QColor red(0xC6, 0x28, 0x28);
        QVERIFY(sunday->palette().color(QPalette::Window) == red || sunday->styleSheet().contains(red.name()));
        QVERIFY(!saturday->styleSheet().contains(red.name()));
        // On the first and last rows, Sunday's cell text is red and Saturday's is not.
        for (int r : {1, 12}) {
            QCOMPARE(field(rowName("Dom", r))->palette().color(QPalette::Text), red);
            QVERIFY(field(rowName("Sab", r))->palette().color(QPalette::Text) != red);
        }
        // Every text fits its place, "Dalle ore" and "Alle ore" in one size.
        QCOMPARE(clippedLabels(panel), QStringList());
        QFont times[2];
        for (QLabel* l : panel->findChildren<QLabel*>())
            for (int i : {0, 1})
                if (l->text() == QLatin1String(i == 0 ? "Dalle ore" : "Alle ore"))
                    times[i] = l->font();
        QCOMPARE(times[0].pointSize(), times[1].pointSize());
        QVERIFY(times[0].pointSize() <= 10 && times[0].bold());
        // shot saves a picture of the screen, first empty and then with all 84 cells holding long
        // names.
        shot(screen(), "settimanale_vuota");
        for (int r = 1; r <= 12; ++r)
            for (const char* day : weekly::kDays)
                field(rowName(day, r))->setText(QStringLiteral("ROSSI M., VERDI L. %1").arg(r));
        shot(screen(), "settimanale_piena");
    }

    // Enter: name -> start (which opens the picker); site -> instructions ->
    // each row's start, end, Monday ... Sunday -> notes -> name. Five head
    // fields show their highlight.
    void enterChainAndHighlights()
    {
        openYear();
        // Enter on the name moves to the start date. The walk then begins at the site, so Enter is
        // never pressed on a date field.
        QTest::keyClick(field("Nome"), Qt::Key_Return);
        QVERIFY(field("DataInizio")->hasFocus());
        field("Sede")->setFocus();
        QStringList walked;
        QStringList highlighted;
        // 112 presses: site, instructions, the 108 row fields (12 rows of 9), notes, and back to
        // the name.
        for (int i = 0; i < 12 * 9 + 4; ++i) {
            auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(focused);
            walked << focused->objectName().mid(3);
            // Gathers every highlight visible at each step; the expected list has one entry per
            // highlighted step, so at most one shows at a time.
            for (QWidget* eff : screen()->findChildren<QWidget*>(QRegularExpression("^eff")))
                if (eff->isVisible())
                    highlighted << eff->objectName();
            QTest::keyClick(focused, Qt::Key_Return);
        }
        QStringList rows;
        for (int r = 1; r <= 12; ++r) {
            rows << rowName("Inizio", r) << rowName("Fine", r);
            for (const char* day : weekly::kDays)
                rows << rowName(day, r);
        }
        QCOMPARE(walked, QStringList({"Sede", "Disposizioni"}) + rows + QStringList({"Annotazioni", "Nome"}));
        // Along the chain only the site, the instructions and the name have highlights; row fields
        // and notes have none.
        QCOMPARE(highlighted, (QStringList{"effSede", "effDisposizioni", "effNome"}));
        QStringList all;
        for (QWidget* eff : screen()->findChildren<QWidget*>(QRegularExpression("^eff")))
            all << eff->objectName();
        all.sort();
        // Five highlights exist in all; the two date ones appear only when those fields get focus.
        QCOMPARE(all, (QStringList{"effDataFine", "effDataInizio", "effDisposizioni", "effNome", "effSede"}));
        field("DataFine")->setFocus();
        QVERIFY(screen()->findChild<QWidget*>("effDataFine")->isVisible());
        // No dialog opened: moving focus onto the start date with Enter did not open the picker.
        QCOMPARE(m_ui->modals, QStringList{});
    }

    // Each date field opens the picker with its own key and takes only its
    // own date; Delete and Backspace empty it.
    void dateFields()
    {
        openYear();
        QStringList codes;
        QDate pick(2025, 5, 5);
        // The fake picker records the key it was opened with (lblMemory), selects the date in pick
        // and confirms with btnImportaData; pick is captured by reference, so each opening uses
        // its current value.
        m_ui->onModal = [&](QDialog& d) {
            auto& picker = static_cast<TfrmCalendario&>(d);
            codes << picker.lblMemory->text();
            picker.calAppuntamenti->setSelectedDate(pick);
            picker.btnImportaData->click();
            return picker.result();
        };
        // Enter on the start date opens the picker.
        QTest::keyClick(field("DataInizio"), Qt::Key_Return);
        pick = QDate(2025, 5, 11);
        // Typing a letter in the end date opens its picker as well.
        QTest::keyClick(field("DataFine"), Qt::Key_X);
        QCOMPARE(field("DataInizio")->text(), QStringLiteral("05/05/2025"));
        QCOMPARE(field("DataFine")->text(), QStringLiteral("11/05/2025"));
        // Backspace empties only its own field and opens no picker.
        QTest::keyClick(field("DataFine"), Qt::Key_Backspace);
        QVERIFY(field("DataFine")->text().isEmpty());
        QCOMPARE(field("DataInizio")->text(), QStringLiteral("05/05/2025"));
        pick = QDate(2025, 5, 12);
        // The buttons beside the fields open the same picker with the same keys; the start button
        // is named impDatainizio.
        click("impDatainizio");
        pick = QDate(2025, 5, 18);
        click("impDataFine");
        QTest::keyClick(field("DataInizio"), Qt::Key_Delete);
        // One key per opening, in order: set_inizio for the start and set_fine for the end; Delete
        // and Backspace added none.
        QCOMPARE(codes, (QStringList{"set_inizio", "set_fine", "set_inizio", "set_fine"}));
        QVERIFY(field("DataInizio")->text().isEmpty());
        QCOMPARE(field("DataFine")->text(), QStringLiteral("18/05/2025"));
    }

    // Name, then start, then end; the dates are not compared. The stored
    // record holds the reserved block as zero bytes and the cells day by day.
    void saveChecksAndRecord()
    {
        openYear();
        const QString noName = QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare il nome "
                                                 "identificativo della tabella dei turni.");
        const QString noStart = QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare la data di "
                                                  "inizio della settimana a cui si riferiscono i turni di lavoro.");
        const QString noEnd = QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare la data di "
                                                "fine della settimana a cui si riferiscono i turni di lavoro.");
        const QList<std::tuple<QString, QString, QString, QString, const char*>> refused{
            {" ", "05/05/2025", "11/05/2025", noName, "txtNome"},
            {"Settimana", "", "11/05/2025", noStart, "txtDataInizio"},
            {"Settimana", "05/05/2025", "", noEnd, "txtDataFine"}};
        // Each case fills the three fields, puts focus on the site and saves. The warning must
        // appear, and focus must move to the refused field.
        for (const auto& [name, start, end, message, focus] : refused) {
            field("Nome")->setText(name);
            field("DataInizio")->setText(start);
            field("DataFine")->setText(end);
            field("Sede")->setFocus();
            click("btnSalva");
            QCOMPARE(lastMessage(), message);
            QCOMPARE(m_ui->messages->shown.last().kind, MessageKind::Warning);
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(focus));
        }
        // None of the refused saves wrote a record.
        QCOMPARE(weeklyArchive().count(), 0);

        // An end before the start is stored as it is.
        field("DataInizio")->setText("12/05/2025");
        // The name is still "Settimana" from the last refused case; the end is before the start.
        field("DataFine")->setText("11/05/2025");
        field("Lun02")->setText("ROSSI");
        field("Mar01")->setText("VERDI");
        field("Inizio09")->setText("18:00");
        // The field's 40-character limit keeps 40 of the 41 D's.
        field("Dom12")->setText(QString(41, 'D'));
        click("btnSalva");
        QCOMPARE(lastMessage(), Inserted);
        // The first save inserts at position 1. The second, with a position shown, overwrites it,
        // so the count stays 1.
        QCOMPARE(screen()->lblPosizione->text(), QStringLiteral("1"));
        field("Annotazioni")->setText("nota");
        click("btnSalva");
        QCOMPARE(lastMessage(), Changed);
        QCOMPARE(weeklyArchive().count(), 1);
        const QByteArray bytes = fileContent(weekly::archivePath(Year).value());
        QCOMPARE(bytes.size(), 5841);
        // Both dates follow their length byte of 10, the end before the start as typed.
        QCOMPARE(bytes.mid(51, 22), QByteArray("\x0a"
                                               "12/05/2025"
                                               "\x0a"
                                               "11/05/2025"));
        // The reserved block between Fine08 and Inizio09 is all zeros.
        QCOMPARE(bytes.mid(722, 121), QByteArray(121, '\0'));
        // Inizio09 is at 843, Lun02 at 891 + 41 = 932 and Mar01 at 891 + 12 × 41 = 1383.
        QCOMPARE(bytes.mid(843, 6), QByteArray("\x05"
                                               "18:00"));
        QCOMPARE(bytes.mid(932, 6), QByteArray("\x05"
                                               "ROSSI"));
        QCOMPARE(bytes.mid(1383, 6), QByteArray("\x05"
                                                "VERDI"));
        // Dom12 is eleven cells after Dom01 at 3843, so 3843 + 41 × 11 = 4294, with length byte
        // 0x28, which is 40.
        QCOMPARE(bytes.mid(3843 + 41 * 11, 41), QByteArray("\x28") + QByteArray(40, 'D'));
        // The notes at 375 come only from the second save, which shows it overwrote the record.
        QCOMPARE(bytes.mid(375, 5), QByteArray("\x04"
                                               "nota"));

        // New clears every field and the position, and puts focus on the name.
        click("btnNuovo");
        for (const char* name : {"Nome", "DataInizio", "DataFine", "Lun02", "Dom12", "Inizio09", "Annotazioni"})
            QVERIFY2(field(QLatin1String(name))->text().isEmpty(), name);
        QVERIFY(screen()->lblPosizione->text().isEmpty());
        QVERIFY(field("Nome")->hasFocus());
    }

    // A template gives name, site, instructions, notes and the 24 times;
    // the dates, the workers, the attachments and the position stay.
    void templateImport()
    {
        // A template in the hours archive has fields the weekly screen shares (name, site,
        // instructions, notes, times), fields it lacks (Periodo, Attivita01) and an attachment.
        Fields hours{{"Nome", "Schema estivo"},    {"Periodo", "Estate"},      {"Sede", "Verona"},
                     {"Disposizioni", "Puntuali"}, {"Annotazioni", "Nessuna"}, {"Attivita01", "Apertura"},
                     {"File01", "schema.pdf"}};
        // Rows 1 to 4 get 06:00/06:30 through 09:00/09:30; rows 5 to 12 stay empty in the
        // template.
        for (int r = 1; r <= 4; ++r)
            hours << QPair<QString, QString>{rowName("Inizio", r), QStringLiteral("0%1:00").arg(r + 5)}
                  << QPair<QString, QString>{rowName("Fine", r), QStringLiteral("0%1:30").arg(r + 5)};
        writeHours({hours});
        // The weekly table holds a time in row 7, two workers and an attachment in slot 2.
        writeTables({{{"Nome", "Vecchio"},
                      {"DataInizio", "05/05/2025"},
                      {"DataFine", "11/05/2025"},
                      {"Inizio07", "20:00"},
                      {"Lun01", "ROSSI"},
                      {"Dom12", "BIANCHI"},
                      {"File02", "tabella.pdf"}}});
        openYear();
        click("cmdPrimo");
        // A marker in the other shift screen's name, to show the import leaves that screen alone.
        frmTurni->field("Nome")->setText("intatto");
        QStringList keys;
        // The fake search records the caller key, searches with no criteria and double-clicks the
        // first line.
        m_ui->onModal = driveSearch([&keys](SearchDialog& dialog) {
            keys << dialog.callerKey();
            QTest::mouseClick(dialog.btnCerca, Qt::LeftButton);
            doubleClickRow(dialog, 0);
        });
        click("impNome");
        QCOMPARE(keys, QStringList{"settimanale"});
        // Inizio07 is emptied: all 24 times come from the template, the empty ones too, while the
        // dates and workers stay.
        const QList<std::pair<const char*, const char*>> after{
            {"Nome", "Schema estivo"},  {"Sede", "Verona"},           {"Disposizioni", "Puntuali"},
            {"Annotazioni", "Nessuna"}, {"Inizio01", "06:00"},        {"Fine04", "09:30"},
            {"Inizio07", ""},           {"DataInizio", "05/05/2025"}, {"DataFine", "11/05/2025"},
            {"Lun01", "ROSSI"},         {"Dom12", "BIANCHI"}};
        for (const auto& [name, text] : after)
            QCOMPARE(field(QLatin1String(name))->text(), QString::fromUtf8(text));
        // The table's own attachment stays, and the template's schema.pdf is not taken.
        QCOMPARE(holder("lblFile02"), QStringLiteral("tabella.pdf"));
        QCOMPARE(holder("lblFile01"), QString());
        // The position is kept, so a later save would overwrite table 1.
        QCOMPARE(screen()->lblPosizione->text(), QStringLiteral("1"));
        QCOMPARE(frmTurni->field("Nome")->text(), QStringLiteral("intatto"));
    }

    // The copy has no attachments and no position; its save appends.
    void duplicateAndAttachments()
    {
        writeTables({{{"Nome", "Con allegati"},
                      {"DataInizio", "05/05/2025"},
                      {"DataFine", "11/05/2025"},
                      {"File01", "a.pdf"},
                      {"Desc01", "uno"}}});
        openYear();
        // Duplicate on a table not yet loaded from the archive is refused with a message.
        click("btnDuplica");
        QCOMPARE(lastMessage(), QString::fromUtf8("Attenzione: la duplicazione di una scheda può avvenire soltanto "
                                                  "dopo che questa è stata inserita in archivio."));
        click("cmdPrimo");
        // The button caption counts the attachments.
        QCOMPARE(screen()->btnAllega->text(), QStringLiteral("Allegati (1)"));
        QString key;
        // The fake attachment dialog records its key, changes the first description and applies.
        m_ui->onModal = [&key](QDialog& d) {
            auto& dialog = static_cast<TfrmAllegaCartella&>(d);
            key = dialog.lblMemory->text();
            dialog.txtDesc01->setText("cambiata");
            dialog.btnApplica->click();
            return dialog.result();
        };
        click("btnAllega");
        QCOMPARE(key, QStringLiteral("settimanale"));
        // The change shows on the screen at once but is not saved; record 1 still reads "uno"
        // below.
        QCOMPARE(holder("lblDesc01"), QStringLiteral("cambiata"));
        click("btnDuplica");
        // Duplicating gives an information message and clears the position and the attachments.
        QCOMPARE(m_ui->messages->shown.last().kind, MessageKind::Information);
        QVERIFY(screen()->lblPosizione->text().isEmpty());
        QVERIFY(holder("lblFile01").isEmpty());
        // With no position, save appends the copy as table 2, with no attachment.
        click("btnSalva");
        QCOMPARE(screen()->lblPosizione->text(), QStringLiteral("2"));
        QCOMPARE(weeklyArchive().read(2).text(u"File01"), QString());
        QCOMPARE(weeklyArchive().read(1).text(u"Desc01"), QStringLiteral("uno"));

        QString title;
        // The dialog is taken as the help window and only its title is read.
        m_ui->onModal = [&title](QDialog& d) {
            title = static_cast<TfrmGuida&>(d).lblTitolo->text();
            return 0;
        };
        click("btnGuida");
        QCOMPARE(title, QStringLiteral("Applicazione Calendario Turni."));
    }

    // "/05/" as the start lists the weeks starting in May; the later of two
    // equal lines is loaded, every field, attachments and position.
    void searchLoadsTheTable()
    {
        // Tables 1 and 3 give the same line (same name, week and site, empty notes), though table
        // 3 has more fields; table 2 starts in April.
        writeTables({{{"Nome", "Maggio"}, {"DataInizio", "05/05/2025"}, {"DataFine", "11/05/2025"}, {"Sede", "Verona"}},
                     {{"Nome", "Aprile"}, {"DataInizio", "28/04/2025"}, {"DataFine", "04/05/2025"}},
                     {{"Nome", "Maggio"},
                      {"DataInizio", "05/05/2025"},
                      {"DataFine", "11/05/2025"},
                      {"Sede", "Verona"},
                      {"Dom12", "ULTIMO"},
                      {"Inizio12", "22:00"},
                      {"File03", "ultima.pdf"},
                      {"Desc03", "giusta"}}});
        openYear();
        QStringList lines;
        QString count;
        QStringList highlighted;
        // The fake search checks its caption and key, collects its highlights, types "/05/" as the
        // start, searches and double-clicks the first line.
        m_ui->onModal = driveSearch([&](SearchDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral(" Trova turni di lavoro in archivio"));
            QCOMPARE(dialog.callerKey(), QStringLiteral("settimanale"));
            for (QWidget* eff : dialog.findChildren<QWidget*>(QRegularExpression("^eff")))
                highlighted << eff->objectName();
            dialog.criterion("DataInizio")->setText("/05/");
            shot(&dialog, "trovaset_filtri");
            QTest::mouseClick(dialog.btnCerca, Qt::LeftButton);
            shot(&dialog, "trovaset_risultati");
            lines = dialog.model->texts();
            count = dialog.lblTrovate->text();
            doubleClickRow(dialog, 0);
        });
        click("btnTrova");
        // Only the search dialog was opened.
        QCOMPARE(m_ui->modals, QStringList{"TfrmTrovaSet"});
        highlighted.sort();
        // The search dialog has a highlight for each of its six criteria.
        QCOMPARE(highlighted, (QStringList{"effAnnotazioni", "effDataFine", "effDataInizio", "effDisposizioni",
                                           "effNome", "effSede"}));
        // Aprile is left out. The first line is "Maggio" padded to 30, with "Verona" padded to 30
        // and empty notes.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.first(), QStringLiteral("Maggio") + QString(24, ' ')
                                    + QStringLiteral("  Da: 05/05/2025  A: 11/05/2025  Sede: Verona") + QString(24, ' ')
                                    + QStringLiteral("  Note: "));
        QCOMPARE(count, QStringLiteral("Il presente riepilogo contiene 2 schede."));
        // The first line points at table 3, the later of the two equal tables, so its row 12 and
        // attachments load.
        QCOMPARE(screen()->lblPosizione->text(), QStringLiteral("3"));
        QCOMPARE(field("Dom12")->text(), QStringLiteral("ULTIMO"));
        QCOMPARE(field("Inizio12")->text(), QStringLiteral("22:00"));
        QCOMPARE(holder("lblFile03"), QStringLiteral("ultima.pdf"));
        QCOMPARE(holder("lblDesc03"), QStringLiteral("giusta"));
    }

    void searchCriteriaEnterChainAndPrint()
    {
        writeTables({{{"Nome", "Settimana A"}, {"DataInizio", "05/05/2025"}, {"DataFine", "11/05/2025"}}});
        // The dialog is built straight on the archive path, without the screen; the caller key is
        // set by hand.
        TfrmTrovaSet dialog(nullptr, weekly::archivePath(Year).value());
        dialog.setCallerKey("settimanale");
        QVERIFY(showActive(dialog));
        QStringList chain;
        // Seven Enters walk the six criteria and come back to the name.
        for (int i = 0; i < 7; ++i) {
            QWidget* w = QApplication::focusWidget();
            chain << w->objectName();
            QTest::keyClick(w, Qt::Key_Return);
        }
        // In the chain the site comes before the dates.
        QCOMPARE(chain, (QStringList{"txtNome", "txtSede", "txtDataInizio", "txtDataFine", "txtDisposizioni",
                                     "txtAnnotazioni", "txtNome"}));
        QStringList shown;
        for (const QLabel* l : dialog.panAvvio->findChildren<QLabel*>())
            shown << l->text();
        // Each criterion's label must be shown.
        for (const char* label : {"Nome tabella turni:", "Sede operativa:", "Data inizio:", "Data fine:",
                                  "Disposizioni organizzative:", "Annotazioni:"})
            QVERIFY2(shown.contains(QLatin1String(label)), label);
        QTest::mouseClick(dialog.btnCerca, Qt::LeftButton);
        QCOMPARE(dialog.model->texts().size(), 1);
        // Printing the list gives one page with its heading.
        QTest::mouseClick(dialog.btnStampa, Qt::LeftButton);
        QCOMPARE(m_ui->printer->pages.size(), 1);
        QVERIFY(printedTexts(m_ui->printer->pages.first()).contains("Riepilogo turni di lavoro"));
    }

    // Print and preview show the week as it stands on the screen, unsaved.
    void printAndPreviewTheShownTable()
    {
        openYear();
        // The table is only typed, never saved; the end is before the start.
        field("Nome")->setText(" Non salvata ");
        field("DataInizio")->setText("12/05/2025");
        field("DataFine")->setText("11/05/2025");
        field("Lun01")->setText("ROSSI");
        field("Dom12")->setText("BIANCHI");
        // The fake print window is shown active, its caption checked and pictured, then its print
        // button pressed.
        m_ui->onModal = [](QDialog& d) {
            auto& window = static_cast<TfrmStampaSet&>(d);
            if (!showActive(window))
                return -1;
            // QCOMPARE returns from its own function on failure, so it sits in a void lambda
            // inside this one, which must return an int.
            [&] { QCOMPARE(window.windowTitle(), QStringLiteral(" Stampa scheda")); }();
            shot(&window, "stampaset");
            window.btnStampa->click();
            return window.result();
        };
        click("btnStampa");
        // The printed report is the "Turno di Lavoro" template, in landscape.
        QCOMPARE(m_ui->printer->reports, QStringList{"Turno di Lavoro"});
        const Report::PreparedPage& page = m_ui->printer->pages.first();
        QCOMPARE(page.orientation, Report::Orientation::Landscape);
        const QStringList texts = printedTexts(page);
        // The texts come from the screen as it stands: the name trimmed, the week as typed, the
        // cells, the Sunday heading and the footer with the fixed clock.
        for (const char* text : {"Non salvata", "SETTIMANA DAL  12/05/2025  AL  11/05/2025 ", "ROSSI", "BIANCHI",
                                 "DOMENICA", "Stampa eseguita in data 07/05/2025 alle ore 09:30:15"})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);

        QStringList previewed;
        // Preview first opens TfrmAnteprimaSet, whose print button leads to the preview window
        // TfrmAnteprima; that window is only read.
        m_ui->onModal = [&previewed](QDialog& d) {
            if (auto* window = qobject_cast<TfrmAnteprimaSet*>(&d)) {
                [&] { QCOMPARE(window->windowTitle(), QStringLiteral(" Anteprima di stampa")); }();
                window->btnStampa->click();
                return window->result();
            }
            previewed = printedTexts(static_cast<TfrmAnteprima&>(d).report().pages.first());
            return 0;
        };
        click("btnAnteprima");
        // The first modal was the print window from the step above; the preview added these two.
        QCOMPARE(m_ui->modals.mid(1), (QStringList{"TfrmAnteprimaSet", "TfrmAnteprima"}));
        QVERIFY(previewed.contains("SETTIMANA DAL  12/05/2025  AL  11/05/2025 "));
        // Neither print nor preview saved the table.
        QCOMPARE(weeklyArchive().count(), 0);
    }
};

// QTEST_MAIN creates the application and runs the private slots in order.
QTEST_MAIN(TestWeeklyScreen)
#include "tst_weeklyscreen.moc"
