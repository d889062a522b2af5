#pragma once

// Band reports: how the program's documents are described, laid out, and put on paper.
//
// A document is a Report: page setup, a default font and a set of bands, each a strip of
// elements (texts, fields, HTML paragraphs, lines, boxes, images) placed in points (inch(), mm()
// convert). The bands, in the order they print:
//
//   background     every page, behind everything, measured from the sheet's corner (watermarks)
//   titleBand      once, at the top of page 1
//   pageHeader     top of every page          } page bands: fixed height, reserved on every page,
//   columnHeader   top of every column        } filled in after pagination, so they see the page
//   pageFooter     bottom of every page       } count and the page's sums
//   groupHeader    before each group's rows
//   detail         once per row
//   groupFooter    after each group's rows
//   summary        once, after the last row (so on the last page)
//
// Groups are either a fixed number of rows (groupEvery(12)) or runs of rows with the same value
// of a field (groupBy("description")). A group is kept on one page when it fits on one, and its
// footer never leaves its last row. Columns > 1 print the rows in newspaper columns, the way two
// daily time records share a sheet; a group may start a new column or a new page.
//
// A band or element can be hidden by a predicate (onFirstPage(), onLastPage(),
// onFirstAndLastPage(), or any callback of the Context: page number, page count, current row).
// Texts come from TextSource: fixed text, field(), computed(), rowNumber(), groupNumber(),
// pageXofY(), sum(field, Scope::Page / Group / Report).
//
//   report::Report r;
//   r.page = PageSetup(Paper::LongBond, Orientation::Landscape).margins(mm(6.35));
//   r.title = "Payroll";
//   r.pageHeader.setHeight(30).text(0, 0, 0, 12, pageXofY()).right();
//   r.detail.setHeight(14);
//   r.detail.text(0, 0, 30, 14, rowNumber("%1."));
//   r.detail.field(30, 0, 200, 14, "fullname").elide();
//   r.detail.field(230, 0, 80, 14, "net_pay", formats::number()).right();
//   r.groupEvery(12).groupFooter.setHeight(14).text(230, 0, 80, 14,
//       sum("net_pay", Scope::Group)).right();
//   r.summary.setHeight(16).text(230, 0, 80, 16, sum("net_pay", Scope::Report)).right().bold();
//   ReportLayout pages = r.layout(MapRows(rows));     // all pagination happens here, once
//   QByteArray pdf = toPdf(pages);                     // ReportOutput.h; print(), pageImage()
//   ReportPreviewDialog(pages, parent).exec();         // ReportPreviewDialog.h
//
// Layout measures text with the Liberation fonts at a fixed 1200 dpi, whatever the screen, so a
// document breaks the same way on every workstation and on every device it is painted on.

#include "report/Band.h"
#include "report/PageSetup.h"
#include "report/ReportLayout.h"
#include "report/RowSource.h"
#include "report/TextSource.h"

namespace report {

struct Grouping
{
    enum class Kind { None, EveryN, ByField };
    enum class Start { Anywhere, NewColumn, NewPage };

    Kind kind = Kind::None;
    int size = 0;  // EveryN
    QString field; // ByField
    bool keepTogether = true;
    Start start = Start::Anywhere;
};

struct Columns
{
    int count = 1;
    qreal spacing = 0; // points between columns
};

class Report
{
public:
    PageSetup page;
    QString title;              // the PDF's title and the print job's name
    Font font = Font::sans(10); // what elements start from
    Columns columns;
    Grouping grouping;

    Band background;
    Band titleBand;
    Band pageHeader;
    Band columnHeader;
    Band groupHeader;
    Band detail;
    Band groupFooter;
    Band summary;
    Band pageFooter;

    Report &groupEvery(int rows);
    Report &groupBy(const QString &field);

    // A text across the middle of every page, turned and faint. Returns the element so that
    // a document can move it (e.g. one per column) or change its look.
    Element &watermark(const QString &text, qreal degrees = -45, qreal opacity = 0.15,
                       qreal points = 60);

    // Lays out every page for these rows. Runs the document's callbacks on the calling thread.
    ReportLayout layout(const RowSource &rows) const;

    // Width of the band area: the content width, or one column's.
    qreal bandWidth() const;
};

} // namespace report
