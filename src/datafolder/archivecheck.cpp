/*
 * Reads each archive through ArchiveFile with its kind's layout and turns every anomaly into a
 * Finding: first any journal recovery the open reports, then per-record field checks, then a
 * partial record at the end. checkRecord reads each non-reserved field's length byte before its
 * text, so an overlong length ends the checks of that field. checkFolder runs check on every
 * archive the kind table recognizes and adds up the counts.
 */
#include "datafolder/archivecheck.h"

#include "storage/dates.h"
#include "storage/archive.h"
#include "storage/textfield.h"

#include <QFileInfo>

namespace ArchiveCheck {

namespace {

// The date every deadline is due on, kept as "dd/mm/yyyy".
bool isDateField(const ArchiveKinds::Kind& kind, const QString& field)
{
    // Only the deadlines kind's field named Data is parsed as a date.
    return QLatin1String(kind.name) == QLatin1String("deadlines") && field == QLatin1String("Data");
}

void checkRecord(const Record& record, int position, const ArchiveKinds::Kind& kind, const QString& path,
                 QList<Finding>& found)
{
    const RecordLayout& layout = record.layout();
    for (int i = 0; i < layout.fieldCount(); ++i) {
        const RecordLayout::Field& f = layout.field(i);
        if (f.kind == FieldKind::Reserved)
            continue;
        // The field's first byte is its text length, read unsigned (0 to 255); for example, 45
        // against a capacity of 30 is reported and the text is not read.
        const int length = static_cast<unsigned char>(record.bytes().at(f.offset));
        if (length > f.capacity) {
            found.push_back(
                {path, position, f.name,
                 QStringLiteral("lunghezza %1 oltre i %2 caratteri del campo").arg(length).arg(f.capacity)});
            continue;
        }
        const QString text = record.text(i);
        if (f.kind == FieldKind::Flag && text != TextField::YesText && text != TextField::NoText)
            found.push_back({path, position, f.name,
                             QStringLiteral("contrassegno che non è né \"Sì\" né \"No\": \"%1\"").arg(text)});
        else if (isDateField(kind, f.name) && !Dates::parse(text))
            found.push_back({path, position, f.name, QStringLiteral("data non valida: \"%1\"").arg(text)});
    }
}

}  // namespace

QString Finding::text() const
{
    QString line = file;
    // Position 0 and an empty field drop their parts: (file, 3, "Data") gives "file: scheda 3,
    // campo Data: problem", while (file, 0, "") gives "file: problem".
    if (position > 0)
        line += QStringLiteral(": scheda %1").arg(position);
    if (!field.isEmpty())
        line += QStringLiteral(", campo %1").arg(field);
    return line + QStringLiteral(": ") + problem;
}

QList<Finding> check(const QString& path, const ArchiveKinds::Kind& kind)
{
    QList<Finding> found;
    const RecordLayout& layout = kind.layout();
    try {
        ArchiveFile file(path, layout, ArchiveFile::Mode::ReadOnly);
        // Opening the archive reports any interrupted write it found; both outcomes are findings
        // for the whole file, with position 0.
        if (file.recovery() == Journal::Recovery::Completed)
            found.push_back({path, 0, {}, QStringLiteral("trovata una scrittura interrotta, ora completata")});
        else if (file.recovery() == Journal::Recovery::Discarded)
            found.push_back({path,
                             0,
                             {},
                             QStringLiteral("trovato il giornale incompleto di una scrittura mai "
                                            "iniziata, ora eliminato (archivio intatto)")});
        const int count = file.count();
        // Positions count from 1, matching the "scheda N" the user sees.
        for (int position = 1; position <= count; ++position)
            checkRecord(file.read(), position, kind, path, found);
        file.close();
    } catch (const ArchiveError& e) {
        // An unreadable archive gives one finding and returns before the size check.
        found.push_back({path, 0, {}, QStringLiteral("non si legge: ") + e.detail()});
        return found;
    }
    // Bytes left over after the last whole record; for example, 200-byte records and a 1050-byte
    // file give 50.
    const qint64 extra = QFileInfo(path).size() % layout.recordSize();
    if (extra != 0)
        found.push_back({path, 0, {}, QStringLiteral("gli ultimi %1 byte non formano una scheda intera").arg(extra)});
    return found;
}

FolderReport checkFolder(const QString& folder)
{
    FolderReport report;
    for (const QString& path : ArchiveKinds::archivesIn(folder)) {
        ++report.archives;
        // ofFile is non-null here, since archivesIn keeps only names it recognizes.
        report.findings += check(path, *ArchiveKinds::ofFile(path));
    }
    return report;
}

}  // namespace ArchiveCheck
