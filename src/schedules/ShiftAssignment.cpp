/*
 * Puts a picked shift on one day of a worker's month, or clears it on "Reset", and returns the
 * changed day rows with the month's new scheduled count. A pick takes the worker's advisory lock,
 * reads one check row (checkPick) and refuses or goes on. It then writes the day and the next day
 * (or the carry-over row) in one statement (write), and recomputes the credits of the day and the
 * two days after it (recredit). All SQL is fixed text with named parameters, and the only spliced
 * parts are constant fragments.
 */
#include "schedules/ShiftAssignment.h"

#include "db/AdvisoryLock.h"
#include "db/DataCon.h"
#include "schedules/ScheduleRefused.h"
#include "schedules/ScheduleSql.h"

#include <QSqlQuery>

namespace {

using ScheduleSql::hoursAfterMidnight;
using ScheduleSql::hoursBeforeMidnight;

// What a day of the month holds and whether it may be written: the slot of the day, its tail,
// the month's day rows and the shift. One row, read under the worker's lock.
const char kCheck[] =
    "SELECT s.indevidual_schedid, s.group_days, s.date_end::time, EXISTS (SELECT 1 FROM dtr_final "
    "WHERE jo_employeeid = :w AND date_start >= CAST(:f AS date) AND date_start <= CAST(:l AS "
    "date)), d.duty_schid, d.status_sche, d.start_at::time, d.end_at::time, "
    "to_char(d.start_at::time, 'HH:MI AM'), to_char(d.end_at::time, 'HH:MI AM') FROM (SELECT 1) "
    "AS one LEFT JOIN indevidual_schedule AS s ON s.jo_employeeid = :w AND s.date_start = "
    "CAST(:d AS date) LEFT JOIN duty_schedule AS d ON d.duty_schid = :shift";

// What a shift writes on its day, by kind and mode ...
const char kDayShiftMain[] = "date_starts = :ds, date_end = :de, display_sch = :both, date_start1 "
                             "= NULL, date_end1 = NULL, display_sch1 = '- - : - -', group_days = 0";
// Touches only the second slot, so the tail in the main slot and group_days stay as they are.
const char kDayShiftSecond[] = "date_start1 = :ds, date_end1 = :de, display_sch1 = :both";
// The end is left NULL: a start without an end is what nightStart reads as a night shift begun on
// this day.
const char kNightMain[] = "date_starts = :ds, date_end = NULL, display_sch = :st, date_start1 = "
                          "NULL, date_end1 = NULL, display_sch1 = '- - : - -', group_days = 0";
// Mode Second is only reached when the day already holds a tail, and group_days is written as 1
// again.
const char kNightSecond[] =
    "date_start1 = :ds, date_end1 = NULL, display_sch1 = :st, group_days = 1";

// ... and on the next day. A day shift takes back the tail a night shift of this day left on the
// next day, or cancels the carry-over of the last day (a final one is never changed).
const char kDetachTail[] = "UPDATE indevidual_schedule SET group_days = 0 WHERE jo_employeeid = "
                           ":w AND date_start = CAST(:n AS date)";
// Marks the next month's carry-over inactive instead of deleting it, and leaves a row whose
// final_stat is 1 alone.
const char kCancelCarryOver[] = "UPDATE temp_sch SET temp_status = 0 WHERE jo_employeeid = :w "
                                "AND date_start = CAST(:n AS date) AND final_stat IS DISTINCT "
                                "FROM 1";
// A night shift's tail replaces the next day's own shifts, or becomes the carry-over.
const char kTail[] = "UPDATE indevidual_schedule SET date_starts = NULL, date_end = :ne, "
                     "display_sch = :et, date_start1 = NULL, date_end1 = NULL, display_sch1 = "
                     "'- - : - -', group_days = 1 WHERE jo_employeeid = :w AND date_start = "
                     "CAST(:n AS date)";
// An upsert on (worker, date). The WHERE of DO UPDATE leaves a final carry-over unchanged, and
// :credit is worked out in write().
const char kCarryOver[] =
    "INSERT INTO temp_sch (jo_employeeid, date_start, date_end, display_sch, temp_status, "
    "final_stat, final_workdays) VALUES (:w, CAST(:n AS date), :ne, :et, 1, 0, :credit) ON "
    "CONFLICT (jo_employeeid, date_start) DO UPDATE SET date_end = EXCLUDED.date_end, display_sch "
    "= EXCLUDED.display_sch, temp_status = 1, final_workdays = EXCLUDED.final_workdays WHERE "
    "temp_sch.final_stat IS DISTINCT FROM 1";

// The start of the night shift a slot starts (a start without an end), main or second.
QString nightStart(const QString &slot)
{
    // The second slot is tested first, so a day holding a tail plus a second night shift yields
    // the second slot's start. It gives NULL when no slot has a start without an end.
    return QStringLiteral("CASE WHEN %1.date_start1 IS NOT NULL AND %1.date_end1 IS NULL THEN "
                          "%1.date_start1 WHEN %1.date_starts IS NOT NULL AND %1.date_end IS NULL "
                          "THEN %1.date_starts END")
        .arg(slot);
}

// The credit of the days D to D+2 from what they hold: a day shift of its own; a night shift it
// starts whose part before midnight is the larger; or the tail it holds when the night before
// gave the larger part to it (for day 1, as the carry-over said).
QString recreditStatement()
{
    // The day's own night start, compared with its tail on the next day (nx in this month, tx in
    // the carry-over). Strict > gives a tie to the next day. For 22:00–06:00, 2 > 6 is false, so
    // the day is not credited for it.
    const QString own = nightStart(QStringLiteral("s"));
    // The previous day's night start; a tail is credited when its before-midnight hours are <= its
    // own after-midnight hours. When pv has no night start (for example day 1), the final
    // carry-over's final_workdays decides.
    const QString before = nightStart(QStringLiteral("pv"));
    // The update runs in a CTE, and the outer query still sees the rows as they were before it. So
    // the count takes every credited row outside u from the table and the rows in u from u.
    // to_char with '00' keeps a sign position, giving " 05".
    return QStringLiteral(
               "WITH c AS (SELECT s.indevidual_schedid, ((s.date_starts IS NOT NULL AND s.date_end "
               "IS NOT NULL) OR (s.date_start1 IS NOT NULL AND s.date_end1 IS NOT NULL) OR (%1 IS "
               "NOT NULL AND coalesce(nx.date_end, tx.date_end) IS NOT NULL AND %2 > %3) OR "
               "(s.group_days = 1 AND s.date_end IS NOT NULL AND CASE WHEN %4 IS NOT NULL THEN %5 "
               "<= %6 ELSE coalesce(ct.final_workdays, 0) = 1 END)) AS credited FROM "
               "indevidual_schedule AS s LEFT JOIN indevidual_schedule AS nx ON nx.jo_employeeid "
               "= s.jo_employeeid AND nx.date_start = s.date_start + 1 AND nx.group_days = 1 LEFT "
               "JOIN temp_sch AS tx ON tx.jo_employeeid = s.jo_employeeid AND tx.date_start = "
               "s.date_start + 1 AND tx.temp_status = 1 LEFT JOIN indevidual_schedule AS pv ON "
               "pv.jo_employeeid = s.jo_employeeid AND pv.date_start = s.date_start - 1 LEFT JOIN "
               "temp_sch AS ct ON ct.jo_employeeid = s.jo_employeeid AND ct.date_start = "
               "s.date_start AND ct.final_stat = 1 WHERE s.jo_employeeid = :w AND s.date_start "
               "BETWEEN CAST(:d AS date) AND CAST(:d AS date) + 2), u AS (UPDATE "
               "indevidual_schedule AS s SET final_workdays = CASE WHEN c.credited THEN 1 ELSE 0 "
               "END FROM c WHERE s.indevidual_schedid = c.indevidual_schedid RETURNING s.*) "
               "SELECT %7, to_char((SELECT count(*) FROM indevidual_schedule AS o WHERE "
               "o.jo_employeeid = :w AND o.final_workdays = 1 AND NOT EXISTS (SELECT 1 FROM u "
               "WHERE u.indevidual_schedid = o.indevidual_schedid)) + (SELECT count(*) FROM u "
               "WHERE u.final_workdays = 1), '00') FROM u ORDER BY u.date_start")
        .arg(own, hoursBeforeMidnight(own),
             hoursAfterMidnight(QStringLiteral("coalesce(nx.date_end, tx.date_end)")), before,
             hoursBeforeMidnight(before), hoursAfterMidnight(QStringLiteral("s.date_end")),
             DaySlot::columns(QStringLiteral("u")));
}

// Each row repeats the month's count at index 11, after the slot columns, so the last row read
// sets it. No rows leave days empty and scheduled empty.
ShiftAssignment::Result resultOf(QSqlQuery q)
{
    ShiftAssignment::Result result;
    while (q.next()) {
        result.days.append(DaySlot::fromQuery(q));
        result.scheduled = q.value(11).toString();
    }
    return result;
}

} // namespace

int ShiftAssignment::hoursBeforeMidnight(const QTime &start)
{
    // For 22:30: 86400 − 81000 = 5400 s, which is 1 whole hour. A 00:00 start gives 24. This
    // matches the SQL hoursBeforeMidnight.
    return (24 * 3600 - start.msecsSinceStartOfDay() / 1000) / 3600;
}

ShiftAssignment::Shift ShiftAssignment::checkPick(qint64 worker, const QDate &day,
                                                  qint64 duty_schid, Mode mode)
{
    // f and l bound the month for the test for day rows in dtr_final.
    QSqlQuery q = m_con.exec(QLatin1String(kCheck),
                             {{QStringLiteral("w"), worker},
                              {QStringLiteral("d"), day},
                              {QStringLiteral("f"), IndividualSchedules::monthOf(day)},
                              {QStringLiteral("l"), IndividualSchedules::lastDayOf(day)},
                              {QStringLiteral("shift"), duty_schid}});
    // The LEFT JOIN from (SELECT 1) always yields exactly one row. A missing slot or shift shows
    // up as NULL columns rather than as no row.
    q.next();
    if (q.value(0).isNull())
        throw ScheduleRefused(QLatin1String(ScheduleRefused::kChangedElsewhere));
    if (q.value(3).toBool())
        throw ScheduleRefused(QLatin1String(ScheduleRefused::kDtrExists));
    // A missing shift id gives NULL, and status 1 is the default time, which the picker list also
    // leaves out.
    if (q.value(4).isNull() || q.value(5).toInt() == 1)
        throw ScheduleRefused(QLatin1String(kUnknownShift));
    // group_days 1 marks a day holding the tail of the previous night's shift.
    const bool hasTail = q.value(1).toInt() == 1;
    const Shift shift{q.value(6).toTime(), q.value(7).toTime(), q.value(8).toString(),
                      q.value(9).toString()};
    if (mode == Mode::Main && hasTail)
        throw ScheduleRefused(QLatin1String(kHasTail));
    if (mode == Mode::Second) {
        if (!hasTail)
            throw ScheduleRefused(QLatin1String(kNoTail));
        // Only times of day are compared, and the start must be strictly later: with a tail ending
        // at 06:00, a 06:00 start is refused and 07:00 is accepted.
        if (!(q.value(2).toTime() < shift.start))
            throw ScheduleRefused(QLatin1String(kNotAfterTail));
    }
    return shift;
}

// Writes the day and what the shift leaves on the next day (or the next month's carry-over), in
// one statement of fixed fragments chosen by the kind of shift.
void ShiftAssignment::write(qint64 worker, const QDate &day, const Shift &shift, Mode mode)
{
    // On the last day the next day lies in the next month, so the tail goes to temp_sch instead of
    // a row of this month.
    const bool lastDay = day == IndividualSchedules::lastDayOf(day);
    const QDate next = day.addDays(1);
    QVariantMap values{{QStringLiteral("w"), worker},
                       {QStringLiteral("d"), day},
                       {QStringLiteral("n"), next},
                       {QStringLiteral("ds"), QDateTime(day, shift.start)}};
    const char *dayUpdate = nullptr;
    const char *nextWrite = nullptr;
    // Equal times count as night, so 08:00–08:00 is a 24-hour shift ending on the next day.
    if (!isNight(shift.start, shift.end)) {
        values.insert(QStringLiteral("de"), QDateTime(day, shift.end));
        values.insert(QStringLiteral("both"),
                      shift.startText + QStringLiteral(" - ") + shift.endText);
        dayUpdate = mode == Mode::Main ? kDayShiftMain : kDayShiftSecond;
        nextWrite = lastDay ? kCancelCarryOver : kDetachTail;
    } else {
        values.insert(QStringLiteral("st"), shift.startText);
        values.insert(QStringLiteral("et"), shift.endText);
        values.insert(QStringLiteral("ne"), QDateTime(next, shift.end));
        dayUpdate = mode == Mode::Main ? kNightMain : kNightSecond;
        nextWrite = lastDay ? kCarryOver : kTail;
        // Only the carry-over stores its credit here; tails within the month are credited by
        // recredit. For 20:00–04:00 the result is 4 <= 4, which credits the next day (credit 1).
        if (lastDay) {
            const bool nextCredited =
                hoursBeforeMidnight(shift.start) <= hoursAfterMidnight(shift.end);
            values.insert(QStringLiteral("credit"), nextCredited ? 1 : 0);
        }
    }
    // PostgreSQL runs data-modifying CTEs even when the final SELECT does not reference them, so
    // both writes happen in one statement. A next-day row that is not there is simply not updated.
    m_con.exec(QStringLiteral("WITH day AS (UPDATE indevidual_schedule SET ") +
                   QLatin1String(dayUpdate) +
                   QStringLiteral(" WHERE jo_employeeid = :w AND date_start = CAST(:d AS date) "
                                  "RETURNING 1), next AS (") +
                   QLatin1String(nextWrite) + QStringLiteral(" RETURNING 1) SELECT 1"),
               values);
}

ShiftAssignment::Result ShiftAssignment::recredit(qint64 worker, const QDate &day)
{
    // Runs after write in the same transaction, so it reads the shifts just written.
    return resultOf(m_con.exec(recreditStatement(),
                               {{QStringLiteral("w"), worker}, {QStringLiteral("d"), day}}));
}

ShiftAssignment::Result ShiftAssignment::pick(qint64 worker, const QDate &day, qint64 duty_schid,
                                              Mode mode)
{
    // The lock is taken before the check, so the check row still holds when write runs. A refusal
    // thrown by checkPick leaves the lambda before anything is written.
    return m_con.transact([&] {
        lockAdvisory(m_con, AdvisoryLock::workerKey(worker));
        const Shift shift = checkPick(worker, day, duty_schid, mode);
        write(worker, day, shift, mode);
        return recredit(worker, day);
    });
}

// Only day D is cleared. A tail that its night shift left on the next day stays there.
ShiftAssignment::Result ShiftAssignment::reset(qint64 worker, const QDate &day)
{
    // A day with work_days 0 gets back its generated weekend or holiday text, as the month
    // generation wrote it.
    const QString generated = ScheduleSql::generatedText(QStringLiteral("s.date_start"));
    const QString text =
        QStringLiteral(
            "WITH r AS (UPDATE indevidual_schedule AS s SET date_starts = NULL, date_end = NULL, "
            "display_sch = CASE WHEN s.work_days <> 0 THEN '- - : - -' ELSE %1 END, date_start1 "
            "= NULL, date_end1 = NULL, display_sch1 = '- - : - -', group_days = 0, "
            "final_workdays = 0 WHERE s.jo_employeeid = :w AND s.date_start = CAST(:d AS date) "
            "RETURNING s.*) SELECT %2, to_char((SELECT count(*) FROM indevidual_schedule WHERE "
            "jo_employeeid = :w AND final_workdays = 1 AND date_start IS DISTINCT FROM CAST(:d AS "
            "date)), '00') FROM r")
            .arg(generated, DaySlot::columns(QStringLiteral("r")));
    // One map serves both the check and the reset. f and l bound the month for the test for day
    // rows in dtr_final.
    const QVariantMap values{{QStringLiteral("w"), worker},
                             {QStringLiteral("d"), day},
                             {QStringLiteral("f"), IndividualSchedules::monthOf(day)},
                             {QStringLiteral("l"), IndividualSchedules::lastDayOf(day)}};
    return m_con.transact([&] {
        lockAdvisory(m_con, AdvisoryLock::workerKey(worker));
        QSqlQuery q = m_con.exec(
            QStringLiteral("SELECT s.group_days, EXISTS (SELECT 1 FROM dtr_final WHERE "
                           "jo_employeeid = :w AND date_start >= CAST(:f AS date) AND date_start "
                           "<= CAST(:l AS date)) FROM (SELECT 1) AS one LEFT JOIN "
                           "indevidual_schedule AS s ON s.jo_employeeid = :w AND s.date_start = "
                           "CAST(:d AS date)"),
            values);
        q.next();
        if (q.value(0).isNull())
            throw ScheduleRefused(QLatin1String(ScheduleRefused::kChangedElsewhere));
        if (q.value(1).toBool())
            throw ScheduleRefused(QLatin1String(ScheduleRefused::kDtrExists));
        // Clearing day 1 would drop the tail carried in from the previous month, so it is refused.
        if (day.day() == 1 && q.value(0).toInt() == 1)
            throw ScheduleRefused(QLatin1String(kCarriedTail));
        // Day D is left out of the table count because the outer query still sees its old credit.
        // Its new credit, 0, comes from r.
        return resultOf(m_con.exec(text, values));
    });
}
