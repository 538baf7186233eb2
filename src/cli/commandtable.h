#pragma once
// The commands of norvalis-cli, one row each in the table of commandtable.cpp.
//
// A command lives in its own cmd_*.cpp (a family of commands, such as
// search or export, in one file): there it defines its `Command` with its
// name, its lines of the usage text and the function that runs it. The
// table lists the rows in the order of the usage text; rows without a name
// carry the text around the commands (the heading, notes, the options).
// The usage text and --help are built from the table, and run() looks the
// command up in it: a new command is a new cmd_*.cpp, its declaration below
// and its place in the table.

#include "cli/commands.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <span>

namespace cli {

// Where a command reads its input and writes its results and messages.
struct Output {
    std::FILE* in;
    std::FILE* out;
    std::FILE* err;

    void line(const QString& text) const { write(out, text + QLatin1Char('\n')); }
    void bytes(const QByteArray& data) const { std::fwrite(data.constData(), 1, std::size_t(data.size()), out); }
    // Says "norvalis-cli: MESSAGE" on err; returns Failure.
    int fail(const QString& message) const;
    // Says "norvalis-cli: MESSAGE" (when there is one) and the usage text on
    // err; returns Usage.
    int usage(const QString& message) const;

    static void write(std::FILE* stream, const QString& text);
};

// The arguments after the command's name.
using Handler = int (*)(const QStringList& args, const Output& io);

struct Command {
    const char* name;   // nullptr: a row of text only
    const char* usage;  // its lines of the usage text, each ending in '\n'
    Handler run;
    // Draws pages (PDFs of cards and sheets): needs a GUI application.
    bool drawsPages = false;
};

// Every row, in the order of the usage text.
std::span<const Command* const> commandTable();

// The row named `name`; nullptr when no command has that name.
const Command* findCommand(const QString& name);

// The usage text: every row's lines, in the table's order.
const QByteArray& usageText();

// The rows, each defined in its cmd_*.cpp.
extern const Command ScrambleCommand, UnscrambleCommand;  // cmd_scramble.cpp
extern const Command DumpCommand, PutCommand;             // cmd_records.cpp
extern const Command VerifyCommand;                       // cmd_verify.cpp
extern const Command SearchCommand;                       // cmd_search.cpp
extern const Command ListCommand, RemindersCommand;       // cmd_deadlinelists.cpp
extern const Command InitPasswordCommand;                 // cmd_initpassword.cpp
extern const Command CheckCommand;                        // cmd_check.cpp
extern const Command ExportCommand;                       // cmd_export.cpp
extern const Command PdfCommand;                          // cmd_pdf.cpp
extern const Command CardsCommand;                        // cmd_cards.cpp
extern const Command LabelsCommand;                       // cmd_labels.cpp
extern const Command ShiftsCommand;                       // cmd_shifts.cpp
extern const Command IcsCommand;                          // cmd_ics.cpp
extern const Command ImportCommand;                       // cmd_import.cpp
extern const Command BackupCommand, RestoreCommand;       // cmd_backup.cpp
extern const Command StatsCommand;                        // cmd_stats.cpp
extern const Command EraseCommand;                        // cmd_erase.cpp

}  // namespace cli
