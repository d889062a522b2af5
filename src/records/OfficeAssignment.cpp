/*
 * Each call runs a single UPDATE on one jo_emplyee row to set or clear the worker's office or
 * actual office. A call with a non-positive key runs no SQL and returns false.
 */
#include "records/OfficeAssignment.h"

#include "db/DataCon.h"

#include <QSqlQuery>

bool OfficeAssignment::assignOffice(qint64 workerId, qint64 officeId)
{
    if (workerId <= 0 || officeId <= 0)
        return false;
    QSqlQuery q =
        m_con.exec(QStringLiteral("Update jo_emplyee set officeid = :officeid where "
                                  "jo_employeeid = :id"),
                   {{QStringLiteral("officeid"), officeId}, {QStringLiteral("id"), workerId}});
    // The result is false when no worker has this key, since no row is changed.
    return q.numRowsAffected() > 0;
}

bool OfficeAssignment::unassignOffice(qint64 workerId)
{
    if (workerId <= 0)
        return false;
    // The row is reset to 0, not NULL, because Emp_noAssignment lists unassigned workers by
    // officeid = 0.
    QSqlQuery q = m_con.exec(QStringLiteral("Update jo_emplyee set officeid = 0 where "
                                            "jo_employeeid = :id"),
                             {{QStringLiteral("id"), workerId}});
    return q.numRowsAffected() > 0;
}

bool OfficeAssignment::setActualOffice(qint64 workerId, qint64 actualOfficeId)
{
    if (workerId <= 0 || actualOfficeId <= 0)
        return false;
    QSqlQuery q =
        m_con.exec(QStringLiteral("Update jo_emplyee set actual_officeid = :actual "
                                  "where jo_employeeid = :id"),
                   {{QStringLiteral("actual"), actualOfficeId}, {QStringLiteral("id"), workerId}});
    return q.numRowsAffected() > 0;
}

bool OfficeAssignment::clearActualOffice(qint64 workerId)
{
    if (workerId <= 0)
        return false;
    // The column is set to NULL here, because Deployedofficelist finds workers without an actual
    // office by actual_officeid is null.
    QSqlQuery q = m_con.exec(QStringLiteral("Update jo_emplyee set actual_officeid = null where "
                                            "jo_employeeid = :id"),
                             {{QStringLiteral("id"), workerId}});
    return q.numRowsAffected() > 0;
}
