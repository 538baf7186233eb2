#pragma once
// Erasing a member's personal data at the member's request. The record stays
// at its position (positions name the photos, and every later record would
// move) with every field emptied but the annulled flag, set, and the card
// number when it is kept; the photo and the attachments no other record names
// go with it. What else still holds the member (the deadlines and shift
// tables, which are the association's own records, the exported sheets and
// the backups) is found and named, never changed here.

#include "storage/record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace erasure {

// A worker's name matches `typed` when the typed text, trimmed and with A-Z
// lowered, occurs in the name trimmed and with A-Z lowered. An empty typed
// text matches nothing.
bool workerMatches(const QString& worker, const QString& typed);
// A daily row's workers, names separated by ", ": whether any one matches.
bool workersMatch(const QString& workers, const QString& typed);

// The member's record with every field empty but Annullata ("Sì") and, when
// `keepCard`, NumTessera.
Record erased(const Record& member, bool keepCard);
// Whether the record still holds anything of the member beyond the annulled
// flag and the card number.
bool holdsPersonalData(const Record& member);

// What still holds the member, as lines for the user.
struct Traces {
    QStringList deadlines;     // "2024.sca n. 3: 15/03/2024 Quota annuale"
    QStringList dailyTables;   // "2024.ore n. 2: Turni di marzo (12/03/2024)"
    QStringList weeklyTables;  // "2024.set n. 1: Settimana 10 (04/03/2024 - 10/03/2024)"
    QStringList exports;       // full paths of the exported sheets
    QStringList backups;       // full paths of the backup zips

    bool empty() const
    {
        return deadlines.isEmpty() && dailyTables.isEmpty() && weeklyTables.isEmpty() && exports.isEmpty()
               && backups.isEmpty();
    }
};

// Looks through the data folder for the member at `position` of
// Tesserati.pro, whose record is `member`: every *.sca, *.ore and *.set, the
// exports Tesserati.xls and Tesserati.xlsx, and every backup zip in Backup/
// whose Tesserati.pro still holds the member's personal data at that
// position. Files that cannot be read are passed over.
Traces findTraces(int position, const Record& member);

struct Outcome {
    QString name;              // the member's name before the erase
    QStringList removedFiles;  // the photo and attachments taken away
    QStringList keptFiles;     // attachments another record names
};

// The photo or an attachment of the member could not be removed; the record
// was left as it was. what() names each file and the system's reason.
class FilesNotRemoved : public std::runtime_error {
public:
    explicit FilesNotRemoved(const QStringList& files);
};

// Erases the member at `position`: the photo and the attachment files no
// other record of any archive names, then one journaled overwrite of the
// record. Throws FilesNotRemoved, before the record is written, when one of
// those files stays; throws ArchiveError when the record cannot be read or
// written (the archive is then as it was, or wholly erased once the journal
// is finished). Either way erasing again finishes the work.
Outcome erase(int position, bool keepCard);

// The question before the erase: names the member, says it cannot be
// undone and lists what stays.
QString question(const QString& name, const Traces& traces);
// At most 20 lines, then "e altre N".
QStringList capped(const QStringList& lines);
QString exportsQuestion(const QStringList& paths);
QString backupsQuestion(int count);
QString doneMessage(const Outcome& outcome);

inline const QString KeepCardText = QStringLiteral("Conserva il numero di tessera");
inline constexpr int ListedAtMost = 20;

}  // namespace erasure
