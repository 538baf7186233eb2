/*
 * Supplies the one shared record layout of the yearly deadline archives and each year's archive
 * file name.
 */
#include "deadlines/deadlinerecord.h"

#include "storage/appdir.h"

namespace deadlines {

const RecordLayout& recordLayout()
{
    static const RecordLayout layout(QStringLiteral("<anno>.sca"), kFields);
    return layout;
}

std::optional<QString> fileName(const QString& year)
{
    return AppDir::yearlyFileName(year, kExtension);
}

}  // namespace deadlines
