/*
 * Reads a contract's office, head of office and period for the plain payroll, and releases the
 * printed records by setting their payroll_status. Each method runs a single statement through
 * TDataCon::exec with named values. Missing rows come back as 0, an empty QChar or default structs
 * rather than as errors. release belongs after the document built from the same rows was printed
 * or saved.
 */
#include "payroll/PayrollByContract.h"

#include "db/DataCon.h"
#include "payroll/PayrollPeriod.h"
#include "payroll/PayrollSql.h"

#include <QSqlQuery>
#include <QStringList>

using PayrollSql::join;
using PayrollSql::values;

QString officeSlot(const QString &officename, const QString &shortname)
{
    // A 40-character name yields the short name instead; leading and trailing spaces are not
    // counted, but the returned name keeps them.
    return officename.trimmed().size() > 33 ? shortname : officename;
}

qint64 PayrollByContract::contractId(const QString &contract_cntrl)
{
    // ORDER BY with LIMIT 1 picks the lowest id when several contracts share the control number.
    QSqlQuery q = m_con.exec(QStringLiteral("SELECT contract_ids FROM contract_servids WHERE "
                                            "contract_cntrl = :c ORDER BY contract_ids LIMIT 1"),
                             values({{"c", contract_cntrl}}));
    return q.next() ? q.value(0).toLongLong() : 0;
}

PayrollByContract::Office PayrollByContract::office(qint64 contract_ids)
{
    QSqlQuery q = m_con.exec(
        QStringLiteral("SELECT office.officeid, officename, shortname FROM contract_servids "
                       "INNER JOIN office ON contract_servids.officeid = office.officeid WHERE "
                       "contract_ids = :c"),
        values({{"c", contract_ids}}));
    Office o;
    // With no match, officeid stays 0 and the names stay empty.
    if (q.next()) {
        o.officeid = q.value(0).toLongLong();
        o.officename = q.value(1).toString();
        o.shortname = q.value(2).toString();
        o.slot = officeSlot(o.officename, o.shortname);
    }
    return o;
}

QChar PayrollByContract::periodCode(qint64 contract_ids, const QDate &month, bool dbp)
{
    // The statement ends in "and", and PayrollSql::kAccountKind completes that condition; the
    // bound :dbp value is 1 or 0 from the bank choice.
    QSqlQuery q = m_con.exec(
        join({"SELECT count(*) FILTER (WHERE modes = 0), count(*) FILTER (WHERE modes = 1), "
              "count(*) FILTER (WHERE modes = 2) FROM dtr_payroll INNER JOIN jo_emplyee ON "
              "dtr_payroll.jo_employeeid = jo_emplyee.jo_employeeid WHERE date_pay = :dates and "
              "contract_ids = :value and payroll_status <> 4 and duplicate_id <> -1 and",
              PayrollSql::kAccountKind}),
        values({{"dates", month}, {"value", contract_ids}, {"dbp", dbp ? 1 : 0}}));
    // count(*) without GROUP BY still returns one row when nothing matches, so all-zero counts
    // reach PayrollPeriod::code.
    if (!q.next())
        return QChar();
    return PayrollPeriod::code(q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt());
}

int PayrollByContract::release(const QList<qint64> &dtr_payrollids, bool dbp)
{
    if (dtr_payrollids.isEmpty())
        return 0;
    // The ids travel as one array literal such as "{12,15}" and are cast to bigint[] in SQL, so
    // any number of records goes in one statement.
    QStringList keys;
    keys.reserve(dtr_payrollids.size());
    for (qint64 id : dtr_payrollids)
        keys.append(QString::number(id));
    // Rows at status 4 stay as they are, and counting the RETURNING rows gives how many changed: 3
    // ids with one at status 4 returns 2.
    QSqlQuery q = m_con.exec(
        QStringLiteral("WITH released AS (Update dtr_payroll set payroll_status = :code where "
                       "dtr_payrollid = ANY(CAST(:ids AS bigint[])) AND payroll_status <> 4 "
                       "RETURNING 1) SELECT count(*) FROM released"),
        values({{"code", dbp ? 1 : 2},
                {"ids", QStringLiteral("{%1}").arg(keys.join(QLatin1Char(',')))}}));
    return q.next() ? q.value(0).toInt() : 0;
}

PayrollByContract::OfficeHead PayrollByContract::officeHead(qint64 officeid)
{
    QSqlQuery q = m_con.exec(QStringLiteral("SELECT officename, shortname, head_fname, head_mname, "
                                            "head_lname, head_ext, head_postion, "
                                            "head_designation FROM office WHERE officeid = :id"),
                             values({{"id", officeid}}));
    OfficeHead h;
    // An unknown office leaves every field empty.
    if (q.next())
        h = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
             q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
             q.value(6).toString(), q.value(7).toString()};
    return h;
}

void PayrollByContract::updateOfficeHead(qint64 officeid, const OfficeHead &h)
{
    // Values are trimmed before they are written; officename itself is never written.
    m_con.exec(QStringLiteral("Update office set shortname = :s, head_fname = :f, head_mname = :m, "
                              "head_lname = :l, head_ext = :e, head_postion = :p, "
                              "head_designation = :d where officeid = :id"),
               values({{"s", h.shortname.trimmed()},
                       {"f", h.head_fname.trimmed()},
                       {"m", h.head_mname.trimmed()},
                       {"l", h.head_lname.trimmed()},
                       {"e", h.head_ext.trimmed()},
                       {"p", h.head_postion.trimmed()},
                       {"d", h.head_designation.trimmed()},
                       {"id", officeid}}));
}
