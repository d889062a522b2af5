/*
 * Holds fluent setters for grouping, a watermark helper that adds a rotated text to the background
 * band, the width of one band column, and layout(), which hands the whole pagination to a fresh
 * Paginator.
 */
#include "report/Report.h"

#include "report/Paginator.h"

namespace report {

// Leaves `field` as it was; it returns *this so calls chain, as in r.groupEvery(12).groupFooter.
Report &Report::groupEvery(int rows)
{
    grouping.kind = Grouping::Kind::EveryN;
    grouping.size = rows;
    return *this;
}

Report &Report::groupBy(const QString &field)
{
    grouping.kind = Grouping::Kind::ByField;
    grouping.field = field;
    return *this;
}

Element &Report::watermark(const QString &text, qreal degrees, qreal opacity, qreal points)
{
    // A square on the middle of the sheet, wide enough for the text once turned.
    const QSizeF sheet = page.pageSize();
    // The shorter sheet edge, so the square fits both ways.
    const qreal side = qMin(sheet.width(), sheet.height());
    const QRectF square((sheet.width() - side) / 2, (sheet.height() - side) / 2, side, side);
    return background.text(square.x(), square.y(), square.width(), square.height(), text)
        .font(Font::sans(points))
        .bold()
        .color(Qt::gray)
        .center()
        .middle()
        .rotate(degrees)
        .withOpacity(opacity);
}

// With 500 pt of content, 2 columns and 20 pt spacing: (500 - 20) / 2 = 240. Counts below 1 are
// treated as 1.
qreal Report::bandWidth() const
{
    const int count = qMax(1, columns.count);
    return (page.contentRect().width() - (count - 1) * columns.spacing) / count;
}

ReportLayout Report::layout(const RowSource &rows) const
{
    // A new Paginator on each call, so separate layouts share no state.
    return Paginator(*this, rows).run();
}

} // namespace report
