/*
 * Builds the PostgreSQL texts of the DTR computation. Only fragments picked in code are spliced
 * in, and every value stays a named :parameter for the caller to bind. One working-day expression
 * is reused for the month and its two halves. A correction's kind and event choose the SET list
 * that monthFacts runs inside its first CTE, so one statement both changes a day and reads the
 * month's sums. savePeriod claims a period's days and writes its pending dtr_payroll record,
 * finishFacts checks that record's version, and finishWrite marks the claimed days with the
 * record's id.
 */
#include "dtr/DtrSql.h"

namespace DtrSql {

namespace {

// Working days from a to b: the span's days less its Saturdays and Sundays less every
// holiday row on a Monday to Friday (two rows on one date take two days off, as the payroll
// office counts them).
QString workingDaysBetween(const char *a, const char *b)
{
    // Only the parameter's name is spliced in: "f" gives CAST(:f AS date), and the date itself
    // stays bound. %1 and %2 occur several times in the template, and arg replaces every
    // occurrence.
    const QString from = QStringLiteral("CAST(:%1 AS date)").arg(QLatin1String(a));
    const QString to = QStringLiteral("CAST(:%1 AS date)").arg(QLatin1String(b));
    // Example: Mon 3rd to Sun 9th with one Wednesday holiday gives 7 days, less 2 weekend days,
    // less 1, which is 4. A Saturday holiday is left out of the third term because the weekend
    // count already holds it.
    return QStringLiteral(
               "((%2 - %1 + 1) - (SELECT count(*) FROM generate_series(%1::timestamp, "
               "%2::timestamp, interval '1 day') AS g(x) WHERE EXTRACT(dow FROM x) IN (0,6)) - "
               "(SELECT count(*) FROM holidays_list WHERE holiday_date >= %1 AND holiday_date < "
               "%2 + 1 AND EXTRACT(dow FROM holiday_date) NOT IN (0,6)))::integer")
        .arg(from, to);
}

// Indexes by the Event's value, so both arrays must follow MorningIn, MorningOut, AfternoonIn,
// AfternoonOut; MorningOut (1) gives date_endfinal here and date_end below.
const char *finalColumn(DayChange::Event e)
{
    static const char *names[] = {"date_startsfinal", "date_endfinal", "date_start1final",
                                  "date_end1final"};
    return names[int(e)];
}

const char *scheduleColumn(DayChange::Event e)
{
    static const char *names[] = {"date_starts", "date_end", "date_start1", "date_end1"};
    return names[int(e)];
}

// A picked time against the schedule, to the minute on the 24-hour clock: an arrival is late
// by the minutes after the schedule, a departure early by the minutes before it.
QString timeChange(DayChange::Event e)
{
    // Numbers the events 1 to 4 for the tardy_data1..4 columns: MorningIn writes tardy_data1 and
    // AfternoonOut writes tardy_data4.
    const int n = int(e) + 1;
    const bool arrival = e == DayChange::Event::MorningIn || e == DayChange::Event::AfternoonIn;
    const QString s =
        QStringLiteral("date_trunc('minute', %1)").arg(QLatin1String(scheduleColumn(e)));
    // GREATEST below turns early arrivals and late departures into 0, and coalesce turns a missing
    // schedule into 0. Example: MorningIn scheduled 08:00 with :hm 08:17 gives 17; MorningOut
    // scheduled 12:00 with :hm 11:50 gives 10.
    const QString diff = arrival ? QStringLiteral("CAST(:hm AS time) - %1::time").arg(s)
                                 : QStringLiteral("%1::time - CAST(:hm AS time)").arg(s);
    const QString minutes =
        QStringLiteral("coalesce(GREATEST(0, EXTRACT(EPOCH FROM (%1)) / 60), 0)").arg(diff);
    // tardy_data becomes the new slot's minutes plus the other three slots. Each right-hand side
    // of an UPDATE reads the row's old values, so those three are their stored figures, e.g. 17 +
    // 0 + 5 + 0 = 22.
    QString others;
    for (int i = 1; i <= 4; ++i) {
        if (i != n)
            others += QStringLiteral(" + tardy_data%1").arg(i);
    }
    // The time lies on the scheduled event's own date (a night shift ends the next day).
    return QStringLiteral("%1 = coalesce(%2::date, date_start) + CAST(:hm AS time), "
                          "tardy_data%3 = %4, tardy_data = %4%5")
        .arg(QLatin1String(finalColumn(e)), QLatin1String(scheduleColumn(e)))
        .arg(n)
        .arg(minutes, others);
}

// Absent and Off keep the day's text in temp_sch for "Present"; a day already absent or off
// keeps the text saved first, so that no second click loses it.
const char kClearDay[] =
    "date_startsfinal = NULL, date_endfinal = NULL, date_start1final = NULL, date_end1final = "
    "NULL, tardy_data = 0, tardy_data1 = 0, tardy_data2 = 0, tardy_data3 = 0, tardy_data4 = 0, "
    "final_workdays = 0, temp_sch = CASE WHEN temp_sch IS NOT NULL AND final_workdays = 0 AND "
    "(absent_data = 1 OR display_sch = '- - : - -') THEN temp_sch ELSE display_sch END, ";

// Fresh times a few minutes around the schedule, as the day rows are first written.
const char kPresent[] =
    "date_startsfinal = date_starts - random() * interval '30 minutes', date_endfinal = date_end "
    "+ random() * interval '10 minutes', date_start1final = date_start1 - random() * interval "
    "'35 minutes', date_end1final = date_end1 + random() * interval '15 minutes', absent_data = "
    "0, final_workdays = 1, display_sch = coalesce(temp_sch, display_sch)";

// Absent and Off first clear the day through kClearDay, whose trailing ", " lets their own
// assignments follow. The CASE in kClearDay reads the old row, so a day made Absent and then Off
// still has absent_data = 1 and keeps its first saved copy.
QString changeSet(const DayChange &c)
{
    switch (c.kind) {
    case DayChange::Kind::Time:
        return timeChange(c.event);
    case DayChange::Kind::Absent:
        return QLatin1String(kClearDay) + QStringLiteral("absent_data = 1, display_sch = 'Absent'");
    case DayChange::Kind::Off:
        return QLatin1String(kClearDay) +
               QStringLiteral("absent_data = 0, display_sch = '- - : - -'");
    case DayChange::Kind::Present:
        break;
    }
    return QLatin1String(kPresent);
}

} // namespace

// One row of three integers in this order: the whole month (:f to :l), the first half (:f to :m)
// and the second half (:s to :l).
QString workingDays()
{
    return QStringLiteral("SELECT %1, %2, %3")
        .arg(workingDaysBetween("f", "l"), workingDaysBetween("f", "m"),
             workingDaysBetween("s", "l"));
}

// Without a change, chg is a SELECT of the same five columns that yields no rows, so the statement
// keeps one shape and its last column is 0. With a change, that column is 1 only when the day
// exists and is still -1.
QString monthFacts(const DayChange *change)
{
    // Only the shown period's days (-1) can be corrected; finished days are read-only.
    const QString chg =
        change ? QStringLiteral("UPDATE dtr_final SET %1 WHERE jo_employeeid = :w AND "
                                "date_start = CAST(:day AS date) AND dtr_data = -1 RETURNING "
                                "dayss, dtr_data, final_workdays, absent_data, tardy_data")
                     .arg(changeSet(*change))
               : QStringLiteral("SELECT dayss, dtr_data, final_workdays, absent_data, tardy_data "
                                "FROM dtr_final WHERE false");
    // Every part of a WITH statement sees the table as it was before chg ran, so d drops the
    // changed day by dayss and adds chg's RETURNING row in its place. rate takes the earliest
    // overlapping contract with a monthly step from cdate_from inside the month. Example: a
    // contract from Jan 20 to Mar 19 steps on Jan 20 and Feb 20, so it is picked for February but
    // not for March. pend is the lowest-id pending record (duplicate_id -1), with xmin as its
    // version.
    return QStringLiteral(
               "WITH chg AS (%1), d AS (SELECT dayss, dtr_data, final_workdays, absent_data, "
               "tardy_data FROM dtr_final WHERE jo_employeeid = :w AND date_start >= CAST(:f AS "
               "date) AND date_start <= CAST(:l AS date) AND dayss NOT IN (SELECT dayss FROM "
               "chg) UNION ALL SELECT * FROM chg), o AS (SELECT * FROM d WHERE dtr_data IN "
               "(0,-1)), rate AS (SELECT round(c.jo_rate::numeric, 2)::text AS r FROM "
               "contract_services c WHERE c.jo_employeeid = :w AND c.cdate_from < CAST(:l AS "
               "date) + 1 AND c.cdate_to >= CAST(:f AS date) AND EXISTS (SELECT 1 FROM "
               "generate_series(c.cdate_from, c.cdate_to, interval '1 month') AS g(s) WHERE s >= "
               "CAST(:f AS date) AND s < CAST(:l AS date) + 1) ORDER BY c.cdate_from, "
               "c.contract_servid LIMIT 1), pend AS (SELECT dtr_payrollid, xmin::text AS v, "
               "round(pag_ibig::numeric, 2)::text AS pi, round(sss::numeric, 2)::text AS ss, "
               "round(medicare::numeric, 2)::text AS me FROM dtr_payroll WHERE jo_employeeid = "
               ":w AND duplicate_id = -1 AND date_pay >= CAST(:f AS date) AND date_pay < "
               "CAST(:l AS date) + 1 ORDER BY dtr_payrollid LIMIT 1), fin AS (SELECT modes, "
               "payroll_status FROM dtr_payroll WHERE jo_employeeid = :w AND duplicate_id <> -1 "
               "AND payroll_status <> -1 AND date_pay >= CAST(:f AS date) AND date_pay < "
               "CAST(:l AS date) + 1) SELECT (SELECT modess FROM payroll_settings WHERE "
               "payroll_setid = 1), (SELECT r FROM rate), (SELECT reg_bir FROM jo_emplyee WHERE "
               "jo_employeeid = :w), (SELECT coalesce(sum(absent_data), 0)::integer FROM d), "
               "(SELECT count(*) FROM o), (SELECT min(dayss) FROM o), (SELECT count(*) FILTER "
               "(WHERE final_workdays = 1 AND dayss <= 15) FROM o), (SELECT count(*) FILTER "
               "(WHERE final_workdays = 1 AND dayss >= 16) FROM o), (SELECT coalesce(sum("
               "absent_data) FILTER (WHERE dayss <= 15), 0)::integer FROM o), (SELECT coalesce("
               "sum(absent_data) FILTER (WHERE dayss >= 16), 0)::integer FROM o), (SELECT "
               "coalesce(sum(tardy_data) FILTER (WHERE dayss <= 15), 0)::integer FROM o), "
               "(SELECT coalesce(sum(tardy_data) FILTER (WHERE dayss >= 16), 0)::integer FROM "
               "o), EXISTS (SELECT 1 FROM d WHERE dtr_data > 0 AND dayss <= 15), EXISTS (SELECT "
               "1 FROM d WHERE dtr_data > 0 AND dayss >= 16), (SELECT dtr_payrollid FROM pend), "
               "(SELECT v FROM pend), (SELECT pi FROM pend), (SELECT ss FROM pend), (SELECT me "
               "FROM pend), EXISTS (SELECT 1 FROM fin WHERE modes <> 0), EXISTS (SELECT 1 FROM "
               "fin WHERE modes = 1 AND payroll_status = 4), EXISTS (SELECT 1 FROM fin WHERE "
               "modes = 2 AND payroll_status = 4), (SELECT count(*) FROM chg)")
        .arg(chg);
}

QString savePeriod()
{
    // The SET list for an existing pending record; the insert below binds the same parameters.
    const char *figures =
        "tardy_deduc = CAST(:td AS double precision), pag_ibig = CAST(:pi AS double precision), "
        "sss = CAST(:ss AS double precision), medicare = CAST(:me AS double precision), modes = "
        ":m, total_deduc = CAST(:tt AS double precision), net_pay = CAST(:np AS double "
        "precision), gross_pay = CAST(:gp AS double precision), absents = :ab, rate_month = "
        "CAST(:rm AS double precision), rate_day = CAST(:rd AS double precision), bir_deduct = "
        "CAST(:bd AS double precision)";
    // claim sets the month's open days to -1 inside :a..:b and to 0 outside, touching only rows
    // whose value changes, so its count is the number of days moved; days with dtr_data > 0 stay
    // as they are. With :p set, upd rewrites that record only while it is still pending; with :p
    // null, ins adds a pending record dated :f. s holds one row, or none when :p is no longer
    // pending. The LEFT JOIN ON true repeats that row once per period day, and those days are read
    // as they were before claim.
    return QStringLiteral(
               "WITH claim AS (UPDATE dtr_final SET dtr_data = CASE WHEN dayss BETWEEN :a AND :b "
               "THEN -1 ELSE 0 END WHERE jo_employeeid = :w AND date_start >= CAST(:f AS date) "
               "AND date_start <= CAST(:l AS date) AND dtr_data IN (0,-1) AND dtr_data <> CASE "
               "WHEN dayss BETWEEN :a AND :b THEN -1 ELSE 0 END RETURNING 1), upd AS (UPDATE "
               "dtr_payroll SET %1 WHERE dtr_payrollid = CAST(:p AS bigint) AND duplicate_id = "
               "-1 RETURNING dtr_payrollid, xmin::text AS v), ins AS (INSERT INTO "
               "dtr_payroll(jo_employeeid, date_pay, tardy_deduc, pag_ibig, sss, medicare, "
               "duplicate_id, modes, total_deduc, net_pay, gross_pay, absents, rate_month, "
               "rate_day, bir_deduct) SELECT CAST(:w AS bigint), CAST(:f AS timestamp), CAST(:td "
               "AS double "
               "precision), CAST(:pi AS double precision), CAST(:ss AS double precision), "
               "CAST(:me AS double precision), -1, CAST(:m AS integer), CAST(:tt AS double "
               "precision), CAST(:np AS double precision), CAST(:gp AS double precision), "
               "CAST(:ab AS smallint), CAST(:rm AS double "
               "precision), CAST(:rd AS double precision), CAST(:bd AS double precision) WHERE "
               "CAST(:p AS bigint) IS NULL RETURNING dtr_payrollid, xmin::text AS v), s AS "
               "(SELECT * FROM upd UNION ALL SELECT * FROM ins) SELECT s.dtr_payrollid, s.v, "
               "(SELECT count(*) FROM claim), d.dayss, d.c1, d.c2, d.c3, d.c4, d.tardy_data, "
               "d.dtr_data FROM s LEFT JOIN (SELECT dayss, CASE WHEN date_startsfinal IS NULL "
               "THEN (CASE WHEN final_workdays = 1 THEN NULL ELSE display_sch END) ELSE "
               "to_char(date_startsfinal, 'hh:mi AM') END AS c1, to_char(date_endfinal, 'hh:mi "
               "AM') AS c2, to_char(date_start1final, 'hh:mi AM') AS c3, to_char(date_end1final, "
               "'hh:mi AM') AS c4, tardy_data, dtr_data FROM dtr_final WHERE jo_employeeid = :w "
               "AND date_start >= CAST(:f AS date) AND date_start <= CAST(:l AS date) AND dayss "
               "BETWEEN :a AND :b) AS d ON true ORDER BY d.dayss")
        .arg(QLatin1String(figures));
}

QString finishFacts()
{
    // The (SELECT 1) LEFT JOIN always gives one row. When the record is gone, no longer pending,
    // another worker's, or its xmin differs from :v, the p columns are null. The last column is
    // the earliest contract that starts in :f's year, overlaps the month and has a
    // contract_servids row.
    return QStringLiteral(
        "SELECT p.dtr_payrollid, p.xmin::text, p.modes, round(p.rate_month::numeric, 2)::text, "
        "round(p.net_pay::numeric, 2)::text, (SELECT c.contract_ids FROM contract_services c JOIN "
        "contract_servids s ON s.contract_ids = c.contract_ids WHERE c.jo_employeeid = :w AND "
        "c.cdate_from >= date_trunc('year', CAST(:f AS timestamp)) AND c.cdate_from < "
        "date_trunc('year', CAST(:f AS timestamp)) + interval '1 year' AND c.cdate_from < "
        "CAST(:l AS date) + 1 AND c.cdate_to >= CAST(:f AS date) ORDER BY c.cdate_from, "
        "c.contract_servid LIMIT 1) FROM (SELECT 1) AS one LEFT JOIN dtr_payroll p ON "
        "p.dtr_payrollid = CAST(:p AS bigint) AND p.duplicate_id = -1 AND p.jo_employeeid = :w "
        "AND p.xmin::text = :v");
}

QString finishWrite()
{
    QString marks;
    // A day inside :a..:b gets its mark, or '' when it has no claimed row; a day outside stays
    // NULL, since the CASE has no ELSE. With :a 16 and :b 31, as_17 is 'X' if day 17 was worked,
    // and as_3 is NULL.
    for (int n = 1; n <= 31; ++n) {
        marks += QStringLiteral(", as_%1 = CASE WHEN %1 BETWEEN :a AND :b THEN "
                                "coalesce(m.j->>'%1', '') END")
                     .arg(n);
    }
    QString returned;
    for (int n = 1; n <= 31; ++n)
        returned += QStringLiteral(", as_%1").arg(n);
    // days writes the record's id :p into the period's claimed days, and m folds them into one
    // JSON object from day number to 'X' or ''. m aggregates without GROUP BY, so it has one row
    // and the record update runs even when no day was claimed. duplicate_id = :p ends the record's
    // pending state.
    return QStringLiteral("WITH days AS (UPDATE dtr_final SET dtr_data = :p WHERE jo_employeeid "
                          "= :w AND date_start >= CAST(:f AS date) AND date_start <= CAST(:l AS "
                          "date) AND dtr_data = -1 RETURNING dayss, final_workdays), m AS "
                          "(SELECT jsonb_object_agg(dayss::text, CASE WHEN final_workdays = 1 "
                          "THEN 'X' ELSE '' END) AS j FROM days) UPDATE dtr_payroll SET "
                          "duplicate_id = :p, num_worked = :n, contract_ids = :c%1 FROM m "
                          "WHERE dtr_payrollid = :p RETURNING num_worked, contract_ids%2")
        .arg(marks, returned);
}

QString correctionDay()
{
    return QStringLiteral("SELECT date_starts, date_startsfinal, date_end, date_endfinal, "
                          "date_start1, date_start1final, date_end1, date_end1final, "
                          "absent_data, work_days, final_workdays, tardy_data, dtr_data FROM "
                          "dtr_final WHERE jo_employeeid = :w AND date_start = CAST(:day AS date)");
}

} // namespace DtrSql
