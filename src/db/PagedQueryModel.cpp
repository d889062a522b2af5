/*
 * Holds a list's rows in two parts: the first page, kept by the base QSqlQueryModel, and every
 * later page, copied row by row into m_later when the view calls fetchMore(). rowCount() and
 * data() join the two, so row numbers run on from the first page into the later ones. Paging needs
 * showFirstPage() first, since it sets the page size and the reader that fetchMore() calls.
 * showAll() and clear() drop both of them.
 */
#include "db/PagedQueryModel.h"

#include <QSqlRecord>

PagedQueryModel::PagedQueryModel(QObject *parent) : QSqlQueryModel(parent) {}

void PagedQueryModel::forgetPages()
{
    m_pageRows = 0;
    m_morePages = false;
    m_reader = nullptr;
    m_later.clear();
}

void PagedQueryModel::showAll(QSqlQuery query)
{
    beginResetModel();
    forgetPages();
    setQuery(std::move(query));
    endResetModel();
}

void PagedQueryModel::showFirstPage(QSqlQuery query, int pageRows, PageReader reader)
{
    beginResetModel();
    forgetPages();
    setQuery(std::move(query));
    // The first page is small: the base model has read all of it.
    while (QSqlQueryModel::canFetchMore())
        QSqlQueryModel::fetchMore();
    m_pageRows = pageRows;
    m_reader = std::move(reader);
    // A full first page means more rows may follow: with 200 rows a page, 200 rows set it and 150
    // clear it.
    m_morePages = QSqlQueryModel::rowCount() >= pageRows;
    endResetModel();
}

std::unique_ptr<QSqlQueryModel> PagedQueryModel::allRows() const
{
    auto all = std::make_unique<QSqlQueryModel>();
    if (!isPaged())
        return all;
    // The reader arguments (0, 0) ask for every row from the start, through the reader's own
    // statement.
    all->setQuery(m_reader(0, 0));
    return all;
}

int PagedQueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : QSqlQueryModel::rowCount() + int(m_later.size());
}

QVariant PagedQueryModel::data(const QModelIndex &item, int role) const
{
    const int first = QSqlQueryModel::rowCount();
    // Rows past the first page answer only the display and edit roles, from m_later. Other roles
    // go to the base model.
    if (!item.isValid() || item.row() < first || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QSqlQueryModel::data(item, role);
    return m_later.value(item.row() - first).value(item.column());
}

bool PagedQueryModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && (QSqlQueryModel::canFetchMore() || m_morePages);
}

void PagedQueryModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid())
        return;
    if (QSqlQueryModel::canFetchMore()) {
        QSqlQueryModel::fetchMore();
        return;
    }
    if (!m_morePages)
        return;
    // The next page starts after every row shown: 200 first-page rows plus one later page of 200
    // give start 400.
    QSqlQuery page = m_reader(rowCount(), m_pageRows);
    QList<QList<QVariant>> rows;
    const int columns = page.record().count();
    while (page.next()) {
        QList<QVariant> row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(page.value(c));
        rows.append(std::move(row));
    }
    m_morePages = rows.size() >= m_pageRows;
    if (rows.isEmpty())
        return;
    const int start = rowCount();
    beginInsertRows({}, start, start + int(rows.size()) - 1);
    m_later.append(std::move(rows));
    endInsertRows();
}

void PagedQueryModel::clear()
{
    beginResetModel();
    forgetPages();
    QSqlQueryModel::clear();
    endResetModel();
}
