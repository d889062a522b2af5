#pragma once

#include "report/Font.h"
#include "report/TextSource.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>

namespace report {

enum class ElementKind { Text, RichText, Line, Box, Image };

// What a text does when it does not fit its width: cut at the edge, end in "…", or break into
// lines (the element then grows downwards, and its band with it, unless growing is off).
enum class Overflow { Clip, Elide, Wrap };

// Sides of a text cell's frame, or-ed together.
enum BorderSide {
    NoBorder = 0,
    LeftBorder = 1,
    TopBorder = 2,
    RightBorder = 4,
    BottomBorder = 8,
    AllBorders = 15
};

struct Pen
{
    qreal width = 0.5; // points
    QColor color = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
};

// One thing printed in a band: a text cell, an HTML paragraph, a line, a box or an image.
// Positions are points from the band's top left corner; a width of 0 or less reaches the band's
// right edge. Made by the Band functions, then tuned by the chained setters below, e.g.
//   band.text(0, 0, 80, 12, field("net_pay", formats::number())).right().bold();
struct Element
{
    ElementKind kind = ElementKind::Text;
    QRectF rect;
    QLineF line;                 // Line elements
    TextSource text = QString(); // Text, or the HTML of RichText
    FontChange fontChange;
    QColor textColor = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    Overflow overflow = Overflow::Clip;
    bool grows = true;      // a wrapped text (or HTML) taller than its rect makes the band taller
    bool stretches = false; // height follows the band's final height (cell frames, rulings)
    bool floats = false;    // moves down by the growth of the elements above it
    qreal padding = 0;      // between a text cell's frame and its text
    int borders = NoBorder;
    Pen pen;          // lines, boxes and text frames
    QColor fillColor; // boxes and text cells; invalid = no fill
    QImage image;
    bool keepAspect = true;
    qreal rotation = 0; // degrees clockwise about the centre
    qreal opacity = 1;
    Predicate visible; // empty = always

    Element &font(const Font &font);
    Element &family(const QString &family);
    Element &size(qreal points);
    Element &bold(bool on = true);
    Element &italic(bool on = true);
    Element &underline(bool on = true);
    Element &color(const QColor &color);

    Element &align(Qt::Alignment alignment);
    Element &left() { return horizontal(Qt::AlignLeft); }
    Element &center() { return horizontal(Qt::AlignHCenter); }
    Element &right() { return horizontal(Qt::AlignRight); }
    Element &justify() { return horizontal(Qt::AlignJustify); }
    Element &top() { return vertical(Qt::AlignTop); }
    Element &middle() { return vertical(Qt::AlignVCenter); }
    Element &bottom() { return vertical(Qt::AlignBottom); }

    Element &clip();
    Element &elide();
    Element &wrap(bool grow = true);
    Element &pad(qreal points);
    Element &frame(int sides = AllBorders, qreal width = 0.5);
    Element &withPen(qreal width, Qt::PenStyle style = Qt::SolidLine,
                     const QColor &color = Qt::black);
    Element &fill(const QColor &color);
    Element &keepAspectRatio(bool on = true);
    Element &stretch(bool on = true);
    Element &floating(bool on = true);
    Element &rotate(qreal degrees);
    Element &withOpacity(qreal opacity);
    Element &visibleWhen(Predicate predicate);

private:
    Element &horizontal(Qt::Alignment a);
    Element &vertical(Qt::Alignment a);
};

} // namespace report
