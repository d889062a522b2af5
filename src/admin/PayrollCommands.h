#pragma once

#include <QStringList>
#include <QTextStream>

// Payroll from the command line, through the services the screens use:
//   payroll show NUMBER [--json]
//   payroll create CHARGE YYYY-MM dbp|nodbp
//   payroll add NUMBER CNTRL --charge ID --month YYYY-MM --type dbp|nodbp
//   payroll remove NUMBER REC          payroll release CNTRL YYYY-MM dbp|nodbp
//   payroll approve NUMBER             payroll unlock REC
//   payroll correct REC [--pag-ibig A] [--sss A] [--philhealth A] [--withholding A] [--update]
// (The payroll documents print through `talvoro-admin pdf`, which finds them in the documents'
// registry.)
// REC is a dtr_payrollid. A message the screen would show is printed as is on standard output
// with exit status 3, as is "nothing to do" where the screen does nothing; 1 for errors of the
// database or an unknown number, 2 for bad arguments.
namespace PayrollCommands {

int payroll(const QStringList &args, QTextStream &out, QTextStream &err, const QString &configPath);

} // namespace PayrollCommands
