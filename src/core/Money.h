#pragma once

#include <QString>
#include <QtGlobal>

// Money is held as whole centavos. Conversions round half away from zero, once, where a value
// enters the program; sums of centavos are then exact.
namespace Money {

// Parses "1234.5", "-0.50", "1,234.56" (thousands commas allowed). Rounds digits beyond the
// centavo half away from zero. Sets *ok to false (and returns 0) for anything else.
qint64 fromText(const QString &text, bool *ok = nullptr);
// "#,0.00": thousands separated by commas, two decimals, a leading "-" when negative.
QString format(qint64 centavos);
// centavos * num / den, rounded half away from zero, without overflow of the product.
// den must not be 0.
qint64 mulDiv(qint64 centavos, qint64 num, qint64 den);

} // namespace Money
