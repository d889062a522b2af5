/*
 * Reads the bank's pending account rows, gives an account number to the one worker whose pay-name
 * form matches a pattern, and reads and rewrites a worker's name parts. Every call goes through
 * the shared connection m_con. assign does its lookup, holder check and update in one transaction
 * after taking the "bank-account" numbering lock, so all three see one state. correctName trims
 * and checks lengths before writing anything, and nameParts returns empty parts when the id has no
 * row.
 */
#include "bank_tax/AccountMatching.h"

#include "bank_tax/BankSql.h"
#include "db/DataCon.h"

#include <QSqlQuery>

QList<AccountMatching::BankRow> AccountMatching::bankRows()
{
    // Periods are stripped in SQL, and rows come in ctid order, which is the row's physical
    // position in PostgreSQL.
    QSqlQuery q = m_con.exec(QStringLiteral("SELECT replace(emp_name,'.','') as emp_name,"
                                            "account_num FROM dbp_tempaccount where status is "
                                            "null ORDER BY ctid"));
    QList<BankRow> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString()});
    return rows;
}

AccountMatching::AssignResult AccountMatching::assign(const QString &account_num,
                                                      const QString &pattern)
{
    return m_con.transact([&] {
        AssignResult r;
        // Two stations giving one number to two workers would both pass the holder check.
        m_con.lockNumbering(QStringLiteral("bank-account"));
        // Each returned row is one worker whose pay name ILIKE the pattern, plus the pay name of
        // some other worker who already holds the number (NULL when none). LIMIT 2 is enough to
        // tell a single match from several.
        QSqlQuery match = m_con.exec(
            QStringLiteral("SELECT t.jo_employeeid, (SELECT %1 FROM jo_emplyee o WHERE "
                           "o.account_number = :acc AND o.jo_employeeid <> t.jo_employeeid "
                           "LIMIT 1) FROM (SELECT %1 as fullname,jo_employeeid FROM jo_emplyee) "
                           "as t WHERE t.fullname ILIKE :value LIMIT 2")
                .arg(QLatin1String(BankSql::kPayName)),
            {{QStringLiteral("acc"), account_num}, {QStringLiteral("value"), pattern}});
        // With no match the result keeps its defaults: NoData and id 0.
        if (!match.next())
            return r;
        r.jo_employeeid = match.value(0).toLongLong();
        // A NULL or blank holder trims to empty and counts as nobody.
        const QString holder = match.value(1).toString().trimmed();
        if (match.next()) {
            r.outcome = AssignOutcome::Ambiguous;
            return r;
        }
        // An empty account number is never treated as held. Clearing a worker's number to ""
        // therefore goes through even when other workers also have "".
        if (!holder.isEmpty() && !account_num.isEmpty()) {
            r.outcome = AssignOutcome::HeldByOther;
            r.holder = holder;
            return r;
        }
        // Reached only with exactly one match and no other holder.
        m_con.exec(QStringLiteral("Update jo_emplyee set account_number = :acc where "
                                  "jo_employeeid = :id"),
                   {{QStringLiteral("acc"), account_num}, {QStringLiteral("id"), r.jo_employeeid}});
        r.outcome = AssignOutcome::Assigned;
        return r;
    });
}

AccountMatching::NameParts AccountMatching::nameParts(qint64 jo_employeeid)
{
    QSqlQuery q = m_con.exec(QStringLiteral("SELECT employee_fname,employee_mname,employee_lname,"
                                            "employee_ext FROM jo_emplyee WHERE jo_employeeid = "
                                            ":id"),
                             {{QStringLiteral("id"), jo_employeeid}});
    NameParts p;
    // When the id has no row, p stays four empty strings.
    if (q.next())
        p = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
             q.value(3).toString()};
    return p;
}

bool AccountMatching::correctName(qint64 jo_employeeid, const NameParts &parts)
{
    const NameParts t{parts.employee_fname.trimmed(), parts.employee_mname.trimmed(),
                      parts.employee_lname.trimmed(), parts.employee_ext.trimmed()};
    // Limits are checked after trimming. A first name of 50 letters plus two trailing spaces is 52
    // long but passes as 50.
    if (t.employee_fname.size() > 50 || t.employee_mname.size() > 50 ||
        t.employee_lname.size() > 50 || t.employee_ext.size() > 10)
        return false;
    m_con.exec(QStringLiteral("Update jo_emplyee set employee_fname = :f,employee_mname = :m,"
                              "employee_lname = :l,employee_ext = :e WHERE jo_employeeid = :id"),
               {{QStringLiteral("f"), t.employee_fname},
                {QStringLiteral("m"), t.employee_mname},
                {QStringLiteral("l"), t.employee_lname},
                {QStringLiteral("e"), t.employee_ext},
                {QStringLiteral("id"), jo_employeeid}});
    return true;
}
