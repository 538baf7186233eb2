/*
 * Builds the password change window: three masked fields for the old password, the new one and its
 * confirmation, with OK enabled only while all three hold non-blank text. OK passes the three
 * texts to PasswordFile::change and reacts to the result it returns. Every close, by OK, Chiudi or
 * Escape, calls back frmPassword when it exists. Each show clears the fields and starts on the old
 * password.
 */
#include "app/frmcambiapassword.h"

#include "kit/actions.h"
#include "storage/dates.h"
#include "storage/password.h"
#include "kit/formkit.h"
#include "app/frmpassword.h"
#include "app/testmode.h"
#include "kit/services.h"
#include "app/windows.h"
#include "storage/appdir.h"
#include "storage/textfield.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

TfrmCambiaPassword::TfrmCambiaPassword(QWidget* parent) : QWidget(parent)
{
    prepareWindow(this, QStringLiteral(" Cambia password"), Frame::NoBorderIcons);

    auto* top = new QLabel(this);
    setPictureWhenShown(top, QStringLiteral(":/icons/password.svg"), QSize(64, 64));
    top->setAlignment(Qt::AlignCenter);
    auto* heading = new QLabel(QStringLiteral("Modifica della password di accesso"), this);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(QFont(QStringLiteral("Arial"), 13, QFont::Bold));
    heading->setStyleSheet(QStringLiteral("color: #1F4E79;"));

    const QFont fieldFont(QStringLiteral("Verdana"), 14, QFont::Bold);
    // Every field gets the same font and echo mode and two update paths for OK: textChanged, and
    // key release through the event filter.
    const auto makeField = [this, &fieldFont](const char* name) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QLatin1String(name));
        field->setEchoMode(QLineEdit::Password);
        field->setFont(fieldFont);
        field->setMinimumHeight(34);
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, &TfrmCambiaPassword::updateOK);
        return field;
    };
    txtPasswordOld = makeField("txtPasswordOld");
    txtPasswordNew = makeField("txtPasswordNew");
    txtConferma = makeField("txtConferma");

    auto* form = new QFormLayout;
    form->setHorizontalSpacing(16);
    form->setVerticalSpacing(14);
    form->addRow(QStringLiteral("Vecchia password:"), txtPasswordOld);
    form->addRow(QStringLiteral("Nuova password:"), txtPasswordNew);
    form->addRow(QStringLiteral("Conferma nuova password:"), txtConferma);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // OK starts disabled, which matches what updateOK gives for three empty fields.
    cmdOK->setEnabled(false);
    cmdEsci = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdOK, cmdEsci}) {
        b->setMinimumSize(96, 32);
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 18, 28, 18);
    layout->setSpacing(12);
    layout->addWidget(top);
    layout->addWidget(heading);
    layout->addSpacing(6);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setFixedSize(520, 380);

    FocusHighlight::attach(txtPasswordOld, QStringLiteral("PasswordOld"));
    FocusHighlight::attach(txtPasswordNew, QStringLiteral("PasswordNew"));
    FocusHighlight::attach(txtConferma, QStringLiteral("Conferma"));
    // Enter goes round the three fields and never presses OK.
    EnterChain::install(this, {QStringLiteral("txtPasswordOld"), QStringLiteral("txtPasswordNew"),
                               QStringLiteral("txtConferma")});

    Actions::onClick(cmdOK, this, &TfrmCambiaPassword::cmdOKClick);
    Actions::onClick(cmdEsci, this, [this] { close(); });
    // Escape is "Chiudi", as in every small window of the program.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, cmdEsci, &QPushButton::click);
    cmdEsci->setToolTip(QStringLiteral("Chiudi (Esc)"));
}

void TfrmCambiaPassword::updateOK()
{
    // OK is enabled only when each of the three fields holds something besides blanks; a single
    // blank field keeps it off.
    cmdOK->setEnabled(!TextField::trimmed(txtPasswordOld->text()).isEmpty()
                      && !TextField::trimmed(txtPasswordNew->text()).isEmpty()
                      && !TextField::trimmed(txtConferma->text()).isEmpty());
}

void TfrmCambiaPassword::cmdOKClick()
{
    // In test mode nothing is changed: the refusal message is shown and the fields stay as typed.
    if (TestMode::active()) {
        Ui::information(this, TestMode::PasswordChangeRefused);
        return;
    }
    PasswordFile::ChangeResult result;
    // Any std::exception from the change ends in the same failure message, with the fields left as
    // they are.
    try {
        result = PasswordFile::change(AppDir::filePath(QLatin1String(PasswordFile::FileName)), txtPasswordOld->text(),
                                      txtPasswordNew->text(), txtConferma->text());
    } catch (const std::exception&) {
        Ui::information(this, PasswordFile::ChangeFailureMessage);
        return;
    }
    // This is shared by the two results that reject the new password: the old one stays, the new
    // one and the confirmation are cleared, and typing resumes in the new field.
    const auto typeNewAgain = [this] {
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus();
    };
    // Of the four cases, only Changed closes the window; the others keep it open for another try.
    switch (result) {
    case PasswordFile::ChangeResult::WrongOld:
        Ui::information(this, PasswordFile::WrongOldMessage);
        // For a wrong old password only that field is cleared, and the new password and
        // confirmation stay typed.
        txtPasswordOld->clear();
        txtPasswordOld->setFocus();
        return;
    case PasswordFile::ChangeResult::NotConfirmed:
        Ui::information(this, PasswordFile::NotConfirmedMessage);
        typeNewAgain();
        return;
    case PasswordFile::ChangeResult::NotStorable:
        Ui::warning(this, PasswordFile::NotStorableMessage);
        typeNewAgain();
        return;
    case PasswordFile::ChangeResult::Changed:
        Ui::information(this, PasswordFile::ChangedMessage);
        close();
        return;
    }
}

void TfrmCambiaPassword::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The fields are cleared on each show, so a password typed before a close never reappears.
    // Clearing also fires textChanged, which disables OK again.
    centre(this);
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::closeEvent(QCloseEvent* event)
{
    event->accept();
    // This runs on every close, successful or not, so the login window is always told that the
    // change window is gone, provided frmPassword exists.
    if (frmPassword)
        frmPassword->returnFromPasswordChange();
}

bool TfrmCambiaPassword::eventFilter(QObject* watched, QEvent* event)
{
    // The filter only refreshes OK and returns the base result, so no key is consumed.
    if (event->type() == QEvent::KeyRelease
        && (watched == txtPasswordOld || watched == txtPasswordNew || watched == txtConferma))
        updateOK();
    return QWidget::eventFilter(watched, event);
}
