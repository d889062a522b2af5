/*
 * Tests how the report engine turns one band into laid-out items: wrapping and growing text,
 * floating and stretching elements, clipping and eliding, alignment and justification, rich text,
 * hidden rows and elements, page-dependent texts, multi-column groups and empty reports. Each test
 * builds a Report from bands and elements, calls layout() with a list of row maps, and inspects
 * the pages. The checks look at placed bands and their rectangles, items with their lines, runs
 * and baselines, and the texts on each page. Two helpers find the n-th band of a kind on a page
 * and the items whose centres lie inside it. A Typesetter measures line heights and advances, so
 * expected sizes follow from the font instead of being hard-coded.
 */
#include "QtPrinters.h"
#include "report/Report.h"
#include "report/Typesetter.h"

#include <gtest/gtest.h>

using namespace report;

// How one band turns into items: wrapping, growing, floating, stretching, eliding, aligning;
// and the band features that are not about page breaks (columns, hidden rows, late texts).
namespace {

// Tolerance for comparing coordinates and sizes computed in floating point.
constexpr qreal kEpsilon = 0.01;
// A sentence long enough to wrap over several lines at the cell widths used here.
const QString kLongText = QStringLiteral(
    "The said job order shall automatically cease upon its expiration as stipulated above, "
    "unless renewed, however, and upon advise of the authorized representative of the LGU.");

// The items of the first band of a kind on a page, in the order they were made.
std::vector<const LayoutItem *> itemsIn(const ReportLayout &layout, int page, BandKind kind,
                                        int occurrence = 0)
{
    // An item belongs to a band when its centre lies in the band's rectangle, even if its edges
    // reach past it.
    const LayoutPage &p = layout.pages[size_t(page)];
    for (const PlacedBand &band : p.bands) {
        // The || short-circuits, so occurrence is decremented only for bands of the wanted kind;
        // occurrence 1 skips the first matching band and takes the second.
        if (band.kind != kind || occurrence-- > 0)
            continue;
        std::vector<const LayoutItem *> items;
        for (const LayoutItem &item : p.items) {
            if (band.rect.contains(item.rect.center()))
                items.push_back(&item);
        }
        return items;
    }
    // Empty when the page has fewer bands of that kind.
    return {};
}

const PlacedBand *bandOf(const ReportLayout &layout, int page, BandKind kind, int occurrence = 0)
{
    for (const PlacedBand &band : layout.pages[size_t(page)].bands) {
        // Counts the same way as itemsIn: the && makes only bands of the wanted kind use up an
        // occurrence. Returns null when there is no such band.
        if (band.kind == kind && occurrence-- == 0)
            return &band;
    }
    return nullptr;
}

// One row per name, each holding the single field "name".
MapRows namedRows(const QStringList &names)
{
    MapRows rows;
    for (const QString &name : names)
        rows.append({{"name", name}});
    return rows;
}

TEST(BandLayout, wrappedTextGrowsItsBandAndMovesWhatFollows)
{
    Report r;
    r.detail.setHeight(18);
    // Padding of 2 on every side leaves 146 points of width for the text, checked at the end.
    r.detail.field(0, 0, 150, 18, "name").wrap().pad(2);
    r.detail.text(150, 0, 60, 18, "frame").frame().stretch();
    r.detail.line(0, 18, 210, 18).floating();
    r.detail.text(0, 20, 60, 10, "below").floating();
    // The long first row must grow its band and push the short second row down.
    const ReportLayout layout = r.layout(namedRows({kLongText, "SHORT"}));

    Typesetter typesetter;
    const qreal lineHeight = typesetter.lineHeight(r.font);
    const PlacedBand *tall = bandOf(layout, 0, BandKind::Detail, 0);
    const PlacedBand *shortRow = bandOf(layout, 0, BandKind::Detail, 1);
    ASSERT_TRUE(tall && shortRow);
    const auto items = itemsIn(layout, 0, BandKind::Detail, 0);
    ASSERT_EQ(items.size(), 4u);
    const int lines = int(items[0]->lines.size());
    EXPECT_GE(lines, 4);
    // The two points of padding above and below add 4 to the height of the wrapped lines.
    const qreal textHeight = lines * lineHeight + 4;
    EXPECT_NEAR(items[0]->rect.height(), textHeight, kEpsilon);
    // The band took the floated label's new bottom: 20 + growth + 10.
    const qreal growth = textHeight - 18;
    // The floated label's bottom at 20 + 10 sets the band height. For example, if textHeight is
    // 58, growth is 40 and the band is 70 high.
    EXPECT_NEAR(tall->rect.height(), 30 + growth, kEpsilon);
    EXPECT_NEAR(shortRow->rect.top(), tall->rect.bottom(), kEpsilon);
    // The short row does not grow, so its height is the label's bottom of 30, more than the 18
    // set.
    EXPECT_NEAR(shortRow->rect.height(), 30, kEpsilon);
    // The frame keeps its gap to the band's foot; the ruling and the label moved down.
    EXPECT_NEAR(items[1]->rect.bottom(), tall->rect.bottom() - 12, kEpsilon);
    EXPECT_NEAR(items[2]->line.y1(), tall->rect.top() + 18 + growth, kEpsilon);
    EXPECT_NEAR(items[3]->rect.top(), tall->rect.top() + 20 + growth, kEpsilon);
    // Every wrapped line fits the box inside its padding.
    for (const TextLine &line : items[0]->lines)
        EXPECT_LE(typesetter.advance(line.runs[0].text, r.font), 146 + kEpsilon);
    // simplified() turns the line breaks back into single spaces, proving no words were lost.
    EXPECT_EQ(items[0]->text().simplified(), kLongText);
}

TEST(BandLayout, textFitsItsCellByOverflowMode)
{
    struct Case
    {
        const char *name;
        Overflow overflow;
        bool grows;
        QString text;
        int lines;
        bool clipped;
        bool elided;
    };
    const Case cases[] = {
        {"short text", Overflow::Clip, true, "JUAN", 1, false, false},
        {"cut at the edge", Overflow::Clip, true, kLongText, 1, true, false},
        {"ended with an ellipsis", Overflow::Elide, true, kLongText, 1, false, true},
        {"newlines break clipped text", Overflow::Clip, true, "Rate Per\nDay or\nMonth", 3, true,
         false},
        {"wrapped in a fixed cell", Overflow::Wrap, false, kLongText, 6, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Report r;
        r.detail.setHeight(12);
        r.detail.text(0, 0, 100, 12, c.text).font(Font::serif(9));
        // Overflow and growth are set on the last element directly rather than through a builder
        // call.
        r.detail.elements.back().overflow = c.overflow;
        r.detail.elements.back().grows = c.grows;
        const ReportLayout layout = r.layout(namedRows({""}));
        const auto items = itemsIn(layout, 0, BandKind::Detail);
        ASSERT_EQ(items.size(), 1u);
        const LayoutItem &item = *items[0];
        // Wrapped line counts depend on the font's widths, so Wrap checks only a minimum; the
        // other modes must match exactly.
        EXPECT_GE(int(item.lines.size()), c.lines);
        if (c.overflow != Overflow::Wrap) {
            EXPECT_EQ(int(item.lines.size()), c.lines);
        }
        EXPECT_EQ(item.clip, c.clipped);
        // U+2026 is the horizontal ellipsis that elided text ends with.
        EXPECT_EQ(item.text().endsWith(QChar(0x2026)), c.elided);
        EXPECT_NEAR(item.rect.height(), 12, kEpsilon) << "only growing wrapped text may grow";
        EXPECT_EQ(item.font.family, Font::serifFamily());
        Typesetter typesetter;
        if (c.elided) {
            EXPECT_LE(typesetter.advance(item.text(), item.font), 100 + kEpsilon);
        }
    }
}

TEST(BandLayout, linesAlignAndJustifyInsideTheirCell)
{
    Report r;
    r.detail.setHeight(40);
    // All three items share one cell, and each is checked against its own alignment.
    r.detail.text(0, 0, 200, 40, "1,234.50").right().bottom();
    r.detail.text(0, 0, 200, 40, "CENTRED").center().middle();
    r.detail.text(0, 0, 200, 40, kLongText).wrap().justify();
    const ReportLayout layout = r.layout(namedRows({""}));
    const auto items = itemsIn(layout, 0, BandKind::Detail);
    ASSERT_EQ(items.size(), 3u);
    Typesetter t;
    const Font font = r.font;
    const qreal lineHeight = t.lineHeight(font);

    const TextLine &right = items[0]->lines[0];
    EXPECT_NEAR(right.runs[0].x + t.advance("1,234.50", font), 200, kEpsilon);
    // Bottom alignment puts the baseline one line height above the cell's foot, plus the ascent:
    // 40 - lineHeight + ascent.
    EXPECT_NEAR(right.baseline, 40 - lineHeight + t.ascent(font), kEpsilon);

    const TextLine &centred = items[1]->lines[0];
    // Centring leaves equal gaps on both sides, so twice the left offset plus the width equals
    // 200.
    EXPECT_NEAR(2 * centred.runs[0].x + t.advance("CENTRED", font), 200, kEpsilon);
    EXPECT_NEAR(centred.baseline, (40 - lineHeight) / 2 + t.ascent(font), kEpsilon);

    // Justified: every line but the last reaches the right edge; the last stays ragged.
    const auto &lines = items[2]->lines;
    ASSERT_GE(lines.size(), 3u);
    // Every line but the last needs more than one run, because justification spreads the words
    // over the width.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const TextRun &last = lines[i].runs.back();
        EXPECT_GT(lines[i].runs.size(), 1u);
        EXPECT_NEAR(last.x + t.advance(last.text, font), 200, kEpsilon) << "line " << i;
    }
    const TextRun &end = lines.back().runs.back();
    EXPECT_LT(end.x + t.advance(end.text, font), 200 - 1);
}

TEST(BandLayout, htmlParagraphGrowsWithItsText)
{
    Report r;
    const QString html = "The following are hereby hired as Job Order workers effective on <b>"
                         "January 01, 2024 - June 30, 2024.</b> " +
                         kLongText;
    r.titleBand.setHeight(20).richText(0, 0, 200, 20, html).pad(3);
    r.detail.setHeight(10).text(0, 0, 50, 10, "ROW");
    const ReportLayout layout = r.layout(namedRows({""}));
    const PlacedBand *title = bandOf(layout, 0, BandKind::Title);
    const PlacedBand *detail = bandOf(layout, 0, BandKind::Detail);
    ASSERT_TRUE(title && detail);
    Typesetter t;
    // Several lines of 10-point text, more than the 20 points asked for.
    EXPECT_GT(title->rect.height(), 5 * t.lineHeight(r.font));
    EXPECT_NEAR(detail->rect.top(), title->rect.bottom(), kEpsilon);
    EXPECT_TRUE(layout.texts(0).first().contains("January 01, 2024 - June 30, 2024."));
}

TEST(BandLayout, hiddenRowsTakeNoRoomAndHiddenElementsNoItems)
{
    Report r;
    r.detail.setHeight(20).visibleWhen(fieldIsNot("name", "SKIP"));
    r.detail.text(0, 0, 50, 20, rowNumber("R%1"));
    r.detail.text(50, 0, 50, 20, "RULE").visibleWhen([](const Context &c) {
        return c.value("name") == "RULED";
    });
    const ReportLayout layout = r.layout(namedRows({"A", "SKIP", "RULED", "B"}));
    // Row numbers count every row, including hidden ones: the third row prints R3 although the
    // second was hidden.
    EXPECT_EQ(layout.texts(0), QStringList({"R1", "R3", "RULE", "R4"}));
    const PlacedBand *third = bandOf(layout, 0, BandKind::Detail, 1);
    ASSERT_TRUE(third);
    // The second placed detail band belongs to the third row; it sits one band height below the
    // content top because the hidden row placed nothing.
    EXPECT_NEAR(third->rect.top(), r.page.contentRect().top() + 20, kEpsilon);
}

TEST(BandLayout, lateTextsInFlowBandsSeeTheirOwnPage)
{
    Report r;
    // Letter is 792 points high; 72-point margins top and bottom leave 648. Two 300-point rows fit
    // per page, so five rows fill three pages.
    r.page = PageSetup(Paper::Letter).margins(inch(1)); // 648 points of flow
    r.detail.setHeight(300).text(0, 0, 200, 12, pageXofY("%1/%2"));
    // A page sum outside the page bands counts the rows of the page it lands on.
    r.summary.setHeight(20).text(0, 0, 200, 12, sum("amount", Scope::Page));
    MapRows rows;
    for (int amount : {1, 2, 4, 8, 16})
        rows.append({{"amount", amount}});
    const ReportLayout layout = r.layout(rows);
    ASSERT_EQ(layout.pageCount(), 3);
    EXPECT_EQ(layout.texts(0), QStringList({"1/3", "1/3"}));
    // The last page holds only the fifth row, so its page sum is 16.00, not the report total.
    EXPECT_EQ(layout.texts(2), QStringList({"3/3", "16.00"}));
}

TEST(BandLayout, pageBandsSeeTheFirstAndLastRowOfTheirPage)
{
    Report r;
    r.page = PageSetup(Paper::Letter).margins(inch(1));
    r.pageHeader.setHeight(20).field(0, 0, 100, 12, "name");
    r.pageFooter.setHeight(20).field(0, 0, 100, 12, "name");
    r.detail.setHeight(200);
    // 648 less the 20-point header and footer leaves 608, room for three 200-point rows. Page one
    // shows rows a to c and page two rows d and e, with the header showing the first row of its
    // page and the footer the last.
    const ReportLayout layout = r.layout(namedRows({"a", "b", "c", "d", "e"}));
    ASSERT_EQ(layout.pageCount(), 2);
    EXPECT_EQ(layout.texts(0), QStringList({"a", "c"}));
    EXPECT_EQ(layout.texts(1), QStringList({"d", "e"}));
}

TEST(BandLayout, groupsStartingNewColumnsPrintSideBySide)
{
    // Two daily time records on a sheet: one group per worker, one worker per column.
    Report r;
    r.page = PageSetup(Paper::Letter).margins(inch(0.5));
    // Two columns with an 18-point gap between them, as the width check below uses.
    r.columns = {2, 18};
    r.groupBy("name").grouping.start = Grouping::Start::NewColumn;
    r.columnHeader.setHeight(20).text(0, 0, 0, 12, "DAILY TIME RECORD");
    r.groupHeader.setHeight(20).field(0, 0, 0, 12, "name");
    r.detail.setHeight(12).text(0, 0, 0, 12, rowInGroup());
    r.watermark("SYSTEM COPY");
    MapRows rows;
    for (const char *name : {"ANA", "BEN", "CARL"}) {
        for (int day = 1; day <= 31; ++day)
            rows.append({{"name", name}});
    }
    // ANA and BEN fill the two columns of page one; CARL starts page two in column 0.
    const ReportLayout layout = r.layout(rows);
    ASSERT_EQ(layout.pageCount(), 2);
    const PlacedBand *ana = bandOf(layout, 0, BandKind::GroupHeader, 0);
    const PlacedBand *ben = bandOf(layout, 0, BandKind::GroupHeader, 1);
    const PlacedBand *carl = bandOf(layout, 1, BandKind::GroupHeader, 0);
    ASSERT_TRUE(ana && ben && carl);
    const qreal columnWidth = (r.page.contentRect().width() - 18) / 2;
    EXPECT_EQ(ana->column, 0);
    EXPECT_EQ(ben->column, 1);
    EXPECT_NEAR(ben->rect.left() - ana->rect.left(), columnWidth + 18, kEpsilon);
    EXPECT_NEAR(ben->rect.top(), ana->rect.top(), kEpsilon);
    EXPECT_NEAR(ben->rect.width(), columnWidth, kEpsilon);
    EXPECT_EQ(carl->column, 0);
    for (int page = 0; page < 2; ++page) {
        const QStringList texts = layout.texts(page);
        EXPECT_EQ(texts.first(), "SYSTEM COPY") << "the watermark is painted first";
        // Page two has only one group, yet both of its columns still get a column head.
        EXPECT_EQ(texts.count("DAILY TIME RECORD"), 2) << "column heads on each column";
    }
}

TEST(BandLayout, groupsStartingNewPagesGetAPageEach)
{
    Report r;
    // groupEvery(2) groups the rows in pairs, so five rows make three groups, each starting a new
    // page.
    r.groupEvery(2).grouping.start = Grouping::Start::NewPage;
    r.detail.setHeight(10).text(0, 0, 40, 10, groupNumber("G%1"));
    r.summary.setHeight(10).text(0, 0, 40, 10, "END");
    const ReportLayout layout = r.layout(namedRows({"a", "b", "c", "d", "e"}));
    ASSERT_EQ(layout.pageCount(), 3);
    EXPECT_EQ(layout.texts(0), QStringList({"G1", "G1"}));
    // The third group holds only row e, and the summary follows it on the last page.
    EXPECT_EQ(layout.texts(2), QStringList({"G3", "END"}));
}

TEST(BandLayout, anEmptyReportPrintsItsFixedTextsOnOnePage)
{
    Report r;
    r.titleBand.setHeight(20).text(0, 0, 100, 12, "LIST OF DBP ACCOUNT NUMBER");
    r.detail.setHeight(12).field(0, 0, 100, 12, "name");
    r.summary.setHeight(20).text(0, 0, 100, 12, sum("amount", Scope::Report));
    r.pageFooter.setHeight(20).text(0, 0, 100, 12, pageXofY());
    const ReportLayout layout = r.layout(MapRows());
    ASSERT_EQ(layout.pageCount(), 1);
    // With no rows, the detail prints nothing, the report sum is 0.00, and the default page format
    // yields Page 1 of 1.
    EXPECT_EQ(layout.texts(0), QStringList({"LIST OF DBP ACCOUNT NUMBER", "0.00", "Page 1 of 1"}));
}

} // namespace
