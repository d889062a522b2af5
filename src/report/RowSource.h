#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <vector>

class QAbstractItemModel;

namespace report {

// The rows a report prints, read by field name. The layout reads each value a few times, so a
// source should answer quickly; the adapters below do.
class RowSource
{
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    // An invalid QVariant for a field the source does not have.
    virtual QVariant value(int row, const QString &field) const = 0;
};

// Rows kept as maps of field name to value: documents that put their rows together in code.
class MapRows : public RowSource
{
public:
    MapRows() = default;
    explicit MapRows(std::vector<QVariantMap> rows) : m_rows(std::move(rows)) {}

    void append(const QVariantMap &row) { m_rows.push_back(row); }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, const QString &field) const override;

private:
    std::vector<QVariantMap> m_rows;
};

// The rows of a model, fields named by the horizontal header (a QSqlQueryModel names its
// columns after the statement's fields). The model is not owned and must outlive the source.
// The constructor fetches every row (a QSqlQueryModel hands them out in batches of 256, and a
// report must see them all) and reads the column names once, so the model must not change its
// columns meanwhile.
class ModelRows : public RowSource
{
public:
    explicit ModelRows(QAbstractItemModel *model, int role = Qt::EditRole);

    int rowCount() const override;
    QVariant value(int row, const QString &field) const override;

private:
    const QAbstractItemModel *m_model;
    int m_role;
    QHash<QString, int> m_columns;
};

} // namespace report
