/*
 * Reads and writes the employer's bank account, kept in dbp_account. load takes the row with the
 * lowest id and records whether one exists. save checks the number, reorders it when it was typed,
 * then updates that same row by id or inserts the first row. Both go through the shared
 * connection.
 */
#include "bank_tax/EmployerAccount.h"

#include "bank_tax/BankFile.h"
#include "db/DataCon.h"

#include <QRegularExpression>
#include <QSqlQuery>

EmployerAccount::Account EmployerAccount::load()
{
    QSqlQuery q = m_con.exec(QStringLiteral("SELECT dbp_accountid,employer_name,employer_num "
                                            "from dbp_account ORDER BY dbp_accountid LIMIT 1"));
    Account a;
    if (q.next()) {
        a.exists = true;
        a.dbp_accountid = q.value(0).toLongLong();
        a.employer_name = q.value(1).toString();
        a.employer_num = q.value(2).toString();
    }
    return a;
}

QString EmployerAccount::reorderedNumber(const QString &typed)
{
    // A number that is not ten digits or does not begin with 9 is returned as typed; "1234567890",
    // for example, stays unchanged.
    if (!BankFile::isAccountNumber(typed) || !typed.startsWith(QLatin1Char('9')))
        return typed;
    return typed.mid(3, 6) + typed.left(3) + typed.right(1);
}

EmployerAccount::SaveOutcome EmployerAccount::save(const Account &shown, const QString &name,
                                                   const QString &number, bool numberTyped)
{
    if (number.isEmpty())
        return SaveOutcome::EmptyNumber;
    // Accepts one to ten digits. A shorter number is saved, but only a ten-digit number beginning
    // with 9 is reordered. The expression is static, so it is compiled once.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    if (!digits.match(number).hasMatch())
        return SaveOutcome::NotDigits;
    const QString stored = numberTyped ? reorderedNumber(number) : number;
    // Updates the row shown when the window opened, or inserts one when load found none. The
    // outcome is Saved whether or not the statement changed a row.
    if (shown.exists) {
        m_con.exec(QStringLiteral("Update dbp_account set employer_name = :name,employer_num = "
                                  ":num where dbp_accountid = :id"),
                   {{QStringLiteral("name"), name},
                    {QStringLiteral("num"), stored},
                    {QStringLiteral("id"), shown.dbp_accountid}});
    } else {
        m_con.exec(QStringLiteral("Insert into dbp_account(employer_name,employer_num) "
                                  "values(:name,:num)"),
                   {{QStringLiteral("name"), name}, {QStringLiteral("num"), stored}});
    }
    return SaveOutcome::Saved;
}
