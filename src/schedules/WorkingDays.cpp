/*
 * Counts working days in a span inside one month with one PostgreSQL expression: the span's length
 * minus Saturdays and Sundays minus distinct weekday holiday dates. count() checks the dates and
 * runs the expression on its own; expression() supplies the text to other statements.
 */
#include "schedules/WorkingDays.h"

#include "db/DataCon.h"

#include <QSqlQuery>
#include <stdexcept>

namespace WorkingDays {

QString expression(const QString &date1Param, const QString &date2Param)
{
    // Each placeholder becomes e.g. "CAST(:date1 AS date)", so the bound value is compared as a
    // date.
    const QString d1 = QStringLiteral("CAST(:%1 AS date)").arg(date1Param);
    const QString d2 = QStringLiteral("CAST(:%1 AS date)").arg(date2Param);
    // The weekend days come from the span itself (at most 31 rows); holidays are found by a
    // range on their indexed date, never by expanding the holiday table.
    return QStringLiteral(
               "((%2 - %1 + 1) - (SELECT count(*) FROM generate_series(%1::timestamp, "
               "%2::timestamp, interval '1 day') AS days(the_day) WHERE EXTRACT('dow' FROM "
               "the_day) IN (0,6)) - (SELECT count(DISTINCT holiday_date::date) FROM "
               "holidays_list WHERE holiday_date >= %1 AND holiday_date < %2 + 1 AND "
               "EXTRACT('dow' FROM holiday_date) NOT IN (0,6)))::integer")
        .arg(d1, d2);
}

int count(TDataCon &con, const QDate &date1, const QDate &date2)
{
    // Rejects invalid dates, a reversed span and any span crossing a month or year boundary before
    // any SQL runs.
    if (!date1.isValid() || !date2.isValid() || date2 < date1 || date1.year() != date2.year() ||
        date1.month() != date2.month())
        throw std::invalid_argument("a span of days within one month is needed");
    QSqlQuery q = con.exec(QStringLiteral("SELECT ") +
                               expression(QStringLiteral("date1"), QStringLiteral("date2")) +
                               QStringLiteral(" AS final_results"),
                           {{QStringLiteral("date1"), date1}, {QStringLiteral("date2"), date2}});
    // The statement always yields one row, so its first value is read directly.
    q.next();
    return q.value(0).toInt();
}

} // namespace WorkingDays
