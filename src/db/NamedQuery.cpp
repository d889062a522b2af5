#include "db/NamedQuery.h"

#include "db/DataCon.h"

#include <QSqlQuery>

NamedQuery::NamedQuery(QString name, QString sql, QVariantMap startupValues)
    : m_name(std::move(name)), m_sql(std::move(sql)), m_placeholders(placeholders(m_sql)),
      m_values(std::move(startupValues))
{
}

QVariantMap NamedQuery::boundValues() const
{
    QVariantMap values;
    for (const QString &p : m_placeholders)
        values.insert(p, m_values.value(p));
    return values;
}

void NamedQuery::refresh(TDataCon &con)
{
    m_model.setQuery(con.exec(m_sql, boundValues()));
}

QStringList NamedQuery::placeholders(const QString &sql)
{
    // Skips quoted text and "::" casts, as the driver does.
    QStringList names;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        if (c != QLatin1Char(':'))
            continue;
        if (i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char(':')) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < sql.size() && (sql.at(end).isLetterOrNumber() || sql.at(end) == QLatin1Char('_')))
            ++end;
        if (end > i + 1) {
            const QString name = sql.mid(i + 1, end - i - 1);
            if (!names.contains(name))
                names.append(name);
        }
        i = end - 1;
    }
    return names;
}
