/*
 * Writes one clock's attendance records into zkteco_punches in a single statement and counts that
 * clock's punches. store turns the records into four parallel array texts, drops any record whose
 * user id is not a positive number or whose time is invalid, and lets the database unnest the
 * arrays side by side into rows. Rows that already exist are skipped by ON CONFLICT, so the
 * reported count covers new rows only.
 */
#include "devices/PunchStore.h"

#include "db/DataCon.h"

#include <QSqlQuery>

namespace {

// PostgreSQL array text of plain numbers or quoted moments: {1,2,3} / {"2026-01-02 08:00:00"}.
QString arrayText(const QStringList &items)
{
    // Items are joined as given: store passes times already quoted and numbers bare.
    return QLatin1Char('{') + items.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace

PunchStore::Result PunchStore::store(qint64 zkteco_deviceid,
                                     const QList<ClockProtocol::AttendanceRecord> &records)
{
    Result result;
    result.read = int(records.size());
    QStringList users, times, statuses, types;
    for (const ClockProtocol::AttendanceRecord &r : records) {
        bool ok = false;
        const qint64 user = r.userId.toLongLong(&ok);
        // A skipped record is left out of all four lists at once, which keeps them aligned, since
        // unnest pairs them by position.
        if (!ok || user <= 0 || !r.time.isValid()) {
            ++result.skipped;
            continue;
        }
        users.append(QString::number(user));
        times.append(QLatin1Char('"') + r.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                     QLatin1Char('"'));
        statuses.append(QString::number(r.status));
        types.append(QString::number(r.punch));
    }
    // With no valid record no statement runs, and stored stays 0.
    if (users.isEmpty())
        return result;
    // All rows in one statement: 50,000 punches are one round trip, not 50,000. The arrays
    // are bound as text values, never spliced into the statement.
    QSqlQuery q = m_con.exec(
        QStringLiteral(
            "WITH added AS (INSERT INTO zkteco_punches(zkteco_deviceid, bio_userid, punch_time, "
            "punch_status, punch_type) SELECT :device, u, t, s, p FROM unnest(CAST(:users AS "
            "bigint[]), CAST(:times AS timestamp[]), CAST(:statuses AS integer[]), CAST(:types "
            "AS integer[])) AS r(u, t, s, p) ON CONFLICT DO NOTHING RETURNING 1) SELECT count(*) "
            "FROM added"),
        {{QStringLiteral("device"), zkteco_deviceid},
         {QStringLiteral("users"), arrayText(users)},
         {QStringLiteral("times"), arrayText(times)},
         {QStringLiteral("statuses"), arrayText(statuses)},
         {QStringLiteral("types"), arrayText(types)}});
    // stored can be less than read minus skipped. For example, 10 read, 2 skipped and 5 already
    // present gives stored 3.
    if (q.next())
        result.stored = q.value(0).toInt();
    return result;
}

int PunchStore::count(qint64 zkteco_deviceid)
{
    QSqlQuery q = m_con.exec(
        QStringLiteral("SELECT count(*) FROM zkteco_punches WHERE zkteco_deviceid = :id"),
        {{QStringLiteral("id"), zkteco_deviceid}});
    // A failed query yields 0 instead of a count.
    return q.next() ? q.value(0).toInt() : 0;
}
