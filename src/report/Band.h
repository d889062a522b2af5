#pragma once

#include "report/Element.h"

#include <deque>

namespace report {

// A horizontal strip of a report printed as a whole: a title, a page header, one detail row...
// Its height is the least it takes; wrapped texts can make it taller. A band with neither height
// nor elements is not printed at all. Elements live in a deque so that the reference a factory
// returns stays valid while more elements are added.
class Band
{
public:
    qreal height = 0;  // points
    Predicate visible; // empty = always
    std::deque<Element> elements;

    bool isUsed() const { return height > 0 || !elements.empty(); }

    Band &setHeight(qreal points);
    Band &visibleWhen(Predicate predicate);

    Element &text(qreal x, qreal y, qreal width, qreal height, TextSource text);
    Element &field(qreal x, qreal y, qreal width, qreal height, const QString &name,
                   Format format = {});
    // An HTML paragraph (QTextDocument's subset: <b>, <i>, <br>, <p align="justify">...) set in
    // the element's font; it wraps and grows like a wrapped text. Its text is never late.
    Element &richText(qreal x, qreal y, qreal width, qreal height, TextSource html);
    Element &line(qreal x1, qreal y1, qreal x2, qreal y2, qreal width = 0.5);
    Element &box(qreal x, qreal y, qreal width, qreal height, qreal penWidth = 0.5);
    Element &image(qreal x, qreal y, qreal width, qreal height, const QImage &image);

private:
    Element &add(ElementKind kind, const QRectF &rect);
};

} // namespace report
