#pragma once

#include <QString>
#include <QtGlobal>

// Amounts of money as whole centavos. Every peso figure of the DTR and the payroll is made
// here, so that a figure rounded once is the same figure everywhere it is added up later
// (bank totals, payroll sums). Rounding is half away from zero, decided on exact integers:
// 1,025.005 is 1,025.01, never the 1,025.00 a double would give.
namespace Money {

// Reads "#,0.00"-style text: an optional sign, digits with or without thousands separators,
// an optional decimal point and any number of decimals (rounded to the centavo). Empty or
// malformed text (separators out of place included) gives 0 with *ok false.
qint64 fromText(const QString &text, bool *ok = nullptr);

// "#,0.00": thousands separators, two decimals, a leading '-' when negative.
QString format(qint64 centavos);

// centavos * num / den rounded half away from zero, without overflow for any amount a payroll
// holds. den must not be 0.
qint64 mulDiv(qint64 centavos, qint64 num, qint64 den);

} // namespace Money
