#pragma once

#include <QString>
#include <QtGlobal>

// Money as whole centavos. Every amount the payroll shows, sums or writes passes through here,
// so that one rounding rule (half away from zero) and one display form hold everywhere.
namespace Money {

// "12,000.50", "-3.5", "480.905" -> centavos, rounded half away from zero past the second
// decimal. Grouping commas and surrounding spaces are accepted; anything else is not a number
// (ok false, 0 returned). An empty text is 0 and ok.
qint64 fromText(const QString &text, bool *ok = nullptr);

// "#,0.00": "4,809.10", "-1,090.91", "0.00" (never "-0.00").
QString format(qint64 centavos);

// centavos * num / den, rounded half away from zero; den 0 gives 0.
qint64 mulDiv(qint64 centavos, qint64 num, qint64 den);

} // namespace Money
