// scramble and unscramble: the password scramble of a text, and back.
#include "cli/commandtable.h"
#include "cli/cmdsupport.h"
#include "storage/crypt.h"

namespace cli {
namespace {

int scramble(const QStringList& args, const Output& io)
{
    // Exactly one argument, so a text with spaces must be passed quoted as a single argument.
    if (args.size() != 1)
        return io.usage(QStringLiteral("scramble vuole un argomento"));
    io.line(Crypt::ScrambleText(args.first()));
    return Ok;
}

int unscramble(const QStringList& args, const Output& io)
{
    if (args.size() != 1)
        return io.usage(QStringLiteral("unscramble vuole un argomento"));
    try {
        // UnscrambleText throws ConversionError on text it cannot turn back, which ends with the
        // failure status and no output line.
        io.line(Crypt::UnscrambleText(args.first()));
    } catch (const Crypt::ConversionError& e) {
        return io.fail(QString::fromUtf8(e.what()));
    }
    return Ok;
}

}  // namespace

// Registered under its own name with its one-line help; unscramble is its inverse.
const Command ScrambleCommand{"scramble", "  scramble TESTO           stampa la forma cifrata (esadecimale) di TESTO\n",
                              scramble};

const Command UnscrambleCommand{"unscramble", "  unscramble ESADECIMALE   stampa il testo in chiaro\n", unscramble};

}  // namespace cli
