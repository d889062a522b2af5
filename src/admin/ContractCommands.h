#pragma once

#include <QStringList>
#include <QTextStream>

// Contracts and the workforce listings from the command line:
//   pdf contract NUMBER FILE.pdf
//   pdf listing charging|office|active FROM TO FILE.pdf
//   csv contract NUMBER
//   csv listing charging|charging-totals|office|active|as-of FROM TO
// Dates are yyyy-mm-dd. CSV goes to standard output: UTF-8, LF line ends, a header line,
// RFC 4180 quoting, trimmed texts, money as "0.00" without grouping, ISO dates; the rows are
// those the documents print. Returns 0, 1 with a one-line error (unknown number, database), or
// 2 for bad arguments.
namespace ContractCommands {

// Whether "pdf ARGS" names one of these documents.
bool isPdf(const QStringList &args);
int pdf(const QStringList &args, QTextStream &out, QTextStream &err, const QString &configPath);
int csv(const QStringList &args, QTextStream &out, QTextStream &err, const QString &configPath);

} // namespace ContractCommands
