#include "payroll/PayAmounts.h"

#include <QStringList>
#include <cmath>

namespace PayAmounts {

qint64 centavos(double pesos)
{
    if (!std::isfinite(pesos))
        return 0;
    return Money::fromText(QString::number(pesos, 'f', 6));
}

qint64 centavos(const QVariant &pesos)
{
    return pesos.isNull() ? 0 : centavos(pesos.toDouble());
}

double pesos(qint64 centavos)
{
    return static_cast<double>(centavos) / 100.0;
}

QString plain(qint64 centavos)
{
    return Money::format(centavos).remove(QLatin1Char(','));
}

QString modeText(int modes)
{
    switch (modes) {
    case Monthly:
        return QStringLiteral("Monthly");
    case FirstQuincena:
        return QStringLiteral("First Quincena");
    default:
        return QStringLiteral("Second Quincena");
    }
}

// A Monthly record keeps the gross the DTR stored: with a working-day basis other than the
// month's own, B - A - tardy would differ from what the DTR paid. A half month recomputes it,
// floored at 0.00 as the DTR floors it.
Opening open(const Record &r)
{
    Opening o;
    o.absentAmount = centavos(r.absents * r.rate_day);
    const qint64 rate = centavos(r.rate_month);
    o.base = r.modes == Monthly ? rate : Money::mulDiv(rate, 1, 2);
    if (r.modes == Monthly)
        o.gross = centavos(r.gross_pay);
    else
        o.gross = qMax<qint64>(0, o.base - o.absentAmount - centavos(r.tardy_deduc));
    o.withholding = r.reg_bir == r.payYear ? 0 : Money::mulDiv(o.gross, 1, 10);
    return o;
}

} // namespace PayAmounts
