#include "records/OfficeAssignment.h"

#include "db/DataCon.h"
#include "db/SqlText.h"

#include <QSqlQuery>

QStringList OfficeAssignment::names(const QString &sql, const QVariantMap &values)
{
    QSqlQuery q = m_con.exec(sql, values);
    QStringList result;
    while (q.next())
        result.append(q.value(0).toString());
    return result;
}

QStringList OfficeAssignment::officeNames()
{
    return names(QStringLiteral("Select officename from office order by officename"));
}

QStringList OfficeAssignment::officeNamesExcept(qint64 officeid)
{
    return names(QStringLiteral("Select officename from office WHERE officeid <> :officeid "
                                "order by officename"),
                 {{QStringLiteral("officeid"), officeid}});
}

qint64 OfficeAssignment::officeIdByName(const QString &name)
{
    if (name.isEmpty())
        return 0;
    QSqlQuery q = m_con.exec(QStringLiteral("Select officeid from office where officename ilike "
                                            ":name"),
                             {{QStringLiteral("name"), SqlText::likeLiteral(name)}});
    return q.next() ? q.value(0).toLongLong() : 0;
}

bool OfficeAssignment::assignOffice(qint64 workerId, qint64 officeId)
{
    if (workerId <= 0 || officeId <= 0)
        return false;
    QSqlQuery q =
        m_con.exec(QStringLiteral("Update jo_emplyee set officeid = :officeid where "
                                  "jo_employeeid = :id"),
                   {{QStringLiteral("officeid"), officeId}, {QStringLiteral("id"), workerId}});
    return q.numRowsAffected() > 0;
}

bool OfficeAssignment::unassignOffice(qint64 workerId)
{
    if (workerId <= 0)
        return false;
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
    QSqlQuery q = m_con.exec(QStringLiteral("Update jo_emplyee set actual_officeid = null where "
                                            "jo_employeeid = :id"),
                             {{QStringLiteral("id"), workerId}});
    return q.numRowsAffected() > 0;
}
