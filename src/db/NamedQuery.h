#pragma once

#include "db/PagedQueryModel.h"
#include "db/PreparedStatement.h"

#include <QString>
#include <QVariantMap>

class TDataCon;

// A list statement with a name, its named parameters and the read-only model that grids show.
//
// The statement text never changes; screens set parameters and refresh. A parameter that was
// never set is bound as NULL, so a statement keyed on it returns nothing.
//
// Each screen owns its list: it copies the catalogue's query (`m_list(catalogue.query(name))`),
// which gives the same statement and startup values with a model and prepared statement of its
// own, released when the screen closes. Another screen refreshing the same name never changes
// the rows this one shows.
//
// A statement ending in "LIMIT :page_rows OFFSET :page_start" is paged (pageRows() at a time,
// the next page when the grid scrolls to the end).
class NamedQuery
{
public:
    static constexpr int kPageRows = 200;

    NamedQuery(QString name, QString sql, QVariantMap startupValues = {});
    // A new list of the same statement and startup values, with nothing fetched yet.
    NamedQuery(const NamedQuery &definition);
    NamedQuery &operator=(const NamedQuery &) = delete;

    const QString &name() const { return m_name; }
    const QString &sql() const { return m_sql; }

    QVariant param(const QString &name) const { return m_values.value(name); }
    void setParam(const QString &name, const QVariant &value) { m_values.insert(name, value); }
    // The parameters the statement names, with their current values (unset ones as NULL).
    QVariantMap boundValues() const;

    // Runs the statement with the current parameters and puts its rows (its first page, when
    // paged) into the model.
    void refresh(TDataCon &con);
    PagedQueryModel *model() { return &m_model; }
    bool isPaged() const;

    // Names of the ":name" placeholders of a statement, in order of first appearance.
    static QStringList placeholders(const QString &sql);
    // The statement with "$1", "$2" ... for its placeholders, numbered in that order (the form
    // the server's PREPARE takes).
    static QString positional(const QString &sql);

private:
    QString m_name;
    QString m_sql;
    QStringList m_placeholders;
    QVariantMap m_startupValues;
    QVariantMap m_values;
    PreparedStatement m_statement;
    PreparedStatement m_pageStatement; // the pages after the first
    PreparedStatement m_allStatement;  // every row, for exports
    PagedQueryModel m_model;
};
