#pragma once

#include "report/Element.h"
#include "report/ReportLayout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <memory>

class QTextDocument;

namespace report {

// Resolution at which every text is measured and painted: fine enough that no advance is rounded
// to a whole pixel, and the native resolution of the PDFs.
constexpr qreal kReferenceDpi = 1200;
constexpr qreal kDotsPerPoint = kReferenceDpi / 72;

// A text set into lines inside a box.
struct SetText
{
    std::vector<TextLine> lines; // baselines from the top of the box
    qreal height = 0;            // of all lines
    bool overflows = false;      // wider than the box (clipped text)
};

// Breaks and positions text with font metrics of a 1200 dpi image, never of a screen. One per
// layout run (it caches fonts; not for sharing between threads).
class Typesetter
{
public:
    Typesetter();
    ~Typesetter();

    // Lines of `text` in a box `width` points wide, aligned horizontally as asked. Newlines
    // always break; Wrap also breaks at word boundaries (inside a word only when it is wider than
    // the box); Elide cuts each line with "…".
    SetText set(const QString &text, const Font &font, qreal width, Overflow overflow,
                Qt::Alignment alignment);
    qreal lineHeight(const Font &font);
    qreal ascent(const Font &font);
    qreal advance(const QString &text, const Font &font);

    qreal richTextHeight(const QString &html, const Font &font, qreal width);

    // The document an HTML item is measured and painted with: laid out on `device` (a 1200 dpi
    // image) so that it breaks the same way at both times.
    static std::unique_ptr<QTextDocument> richDocument(const QString &html, const Font &font,
                                                       qreal width, QPaintDevice *device);
    // A blank 1200 dpi image to measure against.
    static QImage referenceDevice();

private:
    // What is known of one font; texts repeat a lot (day marks, amounts), so advances are kept.
    struct FontData
    {
        Font font;
        QFontMetricsF metrics;
        qreal lineHeight;
        qreal ascent;
        qreal maxAdvance;
        QHash<QString, qreal> advances;
    };

    FontData &fontData(const Font &font);
    const QFontMetricsF &metrics(const Font &font) { return fontData(font).metrics; }
    void wrapParagraph(const QString &paragraph, const Font &font, qreal width,
                       Qt::Alignment alignment, SetText &out);
    TextLine alignedLine(const QString &text, const Font &font, qreal width,
                         Qt::Alignment alignment, qreal baseline);

    QImage m_device;
    std::vector<std::unique_ptr<FontData>> m_fonts;
    FontData *m_lastFont = nullptr;
};

} // namespace report
