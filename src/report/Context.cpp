/*
 * Answers a band's questions about its moment of printing from the shared RunData. Each answer
 * falls back to an invalid value, 0 or false when there is no run or no current row, group or
 * page.
 */
#include "report/Context.h"

#include "report/RunData.h"

namespace report {

Context::Context(const RunData *run, BandKind band, int row, int group, int page, int pageCount)
    : m_run(run), m_band(band), m_row(row), m_group(group), m_page(page), m_pageCount(pageCount)
{
}

QVariant Context::value(const QString &field) const
{
    if (!m_run || m_row < 0)
        return {};
    return m_run->rows().value(m_row, field);
}

int Context::rowInGroup() const
{
    if (!m_run || m_group < 0 || m_row < 0)
        return 0;
    // For a group starting at row 10, row 12 gives 3.
    return m_row - m_run->groups()[size_t(m_group)].first + 1;
}

int Context::rowCount() const
{
    return m_run ? m_run->rowCount() : 0;
}

bool Context::rangeOf(Scope scope, RowRange &range) const
{
    if (!m_run)
        return false;
    switch (scope) {
    case Scope::Group:
        if (m_group < 0)
            return false;
        range = m_run->groups()[size_t(m_group)];
        return true;
    case Scope::Page:
        // A page index outside the laid-out pages, as before layout, has no range, so its sums and
        // counts are 0.
        if (m_page < 0 || m_page >= int(m_run->pageRows().size()))
            return false;
        range = m_run->pageRows()[size_t(m_page)];
        return true;
    case Scope::Report:
        // An empty report gives {0, -1}, which is empty, so its count is 0.
        range = {0, m_run->rowCount() - 1};
        return true;
    }
    return false;
}

double Context::sum(const QString &field, Scope scope) const
{
    RowRange range;
    return rangeOf(scope, range) ? m_run->sum(field, range) : 0.0;
}

int Context::count(Scope scope) const
{
    RowRange range;
    return rangeOf(scope, range) ? range.size() : 0;
}

} // namespace report
