#pragma once

#include <QFont>
#include <QString>
#include <optional>

namespace report {

// A document font. Documents use only the Liberation families (installed with the program) so
// that a page breaks the same way on every workstation.
struct Font
{
    QString family = sansFamily();
    qreal size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    static QString sansFamily() { return QStringLiteral("Liberation Sans"); }
    static QString serifFamily() { return QStringLiteral("Liberation Serif"); }
    static Font sans(qreal size) { return Font{sansFamily(), size}; }
    static Font serif(qreal size) { return Font{serifFamily(), size}; }

    // The QFont at a point size scaled by `sizeScale`. Hinting is off so that advances are the
    // font's design widths at any size: measured and painted text then agree to the point.
    QFont toQFont(qreal sizeScale = 1.0) const;

    bool operator==(const Font &other) const = default;
};

// What an element changes of its band's default font.
struct FontChange
{
    std::optional<QString> family;
    std::optional<qreal> size;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;

    Font applyTo(Font font) const;
};

} // namespace report
