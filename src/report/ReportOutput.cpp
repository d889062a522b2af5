/*
 * Paints a finished ReportLayout onto a PDF, an image or a printer, handing each page to
 * PagePainter. pagesToPrint turns a printer's range and copy settings into the list of 0-based
 * pages that print() paints in order; choosePrinter prepares the printer before the dialog shows.
 */
#include "report/ReportOutput.h"

#include "report/PagePainter.h"
#include "report/Typesetter.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

namespace report {

bool writePdf(const ReportLayout &layout, QIODevice *device, const std::atomic_bool *cancel)
{
    QPdfWriter writer(device);
    // Set to the same reference resolution that layout measured text at.
    writer.setResolution(int(kReferenceDpi));
    writer.setPageLayout(layout.page.pageLayout());
    writer.setTitle(layout.title);
    writer.setCreator(QStringLiteral("Talvoro"));
    QPainter painter;
    // Fails when the device cannot be written.
    if (!painter.begin(&writer))
        return false;
    PagePainter pages;
    for (int page = 0; page < layout.pageCount(); ++page) {
        // Checked before each page; the painter is ended so the writer finishes the file it has
        // begun.
        if (cancel && cancel->load()) {
            painter.end();
            return false;
        }
        // The writer starts on a page, so only later pages need newPage.
        if (page > 0)
            writer.newPage();
        pages.paint(painter, layout, page);
    }
    return painter.end();
}

QByteArray toPdf(const ReportLayout &layout)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!writePdf(layout, &buffer))
        return {};
    return bytes;
}

QImage pageImage(const ReportLayout &layout, int page, qreal dpi)
{
    // Points are 1/72 inch: 595 pt at 96 dpi gives 793.3, which becomes 793 px.
    const QSizeF sheet = layout.page.pageSize() * dpi / 72.0;
    QImage image(sheet.toSize(), QImage::Format_ARGB32_Premultiplied);
    // 96 dpi / 0.0254 m per inch = 3779.5, rounded to 3780.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // The ARGB image starts with undefined pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    PagePainter().paint(painter, layout, page);
    return image;
}

std::vector<int> pagesToPrint(const QPrinter &printer, int pageCount, int currentPage)
{
    std::vector<int> once;
    if (printer.printRange() == QPrinter::CurrentPage) {
        if (currentPage >= 0 && currentPage < pageCount)
            once.push_back(currentPage);
    } else if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        // fromPage and toPage are 1-based. With 5 pages, from 2 and no end gives 1..4; an end of 9
        // is cut to 5.
        const int to = printer.toPage() > 0 ? qMin(printer.toPage(), pageCount) : pageCount;
        for (int page = printer.fromPage(); page <= to; ++page)
            once.push_back(page - 1);
    } else {
        for (int page = 0; page < pageCount; ++page)
            once.push_back(page);
    }
    // A printer that makes copies itself gets each page once.
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    std::vector<int> pages;
    // For 3 pages and 2 copies, collated gives 0 1 2 0 1 2 and uncollated gives 0 0 1 1 2 2.
    if (printer.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy)
            pages.insert(pages.end(), once.begin(), once.end());
    } else {
        for (int page : once)
            pages.insert(pages.end(), size_t(copies), page);
    }
    return pages;
}

bool print(const ReportLayout &layout, QPrinter &printer, int currentPage)
{
    const std::vector<int> pages = pagesToPrint(printer, layout.pageCount(), currentPage);
    if (pages.empty())
        return false;
    // Full-page mode measures from the sheet's corner, as the layout's points do.
    printer.setFullPage(true);
    printer.setPageLayout(layout.page.pageLayout());
    // A name that the caller set, such as choosePrinter's, is kept.
    if (printer.docName().isEmpty())
        printer.setDocName(layout.title);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    PagePainter pagePainter;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            printer.newPage();
        pagePainter.paint(painter, layout, pages[i]);
    }
    return painter.end();
}

bool choosePrinter(QPrinter &printer, const ReportLayout &layout, QWidget *parent)
{
    printer.setFullPage(true);
    printer.setPageLayout(layout.page.pageLayout());
    printer.setDocName(layout.title);
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCurrentPage | QAbstractPrintDialog::PrintToFile |
                      QAbstractPrintDialog::PrintCollateCopies);
    // At least 1, so the dialog's range stays valid for a layout with no pages.
    dialog.setMinMax(1, qMax(1, layout.pageCount()));
    return dialog.exec() == QDialog::Accepted;
}

bool printWithDialog(const ReportLayout &layout, QWidget *parent, int currentPage)
{
    QPrinter printer(QPrinter::HighResolution);
    return choosePrinter(printer, layout, parent) && print(layout, printer, currentPage);
}

} // namespace report
