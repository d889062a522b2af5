#pragma once

#include "report/Context.h"
#include "report/Element.h"
#include "report/PageSetup.h"

#include <QStringList>
#include <vector>

namespace report {

// The laid-out pages of a report: every item placed and every text final, in points from the top
// left corner of the sheet. It holds no callbacks and knows no paint device, so the PDF, the
// preview, the printer and a screenshot all paint the same pages from it, and it may be handed
// to another thread for painting.

// A piece of one text line, starting at x (points from the item's left edge).
struct TextRun
{
    QString text;
    qreal x = 0;
};

// One line of a text item; justified lines hold one run per word, others a single run.
struct TextLine
{
    qreal baseline = 0; // points from the item's top edge
    std::vector<TextRun> runs;
};

struct LayoutItem
{
    ElementKind kind = ElementKind::Text;
    QRectF rect; // on the sheet, points
    QLineF line; // Line items, on the sheet
    Font font;
    QColor textColor = Qt::black;
    std::vector<TextLine> lines; // Text items
    QString html;                // RichText items
    qreal padding = 0;           // RichText items: between the rect and the paragraph
    bool clip = false;           // the text runs past its rect and must be cut at it
    int borders = NoBorder;
    Pen pen;
    QColor fillColor;
    QImage image;
    bool keepAspect = true;
    qreal rotation = 0;
    qreal opacity = 1;

    // The text as read: lines joined with "\n", the words of a justified line with spaces.
    QString text() const;
};

// A band as it landed on a page; tests and tools read the structure from these.
struct PlacedBand
{
    BandKind kind = BandKind::Detail;
    int row = -1;   // data row, -1 for bands without one
    int group = -1; // 0-based group, -1 without groups
    int column = 0;
    QRectF rect; // on the sheet, points
};

struct LayoutPage
{
    std::vector<LayoutItem> items; // in painting order
    std::vector<PlacedBand> bands; // in placing order, page bands last
    RowRange rows;                 // detail rows on the page
};

struct ReportLayout
{
    PageSetup page;
    QString title;
    std::vector<LayoutPage> pages;

    int pageCount() const { return int(pages.size()); }
    // Texts of a page's text and HTML items (HTML with its tags removed), in painting order.
    QStringList texts(int page) const;
};

} // namespace report
