/*
 * Builds the pieces that the city's documents share on a Band: the seal, which is painted once
 * into an image, the department letterhead, the plain government heading and the signature block,
 * plus date formatting that is always in English. Each builder adds elements at point positions
 * relative to the band and tunes them with Element's chained setters. governmentHeading returns
 * the y where the caller's own lines can start, so callers stack their content directly under it.
 */
#include "report/DocumentParts.h"

#include "report/Font.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace report::parts {
namespace {

// Paints onto a transparent 480-pixel premultiplied ARGB image: a filled outer ring, a thinner
// inner ring, a gold five-pointed star, and two centred bold lines in the sans family, the second
// one smaller.
QImage drawCityLogo()
{
    QImage image(480, 480, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor navy(0x1f, 0x3a, 0x6e);
    p.setPen(QPen(navy, 14));
    p.setBrush(QColor(0xf6, 0xf1, 0xdc));
    p.drawEllipse(QRectF(10, 10, 460, 460));
    p.setPen(QPen(navy, 6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(70, 70, 340, 340));
    QPainterPath star;
    // The ten vertices alternate between radius 80 and radius 32, starting straight up at -90° and
    // stepping 36°. So i = 0 is the top point at (240, 120), and i = 1 lies at radius 32, 54°
    // above the centre's right, at about (258.8, 174.1).
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 == 0 ? 80 : 32;
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(240 + radius * std::cos(angle), 200 + radius * std::sin(angle));
        // The first vertex starts the path and the others extend it; closeSubpath then joins the
        // last vertex back to the top.
        i == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    p.fillPath(star, QColor(0xc8, 0x9b, 0x1c));
    QFont font(Font::sansFamily());
    font.setPixelSize(52);
    font.setBold(true);
    p.setFont(font);
    p.setPen(navy);
    p.drawText(QRectF(70, 280, 340, 70), Qt::AlignCenter, QStringLiteral("BRELOS"));
    font.setPixelSize(30);
    p.setFont(font);
    p.drawText(QRectF(70, 340, 340, 40), Qt::AlignCenter, QStringLiteral("VANDELOR"));
    return image;
}

// Sets a size only when it is positive, so a HeadingStyle size of 0 keeps the band's default font.
// Either way the same element comes back for further chaining.
Element &sized(Element &element, qreal size)
{
    return size > 0 ? element.size(size) : element;
}

} // namespace

QString englishDate(const QDate &date, const QString &pattern)
{
    // The locale is fixed to English, so month and day names come out in English whatever the
    // system language is.
    return QLocale(QLocale::English).toString(date, pattern);
}

QImage cityLogo()
{
    // Painting the seal needs fonts, so it waits for the first document instead of running
    // while the program loads; QImage shares the pixels between the copies handed out.
    static const QImage logo = drawCityLogo();
    return logo;
}

// The 64 x 64 seal sits at the band's top left, and the four texts span the full width over it,
// centred. They stack at y 2, 16, 30 and 48, and the rule lies at y 72.
void letterhead(Band &band, qreal width)
{
    band.image(0, 0, 64, 64, cityLogo());
    band.text(0, 2, width, 14, kRepublic).center().size(11);
    band.text(0, 16, width, 14, kProvince).center().size(11);
    band.text(0, 30, width, 16, kCity).center().size(13).bold();
    band.text(0, 48, width, 14, kDepartment).center().size(10.5).bold();
    band.line(0, 72, width, 72, 1.0);
}

// With the defaults (lineHeight 12, cityHeight 13, no province), the republic line is at 0, the
// city at 12, and 25 is returned. With the province included, the city moves to 24 and 37 is
// returned.
qreal governmentHeading(Band &band, qreal width, const HeadingStyle &style)
{
    qreal y = 0;
    sized(band.text(0, y, width, style.lineHeight, kRepublic).center(), style.size);
    y += style.lineHeight;
    if (style.withProvince) {
        sized(band.text(0, y, width, style.lineHeight, kProvince).center(), style.size);
        y += style.lineHeight;
    }
    // bold() applies whether or not a city size was given, because sized returns the element in
    // both cases.
    sized(band.text(0, y, width, style.cityHeight, kCity).center(), style.citySize).bold();
    return y + style.cityHeight;
}

// With the defaults at y = 0, the name lands at 34, the position at 48 and the designation at 62,
// all starting at x + 24. The name's offset does not depend on the caption, so an empty caption
// still leaves the gap for the pen.
void signatureBlock(Band &band, qreal x, qreal y, qreal width, const QString &caption,
                    const Signatory &who, const SignatureStyle &style)
{
    if (!caption.isEmpty())
        band.text(x, y, width, style.lineHeight, caption);
    const qreal nameX = x + style.indent;
    const qreal nameWidth = width - style.indent;
    qreal line = y + style.nameOffset;
    // The name is cut to one line with an ellipsis, while the position wraps and may make the band
    // taller.
    band.text(nameX, line, nameWidth, style.lineHeight, who.fullname).bold().elide();
    line += style.lineHeight;
    band.text(nameX, line, nameWidth, style.lineHeight, who.positions).wrap();
    // The designation floats, so if a wrapped position grows, the designation moves down by that
    // growth instead of overlapping it.
    if (style.designation)
        band.text(nameX, line + style.lineHeight, nameWidth, style.lineHeight, who.designations)
            .wrap()
            .floating();
}

} // namespace report::parts
