#include "storage/inifile.h"

#include "storage/safefile.h"
#include "storage/textfield.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <optional>

#ifndef Q_OS_WIN
#include <cerrno>
#include <sys/stat.h>
#endif

namespace {

struct Line {
    QByteArray raw;      // without its line end
    QString text;        // decoded
    bool hasEnd = true;  // false for a last line the file ends without a line end
};

struct Parsed {
    QList<Line> lines;
    QByteArray lineEnd = "\r\n";  // that of the file; CR LF for a new file
};

Parsed parse(const QByteArray& bytes)
{
    Parsed p;
    if (bytes.contains('\n') && !bytes.contains("\r\n"))
        p.lineEnd = "\n";
    const QList<QByteArray> raws = bytes.split('\n');
    for (qsizetype i = 0; i < raws.size(); ++i) {
        if (i == raws.size() - 1 && raws.at(i).isEmpty())
            break;  // what follows the last line end
        QByteArray raw = raws.at(i);
        if (raw.endsWith('\r'))
            raw.chop(1);
        const bool last = i == raws.size() - 1;
        p.lines.push_back({raw, TextField::fromAnsi(raw), !last});
    }
    return p;
}

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// "[Name]" -> "Name"; no value for a line that is not a section header.
std::optional<QString> sectionName(const QString& line)
{
    const QString t = TextField::trimmed(line);
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    return TextField::trimmed(QStringView(t).mid(1, close < 0 ? -1 : close - 1));
}

struct KeyLine {
    QString key;
    QString value;
};

std::optional<KeyLine> keyLine(const QString& line)
{
    const QString t = TextField::trimmed(line);
    if (t.startsWith(QLatin1Char(';')))
        return std::nullopt;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return std::nullopt;
    QString value = TextField::trimmed(QStringView(t).mid(eq + 1));
    if (value.size() >= 2 && value.front() == value.back()
        && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        value = value.mid(1, value.size() - 2);
    return KeyLine{TextField::trimmed(QStringView(t).left(eq)), value};
}

// Where a section's lines lie: the header line and one past its last line.
struct SectionSpan {
    qsizetype header = -1;
    qsizetype end = -1;
};

SectionSpan findSection(const QList<Line>& lines, const QString& section)
{
    SectionSpan span;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines.at(i).text);
        if (!name)
            continue;
        if (span.header >= 0) {
            span.end = i;
            return span;
        }
        if (same(*name, section))
            span.header = i;
    }
    if (span.header >= 0)
        span.end = lines.size();
    return span;
}

qsizetype findKey(const QList<Line>& lines, const SectionSpan& span, const QString& key)
{
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        const auto kv = keyLine(lines.at(i).text);
        if (kv && same(kv->key, key))
            return i;
    }
    return -1;
}

// Whether nothing at all is at `path`, as opposed to something that is there
// but could not be opened.
bool nothingAt(const QString& path)
{
#ifdef Q_OS_WIN
    return !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();
#else
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
#endif
}

enum class Read { Whole, Missing, Failed };

// The whole content of the file at `path`; a missing file reads as empty.
Read readWhole(const QString& path, QByteArray& bytes, QString& error)
{
    bytes.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (nothingAt(path))
            return Read::Missing;
        error = QStringLiteral("impossibile leggere %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return Read::Failed;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("impossibile leggere %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        bytes.clear();
        return Read::Failed;
    }
    return Read::Whole;
}

}  // namespace

std::optional<QString> IniFile::read(const QString& section, const QString& key, QString* error) const
{
    QByteArray bytes;
    QString why;
    if (readWhole(m_path, bytes, why) == Read::Failed) {
        if (error)
            *error = why;
        return std::nullopt;
    }
    return valueIn(bytes, section, key);
}

QString IniFile::value(const QString& section, const QString& key) const
{
    return read(section, key).value_or(QString());
}

QString IniFile::valueIn(const QByteArray& text, const QString& section, const QString& key)
{
    const Parsed p = parse(text);
    const SectionSpan span = findSection(p.lines, section);
    if (span.header < 0)
        return {};
    const qsizetype at = findKey(p.lines, span, key);
    return at < 0 ? QString() : keyLine(p.lines.at(at).text)->value;
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    m_error.clear();
    // Every other line of the file stays: one that cannot be read whole is
    // left as it is rather than replaced by the new key alone.
    QByteArray existing;
    if (readWhole(m_path, existing, m_error) == Read::Failed)
        return false;
    const QByteArray out = withValue(existing, section, key, value);
    return SafeFile::replace(
        m_path, [&out](QIODevice& device) { return device.write(out) == out.size(); }, &m_error);
}

QByteArray IniFile::withValue(const QByteArray& text, const QString& section, const QString& key, const QString& value)
{
    Parsed p = parse(text);

    // A value is one line: line breaks inside it would split the file.
    QString oneLine = value;
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));

    const auto entry = [&oneLine](const QString& writtenKey) {
        return Line{TextField::toAnsi(writtenKey + QLatin1Char('=') + oneLine), {}};
    };
    const SectionSpan span = findSection(p.lines, section);
    if (span.header < 0) {
        p.lines.push_back({TextField::toAnsi(QLatin1Char('[') + section + QLatin1Char(']')), {}});
        p.lines.push_back(entry(key));
    } else if (const qsizetype at = findKey(p.lines, span, key); at >= 0) {
        p.lines[at].raw = entry(keyLine(p.lines.at(at).text)->key).raw;
    } else {
        qsizetype insertAt = span.end;
        while (insertAt > span.header + 1 && TextField::trimmed(p.lines.at(insertAt - 1).text).isEmpty())
            --insertAt;
        p.lines.insert(insertAt, entry(key));
    }

    QByteArray out;
    for (qsizetype i = 0; i < p.lines.size(); ++i) {
        out += p.lines.at(i).raw;
        if (p.lines.at(i).hasEnd || i + 1 < p.lines.size())
            out += p.lineEnd;
    }
    return out;
}
