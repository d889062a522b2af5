/*
 * Turns a period's attendance and monthly rate into centavo figures: daily rate, per-minute
 * tardiness, gross, 10 % tax, then net.
 */
#include "dtr/DtrPay.h"

#include "core/Money.h"

#include <algorithm>
#include <stdexcept>

namespace DtrPay {

Figures compute(const Inputs &in)
{
    if (in.basis < 1)
        throw std::invalid_argument("the working-day basis must be 1 or more");
    Figures f;
    f.rateDay = Money::mulDiv(in.rateMonth, 1, in.basis);
    f.halfRate = Money::mulDiv(in.rateMonth, 1, 2);
    // Eight hours of sixty minutes make the day the daily rate pays.
    f.tardyDeduc = Money::mulDiv(f.rateDay, in.tardyMinutes, 480);
    f.pm = in.lngwork ? f.rateDay * (in.basis - in.monthAbsents) : f.rateDay * in.daysWorked;
    f.ph = f.halfRate - f.rateDay * in.absents;
    const bool full = in.daysWorked == in.fullAttendance;
    const qint64 base = in.halfMonth ? (full ? f.halfRate : f.ph) : (full ? in.rateMonth : f.pm);
    f.gross = std::max<qint64>(0, base - f.tardyDeduc);
    f.tax = in.taxExempt ? 0 : Money::mulDiv(f.gross, 1, 10);
    f.totalDeduc = in.pagIbig + in.sss + in.medicare + f.tax;
    f.net = f.gross - f.totalDeduc;
    return f;
}

} // namespace DtrPay
