/*
 * Fills the current data folder with records and plain files built so that erase tests can check
 * what names the member at Position and what only resembles him. Records are built field by field
 * with recordOf and added to each yearly or members archive with append, which opens an Archive
 * under AppDir; photos and attachments are written as raw bytes with putFile. Every path is
 * resolved through AppDir or attachments::pathOf, so the data folder must be set before write() is
 * called. The optional backup comes last, so its zip holds everything written before it.
 */
#pragma once
// A data folder around the member "Rossi Mario" at position 2 of
// Tesserati.pro, for the erase tests: photos, attachments (one his alone,
// one shared with another member, one a daily table names), deadlines and
// shift tables naming him or someone like him, an export and a backup.

#include "datafolder/backup.h"
#include "deadlines/deadlinerecord.h"
#include "members/attachments.h"
#include "members/memberrecord.h"
#include "shifts/shiftrecords.h"
#include "storage/appdir.h"
#include "storage/archive.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>

#include <utility>

namespace erasefixture {

// Rossi Mario's 1-based place among the three members appended in write(), matching the photo
// names 1.jpg to 3.jpg.
inline constexpr int Position = 2;

// Field names are read as Latin-1 and values as UTF-8, so accented values such as "Carta
// d'identità" pass through; fields not named keep what Record(layout) gives them.
inline Record recordOf(const RecordLayout& layout, std::initializer_list<std::pair<const char*, const char*>> fields)
{
    Record r(layout);
    for (const auto& [name, value] : fields)
        r.setText(QString::fromLatin1(name), QString::fromUtf8(value));
    return r;
}

// True only when the file opened and every byte was written; the result of making the folders is
// not checked on its own, so a folder that could not be made shows up as a failed open.
inline bool putFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A new Archive is opened for each call, and appendAll adds the records after any already in the
// file.
inline void append(const QString& file, const RecordLayout& layout, const QList<Record>& records)
{
    Archive(AppDir::filePath(file), layout).appendAll(records);
}

// Writes the whole folder; `backup` also writes Backup/Norvalis_2025-03-01.zip of it.
inline void write(bool backup = true)
{
    const RecordLayout& m = members::recordLayout();
    QList<Record> people{
        recordOf(m, {{"Tesserato", "Bianchi Anna"}, {"File01", "condiviso.pdf"}}),
        recordOf(m, {{"Tesserato", "Rossi Mario"},
                     {"NumTessera", "T-042"},
                     {"DataRil", "01/02/2025"},
                     {"CodFisc", "RSSMRA80A01H501U"},
                     {"Email", "mario@example.org"},
                     {"Note", "ha chiesto la cancellazione"},
                     {"File01", "documento_rossi.pdf"},
                     {"File02", "condiviso.pdf"},
                     {"File03", "piano.pdf"},
                     {"Desc01", "Carta d'identit\u00E0"}}),
        recordOf(m, {{"Tesserato", "Verdi Luca"}}),
    };
    // Every member is written with Annullata cleared.
    for (Record& r : people)
        r.setFlag(u"Annullata", false);
    append(QLatin1String(members::kFileName), m, people);
    // One photo per member position, each with its own content.
    for (int position = 1; position <= 3; ++position)
        putFile(AppDir::filePath(QString::number(position) + QStringLiteral(".jpg")),
                "JPEG " + QByteArray::number(position));
    // documento_rossi.pdf is named only by him, condiviso.pdf also by Bianchi Anna's File01,
    // piano.pdf also by a 2024 daily table, and altro.pdf by no one; each file's content is its
    // own name.
    for (const char* name : {"documento_rossi.pdf", "condiviso.pdf", "piano.pdf", "altro.pdf"})
        putFile(attachments::pathOf(QLatin1String(name)), name);

    const RecordLayout& d = deadlines::recordLayout();
    // The first payer is him in other case and spacing, the second is someone else with his tax
    // code, and "Rossi Mario Jr" and Bianchi Anna are not him.
    append(QStringLiteral("2024.sca"), d,
           {recordOf(d, {{"Data", "10/01/2024"}, {"Pagatore", "  ROSSI mario "}, {"Dettagli", "Quota annuale"}}),
            recordOf(d, {{"Data", "11/01/2024"},
                         {"Pagatore", "Altro"},
                         {"CodFisc", "RSSMRA80A01H501U"},
                         {"Dettagli", "Rimborso"}}),
            recordOf(d, {{"Data", "12/01/2024"}, {"Pagatore", "Rossi Mario Jr"}, {"Dettagli", "Non lui"}}),
            recordOf(d, {{"Data", "13/01/2024"}, {"Pagatore", "Bianchi Anna"}, {"Dettagli", "Non lui"}})});
    // Twenty-five identical records naming him fill the 2025 deadlines archive.
    QList<Record> many;
    for (int i = 1; i <= 25; ++i)
        many << recordOf(d, {{"Data", "05/02/2025"}, {"Pagatore", "Rossi Mario"}, {"Dettagli", "Rata"}});
    append(QStringLiteral("2025.sca"), d, many);

    const RecordLayout& o = shifts::dailyLayout();
    // In Mensa he is one of two names in a cell, in upper case with a trailing space; Portineria
    // names only "Rossi" and also attaches piano.pdf.
    append(QStringLiteral("2024.ore"), o,
           {recordOf(o, {{"Nome", "Mensa"}, {"Data", "04/03/2024"}, {"Lavoratore03", "Bianchi Anna, ROSSI MARIO "}}),
            recordOf(
                o,
                {{"Nome", "Portineria"}, {"Data", "05/03/2024"}, {"Lavoratore01", "Rossi"}, {"File01", "piano.pdf"}})});
    const RecordLayout& w = shifts::weeklyLayout();
    // The first weekly table names him in lower case with a note in brackets; the second names
    // only Verdi Luca and has no dates.
    append(QStringLiteral("2024.set"), w,
           {recordOf(w, {{"Nome", "Settimana 10"},
                         {"DataInizio", "04/03/2024"},
                         {"DataFine", "10/03/2024"},
                         {"Mer05", "rossi mario (mattina)"}}),
            recordOf(w, {{"Nome", "Settimana 11"}, {"Lun01", "Verdi Luca"}})});

    // An export naming him, which is not one of the archives.
    putFile(AppDir::filePath(QStringLiteral("Tesserati.xls")), "<table><tr><td>Rossi Mario</td></tr></table>");
    // The backup is dated 2025-03-01.
    if (backup)
        Backup::write(Backup::dailyPath(QDate(2025, 3, 1)));
}

}  // namespace erasefixture
