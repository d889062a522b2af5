/*
 * Reads report fields either from a vector of maps or from an item model. The model adapter maps
 * header names to column numbers once, when it is built. Rows out of range in MapRows give an
 * invalid QVariant, and so do unknown fields in either adapter.
 */
#include "report/RowSource.h"

#include <QAbstractItemModel>

namespace report {

QVariant MapRows::value(int row, const QString &field) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return m_rows[size_t(row)].value(field);
}

ModelRows::ModelRows(QAbstractItemModel *model, int role) : m_model(model), m_role(role)
{
    // Loads every pending batch first, so that rowCount() counts all rows from the start.
    while (model->canFetchMore({}))
        model->fetchMore({});
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const QString name = m_model->headerData(column, Qt::Horizontal).toString();
        // The first column of a name wins, as a statement's first field of that name would.
        if (!m_columns.contains(name))
            m_columns.insert(name, column);
    }
}

int ModelRows::rowCount() const
{
    return m_model->rowCount();
}

QVariant ModelRows::value(int row, const QString &field) const
{
    const auto column = m_columns.constFind(field);
    if (column == m_columns.constEnd())
        return {};
    return m_model->index(row, *column).data(m_role);
}

} // namespace report
