/*
 * Builds the text keys for worker, DTR and month locks and takes any list of such keys with one
 * SELECT of transaction-scoped PostgreSQL advisory locks. The single-key overload wraps the list
 * form.
 */
#include "db/AdvisoryLock.h"

#include "db/DataCon.h"

#include <stdexcept>

QString AdvisoryLock::workerKey(qint64 workerId)
{
    // Worker 42 gives "worker.42".
    return QStringLiteral("worker.%1").arg(workerId);
}

QString AdvisoryLock::dtrKey(qint64 workerId, const QDate &month)
{
    // Only the year and month of the date go into the key, so every day of one month gives the
    // same key.
    return QStringLiteral("dtr.%1.%2").arg(workerId).arg(month.toString(QStringLiteral("yyyy-MM")));
}

QString AdvisoryLock::monthKey(const QDate &month)
{
    return QStringLiteral("month.") + month.toString(QStringLiteral("yyyy-MM"));
}

void lockAdvisory(TDataCon &con, const QList<AdvisoryLock> &locks)
{
    // This is checked before the empty-list return, so a call outside a transaction throws even
    // when it has no locks to take.
    if (!con.inTransaction())
        throw std::logic_error("advisory locks are held until the transaction ends: take them "
                               "inside one");
    if (locks.isEmpty())
        return;
    // The text holds only fixed fragments; the keys are bound.
    QString sql = QStringLiteral("SELECT ");
    QVariantMap values;
    for (int i = 0; i < locks.size(); ++i) {
        const QString name = QStringLiteral("k%1").arg(i);
        if (i > 0)
            sql += QLatin1Char(',');
        sql += locks.at(i).mode == LockMode::Shared ? QStringLiteral("pg_advisory_xact_lock_shared")
                                                    : QStringLiteral("pg_advisory_xact_lock");
        // The "talvoro." prefix is joined on the server before hashing, giving the key form that
        // the header lists.
        sql += QStringLiteral("(hashtextextended('talvoro.' || CAST(:%1 AS text), 0))").arg(name);
        values.insert(name, locks.at(i).key);
    }
    con.exec(sql, values);
}

void lockAdvisory(TDataCon &con, const QString &key, LockMode mode)
{
    lockAdvisory(con, QList<AdvisoryLock>{{key, mode}});
}
