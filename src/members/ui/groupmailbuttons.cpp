/*
 * Adds "E-mail a tutti" and "Copia indirizzi" to a SearchDialog. Both buttons gather the positions
 * of the listed lines and read those members' addresses through groupmail::ofMembers from the
 * members file in the application directory. They stop after a message when the archive cannot be
 * read or no address is found. Once they have acted, they report how many listed members were left
 * out for lack of an address.
 */
#include "members/ui/groupmailbuttons.h"

#include "kit/actions.h"
#include "kit/searchdialog.h"
#include "kit/services.h"
#include "members/groupmail.h"
#include "members/memberrecord.h"
#include "storage/appdir.h"
#include "storage/archiveerror.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

#include <optional>

namespace {

// The new button takes Stampa's minimum size so the row stays even. It goes into the first box
// layout under Stampa's parent that holds Stampa, just before it. Its accessible name drops the
// mnemonic marker, so "E-&mail a tutti" becomes "E-mail a tutti".
QPushButton* addButton(SearchDialog& dialog, const char* name, const QString& text, const QString& hint)
{
    auto* button = new QPushButton(text, dialog.btnStampa->parentWidget());
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(dialog.btnStampa->minimumSize());
    button->setAutoDefault(false);
    button->setToolTip(hint);
    button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    for (QBoxLayout* row : dialog.btnStampa->parentWidget()->findChildren<QBoxLayout*>())
        if (const int at = row->indexOf(dialog.btnStampa); at >= 0) {
            row->insertWidget(at, button);
            break;
        }
    return button;
}

// The addresses of the members listed; none, after saying why, when the
// archive cannot be read or no member has a valid address.
std::optional<groupmail::Addresses> listedAddresses(SearchDialog* list)
{
    QList<int> positions;
    // Positions are collected in the order the lines are listed.
    for (const ResultLine& line : list->model->lines())
        positions << line.position;
    groupmail::Addresses found;
    try {
        found = groupmail::ofMembers(AppDir::filePath(QLatin1String(members::kFileName)), positions);
    } catch (const ArchiveError&) {
        Ui::information(list, ArchiveError::userMessage());
        return std::nullopt;
    }
    if (found.addresses.isEmpty()) {
        Ui::warning(list, groupmail::NoAddressMessage);
        return std::nullopt;
    }
    return found;
}

void sayWhoIsLeftOut(SearchDialog* list, const groupmail::Addresses& found)
{
    if (found.withoutAddress > 0)
        Ui::information(list, groupmail::withoutAddressMessage(found.withoutAddress));
}

}  // namespace

void addGroupMailButtons(SearchDialog& dialog)
{
    // The lambdas capture this pointer by value, not the reference parameter.
    SearchDialog* list = &dialog;
    QPushButton* mail = addButton(dialog, "btnEmailTutti", QStringLiteral("E-&mail a tutti"),
                                  QStringLiteral("Prepara un messaggio di avviso scadenza per tutti i Soci elencati, "
                                                 "con gli indirizzi in copia nascosta."));
    Actions::onClick(mail, &dialog, [list] {
        const std::optional<groupmail::Addresses> found = listedAddresses(list);
        if (!found)
            return;
        const QList<ShellOpen::Target> messages = groupmail::messages(found->addresses);
        // A single message opens without asking. When the addresses are split into several
        // messages, the user first confirms, being told how many addresses and messages there are.
        if (messages.size() > 1
            && !Ui::question(list, groupmail::splitQuestion(int(found->addresses.size()), int(messages.size()))))
            return;
        // Stops at the first message that fails to open, and the rest are not tried; the left-out
        // notice still follows.
        for (const ShellOpen::Target& message : messages)
            if (!TMisc::Open(message, list))
                break;
        sayWhoIsLeftOut(list, *found);
    });
    QPushButton* copy = addButton(dialog, "btnCopiaIndirizzi", QStringLiteral("Copia &indirizzi"),
                                  QStringLiteral("Copia negli appunti gli indirizzi e-mail dei Soci elencati."));
    Actions::onClick(copy, &dialog, [list] {
        const std::optional<groupmail::Addresses> found = listedAddresses(list);
        if (!found)
            return;
        // Replaces the clipboard's text with the addresses in the form groupmail::clipboardText
        // builds.
        QGuiApplication::clipboard()->setText(groupmail::clipboardText(found->addresses));
        sayWhoIsLeftOut(list, *found);
    });
}
