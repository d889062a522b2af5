#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace report {

// Every length of a report is in points (1/72 inch); these turn the office's measures into them.
constexpr qreal inch(qreal inches)
{
    return inches * 72.0;
}
constexpr qreal mm(qreal millimetres)
{
    return millimetres * 72.0 / 25.4;
}

// The papers the office prints on. LongBond is the 8.5 x 13 in sheet ("long bond") that the
// contracts and payrolls use.
enum class Paper { Letter, A4, Legal, LongBond };

enum class Orientation { Portrait, Landscape };

// Paper, orientation and margins of a report. Value type; the setters return *this so that a
// document can write PageSetup(Paper::LongBond, Orientation::Landscape).margins(mm(6.35)).
class PageSetup
{
public:
    PageSetup() = default;
    PageSetup(Paper paper, Orientation orientation = Orientation::Portrait);

    PageSetup &margins(qreal all);
    PageSetup &margins(qreal left, qreal top, qreal right, qreal bottom);

    Paper paper() const { return m_paper; }
    Orientation orientation() const { return m_orientation; }
    QMarginsF marginsPt() const { return m_margins; }

    // Size of the sheet as it lies (landscape swaps width and height), in points.
    QSizeF pageSize() const;
    // The part of the sheet inside the margins, in points from the sheet's top left corner.
    QRectF contentRect() const;

    // The same sheet for Qt's paint devices, without margins: layouts carry their own.
    QPageLayout pageLayout() const;
    QPageSize qPageSize() const;

    static QString paperName(Paper paper);

private:
    Paper m_paper = Paper::Letter;
    Orientation m_orientation = Orientation::Portrait;
    QMarginsF m_margins = {36, 36, 36, 36};
};

} // namespace report
