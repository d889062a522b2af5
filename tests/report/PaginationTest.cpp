/*
 * Builds a parameterised set of letter-size documents from PaginationCase rows and checks
 * pagination invariants on each resulting ReportLayout. SetUp builds the rows, the report and the
 * layout once per case. It then collects the flow bands (title, group headers, details, group
 * footers, summary) in page order. Each TEST_P reads those bands plus each page's tagged texts.
 * Amounts come from amountOf, so totals can be recomputed from band row indices without trusting
 * the layout's text.
 */
#include "QtPrinters.h"
#include "report/Report.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cmath>

using namespace report;

// Pagination invariants over a table of documents: rows, grouping, and how many detail rows a
// page holds. Every band is a whole number of "units" (one detail row's height) so that the
// cases read in rows, and texts carry tags (R, PT:, GT: ...) that the checks look for.
namespace {

// 792 points minus two half-inch margins leaves 720. Subtracting the 30-point page header,
// 20-point column header and 40-point footer leaves 630.
constexpr qreal kFlowArea = 630; // letter, 0.5 in margins, minus page header, column heads, footer
// Tolerance for comparing positions derived from dividing 630 by rowsPerPage, which is rarely
// exact.
constexpr qreal kEpsilon = 0.01;

struct PaginationCase
{
    const char *name;
    int rows;
    std::vector<int> groupSizes; // empty: no groups; one value: groupEvery(n); more: by key
    // How many unit-high bands fill the flow area; the unit is 630 / rowsPerPage.
    int rowsPerPage;
    bool groupHeader = false;
    bool groupFooter = true;
    bool title = false;
    int expectedPages = 0; // 0: not checked
};

std::ostream &operator<<(std::ostream &os, const PaginationCase &c)
{
    return os << c.name;
}

double amountOf(int row)
{
    // Deterministic amounts that always have cents. For example, row 5 gives 185 + 0.25 + 0.01 =
    // 185.26, which makes rounding in sums visible.
    return (row * 37 % 1000) + 0.25 * (row % 4) + 0.01;
}

// Group key per row: fixed sizes repeat the single size, several sizes are used in turn.
std::vector<int> groupKeys(const PaginationCase &c)
{
    std::vector<int> keys;
    int group = 0;
    size_t sizeIndex = 0;
    while (int(keys.size()) < c.rows) {
        // Sizes are used in turn. With {4, 6} and 12 rows, the keys are four 0s, six 1s and two
        // 2s, because the row count cuts the last group short.
        const int size = c.groupSizes[sizeIndex % c.groupSizes.size()];
        for (int i = 0; i < size && int(keys.size()) < c.rows; ++i)
            keys.push_back(group);
        ++group;
        ++sizeIndex;
    }
    return keys;
}

MapRows makeRows(const PaginationCase &c)
{
    MapRows rows;
    // groupKeys takes a modulo by the number of sizes, so it is called only when sizes exist.
    // Otherwise every row gets grp 0.
    const std::vector<int> keys = c.groupSizes.empty() ? std::vector<int>() : groupKeys(c);
    for (int row = 0; row < c.rows; ++row)
        rows.append({{"amount", amountOf(row)}, {"grp", keys.empty() ? 0 : keys[size_t(row)]}});
    return rows;
}

Format tagged(const QString &tag)
{
    // Prefixing formats::number output lets the page-text overload of tagged find the cell by
    // prefix, and lets money strip the prefix back off.
    return [tag](const QVariant &v) { return tag + formats::number()(v); };
}

Report makeReport(const PaginationCase &c)
{
    // With rowsPerPage 13 the unit is about 48.46 points, so exactly 13 unit bands fill the
    // 630-point flow area.
    const qreal unit = kFlowArea / c.rowsPerPage;
    Report r;
    r.page = PageSetup(Paper::Letter).margins(inch(0.5));
    if (c.title)
        r.titleBand.setHeight(60).text(0, 0, 0, 20, "TITLE");
    r.pageHeader.setHeight(30).text(0, 0, 0, 12, pageXofY());
    r.columnHeader.setHeight(20).text(0, 0, 100, 12, "HEADS");
    r.detail.setHeight(unit);
    r.detail.text(0, 0, 60, unit, rowNumber("R%1"));
    // Prints "G<group>.<row in group>". The group test expects both numbers to start at 1.
    r.detail.text(60, 0, 80, unit, computed([](const Context &ctx) {
                      return QStringLiteral("G%1.%2").arg(ctx.groupNumber()).arg(ctx.rowInGroup());
                  }));
    // A single size uses fixed-count grouping; several sizes group by the grp key that makeRows
    // wrote.
    if (c.groupSizes.size() == 1)
        r.groupEvery(c.groupSizes[0]);
    else if (!c.groupSizes.empty())
        r.groupBy("grp");
    if (c.groupHeader)
        r.groupHeader.setHeight(unit).text(0, 0, 100, unit, groupNumber("H%1"));
    if (c.groupFooter)
        r.groupFooter.setHeight(unit).text(0, 0, 200, unit,
                                           sum("amount", Scope::Group, tagged("GS:")));
    r.summary.setHeight(unit).text(0, 0, 200, unit, sum("amount", Scope::Report, tagged("GT:")));
    // The 40-point footer is the same 40 that SetUp subtracts to find the flow bottom.
    r.pageFooter.setHeight(40);
    r.pageFooter.text(0, 0, 200, 12, sum("amount", Scope::Page, tagged("PT:")));
    // The page-band test expects FIRST only on page 1, LAST only on the last page, and
    // FIRST-OR-LAST on either of them.
    r.pageFooter.text(200, 0, 100, 12, "FIRST").visibleWhen(onFirstPage());
    r.pageFooter.text(300, 0, 100, 12, "LAST").visibleWhen(onLastPage());
    r.pageFooter.text(400, 0, 100, 12, "FIRST-OR-LAST").visibleWhen(onFirstAndLastPage());
    return r;
}

bool isFlow(BandKind kind)
{
    return kind == BandKind::Title || kind == BandKind::GroupHeader || kind == BandKind::Detail ||
           kind == BandKind::GroupFooter || kind == BandKind::Summary;
}

// Every flow band in printing order, with its page.
struct Placed
{
    int page;
    PlacedBand band;
};

std::vector<Placed> flowBands(const ReportLayout &layout)
{
    std::vector<Placed> out;
    for (int p = 0; p < layout.pageCount(); ++p) {
        for (const PlacedBand &band : layout.pages[size_t(p)].bands) {
            if (isFlow(band.kind))
                out.push_back({p, band});
        }
    }
    return out;
}

QStringList tagged(const ReportLayout &layout, int page, const QString &prefix)
{
    // The prefix is escaped so that characters such as ':' match literally at the start of a text.
    return layout.texts(page).filter(QRegularExpression("^" + QRegularExpression::escape(prefix)));
}

double money(const QString &text)
{
    QString digits = text;
    // Strips a tag and the thousands separators: "GT:40,820.00" becomes "40820.00", then 40820.
    digits.remove(QRegularExpression("^[A-Z]+:")).remove(QLatin1Char(','));
    return digits.toDouble();
}

class PaginationTest : public ::testing::TestWithParam<PaginationCase>
{
protected:
    void SetUp() override
    {
        const PaginationCase &c = GetParam();
        m_rows = makeRows(c);
        m_report = makeReport(c);
        m_layout = m_report.layout(m_rows);
        m_flow = flowBands(m_layout);
        const QRectF content = m_report.page.contentRect();
        // The flow area ends above the 40-point page footer.
        m_flowBottom = content.bottom() - 40;
    }

    // Bands of each group, in order: header, rows, footer.
    std::map<int, std::vector<Placed>> bandsByGroup() const
    {
        std::map<int, std::vector<Placed>> groups;
        for (const Placed &placed : m_flow) {
            const BandKind kind = placed.band.kind;
            const bool ofGroup = kind == BandKind::GroupHeader || kind == BandKind::Detail ||
                                 kind == BandKind::GroupFooter;
            // Bands with a negative group are skipped. std::map keeps groups in ascending order,
            // so tests walk them in print order.
            if (ofGroup && placed.band.group >= 0)
                groups[placed.band.group].push_back(placed);
        }
        return groups;
    }

    MapRows m_rows;
    Report m_report;
    ReportLayout m_layout;
    std::vector<Placed> m_flow;
    qreal m_flowBottom = 0;
};

TEST_P(PaginationTest, everyRowPrintsOnceInOrderAndNumbersRunOn)
{
    const PaginationCase &c = GetParam();
    QStringList numbers;
    for (int p = 0; p < m_layout.pageCount(); ++p)
        numbers += tagged(m_layout, p, "R");
    QStringList expected;
    for (int row = 1; row <= c.rows; ++row)
        expected << QStringLiteral("R%1").arg(row);
    EXPECT_EQ(numbers, expected);
    if (c.expectedPages > 0) {
        EXPECT_EQ(m_layout.pageCount(), c.expectedPages);
    }
}

TEST_P(PaginationTest, groupsStayWholeWhenTheyFitAndFootersFollowTheirLastRow)
{
    const PaginationCase &c = GetParam();
    const qreal unit = kFlowArea / c.rowsPerPage;
    for (const auto &[group, bands] : bandsByGroup()) {
        SCOPED_TRACE(::testing::Message() << "group " << group + 1);
        // Every group band is one unit high, so a group's height is its band count times the unit.
        const qreal height = bands.size() * unit;
        // A group taller than the flow area may split across pages; only groups that fit must
        // share one page.
        if (height <= kFlowArea + kEpsilon) {
            for (const Placed &placed : bands)
                EXPECT_EQ(placed.page, bands.front().page);
        }
        if (c.groupHeader) {
            ASSERT_EQ(bands.front().band.kind, BandKind::GroupHeader);
            EXPECT_EQ(bands[0].page, bands[1].page) << "header left alone at a page's foot";
        }
        if (c.groupFooter) {
            const Placed &footer = bands.back();
            const Placed &lastRow = bands[bands.size() - 2];
            ASSERT_EQ(footer.band.kind, BandKind::GroupFooter);
            EXPECT_EQ(lastRow.band.kind, BandKind::Detail);
            EXPECT_EQ(footer.page, lastRow.page);
            // The footer must start exactly where its last row ends, with nothing placed between
            // them.
            EXPECT_NEAR(footer.band.rect.top(), lastRow.band.rect.bottom(), kEpsilon);
        }
        // Rows carry their number within the group, and the group footer its own sum.
        int inGroup = 0;
        double sum = 0;
        for (const Placed &placed : bands) {
            if (placed.band.kind != BandKind::Detail)
                continue;
            sum += amountOf(placed.band.row);
            // Group indices are 0-based while the printed numbers start at 1, hence group + 1.
            const QString expected = QStringLiteral("G%1.%2").arg(group + 1).arg(++inGroup);
            EXPECT_TRUE(m_layout.texts(placed.page).contains(expected)) << expected.toStdString();
        }
        if (c.groupFooter) {
            // The recomputed sum is formatted with the same tagged formatter, so the comparison is
            // exact at the text level.
            const QString expected = tagged("GS:")(sum);
            EXPECT_TRUE(m_layout.texts(bands.back().page).contains(expected))
                << expected.toStdString();
        }
    }
}

TEST_P(PaginationTest, bandsStayInsideTheFlowAreaAndNoPageBreaksEarly)
{
    const PaginationCase &c = GetParam();
    const qreal unit = kFlowArea / c.rowsPerPage;
    const auto groups = bandsByGroup();
    for (const Placed &placed : m_flow)
        EXPECT_LE(placed.band.rect.bottom(), m_flowBottom + kEpsilon);
    // Whatever starts a page must not have fitted at the foot of the page before.
    for (size_t i = 1; i < m_flow.size(); ++i) {
        if (m_flow[i].page == m_flow[i - 1].page)
            continue;
        const PlacedBand &first = m_flow[i].band;
        // The room left between the previous page's last flow band and the flow bottom.
        const qreal room = m_flowBottom - m_flow[i - 1].band.rect.bottom();
        qreal needed = first.rect.height();
        // The band that opens a page must have needed more than that room. If its group fits on
        // one page, that means the whole group; for a header, the header plus its first row; for a
        // group's last row with a footer, the row plus the footer; otherwise just its own height.
        // Example: with 7 per page, groups of 14 plus header and footer are 16 units and cannot
        // fit. A header moved to a new page then only proves the room was under 2 units.
        if (first.group >= 0 && first.kind != BandKind::Summary) {
            const auto &bands = groups.at(first.group);
            const qreal whole = bands.size() * unit;
            if (whole <= kFlowArea + kEpsilon)
                needed = whole;
            else if (first.kind == BandKind::GroupHeader)
                needed = 2 * unit;
            else if (first.kind == BandKind::Detail && c.groupFooter &&
                     bands[bands.size() - 2].band.row == first.row)
                needed = 2 * unit; // the last row goes with the footer
        }
        EXPECT_GT(needed, room + kEpsilon) << "page " << m_flow[i].page + 1 << " starts early";
    }
}

TEST_P(PaginationTest, titleFirstSummaryLastAndPageBandsEverywhere)
{
    const PaginationCase &c = GetParam();
    const int pages = m_layout.pageCount();
    ASSERT_GE(pages, 1);
    int titles = 0;
    int summaries = 0;
    for (const Placed &placed : m_flow) {
        titles += placed.band.kind == BandKind::Title;
        summaries += placed.band.kind == BandKind::Summary;
    }
    EXPECT_EQ(titles, c.title ? 1 : 0);
    if (c.title) {
        EXPECT_EQ(m_flow.front().band.kind, BandKind::Title);
    }
    EXPECT_EQ(summaries, 1);
    EXPECT_EQ(m_flow.back().band.kind, BandKind::Summary);
    // The summary is both the last flow band and on the last page.
    EXPECT_EQ(m_flow.back().page, pages - 1);

    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(::testing::Message() << "page " << p + 1);
        const QStringList texts = m_layout.texts(p);
        EXPECT_TRUE(texts.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages)));
        // The column header must print exactly once on every page.
        EXPECT_EQ(texts.count("HEADS"), 1);
        EXPECT_EQ(texts.contains("FIRST"), p == 0);
        EXPECT_EQ(texts.contains("LAST"), p == pages - 1);
        EXPECT_EQ(texts.contains("FIRST-OR-LAST"), p == 0 || p == pages - 1);
    }
}

TEST_P(PaginationTest, pageTotalsAreTheirPagesRowsAndAddUpToTheGrandTotal)
{
    const int pages = m_layout.pageCount();
    double grand = 0;
    for (int row = 0; row < GetParam().rows; ++row)
        grand += amountOf(row);
    double ofPages = 0;
    for (int p = 0; p < pages; ++p) {
        double onPage = 0;
        for (const PlacedBand &band : m_layout.pages[size_t(p)].bands) {
            // Recomputes the page's total from the rows of its detail bands, independent of the
            // layout's text.
            if (band.kind == BandKind::Detail)
                onPage += amountOf(band.row);
        }
        const QStringList totals = tagged(m_layout, p, "PT:");
        ASSERT_EQ(totals.size(), 1);
        EXPECT_EQ(totals[0], tagged("PT:")(onPage)) << "page " << p + 1;
        ofPages += money(totals[0]);
    }
    const QStringList summary = tagged(m_layout, pages - 1, "GT:");
    ASSERT_EQ(summary.size(), 1);
    EXPECT_EQ(summary[0], tagged("GT:")(grand));
    // Every amount has whole cents, so the page totals add up to the grand total except for
    // floating-point error, which the 0.005 tolerance absorbs.
    EXPECT_NEAR(ofPages, money(summary[0]), 0.005);
}

// Fields in order: name, rows, groupSizes, rowsPerPage, groupHeader, groupFooter, title,
// expectedPages. In thirteenRowsTwoGroupsOfTwelve, the first group's 12 rows and footer fill the
// 13 slots of page 1. Row 13, its footer and the summary then go to page 2. In noGroups, 95 rows
// plus the summary are 96 units at 30 per page, giving 30, 30, 30 and 6: four pages.
const PaginationCase kCases[] = {
    {"emptyReport", 0, {12}, 13, false, true, true, 1},
    {"thirteenRowsTwoGroupsOfTwelve", 13, {12}, 13, false, true, false, 2},
    {"twoGroupsPerPage", 50, {12}, 26, false, true, false, 3},
    {"fourteenPerGroupOnePerPage", 50, {14}, 20, true, true, false, 4},
    {"thousandRowsGroupsOfTwelve", 1000, {12}, 40, false, true, true},
    {"groupsTallerThanAPageSplit", 30, {10}, 8, true, true, false},
    // Split naively, these groups would leave a header at a page's foot and a footer at the
    // next page's head.
    {"headersAndFootersNeverAlone", 56, {14}, 7, true, true, false},
    {"noGroups", 95, {}, 30, false, false, false, 4},
    {"groupsByKeyOfMixedSizes", 80, {3, 7, 1, 12, 5, 9, 2}, 15, true, true, true},
    {"groupsByKeyWithoutFooter", 40, {4, 6}, 9, true, false, false},
};

// Case names become test-name suffixes, so each must be a unique valid identifier.
INSTANTIATE_TEST_SUITE_P(Cases, PaginationTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
