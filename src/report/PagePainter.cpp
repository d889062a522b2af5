/*
 * Paints one page of a ReportLayout. The painter is scaled so that one unit is one reference dot
 * (layout points times kDotsPerPoint), and then each LayoutItem is drawn in list order, so later
 * items cover earlier ones. QFonts are built once per font scale and cached in m_fonts.
 * m_fontOnPainter holds the index of the font currently set, so consecutive cells that share a
 * font skip setFont. Each restore() of the painter resets that index, because the painter's font
 * reverts with it.
 */
#include "report/PagePainter.h"

#include "report/Typesetter.h"

#include <QPainter>
#include <QTextDocument>

namespace report {

namespace {

// Converts points to reference dots; the rect overload converts each coordinate the same way.
qreal dots(qreal points)
{
    return points * kDotsPerPoint;
}

QRectF dots(const QRectF &rect)
{
    return QRectF(dots(rect.x()), dots(rect.y()), dots(rect.width()), dots(rect.height()));
}

} // namespace

PagePainter::PagePainter() : m_reference(Typesetter::referenceDevice()) {}

// First checks the font used last, then searches the cache linearly. On a miss, the loop leaves
// m_lastFont equal to the old size, which is exactly the index of the entry appended below. The
// new QFont is built at the current m_fontScale.
size_t PagePainter::fontIndex(const Font &font)
{
    if (m_lastFont < m_fonts.size() && m_fonts[m_lastFont].first == font)
        return m_lastFont;
    for (m_lastFont = 0; m_lastFont < m_fonts.size(); ++m_lastFont) {
        if (m_fonts[m_lastFont].first == font)
            return m_lastFont;
    }
    m_fonts.emplace_back(font, font.toQFont(m_fontScale));
    return m_lastFont;
}

void PagePainter::restore(QPainter &painter)
{
    painter.restore();
    m_fontOnPainter = kNoFont; // the painter has its font from before save() again
}

void PagePainter::paint(QPainter &painter, const ReportLayout &layout, int page)
{
    const qreal dpiX = painter.device()->logicalDpiX();
    const qreal dpiY = painter.device()->logicalDpiY();
    // A point size that gives, on this device, the pixel size the font has at 1200 dpi; the
    // scale below then brings those "pixels" down (or up) to the device's.
    const qreal fontScale = kReferenceDpi / dpiY;
    // With a 1200 dpi reference, a 300 dpi device gives a fontScale of 4: a 10-point font becomes
    // a 40-point QFont, and the painter's 0.25 scale shrinks it back. Fonts cached at any other
    // scale would be the wrong size, so the cache is emptied.
    if (!qFuzzyCompare(fontScale, m_fontScale)) {
        m_fonts.clear();
        m_lastFont = 0;
        m_fontScale = fontScale;
    }
    // Saving first lets restore() undo the scale and render hints, so the caller's painter comes
    // back as it was.
    painter.save();
    m_fontOnPainter = kNoFont;
    painter.scale(dpiX / kReferenceDpi, dpiY / kReferenceDpi);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    // page is used as an index without a check, so it must be below layout.pageCount().
    for (const LayoutItem &item : layout.pages[size_t(page)].items)
        paintItem(painter, item);
    restore(painter);
}

void PagePainter::paintItem(QPainter &painter, const LayoutItem &item)
{
    // The painter is saved only when it is needed, because each save/restore also makes the next
    // text cell set its font again.
    const bool transformed = item.rotation != 0 || item.opacity < 1;
    if (transformed) {
        painter.save();
        // The rotation is about the item's centre in dots; positive degrees turn clockwise, since
        // y points down.
        const QPointF centre = dots(item.rect).center();
        painter.translate(centre);
        painter.rotate(item.rotation);
        painter.translate(-centre);
        painter.setOpacity(item.opacity);
    }
    switch (item.kind) {
    case ElementKind::Text:
        paintText(painter, item);
        break;
    case ElementKind::RichText:
        paintRichText(painter, item);
        break;
    case ElementKind::Line:
        usePen(painter, item.pen);
        painter.drawLine(QLineF(dots(item.line.x1()), dots(item.line.y1()), dots(item.line.x2()),
                                dots(item.line.y2())));
        break;
    case ElementKind::Box:
        usePen(painter, item.pen);
        painter.setBrush(item.fillColor.isValid() ? QBrush(item.fillColor) : QBrush());
        painter.drawRect(dots(item.rect));
        // The brush is cleared so that later rectangles, such as AllBorders frames, are not
        // filled.
        painter.setBrush(QBrush());
        break;
    case ElementKind::Image:
        paintImage(painter, item);
        break;
    }
    if (transformed)
        restore(painter);
}

void PagePainter::usePen(QPainter &painter, const Pen &pen)
{
    // A width of 0 or less draws nothing. A zero-width QPen would instead draw a one-pixel
    // cosmetic line.
    if (pen.width <= 0) {
        painter.setPen(Qt::NoPen);
        return;
    }
    // Flat caps and miter joins end lines exactly at their endpoints and keep corners square, so
    // adjacent cell borders meet without overlap.
    QPen qpen(pen.color, dots(pen.width), pen.style, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(qpen);
}

void PagePainter::paintText(QPainter &painter, const LayoutItem &item)
{
    const QRectF rect = dots(item.rect);
    // The fill goes first, the text over it, and the borders last, on top.
    if (item.fillColor.isValid())
        painter.fillRect(rect, item.fillColor);
    if (!item.lines.empty()) {
        if (item.clip) {
            // The painter is saved so the clip is removed afterwards; the matching restore() makes
            // the next cell set its font again.
            painter.save();
            painter.setClipRect(rect, Qt::IntersectClip);
        }
        // Setting a font is not cheap on a PDF even when it is the same one; most cells share it.
        const size_t font = fontIndex(item.font);
        if (font != m_fontOnPainter) {
            painter.setFont(m_fonts[font].second);
            m_fontOnPainter = font;
        }
        painter.setPen(item.textColor);
        // Each run is drawn at its own x offset and at its line's baseline, both measured in
        // points from the rect's top left and converted to dots. Empty runs are skipped.
        for (const TextLine &line : item.lines) {
            for (const TextRun &run : line.runs) {
                if (!run.text.isEmpty())
                    painter.drawText(
                        QPointF(rect.x() + dots(run.x), rect.y() + dots(line.baseline)), run.text);
            }
        }
        if (item.clip)
            restore(painter);
    }
    if (item.borders != NoBorder)
        paintBorders(painter, item);
}

void PagePainter::paintBorders(QPainter &painter, const LayoutItem &item)
{
    const QRectF r = dots(item.rect);
    usePen(painter, item.pen);
    // AllBorders (15) is drawn as one rectangle with no brush.
    if (item.borders == AllBorders) {
        painter.setBrush(QBrush());
        painter.drawRect(r); // one path instead of four
        return;
    }
    // Any other combination draws only the sides it names: LeftBorder|BottomBorder (9) draws two
    // lines.
    if (item.borders & LeftBorder)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (item.borders & TopBorder)
        painter.drawLine(r.topLeft(), r.topRight());
    if (item.borders & RightBorder)
        painter.drawLine(r.topRight(), r.bottomRight());
    if (item.borders & BottomBorder)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
}

void PagePainter::paintRichText(QPainter &painter, const LayoutItem &item)
{
    // Laid out on the same 1200 dpi image as when it was measured, so it breaks the same way.
    const QRectF rect =
        dots(item.rect.adjusted(item.padding, item.padding, -item.padding, -item.padding));
    // The layout width is in points minus both paddings: a width of 100 with padding 2 lays the
    // text out 96 wide.
    auto document = Typesetter::richDocument(item.html, item.font,
                                             item.rect.width() - 2 * item.padding, &m_reference);
    painter.save();
    painter.translate(rect.topLeft());
    // When the item is clipped, drawing stops at the padded rect. Otherwise an empty rect is
    // passed, and drawContents then draws the whole document.
    document->drawContents(&painter, item.clip ? QRectF(QPointF(0, 0), rect.size()) : QRectF());
    restore(painter);
}

void PagePainter::paintImage(QPainter &painter, const LayoutItem &item)
{
    // A null image draws nothing.
    if (item.image.isNull())
        return;
    QRectF target = dots(item.rect);
    if (item.keepAspect) {
        // The image is scaled to fit inside the target and centred: a 480 x 480 image in a 200 x
        // 100 target becomes 100 x 100, with 50 dots free on each side.
        const QSizeF size = QSizeF(item.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
        target = QRectF(target.center() - QPointF(size.width() / 2, size.height() / 2), size);
    }
    painter.drawImage(target, item.image);
}

} // namespace report
