/*
 * Reads a worker's personal details from the first row of a history query that has already been
 * run. Fetches the worker's stored photo by key.
 */
#include "records/WorkerHistory.h"

#include "db/DataCon.h"
#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"

#include <QSqlQuery>
#include <QSqlRecord>

WorkerHistory::Profile WorkerHistory::profileFrom(NamedQuery &history)
{
    Profile p;
    QSqlQueryModel *model = history.model();
    // With no rows, the Profile keeps empty strings and a null birthdate.
    if (model->rowCount() == 0)
        return p;
    // Only the first row is read, because these personal columns are taken from row 0 alone.
    const QSqlRecord row = model->record(0);
    p.fullname = row.value(QStringLiteral("fullname")).toString();
    p.jo_employee_id = row.value(QStringLiteral("jo_employee_id")).toString();
    p.jo_employee_bio = row.value(QStringLiteral("jo_employee_bio")).toString();
    p.gender = row.value(QStringLiteral("gender")).toString();
    p.civil_status = row.value(QStringLiteral("civil_status")).toString();
    p.birthdate = row.value(QStringLiteral("birthdate")).toDate();
    p.address = row.value(QStringLiteral("address")).toString();
    return p;
}

QByteArray WorkerHistory::photo(qint64 jo_employeeid)
{
    QSqlQuery q = m_con.exec(QStringLiteral("SELECT emp_image FROM jo_emplyee WHERE "
                                            "jo_employeeid = :value"),
                             {{QStringLiteral("value"), jo_employeeid}});
    // When no worker has this key, the result is an empty array.
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}
