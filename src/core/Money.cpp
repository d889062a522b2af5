#include "core/Money.h"

#include <QRegularExpression>

namespace Money {

qint64 fromText(const QString &text, bool *ok)
{
    static const QRegularExpression shape(
        QStringLiteral("^\\s*([-+]?)(\\d{1,3}(?:,\\d{3})+|\\d+)?(?:\\.(\\d*))?\\s*$"));
    const QRegularExpressionMatch m = shape.match(text);
    const QString whole = m.captured(2).remove(QLatin1Char(','));
    const QString fraction = m.captured(3);
    if (!m.hasMatch() || (whole.isEmpty() && fraction.isEmpty()) || whole.size() > 15) {
        if (ok)
            *ok = false;
        return 0;
    }
    qint64 centavos = whole.isEmpty() ? 0 : whole.toLongLong() * 100;
    const QString cents = (fraction + QStringLiteral("00")).left(2);
    centavos += cents.toLongLong();
    // Only the first digit past the centavo decides: half away from zero.
    if (fraction.size() > 2 && fraction.at(2) >= QLatin1Char('5'))
        centavos += 1;
    if (ok)
        *ok = true;
    return m.captured(1) == QLatin1String("-") ? -centavos : centavos;
}

QString format(qint64 centavos)
{
    const bool negative = centavos < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(centavos) : quint64(centavos);
    QString whole = QString::number(magnitude / 100);
    for (int at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char(','));
    const QString cents = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return (negative ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.') + cents;
}

qint64 mulDiv(qint64 centavos, qint64 num, qint64 den)
{
    const __int128 product = __int128(centavos) * num;
    const bool negative = (product < 0) != (den < 0);
    const __int128 p = product < 0 ? -product : product;
    const __int128 d = den < 0 ? -__int128(den) : __int128(den);
    const __int128 q = (p + d / 2) / d; // half away from zero on the magnitude
    return qint64(negative ? -q : q);
}

} // namespace Money
