// The service-hours screen and its dialogs on real widgets: the fields, the
// Enter chain and highlights, save, duplicate, browse, attachments, the
// search with its hand-back to each caller, the export grid and the print.

#include "storage/dates.h"
#include "kit/browsecontroller.h"
#include "kit/formkit.h"
#include "app/frmavvio.h"
#include "kit/frmguida.h"
#include "hours/hoursfixture.h"
#include "hours/ui/frmexporari.h"
#include "hours/ui/frmorari.h"
#include "hours/ui/frmstampaorario.h"
#include "hours/ui/frmtrovaorari.h"
#include "kit/lentsearch.h"
#include "kit/frmallegacartella.h"
#include "kit/exportflow.h"
#include "support/programwindows.h"
#include "support/searchwindowtests.h"
#include "support/windowtests.h"
#include "testsupport.h"

#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QGroupBox>
#include <QtTest>

namespace {

// The two save confirmations: the tests tell an insert of a new record from an overwrite of the
// current one by comparing the last message with these texts.
const QString Inserted = QString::fromUtf8("La scheda corrente è stata inserita in archivio.");
const QString Changed = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

// Builds a per-slot field name from a stem and a two-digit, zero-padded number, so slot("Inizio",
// 3) gives "Inizio03" and slot("Fine", 12) gives "Fine12".
QString slot(const char* stem, int k)
{
    return QLatin1String(stem) + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
}

// A shift screen as far as an imported template needs it: a window of that
// name with edit fields for every field of a template.
struct ShiftScreenStandIn {
    // Every edit field is created with this window as its parent, so the fields are destroyed
    // along with the struct.
    QWidget window;
    explicit ShiftScreenStandIn(const char* name)
    {
        window.setObjectName(QLatin1String(name));
        // Each edit field starts as "prima". After an import, a field the import left alone still
        // reads "prima", while a field it overwrote with an empty value reads empty.
        for (const QString& field : hours::recordLayout().fieldNames())
            (new QLineEdit(QStringLiteral("prima"), &window))->setObjectName(QStringLiteral("txt") + field);
    }
    // Looks the field up by the same "txt" prefix used when the fields were created.
    QString text(const QString& field) const { return window.findChild<QLineEdit*>("txt" + field)->text(); }
};

}  // namespace

// Each private slot is one QtTest case; init runs before every one of them and fixes the clock.
class TestHoursScreen : public ProgramWindowsTest {
    Q_OBJECT

    TfrmOrari* screen() const { return frmOrari; }
    // Edit fields come from the screen's own field() lookup. The attachment holders are labels, so
    // holder() finds them by object name instead.
    QLineEdit* field(const QString& name) const { return frmOrari->field(name); }
    QString holder(const char* name) const { return frmOrari->findChild<QLabel*>(QLatin1String(name))->text(); }
    void click(const char* name) { ProgramWindowsTest::click(screen(), name); }
    // Opens the screen the way a user would, through the start window's "btnRegistro" button.
    void openFromMenu() { openArea("btnRegistro", screen()); }

private slots:
    void init()
    {
        // The fixed date and time reappear in the print footer that printTheShownTemplate expects:
        // "07/03/2025 alle ore 14:05:09".
        Clock::set(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)));
        ProgramWindowsTest::init();
    }

    void opensEmptyFromTheMenuAndReturnsToIt()
    {
        // One stored record gives cmdUltimo something to browse to, so the test can show that a
        // browsed record does not survive closing and reopening.
        writeHours({{{"Nome", "Esistente"}}});
        openFromMenu();
        QCOMPARE(screen()->windowTitle(), QStringLiteral(" Norvalis 2.0 - Impostazione Orari"));
        QCOMPARE(screen()->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
        QVERIFY(field("Nome")->hasFocus());
        QVERIFY(screen()->lblPosizione->text().isEmpty());
        // A sample of field lengths: the three header fields, the instructions, one start and one
        // end time, one activity and the notes.
        const QList<std::pair<QString, int>> lengths{{"Nome", 50},          {"Periodo", 50},     {"Sede", 50},
                                                     {"Disposizioni", 250}, {"Inizio01", 5},     {"Fine12", 5},
                                                     {"Attivita07", 120},   {"Annotazioni", 250}};
        for (const auto& [name, length] : lengths)
            QCOMPARE(field(name)->maxLength(), length);
        shot(screen(), "orari");

        // Browsed or typed, the next opening starts empty again.
        click("cmdUltimo");
        // The last stored record is now shown, which the reopening below must discard.
        QCOMPARE(field("Nome")->text(), QStringLiteral("Esistente"));
        click("btnEsci");
        QVERIFY(!screen()->isVisible());
        QVERIFY(frmAvvio->isVisible());
        openFromMenu();
        // After btnEsci and a fresh open, the name field is empty again and no position is shown.
        QVERIFY(field("Nome")->text().isEmpty());
        QVERIFY(screen()->lblPosizione->text().isEmpty());
    }

    // Enter walks name, period, site, instructions, then each slot's start,
    // end and activity, then the notes, and back to the name. Only the first
    // four show a highlight.
    void enterChainAndHighlights()
    {
        openFromMenu();
        QStringList walked;
        QStringList highlighted;
        // 42 presses cover the whole chain: 4 header fields, 12 slots of 3 fields (36), the notes,
        // and one more to land back on the name.
        for (int i = 0; i < 42; ++i) {
            auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(focused);
            // Drops the three-character prefix from the object name, so the walked names compare
            // with plain field names.
            walked << focused->objectName().mid(3);
            // Records every "eff" widget visible while the current field has focus. The list
            // therefore shows which fields light a highlight, and in what order.
            for (QWidget* eff : screen()->findChildren<QWidget*>(QRegularExpression("^eff")))
                if (eff->isVisible())
                    highlighted << eff->objectName();
            QTest::keyClick(focused, Qt::Key_Return);
        }
        QStringList expected{"Nome", "Periodo", "Sede", "Disposizioni"};
        for (int k = 1; k <= 12; ++k)
            expected << slot("Inizio", k) << slot("Fine", k) << slot("Attivita", k);
        expected << "Annotazioni"
                 << "Nome";
        QCOMPARE(walked, expected);
        // Five entries: one for each of the first four fields, then effNome again when focus wraps
        // back to the name.
        QCOMPARE(highlighted, (QStringList{"effNome", "effPeriodo", "effSede", "effDisposizioni", "effNome"}));
        // Exactly four highlight widgets exist, so no slot or notes field has one.
        QCOMPARE(screen()->findChildren<QWidget*>(QRegularExpression("^eff")).size(), 4);
    }

    void hints()
    {
        auto* hints = screen()->findChild<HintBar*>();
        QVERIFY(hints);
        const std::pair<const char*, const char*> some[] = {
            {"btnNuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
            {"btnDuplica", "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
            {"btnAllega", "Allega file alla scheda corrente."},
            {"btnGuida", "Visualizza la guida in linea."},
            {"btnEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
            {"btnEsci", "Esci da questa schermata di lavoro."},
            {"cmdUltimo", "Visualizza l'ultima scheda in archivio."}};
        for (const auto& [name, hint] : some)
            QCOMPARE(hints->hintFor(screen()->findChild<QWidget*>(name)), QString::fromUtf8(hint));
        // Edit fields carry no hint of their own.
        QVERIFY(hints->hintFor(field("Nome")).isEmpty());

        // The mouse over each section frame, and over the panel between
        // them, empties the bar.
        openFromMenu();
        QWidget* panel = screen()->findChild<QWidget*>("panScheda");
        QVERIFY(panel);
        const QList<QGroupBox*> sections = panel->findChildren<QGroupBox*>();
        QCOMPARE(sections.size(), 3);
        // Hovering btnSalva first puts a known hint in panInfo. An empty bar afterwards therefore
        // means the hover over the shape cleared it, not that it was already empty. The childAt
        // check makes sure the point lies on the shape itself and not on one of its children.
        const auto emptiedOver = [this](QWidget* shape, QPoint at) {
            QTest::mouseMove(screen()->findChild<QWidget*>("btnSalva"));
            QCOMPARE(screen()->panInfo->text(), QStringLiteral("Salva la scheda corrente in archivio."));
            QCOMPARE(shape->window()->childAt(shape->mapTo(shape->window(), at)), shape);
            QTest::mouseMove(shape, at);
            QVERIFY2(screen()->panInfo->text().isEmpty(),
                     qPrintable(shape->objectName() + shape->property("title").toString()));
        };
        for (QGroupBox* section : sections)
            emptiedOver(section, QPoint(section->width() - 4, section->height() - 4));
        // A point 4 pixels from the panel's left edge at half its height, checked by childAt to
        // hit the panel itself.
        emptiedOver(panel, QPoint(4, panel->height() / 2));
    }

    // Only the name is needed; blanks are no name. A second save overwrites.
    void saveNeedsOnlyTheName()
    {
        openFromMenu();
        field("Periodo")->setText("Estate");
        // Both a null name and a name of only spaces are refused with the same warning.
        for (const QString& name : {QString(), QStringLiteral("   ")}) {
            field("Nome")->setText(name);
            // Focus is moved away first, so finding it on the name afterwards shows the refusal
            // put it there.
            field("Periodo")->setFocus();
            click("btnSalva");
            QCOMPARE(lastMessage(), QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare il nome "
                                                      "identificativo della tabella dei turni."));
            QCOMPARE(m_ui->messages->shown.last().kind, MessageKind::Warning);
            QVERIFY(field("Nome")->hasFocus());
            QCOMPARE(hoursArchive().count(), 0);
        }
        // Leading and trailing spaces are stripped on save: "  Solo il nome " is stored as "Solo
        // il nome". The emptied period is stored as empty.
        field("Nome")->setText("  Solo il nome ");
        field("Periodo")->clear();
        field("Inizio03")->setText("boh");  // times are free text
        click("btnSalva");
        QCOMPARE(lastMessage(), Inserted);
        // The first save inserts and shows position 1. The next save of the same shown record
        // overwrites it, so the count stays 1.
        QCOMPARE(screen()->lblPosizione->text(), QStringLiteral("1"));
        field("Annotazioni")->setText("aggiunta");
        click("btnSalva");
        QCOMPARE(lastMessage(), Changed);
        QCOMPARE(hoursArchive().count(), 1);
        const Record saved = hoursArchive().read(1);
        QCOMPARE(saved.text(u"Nome"), QStringLiteral("Solo il nome"));
        QCOMPARE(saved.text(u"Inizio03"), QStringLiteral("boh"));
        QCOMPARE(saved.text(u"Annotazioni"), QStringLiteral("aggiunta"));
        // A field never typed into is stored as an empty string.
        QCOMPARE(saved.text(u"Attivita01"), QString());

        // Nuovo clears every field and the position and puts focus back on the name.
        click("btnNuovo");
        QVERIFY(field("Nome")->text().isEmpty() && field("Inizio03")->text().isEmpty());
        QVERIFY(screen()->lblPosizione->text().isEmpty());
        QVERIFY(field("Nome")->hasFocus());
    }

    // The copy has no attachments; the stored original keeps its own.
    void duplicate()
    {
        openFromMenu();
        field("Nome")->setText("Da copiare");
        click("btnDuplica");
        // Duplicating is refused while the shown record has no position; the typed fields are left
        // as they were.
        QCOMPARE(lastMessage(), QString::fromUtf8("Attenzione: la duplicazione di una scheda può avvenire soltanto "
                                                  "dopo che questa è stata inserita in archivio."));
        QCOMPARE(field("Nome")->text(), QStringLiteral("Da copiare"));

        // Stored record with attachments in holders 1 and 3 and an activity in slot 1.
        writeHours({{{"Nome", "Con allegati"},
                     {"Attivita01", "Sportello"},
                     {"File01", "a.pdf"},
                     {"Desc01", "uno"},
                     {"File03", "c.doc"},
                     {"Desc03", "tre"}}});
        click("cmdPrimo");
        QCOMPARE(holder("lblFile01"), QStringLiteral("a.pdf"));
        // The summary joins each attachment as "file (description)" with ", ".
        QCOMPARE(screen()->lblAllegati->text(), QStringLiteral("a.pdf (uno), c.doc (tre)"));
        click("btnDuplica");
        QCOMPARE(lastMessage(), QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente."
                                               "\n\r\n\rAl termine premere Salva per inserire la scheda in archivio."));
        QCOMPARE(m_ui->messages->shown.last().kind, MessageKind::Information);
        // Duplicating clears the position, so the next save inserts a new record, number 2,
        // instead of overwriting number 1.
        QVERIFY(screen()->lblPosizione->text().isEmpty());
        for (const char* name : {"lblFile01", "lblFile03", "lblDesc01", "lblDesc03"})
            QVERIFY2(holder(name).isEmpty(), name);
        // With every holder cleared, the summary falls back to its "no attachments" text.
        QCOMPARE(screen()->lblAllegati->text(), QStringLiteral("nessun file allegato"));
        QCOMPARE(field("Attivita01")->text(), QStringLiteral("Sportello"));
        QVERIFY(field("Nome")->hasFocus());
        field("Nome")->setText("Copia");
        click("btnSalva");
        QCOMPARE(screen()->lblPosizione->text(), QStringLiteral("2"));
        const Record original = hoursArchive().read(1);
        const Record copy = hoursArchive().read(2);
        QCOMPARE(original.text(u"File01"), QStringLiteral("a.pdf"));
        QCOMPARE(original.text(u"Desc03"), QStringLiteral("tre"));
        QCOMPARE(copy.text(u"File01"), QString());
        QCOMPARE(copy.text(u"Desc03"), QString());
        QCOMPARE(copy.text(u"Attivita01"), QStringLiteral("Sportello"));
    }

    // The attachments dialog gets the holders and gives them back; the next save stores them.
    void attachments()
    {
        writeHours({{{"Nome", "Turno"}, {"File02", "b.pdf"}, {"Desc02", "vecchio"}}});
        openFromMenu();
        click("cmdPrimo");
        // The onModal callback gets the dialog and returns its exec result. Each QCOMPARE sits in
        // an immediately called void lambda because a failing QCOMPARE expands to a bare return,
        // which would not compile in this int-returning callback.
        m_ui->onModal = [](QDialog& d) {
            auto& dialog = static_cast<TfrmAllegaCartella&>(d);
            [&] { QCOMPARE(dialog.lblMemory->text(), QStringLiteral("orari")); }();
            [&] { QCOMPARE(dialog.txtFile02->text(), QStringLiteral("b.pdf")); }();
            // The padded description comes back trimmed as "nuovo". Holder 1 gets a description
            // without a file, which is still saved.
            dialog.txtDesc02->setText(" nuovo ");
            dialog.txtDesc01->setText("solo descrizione");
            dialog.btnApplica->click();
            return dialog.result();
        };
        click("btnAllega");
        QCOMPARE(m_ui->modals, QStringList{"TfrmAllegaCartella"});
        QCOMPARE(holder("lblDesc02"), QStringLiteral("nuovo"));
        QCOMPARE(screen()->lblAllegati->text(), QStringLiteral("b.pdf (nuovo)"));
        // Applying in the dialog only changes the holders on the screen; the archive keeps
        // "vecchio" until the next save.
        QCOMPARE(hoursArchive().read(1).text(u"Desc02"), QStringLiteral("vecchio"));
        click("btnSalva");
        QCOMPARE(hoursArchive().read(1).text(u"Desc02"), QStringLiteral("nuovo"));
        QCOMPARE(hoursArchive().read(1).text(u"Desc01"), QStringLiteral("solo descrizione"));
        QCOMPARE(hoursArchive().read(1).text(u"File02"), QStringLiteral("b.pdf"));
    }

    // The search's two pages: an activity filter looks in its own slot only;
    // a double-click shows the template on the screen as if browsed to,
    // attachments and position included, the later of two equal lines.
    void searchHandsTheTemplateToTheScreen()
    {
        // Records 1 and 3 share the name "Uguale" and have "Sportello" text in activity slot 2.
        // Record 2 has it only in slot 3, so a filter on slot 2 must leave record 2 out.
        writeHours({{{"Nome", "Uguale"}, {"Attivita02", "Sportello"}, {"File01", "primo.pdf"}},
                    {{"Nome", "Altro"}, {"Attivita03", "Sportello"}},
                    {{"Nome", "Uguale"},
                     {"Attivita02", "Sportello pomeriggio"},
                     {"File01", "secondo.pdf"},
                     {"Desc01", "ultimo"}}});
        openFromMenu();
        QStringList lines;
        QString count;
        QString focused;
        m_ui->onModal = driveSearch([&](SearchDialog& dialog) {
            // Captures which widget has focus when the dialog first comes up, before the test
            // types anything.
            focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            QCOMPARE(dialog.windowTitle(), QStringLiteral(" Trova orari di lavoro in archivio"));
            QCOMPARE(dialog.callerKey(), QStringLiteral("orari"));
            shot(&dialog, "trovaorari_filtri");
            // The lowercase "sportello" matches both "Sportello" and "Sportello pomeriggio",
            // giving the two lines counted below.
            dialog.criterion("Attivita02")->setText("sportello");
            QTest::mouseClick(dialog.btnCerca, Qt::LeftButton);
            shot(&dialog, "trovaorari_risultati");
            lines = dialog.model->texts();
            count = dialog.lblTrovate->text();
            // Double-clicking the first result line hands a record to the screen; position 3 below
            // shows that line was the third stored record.
            doubleClickRow(dialog, 0);
        });
        click("btnTrova");
        QCOMPARE(m_ui->modals, QStringList{"TfrmTrovaOrari"});
        QCOMPARE(focused, QStringLiteral("txtNome"));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(count, QStringLiteral("Il presente riepilogo contiene 2 schede."));
        // The handed-back record becomes the current one: its fields, its attachment holders and
        // its position all show on the screen.
        QCOMPARE(screen()->lblPosizione->text(), QStringLiteral("3"));
        QCOMPARE(field("Attivita02")->text(), QStringLiteral("Sportello pomeriggio"));
        QCOMPARE(holder("lblFile01"), QStringLiteral("secondo.pdf"));
        QCOMPARE(holder("lblDesc01"), QStringLiteral("ultimo"));
        // It is the current record now: a save overwrites it.
        field("Annotazioni")->setText("rivista");
        click("btnSalva");
        QCOMPARE(lastMessage(), Changed);
        QCOMPARE(hoursArchive().count(), 3);
        QCOMPARE(hoursArchive().read(3).text(u"Annotazioni"), QStringLiteral("rivista"));
    }

    void searchFiltersEnterChainAndPrint()
    {
        writeHours({{{"Nome", "Turno A"}}, {{"Nome", "Turno B"}}});
        // The dialog is built and shown directly, not through the screen, with the caller key set
        // by hand.
        TfrmTrovaOrari dialog;
        dialog.setCallerKey("orari");
        QVERIFY(showActive(dialog));
        const QStringList labels{"Nome tabella turni:",     "Periodo validità:",
                                 "Sede operativa:",         "Disposizioni organizzative:",
                                 "Attività da svolgere 1:", "Attività da svolgere 2:",
                                 "Attività da svolgere 3:", "Attività da svolgere 4:",
                                 "Attività da svolgere 5:", "Annotazioni:"};
        QStringList chain;
        // Eleven presses cover the ten criteria plus the wrap back to the name.
        for (int i = 0; i < 11; ++i) {
            QWidget* w = QApplication::focusWidget();
            chain << w->objectName();
            QTest::keyClick(w, Qt::Key_Return);
        }
        QCOMPARE(chain,
                 (QStringList{"txtNome", "txtPeriodo", "txtSede", "txtDisposizioni", "txtAttivita01", "txtAttivita02",
                              "txtAttivita03", "txtAttivita04", "txtAttivita05", "txtAnnotazioni", "txtNome"}));
        QStringList shown;
        for (const QLabel* l : dialog.panAvvio->findChildren<QLabel*>())
            shown << l->text();
        for (const QString& label : labels)
            QVERIFY2(shown.contains(label), qPrintable(label));
        // Only five activity criteria exist, so asking for a sixth returns null.
        QVERIFY(!dialog.criterion("Attivita06"));
        // A search with every criterion empty still switches to the results page, listing both
        // stored records for the print.
        QTest::mouseClick(dialog.btnCerca, Qt::LeftButton);
        QVERIFY(dialog.panContainer->isVisible());
        QTest::mouseClick(dialog.btnStampa, Qt::LeftButton);
        QCOMPARE(m_ui->printer->reports, QStringList{"Riepilogo dati"});
        QCOMPARE(m_ui->printer->pages.size(), 1);
        QStringList printed;
        for (const Report::Primitive& p : m_ui->printer->pages.first().items)
            if (p.kind == Report::Primitive::Text)
                printed << p.text;
        QVERIFY(printed.contains("Riepilogo orari di lavoro"));
        // The printed summary contains the same line hours::resultLine builds from a record
        // holding only that name.
        QVERIFY(printed.contains(hours::resultLine(hoursRecord({{"Nome", "Turno B"}}))));
    }

    // "turni" and "settimanale" take their own fields into their screen and
    // nothing else; the same key in the member search is another route.
    void importIntoTheShiftScreens()
    {
        // One template covering every kind of field: header fields, notes, a start and an end
        // time, an activity and an attachment.
        writeHours({{{"Nome", "Schema"},
                     {"Periodo", "Estate"},
                     {"Sede", "Verona"},
                     {"Disposizioni", "Puntuali"},
                     {"Annotazioni", "nota"},
                     {"Inizio01", "08:00"},
                     {"Fine12", "20:00"},
                     {"Attivita01", "Apertura"},
                     {"File01", "a.pdf"}}});
        // Two windows named after the two receiving screens, each filled with "prima" so untouched
        // fields can be seen.
        ShiftScreenStandIn daily("frmTurni");
        ShiftScreenStandIn weekly("frmSettimanale");
        // Each route's receiver imports the handed-back record into its own window in its own
        // mode; the int argument is ignored.
        SearchHandBack::registerReceiver(TfrmTrovaOrari::route("turni"), [&](int, const Record& t) {
            importTemplate(&daily.window, t, hours::Importer::Daily);
        });
        SearchHandBack::registerReceiver(TfrmTrovaOrari::route("settimanale"), [&](int, const Record& t) {
            importTemplate(&weekly.window, t, hours::Importer::Weekly);
        });
        m_ui->onModal = driveSearch([](SearchDialog& dialog) {
            QTest::mouseClick(dialog.btnCerca, Qt::LeftButton);
            doubleClickRow(dialog, 0);
        });
        // With a null parent, each open runs the callback above: a search with no criteria, then a
        // double-click on the first line, which calls that route's receiver.
        TfrmTrovaOrari::open(nullptr, "turni");
        TfrmTrovaOrari::open(nullptr, "settimanale");
        // Both receivers are cleared with an empty function before the two windows they capture go
        // out of scope.
        SearchHandBack::registerReceiver(TfrmTrovaOrari::route("turni"), {});
        SearchHandBack::registerReceiver(TfrmTrovaOrari::route("settimanale"), {});

        // The daily import takes the period and activities, while the weekly one leaves them as
        // "prima". Fine01 is empty in both, so an empty template value still overwrites. File01
        // stays "prima" in both, so attachments are never imported.
        const QList<std::tuple<const char*, const char*, const char*>> expected{
            // field, daily, weekly
            {"Nome", "Schema", "Schema"},        {"Periodo", "Estate", "prima"},
            {"Sede", "Verona", "Verona"},        {"Disposizioni", "Puntuali", "Puntuali"},
            {"Annotazioni", "nota", "nota"},     {"Inizio01", "08:00", "08:00"},
            {"Fine12", "20:00", "20:00"},        {"Fine01", "", ""},
            {"Attivita01", "Apertura", "prima"}, {"Attivita02", "", "prima"},
            {"File01", "prima", "prima"}};
        for (const auto& [name, inDaily, inWeekly] : expected) {
            QCOMPARE(daily.text(QLatin1String(name)), QString::fromUtf8(inDaily));
            QCOMPARE(weekly.text(QLatin1String(name)), QString::fromUtf8(inWeekly));
        }
        // The member search's "turni" route was never touched.
        QVERIFY(!SearchHandBack::hasReceiver({"frmTrovaAnagrafica", "turni"}));
    }

    // The grid: "N.", 25 columns, an empty slot as "Dalle  alle "; the file
    // is written from it, every cell trimmed.
    void exportGrid()
    {
        // The second record holds only a name, so its slots show how an empty time range is
        // rendered.
        writeHours({{{"Nome", "Mattina"}, {"Inizio01", "08:00"}, {"Fine01", "12:00"}, {"Attivita01", "Sportello"}},
                    {{"Nome", "Vuoto"}}});
        openFromMenu();
        QStringList seen;
        // Returns -1 when the dialog cannot be shown; otherwise it records what the grid shows and
        // clicks cmdEsporta.
        m_ui->onModal = [&seen](QDialog& d) {
            if (!showActive(d))
                return -1;
            shot(&d, "exporari");
            auto* grid = d.findChild<QTableView*>("grdRecords");
            auto* info = d.findChild<QLabel*>("panInfo");
            seen << d.windowTitle() << info->text() << QString::number(grid->model()->columnCount())
                 << QString::number(grid->model()->rowCount());
            // Headers 0 and 1 ("N." and the name), 5 to 7 (time and activity of slot 1, time of
            // slot 2) and 25, the last of the 26 columns (the notes).
            for (int c : {0, 1, 5, 6, 7, 25})
                seen << grid->model()->headerData(c, Qt::Horizontal).toString();
            // Row 1 is the second record: "N." numbers it 2, its empty slot times read "Dalle
            // alle " with two inner spaces, and its empty activity reads "".
            for (int c : {0, 1, 5, 6, 7})
                seen << grid->model()->index(1, c).data().toString();
            QTest::mouseClick(d.findChild<QToolButton*>("cmdEsporta"), Qt::LeftButton);
            return 0;
        };
        // Yes answers the export question; No answers the following question after the done
        // message, which is why the shell opens nothing.
        m_ui->messages->answers = {MessageAnswer::Yes, MessageAnswer::No};
        click("btnEsporta");
        QCOMPARE(m_ui->modals, QStringList{"TfrmExpOrari"});
        QCOMPARE(seen, (QStringList{" Esporta archivio orari di lavoro in Microsoft Excel",
                                    "Esportazione archivio in Microsoft Excel.", "26", "2", "N.", "Nome tabella turni",
                                    "Orario 1", QString::fromUtf8("Attività da svolgere 1"), "Orario 2", "Annotazioni",
                                    "2", "Vuoto", "Dalle  alle ", "", "Dalle  alle "}));
        QCOMPARE(m_ui->messages->texts(), (QStringList{ExportFlow::AskText, ExportFlow::DoneText}));
        const QByteArray file = fileContent(AppDir::filePath("Orari_Lavoro.xls"));
        // In the file each cell is trimmed: "Dalle  alle " ends as "Dalle  alle" before the
        // closing tag, keeping its inner double space.
        QVERIFY(file.contains(">Dalle 08:00 alle 12:00</td>"));
        QVERIFY(file.contains(">Dalle  alle</td>"));
        QVERIFY(!file.contains("Dalle  alle </td>"));
        QVERIFY(m_ui->shell->opened.isEmpty());
    }

    void exportWindowHelpAndHints()
    {
        // The export window is built directly to read its hints and open its help without going
        // through the screen.
        TfrmExpOrari window;
        const auto* hints = window.findChild<HintBar*>();
        QCOMPARE(hints->hintFor(window.cmdEsporta), QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
        QCOMPARE(hints->hintFor(window.cmdGuida),
                 QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
        QCOMPARE(hints->hintFor(window.cmdEsci), QStringLiteral("Esci da questo ambiente di lavoro."));
        QStringList titles;
        m_ui->onModal = [&titles](QDialog& d) {
            auto& help = static_cast<TfrmGuida&>(d);
            // Records each help window's title and the number of its paragraphs, counted as text
            // split on blank lines.
            titles << help.lblTitolo->text() << QString::number(help.txtGuida->toPlainText().split("\n\n").size());
            return 0;
        };
        // The export window's help comes first and the screen's help second, matching the order of
        // the expected titles.
        window.cmdGuida->click();
        openFromMenu();
        click("btnGuida");
        QCOMPARE(titles, (QStringList{"Esportazione archivio orari di lavoro in Microsoft Excel.", "4",
                                      "Applicazione Impostazione Orari.", "6"}));
    }

    // "Stampa" prints the fields as they stand, saved or not, landscape, with
    // the footer's date and time; "Annulla" prints nothing.
    void printTheShownTemplate()
    {
        openFromMenu();
        // The unsaved name with padding prints trimmed, as "Non salvato".
        field("Nome")->setText(" Non salvato ");
        field("Attivita12")->setText("Chiusura");
        // The QCOMPAREs are wrapped in void lambdas for the same reason as in the attachments
        // test.
        m_ui->onModal = [](QDialog& d) {
            auto& window = static_cast<TfrmStampaOrario&>(d);
            window.show();
            [&] { QCOMPARE(window.windowTitle(), QStringLiteral(" Stampa scheda")); }();
            [&] { QCOMPARE(window.btnStampa->text(), QStringLiteral("Stampa")); }();
            [&] { QCOMPARE(window.btnAnnulla->text(), QStringLiteral("Annulla")); }();
            shot(&window, "stampaorario");
            // Annulla closes the dialog without opening a print dialog, so the printer's dialog
            // count stays 0.
            window.btnAnnulla->click();
            return window.result();
        };
        click("btnStampa");
        QCOMPARE(m_ui->modals, QStringList{"TfrmStampaOrario"});
        QCOMPARE(m_ui->printer->dialogs, 0);

        // The second round presses Stampa, which prints one landscape page.
        m_ui->onModal = [](QDialog& d) {
            static_cast<TfrmStampaOrario&>(d).btnStampa->click();
            return d.result();
        };
        click("btnStampa");
        QCOMPARE(m_ui->printer->reports, QStringList{"Orario di Lavoro"});
        QCOMPARE(m_ui->printer->pages.size(), 1);
        const Report::PreparedPage& page = m_ui->printer->pages.first();
        QCOMPARE(page.orientation, Report::Orientation::Landscape);
        QStringList texts;
        for (const Report::Primitive& p : page.items)
            if (p.kind == Report::Primitive::Text)
                texts << p.text;
        // The footer's date and time come from the clock fixed in init.
        for (const char* text : {"Non salvato", "Chiusura", "Stampa eseguita in data 07/03/2025 alle ore 14:05:09",
                                 "FIRMA DEL RESPONSABILE:"})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        // Printing stores nothing: the archive is still empty.
        QCOMPARE(hoursArchive().count(), 0);
    }
};

// QTEST_MAIN creates the application and runs every private slot of the class.
QTEST_MAIN(TestHoursScreen)
#include "tst_hoursscreen.moc"
