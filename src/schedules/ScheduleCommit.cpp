// The commit of a planned month ("DONE") and the reads of what it wrote.

#include "db/AdvisoryLock.h"
#include "db/DataCon.h"
#include "schedules/IndividualSchedules.h"
#include "schedules/ScheduleRefused.h"

#include <QSqlQuery>

namespace {

// A value in [0, 1): random() without a seed; with one, drawn from the seed, the day and the
// column, so that the same seed on the same plan gives the same times.
QString fraction(const char *column)
{
    // With a seed, the first 8 hex digits of the md5 of "seed.date.column" are read as a number
    // from 0 to 4294967295 and divided by 4294967296, so a digest starting "80000000" gives 0.5;
    // the date and column make each time of each day draw differently.
    return QStringLiteral("(CASE WHEN CAST(:seed AS bigint) IS NULL THEN random() ELSE ('x' || "
                          "substr(md5(CAST(:seed AS bigint)::text || '.' || date_start::text || "
                          "'.%1'), 1, 8))::bit(32)::bigint / 4294967296.0 END)")
        .arg(QLatin1String(column));
}

QString drawn(const char *column, const char *sign, const char *minutes)
{
    // Both %1 markers take the column name. A start of 08:00 with a fraction of 0.4 and 25 minutes
    // becomes 07:50; a null time stays null.
    return QStringLiteral("CASE WHEN %1 IS NOT NULL THEN %1::timestamp %2 (%3 * interval '%4 "
                          "minutes') ELSE NULL END")
        .arg(QLatin1String(column), QLatin1String(sign), fraction(column), QLatin1String(minutes));
}

// The last day still starts a night shift: a start without an end on that day.
const char kLastDayStartsNight[] =
    "EXISTS (SELECT 1 FROM indevidual_schedule WHERE jo_employeeid = :w AND date_start = "
    "CAST(:l AS date) AND ((date_starts IS NOT NULL AND date_end IS NULL) OR (date_start1 IS NOT "
    "NULL AND date_end1 IS NULL)))";

QString commitStatement()
{
    // ins copies every dated slot with its drawn times and skips any day that already has a row,
    // so its count can fall short of the month's length. carry settles next month's temp_sch row
    // unless it is already final: it stays pending and becomes final only when it was pending and
    // the last day still starts a night shift, otherwise both flags become 0.
    return QStringLiteral(
               "WITH ins AS (INSERT INTO dtr_final(jo_employeeid, date_start, date_starts, "
               "date_end, display_sch, date_start1, date_end1, display_sch1, dayss, work_days, "
               "group_days, final_workdays, date_startsfinal, date_endfinal, date_start1final, "
               "date_end1final) SELECT jo_employeeid, date_start, date_starts, date_end, "
               "display_sch, date_start1, date_end1, display_sch1, dayss, work_days, group_days, "
               "final_workdays, %1, %2, %3, %4 FROM indevidual_schedule WHERE jo_employeeid = :w "
               "AND date_start IS NOT NULL ORDER BY date_start ON CONFLICT (jo_employeeid, "
               "date_start) DO NOTHING RETURNING 1), carry AS (UPDATE temp_sch SET final_stat = "
               "CASE WHEN temp_status = 1 AND %5 THEN 1 ELSE 0 END, temp_status = CASE WHEN "
               "temp_status = 1 AND %5 THEN 1 ELSE 0 END WHERE jo_employeeid = :w AND date_start "
               "= CAST(:n AS date) AND final_stat IS DISTINCT FROM 1 RETURNING 1) SELECT (SELECT "
               "count(*) FROM ins), (SELECT count(*) FROM carry)")
        .arg(drawn("date_starts", "-", "25"), drawn("date_end", "+", "10"),
             drawn("date_start1", "-", "25"), drawn("date_end1", "+", "10"),
             QLatin1String(kLastDayStartsNight));
}

} // namespace

int IndividualSchedules::commit(qint64 worker, const QDate &month, std::optional<qint64> seed)
{
    // The normalised first day is both the month checked and the base of the next month's
    // carry-over date.
    const QDate first = monthOf(month);
    const QDate last = lastDayOf(first);
    const QVariantMap days{
        {QStringLiteral("w"), worker}, {QStringLiteral("f"), first}, {QStringLiteral("l"), last}};
    return m_con.transact([&] {
        // The worker's slots, then the month shared with other commits but not with the DTR
        // generator, which writes the same rows.
        lockAdvisory(m_con, {{AdvisoryLock::workerKey(worker), LockMode::Exclusive},
                             {AdvisoryLock::monthKey(first), LockMode::Shared}});
        // The first test refuses a month that already has day rows; the second refuses when slot 1
        // no longer holds this month's first day, meaning the slots were regenerated for another
        // month since this plan was loaded.
        QSqlQuery check = m_con.exec(
            QStringLiteral("SELECT EXISTS (SELECT 1 FROM dtr_final WHERE jo_employeeid = :w AND "
                           "date_start >= CAST(:f AS date) AND date_start <= CAST(:l AS date)), "
                           "EXISTS (SELECT 1 FROM indevidual_schedule WHERE jo_employeeid = :w "
                           "AND dayss = 1 AND date_start = CAST(:f AS date))"),
            days);
        check.next();
        if (check.value(0).toBool())
            throw ScheduleRefused(QLatin1String(ScheduleRefused::kDtrExists));
        if (!check.value(1).toBool())
            throw ScheduleRefused(QLatin1String(ScheduleRefused::kChangedElsewhere));
        QVariantMap values = days;
        // The carry-over row lives on the next month's first day: committing January gives 1
        // February.
        values.insert(QStringLiteral("n"), first.addMonths(1));
        // A typed null makes CAST(:seed AS bigint) null, so fraction() falls back to random().
        values.insert(QStringLiteral("seed"),
                      seed ? QVariant(*seed) : QVariant(QMetaType::fromType<qlonglong>()));
        QSqlQuery q = m_con.exec(commitStatement(), values);
        q.next();
        // Column 0 counts the day rows inserted; the carry-over count in column 1 is not used
        // here.
        const int written = q.value(0).toInt();
        // A day row already there means the DTR generator got to the month first: the whole
        // commit is given up (the transaction rolls back).
        if (written != first.daysInMonth())
            throw ScheduleRefused(QLatin1String(ScheduleRefused::kDtrExists));
        // Equal to the month's length here: 31 for January.
        return written;
    });
}

std::optional<CarryOver> IndividualSchedules::carryOver(qint64 worker, const QDate &nextMonth)
{
    QSqlQuery q = m_con.exec(
        QStringLiteral("SELECT date_start, date_end, display_sch, temp_status, final_stat, "
                       "final_workdays FROM temp_sch WHERE jo_employeeid = :w AND date_start = "
                       "CAST(:n AS date)"),
        {{QStringLiteral("w"), worker}, {QStringLiteral("n"), monthOf(nextMonth)}});
    // A missing row gives no carry-over, as opposed to a row with both flags at 0.
    if (!q.next())
        return std::nullopt;
    return CarryOver{q.value(0).toDate(), q.value(1).toDateTime(), q.value(2).toString(),
                     q.value(3).toInt(),  q.value(4).toInt(),      q.value(5).toInt()};
}

QList<CommittedDay> IndividualSchedules::committedDays(qint64 worker, const QDate &month)
{
    QSqlQuery q = m_con.exec(
        QStringLiteral("SELECT ") + QLatin1String(DaySlot::kColumns) +
            QStringLiteral(", date_startsfinal, date_endfinal, date_start1final, date_end1final, "
                           "to_char(date_startsfinal, 'YYYY-MM-DD HH24:MI:SS.US'), "
                           "to_char(date_endfinal, 'YYYY-MM-DD HH24:MI:SS.US'), "
                           "to_char(date_start1final, 'YYYY-MM-DD HH24:MI:SS.US'), "
                           "to_char(date_end1final, 'YYYY-MM-DD HH24:MI:SS.US') FROM dtr_final "
                           "WHERE jo_employeeid = :w AND date_start >= CAST(:f AS "
                           "date) AND date_start <= CAST(:l AS date) ORDER BY date_start"),
        {{QStringLiteral("w"), worker},
         {QStringLiteral("f"), monthOf(month)},
         {QStringLiteral("l"), lastDayOf(month)}});
    QList<CommittedDay> days;
    // The eleven kColumns come first, so the four final times sit at 11 to 14 and their
    // microsecond texts at 15 to 18; to_char of a null is null, which toString() turns into an
    // empty text.
    const int base = 11;
    while (q.next()) {
        days.append(CommittedDay{DaySlot::fromQuery(q),
                                 q.value(base).toDateTime(),
                                 q.value(base + 1).toDateTime(),
                                 q.value(base + 2).toDateTime(),
                                 q.value(base + 3).toDateTime(),
                                 {q.value(base + 4).toString(), q.value(base + 5).toString(),
                                  q.value(base + 6).toString(), q.value(base + 7).toString()}});
    }
    return days;
}
