/*
 * Drives the program's shell windows and helpers from the outside and checks what a user would
 * see. The tests cover the login, the password change, the main menu, the about, check and help
 * dialogs, the year chooser, the date picker, the hint bar, and the desktop links for files, web
 * pages and mail. Each slot works on the windows the ProgramWindowsTest fixture builds, reaching
 * them through globals such as frmPassword and frmAvvio. Messages and modal dialogs pass through
 * m_ui: tests queue answers or set an onModal callback, then read back the recorded texts, dialog
 * class names and shell requests. Several tests change the program path, the folder mode or files
 * in the data folder, and each one puts back what the next test depends on.
 */
#include "storage/crypt.h"
#include "storage/dates.h"
#include "shellcore/helptexts.h"
#include "storage/password.h"
#include "shellcore/shellrules.h"
#include "kit/formkit.h"
#include "app/frmavvio.h"
#include "kit/frmcalendario.h"
#include "app/frmcambiapassword.h"
#include "kit/frmcarta.h"
#include "kit/frmcodfisc.h"
#include "kit/frmguida.h"
#include "kit/frmiban.h"
#include "kit/frmpartitaiva.h"
#include "app/frminfo.h"
#include "app/frmmenuregistro.h"
#include "shifts/ui/frmsettimanale.h"
#include "shifts/ui/frmturni.h"
#include "app/frmpassword.h"
#include "app/frmverifica.h"
#include "app/windows.h"
#include "output/infosheet.h"
#include "cards/ui/frmdatiente.h"
#include "cards/ui/frmtessera.h"
#include "cards/ui/frmtessere.h"
#include "deadlines/ui/frmscadenzario.h"
#include "hours/ui/frmorari.h"
#include "members/ui/frmanagrafica.h"
#include "storage/appdir.h"
#include "storage/inifile.h"
#include "support/fulldisk.h"
#include "support/programwindows.h"
#include "support/uidoubles.h"
#include "support/windowtests.h"
#include "testsupport.h"

#include <QCalendarWidget>
#include <QScopeGuard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

namespace {

QString passwordPath()
{
    // The password file always sits in the data folder, so tests that store or read a password use
    // the same path the windows use.
    return AppDir::filePath(QLatin1String(PasswordFile::FileName));
}

// Only the file's existence matters to callers, so a PDF header line is enough. A failing QVERIFY
// here returns from this helper alone; the caller keeps running, but the test is already marked
// failed.
void writeFile(const QString& path)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write("%PDF-1.4\n");
}

// Truncate makes the new content replace an earlier, longer file completely, so the damaged values
// written by tests are exactly what the program reads.
void writePasswordFile(const QByteArray& content)
{
    QFile f(passwordPath());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// Yields an empty array when the file is missing or unreadable, so comparisons against an expected
// file still run and fail visibly instead of stopping the test.
QByteArray readPasswordFile()
{
    QFile f(passwordPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Types any text, accented letters included, as key presses.
void typeText(QWidget* widget, const QString& text)
{
    // Iterates UTF-16 units, so a character outside the basic plane would arrive as two separate
    // halves; the scramble test sets such text directly for that reason.
    for (QChar c : text) {
        // ASCII goes through QTest::keyClicks. Anything else is sent as a press and release with
        // Qt::Key_unknown that carry the character as event text, which a line edit inserts as
        // typed.
        if (c.unicode() < 0x80) {
            QTest::keyClicks(widget, QString(c));
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QApplication::sendEvent(widget, &release);
        }
    }
}

}  // namespace

// Each private slot is one test case, and a slot with a _data twin runs once per row that the twin
// adds.
class TestShell : public ProgramWindowsTest {
    Q_OBJECT

private slots:
    // helpWindow and shellFailuresAreReported point the program path at a folder inside the test
    // directory. Resetting it here, after the fixture's own cleanup, keeps the next test looking
    // for the manual beside the test executable.
    void cleanup()
    {
        ProgramWindowsTest::cleanup();
        AppDir::setProgramPath(QCoreApplication::applicationDirPath());
    }

    // The window list is compared in full and in order, so adding, dropping or reordering a window
    // creation changes this expectation.
    void windowsAreCreatedOnceInOrder()
    {
        QCOMPARE(createdWindows(), (QStringList{"frmPassword",
                                                "frmAvvio",
                                                "frmAllegaCartella",
                                                "frmAnagrafica",
                                                "frmAnteprima",
                                                "frmAnteprimaTessera",
                                                "frmAnteprimaTessere",
                                                "frmCalendario",
                                                "frmCambiaPassword",
                                                "frmCarta",
                                                "frmCodFisc",
                                                "frmDatiEnte",
                                                "frmExpAnagrafica",
                                                "frmGuida",
                                                "frmIban",
                                                "frmInfo",
                                                "frmPartitaIva",
                                                "frmScadenzario",
                                                "frmSospesi",
                                                "frmSplash",
                                                "frmStampaTessera",
                                                "frmStampaTessere",
                                                "frmTessera",
                                                "frmTessere",
                                                "frmTrovaAnagrafica",
                                                "frmZoom",
                                                "frmOrari",
                                                "frmTrovaOrari",
                                                "frmExpOrari",
                                                "frmStampaOrario",
                                                "frmMenuRegistro",
                                                "frmTurni",
                                                "frmSettimanale",
                                                "frmTrovaTurni",
                                                "frmExpTurni",
                                                "frmAnteprimaTurno",
                                                "frmStampaTurno",
                                                "frmStampaSet",
                                                "frmAnteprimaSet",
                                                "frmTrovaSet",
                                                "frmWebCam"}));
        // The login title starts with a blank, and the window offers no close button: the program
        // can only be left through its own buttons.
        QCOMPARE(frmPassword->windowTitle(), QStringLiteral(" Norvalis 2.0 - Accesso"));
        QVERIFY(!(frmPassword->windowFlags() & Qt::WindowCloseButtonHint));
    }

    // The stored value is what storePassword writes, and typed is what the user enters. The rows
    // show that the typed text is trimmed and upper-cased before comparison. For example, "
    // RavenQuillotto \t" becomes "RavenQuillotto" and then "RAVENQUILLOTTO", which matches.
    void login_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("lower case") << "RAVENQUILLOTTO"
                                    << "ravenquillotto" << true;
        QTest::newRow("mixed case, blanks around") << "RAVENQUILLOTTO"
                                                   << "  RavenQuillotto \t" << true;
        // A blank inside is kept, so "RAVEN QUILLOTTO" never equals the stored value.
        QTest::newRow("blank inside") << "RAVENQUILLOTTO"
                                      << "raven quillotto" << false;
        // Upper-casing leaves "à" as it is: "città2024" becomes "CITTà2024", which differs from
        // "CITTÀ2024", while typing "À" directly matches.
        QTest::newRow("accented letter not upper-cased")
            << QString::fromUtf8("CITTÀ2024") << QString::fromUtf8("città2024") << false;
        QTest::newRow("accented letter as stored")
            << QString::fromUtf8("CITTÀ2024") << QString::fromUtf8("cittÀ2024") << true;
        // Because typed text is always upper-cased, a stored value with any lower-case letter can
        // never be matched.
        QTest::newRow("stored lower case never matches") << "segreto"
                                                         << "segreto" << false;
    }
    // OK must already be enabled after typing, so every row also checks that any non-blank text
    // enables it.
    void login()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QVERIFY(PasswordFile::storePassword(passwordPath(), stored));
        activate(frmPassword);
        typeText(frmPassword->txtPassword, typed);
        QVERIFY(frmPassword->cmdOK->isEnabled());
        QTest::mouseClick(frmPassword->cmdOK, Qt::LeftButton);
        QCOMPARE(frmAvvio->isVisible(), accepted);
        QCOMPARE(frmPassword->isVisible(), !accepted);
        // A refusal is an Information message, not a warning. The field is emptied and takes the
        // focus back, so the user can retype at once.
        if (!accepted) {
            QCOMPARE(m_ui->messages->texts(), QStringList{"Attenzione: password errata."});
            QCOMPARE(m_ui->messages->shown.first().kind, MessageKind::Information);
            QVERIFY(frmPassword->txtPassword->text().isEmpty());
            QVERIFY(frmPassword->txtPassword->hasFocus());
        } else {
            QVERIFY(m_ui->messages->shown.isEmpty());
        }
    }

    // A data folder open to other users: asked once after the login.
    void loginAsksToMakeTheFolderPrivate_data()
    {
        // Answering Yes makes the folder private (0700) and remembers nothing; answering No leaves
        // it at 0755 and records "Sì" under CartellaCondivisa in Tesserini.ini.
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("remembered");
        QTest::newRow("S\u00EC") << true << 0700 << false;
        QTest::newRow("No") << false << 0755 << true;
    }
    void loginAsksToMakeTheFolderPrivate()
    {
        QFETCH(bool, yes);
        QFETCH(int, folderMode);
        QFETCH(bool, remembered);
        // cleanPath drops a trailing separator, so the folder named in the message matches the
        // path the program reports.
        const QString folder = QDir::cleanPath(AppDir::path());
        const QByteArray name = QFile::encodeName(folder);
        // The folder is opened to group and others before the login so that the question is asked.
        // The scope guard puts it back to 0700 on every exit, failures included, because later
        // tests expect a private folder.
        QVERIFY(::chmod(name.constData(), 0755) == 0);
        const auto restore = qScopeGuard([&name] { ::chmod(name.constData(), 0700); });
        // Runs a full login with the default password through Return. A failed QVERIFY inside this
        // lambda returns from the lambda only.
        const auto login = [] {
            activate(frmPassword);
            frmPassword->txtPassword->clear();
            QTest::keyClicks(frmPassword->txtPassword, "ravenquillotto");
            QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
            QVERIFY(frmAvvio->isVisible());
        };
        // Exactly one answer is queued, for the one question the first login is expected to ask.
        m_ui->messages->answers = {yes ? MessageAnswer::Yes : MessageAnswer::No};
        login();
        QCOMPARE(m_ui->messages->texts(),
                 QStringList{QStringLiteral("Attenzione: la cartella dei dati %1 \u00E8 leggibile da altri utenti di "
                                            "questo computer. Renderla privata?")
                                 .arg(folder)});
        QCOMPARE(m_ui->messages->shown.first().buttons, MessageButtons::YesNo);
        struct stat info {};
        QVERIFY(::stat(name.constData(), &info) == 0);
        // Masking with 0777 keeps only the permission bits of st_mode, dropping the file-type
        // bits, so the value compares directly with the expected mode.
        QCOMPARE(int(info.st_mode & 0777), folderMode);
        QCOMPARE(IniFile(AppDir::filePath(QStringLiteral("Tesserini.ini")))
                     .value(QStringLiteral("Norvalis"), QStringLiteral("CartellaCondivisa")),
                 remembered ? QStringLiteral("S\u00EC") : QString());

        // The next login asks no more: the folder is private, or the answer kept.
        frmAvvio->hide();
        // The first login left frmAvvio showing and a message recorded. Both are cleared so the
        // second login starts clean and any new question would show up.
        m_ui->messages->shown.clear();
        login();
        QVERIFY(m_ui->messages->shown.isEmpty());
        // The remembered answer would stop the question in later tests, so the ini file is
        // deleted.
        QFile::remove(AppDir::filePath(QStringLiteral("Tesserini.ini")));
    }

    // The three failure cases run in one window without reopening it, so each later check reads
    // the last of the accumulated messages.
    void loginFileFailures()
    {
        activate(frmPassword);
        QFile::remove(passwordPath());
        QTest::keyClicks(frmPassword->txtPassword, "ravenquillotto");
        QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
        // A missing file gives the same text as a wrong password, so a deleted file does not
        // reveal itself at the login.
        QCOMPARE(m_ui->messages->texts(), QStringList{"Attenzione: password errata."});

        // A file with the right layout but a value that cannot be decoded, as the read-failure
        // message below shows.
        writePasswordFile("[Accesso]\r\nValore=08F641X598\r\n");
        QTest::keyClicks(frmPassword->txtPassword, "ravenquillotto");
        QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
        QCOMPARE(m_ui->messages->texts().last(),
                 QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della "
                                "password. Si consiglia di reinstallare il software."));
        // The window stays as it was.
        QCOMPARE(frmPassword->txtPassword->text(), QStringLiteral("ravenquillotto"));
        QVERIFY(frmPassword->isVisible());

        // A file that cannot be read is no missing password: the same message.
        QVERIFY(QFile::remove(passwordPath()));
        // The field still holds the password from the previous step, so only Return is pressed.
        // The file is removed again right after the click so the unreadable copy does not outlive
        // this test.
        QVERIFY(makeUnreadable(passwordPath(), Unreadable::ReadError));
        QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
        QVERIFY(QFile::remove(passwordPath()));
        // Three messages in all: one per failure case, and none lost or doubled.
        QCOMPARE(m_ui->messages->texts().size(), 3);
        QCOMPARE(m_ui->messages->texts().last(), PasswordFile::ReadFailureMessage);
        QVERIFY(frmPassword->isVisible());
    }

    // Blanks do not count as a password: OK stays disabled and Return with only blanks shows no
    // message.
    void okNeedsAPassword()
    {
        activate(frmPassword);
        QVERIFY(!frmPassword->cmdOK->isEnabled());
        QTest::keyClicks(frmPassword->txtPassword, "   ");
        QVERIFY(!frmPassword->cmdOK->isEnabled());
        QTest::keyClick(frmPassword->txtPassword, Qt::Key_Return);
        QVERIFY(m_ui->messages->shown.isEmpty());
        QTest::keyClicks(frmPassword->txtPassword, "x");
        QVERIFY(frmPassword->cmdOK->isEnabled());
        // effPassword is a frame shown while the password field has the focus; moving the focus to
        // OK hides it.
        auto* eff = frmPassword->findChild<QFrame*>("effPassword");
        QVERIFY(eff && eff->isVisible());
        frmPassword->cmdOK->setFocus();
        QVERIFY(!eff->isVisible());
        shot(frmPassword, "login");
    }

    // btnCambiaPassword swaps the login for the change window rather than stacking them.
    void passwordChange()
    {
        activate(frmPassword);
        QTest::mouseClick(frmPassword->btnCambiaPassword, Qt::LeftButton);
        QVERIFY(!frmPassword->isVisible());
        activate(frmCambiaPassword);
        auto* w = frmCambiaPassword;
        QVERIFY(w->txtPasswordOld->hasFocus());
        QVERIFY(!w->cmdOK->isEnabled());

        // Enter goes round the fields and never presses OK.
        QTest::keyClicks(w->txtPasswordOld, "ravenquillotto");
        QTest::keyClick(w->txtPasswordOld, Qt::Key_Return);
        QVERIFY(w->txtPasswordNew->hasFocus());
        QTest::keyClicks(w->txtPasswordNew, "  nuova Chiave1 ");
        QTest::keyClick(w->txtPasswordNew, Qt::Key_Return);
        QVERIFY(w->txtConferma->hasFocus());
        // OK stays disabled until all three fields hold text; it turns on with the first key in
        // the confirmation.
        QVERIFY(!w->cmdOK->isEnabled());
        QTest::keyClicks(w->txtConferma, "nuova chiave1");
        QVERIFY(w->cmdOK->isEnabled());
        QTest::keyClick(w->txtConferma, Qt::Key_Return);
        QVERIFY(w->txtPasswordOld->hasFocus());
        QVERIFY(m_ui->messages->shown.isEmpty());
        shot(w, "cambia_password");

        // Confirmation differing in letter case is refused.
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QCOMPARE(m_ui->messages->texts().last(),
                 QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                "E' necessario reinserire entrambi i valori."));
        // After a mismatch both new fields are emptied and the focus goes to the new password, as
        // the message asks for both values again.
        QVERIFY(w->txtPasswordNew->text().isEmpty() && w->txtConferma->text().isEmpty());
        QVERIFY(w->txtPasswordNew->hasFocus());

        QTest::keyClicks(w->txtPasswordNew, "  nuova Chiave1 ");
        QTest::keyClicks(w->txtConferma, "nuova Chiave1");
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QCOMPARE(m_ui->messages->texts().last(), QStringLiteral("Modifica della password completata con successo."));
        // Stored upper case, blanks around dropped, the blank inside kept.
        QCOMPARE(readPasswordFile(), "[Accesso]\r\nValore=" + Crypt::ScrambleText("NUOVA CHIAVE1").toLatin1() + "\r\n");
        // Back at the login, empty, which now takes the new password in any case.
        QVERIFY(!w->isVisible());
        QVERIFY(frmPassword->isVisible());
        QVERIFY(frmPassword->txtPassword->text().isEmpty());
        QTest::keyClicks(frmPassword->txtPassword, "Nuova chiavE1");
        QTest::mouseClick(frmPassword->cmdOK, Qt::LeftButton);
        QVERIFY(frmAvvio->isVisible());
    }

    // The dialogs are built locally, so their flags are checked as they come from their
    // constructors, not after being shown.
    void windowsWithoutBorderIcons()
    {
        TfrmGuida help;
        TfrmDatiEnte organization;
        TfrmCodFisc taxCode;
        TfrmPartitaIva vatNumber;
        TfrmCarta card;
        TfrmIban iban;
        const QList<QWidget*> windows{frmPassword, frmCambiaPassword, &help, &organization,
                                      &taxCode,    &vatNumber,        &card, &iban};
        for (QWidget* w : windows) {
            const Qt::WindowFlags flags = w->windowFlags();
            // The title bar must be customised and keep a title, with no close, minimise/maximise
            // or system-menu buttons.
            QVERIFY2((flags & Qt::CustomizeWindowHint) && (flags & Qt::WindowTitleHint)
                         && !(flags
                              & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint)),
                     w->metaObject()->className());
        }

        // Where the window manager offers a close button anyway, the login
        // refuses it: only "Esci" ends the program.
        activate(frmPassword);
        QTest::keyClicks(frmPassword->txtPassword, "raven");
        // Closing through the window handle stands for a window manager's own close button. The
        // login ignores it and keeps the typed text.
        frmPassword->windowHandle()->close();
        QVERIFY(frmPassword->isVisible());
        QCOMPARE(frmPassword->txtPassword->text(), QStringLiteral("raven"));
        QTest::mouseClick(frmPassword->cmdEsci, Qt::LeftButton);
        QVERIFY(!frmPassword->isVisible());

        // The others take it as their "Chiudi" ("Annulla" for the organization data).
        activate(frmCambiaPassword);
        QTest::keyClicks(frmCambiaPassword->txtPasswordOld, "x");
        frmCambiaPassword->windowHandle()->close();
        QVERIFY(!frmCambiaPassword->isVisible());
        QVERIFY(frmPassword->isVisible());
        QVERIFY(frmPassword->txtPassword->text().isEmpty());
        for (QDialog* dialog :
             std::initializer_list<QDialog*>{&help, &organization, &taxCode, &vatNumber, &card, &iban}) {
            // The result is set to Accepted beforehand, so reading Rejected afterwards proves that
            // the close itself set it.
            dialog->setResult(QDialog::Accepted);
            activate(dialog);
            dialog->windowHandle()->close();
            QVERIFY2(!dialog->isVisible(), dialog->metaObject()->className());
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
        }
        // None of these closes shows a message, including the one from the change window with text
        // typed.
        QVERIFY(m_ui->messages->shown.isEmpty());
    }

    void passwordChangeRefusals()
    {
        activate(frmCambiaPassword);
        auto* w = frmCambiaPassword;
        // The new values are typed as well, so the check below shows that only the wrong old
        // password is cleared.
        QTest::keyClicks(w->txtPasswordOld, "sbagliata");
        QTest::keyClicks(w->txtPasswordNew, "a");
        QTest::keyClicks(w->txtConferma, "a");
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QCOMPARE(m_ui->messages->texts().last(), QStringLiteral("Attenzione: vecchia password errata."));
        QVERIFY(w->txtPasswordOld->text().isEmpty() && w->txtPasswordOld->hasFocus());
        QCOMPARE(w->txtPasswordNew->text(), QStringLiteral("a"));

        // A damaged file: the reinstall message, the window stays open.
        writePasswordFile("[Accesso]\r\nValore=QQ\r\n");
        QTest::keyClicks(w->txtPasswordOld, "x");
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QCOMPARE(m_ui->messages->texts().last(),
                 QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della "
                                "password. Si consiglia di reinstallare il software."));
        QVERIFY(w->isVisible());
        QCOMPARE(readPasswordFile(), QByteArray("[Accesso]\r\nValore=QQ\r\n"));

        // A disk with no room left: the same message, and the old password still opens.
        QVERIFY(PasswordFile::storePassword(passwordPath(), QStringLiteral("VECCHIA")));
        const QByteArray stored = readPasswordFile();
        w->txtPasswordOld->clear();
        QTest::keyClicks(w->txtPasswordOld, "vecchia");
        {
            const FullDisk full;
            QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        }
        QCOMPARE(m_ui->messages->texts().last(), PasswordFile::ChangeFailureMessage);
        QVERIFY(w->isVisible());
        // The file bytes are unchanged and the old password still matches, so a failed write never
        // leaves a half-written file.
        QCOMPARE(readPasswordFile(), stored);
        QVERIFY(PasswordFile::matches(passwordPath(), QStringLiteral("vecchia")));

        // "Chiudi" returns to the login window; so does Escape, from any field.
        QTest::mouseClick(w->cmdEsci, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(frmPassword->isVisible());
        // The window is reopened through the login button so that Escape is tried in a field other
        // than the first one.
        QTest::mouseClick(frmPassword->btnCambiaPassword, Qt::LeftButton);
        activate(frmCambiaPassword);
        QTest::keyClicks(w->txtPasswordNew, "a");
        QTest::keyClick(w->txtPasswordNew, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QVERIFY(frmPassword->isVisible());
    }

    void passwordChangeKeepsOnlyWhatTheScrambleKeeps_data()
    {
        // The accepted row keeps to Latin-1 (ÿ is U+00FF, its last character). The refused rows
        // use a euro sign, a Greek letter and a character outside the basic plane.
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accented Latin letters") << QString::fromUtf8("perché sì ÿ") << true;
        QTest::newRow("euro sign") << QString::fromUtf8("prezzo€10") << false;
        QTest::newRow("Greek letter") << QString::fromUtf8("omegaΩ1234") << false;
        QTest::newRow("outside the basic plane") << QString::fromUtf8("chiave\U0001F511") << false;
    }
    void passwordChangeKeepsOnlyWhatTheScrambleKeeps()
    {
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        // Read before the change so a refusal can be shown to leave the file byte for byte as it
        // was.
        const QByteArray before = readPasswordFile();
        activate(frmCambiaPassword);
        auto* w = frmCambiaPassword;
        QTest::keyClicks(w->txtPasswordOld, "ravenquillotto");
        // Set, not typed: typeText sends one key a UTF-16 unit, which would split
        // a character outside the basic plane.
        w->txtPasswordNew->setText(password);
        w->txtConferma->setText(password);
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        // A refusal shows exactly one Warning. It clears the new and confirmation fields, moves
        // the focus to the new password, and keeps the old password text.
        if (!accepted) {
            QCOMPARE(m_ui->messages->texts(), QStringList{PasswordFile::NotStorableMessage});
            QVERIFY(m_ui->messages->texts().first().startsWith(
                QStringLiteral("Attenzione: la password può contenere soltanto lettere, cifre e simboli "
                               "dell'alfabeto latino")));
            QCOMPARE(m_ui->messages->shown.first().kind, MessageKind::Warning);
            QCOMPARE(readPasswordFile(), before);
            QVERIFY(w->isVisible());
            QVERIFY(w->txtPasswordNew->text().isEmpty() && w->txtConferma->text().isEmpty());
            QVERIFY(w->txtPasswordNew->hasFocus());
            QCOMPARE(w->txtPasswordOld->text(), QStringLiteral("ravenquillotto"));
            return;
        }
        // What was stored is what the login takes afterwards.
        QCOMPARE(m_ui->messages->texts(), QStringList{PasswordFile::ChangedMessage});
        frmPassword->txtPassword->setText(password);
        QTest::mouseClick(frmPassword->cmdOK, Qt::LeftButton);
        QVERIFY(frmAvvio->isVisible());
    }

    // Each tuple pairs a menu button with the screen it opens; the menu hides while the screen is
    // open and returns when it closes.
    void mainMenu()
    {
        activate(frmAvvio);
        shot(frmAvvio, "menu");
        // The card, deadline and service-hours screens open from the menu, which hides.
        const std::pair<const char*, QWidget*> cardAreas[] = {{"btnTessera", (QWidget*)frmTessera},
                                                              {"btnTessere", (QWidget*)frmTessere},
                                                              {"btnScadenzario", (QWidget*)frmScadenzario},
                                                              {"btnRegistro", (QWidget*)frmOrari}};
        for (const auto& [bar, screen] : cardAreas) {
            QTest::mouseClick(frmAvvio->findChild<QPushButton*>(bar), Qt::LeftButton);
            QVERIFY2(screen->isVisible() && !frmAvvio->isVisible(), bar);
            screen->close();
            QVERIFY2(frmAvvio->isVisible(), bar);
        }
        QCOMPARE(frmAvvio->findChild<QPushButton*>("btnRiepilogo")->text(), QStringLiteral("CALENDARIO TURNI"));

        // About: the e-mail link, enclosed in double quotes.
        m_ui->onModal = [](QDialog& d) {
            shot(&d, QString::fromLatin1(d.metaObject()->className()));
            if (auto* link = d.findChild<LinkLabel*>("lnkWeb"))
                emit link->clicked();
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(frmAvvio->findChild<QToolButton*>("imgInfo"), Qt::LeftButton);
        QTest::mouseClick(frmAvvio->findChild<QToolButton*>("imgCopyright"), Qt::LeftButton);
        QCOMPARE(m_ui->modals, (QStringList{"TfrmInfo", "TfrmSplash"}));
        // The mail command is wrapped in double quotes and holds its subject and body unencoded,
        // as written.
        QCOMPARE(m_ui->shell->opened,
                 (QStringList{"\"mailto:info@norvalis.it?subject=Software Norvalis 2.0&body=Salve, desidererei "
                              "avere le seguenti informazioni sul software in oggetto:\"",
                              "https://www.norvalis.it"}));

        // The shift calendar goes through the year chooser; the menu hides.
        QTest::mouseClick(frmAvvio->findChild<QPushButton*>("btnRiepilogo"), Qt::LeftButton);
        QVERIFY(frmMenuRegistro->isVisible());
        QVERIFY(!frmAvvio->isVisible());
        frmMenuRegistro->close();
        QVERIFY(frmAvvio->isVisible());

        // The exit icon hides the menu.
        QTest::mouseClick(frmAvvio->findChild<QToolButton*>("imgEsci"), Qt::LeftButton);
        QVERIFY(!frmAvvio->isVisible());
    }

    // "Verifica archivi..." in the about window checks the data folder and
    // lists what it found; a second look after a repair says all is well.
    void archiveCheckWindow()
    {
        // A year file of zero bytes: its length is one whole record plus 10 bytes, so the check
        // reports a trailing part record among its problems.
        const QString sca = m_dir->filePath("2025.sca");
        QFile damaged(sca);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(1368 + 10, '\0'));  // one record of empty fields and 10 bytes more
        damaged.close();
        QStringList seen;
        // The first modal is TfrmInfo, whose btnVerifica opens TfrmVerifica. That second modal
        // reaches this callback while the first is still inside it.
        m_ui->onModal = [&seen](QDialog& d) {
            if (auto* info = qobject_cast<TfrmInfo*>(&d)) {
                QTest::mouseClick(info->btnVerifica, Qt::LeftButton);
                return int(QDialog::Accepted);
            }
            auto& check = static_cast<TfrmVerifica&>(d);
            check.show();
            shot(&check, "verifica");
            seen << check.lblEsito->text() << check.txtProblemi->toPlainText();
            // The first problem line starts with the file path and a colon. Cutting the text at
            // the first colon gives the path, and emptying that file leaves nothing for the second
            // check to report.
            QFile::resize(check.txtProblemi->toPlainText().section(':', 0, 0), 0);
            QTest::mouseClick(check.btnVerifica, Qt::LeftButton);
            seen << check.lblEsito->text();
            // QCOMPARE returns from the function it is in, and this callback must return an int.
            // Wrapping it in a void lambda that runs at once lets it compile; a failure is still
            // recorded.
            [&] { QCOMPARE(check.focusWidget(), check.btnChiudi); }();
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(frmAvvio->findChild<QToolButton*>("imgInfo"), Qt::LeftButton);
        QCOMPARE(m_ui->modals, (QStringList{"TfrmInfo", "TfrmVerifica"}));
        // Only the first 50 characters are compared, so the rest of the first summary may change
        // without breaking the test.
        QCOMPARE(seen.value(0).left(50), QStringLiteral("Archivi controllati: 1. Problemi trovati: 4. Le sc"));
        // The four problem lines are the date, two flags and the part record, in that order, so
        // the last line names the file.
        QCOMPARE(seen.value(1).split('\n').size(), 4);  // date, two flags, the partial record
        QVERIFY(seen.value(1).endsWith(sca + ": gli ultimi 10 byte non formano una scheda intera"));
        QCOMPARE(seen.value(2), QStringLiteral("Archivi controllati: 1. Nessun problema trovato."));
    }

    // The about window names the data folder, opens it on a click, and says
    // when the newest backup was made.
    void aboutWindowShowsTheDataFolderAndTheNewestBackup()
    {
        // With no Backup folder the label reports no copy at all.
        QDir(m_dir->filePath("Backup")).removeRecursively();
        {
            TfrmInfo info;
            QCOMPARE(info.lnkCartella->text(), QDir::toNativeSeparators(AppDir::path()));
            QCOMPARE(info.lblBackup->text(), QStringLiteral("Nessuna copia di sicurezza nella cartella Backup"));
            // The folder link is handed to the shell once, with the data folder in its text.
            QTest::mouseClick(info.lnkCartella, Qt::LeftButton);
            QCOMPARE(m_ui->shell->opened.size(), 1);
            QVERIFY2(m_ui->shell->opened.first().contains(AppDir::path()), qPrintable(m_ui->shell->opened.first()));
        }
        QVERIFY(QDir().mkpath(m_dir->filePath("Backup")));
        // The two zip files get modification times one day apart. The label shows the newer one in
        // dd/MM/yyyy and HH:mm form, 07/03/2025 at 18:30.
        const QDateTime older(QDate(2025, 3, 6), QTime(8, 5)), newer(QDate(2025, 3, 7), QTime(18, 30));
        for (const auto& [name, when] :
             {std::pair{"Norvalis_2025-03-07_fine.zip", newer}, std::pair{"Norvalis_2025-03-06.zip", older}}) {
            QFile zip(m_dir->filePath(QStringLiteral("Backup/") + name));
            QVERIFY(zip.open(QIODevice::WriteOnly));
            QVERIFY(zip.setFileTime(when, QFileDevice::FileModificationTime));
        }
        TfrmInfo info;
        QCOMPARE(info.lblBackup->text(), QStringLiteral("Ultima copia di sicurezza: 07/03/2025 alle 18:30"));
    }

    void helpWindow()
    {
        QStringList seen;
        // Records the title and the size of each help window. Only on the first opening, when two
        // entries have been recorded, does it take a screenshot and click the manual link.
        m_ui->onModal = [&seen](QDialog& d) {
            auto& help = static_cast<TfrmGuida&>(d);
            d.show();
            seen << help.lblTitolo->text();
            seen << QString::number(d.width()) + "x" + QString::number(d.height());
            if (seen.size() == 2) {
                shot(&d, "guida");
                QTest::mouseClick(help.lnkWeb, Qt::LeftButton);
            }
            // The help text is expected to contain the default password. The extra entry is added
            // only if it is missing, and that entry would make the comparison below fail.
            if (!help.txtGuida->toPlainText().contains("ravenquillotto"))
                seen << "no password in the text";
            return int(QDialog::Accepted);
        };
        // The manual comes with the program, whatever the data folder.
        const QString program = m_dir->filePath("programma/");
        QVERIFY(QDir().mkpath(program));
        AppDir::setProgramPath(program);
        writeFile(program + "Guida.pdf");
        writeFile(AppDir::filePath("Guida.pdf"));
        activate(frmAvvio);
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(frmAvvio->findChild<QToolButton*>("imgGuida"), Qt::LeftButton);
        // Both openings give the same title and a 676x598 window, so reopening the help window
        // does not change its size.
        QCOMPARE(seen,
                 (QStringList{"Uno sguardo a Norvalis 2.0.", "676x598", "Uno sguardo a Norvalis 2.0.", "676x598"}));
        // The shell gets the quoted path once, from the single link click, and the desktop gets
        // the matching file URL.
        QCOMPARE(m_ui->shell->opened, QStringList{"\"" + program + "Guida.pdf\""});
        QCOMPARE(m_ui->shell->urls, QList<QUrl>{QUrl::fromLocalFile(program + "Guida.pdf")});
        QVERIFY(m_ui->messages->shown.isEmpty());
        // The help text for the startup topic includes the default password.
        QVERIFY(HelpTexts::topic("avvio").body.contains(QStringLiteral("ravenquillotto")));
        // The one logo of the help band, the login and the printed sheets.
        QVERIFY(QFile::exists(QString::fromLatin1(InfoSheet::LogoResource)));
    }

    // A screen's style sheet holds in its own panels: the help window opened
    // from any screen has the title and the link it has from the main menu
    // (Arial 16 pt bold, Tahoma 14 pt), and the search dialogs' labels stay
    // bold.
    void dialogsKeepTheirOwnFonts()
    {
        QStringList faults;
        QList<QFont> help;  // title, then link, of each help window
        QStringList searches;
        // Every modal is rejected, so no search runs and no screen changes. Help windows supply
        // their title and link fonts; any other dialog is a search dialog, whose buddy labels must
        // be bold at 9 points.
        m_ui->onModal = [&](QDialog& d) {
            d.ensurePolished();
            if (auto* w = qobject_cast<TfrmGuida*>(&d)) {
                help << w->lblTitolo->font() << w->lnkWeb->font();
                return int(QDialog::Rejected);
            }
            searches << QString::fromLatin1(d.metaObject()->className());
            for (QLabel* label : d.findChildren<QLabel*>())
                if (label->buddy() && !(label->font().bold() && label->font().pointSize() == 9))
                    faults << searches.last() + ": " + label->text();
            return int(QDialog::Rejected);
        };
        // A failed QVERIFY2 returns from this lambda only; click() uses the button it was given.
        const auto press = [](QWidget* screen, const char* name) {
            auto* button = screen->findChild<QAbstractButton*>(QLatin1String(name));
            QVERIFY2(button, name);
            button->click();
        };
        activate(frmAvvio);
        press(frmAvvio, "imgGuida");
        // The main menu's help window sets the reference fonts: a 16-point bold title and a
        // 14-point underlined link.
        QCOMPARE(help.size(), 2);
        const QFont title = help.at(0);
        const QFont link = help.at(1);
        QCOMPARE(title.pointSize(), 16);
        QVERIFY(title.bold());
        QCOMPARE(link.pointSize(), 14);
        QVERIFY(link.underline());

        // frmScadenzario appears twice because it has two help buttons, and only the second row
        // also opens its search. frmTessere has no search, and frmTessera's search opens the
        // member search.
        const std::tuple<QWidget*, const char*, const char*> screens[] = {
            {frmAnagrafica, "cmdGuida", "cmdTrova"},  {frmScadenzario, "imgGuida", nullptr},
            {frmScadenzario, "cmdGuida", "cmdTrova"}, {frmOrari, "btnGuida", "btnTrova"},
            {frmTurni, "btnGuida", "btnTrova"},       {frmSettimanale, "btnGuida", "btnTrova"},
            {frmTessera, "imgGuida", "cmdTrova"},     {frmTessere, "imgGuida", nullptr}};
        // Help fonts are compared whole, not just by size, so any difference in family, weight or
        // underline fails with the button's name.
        for (const auto& [screen, guide, search] : screens) {
            help.clear();
            press(screen, guide);
            QCOMPARE(help.size(), 2);
            QVERIFY2(help.at(0) == title, guide);
            QVERIFY2(help.at(1) == link, guide);
            if (search)
                press(screen, search);
        }
        QCOMPARE(searches, (QStringList{"TfrmTrovaAnagrafica", "TfrmTrovaScadenzario", "TfrmTrovaOrari",
                                        "TfrmTrovaTurni", "TfrmTrovaSet", "TfrmTrovaAnagrafica"}));
        // All labels that broke the rule are joined into one string, so a failure lists every
        // offending label at once.
        QCOMPARE(faults.join("\n"), QString());
    }

    void shellFailuresAreReported()
    {
        // A missing manual is not handed to the shell.
        QVERIFY(QDir().mkpath(m_dir->filePath("vuota")));
        AppDir::setProgramPath(m_dir->filePath("vuota"));
        TfrmGuida help;
        QTest::mouseClick(help.lnkWeb, Qt::LeftButton);
        // A missing file is reported before the shell is called: nothing reaches it, and one
        // Warning names the full path.
        QVERIFY(m_ui->shell->opened.isEmpty());
        const QString manual = m_dir->filePath("vuota/Guida.pdf");
        QCOMPARE(m_ui->messages->texts(),
                 QStringList{"Attenzione: impossibile aprire il file \"" + manual + "\": il file non esiste."});
        QCOMPARE(m_ui->messages->shown.first().kind, MessageKind::Warning);

        // A shell with no program for it: the warning names what it was.
        m_ui->messages->shown.clear();
        // With fails set, the shell still receives each request, since three are recorded. The
        // failure then turns into one warning per target that names it and ends with the same
        // installation hint.
        m_ui->shell->fails = true;
        writeFile(manual);
        QVERIFY(!TMisc::Open(ShellOpen::file(manual)));
        QVERIFY(!TMisc::Open(ShellOpen::mail("rossi@example.it", {{"subject", "Rinnovo tessera"}})));
        QVERIFY(!TMisc::Open("https://www.norvalis.it"));
        const QString hint = "\r\n\r\nVerificare che nel sistema sia installato un programma adatto.";
        QCOMPARE(m_ui->messages->texts(),
                 (QStringList{"Attenzione: impossibile aprire il file \"" + manual + "\"." + hint,
                              "Attenzione: impossibile preparare il messaggio di posta elettronica per "
                              "rossi@example.it."
                                  + hint,
                              "Attenzione: impossibile aprire l'indirizzo https://www.norvalis.it." + hint}));
        QCOMPARE(m_ui->shell->opened.size(), 3);
        m_ui->shell->fails = false;
        QVERIFY(TMisc::Open(ShellOpen::file(manual)));
        // Once the shell succeeds again, the count stays at three, so a successful open shows
        // nothing.
        QCOMPARE(m_ui->messages->shown.size(), 3);
    }

    void yearChooser()
    {
        // The default year comes from Clock when the window is activated: the last second of 2025
        // gives 2025, and the first second of 2026 gives 2026.
        Clock::set(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)));
        activate(frmMenuRegistro);
        QCOMPARE(frmMenuRegistro->txtAnnoFatture->text(), QStringLiteral("2025"));
        // lblMemory tells which path the chooser last took; it reads "avvio" before any archive is
        // chosen.
        QCOMPARE(frmMenuRegistro->lblMemory->text(), QStringLiteral("avvio"));
        QVERIFY(frmMenuRegistro->txtAnnoFatture->hasFocus());
        shot(frmMenuRegistro, "menuregistro");
        frmMenuRegistro->close();

        Clock::set(QDateTime(QDate(2026, 1, 1), QTime(0, 0, 1)));
        activate(frmMenuRegistro);
        QCOMPARE(frmMenuRegistro->txtAnnoFatture->text(), QStringLiteral("2026"));
        QCOMPARE(frmMenuRegistro->txtAnnoSet->text(), QStringLiteral("2026"));

        // Only digits get in; Tab is discarded too.
        QLineEdit* year = frmMenuRegistro->txtAnnoFatture;
        // Two backspaces cut "2026" to "20". The letters, the dash, the blank and Tab are all
        // discarded, and the focus stays in the field.
        QTest::keyClick(year, Qt::Key_Backspace);
        QTest::keyClick(year, Qt::Key_Backspace);
        QTest::keyClicks(year, "a-b ");
        QTest::keyClick(year, Qt::Key_Tab);
        QCOMPARE(year->text(), QStringLiteral("20"));
        QVERIFY(year->hasFocus());
        QTest::keyClicks(year, "2");
        // Return moves the focus to the open button instead of pressing it, so "202" is checked
        // only when the button is clicked.
        QTest::keyClick(year, Qt::Key_Return);
        QVERIFY(frmMenuRegistro->btnApriFatture->hasFocus());
        QTest::mouseClick(frmMenuRegistro->btnApriFatture, Qt::LeftButton);
        // Three digits are refused with a Warning. The focus goes back to the year and the window
        // stays open.
        QCOMPARE(m_ui->messages->texts(), QStringList{"Attenzione: indicare l'anno solare utilizzando quattro cifre."});
        QCOMPARE(m_ui->messages->shown.first().kind, MessageKind::Warning);
        QVERIFY(year->hasFocus());
        QVERIFY(frmMenuRegistro->isVisible());

        QTest::keyClicks(year, "4");
        QTest::mouseClick(frmMenuRegistro->btnApriFatture, Qt::LeftButton);
        QCOMPARE(frmMenuRegistro->lblMemory->text(), QStringLiteral("registro"));
        // The archive path is the data folder path with the year and extension appended. The
        // caption ends with the chosen year.
        QCOMPARE(frmMenuRegistro->chosenArchive(), AppDir::path() + "2024.ore");
        QCOMPARE(frmMenuRegistro->chosenCaption(), QStringLiteral(" Norvalis 2.0 - Programmazione turni anno 2024"));
        QVERIFY(!frmMenuRegistro->isVisible());
        // Opening the hours register hides the chooser and shows the menu again.
        QVERIFY(frmAvvio->isVisible());  // until the shift screens exist

        activate(frmMenuRegistro);
        // The weekly button reads its own field, still at 2026, and opens frmSettimanale on that
        // year's .set archive with the year in its title.
        QTest::mouseClick(frmMenuRegistro->btnApriAnnoSet, Qt::LeftButton);
        QCOMPARE(frmMenuRegistro->lblMemory->text(), QStringLiteral("settimanale"));
        QCOMPARE(frmMenuRegistro->chosenArchive(), AppDir::path() + "2026.set");
        QVERIFY(frmSettimanale->isVisible());
        QCOMPARE(frmSettimanale->archivePath(), AppDir::path() + "2026.set");
        QCOMPARE(frmSettimanale->windowTitle(), QStringLiteral(" Norvalis 2.0 - Programmazione turni anno 2026"));
        frmSettimanale->close();
    }

    void yearFieldsTakeOnlyDigitsHoweverTheyArrive()
    {
        activate(frmMenuRegistro);
        // Both year fields share the same rules. The three strings are the text already in the
        // field, the text that arrives, and the text expected afterwards. For example, "20" with
        // "24" arriving gives "2024".
        for (QLineEdit* year : {frmMenuRegistro->txtAnnoFatture, frmMenuRegistro->txtAnnoSet}) {
            for (const char* refused : {"x9", "../x", "20 6"})
                checkArrivals(year, "", refused, "");
            checkArrivals(year, "", "2024", "2024");
            checkArrivals(year, "20", "x", "20");
            checkArrivals(year, "20", "24", "2024");
            // Too long for what is left: refused whole, never cut to fit ("2020").
            checkArrivals(year, "20", "20 6", "20");
            // "20" plus "2026" would be six digits, more than a year holds, so nothing is inserted
            // rather than part of it.
            checkArrivals(year, "20", "2026", "20");
        }
    }

    void aYearOfAnotherFormOpensNoArchive()
    {
        // What the fields no longer let in is refused again when the archive is named.
        activate(frmMenuRegistro);
        // setText skips the input filter, so these values get into the field, and the open buttons
        // must still refuse them. " 202" is trimmed to three digits, which is still refused.
        for (const char* year : {"../x", "20 6", "x9", " 202"}) {
            for (QPushButton* open : {frmMenuRegistro->btnApriFatture, frmMenuRegistro->btnApriAnnoSet}) {
                m_ui->messages->shown.clear();
                // Both fields are set, so each button meets the same bad value whichever field it
                // reads.
                frmMenuRegistro->txtAnnoFatture->setText(year);
                frmMenuRegistro->txtAnnoSet->setText(year);
                QTest::mouseClick(open, Qt::LeftButton);
                QCOMPARE(m_ui->messages->texts(),
                         QStringList{"Attenzione: indicare l'anno solare utilizzando quattro cifre."});
                QVERIFY(frmMenuRegistro->isVisible());
                QCOMPARE(frmMenuRegistro->lblMemory->text(), QStringLiteral("avvio"));
            }
            // Checks the trimmed name, the one most likely to be created, for each extension.
            for (const char* extension : {".ore", ".set"})
                QVERIFY(!QFileInfo::exists(AppDir::filePath(QString(year).trimmed() + extension)));
        }
        // No .ore or .set file exists in the data folder at all, so no refused year created an
        // archive under any name.
        QCOMPARE(QDir(AppDir::path()).entryList({"*.ore", "*.set"}), QStringList());
    }

    void datePicker()
    {
        // The member screen's expiry field receives the date of "datascade".
        QWidget& screen = *frmAnagrafica;
        // The picker finds its target through the caller code, and "datascade" goes to this field
        // of the member screen.
        QLineEdit* expiry = frmAnagrafica->field("DataScade");
        screen.show();

        // The picker selects Clock's date when it is constructed. The last picker, built after
        // Clock moves to 6 March, selects the new day.
        Clock::set(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
        {
            TfrmCalendario picker(&screen);
            QCOMPARE(picker.calAppuntamenti->selectedDate(), QDate(2025, 3, 5));
            picker.setCallerCode("datascade");
            picker.show();
            shot(&picker, "calendario");
            QTest::mouseClick(picker.btnImportaData, Qt::LeftButton);
            // The date arrives as dd/MM/yyyy, and the picker closes with Accepted.
            QCOMPARE(expiry->text(), QStringLiteral("05/03/2025"));
            QCOMPARE(picker.result(), int(QDialog::Accepted));
        }
        {
            expiry->clear();
            TfrmCalendario picker(&screen);
            picker.setCallerCode("scadenza");  // no screen uses it
            picker.show();
            // An unknown caller code makes the import do nothing: the picker stays open and the
            // field stays empty. Only "Annulla" closes it.
            QTest::mouseClick(picker.btnImportaData, Qt::LeftButton);
            QVERIFY(picker.isVisible());
            QVERIFY(expiry->text().isEmpty());
            QTest::mouseClick(picker.btnAnnulla, Qt::LeftButton);
            QVERIFY(!picker.isVisible());
            QVERIFY(expiry->text().isEmpty());
        }
        Clock::set(QDateTime(QDate(2025, 3, 6), QTime(10, 0)));
        TfrmCalendario again(&screen);
        QCOMPARE(again.calAppuntamenti->selectedDate(), QDate(2025, 3, 6));
    }

    void hintBarAndEnterChain()
    {
        // The screen is built from plain widgets so that HintBar and EnterChain are tested without
        // any program window.
        QWidget screen;
        auto* panInfo = new QLabel("Pronto.", &screen);
        auto* first = new QLineEdit(&screen);
        first->setObjectName("txtUno");
        auto* second = new QLineEdit(&screen);
        second->setObjectName("txtDue");
        second->move(0, 40);
        panInfo->move(0, 100);
        screen.resize(300, 200);
        auto* hints = new HintBar(panInfo, &screen);
        hints->add({{"txtUno", "Primo campo."}, {"txtDue", "Secondo campo."}});
        EnterChain::install(&screen, {"txtUno", "txtDue"});
        // The hint bar leaves the label's own text in place until the mouse first rests on a named
        // widget.
        QCOMPARE(panInfo->text(), QStringLiteral("Pronto."));  // the design-time text first
        activate(&screen);

        QTest::mouseMove(second, QPoint(5, 5));
        QCOMPARE(panInfo->text(), QStringLiteral("Secondo campo."));
        // The point (250, 180) is inside the screen but outside both fields. Moving there clears
        // the hint rather than restoring the starting text.
        QMouseEvent move(QEvent::MouseMove, QPointF(250, 180), QPointF(250, 180), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&screen, &move);
        QVERIFY(panInfo->text().isEmpty());

        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        QVERIFY(second->hasFocus());
        // The keypad Enter key advances the chain like Return, and from the last field it wraps to
        // the first.
        QTest::keyClick(second, Qt::Key_Enter);
        QVERIFY(first->hasFocus());
        // A name that matches no child widget throws std::invalid_argument from install.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, EnterChain::install(&screen, {"txtTre"}));
    }

    void shellTargets_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QUrl>("url");
        // A quoted command is a local path: the quotes are removed, and blanks inside the path
        // stay in the file URL.
        QTest::newRow("quoted file") << "\"/opt/norvalis/Guida.pdf\"" << QUrl::fromLocalFile("/opt/norvalis/Guida.pdf");
        QTest::newRow("file with blanks") << "\"/home/a b/Documenti_Allegati/x y.pdf\""
                                          << QUrl::fromLocalFile("/home/a b/Documenti_Allegati/x y.pdf");
        // An unquoted web address passes through unchanged as the URL.
        QTest::newRow("web") << "https://www.norvalis.it" << QUrl("https://www.norvalis.it");
    }
    void shellTargets()
    {
        QFETCH(QString, command);
        QFETCH(QUrl, url);
        QCOMPARE(ShellOpen::urlFor(command), url);
    }

    void mailLinksReachTheMailProgramWhole_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("body");
        QTest::newRow("plain") << "rossi@example.it"
                               << QString::fromUtf8("Gentilissimo Sig. Rossi & Figli, tessera n. 12/A+, città.");
        // Each row puts URL-special characters in the address or body: a query, a second
        // recipient, extra headers, a fragment or a percent sign. None of these may change the
        // recipients or headers the desktop receives.
        QTest::newRow("headers in the address") << "x@y?attach=/etc/passwd&bcc=z"
                                                << "Gentilissimo Sig. Rossi";
        QTest::newRow("second recipient") << "x@y,spia@altrove.it"
                                          << "a";
        QTest::newRow("headers in the body") << "rossi@example.it"
                                             << "ciao&bcc=spia@altrove.it&to=altro@x.it";
        QTest::newRow("fragment and percent") << "x@y#frammento%41"
                                              << "100% #1";
    }
    void mailLinksReachTheMailProgramWhole()
    {
        QFETCH(QString, address);
        QFETCH(QString, body);
        const ShellOpen::Target mail = ShellOpen::mail(address, {{"subject", "Rinnovo tessera"}, {"body", body}});
        // The command reads as the link is written...
        QCOMPARE(mail.command, "\"mailto:" + address + "?subject=Rinnovo tessera&body=" + body + "\"");
        // ...and the desktop gets one recipient, the whole address, and the two headers.
        const QUrl& url = mail.url;
        QVERIFY(url.isValid());
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        // The decoded path equals the whole address, so characters such as ',', '?', '#' and '%'
        // stay part of that one recipient.
        QCOMPARE(url.path(QUrl::FullyDecoded), address);
        QVERIFY(!url.hasFragment());
        // With scheme and query removed, the encoded recipient holds no raw comma, question mark
        // or ampersand, which a mail program could read as a second recipient or extra headers.
        const QByteArray recipients = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveQuery);
        QVERIFY2(!recipients.contains(',') && !recipients.contains('?') && !recipients.contains('&'),
                 recipients.constData());
        const QUrlQuery query(url);
        QCOMPARE(query.queryItems(QUrl::FullyDecoded),
                 (QList<std::pair<QString, QString>>{{"subject", "Rinnovo tessera"}, {"body", body}}));
        // Blanks are always encoded, so the encoded link never holds a raw space.
        QVERIFY(!url.toEncoded().contains(' '));

        // With no headers given, the URL has no query part, not even an empty one.
        const QUrl plain = ShellOpen::mail(address).url;
        QCOMPARE(plain.path(QUrl::FullyDecoded), address);
        QVERIFY(!plain.hasQuery());
    }

    void fileFiltersForTheDesktop()
    {
        // Patterns separated by "; " become space-separated, the form Qt dialogs expect, and "*.*"
        // becomes "*" so that files with no extension are listed too.
        QCOMPARE(FileFilters::forDesktop("Immagine JPEG (*.jpg; *.jpeg);;Immagine Bitmap (*.bmp)"),
                 QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"));
        QCOMPARE(FileFilters::forDesktop("Tutti i file (*.*)"), QStringLiteral("Tutti i file (*)"));
        QCOMPARE(FileFilters::forDesktop("File Jpeg (*.jpg)"), QStringLiteral("File Jpeg (*.jpg)"));
    }

    void strictDates_data()
    {
        // Only the exact dd/MM/yyyy form with a real calendar day counts: leading zeros are
        // required, and blanks or dashes are refused.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "05/03/2025" << true;
        QTest::newRow("leap day") << "29/02/2024" << true;
        QTest::newRow("no such day") << "31/02/2024" << false;
        QTest::newRow("not a leap year") << "29/02/2023" << false;
        QTest::newRow("short form") << "5/3/2025" << false;
        QTest::newRow("blank") << " 05/03/2025" << false;
        QTest::newRow("dashes") << "05-03-2025" << false;
    }
    void strictDates()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(Dates::isDate(text), valid);
        // A valid date formats back to the same text, so parsing and formatting match for every
        // accepted value.
        if (valid)
            QCOMPARE(Dates::format(*Dates::parse(text)), text);
        // The default locale in these tests uses a decimal comma.
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
