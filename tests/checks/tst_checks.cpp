/*
 * Data-driven Qt Test cases pin the behaviour of the Checks library, which validates Italian tax
 * codes, VAT numbers, credit card numbers and IBANs. Each check has a row table in its _data slot
 * that pairs raw field text with the exact verdict and message its check function must return.
 * verifyNotice then ties the notice kind and window closing to that verdict. Lower-level helpers
 * are tested on their own as well: the tax code tables, the VAT sum and check digit, the office
 * list, the card outcome codes and the IBAN remainder. The last slots cover how pasted text is cut
 * and cased for each field, and which keys each field lets through.
 */
#include "checks/checks.h"

#include <QtTest>

using namespace Checks;

// Registering the three enums lets them serve as QTest column types and be read back with QFETCH.
Q_DECLARE_METATYPE(Checks::Verdict)
Q_DECLARE_METATYPE(Checks::Field)
Q_DECLARE_METATYPE(Checks::KeyAction)

namespace {

// Messages are compared exactly, so wording, punctuation and the CR LF pairs inside must match the
// library text character for character.
const QString TaxCodeLength =
    QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
// fromUtf8 decodes the accented letters from the UTF-8 source bytes.
const QString TaxCodeValid = QString::fromUtf8("Il codice fiscale digitato è VALIDO.");
const QString TaxCodeWrong = QString::fromUtf8("Attenzione: il codice fiscale digitato è ERRATO.");
const QString VatLength = QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
const QString VatWrong = QString::fromUtf8("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                                           "Non è quindi possibile fornire informazioni relative all'Ufficio IVA "
                                           "che lo ha rilasciato.");
const QString CardEmpty =
    QStringLiteral("Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.");
const QString CardWrong = QString::fromUtf8("Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
                                            "Non è quindi possibile fornire informazioni relative al tipo di carta "
                                            "di credito.");
// The length named here is the one checkIban enforces after trimming, as the iban rows show.
const QString IbanLength = QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");

// Builds the valid-VAT message around an office name; an empty name gives the message expected for
// codes whose office is not listed.
QString vatValid(const QString& office)
{
    return QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                          "E' stato rilasciato dall'Ufficio IVA del Comune di ")
           + office + QLatin1Char('.');
}

// number is the field text as the card rows pass it, trimmed but with blanks between groups kept.
QString cardValid(const QString& number, const QString& network)
{
    return QStringLiteral("Il numero di carta di credito ") + number
           + QString::fromUtf8(" risulta valido.\r\n\r\nLa carta di credito è del tipo ") + network + QLatin1Char('.');
}

// The message kind goes with the verdict: information only for a valid code,
// nothing only when no message is shown.
void verifyNotice(const CheckResult& r)
{
    switch (r.verdict) {
    case Verdict::Valid: QCOMPARE(r.notice, Notice::Information); break;
    case Verdict::Invalid:
    case Verdict::StaysOpen: QCOMPARE(r.notice, Notice::Warning); break;
    case Verdict::NoMessage:
        QCOMPARE(r.notice, Notice::None);
        QVERIFY(r.message.isEmpty());
        break;
    }
    // Only StaysOpen keeps the window open; every other verdict, NoMessage included, closes it.
    QCOMPARE(r.closesWindow(), r.verdict != Verdict::StaysOpen);
}

}  // namespace

class TestChecks : public QObject {
    Q_OBJECT

private slots:
    // at maps a character to its table index by its offset from '0', so index 0 is '0' and 'Z'
    // lands at 42.
    void taxCodeTables()
    {
        // Spot values of the published tables, and the seven characters
        // between "9" and "A" counting nothing.
        const auto at = [](char c) { return std::size_t(c - '0'); };
        QCOMPARE(TaxCodeOddValues[at('0')], 1);
        QCOMPARE(TaxCodeOddValues[at('A')], 1);
        QCOMPARE(TaxCodeOddValues[at('9')], 21);
        QCOMPARE(TaxCodeOddValues[at('M')], 18);
        QCOMPARE(TaxCodeOddValues[at('X')], 25);
        QCOMPARE(TaxCodeOddValues[at('Z')], 23);
        QCOMPARE(TaxCodeEvenValues[at('7')], 7);
        QCOMPARE(TaxCodeEvenValues[at('H')], 7);
        QCOMPARE(TaxCodeEvenValues[at('Z')], 25);
        // The seven characters ':' to '@' lie between '9' and 'A' in ASCII, at indices 10 to 16.
        for (char c = ':'; c <= '@'; ++c) {
            QCOMPARE(TaxCodeOddValues[at(c)], 0);
            QCOMPARE(TaxCodeEvenValues[at(c)], 0);
        }
        // Both tables give every letter A-Z a different value.
        QSet<int> odd, even;
        // A set of 26 distinct values means no two letters share a value in either table.
        for (char c = 'A'; c <= 'Z'; ++c) {
            odd << TaxCodeOddValues[at(c)];
            even << TaxCodeEvenValues[at(c)];
        }
        QCOMPARE(odd.size(), 26);
        QCOMPARE(even.size(), 26);
    }

    void taxCode_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<QString>("message");
        // Check letters worked out by hand from the tables.
        QTest::newRow("valid") << "RSSMRA85T10A562S" << Verdict::Valid << TaxCodeValid;
        QTest::newRow("valid, woman") << "BNCGLI90A41F205H" << Verdict::Valid << TaxCodeValid;
        QTest::newRow("valid, Rome") << "VRDLCU72M05H501K" << Verdict::Valid << TaxCodeValid;
        // Lower-case input gets the same verdict as its upper-case form.
        QTest::newRow("lower case is upper-cased") << "rssmra85t10a562s" << Verdict::Valid << TaxCodeValid;
        QTest::newRow("wrong check letter") << "RSSMRA85T10A562T" << Verdict::Invalid << TaxCodeWrong;
        QTest::newRow("one character changed") << "RSSMRA86T10A562S" << Verdict::Invalid << TaxCodeWrong;
        QTest::newRow("two characters swapped") << "RSSMRA58T10A562S" << Verdict::Invalid << TaxCodeWrong;
        QTest::newRow("sixteen digits") << "0000000000000000" << Verdict::Invalid << TaxCodeWrong;
        QTest::newRow("character between 9 and A counts 0") << "RSSMRA85T10A5@2S" << Verdict::Invalid << TaxCodeWrong;
        // "0" in an odd position counts 1, ":" counts 0: the check letter moves from I to H.
        QTest::newRow("zeros") << "000000000000000I" << Verdict::Valid << TaxCodeValid;
        // The ':' in position 15 counts 0, so the sum drops to 7 and the letter to H.
        QTest::newRow("colon counts 0") << "00000000000000:H" << Verdict::Valid << TaxCodeValid;
        QTest::newRow("colon does not count as 0") << "00000000000000:I" << Verdict::Invalid << TaxCodeWrong;
        QTest::newRow("blank inside") << "RSSMRA85 10A562S" << Verdict::Invalid << TaxCodeWrong;
        // Right if the blank counted 0 like the colon: outside the tables it makes the code wrong.
        QTest::newRow("blank where a colon would pass") << "00000000000000 H" << Verdict::Invalid << TaxCodeWrong;
        QTest::newRow("hyphen") << "RSSMRA85-10A562S" << Verdict::Invalid << TaxCodeWrong;
        QTest::newRow("accented letter") << QString::fromUtf8("RSSMRÀ85T10A562S") << Verdict::Invalid << TaxCodeWrong;
        // Any length other than 16 keeps the window open with the length warning, empty text
        // included.
        QTest::newRow("empty") << "" << Verdict::StaysOpen << TaxCodeLength;
        QTest::newRow("15 characters") << "RSSMRA85T10A562" << Verdict::StaysOpen << TaxCodeLength;
        // Length is measured before any trimming, so a trailing blank makes 16 characters; the
        // code then reaches the check and fails on the blank.
        QTest::newRow("blank counts for the length") << "RSSMRA85T10A562 " << Verdict::Invalid << TaxCodeWrong;
        QTest::newRow("17 characters") << "RSSMRA85T10A562SX" << Verdict::StaysOpen << TaxCodeLength;
    }
    void taxCode()
    {
        QFETCH(QString, field);
        QFETCH(Verdict, verdict);
        QFETCH(QString, message);
        const CheckResult r = checkTaxCode(field);
        QCOMPARE(r.verdict, verdict);
        QCOMPARE(r.message, message);
        verifyNotice(r);
        // For 16-character rows, the boolean check on the upper-cased text must agree with the
        // verdict, which ties checkTaxCode to taxCodeValid.
        if (field.size() == 16)
            QCOMPARE(taxCodeValid(field.toUpper()), verdict == Verdict::Valid);
    }

    void vatCheckDigit_data()
    {
        QTest::addColumn<QString>("firstTen");
        QTest::addColumn<int>("sum");
        QTest::addColumn<int>("expected");
        // Trace: odd positions give 1+3+5+7+9 = 25; even positions doubled give 4, 8, 12-9=3,
        // 16-9=7 and 0, which is 22; the total is 47, and 10 - 7 = 3.
        QTest::newRow("example") << "1234567890" << 47 << 3;
        QTest::newRow("all zeros") << "0000000000" << 0 << 0;
        // A sum ending in 0 calls for check digit 0, not 10.
        QTest::newRow("sum 90") << "9999999999" << 90 << 0;
        // A doubled digit above 9 loses 9, so 18 counts 9 and the check digit is 10 - 9 = 1.
        QTest::newRow("doubled 9 adds 1 and 8") << "0900000000" << 9 << 1;
        QTest::newRow("sum 5") << "5000000000" << 5 << 5;
        QTest::newRow("sum 15") << "1111111111" << 15 << 5;
        QTest::newRow("sum 41") << "9999500000" << 41 << 9;
    }
    void vatCheckDigit()
    {
        QFETCH(QString, firstTen);
        QFETCH(int, sum);
        QFETCH(int, expected);
        QCOMPARE(vatSum(firstTen), sum);
        QCOMPARE(vatExpectedDigit(sum), expected);
        // Exactly one of the ten possible last digits must make the eleven-digit number valid.
        for (int last = 0; last <= 9; ++last)
            QCOMPARE(vatNumberValid(firstTen + QString::number(last)), last == expected);
    }

    void vatOffices()
    {
        // There are 104 entries with distinct codes: 001 to 102, plus 120 and 121.
        QCOMPARE(int(VatOffices.size()), 104);
        QSet<QString> codes;
        for (const VatOffice& o : VatOffices)
            codes << QString::fromUtf16(o.code);
        QCOMPARE(codes.size(), 104);
        // Every three-digit code from 000 to 999 must have a name exactly when it is listed, so
        // gaps such as 000 and 103 to 119 return empty.
        for (int code = 0; code <= 999; ++code) {
            const QString text = QString::number(code).rightJustified(3, QLatin1Char('0'));
            const bool listed = (code >= 1 && code <= 102) || code == 120 || code == 121;
            QVERIFY2(vatOfficeName(text).isEmpty() != listed, qPrintable(text));
        }
        QCOMPARE(vatOfficeName(u"001"), QStringLiteral("Torino"));
        QCOMPARE(vatOfficeName(u"040"), QString::fromUtf8("Forlì"));
        QCOMPARE(vatOfficeName(u"096"), QStringLiteral("Monza (Milano 2)"));
        QCOMPARE(vatOfficeName(u"099"), QStringLiteral("Chiavari (Genova 2)"));
        // Codes 120 and 101 name the same office, which the VAT rows give as Bologna 2.
        QCOMPARE(vatOfficeName(u"120"), vatOfficeName(u"101"));
        QCOMPARE(vatOfficeName(u"121"), QStringLiteral("Napoli 2"));
        // Codes are matched as three-character text, so an unpadded 1 finds nothing.
        QVERIFY(vatOfficeName(u"1").isEmpty());
    }

    void vatNumber_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<QString>("message");
        // The office code is the eighth to tenth digits, here 890, which is not listed and leaves
        // the office name in the message empty.
        QTest::newRow("valid, office 890 unknown") << "12345678903" << Verdict::Valid << vatValid({});
        // For the digits 0000000120, the 1 in position 8 doubles to 2 and the 2 in position 9
        // counts 2, so the sum is 4 and the check digit is 6.
        QTest::newRow("office 120") << "00000001206" << Verdict::Valid << vatValid("Bologna 2");
        QTest::newRow("office 101") << "00000001016" << Verdict::Valid << vatValid("Bologna 2");
        QTest::newRow("office 040") << "00000000406" << Verdict::Valid << vatValid(QString::fromUtf8("Forlì"));
        QTest::newRow("check digit 0") << "99999999990" << Verdict::Valid << vatValid({});
        QTest::newRow("wrong check digit") << "12345678904" << Verdict::Invalid << VatWrong;
        // A letter or blank among exactly eleven characters gives the wrong-number message, not
        // the length warning.
        QTest::newRow("letter among 11") << "1234567A903" << Verdict::Invalid << VatWrong;
        QTest::newRow("blank among 11") << "12345678 03" << Verdict::Invalid << VatWrong;
        QTest::newRow("10 digits") << "1234567890" << Verdict::StaysOpen << VatLength;
        QTest::newRow("empty") << "" << Verdict::StaysOpen << VatLength;
        // Only exactly eleven characters reach the digit check; fewer or more keep the window
        // open.
        QTest::newRow("12 digits") << "123456789031" << Verdict::StaysOpen << VatLength;
    }
    void vatNumber()
    {
        QFETCH(QString, field);
        QFETCH(Verdict, verdict);
        QFETCH(QString, message);
        const CheckResult r = checkVatNumber(field);
        QCOMPARE(r.verdict, verdict);
        QCOMPARE(r.message, message);
        verifyNotice(r);
    }

    void cardOutcomes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("outcome");
        // The integer codes from cardOutcome are pinned exactly, for passing and failing numbers
        // alike.
        QTest::newRow("Visa") << "4111111111111111" << 2;
        QTest::newRow("last digit changed") << "4111111111111112" << 0;
        QTest::newRow("Amex") << "378282246310005" << 1;
        QTest::newRow("begins with 2") << "2221000000000009" << 0;
        QTest::newRow("begins with 9") << "9000000000000001" << 7;
        QTest::newRow("begins with 1") << "1000000000000008" << -1;
        // A single 0 gets a code of its own, distinct from empty text and from text with no
        // digits, which both give 0.
        QTest::newRow("single 0") << "0" << -2;
        QTest::newRow("no digits") << "ABC" << 0;
        QTest::newRow("empty") << "" << 0;
        // Blanks are skipped when digits are read, so grouped input gives the same code as the
        // plain number.
        QTest::newRow("blanks skipped") << "4111 1111 1111 1111" << 2;
        // Up to twenty characters are read, with blanks counting among them; the twenty-first is
        // ignored.
        QTest::newRow("20 digits") << "41111111111111111115" << 2;
        QTest::newRow("21st digit ignored") << "411111111111111111159" << 2;
        // With the 21st character the digits would end in 1 and fail.
        QTest::newRow("digit after the 20th character ignored") << "4111 1111 1111 1111 1" << 2;
    }
    void cardOutcomes()
    {
        QFETCH(QString, text);
        QFETCH(int, outcome);
        QCOMPARE(cardOutcome(text), outcome);
    }

    void cardNumber_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<QString>("message");
        const auto ok = [](const char* number, const char* network) {
            return cardValid(QLatin1String(number), QLatin1String(network));
        };
        QTest::newRow("Visa") << "4111111111111111" << Verdict::Valid << ok("4111111111111111", "Visa");
        QTest::newRow("MasterCard") << "5555555555554444" << Verdict::Valid << ok("5555555555554444", "MasterCard");
        QTest::newRow("Amex 37") << "378282246310005" << Verdict::Valid << ok("378282246310005", "American Express");
        QTest::newRow("Amex 34") << "343434343434343" << Verdict::Valid << ok("343434343434343", "American Express");
        QTest::newRow("Diners 30") << "30569309025904" << Verdict::Valid
                                   << ok("30569309025904", "Diner's Club / Carte Blanche");
        QTest::newRow("Diners 36") << "36000000000008" << Verdict::Valid
                                   << ok("36000000000008", "Diner's Club / Carte Blanche");
        QTest::newRow("Diners 38") << "38000000000006" << Verdict::Valid
                                   << ok("38000000000006", "Diner's Club / Carte Blanche");
        QTest::newRow("JCB 35") << "3530111333300000" << Verdict::Valid << ok("3530111333300000", "JCB");
        QTest::newRow("JCB 31") << "31000000000000005" << Verdict::Valid << ok("31000000000000005", "JCB");
        QTest::newRow("JCB 33") << "33000000000000001" << Verdict::Valid << ok("33000000000000001", "JCB");
        QTest::newRow("Discover") << "6011111111111117" << Verdict::Valid << ok("6011111111111117", "Discover");
        QTest::newRow("Visa, blanks between groups")
            << "4111 1111 1111 1111" << Verdict::Valid << ok("4111 1111 1111 1111", "Visa");
        // Blanks around the number are dropped from the message, while blanks between groups stay,
        // as in the row above.
        QTest::newRow("message names the trimmed text")
            << "  4111111111111111 " << Verdict::Valid << ok("4111111111111111", "Visa");
        QTest::newRow("Visa, last digit changed") << "4111111111111112" << Verdict::Invalid << CardWrong;
        // A number starting with 32 matches none of the networks listed above and ends with no
        // message, though the window still closes.
        QTest::newRow("valid, begins with 32") << "3200000000000002" << Verdict::NoMessage << QString();
        // The blank as second character keeps the number from matching 34, so it gets no message
        // even though its digits start with 34.
        QTest::newRow("valid, begins with 3 then a blank") << "3 43434343434343" << Verdict::NoMessage << QString();
        // Numbers labelled valid but starting with 2, 9 or 7 get the wrong-number message rather
        // than a network.
        QTest::newRow("valid, begins with 2") << "2221000000000009" << Verdict::Invalid << CardWrong;
        QTest::newRow("valid, begins with 9") << "9000000000000001" << Verdict::Invalid << CardWrong;
        QTest::newRow("valid, begins with 7") << "7000000000000005" << Verdict::Invalid << CardWrong;
        QTest::newRow("single 0") << "0" << Verdict::Invalid << CardWrong;
        QTest::newRow("no digits") << "ABCD" << Verdict::Invalid << CardWrong;
        // Empty or all-blank text keeps the window open with a prompt instead of a check.
        QTest::newRow("empty") << "" << Verdict::StaysOpen << CardEmpty;
        QTest::newRow("blanks only") << "   " << Verdict::StaysOpen << CardEmpty;
    }
    void cardNumber()
    {
        QFETCH(QString, field);
        QFETCH(Verdict, verdict);
        QFETCH(QString, message);
        const CheckResult r = checkCardNumber(field);
        QCOMPARE(r.verdict, verdict);
        QCOMPARE(r.message, message);
        verifyNotice(r);
    }

    void ibanRemainders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("remainder");
        // A remainder of 1 marks a passing IBAN, as in the Italian, British and German examples.
        QTest::newRow("Italian") << "IT60X0542811101000000123456" << 1;
        QTest::newRow("last digit changed") << "IT60X0542811101000000123457" << 28;
        QTest::newRow("lower case") << "it60x0542811101000000123456" << 1;
        // A leading IBAN prefix is dropped before the remainder is taken.
        QTest::newRow("IBAN prefix removed") << "IBANIT60X0542811101000000123456" << 1;
        QTest::newRow("British") << "GB82WEST12345698765432" << 1;
        QTest::newRow("German") << "DE89370400440532013000" << 1;
        // Any character outside letters and digits, blanks included, gives 0, and so does empty
        // text, so such text fails.
        QTest::newRow("hyphen") << "IT60-X0542811101000000123456" << 0;
        QTest::newRow("blank left in") << "IT60 X0542811101000000123456" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void ibanRemainders()
    {
        QFETCH(QString, text);
        QFETCH(int, remainder);
        QCOMPARE(ibanRemainder(text), remainder);
    }

    void iban_data()
    {
        const QString valid = QString::fromUtf8("L'IBAN digitato è VALIDO.");
        const QString wrong = QString::fromUtf8("Attenzione: l'IBAN digitato è ERRATO!");
        QTest::addColumn<QString>("field");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<QString>("message");
        QTest::newRow("valid") << "IT60X0542811101000000123456" << Verdict::Valid << valid;
        // Blanks around the text are trimmed before the length of 27 is counted.
        QTest::newRow("valid, blanks around") << "  IT60X0542811101000000123456 " << Verdict::Valid << valid;
        QTest::newRow("one digit changed") << "IT60X0542811101000000123457" << Verdict::Invalid << wrong;
        QTest::newRow("check digits changed") << "IT61X0542811101000000123456" << Verdict::Invalid << wrong;
        // 27 characters with a blank: the remainder is taken on the other 26.
        QTest::newRow("digit replaced by a blank") << "IT60X0542811101000000 23456" << Verdict::Invalid << wrong;
        // Blanks inside count toward the length but are removed before the remainder: 27
        // characters, 26 of which form a passing IBAN.
        QTest::newRow("26 that pass, with a blank inside") << "IT90 X054281110100000012345" << Verdict::Valid << valid;
        // The trailing blank is trimmed away, which leaves 26 characters and the length warning.
        QTest::newRow("26 that pass, blank at the end")
            << "IT90X054281110100000012345 " << Verdict::StaysOpen << IbanLength;
        QTest::newRow("character other than letter, digit, blank")
            << "IT60X0542811101000000/23456" << Verdict::Invalid << wrong;
        // Only the Italian length is accepted, so a German IBAN of 22 characters keeps the window
        // open.
        QTest::newRow("German, 22 characters") << "DE89370400440532013000" << Verdict::StaysOpen << IbanLength;
        QTest::newRow("26 characters") << "IT60X054281110100000012345" << Verdict::StaysOpen << IbanLength;
        QTest::newRow("28 characters") << "IT60X05428111010000001234567" << Verdict::StaysOpen << IbanLength;
        QTest::newRow("empty") << "" << Verdict::StaysOpen << IbanLength;
    }
    void iban()
    {
        QFETCH(QString, field);
        QFETCH(Verdict, verdict);
        QFETCH(QString, message);
        const CheckResult r = checkIban(field);
        QCOMPARE(r.verdict, verdict);
        QCOMPARE(r.message, message);
        verifyNotice(r);
    }

    void fieldInput_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        // asPasted shapes pasted text for each field; tax code text is upper-cased.
        QTest::newRow("tax code, lower case") << Field::TaxCode << "rssmra85t10a562s"
                                              << "RSSMRA85T10A562S";
        // Tax code text is trimmed, and its length is not checked here.
        QTest::newRow("tax code, blanks around") << Field::TaxCode << "  ab "
                                                 << "AB";
        // Only ASCII letters are upper-cased, so the à stays as it is.
        QTest::newRow("tax code, accents untouched")
            << Field::TaxCode << QString::fromUtf8("àbc") << QString::fromUtf8("àBC");
        // The cut to 16 comes first and keeps 'RSSMRA85T10A562 '; trimming then drops the blank
        // that ended up last.
        QTest::newRow("tax code, cut to 16 then trimmed") << Field::TaxCode << "RSSMRA85T10A562 XYZ"
                                                          << "RSSMRA85T10A562";
        // VAT text is neither trimmed nor filtered, only cut.
        QTest::newRow("VAT, left as it is") << Field::VatNumber << " 1234abc"
                                            << " 1234abc";
        QTest::newRow("VAT, cut to 11") << Field::VatNumber << "123456789031"
                                        << "12345678903";
        // Card text is cut to 30 characters, more than the twenty that cardOutcome reads.
        QTest::newRow("card, cut to 30") << Field::CardNumber << QString(35, QLatin1Char('1'))
                                         << QString(30, QLatin1Char('1'));
        QTest::newRow("IBAN, upper-cased") << Field::Iban << "it60x0542811101000000123456"
                                           << "IT60X0542811101000000123456";
        // IBAN text is cut to 27, the length checkIban demands.
        QTest::newRow("IBAN, cut to 27") << Field::Iban << "IT60X05428111010000001234567"
                                         << "IT60X0542811101000000123456";
    }
    void fieldInput()
    {
        QFETCH(Field, field);
        QFETCH(QString, value);
        QFETCH(QString, text);
        QCOMPARE(asPasted(field, value), text);
    }

    void keys_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<KeyAction>("action");
        // Number fields pass digits, Backspace, Delete and the arrow keys, move focus to the
        // button on either Enter key, and discard everything else, including Tab, Home, End and
        // the paste shortcut.
        for (Field f : {Field::VatNumber, Field::CardNumber}) {
            const char* name = f == Field::VatNumber ? "VAT" : "card";
            QTest::addRow("%s: Enter", name) << f << int(Qt::Key_Return) << "\r" << KeyAction::FocusButton;
            QTest::addRow("%s: keypad Enter", name) << f << int(Qt::Key_Enter) << "\r" << KeyAction::FocusButton;
            QTest::addRow("%s: digit", name) << f << int(Qt::Key_7) << "7" << KeyAction::Pass;
            QTest::addRow("%s: Backspace", name) << f << int(Qt::Key_Backspace) << "\b" << KeyAction::Pass;
            QTest::addRow("%s: Delete", name) << f << int(Qt::Key_Delete) << "" << KeyAction::Pass;
            QTest::addRow("%s: Left", name) << f << int(Qt::Key_Left) << "" << KeyAction::Pass;
            QTest::addRow("%s: Right", name) << f << int(Qt::Key_Right) << "" << KeyAction::Pass;
            QTest::addRow("%s: letter", name) << f << int(Qt::Key_A) << "a" << KeyAction::Discard;
            QTest::addRow("%s: blank", name) << f << int(Qt::Key_Space) << " " << KeyAction::Discard;
            QTest::addRow("%s: Tab", name) << f << int(Qt::Key_Tab) << "\t" << KeyAction::Discard;
            QTest::addRow("%s: Home", name) << f << int(Qt::Key_Home) << "" << KeyAction::Discard;
            QTest::addRow("%s: End", name) << f << int(Qt::Key_End) << "" << KeyAction::Discard;
            QTest::addRow("%s: Ctrl+V", name) << f << int(Qt::Key_V) << "\x16" << KeyAction::Discard;
        }
        // Text fields pass letters, the hyphen and Tab, which number fields discard; Enter again
        // moves focus to the button.
        for (Field f : {Field::TaxCode, Field::Iban}) {
            const char* name = f == Field::TaxCode ? "tax code" : "IBAN";
            QTest::addRow("%s: Enter", name) << f << int(Qt::Key_Return) << "\r" << KeyAction::FocusButton;
            QTest::addRow("%s: letter", name) << f << int(Qt::Key_A) << "a" << KeyAction::Pass;
            QTest::addRow("%s: hyphen", name) << f << int(Qt::Key_Minus) << "-" << KeyAction::Pass;
            QTest::addRow("%s: Tab", name) << f << int(Qt::Key_Tab) << "\t" << KeyAction::Pass;
        }
    }
    void keys()
    {
        QFETCH(Field, field);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(KeyAction, action);
        // Both the key code and the typed text go in, so a decision may rest on either one.
        QCOMPARE(keyAction(field, key, typed), action);
    }
};

// A main without a GUI application is enough, since no widget is created in these tests.
QTEST_GUILESS_MAIN(TestChecks)
#include "tst_checks.moc"
