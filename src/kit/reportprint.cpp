/*
 * print prepares the template and hands it to the registered print service; preview prepares it
 * again and runs the preview window modally. DesktopPrinter, made by desktopPrinter, shows the
 * system dialog limited to the report's page count. It then paints the chosen pages, each with its
 * own paper size and orientation.
 */
#include "kit/reportprint.h"

#include "kit/services.h"
#include "kit/frmanteprima.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace ReportPrint {

namespace {

// QPageSize takes portrait dimensions, so a landscape page's size is swapped back first: a 297×210
// landscape page becomes 210×297 plus the Landscape flag.
QPageLayout layoutFor(const Report::PreparedPage& page)
{
    QSizeF portrait = page.paperMm;
    const bool landscape = page.orientation == Report::Orientation::Landscape;
    if (landscape)
        portrait.transpose();
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

class DesktopPrinter : public PrintService {
public:
    bool print(QWidget* parent, const Report::Prepared& report) override
    {
        if (report.pages.isEmpty())
            return false;
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(report.name);
        printer.setFullPage(true);  // the painter's origin is the paper corner
        printer.setPageLayout(layoutFor(report.pages.constFirst()));
        printer.setFromTo(1, int(report.pages.size()));
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Stampa - ") + report.name);
        dialog.setMinMax(1, int(report.pages.size()));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        if (dialog.exec() != QDialog::Accepted)
            return false;

        // Printing defaults to every page, and only a chosen range narrows it, clamped to the
        // report. Asking for pages 2 to 9 of a 5-page report prints 2 to 5, and a zero end means
        // the last page.
        int from = 1, to = int(report.pages.size());
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            from = std::max(1, printer.fromPage());
            to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
        }
        printer.setPageLayout(layoutFor(report.pages.at(from - 1)));
        QPainter painter;
        if (!painter.begin(&printer))
            throw Report::Error("la stampante non è disponibile");
        for (int i = from; i <= to; ++i) {
            const Report::PreparedPage& page = report.pages.at(i - 1);
            // Each later page sets its own layout before newPage, so pages of mixed orientation
            // print correctly; the first page's layout was set before begin.
            if (i > from) {
                printer.setPageLayout(layoutFor(page));
                if (!printer.newPage())
                    throw Report::Error("errore della stampante");
            }
            Report::drawPage(painter, page, Report::paperRect(printer, page));
        }
        if (!painter.end())
            throw Report::Error("errore della stampante");
        return true;
    }
};

}  // namespace

bool print(QWidget* parent, const Report::Template& report)
{
    return Services::printer().print(parent, report.prepare());
}

void preview(QWidget* parent, const Report::Template& report)
{
    TfrmAnteprima window(report.prepare(), parent);
    Ui::runModal(window);
}

std::unique_ptr<PrintService> desktopPrinter()
{
    return std::make_unique<DesktopPrinter>();
}

}  // namespace ReportPrint
