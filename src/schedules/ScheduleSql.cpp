/*
 * Builds SQL text fragments by putting a caller's column or expression into fixed templates with
 * QString::arg, for embedding in larger statements. Holiday tests compare only month and day, and
 * weekends are PostgreSQL day-of-week 0 (Sunday) and 6 (Saturday).
 */
#include "schedules/ScheduleSql.h"

namespace ScheduleSql {

QString holidayOnMonthDay(const QString &day)
{
    // Both uses of %1 receive `day`, so the expression is evaluated twice.
    return QStringLiteral("EXISTS (SELECT 1 FROM holidays_list WHERE EXTRACT(MONTH FROM "
                          "holiday_date) = EXTRACT(MONTH FROM %1) AND EXTRACT(DAY FROM "
                          "holiday_date) = EXTRACT(DAY FROM %1))")
        .arg(day);
}

QString generatedText(const QString &day)
{
    // The holiday test is checked before the weekend test. The weekday name is trimmed only when
    // joined with '/Holiday'.
    return QStringLiteral("CASE WHEN %2 THEN CASE WHEN EXTRACT('dow' FROM %1) IN (0,6) THEN "
                          "concat(trim(to_char(%1, 'Day')), '/', 'Holiday') ELSE 'Holiday' END "
                          "WHEN EXTRACT('dow' FROM %1) IN (0,6) THEN to_char(%1, 'Day') "
                          "ELSE '- - : - -' END")
        .arg(day, holidayOnMonthDay(day));
}

QString generatedWorkDays(const QString &day)
{
    return QStringLiteral("CASE WHEN EXTRACT('dow' FROM %1) IN (0,6) OR %2 THEN 0 ELSE 1 END")
        .arg(day, holidayOnMonthDay(day));
}

QString hoursBeforeMidnight(const QString &moment)
{
    // For 22:30: 1 hour 30 minutes to midnight, floored to 1.
    return QStringLiteral("floor(EXTRACT(EPOCH FROM (date_trunc('day', %1) + interval '1 day' - "
                          "%1)) / 3600)")
        .arg(moment);
}

QString hoursAfterMidnight(const QString &moment)
{
    return QStringLiteral("floor(EXTRACT(EPOCH FROM (%1 - date_trunc('day', %1))) / 3600)")
        .arg(moment);
}

QString inThisYear(const QString &column)
{
    return QStringLiteral("%1 >= make_date(EXTRACT(YEAR FROM now())::int, 1, 1) AND %1 < "
                          "make_date(EXTRACT(YEAR FROM now())::int + 1, 1, 1)")
        .arg(column);
}

} // namespace ScheduleSql
