#pragma once

#include <QChar>
#include <QDate>
#include <QString>

// The period a payroll (or a contract's plain payroll) covers, from the modes of its records:
// any whole month, or both halves, is the whole month ('M'); first halves only 'F'; second
// halves only 'S'; no record gives no period (a null code and empty texts).
namespace PayrollPeriod {

QChar code(int whole, int firstHalf, int secondHalf);

// "January 01 - 31, 2025", "January 01 - 15, 2025", "January 16 - 31, 2025".
QString text(QChar code, const QDate &month);
// The certificate's day: "31st day of January 2025" ('F': the 15th).
QString dayText(QChar code, const QDate &month);
// "st" for 1, 21, 31; "nd" for 2, 22; "rd" for 3, 23; "th" otherwise.
QString ordinalSuffix(int day);

} // namespace PayrollPeriod
