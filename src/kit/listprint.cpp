/*
 * Both calls build the same list layout from title and lines, then hand it to the report printer
 * or to its preview.
 */
#include "kit/listprint.h"

#include "output/report.h"
#include "kit/reportprint.h"

namespace ListPrint {

void print(QWidget* parent, const QString& title, const QStringList& lines)
{
    ReportPrint::print(parent, Report::listLayout(title, lines));
}

void preview(QWidget* parent, const QString& title, const QStringList& lines)
{
    ReportPrint::preview(parent, Report::listLayout(title, lines));
}

}  // namespace ListPrint
