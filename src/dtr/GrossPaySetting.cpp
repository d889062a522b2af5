/*
 * Reads and writes the working-day basis kept in the single payroll_settings row 1, and checks an
 * account's password against its stored hash before a change.
 */
#include "dtr/GrossPaySetting.h"

#include "core/PasswordHash.h"
#include "db/DataCon.h"

#include <QSqlQuery>

int GrossPaySetting::modess()
{
    QSqlQuery q =
        m_con.exec(QStringLiteral("SELECT modess FROM payroll_settings WHERE payroll_setid = 1"));
    // With no settings row, the basis reads as 0.
    return q.next() ? q.value(0).toInt() : 0;
}

bool GrossPaySetting::checkPassword(qint64 endUserId, const QString &password)
{
    QSqlQuery q =
        m_con.exec(QStringLiteral("SELECT end_password FROM end_users WHERE end_userid = :u"),
                   {{QStringLiteral("u"), endUserId}});
    // An unknown account gives false without any hash check.
    return q.next() && PasswordHash::verify(q.value(0).toString().toUtf8(), password);
}

void GrossPaySetting::setModess(qint64 endUserId, int modess)
{
    // Records who made the change and when, along with the new basis.
    m_con.exec(QStringLiteral("UPDATE payroll_settings SET modess = :m, end_userid = :u, "
                              "time_change = now() WHERE payroll_setid = 1"),
               {{QStringLiteral("m"), modess}, {QStringLiteral("u"), endUserId}});
}
