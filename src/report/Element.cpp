/*
 * Implements Element's chained setters. Each writes one field and returns the element, so a Band
 * call can go on with .center().size(11).bold(). The font setters fill only FontChange's optional
 * fields; anything left unset falls back to the band's default font when FontChange::applyTo runs.
 * A later call on the same field overrides an earlier one.
 */
#include "report/Element.h"

namespace report {

// Sets all five font fields at once, so it overrides earlier family, size, bold, italic or
// underline calls; calls made after it override it in turn.
Element &Element::font(const Font &f)
{
    fontChange = {f.family, f.size, f.bold, f.italic, f.underline};
    return *this;
}

Element &Element::family(const QString &name)
{
    fontChange.family = name;
    return *this;
}

Element &Element::size(qreal points)
{
    fontChange.size = points;
    return *this;
}

Element &Element::bold(bool on)
{
    fontChange.bold = on;
    return *this;
}

Element &Element::italic(bool on)
{
    fontChange.italic = on;
    return *this;
}

Element &Element::underline(bool on)
{
    fontChange.underline = on;
    return *this;
}

Element &Element::color(const QColor &c)
{
    textColor = c;
    return *this;
}

// Replaces both the horizontal and the vertical alignment, unlike the single-axis helpers below.
Element &Element::align(Qt::Alignment a)
{
    alignment = a;
    return *this;
}

// Clears only the horizontal bits: AlignLeft|AlignTop followed by center() becomes
// AlignHCenter|AlignTop.
Element &Element::horizontal(Qt::Alignment a)
{
    alignment = (alignment & ~Qt::AlignHorizontal_Mask) | a;
    return *this;
}

Element &Element::vertical(Qt::Alignment a)
{
    alignment = (alignment & ~Qt::AlignVertical_Mask) | a;
    return *this;
}

Element &Element::clip()
{
    overflow = Overflow::Clip;
    return *this;
}

Element &Element::elide()
{
    overflow = Overflow::Elide;
    return *this;
}

// With grow false, the text still wraps, but the element keeps its height, and so does its band.
Element &Element::wrap(bool grow)
{
    overflow = Overflow::Wrap;
    grows = grow;
    return *this;
}

Element &Element::pad(qreal points)
{
    padding = points;
    return *this;
}

// Changes only the pen's width and leaves its colour and style alone. Calling withPen afterwards
// replaces all three.
Element &Element::frame(int sides, qreal width)
{
    borders = sides;
    pen.width = width;
    return *this;
}

// Leaves borders unchanged, so a text cell also needs frame() for its sides to be drawn.
Element &Element::withPen(qreal width, Qt::PenStyle style, const QColor &c)
{
    pen = {width, c, style};
    return *this;
}

Element &Element::fill(const QColor &c)
{
    fillColor = c;
    return *this;
}

Element &Element::keepAspectRatio(bool on)
{
    keepAspect = on;
    return *this;
}

Element &Element::stretch(bool on)
{
    stretches = on;
    return *this;
}

Element &Element::floating(bool on)
{
    floats = on;
    return *this;
}

Element &Element::rotate(qreal degrees)
{
    rotation = degrees;
    return *this;
}

Element &Element::withOpacity(qreal value)
{
    opacity = value;
    return *this;
}

// An empty predicate means the element is always visible.
Element &Element::visibleWhen(Predicate predicate)
{
    visible = std::move(predicate);
    return *this;
}

} // namespace report
