/*
 * Reads and writes the shift templates in duty_schedule through the shared TDataCon connection.
 * Times are stored as full timestamps built by moment(), but they are compared only as time of
 * day, formatted to the minute by minutes(), so seconds never count. save and update run inside a
 * transaction and take the "shifts" advisory lock before they re-run isDuplicate. update and
 * remove skip the row whose status_sche is 1, and they report success by whether RETURNING
 * produced a row.
 */
#include "schedules/ShiftTemplates.h"

#include "db/AdvisoryLock.h"
#include "db/DataCon.h"

#include <QDateTime>
#include <QSqlQuery>

namespace {

// Only the time of day is meaningful; the date part is the time boxes' own (1 January 2000).
QDateTime moment(const QTime &time)
{
    // Seconds and milliseconds are dropped: 08:30:45 is stored as 2000-01-01 08:30.
    return QDateTime(QDate(2000, 1, 1), QTime(time.hour(), time.minute()));
}

QString minutes(const QTime &time)
{
    // The value is bound as text and cast to time in SQL, so 17:05:59 is compared as "17:05".
    return time.toString(QStringLiteral("HH:mm"));
}

} // namespace

std::optional<std::pair<QTime, QTime>> ShiftTemplates::times(qint64 duty_schid)
{
    QSqlQuery q = m_con.exec(QStringLiteral("SELECT start_at::time,end_at::time from "
                                            "duty_schedule where duty_schid = :id"),
                             {{QStringLiteral("id"), duty_schid}});
    if (!q.next())
        return std::nullopt;
    return std::make_pair(q.value(0).toTime(), q.value(1).toTime());
}

bool ShiftTemplates::isDefault(qint64 duty_schid)
{
    return m_con
        .exec(QStringLiteral("SELECT 1 FROM duty_schedule WHERE duty_schid = :id AND status_sche "
                             "= 1"),
              {{QStringLiteral("id"), duty_schid}})
        .next();
}

bool ShiftTemplates::isDuplicate(const QTime &start, const QTime &end, std::optional<qint64> except)
{
    return m_con
        .exec(QStringLiteral("SELECT duty_schid from duty_schedule where start_at::time = "
                             "CAST(:s AS time) and end_at::time = CAST(:e AS time) and duty_schid "
                             "IS DISTINCT FROM CAST(:id AS bigint)"),
              {{QStringLiteral("s"), minutes(start)},
               {QStringLiteral("e"), minutes(end)},
               {QStringLiteral("id"),
                except ? QVariant(*except) : QVariant(QMetaType::fromType<qlonglong>())}})
        .next();
}

bool ShiftTemplates::save(const QTime &start, const QTime &end)
{
    return m_con.transact([&] {
        // The lock is taken before the check, so a second save or update asking for the same lock
        // waits until this transaction ends.
        lockAdvisory(m_con, QStringLiteral("shifts"));
        if (isDuplicate(start, end))
            return false;
        m_con.exec(QStringLiteral("Insert into duty_schedule(start_at,end_at) values(:s,:e)"),
                   {{QStringLiteral("s"), moment(start)}, {QStringLiteral("e"), moment(end)}});
        return true;
    });
}

bool ShiftTemplates::update(qint64 duty_schid, const QTime &start, const QTime &end)
{
    return m_con.transact([&] {
        lockAdvisory(m_con, QStringLiteral("shifts"));
        if (isDuplicate(start, end, duty_schid))
            return false;
        // False both when the id does not exist and when it names the default row, because neither
        // case returns a row.
        return m_con
            .exec(QStringLiteral("Update duty_schedule set start_at = :s, end_at = :e where "
                                 "duty_schid = :id AND status_sche IS DISTINCT FROM 1 RETURNING "
                                 "duty_schid"),
                  {{QStringLiteral("s"), moment(start)},
                   {QStringLiteral("e"), moment(end)},
                   {QStringLiteral("id"), duty_schid}})
            .next();
    });
}

// Runs without the lock or a transaction. It is false for an unknown id or for the default row.
bool ShiftTemplates::remove(qint64 duty_schid)
{
    return m_con
        .exec(QStringLiteral("Delete from duty_schedule where duty_schid = :id AND status_sche IS "
                             "DISTINCT FROM 1 RETURNING duty_schid"),
              {{QStringLiteral("id"), duty_schid}})
        .next();
}
