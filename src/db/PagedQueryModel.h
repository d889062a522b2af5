#pragma once

#include <QList>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <functional>
#include <memory>

// The read-only model of a list statement, shown a page at a time: the first page comes with
// the refresh, the next one when the grid scrolls to the end (Qt's fetchMore), so a list of
// 50,000 workers opens with 200 rows. A statement is paged when it ends in
// "LIMIT :page_rows OFFSET :page_start"; bound NULL, the same statement returns every row,
// which is the form an export uses.
class PagedQueryModel : public QSqlQueryModel
{
    Q_OBJECT

public:
    // Runs the statement for the rows from start on, at most rows of them (0: every row from
    // start on, through a statement of its own, so reading more pages leaves that result alone).
    using PageReader = std::function<QSqlQuery(int start, int rows)>;

    explicit PagedQueryModel(QObject *parent = nullptr);

    // Shows a statement's whole result (an unpaged statement).
    void showAll(QSqlQuery query);
    // Shows the first page; reader fetches the following ones.
    void showFirstPage(QSqlQuery query, int pageRows, PageReader reader);

    bool isPaged() const { return m_pageRows > 0; }
    // Every row of the statement in a model of its own (the grid keeps its pages).
    std::unique_ptr<QSqlQueryModel> allRows() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &item, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;
    void clear() override;

private:
    void forgetPages();

    int m_pageRows = 0;
    bool m_morePages = false;
    PageReader m_reader;
    QList<QList<QVariant>> m_later; // rows of the pages after the first
};
