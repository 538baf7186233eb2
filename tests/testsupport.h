#pragma once
// Small helpers for spelling out expected bytes in tests, and for reading
// and writing the files a test looks at.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <initializer_list>

// bytes({0x02, 0x53, 0xEC})
inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// A field as it lies in a file: length byte, the ASCII/Latin-1 text given as
// bytes, then zero filler up to the capacity.
inline QByteArray field(const QByteArray& text, int capacity)
{
    QByteArray out;
    out.append(char(text.size()));
    out.append(text);
    out.append(QByteArray(capacity - text.size(), '\0'));
    return out;
}

// Puts `part` into `record` at `offset`.
inline void place(QByteArray& record, int offset, const QByteArray& part)
{
    record.replace(offset, part.size(), part);
}

// The bytes of a file; empty when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes of a file; "<missing>" when it cannot be read.
inline QByteArray fileContent(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The rows of a spreadsheet export, the header row first, each as its
// cells' texts as written (Windows-1252 read as Latin-1, escapes kept).
inline QList<QStringList> exportRows(const QByteArray& file)
{
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"));
    static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"));
    QList<QStringList> rows;
    for (const QRegularExpressionMatch& r : row.globalMatch(QString::fromLatin1(file))) {
        QStringList cells;
        for (const QRegularExpressionMatch& c : cell.globalMatch(r.captured(1)))
            cells << c.captured(1);
        rows << cells;
    }
    return rows;
}

// Writes a file of the test's own, replacing what it held; false on failure.
inline bool setFileContent(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// Ways a file can be there and still not be read, each of which holds even
// for root (a mode of 000 does not stop root):
enum class Unreadable {
    Folder,     // a folder where the file should be: it cannot be opened as a file
    ReadError,  // a link to /proc/self/mem: it opens, and reading from its
                // start (an address never mapped) fails with an I/O error
    Loop,       // a link to itself: opening it fails
};

// Puts something unreadable of that kind at `path`, which must be free;
// false on failure.
inline bool makeUnreadable(const QString& path, Unreadable how)
{
    switch (how) {
    case Unreadable::Folder: return QDir().mkdir(path);
    case Unreadable::ReadError: return QFile::link(QStringLiteral("/proc/self/mem"), path);
    case Unreadable::Loop: return QFile::link(QFileInfo(path).fileName(), path);
    }
    return false;
}

// Whether `path` still is what makeUnreadable put there, not a file written
// in its place.
inline bool stillUnreadable(const QString& path, Unreadable how)
{
    const QFileInfo info(path);
    return how == Unreadable::Folder ? info.isDir() && !info.isSymLink() : info.isSymLink();
}
