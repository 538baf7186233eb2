/*
 * Drives the members screen through the program's window test harness, checking what each command
 * shows, writes and opens. Each test sets a fixed clock, opens the members area from the start
 * screen, then clicks toolbar buttons by object name, types into named fields, and checks recorded
 * messages, opened mail links, the clipboard, files and the raw archive bytes. Modal dialogs are
 * handled by the m_ui->onModal callback, which inspects and drives the dialog and returns its
 * result. Message boxes are recorded in m_ui->messages, with their answers queued in advance.
 * Archive contents come from fixtures, from writeMembers, or from Archive and Record written
 * directly before browsing.
 */
#include "storage/dates.h"
#include "storage/password.h"
#include "app/frmavvio.h"
#include "kit/frmcalendario.h"
#include "app/windows.h"
#include "kit/checkwindow.h"
#include "members/groupmail.h"
#include "members/memberrecord.h"
#include "members/ui/frmanagrafica.h"
#include "datafolder/erasefixture.h"
#include "members/ui/frmcancelladati.h"
#include "members/ui/frmetichette.h"
#include "members/ui/frmsospesi.h"
#include "members/ui/frmtrovaanagrafica.h"
#include "members/membersfixture.h"
#include "support/pdfpages.h"
#include "members/ui/photopanel.h"
#include "storage/appdir.h"
#include "storage/archive.h"
#include "support/programwindows.h"
#include "support/windowtests.h"
#include "testsupport.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QSpinBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QUrlQuery>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Joins the members archive file name to the application folder. Tests read this file to check
// what saving wrote, or that nothing was written.
QString archivePath()
{
    return AppDir::filePath(QLatin1String(members::kFileName));
}

}  // namespace

// Uses m_ui, m_dir, frmAnagrafica and frmAvvio without declaring them here. The harness behind
// ProgramWindowsTest and the included support headers supplies them.
class TestMemberScreen : public ProgramWindowsTest {
    Q_OBJECT

    QLineEdit* field(const char* name) { return frmAnagrafica->field(QLatin1String(name)); }
    // Unqualified lookup of field inside the class finds the member overloads and hides the free
    // ::field. This static overload forwards to it, so tests can build expected archive bytes with
    // field(text, capacity).
    static QByteArray field(const QByteArray& text, int capacity) { return ::field(text, capacity); }
    // Fills only the name and the two dates, with values that pass the save checks. The notice
    // days keep the new record's default of "0".
    void fillRequired(const QString& name = QStringLiteral("Rossi Mario"))
    {
        field("Tesserato")->setText(name);
        field("DataRil")->setText("01/02/2025");
        field("DataScade")->setText("31/12/2025");
    }
    // Clicks the child of the members screen with this object name.
    void click(const char* name) { ProgramWindowsTest::click(frmAnagrafica, name); }

private slots:
    void init()
    {
        // The clock is set before the harness starts, so a new record's release date and the
        // renewal mail text read 05/03/2025.
        Clock::set(QDateTime(QDate(2025, 3, 5), QTime(9, 30)));
        ProgramWindowsTest::init();
        // Clicks the start screen's members button and expects frmAnagrafica to be the window that
        // opens.
        openArea("btnAnagrafica", frmAnagrafica);
    }

    // All nineteen toolbar commands fit the screen at its least width, side by
    // side without overlapping; the short erase caption keeps its full name
    // for the tooltip and a screen reader.
    void toolbarFitsTheLeastWidth()
    {
        auto* erase = frmAnagrafica->findChild<QToolButton*>("cmdCancellaDati");
        QVERIFY(erase);
        QCOMPARE(erase->accessibleName(), QStringLiteral("Cancella dati personali"));
        QVERIFY(erase->toolTip().startsWith(QStringLiteral("Cancella dati personali")));
        QWidget* bar = erase->parentWidget();
        // The toolbar layout must not need more width than the screen's own minimum width.
        QVERIFY(bar->layout()->minimumSize().width() <= frmAnagrafica->minimumWidth());
        // Forcing the bar to the least width and applying the layout at once gives the buttons
        // real geometry without showing the window.
        bar->resize(frmAnagrafica->minimumWidth(), bar->sizeHint().height());
        bar->layout()->setGeometry(bar->rect());
        const QList<QToolButton*> buttons = bar->findChildren<QToolButton*>();
        // The count ties the check to the nineteen commands named above.
        QCOMPARE(buttons.size(), 19);
        for (QToolButton* b : buttons) {
            QVERIFY2(bar->rect().contains(b->geometry()), qPrintable(b->objectName()));
            // Each button must be at least as wide as its caption measured in its own font, so no
            // caption is clipped.
            QVERIFY2(b->width() >= b->fontMetrics().size(0, b->text()).width(), qPrintable(b->objectName()));
            // Compares every pair of buttons, each pair twice; a button is skipped only against
            // itself.
            for (QToolButton* other : buttons)
                QVERIFY2(b == other || !b->geometry().intersects(other->geometry()), qPrintable(b->objectName()));
        }
    }

    void opensOnANewRecord()
    {
        // Opening the area hides the start screen; the exit button at the end brings it back.
        QVERIFY(!frmAvvio->isVisible());
        QCOMPARE(frmAnagrafica->windowTitle(), QStringLiteral(" Norvalis 2.0 - Archivio Soci"));
        // A new record's release date is the clock's day.
        QCOMPARE(field("DataRil")->text(), QStringLiteral("05/03/2025"));
        QCOMPARE(field("Preavviso")->text(), QStringLiteral("0"));
        QVERIFY(frmAnagrafica->lblPosizione->text().isEmpty());
        QVERIFY(field("Tesserato")->hasFocus());
        // The widget named effTesserato must be visible, share the name field's parent and enclose
        // the name field's geometry.
        auto* eff = frmAnagrafica->findChild<QWidget*>("effTesserato");
        QVERIFY(eff && eff->isVisible());
        QCOMPARE(eff->parentWidget(), field("Tesserato")->parentWidget());
        QVERIFY(eff->geometry().contains(field("Tesserato")->geometry()));
        QCOMPARE(field("Tesserato")->maxLength(), 50);
        QCOMPARE(field("Iban")->maxLength(), 27);
        QCOMPARE(frmAnagrafica->findChild<QComboBox*>("txtProvNasc")->count(), 112);
        QCOMPARE(frmAnagrafica->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
        // These commands stay enabled on a new record that has not been stored yet.
        for (const char* tool : {"cmdTrova", "cmdAnteprima", "cmdStampa", "cmdScadute", "cmdExcel"})
            QVERIFY2(frmAnagrafica->findChild<QToolButton*>(tool)->isEnabled(), tool);
        shot(frmAnagrafica, "anagrafica");
        QTest::mouseClick(frmAnagrafica->findChild<QToolButton*>("cmdEsci"), Qt::LeftButton);
        QVERIFY(!frmAnagrafica->isVisible());
        QVERIFY(frmAvvio->isVisible());
    }

    // "Etichette": every member not annulled with an address, those without
    // counted; the sheet and the first free label chosen; the PDF saved. The
    // member search and the renewal list print the labels of the members listed.
    void addressLabels()
    {
        // Three members: two expired on 01/01/2025, one of them without an address, and a third
        // that expires in 2030.
        writeMembers(
            {{{"Tesserato", "Rossi Mario"},
              {"IndirizzoRes", "Via Roma 1"},
              {"DataScade", "01/01/2025"},
              {"Preavviso", "0"}},
             {{"Tesserato", "Bianchi Anna"}, {"IndirizzoRes", ""}, {"DataScade", "01/01/2025"}, {"Preavviso", "0"}},
             {{"Tesserato", "Verdi Luca"},
              {"IndirizzoRes", "Via Po 2"},
              {"DataScade", "31/12/2030"},
              {"Preavviso", "0"}}});
        const QString pdf = m_dir->filePath("etichette.pdf");
        QStringList seen;
        int pages = 0;
        // One callback serves two kinds of dialog. In a search dialog it runs the search if there
        // is a Cerca button, then clicks the labels button, whose labels window arrives at this
        // same callback as a nested modal. It records "none" when the search has no labels button.
        m_ui->onModal = [&](QDialog& d) {
            if (auto* search = qobject_cast<SearchDialog*>(&d)) {
                search->show();
                if (auto* cerca = search->btnCerca)
                    QTest::mouseClick(cerca, Qt::LeftButton);
                auto* button = search->findChild<QPushButton*>("btnEtichette");
                seen << (button && button->isVisible() ? QStringLiteral("btnEtichette") : QStringLiteral("none"));
                if (button)
                    QTest::mouseClick(button, Qt::LeftButton);
                return int(QDialog::Rejected);
            }
            auto& window = static_cast<TfrmEtichette&>(d);
            window.show();
            seen << window.lblSoci->text();
            // Only the first labels window is screenshot, configured and saved; later ones just
            // record their count line.
            if (seen.size() > 1)
                return int(QDialog::Rejected);
            shot(&window, "etichette");
            // QCOMPARE and QVERIFY return from the function they are in, so they sit in a void
            // lambda inside this callback, which must return an int.
            [&] {
                QCOMPARE(window.cboFormato->count(), 3);
                QVERIFY(!window.cboFormato->accessibleName().isEmpty());
                QVERIFY(!window.spnInizio->accessibleName().isEmpty());
                // The default sheet allows a start at label 24. Choosing "2x7" limits the start to
                // 14, the last label of that sheet.
                QCOMPARE(window.spnInizio->maximum(), 24);
                window.cboFormato->setCurrentIndex(window.cboFormato->findData("2x7"));
                QCOMPARE(window.spnInizio->maximum(), 14);
                // Starting at label 14 with two labels puts one label on the last place of the
                // first sheet and the other on a new sheet, hence two pages.
                window.spnInizio->setValue(14);
            }();
            // Queues the file name that the save dialog stub will return.
            m_ui->files->names << pdf;
            QTest::mouseClick(window.btnSalvaPdf, Qt::LeftButton);
            pages = pdfPageCount(fileBytes(pdf));
            QTest::mouseClick(window.btnStampa, Qt::LeftButton);
            return int(QDialog::Accepted);
        };
        // From the members screen the labels window opens directly, for every member not annulled,
        // whatever their expiry.
        click("cmdEtichette");
        QCOMPARE(seen.value(0),
                 QStringLiteral("Etichette da stampare: 2.\n1 soci senza indirizzo non sono stati inclusi."));
        QCOMPARE(pages, 2);  // the last label of one sheet, then the first of the next
        QCOMPARE(m_ui->printer->dialogs, 1);
        QCOMPARE(m_ui->printer->pages.size(), 2);

        seen.clear();
        // The renewal list holds only the two expired members on 05/03/2025: one with an address,
        // one without.
        click("cmdScadute");
        QCOMPARE(seen, (QStringList{"btnEtichette",
                                    "Etichette da stampare: 1.\n1 soci senza indirizzo non sono stati inclusi."}));
        seen.clear();
        // A search of the whole member archive lists all three members, so the counts match the
        // members screen.
        TfrmTrovaAnagrafica::open(frmAnagrafica, QStringLiteral("anagrafica"));
        QCOMPARE(seen, (QStringList{"btnEtichette",
                                    "Etichette da stampare: 2.\n1 soci senza indirizzo non sono stati inclusi."}));
        seen.clear();
        // The card search offers no labels button.
        TfrmTrovaAnagrafica::open(frmAnagrafica, QStringLiteral("tessera"));
        QCOMPARE(seen, QStringList{"none"});
    }

    // "E-mail a tutti" and "Copia indirizzi" on the renewal list and the
    // member screen's search: every distinct valid address of the members
    // listed, once, in Bcc of one message; those without one counted; a list
    // too long for one link split after the question, and nothing opened on No.
    void oneMailToManyMembers()
    {
        // Three members are expired: one with a valid address, one whose address is not valid, and
        // one whose address differs from the first only in letter case. A fourth member is not
        // expired.
        writeMembers({{{"Tesserato", "Rossi Mario"},
                       {"Email", "mario@example.it"},
                       {"DataScade", "01/01/2025"},
                       {"Preavviso", "0"}},
                      {{"Tesserato", "Bianchi Anna"},
                       {"Email", "anna at example.it"},
                       {"DataScade", "01/01/2025"},
                       {"Preavviso", "0"}},
                      {{"Tesserato", "Rossi Maria"},
                       {"Email", "MARIO@example.it"},
                       {"DataScade", "01/01/2025"},
                       {"Preavviso", "0"}},
                      {{"Tesserato", "Verdi Luca"},
                       {"Email", "luca@example.it"},
                       {"DataScade", "31/12/2030"},
                       {"Preavviso", "0"}}});
        QStringList buttons;
        m_ui->onModal = [&](QDialog& d) {
            auto* search = qobject_cast<SearchDialog*>(&d);
            if (!search)
                return int(QDialog::Rejected);
            search->show();
            // panAvvio still visible means the search has not run yet, so Cerca is clicked first.
            if (search->panAvvio && search->panAvvio->isVisible())
                QTest::mouseClick(search->btnCerca, Qt::LeftButton);
            for (const char* name : {"btnEmailTutti", "btnCopiaIndirizzi"})
                if (auto* button = search->findChild<QPushButton*>(name)) {
                    buttons << name;
                    QTest::mouseClick(button, Qt::LeftButton);
                }
            return int(QDialog::Rejected);
        };
        m_ui->messages->shown.clear();
        click("cmdScadute");
        QCOMPARE(buttons, (QStringList{"btnEmailTutti", "btnCopiaIndirizzi"}));
        // The case-differing duplicate is dropped and the invalid address left out, leaving one
        // recipient in Bcc.
        QCOMPARE(m_ui->shell->opened, QStringList{"\"mailto:?bcc=mario@example.it&subject=Rinnovo tessera&body=\""});
        QCOMPARE(QUrlQuery(m_ui->shell->urls.last()).queryItemValue("bcc", QUrl::FullyDecoded),
                 QStringLiteral("mario@example.it"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("mario@example.it"));
        const QString leftOut = QStringLiteral("1 soci senza un indirizzo e-mail valido non sono stati inclusi.");
        // Each of the two buttons reports the one member left out, so the same text appears twice.
        QCOMPARE(m_ui->messages->texts(), (QStringList{leftOut, leftOut}));
        // Without a mail program the warning names no recipient: they are all in Bcc.
        m_ui->shell->fails = true;
        m_ui->messages->shown.clear();
        click("cmdScadute");
        QVERIFY(m_ui->messages->texts().value(0).startsWith(
            "Attenzione: impossibile preparare il messaggio di posta elettronica.\r\n"));
        m_ui->shell->fails = false;

        buttons.clear();
        m_ui->shell->opened.clear();
        // The whole-archive search also lists the member expiring in 2030, giving two addresses.
        // The link joins them with a comma; the clipboard joins them with "; ".
        TfrmTrovaAnagrafica::open(frmAnagrafica, QStringLiteral("anagrafica"));
        QCOMPARE(m_ui->shell->opened,
                 QStringList{"\"mailto:?bcc=mario@example.it,luca@example.it&subject=Rinnovo tessera&body=\""});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("mario@example.it; luca@example.it"));
        buttons.clear();
        TfrmTrovaAnagrafica::open(frmAnagrafica, QStringLiteral("tessera"));
        QVERIFY(buttons.isEmpty());

        QList<MemberFields> many;
        // 120 long distinct addresses cannot fit in one mail link, which makes the screen ask
        // before splitting them.
        for (int i = 0; i < 120; ++i)
            many << MemberFields{{"Tesserato", QStringLiteral("Socio %1").arg(i)},
                                 {"Email", QStringLiteral("socio.numero%1@associazione-esempio.it").arg(i)},
                                 {"DataScade", "01/01/2025"},
                                 {"Preavviso", "0"}};
        writeMembers(many);
        m_ui->shell->opened.clear();
        m_ui->messages->shown.clear();
        // Answering No to the split question opens no link at all.
        m_ui->messages->answers = {MessageAnswer::No};
        click("cmdScadute");
        QCOMPARE(m_ui->messages->shown.value(0).kind, MessageKind::Question);
        QVERIFY(m_ui->messages->shown.value(0).text.startsWith("Gli indirizzi sono 120: verranno preparati "));
        QVERIFY(m_ui->shell->opened.isEmpty());
        m_ui->messages->shown.clear();
        // The second run has no No queued and opens several links. Its question must match
        // splitQuestion for 120 addresses and the number of links opened.
        click("cmdScadute");
        QVERIFY(m_ui->shell->opened.size() > 1);
        QCOMPARE(m_ui->messages->shown.value(0).text, groupmail::splitQuestion(120, int(m_ui->shell->opened.size())));
        for (const QUrl& url : m_ui->shell->urls)
            QVERIFY(url.toEncoded().size() <= 2000);
        // Clears the callback so later dialogs in this test are not driven by it.
        m_ui->onModal = nullptr;
    }

    // A long e-mail address shows whole, on the maximised screen and on
    // the smallest one.
    void eMailFieldShowsALongAddress()
    {
        const QString address = QStringLiteral("francesca.bianchi-ferrari@libero.it");
        // The 35-character length pins the case being tested.
        QCOMPARE(address.size(), 35);
        field("Email")->setText(address);
        QApplication::processEvents();
        QVERIFY(showsWhole(field("Email"), address));
        frmAnagrafica->showNormal();
        frmAnagrafica->resize(frmAnagrafica->minimumSize());
        QApplication::processEvents();
        // The window cannot shrink below a width of 1200.
        QCOMPARE(frmAnagrafica->width(), 1200);
        QVERIFY(showsWhole(field("Email"), address));
        // Adding 12 more characters (47 in all) must no longer fit, which shows that showsWhole
        // really measures the text.
        QVERIFY(!showsWhole(field("Email"), address + address.left(12)));
    }

    // Each row leaves one value missing or wrong and gives the expected message, the field that
    // must get focus, and whether the box is Information with Ok only. Missing values give a
    // Warning with Ok and Cancel.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("okOnly");
        // A name made only of spaces counts as missing.
        QTest::newRow("no name") << "01/02/2025"
                                 << "01/02/2026"
                                 << "0"
                                 << "  "
                                 << "Attenzione: per salvare la scheda è necessario indicare il nome del tesserato."
                                 << "txtTesserato" << false;
        QTest::newRow("no expiry") << "01/02/2025"
                                   << ""
                                   << "0"
                                   << "Rossi"
                                   << "Attenzione: per salvare la scheda è necessario indicare la data di scadenza "
                                      "del tesserino."
                                   << "txtDataScade" << false;
        // 31/02 does not exist, and 2024 is a leap year only up to the 29th.
        QTest::newRow("release not a date")
            << "31/02/2024"
            << "01/02/2026"
            << "0"
            << "Rossi"
            << "Attenzione: la data di rilascio della tessera 31/02/2024 non esiste.\n\r\n\rPer poter salvare la "
               "scheda è necessario indicare una data valida nel formato gg/mm/aaaa."
            << "txtDataRil" << true;
        // A date in the form 2026-02-01 is refused as not being gg/mm/aaaa.
        QTest::newRow("expiry not a date")
            << "01/02/2025"
            << "2026-02-01"
            << "0"
            << "Rossi"
            << "Attenzione: la data di scadenza della tessera 2026-02-01 non esiste.\n\r\n\rPer poter salvare la "
               "scheda è necessario indicare una data valida nel formato gg/mm/aaaa."
            << "txtDataScade" << true;
        QTest::newRow("expiry a day early")
            << "01/02/2025"
            << "31/01/2025"
            << "0"
            << "Rossi"
            << "Attenzione: la data di scadenza (31/01/2025) non può essere anteriore a quella di rilascio della "
               "tessera (01/02/2025)."
            << "txtDataScade" << true;
        // Equal release and expiry dates pass, so the only fault in this row is the empty notice
        // field.
        QTest::newRow("no notice days") << "01/02/2025"
                                        << "01/02/2025"
                                        << ""
                                        << "Rossi"
                                        << "Attenzione: per salvare la scheda è necessario indicare i giorni di "
                                           "preavviso."
                                        << "txtPreavviso" << false;
    }
    void saveChecks()
    {
        QFETCH(QString, release);
        QFETCH(QString, expiry);
        QFETCH(QString, notice);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(bool, okOnly);
        field("Tesserato")->setText(name);
        field("DataRil")->setText(release);
        field("DataScade")->setText(expiry);
        field("Preavviso")->setText(notice);
        // Focus is put on another field first, so the check on the focused widget proves the save
        // moved it there.
        field("Note")->setFocus();
        click("cmdSalva");
        QCOMPARE(m_ui->messages->shown.size(), 1);
        QCOMPARE(lastMessage(), message);
        QCOMPARE(m_ui->messages->shown.last().kind, okOnly ? MessageKind::Information : MessageKind::Warning);
        QCOMPARE(m_ui->messages->shown.last().buttons, okOnly ? MessageButtons::Ok : MessageButtons::OkCancel);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(field("Tesserato")->text(), name);  // nothing typed is lost
        // A refused save leaves the archive file without bytes.
        QCOMPARE(fileBytes(archivePath()), QByteArray());
    }

    void backspaceEmptiesTheReleaseDate()
    {
        fillRequired();
        // A single Backspace empties the whole date rather than removing one character.
        QTest::keyClick(field("DataRil"), Qt::Key_Backspace);
        QVERIFY(field("DataRil")->text().isEmpty());
        click("cmdSalva");
        QCOMPARE(lastMessage(), QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la data di "
                                               "rilascio del tesserino."));
        QVERIFY(field("DataRil")->hasFocus());
    }

    void saveAppendsThenOverwrites()
    {
        // The ò is stored as one byte, \xF2, in the archive, as the comparison below expects.
        fillRequired(QString::fromUtf8("Bianchi Nicolò"));
        field("DataScade")->setText("01/02/2025");  // equal dates are accepted
        // In the province combo, the leading space is dropped and the letters are upper-cased,
        // which selects "BO".
        QTest::keyClicks(frmAnagrafica->findChild<QComboBox*>("txtProvNasc"), " bo");
        QCOMPARE(frmAnagrafica->findChild<QComboBox*>("txtProvNasc")->currentText(), QStringLiteral("BO"));
        frmAnagrafica->chkAnnullata->setChecked(true);
        click("cmdSalva");
        QCOMPARE(lastMessage(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
        QCOMPARE(frmAnagrafica->lblPosizione->text(), QStringLiteral("1"));

        QByteArray raw = fileBytes(archivePath());
        // Each check compares a fixed byte range of the first record with the expected field
        // encoding.
        QCOMPARE(raw.size(), 2764);
        QCOMPARE(raw.mid(0, 16), field("Bianchi Nicol\xF2", 50).left(16));
        QCOMPARE(raw.mid(153, 11), field("01/02/2025", 10));
        QCOMPARE(raw.mid(164, 11), field("01/02/2025", 10));
        QCOMPARE(raw.mid(237, 3), field("BO", 2));
        QCOMPARE(raw.mid(353, 2), field("0", 3).left(2));
        // These three bytes are also kept in the erased record in erasesPersonalData.
        QCOMPARE(raw.mid(1255, 3), bytes({0x02, 0x53, 0xEC}));
        // The new member has no photo: the blank picture is written as its photo.
        QImage written(AppDir::filePath("1.jpg"));
        QVERIFY(!written.isNull());

        field("Carica")->setText("Tesoriere");
        click("cmdSalva");
        QCOMPARE(lastMessage(),
                 QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
        raw = fileBytes(archivePath());
        // Saving the same record again keeps the file size, so the record is overwritten in place
        // and not appended.
        QCOMPARE(raw.size(), 2764);
        QCOMPARE(raw.mid(51, 10), field("Tesoriere", 50).left(10));
    }

    void browsingShowsRecordsAndKeepsAnOddFlag()
    {
        // Records are written straight through Archive, bypassing the screen's save checks.
        const Archive archive(archivePath(), members::recordLayout());
        Record first(members::recordLayout());
        first.setText(u"Tesserato", u"Uno");
        first.setFlag(u"Annullata", true);
        archive.append(first);
        Record odd(members::recordLayout());
        odd.setText(u"Tesserato", u"Due");
        // The flag field holds text that is neither flag value.
        odd.setText(u"Annullata", u"xx");
        archive.append(odd);

        click("cmdPrimo");
        QCOMPARE(field("Tesserato")->text(), QStringLiteral("Uno"));
        QVERIFY(frmAnagrafica->chkAnnullata->isChecked());
        click("cmdAvanti");
        QCOMPARE(field("Tesserato")->text(), QStringLiteral("Due"));
        QCOMPARE(frmAnagrafica->lblPosizione->text(), QStringLiteral("2"));
        // The checkbox keeps the state the previous record left it in.
        QVERIFY(frmAnagrafica->chkAnnullata->isChecked());  // neither "Sì" nor "No": left as it was
        click("cmdAvanti");
        // Moving forward past the last record shows no message.
        QVERIFY(m_ui->messages->shown.isEmpty());
        click("cmdNuovo");
        QVERIFY(field("Tesserato")->text().isEmpty());
        QVERIFY(frmAnagrafica->lblPosizione->text().isEmpty());
        QVERIFY(field("Tesserato")->hasFocus());
    }

    void inputRules()
    {
        // Only digits are accepted: the default "0" stays, "a" and "b" are refused and "1" is
        // appended, giving "01".
        QTest::keyClicks(field("Preavviso"), "a1b");
        QCOMPARE(field("Preavviso")->text(), QStringLiteral("01"));
        // The leading space is dropped and the letters are upper-cased.
        QTest::keyClicks(field("CodFisc"), " rss");
        QCOMPARE(field("CodFisc")->text(), QStringLiteral("RSS"));
        QTest::keyClicks(field("Sesso"), "f");
        QCOMPARE(field("Sesso")->text(), QStringLiteral("F"));
        // Enter moves along the chain; into the release date, which then opens the picker.
        field("NumTessera")->setFocus();
        // Enter moves focus to the next field of the chain. Arriving in the release date does not
        // change it.
        QTest::keyClick(field("NumTessera"), Qt::Key_Return);
        QVERIFY(field("DataRil")->hasFocus());
        field("Note")->setFocus();
        // Enter in the last field wraps back to the name field.
        QTest::keyClick(field("Note"), Qt::Key_Return);
        QVERIFY(field("Tesserato")->hasFocus());
    }

    void digitFieldsTakeOnlyDigitsHoweverTheyArrive()
    {
        // Typed or pasted text containing a non-digit is refused whole in these fields; a start of
        // "1" with "23" arriving ends as "123".
        for (const char* name : {"Preavviso", "Carta", "PartitaIva"}) {
            for (const char* refused : {"x9", "../x"})
                checkArrivals(field(name), "", refused, "");
            checkArrivals(field(name), "1", "23", "123");
        }
        // Spaces are refused in the notice days and the VAT number.
        checkArrivals(field("Preavviso"), "", "20 6", "");
        checkArrivals(field("PartitaIva"), "", "20 6", "");
        // A card number pasted as it is printed keeps its digits.
        checkArrivals(field("Carta"), "", "4111 1111 1111 1111", "4111111111111111");
        QCOMPARE(field("Carta")->cursorPosition(), 16);
        checkArrivals(field("Carta"), "", "20 6", "206");
        // A letter makes the whole arrival refused, even with digits before it.
        checkArrivals(field("Carta"), "", "4111 x", "");

        // A stored text is shown as it is; the user still types and pastes
        // digits next to what the rule would not take.
        field("Carta")->setText("4111 1111-x");
        QCOMPARE(field("Carta")->text(), QStringLiteral("4111 1111-x"));
        field("Carta")->setFocus();
        field("Carta")->end(false);
        // Of "9a" only 9 is kept; the pasted "y" is refused and "1 2" arrives as "12", giving
        // "4111 1111-x912".
        QTest::keyClicks(field("Carta"), "9a");
        arrive(field("Carta"), "y", Arrival::Paste);
        arrive(field("Carta"), "1 2", Arrival::Paste);
        QCOMPARE(field("Carta")->text(), QStringLiteral("4111 1111-x912"));
    }

    void fieldsReadInTheOrderEnterWalksThem()
    {
        // On a laptop screen, each field of the Enter chain lies to the right
        // on the same line, lower down, or in a column further right.
        frmAnagrafica->setWindowState(Qt::WindowNoState);
        // A window size of 1366 by 740 is used for the laptop screen.
        frmAnagrafica->resize(1366, 740);
        frmAnagrafica->layout()->activate();
        const QStringList chain{"Tesserato", "Carica",       "NumTessera", "DataRil", "DataNasc",   "ComuneNasc",
                                "ProvNasc",  "Sesso",        "ComuneRes",  "ProvRes", "CapRes",     "IndirizzoRes",
                                "Preavviso", "Titoli",       "TelCasa",    "TelUff",  "TelCel",     "Recapito",
                                "Fax",       "Email",        "CodFisc",    "Carta",   "ScadeCarta", "PartitaIva",
                                "Iban",      "Intestatario", "Note"};
        const auto place = [](const QString& name) {
            QWidget* f = frmAnagrafica->field(name);
            // For a combo box, field returns the editor inside it. When the parent is named "txt"
            // plus the field name, the combo's own geometry is used instead.
            if (auto* combo = qobject_cast<QWidget*>(f->parent()); combo && combo->objectName() == "txt" + name)
                f = combo;
            return QRect(f->mapTo(frmAnagrafica, QPoint(0, 0)), f->size());
        };
        for (qsizetype i = 0; i + 1 < chain.size(); ++i) {
            const QRect a = place(chain.at(i)), b = place(chain.at(i + 1));
            // Two fields are on the same line when their centres differ by less than half the
            // first field's height.
            const bool sameLine = std::abs(a.center().y() - b.center().y()) < a.height() / 2;
            const bool after = sameLine ? b.left() > a.left() : (b.top() > a.bottom() || b.left() > a.right());
            QVERIFY2(after, qPrintable(chain.at(i) + " -> " + chain.at(i + 1)));
        }
    }

    void datePickerFillsTheExpiry()
    {
        // The callback picks 05/03/2026 in the calendar and imports it, returning the picker's
        // result.
        m_ui->onModal = [](QDialog& d) {
            auto& picker = static_cast<TfrmCalendario&>(d);
            picker.show();
            picker.calAppuntamenti->setSelectedDate(QDate(2026, 3, 5));
            QTest::mouseClick(picker.btnImportaData, Qt::LeftButton);
            return picker.result();
        };
        // Any key in the expiry field, here A, opens the picker instead of typing.
        QTest::keyClick(field("DataScade"), Qt::Key_A);
        QCOMPARE(m_ui->modals, QStringList{"TfrmCalendario"});
        QCOMPARE(field("DataScade")->text(), QStringLiteral("05/03/2026"));
        // Only the field that opened the picker changes.
        QCOMPARE(field("DataRil")->text(), QStringLiteral("05/03/2025"));
    }

    void taxCodeButtonHandsItsWholeTextToTheCheck_data()
    {
        // Each row gives the text in the tax code field, the check window it opens, the text that
        // window receives, and the start of what Controlla reports.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");  // what "Controlla" says, its beginning
        const QString vatLength = "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.";
        // Text made only of digits opens the VAT check, trimmed, whatever the digit count. The
        // wrong lengths are then reported by that check.
        QTest::newRow("VAT number") << " 12345678903 "
                                    << "TfrmPartitaIva"
                                    << "12345678903"
                                    << "Il numero di partita IVA digitato risulta VALIDO.";
        QTest::newRow("twelve digits") << "123456789031"
                                       << "TfrmPartitaIva"
                                       << "123456789031" << vatLength;
        QTest::newRow("sixteen digits") << "1234567890312345"
                                        << "TfrmPartitaIva"
                                        << "1234567890312345" << vatLength;
        // Any other text, even empty text, opens the tax code check, upper-cased.
        QTest::newRow("tax code") << "rssmra85t10a562s"
                                  << "TfrmCodFisc"
                                  << "RSSMRA85T10A562S" << QString::fromUtf8("Il codice fiscale digitato è VALIDO.");
        QTest::newRow("digits and a letter") << "12345678903X"
                                             << "TfrmCodFisc"
                                             << "12345678903X"
                                             << "Attenzione: il codice fiscale deve essere composto da 16 caratteri";
        QTest::newRow("empty") << ""
                               << "TfrmCodFisc"
                               << ""
                               << "Attenzione: il codice fiscale deve essere composto da 16 caratteri";
    }
    void taxCodeButtonHandsItsWholeTextToTheCheck()
    {
        QFETCH(QString, text);
        QFETCH(QString, window);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QString shownText;
        // Records what the check window received, runs its check and returns the dialog's result.
        m_ui->onModal = [&shownText](QDialog& d) {
            auto& check = static_cast<TfrmControllo&>(d);
            shownText = check.entryField()->text();
            check.btnControlla->click();
            return d.result();
        };
        field("CodFisc")->setText(text);
        const QString before = field("CodFisc")->text();
        click("cmdCodFisc");
        QCOMPARE(m_ui->modals, QStringList{window});
        QCOMPARE(shownText, shown);
        QCOMPARE(m_ui->messages->shown.size(), 1);
        QVERIFY2(lastMessage().startsWith(message), qPrintable(lastMessage()));
        // Opening the check leaves the screen's text as it was typed, spaces and case included.
        QCOMPARE(field("CodFisc")->text(), before);  // the check never changes the screen
    }

    void renewalMail()
    {
        // The ampersand in the name reaches the mail body as it stands.
        field("Tesserato")->setText("Rossi & Figli");
        field("NumTessera")->setText("A12");
        field("DataScade")->setText("31/12/2025");
        // Without an address the notice is refused, focus goes to the e-mail field and no link
        // opens.
        click("btnEmail");
        QCOMPARE(lastMessage(), QStringLiteral("Attenzione: per inviare l'avviso è necessario indicare l'indirizzo "
                                               "e-mail del tesserato."));
        QVERIFY(field("Email")->hasFocus());
        QVERIFY(m_ui->shell->opened.isEmpty());

        field("Email")->setText("rossi@example.it");
        click("btnEmail");
        // The body quotes the card number, the release date set from the clock, and the expiry.
        QCOMPARE(m_ui->shell->opened.last(),
                 QStringLiteral("\"mailto:rossi@example.it?subject=Rinnovo tessera&body=Gentilissimo Sig. Rossi & "
                                "Figli, con la presente le ricordiamo che la sua tessera n. A12, rilasciata in data "
                                "05/03/2025 e con scadenza in data 31/12/2025, ha bisogno di essere rinnovata. "
                                "Pertanto, la preghiamo di recarsi con cortese sollecitudine presso i nostri uffici "
                                "per provvedere al rinnovo. In attesa di un suo riscontro, le porgiamo cordiali "
                                "saluti.\""));
        // cmdEmail opens a link with only the recipient, with no subject or body.
        click("cmdEmail");
        QCOMPARE(m_ui->shell->opened.last(), QStringLiteral("\"mailto:rossi@example.it\""));

        // Whatever the address field holds reaches the mail program as one
        // recipient, adding no header of its own.
        const QString address = QStringLiteral("x@y?attach=/etc/passwd&bcc=z,w@k");
        field("Email")->setText(address);
        for (const char* button : {"btnEmail", "cmdEmail"}) {
            click(button);
            const QUrl url = m_ui->shell->urls.last();
            // The whole field text is the decoded path of the link. There is no comma outside the
            // query, so the text is not split into recipients.
            QCOMPARE(url.path(QUrl::FullyDecoded), address);
            QVERIFY(!url.toEncoded(QUrl::RemoveQuery).contains(','));
            QStringList keys;
            for (const auto& [key, value] : QUrlQuery(url).queryItems())
                keys << key;
            // Only btnEmail adds query keys, subject then body; cmdEmail adds none.
            const QStringList headers =
                qstrcmp(button, "btnEmail") == 0 ? QStringList{"subject", "body"} : QStringList();
            QCOMPARE(keys, headers);
        }
    }

    // "Cancella dati personali": a record not stored is refused; the
    // question names the member and what stays, "No" changes nothing; "Sì"
    // with the card kept erases the record, then the export and the backups
    // go on the two questions' "Sì", and the erased record is shown.
    void erasesPersonalData()
    {
        // The fixture writes an archive, photos, an export file and a backup, which the erase is
        // expected to remove.
        erasefixture::write();
        // On a new record that has not been stored, the erase is refused before any dialog opens.
        click("cmdCancellaDati");
        QCOMPARE(lastMessage(), EraseNeedsStoredRecord);
        QVERIFY(m_ui->modals.isEmpty());

        frmAnagrafica->browse->showAt(erasefixture::Position);
        const QByteArray before = fileBytes(archivePath());
        QString question;
        bool keepCard = true;
        // keepCard decides both the checkbox state and the button clicked: Sì when the card is
        // kept, No otherwise.
        m_ui->onModal = [&](QDialog& d) -> int {
            auto& dialog = static_cast<TfrmCancellaDati&>(d);
            dialog.show();
            question = dialog.txtDomanda->toPlainText();
            [&] {
                // The checkbox starts unchecked and No has focus, so pressing Enter right away
                // changes nothing.
                QVERIFY(!dialog.chkConservaTessera->isChecked());
                QCOMPARE(dialog.focusWidget(), dialog.cmdNo);
                QVERIFY(!dialog.chkConservaTessera->accessibleName().isEmpty());
            }();
            dialog.chkConservaTessera->setChecked(keepCard);
            QTest::mouseClick(keepCard ? dialog.cmdSi : dialog.cmdNo, Qt::LeftButton);
            return dialog.result();
        };
        // First run: No. The archive and the photo must stay untouched.
        keepCard = false;
        click("cmdCancellaDati");
        QCOMPARE(m_ui->modals, QStringList{"TfrmCancellaDati"});
        QVERIFY(question.startsWith("Cancellare i dati personali del socio Rossi Mario?"));
        QVERIFY(question.contains("non pu\u00F2 essere annullata"));
        QVERIFY(question.contains("2024.ore n. 1: Mensa (04/03/2024)"));
        QVERIFY(question.contains("e altre 7"));
        QCOMPARE(fileBytes(archivePath()), before);
        QVERIFY(QFileInfo::exists(AppDir::filePath("2.jpg")));

        keepCard = true;
        m_ui->messages->shown.clear();
        // Two Yes answers, first to deleting the export files, then to deleting the backups.
        m_ui->messages->answers = {MessageAnswer::Yes, MessageAnswer::Yes};
        click("cmdCancellaDati");
        // The expected erased record is all zero bytes except the card number at offset 102 (kept
        // because the box was ticked) and the three bytes at 1255.
        QByteArray erased(members::kRecordSize, '\0');
        place(erased, 102, ::field("T-042", 50));
        place(erased, 1255, bytes({0x02, 0x53, 0xEC}));
        // The erased member is the second record of the archive.
        QCOMPARE(fileBytes(archivePath()).mid(members::kRecordSize, members::kRecordSize), erased);
        QVERIFY(!QFileInfo::exists(AppDir::filePath("2.jpg")));
        QVERIFY(!QFileInfo::exists(AppDir::filePath("Tesserati.xls")));
        QVERIFY(!QFileInfo::exists(Backup::dailyPath(QDate(2025, 3, 1))));
        const QStringList texts = m_ui->messages->texts();
        QCOMPARE(texts.size(), 3);
        QVERIFY(texts.at(0).startsWith("Eliminare i file esportati che contengono ancora i dati del socio?"));
        QCOMPARE(texts.at(1),
                 QStringLiteral("Eliminare le 1 copie di sicurezza che contengono ancora i dati del socio?"));
        QVERIFY(texts.at(2).startsWith("I dati personali del socio Rossi Mario sono stati cancellati."));
        // The screen shows the erased record at its position: blank name, card number kept, and
        // the annulled box checked.
        QCOMPARE(frmAnagrafica->lblPosizione->text(), QStringLiteral("2"));
        QVERIFY(field("Tesserato")->text().isEmpty());
        QCOMPARE(field("NumTessera")->text(), QStringLiteral("T-042"));
        QVERIFY(frmAnagrafica->chkAnnullata->isChecked());
    }

    // A photo that cannot be removed (a folder stands in its place) stops the
    // erase before the record: the failure names it, the record stays, and
    // the screen shows the member as the folder now holds him.
    void anEraseThatStopsIsReported()
    {
        erasefixture::write();
        // A non-empty folder stands where the photo was, so removing the photo fails.
        QVERIFY(QFile::remove(AppDir::filePath("2.jpg")));
        QVERIFY(QDir(AppDir::path()).mkpath("2.jpg/dentro"));
        frmAnagrafica->browse->showAt(erasefixture::Position);
        const QByteArray before = fileBytes(archivePath());
        m_ui->onModal = [](QDialog& d) -> int {
            auto& dialog = static_cast<TfrmCancellaDati&>(d);
            dialog.show();
            QTest::mouseClick(dialog.cmdSi, Qt::LeftButton);
            return dialog.result();
        };
        click("cmdCancellaDati");
        QVERIFY2(lastMessage().startsWith(QStringLiteral("Attenzione: non \u00E8 stato possibile eliminare")),
                 qPrintable(lastMessage()));
        QVERIFY(lastMessage().contains(AppDir::filePath("2.jpg")));
        // The failure stops the erase before the archive is written.
        QCOMPARE(fileBytes(archivePath()), before);
        QCOMPARE(frmAnagrafica->lblPosizione->text(), QStringLiteral("2"));
        QCOMPARE(field("Tesserato")->text(), QStringLiteral("Rossi Mario"));
        QVERIFY(frmAnagrafica->isVisible());
    }

    void hintsFollowTheMouse()
    {
        // Moving the mouse over a control puts its hint in the info panel.
        QTest::mouseMove(frmAnagrafica->findChild<QToolButton*>("cmdSalva"));
        QCOMPARE(frmAnagrafica->panInfo->text(), QStringLiteral("Salva la scheda corrente in archivio."));
        QTest::mouseMove(field("DataRil"));
        QCOMPARE(frmAnagrafica->panInfo->text(),
                 QStringLiteral("Premi un tasto qualsiasi per importare una data dal calendario."));
    }
};

// Builds the test executable, creating the application and running every private slot of the class
// in order.
QTEST_MAIN(TestMemberScreen)
#include "tst_memberscreen.moc"
