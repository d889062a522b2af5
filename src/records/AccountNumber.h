#pragma once

#include <QString>

// The bank account number as the bank's payroll file wants it.
//
// Account numbers of the government bank that begin with 9 are written on the workers' papers
// with the branch part first; the bank's file expects it after the serial. Such a number is
// stored reordered: digits 4 to 9, then digits 1 to 3, then the tenth (d1..d10 becomes
// d4 d5 d6 d7 d8 d9 d1 d2 d3 d10).
namespace AccountNumber {

inline constexpr int kDigits = 10;

// Only a complete ten-digit number beginning with 9 is reordered. A shorter one is kept as
// typed: reordering it would repeat its last digit and store a number that was never typed.
// Any other number, and empty text, is stored unchanged.
QString stored(const QString &typed);

} // namespace AccountNumber
