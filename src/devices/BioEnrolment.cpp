/*
 * Handles workers' time-clock numbers on jo_emplyee: a check for another holder, a proposal for
 * the next number, and an update that repeats the check under a lock inside a transaction.
 */
#include "devices/BioEnrolment.h"

#include "db/DataCon.h"
#include "db/SqlText.h"

#include <QSqlQuery>

bool BioEnrolment::numberTaken(qint64 jo_employee_bio, qint64 jo_employeeid)
{
    // 0 means no number, so any number of workers may share it.
    if (jo_employee_bio == 0)
        return false;
    // The worker is excluded, so keeping one's own number does not count as taken.
    return m_con
        .exec(QStringLiteral("SELECT jo_employee_bio FROM jo_emplyee WHERE jo_employee_bio = "
                             ":value and jo_employeeid <> :id"),
              {{QStringLiteral("value"), jo_employee_bio}, {QStringLiteral("id"), jo_employeeid}})
        .next();
}

qint64 BioEnrolment::proposal()
{
    // The gap query and, when it finds nothing, the maximum + 1, in one round trip.
    QSqlQuery q = m_con.exec(QStringLiteral(
        "SELECT coalesce((SELECT t.results FROM (SELECT generate_series(1,max(jo_employee_bio)) "
        "as results from jo_emplyee) as t WHERE t.results not in(SELECT jo_employee_bio FROM "
        "jo_emplyee WHERE jo_employee_bio <> 0) ORDER BY t.results LIMIT 1), (SELECT "
        "coalesce(MAX(jo_employee_bio), 0)+1 as results from jo_emplyee))"));
    // Examples: numbers 1, 2 and 4 give the series 1 to 4, and 3 is returned. Numbers 1, 2 and 3
    // leave no gap, giving 4. When every number is 0, or there are no rows, the series is empty
    // and coalesce(max, 0) + 1 gives 1. The fallback 1 covers a result with no row.
    return q.next() ? q.value(0).toLongLong() : 1;
}

BioEnrolment::Result BioEnrolment::update(qint64 jo_employeeid, qint64 jo_employee_bio)
{
    return m_con.transact([&] {
        // Two clerks giving the same number at once: the second waits here, then sees it.
        m_con.lockNumbering(QStringLiteral("jo_employee_bio"));
        // Tested after the lock and inside the transaction, so the test and the write see the same
        // state.
        if (numberTaken(jo_employee_bio, jo_employeeid))
            return Result::Taken;
        m_con.exec(
            QStringLiteral("Update jo_emplyee set jo_employee_bio = :bio where "
                           "jo_employeeid = :id"),
            {{QStringLiteral("bio"), jo_employee_bio}, {QStringLiteral("id"), jo_employeeid}});
        // Reached only when no other worker holds the number; Taken returns before anything is
        // written.
        return Result::Updated;
    });
}
