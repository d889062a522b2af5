#pragma once

#include "report/Band.h"
#include "report/ReportLayout.h"
#include "report/Typesetter.h"

#include <optional>

namespace report {

// A late text waiting for the page count: which item of which band it fills, and for which row.
struct LateText
{
    size_t item = 0; // index in the band's items, then in the page's
    const Element *element = nullptr;
    BandKind band = BandKind::Detail;
    int row = -1;
    int group = -1;
};

// One printing of a band: its final height and its items, placed from the band's top left
// corner. Layout moves it onto a page as a whole.
struct BandInstance
{
    BandKind kind = BandKind::Detail;
    int row = -1;
    int group = -1;
    qreal height = 0;
    std::vector<LayoutItem> items;
    std::vector<LateText> late;
};

// Turns a band into an instance for one context: evaluates visibility and texts, sets text into
// lines, grows wrapped texts and the band with them, moves floating elements and stretches
// frames to the final height.
class BandBuilder
{
public:
    BandBuilder(const Font &defaultFont, Typesetter &typesetter);

    // Nothing when the band is unused or hidden in this context.
    std::optional<BandInstance> build(const Band &band, const Context &context, qreal width);

    // Fills a late text's item now that the context knows the pages.
    void fillLate(LayoutItem &item, const Element &element, const Context &context);

private:
    // An element made into an item, and how much taller than asked it came out.
    struct Made
    {
        const Element *element;
        qreal growth;
    };

    static void floatDown(std::vector<LayoutItem> &items, const std::vector<Made> &made);
    qreal finishHeights(const Band &band, std::vector<LayoutItem> &items,
                        const std::vector<Made> &made);
    LayoutItem makeItem(const Element &element, const Context &context, qreal bandWidth,
                        bool &late);
    void setText(LayoutItem &item, const Element &element, const QString &text);
    qreal textHeight(const LayoutItem &item, const Element &element) const;
    static void alignVertically(LayoutItem &item, const Element &element, qreal textHeight);

    Font m_defaultFont;
    Typesetter &m_typesetter;
};

} // namespace report
