#pragma once

#include "db/PreparedStatement.h"

#include <QSqlQueryModel>
#include <QString>
#include <QVariantMap>

class TDataCon;

// A list statement with a name, its named parameters and the read-only model that grids show.
//
// The statement text never changes; screens set parameters and refresh. A parameter that was
// never set is bound as NULL, so a statement keyed on it returns nothing.
class NamedQuery
{
public:
    NamedQuery(QString name, QString sql, QVariantMap startupValues = {});

    const QString &name() const { return m_name; }
    const QString &sql() const { return m_sql; }

    QVariant param(const QString &name) const { return m_values.value(name); }
    void setParam(const QString &name, const QVariant &value) { m_values.insert(name, value); }
    // The parameters the statement names, with their current values (unset ones as NULL).
    QVariantMap boundValues() const;

    // Runs the statement with the current parameters and puts its rows into the model.
    void refresh(TDataCon &con);
    QSqlQueryModel *model() { return &m_model; }

    // Names of the ":name" placeholders of a statement, in order of first appearance.
    static QStringList placeholders(const QString &sql);
    // The statement with "$1", "$2" ... for its placeholders, numbered in that order (the form
    // the server's PREPARE takes).
    static QString positional(const QString &sql);

private:
    QString m_name;
    QString m_sql;
    QStringList m_placeholders;
    QVariantMap m_values;
    PreparedStatement m_statement;
    QSqlQueryModel m_model;
};
