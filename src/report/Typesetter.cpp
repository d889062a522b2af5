/*
 * Measures and lays out report text in points, using a 1×1 image set to a fixed reference
 * resolution, so results do not depend on the screen. Font metrics are cached per Font, and the
 * last font used is checked first. Text widths are also cached per font, up to a fixed limit.
 * set() splits text into paragraphs and either wraps, elides or keeps each one as a single line,
 * giving every line a baseline and positioned runs. Wrapping goes through QTextLayout, and
 * justified lines are rebuilt word by word with equal gaps. Rich text is measured through a
 * QTextDocument laid out on the same image.
 */
#include "report/Typesetter.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextLayout>

namespace report {

namespace {

// Limits the widths kept per font. Once a font has this many, new texts are measured each time and
// not stored.
constexpr int kKeptAdvances = 4096;

QString withoutTrailingSpaces(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

} // namespace

Typesetter::Typesetter() : m_device(referenceDevice()) {}

Typesetter::~Typesetter() = default;

QImage Typesetter::referenceDevice()
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    // QImage keeps its resolution in dots per meter, so the reference dots per inch are divided by
    // 0.0254, the number of meters in an inch.
    const int dotsPerMeter = qRound(kReferenceDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

Typesetter::FontData &Typesetter::fontData(const Font &font)
{
    // Cells of a row change fonts seldom: the last one asked for is nearly always the one.
    if (m_lastFont && m_lastFont->font == font)
        return *m_lastFont;
    for (const auto &data : m_fonts) {
        if (data->font == font)
            return *(m_lastFont = data.get());
    }
    // The metrics work in device dots. Dividing by kDotsPerPoint gives the line spacing, the
    // ascent and the widest glyph in points.
    const QFontMetricsF metrics(font.toQFont(), &m_device);
    m_fonts.push_back(std::unique_ptr<FontData>(new FontData{font,
                                                             metrics,
                                                             metrics.lineSpacing() / kDotsPerPoint,
                                                             metrics.ascent() / kDotsPerPoint,
                                                             metrics.maxWidth() / kDotsPerPoint,
                                                             {}}));
    return *(m_lastFont = m_fonts.back().get());
}

qreal Typesetter::lineHeight(const Font &font)
{
    return fontData(font).lineHeight;
}

qreal Typesetter::ascent(const Font &font)
{
    return fontData(font).ascent;
}

qreal Typesetter::advance(const QString &text, const Font &font)
{
    FontData &data = fontData(font);
    const auto kept = data.advances.constFind(text);
    if (kept != data.advances.constEnd())
        return *kept;
    const qreal width = data.metrics.horizontalAdvance(text) / kDotsPerPoint;
    // Only new texts are stored while there is room. A text already kept returned above.
    if (data.advances.size() < kKeptAdvances)
        data.advances.insert(text, width);
    return width;
}

TextLine Typesetter::alignedLine(const QString &text, const Font &font, qreal width,
                                 Qt::Alignment alignment, qreal baseline)
{
    qreal x = 0;
    if (alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
        // For right alignment x is the whole free width, and for centring it is half of it: a box
        // 100 wide with text 60 wide gives x 40 or 20. Text wider than the box gets a negative x.
        const qreal free = width - advance(text, font);
        x = (alignment & Qt::AlignRight) ? free : free / 2;
    }
    return TextLine{baseline, {TextRun{text, x}}};
}

SetText Typesetter::set(const QString &text, const Font &font, qreal width, Overflow overflow,
                        Qt::Alignment alignment)
{
    SetText out;
    if (text.isEmpty())
        return out; // nothing to paint, and nothing to grow
    const FontData &data = fontData(font);
    const qreal lineStep = data.lineHeight;
    const qreal top = data.ascent;
    const bool left = !(alignment & (Qt::AlignRight | Qt::AlignHCenter));
    // Each newline starts a paragraph, and an empty paragraph still takes a line, so "a\n\nb" sets
    // three lines.
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        // A line that surely fits needs no measuring when nothing is aligned to its end.
        const bool surelyFits = paragraph.size() * data.maxAdvance <= width;
        // Only a paragraph that might be too wide is measured. One that fits stays a single line
        // even when wrapping is asked for.
        if (overflow == Overflow::Wrap && !paragraph.isEmpty() &&
            !(surelyFits || advance(paragraph, font) <= width)) {
            wrapParagraph(paragraph, font, width, alignment, out);
            continue;
        }
        QString line = withoutTrailingSpaces(paragraph);
        // Eliding is done only when the line might not fit. The width is passed in dots, the unit
        // the metrics use.
        if (overflow == Overflow::Elide && !surelyFits)
            line = metrics(font).elidedText(line, Qt::ElideRight, width * kDotsPerPoint);
        else if (!(surelyFits && left) && advance(line, font) > width + 0.01)
            out.overflows = true;
        // Baselines stack down from the first line's ascent, counting lines from earlier wrapped
        // paragraphs too. With a line height of 12 and an ascent of 9, the third line sits at 33.
        const qreal baseline = qreal(out.lines.size()) * lineStep + top;
        out.lines.push_back(alignedLine(line, font, width, alignment, baseline));
    }
    // The height is the number of lines times the line height, so the last line's full spacing is
    // included.
    out.height = qreal(out.lines.size()) * lineStep;
    return out;
}

void Typesetter::wrapParagraph(const QString &paragraph, const Font &font, qreal width,
                               Qt::Alignment alignment, SetText &out)
{
    const bool justify = alignment & Qt::AlignJustify;
    QTextLayout layout(paragraph, font.toQFont(), &m_device);
    QTextOption option;
    // Breaks at spaces where it can, and inside any word that is wider than the whole line on its
    // own.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    std::vector<QString> pieces;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // QTextLayout works in this device's dots, so the width in points is converted here. The
        // text of each line is cut back out of the paragraph by its start and length.
        line.setLineWidth(width * kDotsPerPoint);
        pieces.push_back(withoutTrailingSpaces(paragraph.mid(line.textStart(), line.textLength())));
    }
    layout.endLayout();

    const qreal lineStep = lineHeight(font);
    const qreal top = ascent(font);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const qreal baseline = qreal(out.lines.size()) * lineStep + top;
        // Splitting on single spaces drops runs of spaces, so a justified line spreads its words
        // evenly whatever spacing the source text had.
        const QStringList words = pieces[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The last line of a paragraph stays ragged, as in any justified text.
        if (!justify || i + 1 == pieces.size() || words.size() < 2) {
            out.lines.push_back(alignedLine(pieces[i], font, width, alignment, baseline));
            continue;
        }
        qreal wordsWidth = 0;
        std::vector<qreal> advances;
        for (const QString &word : words)
            wordsWidth += advances.emplace_back(advance(word, font));
        // The free width is shared equally between the gaps. A width of 100 and words 20, 30 and
        // 10 wide give two gaps of 20.
        const qreal gap = (width - wordsWidth) / qreal(words.size() - 1);
        TextLine line{baseline, {}};
        qreal x = 0;
        for (qsizetype w = 0; w < words.size(); ++w) {
            line.runs.push_back(TextRun{words[w], x});
            x += advances[size_t(w)] + gap;
        }
        out.lines.push_back(std::move(line));
    }
}

std::unique_ptr<QTextDocument> Typesetter::richDocument(const QString &html, const Font &font,
                                                        qreal width, QPaintDevice *device)
{
    auto document = std::make_unique<QTextDocument>();
    // The paint device is set before the HTML, so that the document is laid out at this device's
    // resolution.
    document->documentLayout()->setPaintDevice(device);
    document->setDefaultFont(font.toQFont());
    // With no margin, the height is that of the text alone.
    document->setDocumentMargin(0);
    document->setHtml(html);
    document->setTextWidth(width * kDotsPerPoint);
    return document;
}

qreal Typesetter::richTextHeight(const QString &html, const Font &font, qreal width)
{
    // Lays the document out on the reference image and converts its height back to points. The
    // document is dropped once this returns.
    return richDocument(html, font, width, &m_device)->size().height() / kDotsPerPoint;
}

} // namespace report
