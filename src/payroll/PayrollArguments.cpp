/*
 * Turns command-line words into a month, a bank choice or database keys. It throws the report
 * errors instead of returning a sentinel value.
 */
#include "payroll/PayrollArguments.h"

#include "payroll/PayrollByContract.h"
#include "payroll/PayrollTimeBook.h"

namespace PayrollArguments {

QDate month(const QString &text)
{
    // Appending "-01" lets the ISO date parser check the month; the size test then accepts only
    // the exact seven-character form.
    const QDate date = QDate::fromString(text + QStringLiteral("-01"), Qt::ISODate);
    if (text.size() != 7 || !date.isValid())
        throw report::DocumentUsageError{};
    return date;
}

bool dbp(const QString &text)
{
    if (text == QLatin1String("dbp"))
        return true;
    if (text == QLatin1String("nodbp"))
        return false;
    throw report::DocumentUsageError{};
}

qint64 payrollByNumber(TDataCon &con, const QString &number)
{
    // Both lookups return 0 when nothing matches, and that 0 is turned into DocumentNotFound here.
    const qint64 id = PayrollTimeBook(con).payrollId(number);
    if (id == 0)
        throw report::DocumentNotFound{QStringLiteral("no payroll numbered \"%1\"").arg(number)};
    return id;
}

qint64 contractByNumber(TDataCon &con, const QString &cntrl)
{
    const qint64 id = PayrollByContract(con).contractId(cntrl);
    if (id == 0)
        throw report::DocumentNotFound{QStringLiteral("no contract numbered \"%1\"").arg(cntrl)};
    return id;
}

} // namespace PayrollArguments
