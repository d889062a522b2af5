#pragma once

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlConfig.h"

#include <QDate>
#include <QStringList>
#include <QTextStream>

// What the payroll commands share: their connection, argument readers and exits.
namespace PayrollCommandSupport {

struct UsageError
{
};
// A one-line error with exit status 1.
struct Failure
{
    QString message;
};
// A screen's message or "nothing to do", printed on standard output with exit status 3.
struct Refusal
{
    QString message;
};

struct Connection
{
    explicit Connection(const QString &configPath) : con(nullptr, QStringLiteral("admin-payroll"))
    {
        con.open(SqlConfigFile::readFile(configPath));
        con.requireSchema();
        con.catalogue().addStandardQueries();
    }
    TDataCon con;
};

// "YYYY-MM" as the first day of the month.
QDate month(const QString &text);
// "dbp" true, "nodbp" false.
bool dbp(const QString &text);
qint64 key(const QString &text);
// Takes "--name VALUE" out of args; empty when absent.
QString takeOption(QStringList &args, const QString &name);
bool takeFlag(QStringList &args, const QString &name);
qint64 payrollByNumber(TDataCon &con, const QString &number);
qint64 contractByNumber(TDataCon &con, const QString &cntrl);

// payroll show: the payroll's rows as CSV, or with its header as JSON.
int show(TDataCon &con, const QString &number, bool json, QTextStream &out);

} // namespace PayrollCommandSupport
