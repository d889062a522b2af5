/*
 * Keeps one named list query's text, its placeholder names and their current values, and fills its
 * model through three statements prepared from that same text: one for an unpaged run or the first
 * page, one for later pages and one for all remaining rows. Placeholders are found by a scanner
 * that skips quoted text and "::" casts. positional() rewrites each ":name" as "$n", giving each
 * distinct name one number.
 */
#include "db/NamedQuery.h"

#include "db/DataCon.h"

#include <QSqlQuery>

namespace {

const QString kPageRowsParam = QStringLiteral("page_rows");
const QString kPageStartParam = QStringLiteral("page_start");

} // namespace

NamedQuery::NamedQuery(QString name, QString sql, QVariantMap startupValues)
    : m_name(std::move(name)), m_sql(std::move(sql)), m_placeholders(placeholders(m_sql)),
      m_startupValues(startupValues), m_values(std::move(startupValues)), m_statement(m_sql),
      m_pageStatement(m_sql), m_allStatement(m_sql)
{
}

// A copy starts from the definition's startup values, not its current ones, and prepares
// statements of its own.
NamedQuery::NamedQuery(const NamedQuery &definition)
    : NamedQuery(definition.m_name, definition.m_sql, definition.m_startupValues)
{
}

bool NamedQuery::isPaged() const
{
    // Both names must appear; a query with only one runs unpaged, with that value taken from
    // m_values.
    return m_placeholders.contains(kPageRowsParam) && m_placeholders.contains(kPageStartParam);
}

QVariantMap NamedQuery::boundValues() const
{
    // Only names in the text are bound; a name with no value gets an invalid QVariant, and extra
    // map entries are dropped.
    QVariantMap values;
    for (const QString &p : m_placeholders)
        values.insert(p, m_values.value(p));
    return values;
}

void NamedQuery::refresh(TDataCon &con)
{
    // The model's statements are its own: another screen running the same text never changes
    // the rows this model shows.
    QVariantMap values = boundValues();
    if (!isPaged()) {
        m_model.showAll(con.run(m_statement, values));
        return;
    }
    values.insert(kPageRowsParam, kPageRows);
    values.insert(kPageStartParam, 0);
    QSqlQuery first = con.run(m_statement, values);
    // The fetch captures con by reference, so the connection must outlive the model's further page
    // requests.
    m_model.showFirstPage(std::move(first), kPageRows, [this, &con, values](int start, int rows) {
        QVariantMap page = values;
        page.insert(kPageStartParam, start);
        // A NULL limit is no limit: the same statement returns every remaining row.
        page.insert(kPageRowsParam,
                    rows > 0 ? QVariant(rows) : QVariant(QMetaType::fromType<int>()));
        return con.run(rows > 0 ? m_pageStatement : m_allStatement, page);
    });
}

namespace {

// Calls found(start, end, name) for each ":name" placeholder, skipping quoted text and "::"
// casts, as the driver does.
template <typename Found> void scanPlaceholders(const QString &sql, Found found)
{
    // quote holds the opening quote character while inside quotes and is null outside; "'it''s'"
    // closes and reopens, which ends up outside.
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
        // In "x::int" both colons are passed over, so the cast is never read as a placeholder.
        if (i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char(':')) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        // In "id = :emp_id)" the name runs to the bracket, giving "emp_id".
        while (end < sql.size() &&
               (sql.at(end).isLetterOrNumber() || sql.at(end) == QLatin1Char('_')))
            ++end;
        // A colon with no name after it, as in ": ", reports nothing.
        if (end > i + 1)
            found(i, end, sql.mid(i + 1, end - i - 1));
        // The loop's increment then resumes at the first character after the name.
        i = end - 1;
    }
}

} // namespace

QStringList NamedQuery::placeholders(const QString &sql)
{
    QStringList names;
    scanPlaceholders(sql, [&](qsizetype, qsizetype, const QString &name) {
        // Each name is listed once, in order of first appearance.
        if (!names.contains(name))
            names.append(name);
    });
    return names;
}

QString NamedQuery::positional(const QString &sql)
{
    QStringList names;
    QString out;
    qsizetype copied = 0;
    scanPlaceholders(sql, [&](qsizetype start, qsizetype end, const QString &name) {
        // ":a + :b + :a" becomes "$1 + $2 + $1", since a repeated name reuses its first number.
        qsizetype n = names.indexOf(name);
        if (n < 0) {
            names.append(name);
            n = names.size() - 1;
        }
        out += sql.mid(copied, start - copied) + QLatin1Char('$') + QString::number(n + 1);
        copied = end;
    });
    return out + sql.mid(copied);
}
