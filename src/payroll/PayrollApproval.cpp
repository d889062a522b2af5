/*
 * Approves a payroll with one conditional UPDATE, whose RETURNING row reports success.
 */
#include "payroll/PayrollApproval.h"

#include "db/DataCon.h"
#include "payroll/PayrollSql.h"

#include <QSqlQuery>

bool PayrollApproval::approve(qint64 payroll_listids)
{
    QSqlQuery q = m_con.exec(
        QStringLiteral("Update payroll_listid set status_pay = 1 where payroll_listids = :id AND "
                       "status_pay = 0 AND EXISTS (SELECT 1 FROM payroll_listemp WHERE "
                       "payroll_listemp.payroll_listids = payroll_listid.payroll_listids) "
                       "RETURNING 1"),
        PayrollSql::values({{"id", payroll_listids}}));
    // No row comes back when the payroll is missing, is not at status 0, or has no members.
    return q.next();
}
