/*
 * A login window that checks a typed password against the password file in the data folder. The OK
 * button stays greyed out until the field holds text. Pressing OK, or Enter in the field, runs
 * cmdOKClick. On a match it may offer to make the data folder private, then shows frmAvvio and
 * hides itself. On a mismatch it reports the error, clears the field and puts the focus back in
 * it. The window refuses every close except the one started by "Esci", which sets m_leaving and
 * then quits the application.
 */
#include "app/frmpassword.h"

#include "datafolder/folderprivacy.h"
#include "kit/actions.h"
#include "storage/dates.h"
#include "storage/password.h"
#include "kit/formkit.h"
#include "app/frmavvio.h"
#include "app/frmcambiapassword.h"
#include "kit/services.h"
#include "app/windows.h"
#include "output/infosheet.h"
#include "storage/appdir.h"
#include "storage/textfield.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPassword::TfrmPassword(QWidget* parent) : QWidget(parent)
{
    prepareWindow(this, QStringLiteral(" Norvalis 2.0 - Accesso"), Frame::NoBorderIcons);

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(picture(QString::fromLatin1(InfoSheet::LogoResource), QSize(360, 108)));
    logo->setAlignment(Qt::AlignCenter);

    auto* prompt = new QLabel(QStringLiteral("Immetti la password e premi OK."), this);
    prompt->setAlignment(Qt::AlignCenter);
    QFont promptFont(QStringLiteral("Verdana"), 11);
    prompt->setFont(promptFont);

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    QFont fieldFont(QStringLiteral("Verdana"), 14, QFont::Bold);
    txtPassword->setFont(fieldFont);
    txtPassword->setAlignment(Qt::AlignCenter);
    txtPassword->setMinimumHeight(36);
    txtPassword->installEventFilter(this);
    // The prompt above says what to type; a screen reader names the field by it.
    txtPassword->setAccessibleName(QStringLiteral("Password"));
    txtPassword->setAccessibleDescription(prompt->text());

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // OK starts disabled because the field starts empty; updateOK turns it on only once the field
    // holds something that survives trimming.
    cmdOK->setEnabled(false);
    cmdEsci = new QPushButton(QStringLiteral("Esci"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    btnCambiaPassword = new QPushButton(QStringLiteral("Cambia password"), this);
    btnCambiaPassword->setObjectName(QStringLiteral("btnCambiaPassword"));
    btnCambiaPassword->setIcon(QIcon(picture(QStringLiteral(":/icons/password.svg"), QSize(20, 20))));
    for (QPushButton* b : {cmdOK, cmdEsci, btnCambiaPassword})
        b->setMinimumHeight(32);

    auto* fieldRow = new QHBoxLayout;
    fieldRow->addStretch();
    fieldRow->addWidget(txtPassword, 4);
    fieldRow->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnCambiaPassword);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdEsci);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 20, 28, 20);
    layout->setSpacing(14);
    layout->addWidget(logo);
    layout->addWidget(prompt);
    layout->addLayout(fieldRow);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setFixedSize(480, 330);
    FocusHighlight::attach(txtPassword, QStringLiteral("Password"));

    // textChanged also fires for programmatic changes, so the clear() after a wrong password, or
    // in returnFromPasswordChange, disables OK again.
    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::updateOK);
    Actions::onClick(cmdOK, this, &TfrmPassword::cmdOKClick);
    Actions::onClick(cmdEsci, this, &TfrmPassword::cmdEsciClick);
    Actions::onClick(btnCambiaPassword, this, &TfrmPassword::btnCambiaPasswordClick);
}

void TfrmPassword::updateOK()
{
    // Only the enabling test uses the trimmed text; cmdOKClick hands PasswordFile::matches the
    // field's text exactly as typed.
    cmdOK->setEnabled(!TextField::trimmed(txtPassword->text()).isEmpty());
}

void TfrmPassword::cmdOKClick()
{
    bool accepted = false;
    // A read failure returns before the wrong-password branch, so an unreadable file is never
    // reported as a wrong password, and the typed text stays in the field.
    try {
        accepted = PasswordFile::matches(AppDir::filePath(QLatin1String(PasswordFile::FileName)), txtPassword->text());
    } catch (const std::exception&) {
        Ui::information(this, PasswordFile::ReadFailureMessage);
        return;
    }
    if (accepted) {
        // The folder question comes before the main menu is shown, while the login window is still
        // on screen to parent the dialogs.
        askToMakeFolderPrivate();
        frmAvvio->show();
        hide();
        return;
    }
    Ui::information(this, PasswordFile::WrongPasswordMessage);
    txtPassword->clear();
    txtPassword->setFocus();
}

// Asks only when FolderPrivacy::shouldAsk says so. "Yes" tries makePrivate and shows its message
// on failure. "No" goes to keepShared, and a failure to record that answer is reported together
// with the settings file's name.
void TfrmPassword::askToMakeFolderPrivate()
{
    const QString folder = AppDir::path();
    if (!FolderPrivacy::shouldAsk(folder))
        return;
    QString message;
    if (Ui::question(this, FolderPrivacy::question(folder))) {
        if (!FolderPrivacy::makePrivate(folder, &message))
            Ui::warning(this, message);
    } else if (!FolderPrivacy::keepShared(folder, &message)) {
        Ui::warning(this, QStringLiteral("Non \u00E8 stato possibile ricordare la risposta in %1: %2")
                              .arg(FolderPrivacy::SettingsFileName, message));
    }
}

void TfrmPassword::cmdEsciClick()
{
    // Must be set before close(), since closeEvent accepts only when it is true.
    m_leaving = true;
    close();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    // The login hides while the change window is up; returnFromPasswordChange is the way back.
    frmCambiaPassword->show();
    hide();
}

void TfrmPassword::returnFromPasswordChange()
{
    // Clearing leaves no old text behind and, through textChanged, disables OK again.
    txtPassword->clear();
    show();
    activateWindow();
    txtPassword->setFocus();
}

void TfrmPassword::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Re-centred on every show, including the return from the password change.
    centre(this);
    txtPassword->setFocus();
}

void TfrmPassword::closeEvent(QCloseEvent* event)
{
    // The window asks for no close button; a window manager that shows one
    // anyway (or closes on Alt+F4) is refused: only "Esci" ends the program.
    if (!m_leaving) {
        event->ignore();
        return;
    }
    event->accept();
    QApplication::quit();
}

bool TfrmPassword::eventFilter(QObject* watched, QEvent* event)
{
    // Only the password field is watched, because the filter is installed on it alone in the
    // constructor.
    if (watched == txtPassword) {
        // Also refreshes OK after each key release, on top of the textChanged connection.
        if (event->type() == QEvent::KeyRelease)
            updateOK();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return and Enter are always consumed (true), even on an empty field, so they never
            // reach the field or a default button; the check runs only when the trimmed text is
            // non-empty.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (!TextField::trimmed(txtPassword->text()).isEmpty())
                    Actions::run([this] { cmdOKClick(); });
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
