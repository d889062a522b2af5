/*
 * Reads and writes holidays_list and turns a date's open rows in dtr_final into holiday rows.
 * Dates are compared by month and day only, through kSameMonthDay. add() and update() each run in
 * one transaction under the "holidays" advisory lock, so the month-and-day check and the write
 * that follows cannot interleave with another writer. affected() and apply() share the kOpenRows
 * filter, so the count shown before "Apply" is taken over the same rows the update changes.
 */
#include "schedules/HolidayCalendar.h"

#include "db/AdvisoryLock.h"
#include "db/DataCon.h"

#include <QSqlQuery>

namespace {

// A holiday on 25 December 2020 takes 25 December of every year; IS DISTINCT FROM treats a null
// :id as differing from every id, so with no exception every holiday counts.
const char kSameMonthDay[] =
    "SELECT descriptions FROM holidays_list WHERE EXTRACT(MONTH FROM holiday_date) = "
    "EXTRACT(MONTH FROM CAST(:d AS date)) AND EXTRACT(DAY FROM holiday_date) = EXTRACT(DAY FROM "
    "CAST(:d AS date)) AND holidayid IS DISTINCT FROM CAST(:id AS bigint)";

// Shared by affected(), add() and apply(), so each of them counts or changes the same set of rows.
const char kOpenRows[] = "date_start = CAST(:d AS date) and dtr_data in (0,-1)";

QVariant idOrNull(std::optional<qint64> id)
{
    // An empty optional becomes a null of type qlonglong, which the CAST to bigint turns into an
    // SQL null.
    return id ? QVariant(*id) : QVariant(QMetaType::fromType<qlonglong>());
}

} // namespace

void HolidayCalendar::rollYear()
{
    // Adds the year difference as an interval: a holiday dated 10 March 2019 in 2024 gets '5
    // years' added. Rows already in the current year are not touched.
    m_con.exec(QStringLiteral(
        "UPDATE holidays_list set holiday_date = holiday_date+(EXTRACT(YEAR FROM "
        "NOW())-EXTRACT(YEAR FROM holiday_date) || ' years')::interval WHERE EXTRACT(YEAR FROM "
        "holiday_date) <> EXTRACT(YEAR FROM NOW())"));
}

std::optional<HolidayCalendar::Holiday> HolidayCalendar::holiday(qint64 holidayid)
{
    QSqlQuery q = m_con.exec(QStringLiteral("SELECT descriptions,holiday_date,holiday_status FROM "
                                            "holidays_list WHERE holidayid = :id"),
                             {{QStringLiteral("id"), holidayid}});
    // No row with that id gives no holiday.
    if (!q.next())
        return std::nullopt;
    return Holiday{holidayid, q.value(0).toString(), q.value(1).toDate(), q.value(2).toInt()};
}

bool HolidayCalendar::isTaken(const QDate &date, std::optional<qint64> except)
{
    // Only whether a row exists matters; the returned description is never read.
    return m_con
        .exec(QLatin1String(kSameMonthDay),
              {{QStringLiteral("d"), date}, {QStringLiteral("id"), idOrNull(except)}})
        .next();
}

std::optional<int> HolidayCalendar::add(const QString &descriptions, const QDate &date,
                                        int holiday_status)
{
    return m_con.transact([&]() -> std::optional<int> {
        // The lock is taken before the check, so two adds on the same month and day run one after
        // the other and the second sees the first's row.
        lockAdvisory(m_con, QStringLiteral("holidays"));
        if (isTaken(date))
            return std::nullopt;
        // The CTE inserts the holiday and the outer SELECT counts the date's open rows in the same
        // statement. The description is cut to kDescriptionsWidth characters.
        QSqlQuery q = m_con.exec(
            QStringLiteral("WITH i AS (Insert into holidays_list(descriptions,holiday_date,"
                           "holiday_status) values(:name,CAST(:d AS date),:status) RETURNING 1) "
                           "SELECT count(jo_employeeid) as results from dtr_final WHERE ") +
                QLatin1String(kOpenRows),
            {{QStringLiteral("name"), descriptions.left(kDescriptionsWidth)},
             {QStringLiteral("d"), date},
             {QStringLiteral("status"), holiday_status}});
        // An aggregate without GROUP BY always returns exactly one row, so next() succeeds even
        // when no row matches.
        q.next();
        return q.value(0).toInt();
    });
}

bool HolidayCalendar::update(qint64 holidayid, const QString &descriptions, const QDate &date,
                             int holiday_status)
{
    return m_con.transact([&] {
        lockAdvisory(m_con, QStringLiteral("holidays"));
        // Passing its own id lets a holiday keep its month and day while other fields change.
        if (isTaken(date, holidayid))
            return false;
        m_con.exec(QStringLiteral("Update holidays_list set descriptions = :name,holiday_date = "
                                  "CAST(:d AS date),holiday_status = :status where holidayid = "
                                  ":id"),
                   {{QStringLiteral("name"), descriptions.left(kDescriptionsWidth)},
                    {QStringLiteral("d"), date},
                    {QStringLiteral("status"), holiday_status},
                    {QStringLiteral("id"), holidayid}});
        return true;
    });
}

void HolidayCalendar::remove(qint64 holidayid)
{
    m_con.exec(QStringLiteral("Delete from holidays_list where holidayid = :id"),
               {{QStringLiteral("id"), holidayid}});
}

int HolidayCalendar::affected(const QDate &date)
{
    // Count only: nothing is changed until apply() runs.
    QSqlQuery q = m_con.exec(QStringLiteral("SELECT count(jo_employeeid) as results from dtr_final "
                                            "WHERE ") +
                                 QLatin1String(kOpenRows),
                             {{QStringLiteral("d"), date}});
    q.next();
    return q.value(0).toInt();
}

int HolidayCalendar::apply(const QDate &date)
{
    // Clears both shifts' planned and final times, labels the day 'Holiday' and zeroes the credit,
    // absence and tardiness columns; the CTE's RETURNING 1 lets count(*) report how many rows were
    // updated.
    QSqlQuery q = m_con.exec(
        QStringLiteral("WITH u AS (UPDATE dtr_final SET date_starts = null, date_end = null, "
                       "display_sch = 'Holiday', date_start1 = null, date_end1 = null, "
                       "display_sch1 = '- - : - -', work_days = 0, final_workdays = 0, "
                       "date_startsfinal = null, date_endfinal = null, date_start1final = null, "
                       "date_end1final = null, final_sch = 0, absent_data = 0, tardy_data1 = 0, "
                       "tardy_data2 = 0, tardy_data3 = 0, tardy_data4 = 0, tardy_data = 0 WHERE ") +
            QLatin1String(kOpenRows) + QStringLiteral(" RETURNING 1) SELECT count(*) FROM u"),
        {{QStringLiteral("d"), date}});
    // As in affected(), the count row is always present, so next() is not checked.
    q.next();
    return q.value(0).toInt();
}
