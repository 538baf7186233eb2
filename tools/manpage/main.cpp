// norvalis-manpage OUT.1 DATE: writes the manual page norvalis-cli(1) from
// the tool's own command table, the rows its --help prints, so the page
// always says what the tool does. The build runs it; DATE (AAAA-MM-GG) is
// the release's, for the page's heading.
//
// The usage text is read as it is laid out: a line at the margin ending in
// ':' opens a section ("Comandi:", "Opzioni:"), other lines at the margin
// are paragraphs, "  WORDS   text" starts an entry (its synopsis, then its
// text from column 27 or on the lines below) and deeper lines go on with
// it; deeper lines at the start of a row without an entry (the note on the
// years) are an indented paragraph of their own.

#include "cli/commandtable.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>

namespace {

// `text` as roff input: backslashes and hyphens escaped, every character
// beyond ASCII as a named glyph (the page reads the same whatever the
// reader's locale), a leading '.' or '\'' kept from being a request.
QString roff(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\e");
        else if (c == QLatin1Char('-'))
            out += QLatin1String("\\-");
        else if (c.unicode() > 0x7F)
            out += QStringLiteral("\\[u%1]").arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
        else
            out += c;
    }
    if (out.startsWith(QLatin1Char('.')) || out.startsWith(QLatin1Char('\'')))
        out.prepend(QLatin1String("\\&"));
    return out;
}

// A synopsis: the words the user types as they are in bold, the words that
// stand for a value (upper case: ANNO, FILE.pdf, GG/MM/AAAA) in italics,
// brackets, bars, commas and ellipses upright.
QString synopsis(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z0-9_.-]+"));
    static const QRegularExpression value(QStringLiteral("^(-*)([A-Z][A-Z0-9]*(\\.[a-z]+)?)$"));
    static const QRegularExpression dots(QStringLiteral("^\\.+$"));
    QString out;
    qsizetype at = 0;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += roff(text.mid(at, m.capturedStart() - at));
        at = m.capturedEnd();
        const QString w = m.captured();
        if (dots.match(w).hasMatch()) {
            out += roff(w);
        } else if (const QRegularExpressionMatch v = value.match(w); v.hasMatch()) {
            if (!v.captured(1).isEmpty())
                out += QLatin1String("\\fB") + roff(v.captured(1)) + QLatin1String("\\fR");
            out += QLatin1String("\\fI") + roff(v.captured(2)) + QLatin1String("\\fR");
        } else {
            out += QLatin1String("\\fB") + roff(w) + QLatin1String("\\fR");
        }
    }
    return out + roff(text.mid(at));
}

constexpr int EntryIndent = 2;  // where an entry's synopsis starts

QString page(const QString& date)
{
    QStringList out;
    out << QStringLiteral(".\\\" norvalis-cli(1): made by norvalis-manpage from the command table of norvalis-cli.")
        << QStringLiteral(".TH NORVALIS\\-CLI 1 %1 \"Norvalis 2.0\" \"Comandi dell'utente\"").arg(date)
        << QStringLiteral(".nh") << QStringLiteral(".ad l") << QStringLiteral(".SH NOME")
        << roff(QStringLiteral("norvalis-cli - gli archivi di Norvalis 2.0 senza finestre"));

    // The heading row: the synopsis up to its first empty line, then the rest
    // as every other row.
    const auto table = cli::commandTable();
    QStringList heading = QString::fromUtf8(table.front()->usage).split(QLatin1Char('\n'));
    QStringList usage;
    while (!heading.isEmpty() && !heading.first().trimmed().isEmpty())
        usage << heading.takeFirst().trimmed();
    const QString call = usage.join(QLatin1Char(' ')).remove(QRegularExpression(QStringLiteral("^Uso:\\s*")));
    out << QStringLiteral(".SH SINTASSI") << synopsis(call);
    out << QStringLiteral(".SH DESCRIZIONE")
        << roff(QStringLiteral("norvalis-cli lavora sulla cartella dei dati di Norvalis 2.0 senza aprire finestre: "
                               "legge e scrive gli archivi come le schermate del programma norvalis, stampa le "
                               "righe delle ricerche e dei riepiloghi, scrive i fogli esportati e le stampe in PDF, "
                               "controlla gli archivi e gli identificativi, importa i Soci da file CSV e fa e "
                               "rimette le copie di sicurezza."));

    const QRegularExpression split(QStringLiteral("^(\\S.*?)(?:\\s{2,}(\\S.*))?$"));
    for (const cli::Command* row : table) {
        const QStringList lines =
            (row == table.front() ? heading : QString::fromUtf8(row->usage).split(QLatin1Char('\n')));
        bool inEntry = false;      // the last lines belong to an entry of this row
        bool inParagraph = false;  // a paragraph at the margin is open
        for (const QString& line : lines) {
            const QString text = line.trimmed();
            const qsizetype indent =
                line.size() - QString(line).remove(QRegularExpression(QStringLiteral("^ +"))).size();
            if (text.isEmpty()) {
                inParagraph = false;
                continue;
            }
            if (indent == 0 && text.endsWith(QLatin1Char(':'))) {
                out << QStringLiteral(".SH ") + roff(text.chopped(1).toUpper());
                inEntry = inParagraph = false;
            } else if (indent == 0) {
                if (!inParagraph)
                    out << QStringLiteral(".PP");
                out << roff(text);
                inParagraph = true;
                inEntry = false;
            } else if (indent == EntryIndent) {
                const QRegularExpressionMatch m = split.match(text);
                out << QStringLiteral(".TP") << synopsis(m.captured(1));
                if (!m.captured(2).isEmpty())
                    out << roff(m.captured(2));
                inEntry = true;
                inParagraph = false;
            } else {
                if (!inEntry)
                    out << QStringLiteral(".IP");
                out << roff(text);
                inEntry = true;
            }
        }
    }

    out << QStringLiteral(".SH \"VEDERE ANCHE\"") << QStringLiteral(".BR norvalis (1)");
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("uso: norvalis-manpage OUT.1 AAAA-MM-GG\n", stderr);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(page(QString::fromLocal8Bit(argv[2])).toUtf8()) < 0 || !file.flush()) {
        std::fprintf(stderr, "norvalis-manpage: impossibile scrivere %s\n", argv[1]);
        return 1;
    }
    return 0;
}
