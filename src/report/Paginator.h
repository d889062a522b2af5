#pragma once

#include "report/BandBuilder.h"
#include "report/Report.h"
#include "report/RunData.h"

namespace report {

// Lays a report's rows out into pages, once: flow bands (title, groups, details, summary) go
// down the columns and onto new pages as space runs out; then every page gets its page bands and
// the late texts their values, now that the page count is known.
class Paginator
{
public:
    Paginator(const Report &report, const RowSource &rows);
    ReportLayout run();

private:
    struct PageFrame
    {
        qreal headerTop = 0; // where the page header goes
        qreal columnTop = 0; // where the column headers go
    };
    struct LatePlace
    {
        int page;
        LateText text;
    };
    using Chunk = std::vector<BandInstance>;

    void startPage();
    void advance();
    qreal columnX(int column) const;
    qreal columnWidth() const;
    qreal freshCapacity() const;
    void ensureRoom(qreal height);
    void place(BandInstance &&instance, qreal x, qreal y, qreal width);
    void placeChunk(Chunk &&chunk);
    std::optional<BandInstance> buildFlow(const Band &band, BandKind kind, int row, int group);

    void layoutRows();
    void layoutGroup(int group);
    void layoutSummary();
    void addPageBands(int page);
    void fillLateTexts();
    int rowForPage(int page, bool last) const;

    const Report &m_report;
    RunData m_run;
    Typesetter m_typesetter;
    BandBuilder m_builder;
    ReportLayout m_layout;
    std::vector<PageFrame> m_frames;
    std::vector<LatePlace> m_late;
    QRectF m_content;
    int m_page = -1;
    int m_column = 0;
    qreal m_y = 0;
    qreal m_flowBottom = 0;
    bool m_columnEmpty = true;
    bool m_pageEmpty = true;
};

} // namespace report
