/*
 * Rules of the weekly shift tables, with no window involved. They give the yearly archive's path
 * and the check run before a save. They also run the search, whose result lines are built by one
 * fixed format.
 */
#include "shifts/weeklyrules.h"

#include "shifts/shiftrecords.h"
#include "storage/appdir.h"
#include "storage/archive.h"
#include "storage/record.h"
#include "storage/recordfilter.h"
#include "storage/textfield.h"

#include <utility>

namespace weekly {

std::optional<QString> archivePath(const QString& year)
{
    return AppDir::yearlyFilePath(year, shifts::kWeeklyExtension);
}

std::optional<SaveCheck::Refusal> checkForSave(const SaveCheck::FieldTexts& texts)
{
    // Checked in this order, and only the first blank field is reported: a table with both the
    // name and the start date blank is refused with the name message alone.
    const std::pair<const char*, const QString*> required[] = {
        {"Nome", &NameRequired}, {"DataInizio", &StartRequired}, {"DataFine", &EndRequired}};
    for (const auto& [field, message] : required)
        if (SaveCheck::trimmedText(texts, field).isEmpty())
            return SaveCheck::warning(field, *message);
    return std::nullopt;
}

QString resultLine(const RecordView& record)
{
    // Built once, on the first call, and reused for every later line.
    static const ListLine::Format format(shifts::weeklyLayout(),
                                         {{u"", "Nome", 30},
                                          {u"  Da: ", "DataInizio", 10},
                                          {u"  A: ", "DataFine", 10},
                                          {u"  Sede: ", "Sede", 30},
                                          {u"  Note: ", "Annotazioni", ListLine::Format::Whole}});
    return format.line(record);
}

QList<ResultLine> search(const QString& archivePath, const SearchTexts& typed)
{
    // The filter pairs kSearchFields with the typed texts by position.
    return ListLine::filteredLines(Archive(archivePath, shifts::weeklyLayout()), RecordFilter(kSearchFields, typed),
                                   resultLine);
}

QStringList screenFields()
{
    return shifts::weeklyLayout().fieldNames();
}

}  // namespace weekly
