/*
 * Builds pieces of SQL text: an ILIKE escape for typed text and a shared condition on deployment
 * periods.
 */
#include "db/SqlText.h"

namespace SqlText {

QString likeLiteral(const QString &text)
{
    QString escaped = QStringLiteral("");
    escaped.reserve(text.size());
    for (const QChar c : text) {
        // For example, 50%_a becomes 50\%\_a.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return escaped;
}

// Worked case: with :date1 in March and :date2 in the next February, the window ends on December
// 31 of :date1's year. A line from December 20 to January 10 matches; one starting January 5 does
// not.
const char kDeployedInPeriod[] =
    "EXISTS (SELECT 1 FROM deployment_orders AS period_line WHERE period_line.jo_employeeid = "
    "jo_emplyee.jo_employeeid AND CAST(:date1 AS date) <= CAST(:date2 AS date) AND "
    "period_line.date_from::date <= coalesce(period_line.date_custom::date, "
    "period_line.date_to::date) AND period_line.date_from::date <= least(CAST(:date2 AS date), "
    "(date_trunc('year', CAST(:date1 AS date)) + interval '1 year - 1 day')::date) AND "
    "coalesce(period_line.date_custom::date, period_line.date_to::date) >= CAST(:date1 AS date))";

} // namespace SqlText
