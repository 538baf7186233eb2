/*
 * Turns members' Email fields into the Bcc lists of renewal messages. collect trims, validates and
 * de-duplicates the addresses. messages then packs them greedily into mailto links, encoding each
 * candidate link whole to test it against MaxLinkLength.
 */
#include "members/groupmail.h"

#include "members/memberrecord.h"
#include "members/memberrules.h"
#include "storage/archive.h"
#include "storage/textfield.h"

#include <QSet>

#include <algorithm>

namespace groupmail {
namespace {

QString lowered(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return out;
}

ShellOpen::Target message(const QStringList& addresses)
{
    return ShellOpen::mail(QString(), {{QStringLiteral("bcc"), addresses.join(QLatin1Char(','))},
                                       {QStringLiteral("subject"), members::RenewalSubject},
                                       {QStringLiteral("body"), QString()}});
}

qsizetype linkLength(const QStringList& addresses)
{
    return message(addresses).url.toEncoded().size();
}

}  // namespace

// The count check comes first so that indexOf finds the only '@'. "a@b" passes; "@b", "a@", "a@@b"
// and "a b@c" do not.
bool isValidAddress(const QString& address)
{
    if (address.count(QLatin1Char('@')) != 1)
        return false;
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at == 0 || at == address.size() - 1)
        return false;
    return std::none_of(address.begin(), address.end(), [](QChar c) { return c.isSpace(); });
}

Addresses collect(const QStringList& emails)
{
    Addresses out;
    QSet<QString> seen;
    for (const QString& email : emails) {
        const QString address = TextField::trimmed(email);
        if (!isValidAddress(address)) {
            ++out.withoutAddress;
            continue;
        }
        const QString key = lowered(address);
        // A repeat is skipped without being counted in withoutAddress; the first spelling met is
        // the one kept.
        if (seen.contains(key))
            continue;
        seen.insert(key);
        out.addresses << address;
    }
    return out;
}

Addresses ofMembers(const QString& archivePath, const QList<int>& positions)
{
    ArchiveFile archive(archivePath, members::recordLayout(), ArchiveFile::Mode::ReadOnly);
    QStringList emails;
    for (int position : positions) {
        // Positions are 1-based; one outside the archive is passed over and counted nowhere.
        if (position < 1 || position > archive.count())
            continue;
        archive.seek(position - 1);
        emails << archive.read().text(u"Email");
    }
    return collect(emails);
}

QList<ShellOpen::Target> messages(const QStringList& addresses)
{
    QList<QStringList> groups;
    for (const QString& address : addresses) {
        // Each address is first tried on the last group. If the grown link fits, the address stays
        // there; otherwise it opens a new group. So an address too long on its own still gets its
        // own message, and no addresses give no message.
        if (!groups.isEmpty()) {
            QStringList grown = groups.last();
            grown << address;
            if (linkLength(grown) <= MaxLinkLength) {
                groups.last() = grown;
                continue;
            }
        }
        groups.append(QStringList{address});
    }
    QList<ShellOpen::Target> out;
    for (const QStringList& group : groups)
        out << message(group);
    return out;
}

QString clipboardText(const QStringList& addresses)
{
    return addresses.join(QStringLiteral("; "));
}

QString splitQuestion(int addresses, int messages)
{
    return QStringLiteral("Gli indirizzi sono %1: verranno preparati %2 messaggi. Procedere?")
        .arg(addresses)
        .arg(messages);
}

QString withoutAddressMessage(int count)
{
    return QStringLiteral("%1 soci senza un indirizzo e-mail valido non sono stati inclusi.").arg(count);
}

}  // namespace groupmail
