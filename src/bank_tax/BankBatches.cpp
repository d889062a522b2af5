#include "bank_tax/BankBatches.h"

#include "bank_tax/BankSql.h"
#include "core/MonthNames.h"
#include "db/DataCon.h"
#include "db/SqlText.h"

#include <QSqlQuery>

namespace {

const QString kNumbering = QStringLiteral("dbp_bath");

using SqlText::values;

} // namespace

QStringList BankBatches::payrollMonths()
{
    QSqlQuery q = m_con.exec(QStringLiteral(
        "SELECT ts.* FROM (SELECT DISTINCT to_char(payroll_condate,'Month') as date_month FROM "
        "payroll_listid where EXTRACT(year from payroll_condate) = EXTRACT(year from now())) as "
        "ts ORDER BY to_date(date_month, 'Month')"));
    QStringList months;
    while (q.next())
        months.append(q.value(0).toString().trimmed());
    return months;
}

QDate BankBatches::monthDate(const QString &monthName, int year)
{
    const int month = MonthNames::number(monthName);
    return month == 0 ? QDate() : QDate(year, month, 1);
}

// The count of batches made for this year's months + 1, as the office has always numbered
// them. A batch of an earlier year reused for this year is counted without its number being
// of this year, and a reused batch leaves the count, so the count alone can repeat a number
// (in January above all): the number is never below the highest of this year's plus one.
// Called under the numbering lock; the unique index on dbp_bathcont stands behind it.
QString BankBatches::allocateNumber(const QDate &month)
{
    QSqlQuery q = m_con.exec(
        QStringLiteral(
            "INSERT INTO dbp_bath(dbp_bathcont,created_dates,createfinal_dates) SELECT "
            "concat('DBP-PAYROLL-',to_char(now(),'yyyy'),'-',greatest((SELECT count(dbp_bathid) "
            "FROM dbp_bath WHERE EXTRACT(YEAR FROM created_dates) = EXTRACT(YEAR FROM NOW())), "
            "(SELECT coalesce(max(substring(dbp_bathcont from '^DBP-PAYROLL-[0-9]{4}-([0-9]{1,9})"
            "$')::bigint), 0) FROM dbp_bath WHERE dbp_bathcont LIKE concat('DBP-PAYROLL-',"
            "to_char(now(),'yyyy'),'-%')))+1), :month, now() RETURNING dbp_bathcont"),
        values({{"month", month.startOfDay()}}));
    q.next();
    return q.value(0).toString();
}

BankBatches::CreateResult BankBatches::create(const QDate &month)
{
    return m_con.transact([&] {
        CreateResult result;
        m_con.lockNumbering(kNumbering);
        // Read after the lock, so a batch another station has just made is seen (and reused
        // while it is still empty).
        QSqlQuery state = m_con.exec(
            QStringLiteral(
                "SELECT EXISTS (SELECT 1 FROM payroll_listid INNER JOIN payroll_listemp ON "
                "payroll_listid.payroll_listids = payroll_listemp.payroll_listids WHERE status_pay "
                "= 1 AND EXTRACT(year from payroll_condate) = EXTRACT(year from now()) AND "
                "EXTRACT(month from payroll_condate) = EXTRACT(month from :month::date)), EXISTS "
                "(SELECT dbp_bathid FROM dbp_bath WHERE EXTRACT(YEAR FROM created_dates) = "
                "EXTRACT(YEAR FROM NOW()))"),
            values({{"month", month}}));
        state.next();
        if (!state.value(0).toBool())
            return result;
        const bool batchThisYear = state.value(1).toBool();
        if (batchThisYear) {
            // NOT EXISTS rather than the older NOT IN, which finds nothing at all once a
            // payroll row without a batch key exists.
            QSqlQuery reuse = m_con.exec(
                QStringLiteral(
                    "UPDATE dbp_bath SET created_dates = :month, createfinal_dates = now() WHERE "
                    "dbp_bathid = (SELECT dbp_bathid FROM dbp_bath b WHERE NOT EXISTS (SELECT 1 "
                    "FROM dbp_bathlist WHERE dbp_bathlist.dbp_bathid = b.dbp_bathid) ORDER BY "
                    "dbp_bathid LIMIT 1) RETURNING dbp_bathcont"),
                values({{"month", month.startOfDay()}}));
            if (reuse.next()) {
                result.outcome = CreateOutcome::Reused;
                result.number = reuse.value(0).toString();
                return result;
            }
        }
        result.outcome = CreateOutcome::Created;
        result.number = allocateNumber(month);
        return result;
    });
}

BankBatches::AddOutcome BankBatches::addPayroll(const QString &batchNumber, qint64 payroll_listids)
{
    if (batchNumber.trimmed().isEmpty())
        return AddOutcome::NoBatch;
    return m_con.transact([&] {
        // The payroll row is held until the end: a second station adding it waits here and
        // then reads the status the first one wrote.
        QSqlQuery q = m_con.exec(
            QStringLiteral(
                "SELECT status_pay, EXISTS (SELECT 1 FROM dbp_bathlist WHERE payroll_listids = "
                ":id), (SELECT dbp_bathid FROM dbp_bath WHERE dbp_bathcont ILIKE :number LIMIT 1) "
                "FROM payroll_listid WHERE payroll_listids = :id FOR UPDATE OF payroll_listid"),
            values({{"id", payroll_listids}, {"number", SqlText::likeLiteral(batchNumber)}}));
        if (!q.next())
            return AddOutcome::NotApproved;
        if (q.value(2).isNull())
            return AddOutcome::NoBatch;
        if (q.value(1).toBool() || q.value(0).toInt() == 2)
            return AddOutcome::AlreadyInBatch;
        if (q.value(0).toInt() != 1)
            return AddOutcome::NotApproved;
        m_con.exec(QStringLiteral("WITH added AS (INSERT INTO dbp_bathlist(dbp_bathid,"
                                  "payroll_listids) VALUES (:batch, :id)) UPDATE payroll_listid "
                                  "SET status_pay = 2 WHERE payroll_listids = :id"),
                   values({{"batch", q.value(2).toLongLong()}, {"id", payroll_listids}}));
        return AddOutcome::Added;
    });
}

bool BankBatches::removePayroll(qint64 payroll_listids)
{
    return m_con.transact([&] {
        QSqlQuery q = m_con.exec(
            QStringLiteral("WITH removed AS (DELETE FROM dbp_bathlist WHERE payroll_listids = :id "
                           "RETURNING payroll_listids) UPDATE payroll_listid SET status_pay = 1 "
                           "WHERE payroll_listids IN (SELECT payroll_listids FROM removed) "
                           "RETURNING payroll_listids"),
            values({{"id", payroll_listids}}));
        return q.next();
    });
}

qint64 BankBatches::batchId(const QString &batchNumber)
{
    QSqlQuery q = m_con.exec(
        QStringLiteral("Select dbp_bathid from dbp_bath where dbp_bathcont ilike :number"),
        values({{"number", SqlText::likeLiteral(batchNumber)}}));
    return q.next() ? q.value(0).toLongLong() : 0;
}

QDate BankBatches::batchMonth(const QString &batchNumber)
{
    QSqlQuery q = m_con.exec(
        QStringLiteral("Select created_dates::date from dbp_bath where dbp_bathcont ilike :number"),
        values({{"number", SqlText::likeLiteral(batchNumber)}}));
    return q.next() ? q.value(0).toDate() : QDate();
}
