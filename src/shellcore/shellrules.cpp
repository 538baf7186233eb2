/*
 * Rules of the application shell with no window behind them. The year chooser turns a typed year
 * into its archive path and the screen caption. ShellOpen builds a Target in two forms: the
 * command as the program words it, for messages, and the QUrl the desktop is handed. missingFile
 * and the two message builders then report an open that cannot go ahead. FileFilters rewrites
 * Windows-style dialog filters, and DatePicker maps a caller code to the window and field that
 * receive the chosen date.
 */
#include "shellcore/shellrules.h"

#include "storage/appdir.h"
#include "storage/textfield.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace YearChoice {

QString yearText(const QDate& today)
{
    // Pads the year with zeros to four digits, so the year 987 gives "0987".
    return QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0'));
}

std::optional<QString> archivePath(const QString& typed, const char* extension)
{
    // Only the length is tested here: any text that is not exactly four characters gives no value,
    // and the rest is left to AppDir::yearlyFilePath.
    if (typed.size() != 4)
        return std::nullopt;
    return AppDir::yearlyFilePath(typed, extension);
}

QString screenCaption(const QString& typed)
{
    return QStringLiteral(" Norvalis 2.0 - Programmazione turni anno ") + TextField::trimmed(typed);
}

}  // namespace YearChoice

namespace ShellOpen {
namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString InstallHint = QStringLiteral("Verificare che nel sistema sia installato un programma adatto.");

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace

QUrl urlFor(const QString& command)
{
    QString text = command.trimmed();
    // Strips one pair of enclosing quotes only when both are there, so a lone quote character
    // stays in the text.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    const QUrl url(text, QUrl::TolerantMode);
    // A one-letter scheme is a Windows drive ("C:"), and a path is never an address.
    if (url.scheme().size() > 1 && !text.startsWith(QLatin1Char('/')))
        return url;
    return QUrl::fromLocalFile(text);
}

Target target(const QString& command)
{
    return {command, urlFor(command)};
}

Target file(const QString& path)
{
    return {quoted(path), QUrl::fromLocalFile(path)};
}

Target mail(const QString& address, const QList<MailHeader>& headers)
{
    QString link = QStringLiteral("mailto:") + address;
    // Only what can never separate recipients or headers stays as it is.
    QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(address, "@");
    char separator = '?';
    for (const MailHeader& header : headers) {
        link += QLatin1Char(separator) + header.name + QLatin1Char('=') + header.value;
        encoded += separator + QUrl::toPercentEncoding(header.name) + '=' + QUrl::toPercentEncoding(header.value);
        // The first header follows '?' and each later one '&'. For example, subject "Turni" and
        // body "A & B" give the readable "...?subject=Turni&body=A & B" and the encoded
        // "...&body=A%20%26%20B".
        separator = '&';
    }
    return {quoted(link), QUrl::fromEncoded(encoded, QUrl::StrictMode)};
}

std::optional<QString> missingFile(const Target& target)
{
    // Web and mail addresses are never checked against the file system.
    if (!target.url.isLocalFile())
        return std::nullopt;
    const QString path = target.url.toLocalFile();
    if (QFileInfo::exists(path))
        return std::nullopt;
    return path;
}

QString missingFileMessage(const QString& path)
{
    return QStringLiteral("Attenzione: impossibile aprire il file ") + quoted(QDir::toNativeSeparators(path))
           + QStringLiteral(": il file non esiste.");
}

QString failureMessage(const Target& target)
{
    const QUrl& url = target.url;
    QString what;
    if (url.isLocalFile()) {
        const QString path = quoted(QDir::toNativeSeparators(url.toLocalFile()));
        // A path that does not exist is not a folder, so it is worded as a file.
        what = QFileInfo(url.toLocalFile()).isDir() ? QStringLiteral("aprire la cartella ") + path
                                                    : QStringLiteral("aprire il file ") + path;
    } else if (url.scheme() == QLatin1String("mailto")) {
        // A message to many has its recipients in Bcc and none to name here.
        const QString to = url.path(QUrl::FullyDecoded);
        what = QStringLiteral("preparare il messaggio di posta elettronica")
               + (to.isEmpty() ? QString() : QStringLiteral(" per ") + to);
    } else {
        what = QStringLiteral("aprire l'indirizzo ") + url.toDisplayString();
    }
    // The reason, a blank line made of two CR LF pairs, then the hint about an installed program.
    return QStringLiteral("Attenzione: impossibile ") + what + QLatin1Char('.') + CrLf + CrLf + InstallHint;
}

}  // namespace ShellOpen

namespace FileFilters {

QString forDesktop(const QString& filters)
{
    QStringList out;
    for (const QString& entry : filters.split(QStringLiteral(";;"))) {
        // The last parentheses are used, so a description that itself contains parentheses keeps
        // them. Any text after the closing parenthesis is dropped.
        const qsizetype open = entry.lastIndexOf(QLatin1Char('('));
        const qsizetype close = entry.lastIndexOf(QLatin1Char(')'));
        // An entry without a proper pair of parentheses is passed on unchanged.
        if (open < 0 || close < open) {
            out << entry;
            continue;
        }
        QStringList patterns;
        // "(*.jpg; *.jpeg)" becomes "(*.jpg *.jpeg)" and "(*.*)" becomes "(*)". Empty patterns
        // left by stray semicolons are dropped.
        for (QString p : entry.mid(open + 1, close - open - 1).split(QLatin1Char(';'))) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
            if (!p.isEmpty())
                patterns << p;
        }
        out << entry.left(open) + QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

}  // namespace FileFilters

namespace DatePicker {

std::optional<Target> targetFor(const QString& callerCode)
{
    static const struct {
        const char* code;
        const char* window;
        const char* field;
    } targets[] = {
        {"dataril", "frmAnagrafica", "txtDataRil"},
        {"datascade", "frmAnagrafica", "txtDataScade"},
        {"turni", "frmTurni", "txtData"},
        {"set_inizio", "frmSettimanale", "txtDataInizio"},
        {"set_fine", "frmSettimanale", "txtDataFine"},
    };
    // The codes are matched exactly, including case. Any code not in the five entries gives no
    // value.
    for (const auto& t : targets)
        if (callerCode == QLatin1String(t.code))
            return Target{QString::fromLatin1(t.window), QString::fromLatin1(t.field)};
    return std::nullopt;
}

}  // namespace DatePicker
