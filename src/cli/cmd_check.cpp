// check: the identifier checks of the check window.
#include "cli/commandtable.h"
#include "cli/cmdsupport.h"
#include "checks/checks.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace cli {
namespace {

// The exit statuses of `check` beyond Ok (valid) and Failure (not valid).
constexpr int CheckStaysOpen = 2;
constexpr int CheckNoMessage = 3;

// `check` needs exactly a TYPE and a VALUE. The TYPE picks a Checks::Field from the table below.
// The VALUE is prepared by Checks::asPasted for that field before Checks::check runs, so the
// result follows the pasted-value rules in the help text. The verdict becomes the exit status.
int check(const QStringList& args, const Output& io)
{
    if (args.size() != 2)
        return io.usage(QStringLiteral("check vuole un TIPO e un VALORE"));
    // Maps each command-line type name to its field. The names are compared exactly, so "CF" or "
    // cf" is an unknown type.
    static const std::pair<const char*, Checks::Field> fields[] = {
        {"cf", Checks::Field::TaxCode},
        {"piva", Checks::Field::VatNumber},
        {"card", Checks::Field::CardNumber},
        {"iban", Checks::Field::Iban},
    };
    const auto named = std::find_if(std::begin(fields), std::end(fields),
                                    [&args](const auto& f) { return args.at(0) == QLatin1String(f.first); });
    if (named == std::end(fields))
        return io.usage(QStringLiteral("tipo di controllo sconosciuto: ") + args.at(0));

    const Checks::Field field = named->second;
    // The value is prepared for this specific field, because the help text gives different cut
    // lengths and trimming rules per type (for example, piva keeps surrounding spaces).
    const Checks::CheckResult result = Checks::check(field, Checks::asPasted(field, args.at(1)));
    // A message is printed only when the result carries a notice. Any CRLF breaks in it become LF,
    // so it prints as plain lines.
    if (result.notice != Checks::Notice::None)
        io.line(QString(result.message).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // Each verdict has its own status: Valid gives Ok, Invalid gives Failure, StaysOpen gives 2
    // and NoMessage gives 3.
    switch (result.verdict) {
    case Checks::Verdict::Valid: return Ok;
    case Checks::Verdict::Invalid: return Failure;
    case Checks::Verdict::StaysOpen: return CheckStaysOpen;
    case Checks::Verdict::NoMessage: return CheckNoMessage;
    }
    // Reached only by a verdict value outside the four cases, which is treated as not valid.
    return Failure;
}

}  // namespace

const Command CheckCommand{"check",
                           "  check TIPO VALORE        controlla VALORE come il pulsante \"Controlla\" della\n"
                           "                           finestra di controllo e ne stampa il messaggio;\n"
                           "                           TIPO: cf (codice fiscale), piva (partita IVA),\n"
                           "                           card (carta di credito), iban. VALORE vale come\n"
                           "                           incollato nel campo: tagliato alla lunghezza massima\n"
                           "                           (16, 11, 30, 27), poi, tranne che per piva, senza\n"
                           "                           spazi ai lati e con a-z in maiuscolo\n",
                           check};

}  // namespace cli
