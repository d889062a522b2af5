/*
 * Turns a report Font into a QFont at a scaled point size, and merges an element's FontChange into
 * a band's default font, replacing only the fields the change sets.
 */
#include "report/Font.h"

namespace report {

QFont Font::toQFont(qreal sizeScale) const
{
    QFont font(family);
    // For example, size 10 with sizeScale 4 gives a 40-point QFont.
    font.setPointSizeF(size * sizeScale);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoSubpixelAntialias));
    return font;
}

Font FontChange::applyTo(Font font) const
{
    // Each optional is tested for presence, not value, so bold set to false still overrides a bold
    // default.
    if (family)
        font.family = *family;
    if (size)
        font.size = *size;
    if (bold)
        font.bold = *bold;
    if (italic)
        font.italic = *italic;
    if (underline)
        font.underline = *underline;
    return font;
}

} // namespace report
