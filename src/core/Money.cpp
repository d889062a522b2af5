#include "core/Money.h"

#include <QStringList>

#include <stdexcept>

namespace Money {

qint64 fromText(const QString &text, bool *ok)
{
    const auto fail = [ok] {
        if (ok)
            *ok = false;
        return qint64(0);
    };
    QString t = text.trimmed();
    // Thousands separators only where they belong: "12,34" is a typing mistake, not 1,234.
    const qsizetype pointAt = t.indexOf(QLatin1Char('.'));
    const QStringList groups = (pointAt < 0 ? t : t.left(pointAt)).split(QLatin1Char(','));
    for (qsizetype i = 1; i < groups.size(); ++i) {
        if (groups.at(i).size() != 3 || groups.first().isEmpty() ||
            groups.first().size() > 4) // sign + 3 digits
            return fail();
    }
    t.remove(QLatin1Char(','));
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? t : t.left(point);
    const QString decimals = point < 0 ? QString() : t.mid(point + 1);
    if (whole.isEmpty() && decimals.isEmpty())
        return fail();
    for (const QString &part : {whole, decimals}) {
        for (QChar c : part) {
            if (!c.isDigit() || c.unicode() > '9')
                return fail();
        }
    }
    if (whole.size() > 15)
        return fail();
    qint64 centavos = whole.isEmpty() ? 0 : whole.toLongLong() * 100;
    centavos += decimals.left(2).leftJustified(2, QLatin1Char('0')).toLongLong();
    // The third decimal decides; what follows it cannot change a half-away-from-zero result
    // unless the third decimal is exactly 5, where any further digit only confirms rounding up.
    if (decimals.size() > 2 && decimals.at(2) >= QLatin1Char('5'))
        ++centavos;
    if (ok)
        *ok = true;
    return negative ? -centavos : centavos;
}

QString format(qint64 centavos)
{
    const bool negative = centavos < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(centavos) : quint64(centavos);
    QString whole = QString::number(magnitude / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    return (negative ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.') +
           QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

qint64 mulDiv(qint64 centavos, qint64 num, qint64 den)
{
    if (den == 0)
        throw std::invalid_argument("Money::mulDiv by zero");
    const __int128 product = __int128(centavos) * num;
    const bool negative = (product < 0) != (den < 0);
    const __int128 p = product < 0 ? -product : product;
    const __int128 d = den < 0 ? -__int128(den) : __int128(den);
    const __int128 q = (p * 2 + d) / (d * 2); // half away from zero on magnitudes
    return qint64(negative ? -q : q);
}

} // namespace Money
