/*
 * Checks Italian tax codes, VAT numbers, credit-card numbers and IBANs, and sets the rules for the
 * check windows' fields. The check-digit routines (taxCodeValid, vatNumberValid, cardOutcome,
 * ibanRemainder) work on raw text. The check* functions normalise the field text, test its length,
 * call a routine and return a CheckResult that pairs a verdict, a notice kind and a message; check
 * picks one of them by Field. The field helpers set each field's maximum length, whether its text
 * is trimmed and upper-cased, which keys it accepts, and whether the tax-code box holds a VAT
 * number instead.
 */
#include "checks/checks.h"

#include "storage/textfield.h"

#include <initializer_list>

namespace Checks {

// ---------------------------------------------------------------- tables

// The conversion tables of the tax-code rule (Ministry of Finance decree of
// 23 December 1976): 0-9, then : ; < = > ? @, then A-Z.
const std::array<int, TaxCodeTableSize> TaxCodeOddValues = {
    1,  0,  5,  7,  9,  13, 15, 17, 19, 21,                                 // 0-9
    0,  0,  0,  0,  0,  0,  0,                                              // : ; < = > ? @
    1,  0,  5,  7,  9,  13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12,  // A-S
    14, 16, 10, 22, 25, 24, 23,                                             // T-Z
};
// Indexed like the odd table, by the character minus '0'. The zero entries for ':' to '@' keep the
// index range continuous from '0' to 'Z'.
const std::array<int, TaxCodeTableSize> TaxCodeEvenValues = {
    0,  1,  2,  3,  4,  5,  6,  7, 8, 9,                                      // 0-9
    0,  0,  0,  0,  0,  0,  0,                                                // : ; < = > ? @
    0,  1,  2,  3,  4,  5,  6,  7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,  // A-S
    19, 20, 21, 22, 23, 24, 25,                                               // T-Z
};

// vatOfficeName searches these entries in order and compares each three-digit code as an exact
// string, so the first match wins. A code that is not listed gives an empty name.
const std::array<VatOffice, VatOfficeCount> VatOffices = {{
    {u"001", u"Torino"},
    {u"002", u"Vercelli"},
    {u"003", u"Novara"},
    {u"004", u"Cuneo"},
    {u"005", u"Asti"},
    {u"006", u"Alessandria"},
    {u"007", u"Aosta"},
    {u"008", u"Imperia"},
    {u"009", u"Savona"},
    {u"010", u"Genova 1"},
    {u"011", u"La Spezia"},
    {u"012", u"Varese"},
    {u"013", u"Como"},
    {u"014", u"Sondrio"},
    {u"015", u"Milano 1"},
    {u"016", u"Bergamo"},
    {u"017", u"Brescia 1"},
    {u"018", u"Pavia"},
    {u"019", u"Cremona"},
    {u"020", u"Mantova"},
    {u"021", u"Bolzano"},
    {u"022", u"Trento"},
    {u"023", u"Verona"},
    {u"024", u"Vicenza"},
    {u"025", u"Belluno"},
    {u"026", u"Treviso"},
    {u"027", u"Venezia"},
    {u"028", u"Padova"},
    {u"029", u"Rovigo"},
    {u"030", u"Udine"},
    {u"031", u"Gorizia"},
    {u"032", u"Trieste"},
    {u"033", u"Piacenza"},
    {u"034", u"Parma"},
    {u"035", u"Reggio Emilia"},
    {u"036", u"Modena"},
    {u"037", u"Bologna 1"},
    {u"038", u"Ferrara"},
    {u"039", u"Ravenna"},
    {u"040", u"Forl\u00EC"},
    {u"041", u"Pesaro"},
    {u"042", u"Ancona"},
    {u"043", u"Macerata"},
    {u"044", u"Ascoli Piceno"},
    {u"045", u"Massa Carrara"},
    {u"046", u"Lucca"},
    {u"047", u"Pistoia"},
    {u"048", u"Firenze 1"},
    {u"049", u"Livorno"},
    {u"050", u"Pisa"},
    {u"051", u"Arezzo"},
    {u"052", u"Siena"},
    {u"053", u"Grosseto"},
    {u"054", u"Perugia"},
    {u"055", u"Terni"},
    {u"056", u"Viterbo"},
    {u"057", u"Rieti"},
    {u"058", u"Roma 1"},
    {u"059", u"Latina"},
    {u"060", u"Frosinone"},
    {u"061", u"Caserta"},
    {u"062", u"Benevento"},
    {u"063", u"Napoli 1"},
    {u"064", u"Avellino"},
    {u"065", u"Salerno"},
    {u"066", u"Aquila"},
    {u"067", u"Teramo"},
    {u"068", u"Pescara"},
    {u"069", u"Chieti"},
    {u"070", u"Campobasso"},
    {u"071", u"Foggia"},
    {u"072", u"Bari"},
    {u"073", u"Taranto"},
    {u"074", u"Brindisi"},
    {u"075", u"Lecce"},
    {u"076", u"Potenza"},
    {u"077", u"Matera"},
    {u"078", u"Cosenza"},
    {u"079", u"Catanzaro"},
    {u"080", u"Reggio Calabria"},
    {u"081", u"Trapani"},
    {u"082", u"Palermo"},
    {u"083", u"Messina"},
    {u"084", u"Agrigento"},
    {u"085", u"Caltanissetta"},
    {u"086", u"Enna"},
    {u"087", u"Catania"},
    {u"088", u"Ragusa"},
    {u"089", u"Siracusa"},
    {u"090", u"Sassari"},
    {u"091", u"Nuoro"},
    {u"092", u"Cagliari"},
    {u"093", u"Pordenone"},
    {u"094", u"Isernia"},
    {u"095", u"Oristano"},
    {u"096", u"Monza (Milano 2)"},
    {u"097", u"Prato (Firenze 2)"},
    {u"098", u"Brescia 2"},
    {u"099", u"Chiavari (Genova 2)"},
    {u"100", u"Roma 2"},
    {u"101", u"Bologna 2"},
    {u"102", u"Napoli 2"},
    {u"120", u"Bologna 2"},
    {u"121", u"Napoli 2"},
}};

// ---------------------------------------------------------------- routines

namespace {

// Accepts only ASCII '0' to '9', not other Unicode digits.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
// Accepts only upper-case ASCII letters, so callers upper-case the text before calling it.
bool isLetter(QChar c)
{
    return c >= u'A' && c <= u'Z';
}
// Requires isDigit(c); any other character gives a value outside 0..9.
int digit(QChar c)
{
    return c.unicode() - u'0';
}

// Two of these in a row put a blank line between the paragraphs of a message.
const QString CrLf = QStringLiteral("\r\n");

}  // namespace

// Lower-case letters are above 'Z' and are rejected, so callers upper-case first. Only the first
// 15 characters are weighted; the 16th is the check letter.
bool taxCodeValid(QStringView code)
{
    if (code.size() != 16)
        return false;
    int sum = 0;
    for (qsizetype i = 0; i < 15; ++i) {
        const QChar c = code.at(i);
        if (c < u'0' || c > u'Z')
            return false;  // no value in the tables: the code cannot be right
        // '0' gives index 0, 'A' gives 17 and 'Z' gives 42, the last of the 43 entries.
        const auto index = std::size_t(c.unicode() - u'0');
        // Position i + 1 is odd for even i.
        sum += (i % 2 == 0) ? TaxCodeOddValues[index] : TaxCodeEvenValues[index];
    }
    // The check letter is 'A' plus the sum modulo 26; for example, a sum of 53 leaves 1 and
    // expects 'B'.
    return code.at(15) == QChar(u'A' + sum % 26);
}

// Reads only the first ten characters, which must all be digits. vatNumberValid ensures this
// before calling.
int vatSum(QStringView digits)
{
    int sum = 0;
    for (qsizetype i = 0; i < 10; ++i) {
        const int d = digit(digits.at(i));
        // Index 0, 2, 4 and so on are the 1st, 3rd and 5th digits, and they are added unchanged.
        if (i % 2 == 0) {
            sum += d;
        } else {
            const int v = 2 * d;
            // A doubled digit adds the sum of its own digits; for example, 7 doubles to 14 and
            // adds 1 + 4 = 5.
            sum += v / 10 + v % 10;
        }
    }
    return sum;
}

// A sum of 47 expects 3; a sum of 40 expects 0 rather than 10.
int vatExpectedDigit(int sum)
{
    return sum % 10 == 0 ? 0 : 10 - sum % 10;
}

// The length and all-digit tests come first, so vatSum and digit never see anything but digits.
bool vatNumberValid(QStringView number)
{
    if (number.size() != 11)
        return false;
    for (QChar c : number)
        if (!isDigit(c))
            return false;
    return digit(number.at(10)) == vatExpectedDigit(vatSum(number));
}

QString vatOfficeName(QStringView code)
{
    for (const VatOffice& office : VatOffices)
        if (code == QStringView(office.code))
            return QString::fromUtf16(office.name);
    return {};
}

// Keeps only the digits among the first 20 characters, so spaces and dashes are skipped and later
// digits are dropped. It returns 0 when there are no digits or the check digit fails; otherwise it
// returns a code taken from the leading digit.
int cardOutcome(QStringView text)
{
    QString digits;
    for (QChar c : text.left(20))
        if (isDigit(c))
            digits += c;
    const qsizetype n = digits.size();
    if (n == 0)
        return 0;
    int sum = 0;
    // p runs from n-1 down to 1 and reads digit p-1, so the last digit, the check digit, is never
    // summed. The digit next to it (n-p = 1) is doubled, then every other one. For "42": 4 doubles
    // to 8, the expected digit is 2, it matches, and the result is 2.
    for (qsizetype p = n - 1; p >= 1; --p) {
        int value = digit(digits.at(p - 1));
        if ((n - p) % 2 == 1) {
            value *= 2;
            // Subtracting 9 from a doubled value over 9 equals summing its digits; for example, 16
            // becomes 7.
            if (value > 9)
                value -= 9;
        }
        sum += value;
    }
    // A sum that is a multiple of 10 expects 0, not 10.
    int expected = 10 - sum % 10;
    if (expected == 10)
        expected = 0;
    if (digit(digits.at(n - 1)) != expected)
        return 0;
    // '3' gives 1, '4' gives 2, '5' gives 3 and '6' gives 4, which checkCardNumber reads as
    // networks. A leading '2' gives 0, the same as a failed check.
    return digits.at(0).unicode() - u'2';
}

// Returns the IBAN's mod-97 remainder, and 1 means valid. It also returns 0 on an unreadable
// character or empty input.
int ibanRemainder(QStringView text)
{
    QString iban = TextField::asciiUpper(text);
    // Only the first "IBAN" found is removed, wherever it stands.
    const qsizetype prefix = iban.indexOf(QLatin1String("IBAN"));
    if (prefix >= 0)
        iban.remove(prefix, 4);
    // The first four characters (country and check digits) move to the end, as the mod-97 check
    // requires.
    iban = iban.mid(4) + iban.left(4);

    QString number;
    for (QChar c : std::as_const(iban)) {
        // Each letter becomes its two-digit value from A = 10 to Z = 35; for example, 'I' gives 18
        // and 'T' gives 29.
        if (isLetter(c))
            number += QString::number(c.unicode() - u'A' + 10);
        else if (isDigit(c))
            number += c;
        else
            return 0;  // a character that cannot be read as part of a number
    }

    // Nine digits at a time: the remainder so far followed by as many digits
    // as fill the nine.
    qsizetype from = 0;
    // The remainder so far is at most two digits, so each new piece takes 7 or 8 digits. The text
    // parsed is then never longer than nine digits and fits in a long long.
    qsizetype piece = 9;
    QString rest;
    int m = 0;
    while (from < number.size()) {
        rest += number.mid(from, piece);
        // For example, a first piece of 123456789 leaves 39, so the next piece takes 7 digits
        // after "39".
        m = int(rest.toLongLong() % 97);
        from += piece;
        rest = QString::number(m);
        piece = 9 - rest.size();
    }
    return m;
}

// Only plain spaces are removed; the length limit is applied earlier, by checkIban.
bool ibanValid(QStringView text)
{
    QString compact = text.toString();
    compact.remove(QLatin1Char(' '));
    return ibanRemainder(compact) == 1;
}

// ---------------------------------------------------------------- the windows' fields

int maxLength(Field field)
{
    // The tax-code, VAT and IBAN limits match the lengths their checks demand. A card number may
    // be typed up to 30 characters, but cardOutcome reads only the first 20.
    switch (field) {
    case Field::TaxCode: return 16;
    case Field::VatNumber: return 11;
    case Field::CardNumber: return 30;
    case Field::Iban: return 27;
    }
    // Reached only for a value outside the enumerators.
    return 0;
}

// A VAT number is handed over as typed; every other field is trimmed and upper-cased.
bool normalisesText(Field field)
{
    return field != Field::VatNumber;
}

QString normalised(QStringView text)
{
    return TextField::asciiUpper(TextField::trimmed(text));
}

// The text is cut to the limit before it is trimmed, so leading spaces in pasted text take up part
// of the limit.
QString asPasted(Field field, QStringView value)
{
    return asHandedOver(field, value.left(maxLength(field)));
}

QString asHandedOver(Field field, QStringView value)
{
    return normalisesText(field) ? normalised(value) : value.toString();
}

// Trimmed text made only of digits is read as a VAT number; for example, "01234567890" gives
// VatNumber. Empty text, or text with any non-digit, stays a tax code.
Field fieldForTaxCodeText(QStringView fieldText)
{
    const QString text = TextField::trimmed(fieldText);
    if (text.isEmpty())
        return Field::TaxCode;
    for (QChar c : text)
        if (!isDigit(c))
            return Field::TaxCode;
    return Field::VatNumber;
}

KeyAction keyAction(Field field, int key, QStringView typedText)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return KeyAction::FocusButton;
    // Tax-code and IBAN fields let every other key through; only VAT and card fields filter what
    // is typed.
    if (field != Field::VatNumber && field != Field::CardNumber)
        return KeyAction::Pass;
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right: return KeyAction::Pass;
    default: break;
    }
    // Accepts only one typed digit per key event. Letters, multi-character text and keys that type
    // nothing are discarded.
    return typedText.size() == 1 && isDigit(typedText.at(0)) ? KeyAction::Pass : KeyAction::Discard;
}

// ---------------------------------------------------------------- "Controlla"

namespace {

// Valid results carry an Information notice; both invalid and too-short-to-check results carry a
// Warning.
CheckResult valid(const QString& message)
{
    return {Verdict::Valid, Notice::Information, message};
}
CheckResult invalid(const QString& message)
{
    return {Verdict::Invalid, Notice::Warning, message};
}
CheckResult staysOpen(const QString& message)
{
    return {Verdict::StaysOpen, Notice::Warning, message};
}

}  // namespace

CheckResult checkTaxCode(const QString& fieldText)
{
    const QString code = TextField::asciiUpper(fieldText);
    // The text is upper-cased but not trimmed, so surrounding spaces count toward the 16
    // characters.
    if (code.size() != 16)
        return staysOpen(
            QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."));
    if (taxCodeValid(code))
        return valid(QStringLiteral("Il codice fiscale digitato \u00E8 VALIDO."));
    return invalid(QStringLiteral("Attenzione: il codice fiscale digitato \u00E8 ERRATO."));
}

CheckResult checkVatNumber(const QString& fieldText)
{
    const QString number = TextField::asciiUpper(fieldText);
    if (number.size() != 11)
        return staysOpen(QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."));
    if (!vatNumberValid(number))
        return invalid(QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!") + CrLf + CrLf
                       + QStringLiteral("Non \u00E8 quindi possibile fornire informazioni relative all'Ufficio IVA "
                                        "che lo ha rilasciato."));
    // The office code is digits 8 to 10, so "001" names Torino; an unlisted code leaves the name
    // empty.
    return valid(QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.") + CrLf + CrLf
                 + QStringLiteral("E' stato rilasciato dall'Ufficio IVA del Comune di ")
                 + vatOfficeName(QStringView(number).mid(7, 3)) + QLatin1Char('.'));
}

// The trimmed text is used for the emptiness test, the message and the two-character prefix.
// cardOutcome receives the untrimmed text, which it filters itself.
CheckResult checkCardNumber(const QString& fieldText)
{
    const QString trimmed = TextField::trimmed(fieldText);
    if (trimmed.isEmpty())
        return staysOpen(QStringLiteral("Attenzione: immettere il numero di carta di credito prima di premere il "
                                        "pulsante di controllo."));
    const auto network = [&trimmed](const char16_t* name) {
        return valid(QStringLiteral("Il numero di carta di credito ") + trimmed + QStringLiteral(" risulta valido.")
                     + CrLf + CrLf + QStringLiteral("La carta di credito \u00E8 del tipo ") + QString::fromUtf16(name)
                     + QLatin1Char('.'));
    };
    const QStringView start = QStringView(trimmed).left(2);
    const auto startsWithOneOf = [start](std::initializer_list<const char16_t*> pairs) {
        for (const char16_t* pair : pairs)
            if (start == QStringView(pair))
                return true;
        return false;
    };
    // Code 1 means a leading 3, which the second digit splits into three networks.
    switch (cardOutcome(fieldText)) {
    case 1:
        if (startsWithOneOf({u"30", u"36", u"38"}))
            return network(u"Diner's Club / Carte Blanche");
        if (startsWithOneOf({u"34", u"37"}))
            return network(u"American Express");
        if (startsWithOneOf({u"31", u"33", u"35"}))
            return network(u"JCB");
        // A valid number starting with 3 but no listed pair, such as 32, ends with no message and
        // no notice.
        return {Verdict::NoMessage, Notice::None, {}};
    case 2: return network(u"Visa");
    case 3: return network(u"MasterCard");
    case 4: return network(u"Discover");
    default: break;  // failed, or a network the program does not know
    }
    return invalid(QStringLiteral("Attenzione: il numero digitato risulta ERRATO!") + CrLf + CrLf
                   + QStringLiteral("Non \u00E8 quindi possibile fornire informazioni relative al tipo di carta di "
                                    "credito."));
}

CheckResult checkIban(const QString& fieldText)
{
    const QString iban = TextField::trimmed(fieldText);
    // The 27 characters include any spaces between groups; ibanValid removes them only after this
    // test.
    if (iban.size() != 27)
        return staysOpen(QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."));
    if (ibanValid(iban))
        return valid(QStringLiteral("L'IBAN digitato \u00E8 VALIDO."));
    return invalid(QStringLiteral("Attenzione: l'IBAN digitato \u00E8 ERRATO!"));
}

CheckResult check(Field field, const QString& fieldText)
{
    switch (field) {
    case Field::TaxCode: return checkTaxCode(fieldText);
    case Field::VatNumber: return checkVatNumber(fieldText);
    case Field::CardNumber: return checkCardNumber(fieldText);
    case Field::Iban: return checkIban(fieldText);
    }
    // Reached only for a value outside the enumerators, and handled as a tax code.
    return checkTaxCode(fieldText);
}

}  // namespace Checks
