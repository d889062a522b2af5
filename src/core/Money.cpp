/*
 * Converts between decimal text and whole centavos, and scales amounts, using integer arithmetic
 * throughout. fromText strips the sign, commas and spaces, splits the text at the dot and hands
 * the digit strings to roundDigits. format rebuilds grouped text from the magnitude. mulDiv works
 * through a 128-bit intermediate, so centavos * num cannot overflow before the division.
 */
#include "core/Money.h"

#include <cstdlib>

namespace Money {

namespace {

// Rounds digits (an integer part followed by its fraction digits) to centavos, half away from
// zero; works on the decimal text, so no binary fraction ever decides a half.
qint64 roundDigits(const QString &whole, const QString &fraction, bool *ok)
{
    qint64 value = 0;
    for (const QChar c : whole) {
        value = value * 10 + c.digitValue();
        // The check runs after each digit, so the value is refused as soon as it passes 2^53; the
        // later multiplication by 100 then stays inside qint64.
        if (value > (Q_INT64_C(1) << 53)) {
            *ok = false;
            return 0;
        }
    }
    // Only three fraction digits matter. "905" gives 90 centavos, and its third digit 5 rounds
    // that up to 91. "5" pads to "500" and gives 50. "0049" pads to "004" and gives 0.
    const QString padded = (fraction + QStringLiteral("000")).left(3);
    value = value * 100 + padded.left(2).toLongLong();
    if (padded.at(2).digitValue() >= 5)
        ++value;
    *ok = true;
    return value;
}

} // namespace

qint64 fromText(const QString &text, bool *ok)
{
    bool good = false;
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    qint64 result = 0;
    bool negative = false;
    // Only one leading sign is taken off; a second sign stays in the text and fails the digit
    // check.
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    const int dot = t.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? t : t.left(dot);
    const QString fraction = dot < 0 ? QString() : t.mid(dot + 1);
    auto digitsOnly = [](const QString &s) {
        for (const QChar c : s)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    };
    // This tests the original text, so an all-blank entry is 0 and ok, while "-" or "," alone,
    // which is empty only after stripping, is refused.
    if (text.trimmed().isEmpty()) {
        good = true;
    } else if (digitsOnly(whole) && digitsOnly(fraction) && !(whole + fraction).isEmpty()) {
        result = roundDigits(whole, fraction, &good);
        // The sign is applied after rounding the magnitude, so "-480.905" gives -48091: half away
        // from zero.
        if (negative)
            result = -result;
    }
    if (ok)
        *ok = good;
    return good ? result : 0;
}

QString format(qint64 centavos)
{
    const bool negative = centavos < 0;
    const qint64 magnitude = negative ? -centavos : centavos;
    QString whole = QString::number(magnitude / 100);
    // Commas go in from the right every three digits: "1234567" takes one at index 4 and one at
    // index 1, giving "1,234,567". The loop stops before index 0, so there is never a leading
    // comma.
    for (int i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    const QString text = whole + QLatin1Char('.') +
                         QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + text : text;
}

qint64 mulDiv(qint64 centavos, qint64 num, qint64 den)
{
    if (den == 0)
        return 0;
    const __int128 product = static_cast<__int128>(centavos) * num;
    const bool negative = (product < 0) != (den < 0);
    const __int128 a = product < 0 ? -product : product;
    const __int128 d = den < 0 ? -static_cast<__int128>(den) : den;
    // Adding half the divisor before dividing rounds a half up on the magnitude. Example: 1001 * 1
    // / 2 gives (2002 + 2) / 4 = 501, and -1001 gives -501.
    const __int128 q = (a * 2 + d) / (d * 2);
    return static_cast<qint64>(negative ? -q : q);
}

} // namespace Money
