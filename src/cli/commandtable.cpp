/*
 * Keeps the single table of command rows and derives from it both the lookup by name and the usage
 * text, and gives Output its shared ways of writing to the streams. Rows with a null name carry
 * text only: findCommand skips them while usageText includes them, so a row's place in Table sets
 * where its text appears. Output::fail and Output::usage both prefix messages with "norvalis-cli:
 * " and return the exit status, so a handler can return their result.
 */
#include "cli/commandtable.h"

#include <algorithm>
#include <iterator>

namespace cli {
namespace {

// The text above the commands.
const Command Heading{nullptr,
                      "Uso: norvalis-cli [--data-dir CARTELLA] [--today GG/MM/AAAA] [--now HH:MM:SS]\n"
                      "                  COMANDO [ARGOMENTI]\n"
                      "\n"
                      "Comandi:\n",
                      nullptr};

// A note on the search, list and reminders rows above it.
const Command YearNote{nullptr,
                       "                           ANNO ha quattro cifre; l'archivio di un anno che non\n"
                       "                           ne ha ancora uno viene creato vuoto\n",
                       nullptr};

// The text below the commands: which commands wait for the data folder, the
// options read before the command, the exit statuses.
const Command Closing{nullptr,
                      "\n"
                      "restore, export, put e import rifiutano di partire mentre il programma o un altro comando\n"
                      "che scrive usa la stessa cartella dei dati.\n"
                      "\n"
                      "Opzioni:\n"
                      "  --data-dir CARTELLA      cartella dei dati; anche dalla variabile\n"
                      "                           NORVALIS_DATA_DIR. Di norma quella del programma se vi\n"
                      "                           si può scrivere (una copia portatile), altrimenti,\n"
                      "                           per un programma installato, ~/.local/share/Norvalis,\n"
                      "                           creata al primo comando con la password di primo accesso\n"
                      "  --today GG/MM/AAAA       la data di oggi per il comando (di norma quella del\n"
                      "                           sistema); va prima del COMANDO\n"
                      "  --now HH:MM:SS           l'ora per il comando; da sola tiene la data di oggi;\n"
                      "                           va prima del COMANDO\n"
                      "  -h, --help               mostra questo aiuto\n"
                      "\n"
                      "Uscita: 0 riuscito, 1 errore su un file, 2 uso errato.\n"
                      "Per check: 0 valido, 1 errato, 2 lunghezza sbagliata o campo vuoto (la finestra\n"
                      "resterebbe aperta), 3 carta valida senza messaggio (inizia per 32 o 39).\n",
                      nullptr};

// Every row in the order of the usage text.
const Command* const Table[] = {
    &Heading,       &ScrambleCommand, &UnscrambleCommand, &DumpCommand,   &PutCommand,          &VerifyCommand,
    &SearchCommand, &ListCommand,     &RemindersCommand,  &YearNote,      &InitPasswordCommand, &CheckCommand,
    &ExportCommand, &PdfCommand,      &CardsCommand,      &LabelsCommand, &IcsCommand,          &ImportCommand,
    &BackupCommand, &RestoreCommand,  &Closing,
};

}  // namespace

// The span covers the whole array, text rows included.
std::span<const Command* const> commandTable()
{
    return Table;
}

const Command* findCommand(const QString& name)
{
    // The first row whose name matches exactly wins; rows with a null name never match, so no text
    // row can be run.
    const auto row = std::find_if(std::begin(Table), std::end(Table),
                                  [&name](const Command* c) { return c->name && name == QLatin1String(c->name); });
    return row == std::end(Table) ? nullptr : *row;
}

const QByteArray& usageText()
{
    // Built once, on the first call, by joining every row's usage lines in Table order; later
    // calls reuse the same bytes.
    static const QByteArray text = [] {
        QByteArray lines;
        for (const Command* row : Table)
            lines += row->usage;
        return lines;
    }();
    return text;
}

int Output::fail(const QString& message) const
{
    write(err, QStringLiteral("norvalis-cli: ") + message + QLatin1Char('\n'));
    // Failure is exit status 1.
    return Failure;
}

int Output::usage(const QString& message) const
{
    // An empty message, as run gives when no command is named, prints only the usage text.
    if (!message.isEmpty())
        write(err, QStringLiteral("norvalis-cli: ") + message + QLatin1Char('\n'));
    const QByteArray& text = usageText();
    // The usage bytes are written as they are, with no conversion.
    std::fwrite(text.constData(), 1, std::size_t(text.size()), err);
    // Usage is exit status 2.
    return Usage;
}

void Output::write(std::FILE* stream, const QString& text)
{
    // Converted to UTF-8 first, so accented messages reach the stream as UTF-8 bytes.
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, std::size_t(utf8.size()), stream);
}

}  // namespace cli
