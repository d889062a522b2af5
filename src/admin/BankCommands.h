#pragma once

#include <QStringList>
#include <QTextStream>

// Bank batches from the command line:
//   bank export --batch NUMBER FILE      the bank file, as the bank screen's "Export" writes it
//   bank exports [--batch NUMBER]        the export history as CSV
//   bank import-accounts FILE.csv        the bank's list of opened accounts
// (The bank's documents print through `talvoro-admin pdf`, from the documents' registry.)
// Returns 0 done, 1 error (database, file), 2 usage, 3 refused (the reason on standard error,
// nothing written).
namespace BankCommands {

int bank(const QStringList &args, QTextStream &out, QTextStream &err, const QString &configPath);

} // namespace BankCommands
