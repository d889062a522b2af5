#pragma once

#include "report/ReportLayout.h"

#include <QFont>
#include <QImage>
#include <vector>

class QPainter;

namespace report {

// Paints laid-out pages. It draws in 1/1200 inch with fonts sized for that unit, scaled to the
// device, so that glyph advances are the ones the layout measured whatever the device's
// resolution. One per painting (it caches fonts); any thread.
class PagePainter
{
public:
    PagePainter();

    // Paints one page with the sheet's top left corner at the painter's origin. The device must
    // report its resolution (QPdfWriter, QPrinter, a QImage with dots per metre set).
    void paint(QPainter &painter, const ReportLayout &layout, int page);

private:
    void paintItem(QPainter &painter, const LayoutItem &item);
    void paintText(QPainter &painter, const LayoutItem &item);
    void paintRichText(QPainter &painter, const LayoutItem &item);
    void paintBorders(QPainter &painter, const LayoutItem &item);
    void paintImage(QPainter &painter, const LayoutItem &item);
    void usePen(QPainter &painter, const Pen &pen);
    size_t fontIndex(const Font &font);
    void restore(QPainter &painter);

    QImage m_reference;
    std::vector<std::pair<Font, QFont>> m_fonts;
    static constexpr size_t kNoFont = size_t(-1);
    size_t m_lastFont = 0;
    size_t m_fontOnPainter = kNoFont;
    qreal m_fontScale = 1;
};

} // namespace report
