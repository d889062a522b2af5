/*
 * Turns a paper and an orientation into sizes in points and into Qt page objects. pageSize and
 * contentRect are computed from the inch table and the margins. pageLayout gives Qt the sheet with
 * zero margins, because layouts carry their own.
 */
#include "report/PageSetup.h"

namespace report {

namespace {

// Portrait size in inches. The standard ids would do for three of them, but a custom size keeps
// all four exact and names the long bond sheet the way the office does.
QSizeF portraitInches(Paper paper)
{
    switch (paper) {
    case Paper::Letter:
        return {8.5, 11};
    case Paper::A4:
        // A4 is given in millimetres and converted to inches at 25.4 mm to the inch.
        return {210 / 25.4, 297 / 25.4};
    case Paper::Legal:
        return {8.5, 14};
    case Paper::LongBond:
        return {8.5, 13};
    }
    // Reached only by a value outside the enum; it falls back to Letter.
    return {8.5, 11};
}

} // namespace

PageSetup::PageSetup(Paper paper, Orientation orientation)
    : m_paper(paper), m_orientation(orientation)
{
}

PageSetup &PageSetup::margins(qreal all)
{
    return margins(all, all, all, all);
}

PageSetup &PageSetup::margins(qreal left, qreal top, qreal right, qreal bottom)
{
    m_margins = QMarginsF(left, top, right, bottom);
    return *this;
}

QSizeF PageSetup::pageSize() const
{
    // LongBond in portrait is 612 x 936 points; in landscape it is 936 x 612.
    const QSizeF size = portraitInches(m_paper) * 72.0;
    return m_orientation == Orientation::Landscape ? size.transposed() : size;
}

QRectF PageSetup::contentRect() const
{
    // With the default 36-point margins, Letter's content rect starts at (36, 36) and is 540 x
    // 720.
    return QRectF(QPointF(0, 0), pageSize()).marginsRemoved(m_margins);
}

QString PageSetup::paperName(Paper paper)
{
    switch (paper) {
    case Paper::Letter:
        return QStringLiteral("Letter");
    case Paper::A4:
        return QStringLiteral("A4");
    case Paper::Legal:
        return QStringLiteral("Legal");
    case Paper::LongBond:
        // This name also labels the custom QPageSize for LongBond.
        return QStringLiteral("8.5 x 13 in");
    }
    return {};
}

QPageSize PageSetup::qPageSize() const
{
    switch (m_paper) {
    case Paper::Letter:
        return QPageSize(QPageSize::Letter);
    case Paper::A4:
        return QPageSize(QPageSize::A4);
    case Paper::Legal:
        return QPageSize(QPageSize::Legal);
    case Paper::LongBond:
        // ExactMatch keeps 8.5 x 13 in as given, instead of letting Qt snap it to a nearby
        // standard size.
        return QPageSize(portraitInches(m_paper), QPageSize::Inch, paperName(m_paper),
                         QPageSize::ExactMatch);
    }
    return QPageSize(QPageSize::Letter);
}

QPageLayout PageSetup::pageLayout() const
{
    const auto orientation =
        m_orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The portrait QPageSize is given together with the orientation, and QPageLayout turns the
    // sheet for landscape.
    return QPageLayout(qPageSize(), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

} // namespace report
