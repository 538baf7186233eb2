/*
 * Checks fixed-size text fields and the date reader. A field is one length byte followed by
 * capacity bytes of windows-1252 text, with the unused bytes zeroed. Storing and loading both trim
 * blanks and control characters from the ends. Storing cuts the converted bytes to the capacity,
 * and loading never reads past the capacity.
 */
#include "storage/dates.h"
#include "storage/textfield.h"
#include "testsupport.h"

#include <QTextCodec>
#include <QtTest>

class TestTextField : public QObject {
    Q_OBJECT

private:
    // The buffer holds one length byte plus capacity bytes, prefilled with 0xFF so that any byte
    // store leaves untouched shows in the comparison.
    static QByteArray stored(const QString& text, int capacity, char filler = char(0xFF))
    {
        QByteArray f(capacity + 1, filler);
        TextField::store(f.data(), capacity, text);
        return f;
    }

private slots:
    void trimming_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blanks") << "  Rossi  "
                                << "Rossi";
        QTest::newRow("controls") << QString::fromLatin1("\t\x01Rossi\r\n\x1F") << "Rossi";
        QTest::newRow("inner blanks kept") << " Mario  Rossi "
                                           << "Mario  Rossi";
        // U+00A0 lies above the blank, and trimming only removes characters up to U+0020, so it
        // stays.
        QTest::newRow("non-breaking space kept")
            << QString::fromUtf8("\u00A0Rossi") << QString::fromUtf8("\u00A0Rossi");
        QTest::newRow("only blanks") << " \t "
                                     << "";
    }
    void trimming()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(TextField::trimmed(input), expected);
    }

    void storeWritesLengthTextAndZeroFiller()
    {
        // Example: "  ab " trims to "ab", which gives length 2, the two letters, then three zero
        // bytes up to capacity 5; an empty string leaves only zeros.
        QCOMPARE(stored(QStringLiteral("  ab "), 5), bytes({0x02, 'a', 'b', 0, 0, 0}));
        QCOMPARE(stored(QString(), 3), bytes({0, 0, 0, 0}));
    }

    void windows1252RoundTrip()
    {
        const QString text = QString::fromUtf8("€àèìòù");
        const QByteArray f = stored(text, 10);
        QCOMPARE(f.left(7), bytes({0x06, 0x80, 0xE0, 0xE8, 0xEC, 0xF2, 0xF9}));
        QCOMPARE(TextField::load(f.constData(), 10), text);
    }

    void charactersOutsideTheCodePageBecomeQuestionMarks()
    {
        // One substitute per character, also for a character beyond the BMP.
        const QByteArray f = stored(QString::fromUtf8("a中\U0001F600b"), 10);
        // Four characters are stored, so the length byte is 4, and load cannot give back the
        // originals.
        QCOMPARE(f.left(5), bytes({0x04, 'a', '?', '?', 'b'}));
        QCOMPARE(TextField::load(f.constData(), 10), QStringLiteral("a??b"));
    }

    void capacityCutsTheText()
    {
        QCOMPARE(stored(QStringLiteral("abcde"), 5), bytes({5, 'a', 'b', 'c', 'd', 'e'}));
        // The length byte never exceeds the capacity: a sixth character is dropped and the byte
        // stays 5.
        QCOMPARE(stored(QStringLiteral("abcdef"), 5), bytes({5, 'a', 'b', 'c', 'd', 'e'}));
        // Cut after conversion: "€" is one byte, so five fit.
        QCOMPARE(stored(QString::fromUtf8("€€€€€€"), 5), bytes({5, 0x80, 0x80, 0x80, 0x80, 0x80}));
        // A blank left at the end by the cut is not read back.
        const QByteArray f = stored(QStringLiteral("abc def"), 4);
        QCOMPARE(f, bytes({4, 'a', 'b', 'c', ' '}));
        QCOMPARE(TextField::load(f.constData(), 4), QStringLiteral("abc"));
    }

    void damagedLengthByteStopsAtTheCapacity()
    {
        // A field of capacity 3 followed by the next field's bytes.
        const QByteArray data = bytes({0xFF, 'a', 'b', 'c', 0x02, 'X', 'Y'});
        // The length byte is larger than the capacity, so load reads only three bytes, and the
        // next field's bytes never appear.
        QCOMPARE(TextField::load(data.constData(), 3), QStringLiteral("abc"));
    }

    void loadTrims()
    {
        const QByteArray f = bytes({5, ' ', 'a', 0x09, 'b', ' '});
        // The length 5 covers " a\tb ": the outer blanks go and the inner tab stays.
        QCOMPARE(TextField::load(f.constData(), 5), QStringLiteral("a\tb"));
    }

    void decodingMatchesTheCodecForEveryByte()
    {
        QByteArray all(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        const QString decoded = TextField::fromAnsi(all);
        QCOMPARE(decoded, QTextCodec::codecForName("windows-1252")->toUnicode(all));
        // Loading trims on the bytes: only bytes up to 0x20 may decode to characters up to the blank.
        for (int i = 0; i < 256; ++i)
            QCOMPARE(decoded.at(i).unicode() <= u' ', i <= 0x20);
        QCOMPARE(TextField::fromAnsi(bytes({0x80, 0x81, 0x9F, 0xEC})), QString::fromUtf8("€\u0081Ÿì"));
    }

    void flagBytes()
    {
        // Each flag is a ready-made field of capacity 2, a length byte 2 then two bytes, and
        // FlagYes loads as Sì.
        QCOMPARE(QByteArray(TextField::FlagYes, 3), bytes({0x02, 0x53, 0xEC}));
        QCOMPARE(QByteArray(TextField::FlagNo, 3), bytes({0x02, 0x4E, 0x6F}));
        QCOMPARE(TextField::load(TextField::FlagYes, 2), QString::fromUtf8("Sì"));
    }

    void asciiCaseOnly()
    {
        QCOMPARE(TextField::asciiUpper(QString::fromUtf8("àbc è z")), QString::fromUtf8("àBC è Z"));
        QCOMPARE(TextField::asciiLower(QString::fromUtf8("ÀBC È Z")), QString::fromUtf8("Àbc È z"));
    }

    // A date reads only as dd/mm/yyyy written out in full, and only when the
    // calendar has that day.
    void datesRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("plain") << "07/03/2025" << QDate(2025, 3, 7);
        QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
        QTest::newRow("no leap day") << "29/02/2025" << QDate();
        QTest::newRow("first year") << "01/01/0001" << QDate(1, 1, 1);
        QTest::newRow("year zero") << "01/01/0000" << QDate();
        QTest::newRow("month 13") << "01/13/2025" << QDate();
        QTest::newRow("day 00") << "00/03/2025" << QDate();
        QTest::newRow("short day") << "7/03/2025" << QDate();
        QTest::newRow("blank in it") << " 7/03/2025" << QDate();
        QTest::newRow("dashes") << "07-03-2025" << QDate();
        QTest::newRow("sign") << "07/03/+025" << QDate();
        QTest::newRow("other digits") << QString::fromUtf8("07/03/202\u0665") << QDate();
        QTest::newRow("trailing") << "07/03/2025 " << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void datesRead()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        // value_or turns a refused date into an invalid QDate, so one expected column covers both
        // outcomes, and isDate must agree with parse on every row.
        QCOMPARE(Dates::parse(text).value_or(QDate()), expected);
        QCOMPARE(Dates::isDate(text), expected.isValid());
    }
};

QTEST_GUILESS_MAIN(TestTextField)
#include "tst_textfield.moc"
