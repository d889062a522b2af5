/*
 * Chainable setters and element factories for Band. Each factory appends an Element through add()
 * and returns a reference that the caller can keep configuring, for example with a font, borders
 * or visibility rule, while more elements are added.
 */
#include "report/Band.h"

namespace report {

Band &Band::setHeight(qreal points)
{
    height = points;
    return *this;
}

Band &Band::visibleWhen(Predicate predicate)
{
    visible = std::move(predicate);
    return *this;
}

// Every factory goes through here, so kind and rect are set first and every other field keeps
// Element's defaults until the caller changes it.
Element &Band::add(ElementKind kind, const QRectF &rect)
{
    Element &element = elements.emplace_back();
    element.kind = kind;
    element.rect = rect;
    return element;
}

Element &Band::text(qreal x, qreal y, qreal width, qreal height, TextSource text)
{
    Element &element = add(ElementKind::Text, QRectF(x, y, width, height));
    element.text = std::move(text);
    return element;
}

Element &Band::field(qreal x, qreal y, qreal width, qreal height, const QString &name,
                     Format format)
{
    // The namespace-qualified call reaches the free report::field text source rather than this
    // member of the same name.
    return text(x, y, width, height, report::field(name, std::move(format)));
}

Element &Band::richText(qreal x, qreal y, qreal width, qreal height, TextSource html)
{
    Element &element = add(ElementKind::RichText, QRectF(x, y, width, height));
    element.text = std::move(html);
    // Rich text is always set to wrap, whatever the caller passes.
    element.overflow = Overflow::Wrap;
    return element;
}

Element &Band::line(qreal x1, qreal y1, qreal x2, qreal y2, qreal width)
{
    // The rect is the normalized bounding box: the points (10,20) and (5,8) give a rect at (5,8)
    // of size 5×12. The exact endpoints and their direction stay in element.line.
    Element &element =
        add(ElementKind::Line, QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
    element.line = QLineF(x1, y1, x2, y2);
    element.pen.width = width;
    return element;
}

Element &Band::box(qreal x, qreal y, qreal width, qreal height, qreal penWidth)
{
    Element &element = add(ElementKind::Box, QRectF(x, y, width, height));
    element.pen.width = penWidth;
    return element;
}

Element &Band::image(qreal x, qreal y, qreal width, qreal height, const QImage &picture)
{
    Element &element = add(ElementKind::Image, QRectF(x, y, width, height));
    element.image = picture;
    return element;
}

} // namespace report
