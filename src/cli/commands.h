#pragma once
// norvalis-cli: the archives, the password scramble and the set-up steps,
// without any window. The commands themselves are the rows of
// commandtable.h; main.cpp is the program around run().

#include <QStringList>

#include <cstdio>

namespace cli {

enum ExitCode { Ok = 0, Failure = 1, Usage = 2 };

// Whether the command `arguments` ask for draws pages (the card and sheet
// PDFs), which needs fonts and so a GUI application; the others run on a
// plain one, which starts and ends without loading the fonts.
bool drawsPages(const QStringList& arguments);

// `arguments` without the program name. Reads what `put` stores from `in`,
// writes results to `out` and messages to `err`; returns the exit status.
// Needs a QCoreApplication, a QGuiApplication when drawsPages(arguments).
int run(const QStringList& arguments, std::FILE* in, std::FILE* out, std::FILE* err);
// The same, reading from the standard input.
int run(const QStringList& arguments, std::FILE* out, std::FILE* err);

}  // namespace cli
