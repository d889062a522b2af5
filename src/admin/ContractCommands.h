#pragma once

#include <QStringList>
#include <QTextStream>

// Contracts and the workforce listings from the command line (their documents print through
// `talvoro-admin pdf`, which finds them in the documents' registry):
//   csv contract NUMBER
//   csv listing charging|charging-totals|office|active|as-of FROM TO
// Dates are yyyy-mm-dd. CSV goes to standard output: UTF-8, LF line ends, a header line,
// RFC 4180 quoting, trimmed texts, money as "0.00" without grouping, ISO dates; the rows are
// those the documents print. Returns 0, 1 with a one-line error (unknown number, database), or
// 2 for bad arguments.
namespace ContractCommands {

int csv(const QStringList &args, QTextStream &out, QTextStream &err, const QString &configPath);

} // namespace ContractCommands
