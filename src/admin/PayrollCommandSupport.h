#pragma once

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlConfig.h"
#include "payroll/PayrollArguments.h"

#include <QDate>
#include <QStringList>
#include <QTextStream>

// What the payroll commands share: their connection, argument readers and exits.
namespace PayrollCommandSupport {

// Words that do not fit: the usage is printed (exit status 2).
using UsageError = report::DocumentUsageError;
// A one-line error with exit status 1.
using Failure = report::DocumentNotFound;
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

using PayrollArguments::contractByNumber;
using PayrollArguments::dbp;
using PayrollArguments::month;
using PayrollArguments::payrollByNumber;
qint64 key(const QString &text);
// Takes "--name VALUE" out of args; empty when absent.
QString takeOption(QStringList &args, const QString &name);
bool takeFlag(QStringList &args, const QString &name);

// payroll show: the payroll's rows as CSV, or with its header as JSON.
int show(TDataCon &con, const QString &number, bool json, QTextStream &out);

} // namespace PayrollCommandSupport
