#include "admin/PayrollCommandSupport.h"

#include "payroll/PayrollByContract.h"
#include "payroll/PayrollTimeBook.h"

namespace PayrollCommandSupport {

QDate month(const QString &text)
{
    const QDate date = QDate::fromString(text + QStringLiteral("-01"), Qt::ISODate);
    if (text.size() != 7 || !date.isValid())
        throw UsageError{};
    return date;
}

bool dbp(const QString &text)
{
    if (text == QLatin1String("dbp"))
        return true;
    if (text == QLatin1String("nodbp"))
        return false;
    throw UsageError{};
}

qint64 key(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value <= 0)
        throw UsageError{};
    return value;
}

QString takeOption(QStringList &args, const QString &name)
{
    const int at = args.indexOf(name);
    if (at < 0)
        return QString();
    if (at + 1 >= args.size())
        throw UsageError{};
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

bool takeFlag(QStringList &args, const QString &name)
{
    return args.removeAll(name) > 0;
}

qint64 payrollByNumber(TDataCon &con, const QString &number)
{
    const qint64 id = PayrollTimeBook(con).payrollId(number);
    if (id == 0)
        throw Failure{QStringLiteral("no payroll numbered \"%1\"").arg(number)};
    return id;
}

qint64 contractByNumber(TDataCon &con, const QString &cntrl)
{
    const qint64 id = PayrollByContract(con).contractId(cntrl);
    if (id == 0)
        throw Failure{QStringLiteral("no contract numbered \"%1\"").arg(cntrl)};
    return id;
}

} // namespace PayrollCommandSupport
