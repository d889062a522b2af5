#pragma once

#include "report/DocumentRegistry.h"

#include <QDate>
#include <QString>

class TDataCon;

// Reading the words that name a payroll, a contract, a month and a bank choice on the command
// line, for the payroll commands and the payroll documents alike. Words that do not fit throw
// report::DocumentUsageError; a payroll or contract that does not exist throws
// report::DocumentNotFound with its message.
namespace PayrollArguments {

// "YYYY-MM" as the first day of the month.
QDate month(const QString &text);
// "dbp" true, "nodbp" false.
bool dbp(const QString &text);
qint64 payrollByNumber(TDataCon &con, const QString &number);
qint64 contractByNumber(TDataCon &con, const QString &cntrl);

} // namespace PayrollArguments
