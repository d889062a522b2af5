#pragma once

#include "report/Context.h"
#include "report/RowSource.h"

#include <QHash>
#include <vector>

namespace report {

struct Grouping;

// What one layout run knows about its rows: the groups they fall into, which rows each page
// holds, and sums over any range. Internal to the layout; Context reads it.
class RunData
{
public:
    RunData(const RowSource &rows, const Grouping &grouping);

    const RowSource &rows() const { return m_rows; }
    int rowCount() const { return m_rowCount; }

    const std::vector<RowRange> &groups() const { return m_groups; }
    int groupOf(int row) const;

    // Filled while pages are laid out: the detail rows each page holds.
    std::vector<RowRange> &pageRows() { return m_pageRows; }
    const std::vector<RowRange> &pageRows() const { return m_pageRows; }

    double sum(const QString &field, RowRange range) const;

private:
    const std::vector<long double> &prefixSums(const QString &field) const;

    const RowSource &m_rows;
    int m_rowCount;
    std::vector<RowRange> m_groups;
    std::vector<int> m_groupOfRow;
    std::vector<RowRange> m_pageRows;
    // Running sums per field, so that any range costs two look-ups and the page sums of a
    // document telescope into its grand total.
    mutable QHash<QString, std::vector<long double>> m_prefix;
};

} // namespace report
