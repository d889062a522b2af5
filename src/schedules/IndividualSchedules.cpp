/*
 * Keeps a worker's month in 31 day slots of indevidual_schedule and derives from them what the
 * schedule screen shows. setUp() begins a month in one transaction under the worker's advisory
 * lock: it refuses a month that already has dtr_final rows, regenerates the slots with
 * update_newsch(), applies a committed carry-over to day 1 with carryIn(), then counts with
 * update_days(). db_tmpedit() reloads whatever month the slots hold. DaySlot::kColumns fixes the
 * column order that every query here returns and fromQuery() reads, so the two must change
 * together.
 */
#include "schedules/IndividualSchedules.h"

#include "db/AdvisoryLock.h"
#include "db/DataCon.h"
#include "schedules/ScheduleRefused.h"
#include "schedules/ScheduleSql.h"
#include "schedules/WorkingDays.h"

#include <QSqlQuery>

// Eleven names whose order matches the indexes read in fromQuery(); committedDays() reads its
// extra columns from index 11 on.
const char DaySlot::kColumns[] = "dayss, date_start, display_sch, display_sch1, work_days, "
                                 "group_days, final_workdays, date_starts, date_end, "
                                 "date_start1, date_end1";

QString DaySlot::columns(const QString &alias)
{
    // Splits on ", " exactly, so kColumns must keep that separator: "dayss, date_start" with alias
    // "s" becomes "s.dayss, s.date_start".
    QStringList names = QString::fromLatin1(kColumns).split(QStringLiteral(", "));
    for (QString &name : names)
        name.prepend(alias + QLatin1Char('.'));
    return names.join(QStringLiteral(", "));
}

// `first` lets a query place the slot's columns after other columns; the eleven are read from
// there on.
DaySlot DaySlot::fromQuery(const QSqlQuery &q, int first)
{
    DaySlot s;
    s.dayss = q.value(first).toInt();
    s.date = q.value(first + 1).toDate();
    s.display_sch = q.value(first + 2).toString();
    s.display_sch1 = q.value(first + 3).toString();
    s.work_days = q.value(first + 4).toInt();
    s.group_days = q.value(first + 5).toInt();
    s.final_workdays = q.value(first + 6).toInt();
    s.date_starts = q.value(first + 7).toDateTime();
    s.date_end = q.value(first + 8).toDateTime();
    s.date_start1 = q.value(first + 9).toDateTime();
    s.date_end1 = q.value(first + 10).toDateTime();
    return s;
}

namespace {

const QString kWorker = QStringLiteral("w");

// Reads every remaining row, one slot per row, in the order the query returns them.
QList<DaySlot> slotsOf(QSqlQuery q)
{
    QList<DaySlot> days;
    while (q.next())
        days.append(DaySlot::fromQuery(q));
    return days;
}

QString sql(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

void IndividualSchedules::insert_sch(qint64 worker)
{
    m_con.exec(sql("INSERT INTO indevidual_schedule (jo_employeeid, dayss) SELECT CAST(:w AS "
                   "bigint), n FROM "
                   "generate_series(1, 31) AS n ON CONFLICT (jo_employeeid, dayss) DO NOTHING"),
               {{kWorker, worker}});
}

void IndividualSchedules::clean_sch(qint64 worker)
{
    m_con.exec(sql("UPDATE indevidual_schedule SET date_start = NULL, date_end = NULL, "
                   "display_sch = NULL, duty_schid = NULL, date_start1 = NULL, date_end1 = NULL, "
                   "date_starts = NULL, group_days = 0, display_sch1 = '- - : - -', work_days = "
                   "0, final_workdays = 0 WHERE jo_employeeid = :w"),
               {{kWorker, worker}});
}

QList<DaySlot> IndividualSchedules::update_newsch(qint64 worker, const QDate &month)
{
    // One upsert gives every slot its final state: missing slots are created, the month's days
    // generated, the others blanked. Slots beyond the month keep a null date, which is how
    // every later step tells the month's days.
    const QString day = QStringLiteral("g.d");
    // g numbers the slots 1 to 31 and gives slot n the date first + (n - 1) only while n <= :days;
    // for February 2024 (29 days) slots 30 and 31 get a null date, a null display_sch and
    // work_days 0. %1 and %2 are the generated label and work-day expressions on g.d.
    const QString text =
        QStringLiteral(
            "INSERT INTO indevidual_schedule AS s (jo_employeeid, dayss, date_start, date_starts, "
            "date_end, display_sch, duty_schid, date_start1, date_end1, display_sch1, work_days, "
            "group_days, final_workdays) SELECT CAST(:w AS bigint), g.n, g.d, NULL, NULL, CASE "
            "WHEN g.d IS NULL "
            "THEN NULL ELSE %1 END, NULL, NULL, NULL, '- - : - -', CASE WHEN g.d IS NULL THEN 0 "
            "ELSE %2 END, 0, 0 FROM (SELECT n, CASE WHEN n <= :days THEN CAST(:f AS date) + "
            "(n - 1) END AS d FROM generate_series(1, 31) AS n) AS g ON CONFLICT (jo_employeeid, "
            "dayss) DO UPDATE SET date_start = EXCLUDED.date_start, date_starts = NULL, date_end "
            "= NULL, display_sch = EXCLUDED.display_sch, duty_schid = NULL, date_start1 = NULL, "
            "date_end1 = NULL, display_sch1 = EXCLUDED.display_sch1, work_days = "
            "EXCLUDED.work_days, group_days = 0, final_workdays = 0 RETURNING ") +
        QLatin1String(DaySlot::kColumns);
    // The two-string arg() fills %1 and %2 in one pass, so markers inside the generated
    // expressions are not replaced again.
    QList<DaySlot> all = slotsOf(
        m_con.exec(text.arg(ScheduleSql::generatedText(day), ScheduleSql::generatedWorkDays(day)),
                   {{kWorker, worker},
                    {QStringLiteral("f"), monthOf(month)},
                    {QStringLiteral("days"), month.daysInMonth()}}));
    QList<DaySlot> days;
    // Slots beyond the month have a null date and are dropped; RETURNING promises no order, so the
    // days are sorted by date.
    for (const DaySlot &s : all) {
        if (s.date.isValid())
            days.append(s);
    }
    std::sort(days.begin(), days.end(),
              [](const DaySlot &a, const DaySlot &b) { return a.date < b.date; });
    return days;
}

std::optional<DaySlot> IndividualSchedules::carryIn(qint64 worker, const QDate &month)
{
    // A carry-over is applied only once its own month was committed (final_stat 1).
    QSqlQuery q = m_con.exec(
        QStringLiteral(
            "UPDATE indevidual_schedule AS s SET date_end = t.date_end, display_sch = "
            "t.display_sch, group_days = 1, final_workdays = t.final_workdays FROM (SELECT "
            "date_end, display_sch, final_workdays FROM temp_sch WHERE jo_employeeid = :w AND "
            "date_start = CAST(:f AS date) AND final_stat = 1 LIMIT 1) AS t WHERE "
            "s.jo_employeeid = :w AND s.date_start = CAST(:f AS date) RETURNING ") +
            DaySlot::columns(QStringLiteral("s")),
        {{kWorker, worker}, {QStringLiteral("f"), monthOf(month)}});
    // With no final temp_sch row for the month's first day, the FROM subquery is empty, nothing is
    // updated and no row comes back.
    if (!q.next())
        return std::nullopt;
    return DaySlot::fromQuery(q);
}

ScheduleCounts IndividualSchedules::update_days(qint64 worker, const QDate &month)
{
    // The first column counts the month's working days between :f and :l; the second counts the
    // worker's slots with final_workdays 1, formatted with to_char so the label reads like " 21/".
    QSqlQuery q = m_con.exec(
        QStringLiteral("SELECT ") +
            WorkingDays::expression(QStringLiteral("f"), QStringLiteral("l")) +
            QStringLiteral(", to_char((SELECT count(indevidual_schedid) FROM indevidual_schedule "
                           "WHERE jo_employeeid = :w AND final_workdays = 1), '00')"),
        {{kWorker, worker},
         {QStringLiteral("f"), monthOf(month)},
         {QStringLiteral("l"), lastDayOf(month)}});
    // Both subqueries are scalars, so exactly one row comes back.
    q.next();
    return ScheduleCounts{q.value(0).toInt(), q.value(1).toString()};
}

MonthStatus IndividualSchedules::update_status(qint64 worker)
{
    // The first subquery gives the earliest month this year that has a dated slot without a
    // matching dtr_final row; the second lists the distinct committed months of this year, as in
    // "1,3,4".
    const QString text =
        QStringLiteral(
            "SELECT (SELECT EXTRACT(MONTH FROM s.date_start)::int FROM indevidual_schedule AS s "
            "WHERE s.jo_employeeid = :w AND %1 AND NOT EXISTS (SELECT 1 FROM dtr_final AS f "
            "WHERE f.jo_employeeid = :w AND f.date_start = s.date_start) ORDER BY s.date_start "
            "LIMIT 1), (SELECT string_agg(m::text, ',' ORDER BY m) FROM (SELECT DISTINCT "
            "EXTRACT(MONTH FROM date_start)::int AS m FROM dtr_final WHERE jo_employeeid = :w "
            "AND %2) AS c)")
            .arg(ScheduleSql::inThisYear(QStringLiteral("s.date_start")),
                 ScheduleSql::inThisYear(QStringLiteral("date_start")));
    QSqlQuery q = m_con.exec(text, {{kWorker, worker}});
    q.next();
    MonthStatus status;
    // A null means no slot is waiting for commit, and inProgress stays empty.
    if (!q.value(0).isNull())
        status.inProgress = q.value(0).toInt();
    const QString committed = q.value(1).toString();
    // With no committed month string_agg is null, toString() gives an empty string, and
    // SkipEmptyParts leaves the list empty.
    for (const QString &m : committed.split(QLatin1Char(','), Qt::SkipEmptyParts))
        status.committed.append(m.toInt());
    return status;
}

QStringList IndividualSchedules::schedulableMonths(qint64 worker)
{
    // Each month of this year reached by monthly steps from the start of a contract that starts
    // this year, once, in date order, without the committed ones. The steps start from the
    // contract's first day, as the DTR's rate look-up does: 16 January to 15 June gives January
    // to May.
    const QString text =
        QStringLiteral(
            "SELECT trim(to_char(m, 'Month')) FROM (SELECT DISTINCT date_trunc('month', "
            "g.step)::date AS m FROM contract_services AS c CROSS JOIN LATERAL "
            "generate_series(c.cdate_from::date::timestamp, c.cdate_to::date::timestamp, "
            "interval '1 month') AS g(step) WHERE c.jo_employeeid = :w AND %1) AS months WHERE "
            "%2 AND NOT EXISTS (SELECT 1 FROM dtr_final WHERE jo_employeeid = :w AND date_start "
            ">= m AND date_start < (m + interval '1 month')::date) ORDER BY m")
            .arg(ScheduleSql::inThisYear(QStringLiteral("c.cdate_from::date")),
                 ScheduleSql::inThisYear(QStringLiteral("m")));
    QSqlQuery q = m_con.exec(text, {{kWorker, worker}});
    // to_char's 'Month' pads names to nine characters, which the trim in the query removes: "May"
    // rather than "May      ".
    QStringList names;
    while (q.next())
        names.append(q.value(0).toString());
    return names;
}

MonthPlan IndividualSchedules::setUp(qint64 worker, const QDate &month)
{
    // Normalised once so the check, the generation and the plan all use the same first day.
    const QDate first = monthOf(month);
    return m_con.transact([&] {
        // Taken before the check, so no other set-up or commit of this worker can slip in between
        // the check and the writes.
        lockAdvisory(m_con, AdvisoryLock::workerKey(worker));
        QSqlQuery refused =
            m_con.exec(sql("SELECT EXISTS (SELECT 1 FROM dtr_final WHERE jo_employeeid = :w AND "
                           "date_start >= CAST(:f AS date) AND date_start <= CAST(:l AS date))"),
                       {{kWorker, worker},
                        {QStringLiteral("f"), first},
                        {QStringLiteral("l"), lastDayOf(first)}});
        refused.next();
        // Nothing has been written at this point, so the refusal leaves the slots as they were.
        if (refused.value(0).toBool())
            throw ScheduleRefused(QLatin1String(ScheduleRefused::kDtrExists));
        MonthPlan plan;
        plan.month = first;
        plan.days = update_newsch(worker, first);
        // Every month has at least 28 days, so days is never empty here and first() is day 1.
        if (const auto carried = carryIn(worker, first)) {
            plan.carriedIn = true;
            plan.days.first() = *carried;
        }
        // Counted after the carry-in, so a carried final_workdays is included in the scheduled
        // count.
        plan.counts = update_days(worker, first);
        return plan;
    });
}

MonthPlan IndividualSchedules::db_tmpedit(qint64 worker)
{
    MonthPlan plan;
    // Only dated slots, which are the days of the month last generated, in date order.
    plan.days = slotsOf(m_con.exec(QStringLiteral("SELECT ") + QLatin1String(DaySlot::kColumns) +
                                       QStringLiteral(" FROM indevidual_schedule WHERE "
                                                      "jo_employeeid = :w AND date_start IS NOT "
                                                      "NULL ORDER BY date_start"),
                                   {{kWorker, worker}}));
    // No dated slots leaves a plan with a null month and no counts.
    if (plan.days.isEmpty())
        return plan;
    plan.month = monthOf(plan.days.first().date);
    // carryIn() sets group_days 1 on day 1, so that value is read back as a carried-in night.
    plan.carriedIn = plan.days.first().group_days == 1;
    plan.counts = update_days(worker, plan.month);
    return plan;
}
