/*
 * Gives the daily and weekly archives their record layouts, each built once on first use and
 * shared by reference, and turns a year into each archive's file name through AppDir.
 */
#include "shifts/shiftrecords.h"

#include "storage/appdir.h"

namespace shifts {

const RecordLayout& dailyLayout()
{
    static const RecordLayout layout(QStringLiteral("<anno>.ore"), kDailyFields);
    return layout;
}

const RecordLayout& weeklyLayout()
{
    static const RecordLayout layout(QStringLiteral("<anno>.set"), kWeeklyFields);
    return layout;
}

std::optional<QString> dailyFileName(const QString& year)
{
    return AppDir::yearlyFileName(year, kDailyExtension);
}

std::optional<QString> weeklyFileName(const QString& year)
{
    return AppDir::yearlyFileName(year, kWeeklyExtension);
}

}  // namespace shifts
