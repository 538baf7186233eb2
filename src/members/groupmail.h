#pragma once
// One e-mail to many members: the renewal e-mail's subject, an empty body,
// every distinct valid address in Bcc, split over several messages when one
// link would grow too long for the desktop's mail programs.

#include "shellcore/shellrules.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace groupmail {

// Longest encoded mailto: link one message is given.
inline constexpr int MaxLinkLength = 2000;

// One "@" with text on both sides, and no blank anywhere.
bool isValidAddress(const QString& address);

struct Addresses {
    // In the order met, each once (A-Z compared lower-cased), as typed.
    QStringList addresses;
    // Members whose e-mail address is empty or not valid.
    int withoutAddress = 0;
};

// The addresses of the members' Email fields, in order.
Addresses collect(const QStringList& emails);
// The same for the members at `positions` of the member archive (positions
// outside it are passed over). Throws ArchiveError when it cannot be read.
Addresses ofMembers(const QString& archivePath, const QList<int>& positions);

// The messages to open, each link encoded as the renewal e-mail's and no
// longer than MaxLinkLength unless one address alone makes it longer.
QList<ShellOpen::Target> messages(const QStringList& addresses);

// What the clipboard gets: the addresses separated by "; ".
QString clipboardText(const QStringList& addresses);

// "Gli indirizzi sono N: verranno preparati M messaggi. Procedere?"
QString splitQuestion(int addresses, int messages);
// "N soci senza un indirizzo e-mail valido non sono stati inclusi."
QString withoutAddressMessage(int count);
// No member of the list has a valid address.
inline const QString NoAddressMessage =
    QStringLiteral("Attenzione: nessun socio dell'elenco ha un indirizzo e-mail valido.");

}  // namespace groupmail
