/*
 * Splits a run's rows into groups: none, fixed-size blocks, or runs of equal consecutive values of
 * one field. It records the group of each row so that groupOf() is a single look-up. It sums a
 * field over any row range from running totals, which are built for a field the first time it is
 * summed and kept for later calls.
 */
#include "report/RunData.h"

#include "report/Report.h"

namespace report {

namespace {

std::vector<RowRange> splitIntoGroups(const RowSource &rows, const Grouping &grouping)
{
    std::vector<RowRange> groups;
    const int count = rows.rowCount();
    if (grouping.kind == Grouping::Kind::None || count == 0)
        return groups;
    if (grouping.kind == Grouping::Kind::EveryN) {
        // A size below 1 counts as 1. With 5 rows and size 2, the groups are rows 0–1, 2–3 and
        // 4–4.
        const int size = qMax(1, grouping.size);
        for (int first = 0; first < count; first += size)
            groups.push_back({first, qMin(count, first + size) - 1});
        return groups;
    }
    // Only neighbouring rows with equal keys share a group, so keys A, A, B, A give the groups
    // 0–1, 2–2 and 3–3.
    QVariant key = rows.value(0, grouping.field);
    groups.push_back({0, 0});
    for (int row = 1; row < count; ++row) {
        const QVariant value = rows.value(row, grouping.field);
        if (value == key) {
            groups.back().last = row;
        } else {
            groups.push_back({row, row});
            key = value;
        }
    }
    return groups;
}

} // namespace

RunData::RunData(const RowSource &rows, const Grouping &grouping)
    : m_rows(rows), m_rowCount(rows.rowCount()), m_groups(splitIntoGroups(rows, grouping))
{
    // A row left at -1 belongs to no group. That is every row when the grouping is None.
    m_groupOfRow.assign(size_t(m_rowCount), -1);
    for (size_t g = 0; g < m_groups.size(); ++g) {
        for (int row = m_groups[g].first; row <= m_groups[g].last; ++row)
            m_groupOfRow[size_t(row)] = int(g);
    }
}

int RunData::groupOf(int row) const
{
    if (row < 0 || row >= m_rowCount)
        return -1;
    return m_groupOfRow[size_t(row)];
}

const std::vector<long double> &RunData::prefixSums(const QString &field) const
{
    auto it = m_prefix.find(field);
    if (it != m_prefix.end())
        return *it;
    // There is one slot more than there are rows: prefix[i] holds the total of rows 0 to i-1. A
    // value that does not convert to a number adds 0.
    std::vector<long double> prefix(size_t(m_rowCount) + 1, 0.0L);
    for (int row = 0; row < m_rowCount; ++row)
        prefix[size_t(row) + 1] = prefix[size_t(row)] + m_rows.value(row, field).toDouble();
    return *m_prefix.insert(field, std::move(prefix));
}

double RunData::sum(const QString &field, RowRange range) const
{
    if (range.isEmpty())
        return 0;
    const auto &prefix = prefixSums(field);
    // Rows 2 to 4 give prefix[5] - prefix[2]. The difference is taken in long double and only then
    // narrowed to double.
    return double(prefix[size_t(range.last) + 1] - prefix[size_t(range.first)]);
}

} // namespace report
