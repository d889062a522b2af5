/*
 * Lays out one printing of a band in a single pass. build makes each visible element into a
 * LayoutItem, noting how much taller it came out. floatDown then shifts floating items by that
 * growth. finishHeights takes the band's final height, stretches frames to it and aligns texts
 * vertically. Texts that need the page count are left unset and listed as late. fillLate sets them
 * once pages are known.
 */
#include "report/BandBuilder.h"

namespace report {

namespace {

// Tolerance in points, so edges that meet only after rounding still count as touching or fitting.
constexpr qreal kEpsilon = 0.01;

void moveItem(LayoutItem &item, qreal dy)
{
    item.rect.translate(0, dy);
    item.line.translate(0, dy);
}

// Makes a frame or ruling as much taller as the band grew, keeping its gap to the band's bottom.
void stretchItem(LayoutItem &item, qreal growth)
{
    if (item.kind == ElementKind::Line) {
        QLineF &l = item.line;
        if (l.y2() >= l.y1())
            l.setP2(QPointF(l.x2(), l.y2() + growth));
        else
            l.setP1(QPointF(l.x1(), l.y1() + growth));
        item.rect = QRectF(l.p1(), l.p2()).normalized();
        return;
    }
    item.rect.setHeight(item.rect.height() + growth);
}

} // namespace

BandBuilder::BandBuilder(const Font &defaultFont, Typesetter &typesetter)
    : m_defaultFont(defaultFont), m_typesetter(typesetter)
{
}

std::optional<BandInstance> BandBuilder::build(const Band &band, const Context &context,
                                               qreal width)
{
    if (!band.isUsed() || (band.visible && !band.visible(context)))
        return std::nullopt;
    // The group index is 0-based, or -1 without groups. The height stays 0 until finishHeights
    // sets it.
    BandInstance instance{context.band(), context.row(), context.groupNumber() - 1, 0, {}, {}};
    std::vector<Made> made;
    for (const Element &element : band.elements) {
        if (element.visible && !element.visible(context))
            continue;
        bool late = false;
        LayoutItem item = makeItem(element, context, width, late);
        // The late entry records the index the item is about to take. The item keeps its rect but
        // has no lines yet.
        if (late)
            instance.late.push_back({instance.items.size(), &element, context.band(), context.row(),
                                     context.groupNumber() - 1});
        // Lines never grow. A text asked 12 high that wraps to 30 has a growth of 18.
        const qreal growth =
            item.kind == ElementKind::Line ? 0.0 : item.rect.height() - element.rect.height();
        made.push_back({&element, growth});
        instance.items.push_back(std::move(item));
    }
    floatDown(instance.items, made);
    instance.height = finishHeights(band, instance.items, made);
    return instance;
}

void BandBuilder::floatDown(std::vector<LayoutItem> &items, const std::vector<Made> &made)
{
    // A floating element moves down by the growth of what stands above it.
    for (size_t i = 0; i < made.size(); ++i) {
        if (!made[i].element->floats)
            continue;
        qreal shift = 0;
        for (const Made &above : made) {
            // Only non-floating elements ending at or above the floater's top count. The shift is
            // the largest growth, not the sum: elements above growing 5 and 12 give a shift of 12.
            if (!above.element->floats &&
                above.element->rect.bottom() <= made[i].element->rect.top() + kEpsilon)
                shift = qMax(shift, above.growth);
        }
        moveItem(items[i], shift);
    }
}

qreal BandBuilder::finishHeights(const Band &band, std::vector<LayoutItem> &items,
                                 const std::vector<Made> &made)
{
    // How much the band grew beyond what its elements asked for is what stretching adds.
    qreal natural = band.height;
    // The natural height is what the band and its elements ask for before anything grows.
    for (const Made &m : made)
        natural = qMax(natural, m.element->rect.bottom());
    qreal height = natural;
    // The final height includes grown and shifted items.
    for (const LayoutItem &item : items)
        height = qMax(height, item.rect.bottom());
    for (size_t i = 0; i < made.size(); ++i) {
        LayoutItem &item = items[i];
        // With a natural height of 40 and a final height of 58, an element that grew 18 gets no
        // stretch, while one that did not grow gets 18. A negative growth counts as 0.
        const qreal stretch = height - natural - qMax(0.0, made[i].growth);
        if (made[i].element->stretches && stretch > 0)
            stretchItem(item, stretch);
        // Alignment runs after stretching, so bottom and centre alignment use the final rect
        // height.
        if (item.kind == ElementKind::Text && !item.lines.empty())
            alignVertically(item, *made[i].element, textHeight(item, *made[i].element));
    }
    return height;
}

LayoutItem BandBuilder::makeItem(const Element &element, const Context &context, qreal bandWidth,
                                 bool &late)
{
    LayoutItem item;
    item.kind = element.kind;
    item.rect = element.rect;
    // A width of 0 or less runs to the band's right edge: at x 100 in a band 500 wide, the width
    // becomes 400.
    if (item.kind != ElementKind::Line && item.rect.width() <= 0)
        item.rect.setWidth(bandWidth - item.rect.x());
    item.line = element.line;
    item.font = element.fontChange.applyTo(m_defaultFont);
    item.textColor = element.textColor;
    item.borders = element.borders;
    item.pen = element.pen;
    item.fillColor = element.fillColor;
    item.image = element.image;
    item.keepAspect = element.keepAspect;
    item.rotation = element.rotation;
    item.opacity = element.opacity;

    if (item.kind == ElementKind::Text) {
        // A text is late only while the page count is 0, which is before layout. A late item is
        // neither set nor grown, so its band keeps the height the element asked for.
        late = element.text.late && context.pageCount() == 0;
        if (!late) {
            setText(item, element, element.text.function(context));
            if (element.overflow == Overflow::Wrap && element.grows)
                item.rect.setHeight(qMax(item.rect.height(), textHeight(item, element)));
        }
    } else if (item.kind == ElementKind::RichText) {
        item.html = element.text.function(context);
        item.padding = element.padding;
        // Padding applies on both sides, so the width left for the HTML is the rect width minus
        // twice the padding.
        const qreal inner = item.rect.width() - 2 * element.padding;
        const qreal needed =
            m_typesetter.richTextHeight(item.html, item.font, inner) + 2 * element.padding;
        if (element.grows)
            item.rect.setHeight(qMax(item.rect.height(), needed));
        // Clipping is marked when the HTML still does not fit, for example in an element that does
        // not grow.
        item.clip = needed > item.rect.height() + kEpsilon;
    }
    return item;
}

void BandBuilder::setText(LayoutItem &item, const Element &element, const QString &text)
{
    const qreal pad = element.padding;
    SetText set = m_typesetter.set(text, item.font, item.rect.width() - 2 * pad, element.overflow,
                                   element.alignment);
    for (TextLine &line : set.lines) {
        // The typesetter works in the inner box. Adding the padding to baselines and run positions
        // moves them into the item's rect.
        line.baseline += pad;
        for (TextRun &run : line.runs)
            run.x += pad;
    }
    item.lines = std::move(set.lines);
    item.clip = set.overflows;
}

qreal BandBuilder::textHeight(const LayoutItem &item, const Element &element) const
{
    // The height is the line count times the font's line height plus top and bottom padding: 3
    // lines of 14 with padding 2 gives 46.
    return qreal(item.lines.size()) * m_typesetter.lineHeight(item.font) + 2 * element.padding;
}

void BandBuilder::alignVertically(LayoutItem &item, const Element &element, qreal height)
{
    const qreal free = item.rect.height() - height;
    // A text taller than its rect is clipped. The offset is clamped to 0 below, so the text starts
    // at the top.
    if (free < -kEpsilon)
        item.clip = true;
    qreal offset = 0;
    if (element.alignment & Qt::AlignBottom)
        offset = free;
    else if (element.alignment & Qt::AlignVCenter)
        offset = free / 2;
    offset = qMax(0.0, offset);
    for (TextLine &line : item.lines)
        line.baseline += offset;
}

void BandBuilder::fillLate(LayoutItem &item, const Element &element, const Context &context)
{
    // The rect is not grown here, because the band's height was already fixed by build.
    setText(item, element, element.text.function(context));
    alignVertically(item, element, textHeight(item, element));
}

} // namespace report
