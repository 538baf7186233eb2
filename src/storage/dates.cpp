#include "storage/dates.h"

#include <QLocale>

namespace Dates {

QString format(const QDate& date)
{
    return date.toString(QLatin1String(Format));
}

std::optional<QDate> parse(const QString& text)
{
    // Only "dd/mm/yyyy" written out in full reads back as itself, so the
    // digits are read here directly: lists and statistics parse a date or two
    // for every record of an archive.
    if (text.size() != 10 || text.at(2) != QLatin1Char('/') || text.at(5) != QLatin1Char('/'))
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 3, 6};
    const int lengths[3] = {2, 2, 4};
    for (int p = 0; p < 3; ++p) {
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            parts[p] = parts[p] * 10 + (c - u'0');
        }
    }
    const QDate date(parts[2], parts[1], parts[0]);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

bool isDate(const QString& text)
{
    return parse(text).has_value();
}

void applyProcessSettings()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

}  // namespace Dates

namespace Clock {
namespace {

QDateTime& fixed()
{
    static QDateTime moment;
    return moment;
}

}  // namespace

QDateTime now()
{
    return fixed().isValid() ? fixed() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

void set(const QDateTime& moment)
{
    fixed() = moment;
}

}  // namespace Clock
