/*
 * Gives a month of day rows to contract workers who have none in it yet. prepare counts the
 * month's working days and the candidate workers for the screen. generate lists the same
 * candidates inside one transaction under the month's advisory lock and inserts their rows in at
 * most kBatches set-based statements, reporting progress after each. Both build :f and :l through
 * monthValues, so every query sees the same range. A worker's existing row for a day is left as it
 * is.
 */
#include "dtr/DtrGenerator.h"

#include "db/AdvisoryLock.h"
#include "db/DataCon.h"
#include "dtr/DtrSql.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

// Workers whose contract has a monthly step (from cdate_from) inside the month and who have no
// day row in it. The date-range test comes first, so only lines overlapping the month are
// stepped through.
const char kCandidates[] =
    "FROM contract_services c WHERE c.jo_employeeid IS NOT NULL AND c.cdate_from < CAST(:l AS "
    "date) + 1 AND c.cdate_to >= CAST(:f AS date) AND EXISTS (SELECT 1 FROM "
    "generate_series(c.cdate_from, c.cdate_to, interval '1 month') AS g(s) WHERE s >= CAST(:f "
    "AS date) AND s < CAST(:l AS date) + 1) AND NOT EXISTS (SELECT 1 FROM dtr_final d WHERE "
    "d.jo_employeeid = c.jo_employeeid AND d.date_start >= CAST(:f AS date) AND d.date_start "
    "<= CAST(:l AS date))";

// Weekends and Monday-to-Friday holidays are not scheduled; a working day is 8-12 and 1-5,
// with recorded times drawn a few minutes around it (arrivals before, departures after).
const char kInsert[] =
    "INSERT INTO dtr_final(jo_employeeid, date_start, dayss, date_starts, date_end, "
    "date_start1, date_end1, date_startsfinal, date_endfinal, date_start1final, date_end1final, "
    "work_days, final_sch, final_workdays, display_sch, display_sch1) SELECT w.id, t.d::date, "
    "EXTRACT(day FROM t.d), CASE WHEN t.off THEN NULL ELSE t.d + time '08:00' END, CASE WHEN "
    "t.off THEN NULL ELSE t.d + time '12:00' END, CASE WHEN t.off THEN NULL ELSE t.d + time "
    "'13:00' END, CASE WHEN t.off THEN NULL ELSE t.d + time '17:00' END, CASE WHEN t.off THEN "
    "NULL ELSE t.d + time '08:00' - random() * interval '30 minutes' END, CASE WHEN t.off THEN "
    "NULL ELSE t.d + time '12:00' + random() * interval '10 minutes' END, CASE WHEN t.off THEN "
    "NULL ELSE t.d + time '13:00' - random() * interval '35 minutes' END, CASE WHEN t.off THEN "
    "NULL ELSE t.d + time '17:00' + random() * interval '15 minutes' END, CASE WHEN t.off THEN "
    "0 ELSE 1 END, CASE WHEN t.off THEN 0 ELSE 1 END, CASE WHEN t.off THEN 0 ELSE 1 END, CASE "
    "WHEN t.weekend AND t.hol THEN rtrim(to_char(t.d, 'Day')) || '/Holiday' WHEN t.weekend THEN "
    "to_char(t.d, 'Day') WHEN t.hol THEN 'Holiday' ELSE '08:00 AM - 12:00 PM' END, CASE WHEN "
    "t.off THEN '- - : - -' ELSE '01:00 PM - 05:00 PM' END FROM unnest(CAST(:ids AS bigint[])) "
    "AS w(id) CROSS JOIN (SELECT d, weekend, hol, weekend OR hol AS off FROM (SELECT d, "
    "EXTRACT(dow FROM d) IN (0,6) AS weekend, EXISTS (SELECT 1 FROM holidays_list h WHERE "
    "h.holiday_date >= d AND h.holiday_date < d + interval '1 day') AS hol FROM "
    "generate_series(CAST(:f AS date)::timestamp, CAST(:l AS date)::timestamp, interval '1 "
    "day') AS g(d)) AS s) AS t ON CONFLICT (jo_employeeid, date_start) DO NOTHING";

// f is the month's first day and l its last, found as the first of the next month less one day. A
// 31-day month gives the 31st; February gives its 28th or 29th.
QVariantMap monthValues(const QDate &first)
{
    return {{QStringLiteral("f"), first}, {QStringLiteral("l"), first.addMonths(1).addDays(-1)}};
}

} // namespace

QString DtrGenerator::batchInsert()
{
    return QLatin1String(kInsert);
}

GeneratorMonth DtrGenerator::prepare(const QDate &month)
{
    GeneratorMonth m;
    // Any day of the month is normalised to its first, so every day of one month gives the same
    // range.
    m.fulldate = QDate(month.year(), month.month(), 1);
    m.mydate1 = m.fulldate.addMonths(1).addDays(-1);
    QVariantMap values = monthValues(m.fulldate);
    // The 15th and the 16th are bound as :m and :s for the working-days select.
    values.insert(QStringLiteral("m"), m.fulldate.addDays(14));
    values.insert(QStringLiteral("s"), m.fulldate.addDays(15));
    // One row answers both figures: the working-days select, with the candidate count appended as
    // one more column. That column is read at index 3.
    QSqlQuery q = m_con.exec(DtrSql::workingDays() +
                                 QStringLiteral(", (SELECT count(DISTINCT c.jo_employeeid) ") +
                                 QLatin1String(kCandidates) + QLatin1Char(')'),
                             values);
    q.next();
    m.work_setdays1 = q.value(0).toInt();
    m.totalgen = q.value(3).toInt();
    return m;
}

GeneratorResult DtrGenerator::generate(const QDate &month,
                                       const std::function<void(int, int)> &progress)
{
    const QDate first(month.year(), month.month(), 1);
    const QVariantMap values = monthValues(first);
    return m_con.transact([&] {
        // The lock is taken before the candidates are listed. A schedule commit of the same month
        // then either waits for this transaction or has already written its rows, and its worker
        // fails the NOT EXISTS test.
        lockAdvisory(m_con, AdvisoryLock::monthKey(first));
        // Sorted by id, so each batch is a contiguous slice of the sorted ids.
        QSqlQuery list = m_con.exec(QStringLiteral("SELECT DISTINCT c.jo_employeeid ") +
                                        QLatin1String(kCandidates) + QStringLiteral(" ORDER BY 1"),
                                    values);
        QStringList ids;
        while (list.next())
            ids.append(list.value(0).toString());
        GeneratorResult result;
        const int total = int(ids.size());
        // The ceiling of total over kBatches, at least 1. 20 workers give batches of 4, hence five
        // batches. 7 workers give batches of 2, reported as 2, 4, 6 and 7 done. No workers means
        // no batch and an empty result.
        const int size = std::max(1, (total + kBatches - 1) / kBatches);
        for (int at = 0; at < total; at += size) {
            QVariantMap batch = values;
            // The ids go in as an array literal such as {3,5,9}, which the insert casts to
            // bigint[].
            batch.insert(QStringLiteral("ids"), QStringLiteral("{") +
                                                    ids.mid(at, size).join(QLatin1Char(',')) +
                                                    QStringLiteral("}"));
            // Each batch inserts every day of the month for each of its workers. ON CONFLICT DO
            // NOTHING skips a (worker, day) pair already present, so rows counts only the rows
            // actually written.
            result.rows += m_con.exec(batchInsert(), batch).numRowsAffected();
            // Workers done so far, capped at total for a short last batch.
            result.workers = std::min(total, at + size);
            if (progress)
                progress(result.workers, total);
        }
        return result;
    });
}
