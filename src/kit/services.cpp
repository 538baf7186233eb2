/*
 * Routes every message box, file dialog, shell open, print, sound and modal dialog through one
 * replaceable service each. Each service lives in a function-local unique_ptr slot. The Services
 * getters fill an empty slot with the desktop implementation on first use, and the setters swap in
 * another. Passing nullptr to a setter makes the next getter call rebuild the desktop one. The Ui
 * helpers fix the icon, title and buttons of each kind of box and reduce the answer to what the
 * caller needs.
 */
#include "kit/services.h"

#include "kit/mediaplayer.h"
#include "kit/reportprint.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

// Shows one QMessageBox per call and turns the clicked button into a MessageAnswer; the kind only
// picks icon and title, while the buttons value picks the buttons and how the answer is read.
class DesktopMessages : public MessageService {
public:
    MessageAnswer show(QWidget* parent, MessageKind kind, const QString& text, MessageButtons buttons) override
    {
        QMessageBox box(parent);
        switch (kind) {
        case MessageKind::Warning:
            box.setIcon(QMessageBox::Warning);
            box.setWindowTitle(QStringLiteral("Avviso"));
            break;
        case MessageKind::Error:
            box.setIcon(QMessageBox::Critical);
            box.setWindowTitle(QStringLiteral("Errore"));
            break;
        case MessageKind::Information:
            box.setIcon(QMessageBox::Information);
            box.setWindowTitle(QStringLiteral("Informazione"));
            break;
        case MessageKind::Question:
            box.setIcon(QMessageBox::Question);
            box.setWindowTitle(QStringLiteral("Conferma"));
            break;
        case MessageKind::Plain: box.setWindowTitle(QStringLiteral("Norvalis 2.0")); break;
        }
        // Texts arrive with Windows line breaks (CR LF, or LF CR): show each break once.
        QString shown = text;
        // For example "A\r\n\r\nB" becomes "A\n\nB", keeping the blank line, and "A\n\rB" becomes
        // "A\nB"; any CR still left on its own is then dropped.
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1String("\n\r"), QLatin1String("\n"));
        shown.remove(QLatin1Char('\r'));
        box.setText(shown);
        QPushButton* first = nullptr;
        QPushButton* second = nullptr;
        QPushButton* discard = nullptr;
        switch (buttons) {
        case MessageButtons::OkCancel:
            first = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            second = box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
            break;
        case MessageButtons::Ok: first = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole); break;
        case MessageButtons::YesNo:
            first = box.addButton(QStringLiteral("Sì"), QMessageBox::YesRole);
            second = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
            break;
        case MessageButtons::SaveDiscardCancel:
            first = box.addButton(QStringLiteral("Salva"), QMessageBox::AcceptRole);
            discard = box.addButton(QStringLiteral("Non salvare"), QMessageBox::DestructiveRole);
            second = box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
            break;
        }
        // Enter presses the first button added (OK, Sì or Salva), and Escape presses the second
        // (Annulla or No) where there is one, so Escape on the save question answers Cancel.
        box.setDefaultButton(first);
        if (second)
            box.setEscapeButton(second);
        box.exec();
        // Any button but the first reads as the negative answer: Cancel or No, or, for the save
        // question, Discard only when "Non salvare" was the one clicked.
        const bool firstPressed = box.clickedButton() == first;
        if (buttons == MessageButtons::SaveDiscardCancel)
            return firstPressed                                ? MessageAnswer::Save
                   : box.clickedButton() == discard && discard ? MessageAnswer::Discard
                                                               : MessageAnswer::Cancel;
        if (buttons == MessageButtons::YesNo)
            return firstPressed ? MessageAnswer::Yes : MessageAnswer::No;
        return firstPressed ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
};

class DesktopFileDialogs : public FileDialogService {
public:
    QString openFile(QWidget* parent, const QString& title, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, title, QString(), FileFilters::forDesktop(filter));
    }

    QString saveFile(QWidget* parent, const QString& title, const QString& filter, const QString& proposedName,
                     const QString& defaultExtension) override
    {
        // A QFileDialog instance instead of the static getter, so the default suffix, the proposed
        // name and the no-overwrite option can be set; a name typed without an extension gets
        // defaultExtension added.
        QFileDialog dialog(parent, title, QString(), FileFilters::forDesktop(filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultExtension);
        dialog.selectFile(proposedName);
        // The program asks its own overwrite questions where it needs them.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // Cancelling, or accepting with no file selected, yields the empty string that callers
        // take as cancel.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }
};

class DesktopShell : public ShellService {
public:
    bool open(const ShellOpen::Target& target) override { return QDesktopServices::openUrl(target.url); }
};

// A function-local static exists from its first use, whatever the order of static initialisation,
// and stays empty until a getter or setter fills it.
std::unique_ptr<MessageService>& messageSlot()
{
    static std::unique_ptr<MessageService> s;
    return s;
}
std::unique_ptr<FileDialogService>& fileDialogSlot()
{
    static std::unique_ptr<FileDialogService> s;
    return s;
}
std::unique_ptr<ShellService>& shellSlot()
{
    static std::unique_ptr<ShellService> s;
    return s;
}
std::unique_ptr<PrintService>& printSlot()
{
    static std::unique_ptr<PrintService> s;
    return s;
}
std::unique_ptr<MediaPlayer>& mediaPlayerSlot()
{
    static std::unique_ptr<MediaPlayer> s;
    return s;
}
std::function<int(QDialog&)>& modalRunner()
{
    static std::function<int(QDialog&)> runner;
    return runner;
}

// Builds Production only when the slot is empty, so a double installed by a test is kept, and a
// slot reset to nullptr is refilled on the next call.
template <typename Service, typename Production>
Service& installed(std::unique_ptr<Service>& slot)
{
    if (!slot)
        slot = std::make_unique<Production>();
    return *slot;
}

}  // namespace

namespace Services {

MessageService& messages()
{
    return installed<MessageService, DesktopMessages>(messageSlot());
}
FileDialogService& fileDialogs()
{
    return installed<FileDialogService, DesktopFileDialogs>(fileDialogSlot());
}
ShellService& shell()
{
    return installed<ShellService, DesktopShell>(shellSlot());
}

// The printer and media player come from factory functions of their own modules, but follow the
// same fill-when-empty rule.
PrintService& printer()
{
    if (!printSlot())
        printSlot() = ReportPrint::desktopPrinter();
    return *printSlot();
}

MediaPlayer& mediaPlayer()
{
    if (!mediaPlayerSlot())
        mediaPlayerSlot() = desktopMediaPlayer();
    return *mediaPlayerSlot();
}

void setMessages(std::unique_ptr<MessageService> service)
{
    messageSlot() = std::move(service);
}
void setFileDialogs(std::unique_ptr<FileDialogService> service)
{
    fileDialogSlot() = std::move(service);
}
void setShell(std::unique_ptr<ShellService> service)
{
    shellSlot() = std::move(service);
}
void setPrinter(std::unique_ptr<PrintService> service)
{
    printSlot() = std::move(service);
}
void setMediaPlayer(std::unique_ptr<MediaPlayer> service)
{
    mediaPlayerSlot() = std::move(service);
}
void setModalRunner(std::function<int(QDialog&)> runner)
{
    modalRunner() = std::move(runner);
}

}  // namespace Services

namespace Ui {

// OK and Annulla are offered but the answer is discarded, so the caller goes on the same way
// whichever is pressed.
void warning(QWidget* parent, const QString& text)
{
    Services::messages().show(parent, MessageKind::Warning, text, MessageButtons::OkCancel);
}

void error(QWidget* parent, const QString& text)
{
    Services::messages().show(parent, MessageKind::Error, text, MessageButtons::OkCancel);
}

void information(QWidget* parent, const QString& text, MessageButtons buttons)
{
    Services::messages().show(parent, MessageKind::Information, text, buttons);
}

void message(QWidget* parent, const QString& text)
{
    Services::messages().show(parent, MessageKind::Plain, text, MessageButtons::Ok);
}

// Only Sì returns true; No, or closing the box any other way, returns false.
bool question(QWidget* parent, const QString& text)
{
    return Services::messages().show(parent, MessageKind::Question, text, MessageButtons::YesNo) == MessageAnswer::Yes;
}

MessageAnswer askToSaveChanges(QWidget* parent)
{
    return Services::messages().show(parent, MessageKind::Question,
                                     QStringLiteral("Salvare le modifiche alla scheda corrente?"),
                                     MessageButtons::SaveDiscardCancel);
}

// An installed runner takes the place of exec entirely, and its int is returned as the dialog's
// result.
int runModal(QDialog& dialog)
{
    if (modalRunner())
        return modalRunner()(dialog);
    return dialog.exec();
}

}  // namespace Ui

// A missing local file or folder is reported before the shell is tried, so the shell's failure
// warning covers only targets that passed that check; both paths return false.
bool TMisc::Open(const ShellOpen::Target& target, QWidget* parent)
{
    if (const auto missing = ShellOpen::missingFile(target)) {
        Ui::warning(parent, ShellOpen::missingFileMessage(*missing));
        return false;
    }
    if (Services::shell().open(target))
        return true;
    Ui::warning(parent, ShellOpen::failureMessage(target));
    return false;
}
