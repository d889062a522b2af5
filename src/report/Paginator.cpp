/*
 * Turns a Report and its rows into a ReportLayout in two passes. The flow pass places the title on
 * the first page, then the detail bands (grouped or not) and the summary. They go top to bottom in
 * one or more columns, and ensureRoom moves on to the next column or page when one is full.
 * startPage records in m_frames where each page's header and column headers will go, and place
 * records each page's detail rows and late texts. The second pass fills the late texts, which need
 * the page count, and then adds each page's background, page header, column headers and page
 * footer in the space reserved for them. m_page, m_column and m_y form the cursor shared by every
 * placing method.
 */
#include "report/Paginator.h"

#include <algorithm>

namespace report {

namespace {

// A tolerance that keeps rounding error from pushing a band that fits onto the next column.
constexpr qreal kEpsilon = 0.01;

qreal usedHeight(const Band &band)
{
    // A band that is not used takes no space.
    return band.isUsed() ? band.height : 0;
}

qreal chunkHeight(const std::vector<BandInstance> &chunk)
{
    qreal height = 0;
    for (const BandInstance &instance : chunk)
        height += instance.height;
    return height;
}

} // namespace

Paginator::Paginator(const Report &report, const RowSource &rows)
    : m_report(report), m_run(rows, report.grouping), m_builder(report.font, m_typesetter),
      m_content(report.page.contentRect())
{
    m_layout.page = report.page;
    m_layout.title = report.title;
    // The page footer's height is reserved on every page: with Letter's default margins, the
    // content ends at 756, so a 30-point footer stops the flow at 726.
    m_flowBottom = m_content.bottom() - usedHeight(report.pageFooter);
}

ReportLayout Paginator::run()
{
    startPage();
    layoutRows();
    layoutSummary();
    // Late texts point at items by index, so they are filled before the page bands (the
    // background goes in front of everything) move the items.
    fillLateTexts();
    // run() moves m_layout out, so it can run only once per Paginator.
    for (int page = 0; page < m_layout.pageCount(); ++page)
        addPageBands(page);
    return std::move(m_layout);
}

qreal Paginator::columnWidth() const
{
    // A count below 1 counts as one column. With a content width of 540, two columns and spacing
    // 20, each column is 260 wide, and column 1 starts 280 points right of the content's left
    // edge.
    const int count = qMax(1, m_report.columns.count);
    return (m_content.width() - (count - 1) * m_report.columns.spacing) / count;
}

qreal Paginator::columnX(int column) const
{
    return m_content.left() + column * (columnWidth() + m_report.columns.spacing);
}

qreal Paginator::freshCapacity() const
{
    // The room a column has on a page without a title; the first page's title is not subtracted.
    return m_flowBottom -
           (m_content.top() + usedHeight(m_report.pageHeader) + usedHeight(m_report.columnHeader));
}

std::optional<BandInstance> Paginator::buildFlow(const Band &band, BandKind kind, int row,
                                                 int group)
{
    // The page count is given as 0 because it is not known yet; texts that need it are filled
    // later by fillLateTexts.
    const Context context(&m_run, kind, row, group, m_page, 0);
    return m_builder.build(band, context, columnWidth());
}

void Paginator::startPage()
{
    m_layout.pages.emplace_back();
    // Each page gets an empty row range, which place fills from its detail bands.
    m_run.pageRows().push_back(RowRange{});
    ++m_page;
    qreal y = m_content.top();
    if (m_page == 0) {
        // The title sees row 0, or row -1 when there are no rows.
        const int row = m_run.rowCount() > 0 ? 0 : -1;
        const Context context(&m_run, BandKind::Title, row, -1, 0, 0);
        // The title spans the whole content width, not a single column.
        if (auto title = m_builder.build(m_report.titleBand, context, m_content.width())) {
            const qreal height = title->height;
            place(std::move(*title), m_content.left(), y, m_content.width());
            y += height;
        }
    }
    // Only the positions are recorded here; addPageBands builds the header bands into them later,
    // and the flow starts below them.
    PageFrame frame;
    frame.headerTop = y;
    y += usedHeight(m_report.pageHeader);
    frame.columnTop = y;
    y += usedHeight(m_report.columnHeader);
    m_frames.push_back(frame);
    m_column = 0;
    m_y = y;
    m_columnEmpty = true;
    m_pageEmpty = true;
}

void Paginator::advance()
{
    if (m_column + 1 >= qMax(1, m_report.columns.count)) {
        startPage();
        return;
    }
    ++m_column;
    // A new column starts under the current page's column header.
    m_y = m_frames.back().columnTop + usedHeight(m_report.columnHeader);
    m_columnEmpty = true;
}

void Paginator::ensureRoom(qreal height)
{
    while (m_y + height > m_flowBottom + kEpsilon) {
        // A fresh column of a full page is as good as it gets: what does not fit there is
        // printed anyway and runs past the bottom, rather than looping for ever.
        const bool fresh = m_columnEmpty && m_flowBottom - m_y >= freshCapacity() - kEpsilon;
        if (fresh)
            return;
        advance();
    }
}

void Paginator::place(BandInstance &&instance, qreal x, qreal y, qreal width)
{
    LayoutPage &page = m_layout.pages[size_t(m_page)];
    // Late-text indices are relative to the band's own items; adding base makes them page indices.
    // If the page already holds 12 items, a late text at 2 becomes 14.
    const size_t base = page.items.size();
    for (LayoutItem &item : instance.items) {
        // Both the rect and the line are shifted, so each item's kind keeps the right coordinates.
        item.rect.translate(x, y);
        item.line.translate(x, y);
        page.items.push_back(std::move(item));
    }
    for (LateText late : instance.late) {
        late.item += base;
        m_late.push_back({m_page, late});
    }
    page.bands.push_back(PlacedBand{instance.kind, instance.row, instance.group, m_column,
                                    QRectF(x, y, width, instance.height)});
    // Only detail bands set the page's row range: first is set once, and last moves with each
    // detail band placed.
    if (instance.kind == BandKind::Detail) {
        RowRange &rows = m_run.pageRows()[size_t(m_page)];
        if (rows.isEmpty())
            rows.first = instance.row;
        rows.last = instance.row;
    }
}

void Paginator::placeChunk(Chunk &&chunk)
{
    // An empty chunk places nothing and leaves the column and page counted as empty.
    if (chunk.empty())
        return;
    // The chunk's total height is checked once, so all its bands land in the same column.
    ensureRoom(chunkHeight(chunk));
    for (BandInstance &instance : chunk) {
        const qreal height = instance.height;
        place(std::move(instance), columnX(m_column), m_y, columnWidth());
        m_y += height;
    }
    m_columnEmpty = false;
    m_pageEmpty = false;
}

void Paginator::layoutRows()
{
    if (m_run.groups().empty()) {
        for (int row = 0; row < m_run.rowCount(); ++row) {
            // Without groups, each detail band is its own chunk.
            if (auto detail = buildFlow(m_report.detail, BandKind::Detail, row, -1))
                placeChunk({std::move(*detail)});
        }
        return;
    }
    for (int group = 0; group < int(m_run.groups().size()); ++group)
        layoutGroup(group);
}

void Paginator::layoutGroup(int group)
{
    const RowRange range = m_run.groups()[size_t(group)];
    const Grouping &grouping = m_report.grouping;
    // A new page or column is started only when the current one already holds something, so the
    // first group does not leave a blank page.
    if (grouping.start == Grouping::Start::NewPage && !m_pageEmpty)
        startPage();
    else if (grouping.start == Grouping::Start::NewColumn && !m_columnEmpty)
        advance();

    // The header sees the group's first row, and the footer its last.
    auto header = buildFlow(m_report.groupHeader, BandKind::GroupHeader, range.first, group);
    std::vector<Chunk> chunks;
    for (int row = range.first; row <= range.last; ++row) {
        if (auto detail = buildFlow(m_report.detail, BandKind::Detail, row, group))
            chunks.push_back({std::move(*detail)});
    }
    auto footer = buildFlow(m_report.groupFooter, BandKind::GroupFooter, range.last, group);

    // The header goes with the first row and the footer with the last, always.
    if (header || footer) {
        if (chunks.empty())
            chunks.emplace_back();
        if (header)
            chunks.front().insert(chunks.front().begin(), std::move(*header));
        if (footer)
            chunks.back().push_back(std::move(*footer));
    }
    qreal total = 0;
    for (const Chunk &chunk : chunks)
        total += chunkHeight(chunk);
    // A group that fits on a page never splits; one that does not splits between rows.
    if (grouping.keepTogether && total <= freshCapacity() + kEpsilon) {
        Chunk whole;
        for (Chunk &chunk : chunks)
            std::move(chunk.begin(), chunk.end(), std::back_inserter(whole));
        placeChunk(std::move(whole));
        return;
    }
    for (Chunk &chunk : chunks)
        placeChunk(std::move(chunk));
}

void Paginator::layoutSummary()
{
    // The summary sees the last row but belongs to no group.
    const int row = m_run.rowCount() - 1;
    if (auto summary = buildFlow(m_report.summary, BandKind::Summary, row, -1))
        placeChunk({std::move(*summary)});
}

int Paginator::rowForPage(int page, bool last) const
{
    const auto &pages = m_run.pageRows();
    if (!pages[size_t(page)].isEmpty())
        return last ? pages[size_t(page)].last : pages[size_t(page)].first;
    // A page without detail rows (a title or a summary alone) sees the nearest row before it,
    // or after it on a first page.
    for (int p = page - 1; p >= 0; --p) {
        if (!pages[size_t(p)].isEmpty())
            return pages[size_t(p)].last;
    }
    for (size_t p = size_t(page) + 1; p < pages.size(); ++p) {
        if (!pages[p].isEmpty())
            return pages[p].first;
    }
    return -1;
}

void Paginator::fillLateTexts()
{
    const int count = m_layout.pageCount();
    for (const LatePlace &place : m_late) {
        const LateText &late = place.text;
        const Context context(&m_run, late.band, late.row, late.group, place.page, count);
        // late.item stays valid only until addPageBands rotates the background to the front of the
        // page's items.
        LayoutItem &item = m_layout.pages[size_t(place.page)].items[late.item];
        m_builder.fillLate(item, *late.element, context);
    }
    m_late.clear();
}

void Paginator::addPageBands(int page)
{
    // Setting m_page makes place write to this page.
    m_page = page;
    const int count = m_layout.pageCount();
    const PageFrame &frame = m_frames[size_t(page)];
    const int first = rowForPage(page, false);
    const int last = rowForPage(page, true);
    auto context = [&](BandKind kind, int row) {
        return Context(&m_run, kind, row, m_run.groupOf(row), page, count);
    };
    LayoutPage &target = m_layout.pages[size_t(page)];
    // The background spans the whole sheet from (0, 0), margins included.
    const qreal sheetWidth = m_report.page.pageSize().width();
    if (auto background = m_builder.build(m_report.background, context(BandKind::Background, first),
                                          sheetWidth)) {
        const size_t itemsBefore = target.items.size();
        // Resetting m_column makes the placed band record column 0.
        m_column = 0;
        place(std::move(*background), 0, 0, sheetWidth);
        // Moves the background's items to the front of the list, so they are painted first and lie
        // under everything else.
        std::rotate(target.items.begin(), target.items.begin() + std::ptrdiff_t(itemsBefore),
                    target.items.end());
    }
    const qreal width = m_content.width();
    if (auto header =
            m_builder.build(m_report.pageHeader, context(BandKind::PageHeader, first), width))
        place(std::move(*header), m_content.left(), frame.headerTop, width);
    // The column header is repeated for every column, at the top recorded for this page.
    for (int column = 0; column < qMax(1, m_report.columns.count); ++column) {
        m_column = column;
        if (auto heads = m_builder.build(m_report.columnHeader,
                                         context(BandKind::ColumnHeader, first), columnWidth()))
            place(std::move(*heads), columnX(column), frame.columnTop, columnWidth());
    }
    m_column = 0;
    // The footer sits in the space the constructor reserved by ending the flow at m_flowBottom.
    const qreal footerTop = m_content.bottom() - usedHeight(m_report.pageFooter);
    if (auto footer =
            m_builder.build(m_report.pageFooter, context(BandKind::PageFooter, last), width))
        place(std::move(*footer), m_content.left(), footerTop, width);
}

} // namespace report
