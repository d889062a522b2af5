/*
 * Exercises every output a layout can produce: PDF bytes from toPdf and writePdf, pages sent to a
 * QPrinter, and raster page images. A payroll-like Report is laid out over generated MapRows. The
 * PDF is then loaded back through QPdfDocument, so tests can compare page count, page size,
 * metadata title and extracted text with the ReportLayout that produced it. Printer tests use
 * PDF-format QPrinters that write into a temporary directory. pagesToPrint is checked on its own
 * against range, copy and collation settings.
 */
#include "QtPrinters.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

// What leaves the program: PDF bytes read back with Qt's own PDF reader, printed pages, images.
namespace {

// A payroll-like document: long bond landscape, groups of 12 with page totals, page x of y.
Report payrollLike(const QString &title)
{
    Report r;
    r.page = PageSetup(Paper::LongBond, Orientation::Landscape).margins(mm(6.35));
    r.title = title;
    r.font = Font::sans(8);
    r.titleBand.setHeight(24)
        .text(0, 0, 0, 20, "Time Book And Payroll For Job Order Workers")
        .center()
        .size(14)
        .bold();
    // The page header repeats on every page and carries the "Page x of y" text the read-back
    // checks search for.
    r.pageHeader.setHeight(16).text(0, 0, 0, 12, pageXofY()).right();
    r.columnHeader.setHeight(14).text(0, 0, 200, 14, "Name").frame();
    r.detail.setHeight(14);
    // rowNumber("%1.") prints the 1-based row number followed by a dot, which the read-back
    // expects just before the worker's name.
    r.detail.text(0, 0, 30, 14, rowNumber("%1."));
    r.detail.field(30, 0, 200, 14, "fullname").elide();
    r.detail.field(230, 0, 80, 14, "net_pay", formats::number()).right();
    // groupEvery(12) starts a new group every 12 rows. Its footer sums net_pay over just that
    // group under the PAGE TOTAL label.
    r.groupEvery(12).groupFooter.setHeight(16).text(100, 0, 130, 14, "PAGE TOTAL").bold();
    r.groupFooter.text(230, 0, 80, 14, sum("net_pay", Scope::Group)).right();
    r.summary.setHeight(16).text(100, 0, 130, 14, "GRAND TOTAL").bold();
    r.summary.text(230, 0, 80, 14, sum("net_pay", Scope::Report)).right();
    // The watermark text is expected on every page of the PDF.
    r.watermark("SYSTEM COPY");
    return r;
}

MapRows workers(int count)
{
    MapRows rows;
    // Workers are numbered from 1, and worker i earns 1000 + i. Forty workers therefore total 40 ×
    // 1000 + 820 = 40,820.00, the grand total the first PDF test expects.
    for (int i = 1; i <= count; ++i)
        rows.append(
            {{"fullname", QStringLiteral("WORKER NUMBER %1").arg(i)}, {"net_pay", 1000 + i}});
    return rows;
}

// The document's text, page by page, as a PDF reader sees it.
struct ReadBack
{
    int pages = 0;
    QStringList texts;
    QSizeF pageSize;
    QString title;
};

// Returns a default ReadBack with zero pages and no texts when the bytes do not load. Callers'
// page-count assertions then fail before any list is indexed.
ReadBack readPdf(const QByteArray &pdf)
{
    QBuffer buffer;
    buffer.setData(pdf);
    // QPdfDocument reads from an opened device, so the buffer is opened read-only before load is
    // called.
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    ReadBack out;
    if (document.status() != QPdfDocument::Status::Ready)
        return out;
    out.pages = document.pageCount();
    for (int page = 0; page < out.pages; ++page)
        out.texts << document.getAllText(page).text();
    // Only the first page's size is recorded; every caller lays out a single paper for the whole
    // document.
    out.pageSize = document.pagePointSize(0);
    out.title = document.metaData(QPdfDocument::MetaDataField::Title).toString();
    return out;
}

TEST(PdfOutput, readsBackWithTheLayoutsPagesTextsAndTitle)
{
    // Forty rows on long bond landscape must fill exactly two pages. The ASSERTs guard the later
    // indexing of texts[0] and texts[1].
    const ReportLayout layout = payrollLike("Payroll 2024-15").layout(workers(40));
    ASSERT_EQ(layout.pageCount(), 2);
    const ReadBack pdf = readPdf(toPdf(layout));
    ASSERT_EQ(pdf.pages, 2);
    EXPECT_EQ(pdf.title, "Payroll 2024-15");
    EXPECT_NEAR(pdf.pageSize.width(), 936, 0.5);
    EXPECT_NEAR(pdf.pageSize.height(), 612, 0.5);
    for (int page = 0; page < 2; ++page) {
        EXPECT_TRUE(pdf.texts[page].contains(QStringLiteral("Page %1 of 2").arg(page + 1)));
        EXPECT_TRUE(pdf.texts[page].contains("SYSTEM COPY"));
    }
    EXPECT_TRUE(pdf.texts[0].contains("Time Book And Payroll For Job Order Workers"));
    EXPECT_TRUE(pdf.texts[0].contains("WORKER NUMBER 1"));
    // The title band prints on the first page only.
    EXPECT_FALSE(pdf.texts[1].contains("Time Book And Payroll"));
    // Every row lands on the page the layout put it on.
    for (int page = 0; page < 2; ++page) {
        for (const PlacedBand &band : layout.pages[size_t(page)].bands) {
            if (band.kind != BandKind::Detail)
                continue;
            // band.row is 0-based, so row 0 reads back as "1. WORKER NUMBER 1 1,001.00". The test
            // expects the three cells of a row to come back joined by single spaces.
            const int number = band.row + 1;
            const QString line = QStringLiteral("%1. WORKER NUMBER %1 %2")
                                     .arg(number)
                                     .arg(formats::number()(1000 + number));
            EXPECT_TRUE(pdf.texts[page].contains(line)) << line.toStdString();
        }
    }
    EXPECT_TRUE(pdf.texts[1].contains("GRAND TOTAL"));
    EXPECT_TRUE(pdf.texts[1].contains("40,820.00"));
}

// Right-aligned amounts must end at their cell's right edge in the PDF as in the layout: the
// painter draws with the metrics the layout measured with, at any device resolution.
void expectAmountsWhereTheLayoutPutThem(const ReportLayout &layout, const QByteArray &pdf)
{
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    ASSERT_EQ(document.status(), QPdfDocument::Status::Ready);
    int checked = 0;
    for (const LayoutItem &item : layout.pages[0].items) {
        const QString text = item.text();
        // Only amount cells are checked: text items ending in ".00" that sit in an 80-point-wide
        // cell. That covers the detail amounts as well as the group and grand totals.
        if (item.kind != ElementKind::Text || !text.endsWith(".00") || item.rect.width() != 80)
            continue;
        // From inside the first glyph to inside the last one, just above the baseline.
        const qreal y = item.rect.top() + item.lines[0].baseline - 2;
        const QPointF left(item.rect.left() + item.lines[0].runs[0].x + 1, y);
        const QPointF right(item.rect.right() - 1, y);
        const QPdfSelection found = document.getSelection(0, left, right);
        EXPECT_EQ(found.text().trimmed(), text);
        // The selection's right edge must match the cell's right edge to within 0.75 points. That
        // is the visible proof that right alignment survived painting.
        EXPECT_NEAR(found.boundingRectangle().right(), item.rect.right(), 0.75)
            << text.toStdString();
        ++checked;
    }
    // Twenty workers put at least 12 amounts on page 1, so a run that matched nothing fails
    // instead of passing vacuously.
    EXPECT_GE(checked, 12);
}

TEST(PdfOutput, textLandsWhereTheLayoutPutIt)
{
    const ReportLayout layout = payrollLike("positions").layout(workers(20));
    expectAmountsWhereTheLayoutPutThem(layout, toPdf(layout));

    // A printer at another resolution scales everything, fonts included, the same way.
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // At 300 dpi the painter works in device pixels rather than points, so layout coordinates and
    // font metrics must both be scaled.
    printer.setResolution(300);
    printer.setOutputFileName(dir.filePath("300dpi.pdf"));
    // Stop before opening the file if printing failed, since the file may not exist.
    ASSERT_TRUE(print(layout, printer));
    QFile file(dir.filePath("300dpi.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    expectAmountsWhereTheLayoutPutThem(layout, file.readAll());
}

TEST(PdfOutput, hasExactlyTheLayoutsPageCount)
{
    struct Case
    {
        Paper paper;
        Orientation orientation;
        int rows;
    };
    // Includes a zero-row document and row counts that push each paper across several page breaks.
    // Every case must produce exactly as many PDF pages as the layout reports.
    const Case cases[] = {{Paper::LongBond, Orientation::Landscape, 0},
                          {Paper::LongBond, Orientation::Landscape, 240},
                          {Paper::Letter, Orientation::Portrait, 100},
                          {Paper::A4, Orientation::Portrait, 77},
                          {Paper::Legal, Orientation::Landscape, 55}};
    for (const Case &c : cases) {
        Report r = payrollLike("count");
        // Replaces payrollLike's quarter-inch margins with half-inch ones, so the layout reflows
        // for each paper.
        r.page = PageSetup(c.paper, c.orientation).margins(inch(0.5));
        const ReportLayout layout = r.layout(workers(c.rows));
        const ReadBack pdf = readPdf(toPdf(layout));
        EXPECT_EQ(pdf.pages, layout.pageCount())
            << PageSetup::paperName(c.paper).toStdString() << ", " << c.rows << " rows";
        EXPECT_NEAR(pdf.pageSize.width(), r.page.pageSize().width(), 0.5);
    }
}

TEST(PdfOutput, stopsBetweenPagesWhenCancelled)
{
    const ReportLayout layout = payrollLike("cancelled").layout(workers(100));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The flag is already set before writing starts, so writePdf is expected to give up and return
    // false.
    const std::atomic_bool cancel = true;
    EXPECT_FALSE(writePdf(layout, &buffer, &cancel));
}

TEST(Printing, pagesFollowTheChosenRangeAndCopies)
{
    struct Case
    {
        const char *name;
        QPrinter::PrintRange range;
        int from;
        int to;
        int copies;
        bool collate;
        std::vector<int> expected;
    };
    // from and to are 1-based while the expected indices are 0-based, so "from 2 to 3" prints
    // indices 1 and 2. The call below passes 4 pages and a current page index of 2, which is why
    // "current page" yields {2} and "to past the end" clamps at index 3. Collated copies repeat
    // the whole range; uncollated copies repeat each page in place.
    const Case cases[] = {
        {"all", QPrinter::AllPages, 0, 0, 1, true, {0, 1, 2, 3}},
        {"from 2 to 3", QPrinter::PageRange, 2, 3, 1, true, {1, 2}},
        {"to past the end", QPrinter::PageRange, 3, 9, 1, true, {2, 3}},
        {"current page", QPrinter::CurrentPage, 0, 0, 1, true, {2}},
        {"two copies collated", QPrinter::PageRange, 1, 2, 2, true, {0, 1, 0, 1}},
        {"two copies uncollated", QPrinter::PageRange, 1, 2, 2, false, {0, 0, 1, 1}},
    };
    for (const Case &c : cases) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat); // makes no copies by itself
        printer.setPrintRange(c.range);
        printer.setFromTo(c.from, c.to);
        printer.setCopyCount(c.copies);
        printer.setCollateCopies(c.collate);
        // The expected lists include the copies only because this printer cannot make them itself.
        // The ASSERT pins that precondition.
        ASSERT_FALSE(printer.supportsMultipleCopies());
        EXPECT_EQ(pagesToPrint(printer, 4, 2), c.expected) << c.name;
    }
}

TEST(Printing, printsTheChosenPagesOnTheDocumentsPaper)
{
    QTemporaryDir dir;
    const ReportLayout layout = payrollLike("print").layout(workers(100));
    ASSERT_GE(layout.pageCount(), 4);
    // No paper is set on the printer. The file must still come out on the layout's long bond
    // landscape size, 936 by 612 points.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    printer.setPrintRange(QPrinter::PageRange);
    // These are 1-based pages 2 and 3. The header keeps the whole document's page total, so they
    // read "Page 2 of N" and "Page 3 of N".
    printer.setFromTo(2, 3);
    ASSERT_TRUE(print(layout, printer));

    QFile file(dir.filePath("printed.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ReadBack pdf = readPdf(file.readAll());
    ASSERT_EQ(pdf.pages, 2);
    const QString total = QString::number(layout.pageCount());
    EXPECT_TRUE(pdf.texts[0].contains("Page 2 of " + total));
    EXPECT_TRUE(pdf.texts[1].contains("Page 3 of " + total));
    EXPECT_NEAR(pdf.pageSize.width(), 936, 0.5);
    EXPECT_NEAR(pdf.pageSize.height(), 612, 0.5);
}

TEST(PageImages, paintTheLayoutAtTheAskedResolution)
{
    Report r;
    r.page = PageSetup(Paper::Letter).margins(inch(1));
    // A 72-point black box at the content origin. With 1-inch margins it covers the second inch of
    // the page in both directions.
    r.titleBand.setHeight(72).box(0, 0, 72, 72, 0).fill(Qt::black);
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    r.titleBand.image(144, 0, 72, 72, logo); // keeps its 2:1 shape, centred: 18 to 54 points
    const ReportLayout layout = r.layout(MapRows());
    for (const qreal dpi : {72.0, 150.0}) {
        const QImage image = pageImage(layout, 0, dpi);
        // The image scales the 8.5 by 11 inch page by dpi: 612 × 792 pixels at 72 dpi and 1275 ×
        // 1650 at 150 dpi.
        EXPECT_EQ(image.size(), QSize(qRound(8.5 * dpi), qRound(11 * dpi)));
        // A black inch square one inch from the corner.
        const int inchPx = qRound(dpi);
        EXPECT_EQ(image.pixelColor(inchPx + inchPx / 2, inchPx + inchPx / 2), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(inchPx / 2, inchPx / 2), QColor(Qt::white));
        // Just past the box's right edge, at 2 inches, lies the gap before the logo. It must be
        // white, showing that neither the box nor the logo bleeds into it.
        EXPECT_EQ(image.pixelColor(2 * inchPx + 3, inchPx + inchPx / 2), QColor(Qt::white));
        // The logo cell starts 144 points into the content, plus the 72-point margin, which is 3
        // inches from the page edge.
        const int logoLeft = 3 * inchPx;
        EXPECT_EQ(image.pixelColor(logoLeft + inchPx / 2, inchPx + inchPx / 2), QColor(Qt::red));
        // An eighth of an inch (9 points) down lies above the scaled logo's top at 18 points, so
        // it must stay white. Half an inch down lies inside the logo, so it must be red.
        EXPECT_EQ(image.pixelColor(logoLeft + inchPx / 2, inchPx + inchPx / 8), QColor(Qt::white));
    }
}

} // namespace
