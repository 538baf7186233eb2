// One e-mail to many: which addresses go in, the Bcc link encoded as the
// renewal e-mail's, the split at 2,000 characters, and the texts around it.

#include "members/groupmail.h"
#include "members/membersfixture.h"
#include "members/memberrules.h"

#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

class TestGroupMail : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() { AppDir::set(m_dir.path()); }

    void validAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "mario.rossi@example.it" << true;
        QTest::newRow("no at") << "mario.rossi.example.it" << false;
        QTest::newRow("two at") << "mario@rossi@example.it" << false;
        QTest::newRow("nothing before") << "@example.it" << false;
        QTest::newRow("nothing after") << "mario@" << false;
        QTest::newRow("blank inside") << "mario rossi@example.it" << false;
        QTest::newRow("tab inside") << "mario@exa\tmple.it" << false;
        QTest::newRow("empty") << "" << false;
    }
    void validAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(groupmail::isValidAddress(address), valid);
    }

    // Trimmed, each once whatever the case of A-Z, in the order met; the
    // members without a valid address are counted, repeats are not.
    void collectsDistinctValidAddresses()
    {
        const groupmail::Addresses got = groupmail::collect({" mario@example.it ", "", "Mario@Example.IT",
                                                             "anna@example.it", "not an address", "mario@example.it"});
        QCOMPARE(got.addresses, QStringList({"mario@example.it", "anna@example.it"}));
        QCOMPARE(got.withoutAddress, 2);
        QCOMPARE(groupmail::clipboardText(got.addresses), QStringLiteral("mario@example.it; anna@example.it"));
        QCOMPARE(groupmail::withoutAddressMessage(2),
                 QStringLiteral("2 soci senza un indirizzo e-mail valido non sono stati inclusi."));
    }

    void readsTheMembersAtThePositions()
    {
        writeMembers({{{"Tesserato", "Rossi Mario"}, {"Email", "mario@example.it"}},
                      {{"Tesserato", "Bianchi Anna"}, {"Email", "anna"}},
                      {{"Tesserato", "Verdi Luca"}, {"Email", "luca@example.it"}}});
        const groupmail::Addresses got = groupmail::ofMembers(membersPath(), {3, 2, 9});
        QCOMPARE(got.addresses, QStringList({"luca@example.it"}));
        QCOMPARE(got.withoutAddress, 1);
    }

    // The link reads as the renewal e-mail's does and is encoded the same
    // way: nothing in an address can add a header or a recipient.
    void oneMessageWithEveryAddressInBcc()
    {
        const QList<ShellOpen::Target> messages =
            groupmail::messages({"mario@example.it", "a&b@example.it", "x@y.it?cc=z@w.it"});
        QCOMPARE(messages.size(), 1);
        const ShellOpen::Target& m = messages.first();
        QCOMPARE(m.command, QStringLiteral("\"mailto:?bcc=mario@example.it,a&b@example.it,x@y.it?cc=z@w.it"
                                           "&subject=Rinnovo tessera&body=\""));
        QCOMPARE(m.url.scheme(), QStringLiteral("mailto"));
        QVERIFY(m.url.path().isEmpty());
        const QUrlQuery query(m.url);
        QCOMPARE(query.queryItems().size(), 3);
        QCOMPARE(query.queryItemValue("bcc", QUrl::FullyDecoded),
                 QStringLiteral("mario@example.it,a&b@example.it,x@y.it?cc=z@w.it"));
        QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded), members::RenewalSubject);
        QCOMPARE(query.queryItemValue("body", QUrl::FullyDecoded), QString());
        const QByteArray encoded = m.url.toEncoded();
        QVERIFY(encoded.startsWith("mailto:?bcc=mario%40example.it%2Ca%26b%40example.it"));
    }

    // Past 2,000 characters the addresses are split, every one kept, in order.
    void longListsAreSplit()
    {
        QStringList addresses;
        for (int i = 0; i < 150; ++i)
            addresses << QStringLiteral("socio.numero%1@associazione-esempio.it").arg(i);
        const QList<ShellOpen::Target> messages = groupmail::messages(addresses);
        QVERIFY(messages.size() > 1);
        QStringList again;
        for (const ShellOpen::Target& m : messages) {
            QVERIFY(m.url.toEncoded().size() <= groupmail::MaxLinkLength);
            again += QUrlQuery(m.url).queryItemValue("bcc", QUrl::FullyDecoded).split(',');
        }
        QCOMPARE(again, addresses);
        // Each message but the last is full: the next address would not fit.
        const QStringList firstGroup =
            QUrlQuery(messages.first().url).queryItemValue("bcc", QUrl::FullyDecoded).split(',');
        QVERIFY(groupmail::messages(firstGroup + QStringList{addresses.at(firstGroup.size())}).size() == 2);
        QCOMPARE(groupmail::splitQuestion(150, 4),
                 QStringLiteral("Gli indirizzi sono 150: verranno preparati 4 messaggi. Procedere?"));
    }
};

QTEST_GUILESS_MAIN(TestGroupMail)
#include "tst_groupmail.moc"
