#pragma once

#include "core/Money.h"

#include <QString>
#include <QVariant>

// The pay arithmetic of the correction window, in centavos, apart from any screen or statement
// so that the rules can be checked case by case.
namespace PayAmounts {

// An amount stored as double-precision pesos, in centavos. The decimal text of six places takes
// the binary noise off first, so 480.905 stored as 480.90499999... still rounds up.
qint64 centavos(double pesos);
qint64 centavos(const QVariant &pesos); // NULL is 0
// Centavos as pesos for a double precision column.
double pesos(qint64 centavos);

// "0.00" with no grouping, as the admin tool's CSV and JSON give amounts.
QString plain(qint64 centavos);

enum Mode { Monthly = 0, FirstQuincena = 1, SecondQuincena = 2 };
QString modeText(int modes); // "Monthly", "First Quincena", "Second Quincena"

// What the correction window computes when it opens.
struct Record
{
    int modes = Monthly;
    double rate_month = 0;
    double rate_day = 0;
    double gross_pay = 0; // as the DTR stored it
    int absents = 0;
    double tardy_deduc = 0;
    int reg_bir = 0;
    int payYear = 0; // year of date_pay
};
struct Opening
{
    qint64 absentAmount = 0; // A
    qint64 base = 0;         // B
    qint64 gross = 0;        // G
    qint64 withholding = 0;  // W
};
Opening open(const Record &r);

// "Deduct": T = Pag-IBIG + SSS + Philhealth + withholding, N = G - T.
struct Deductions
{
    qint64 pag_ibig = 0;
    qint64 sss = 0;
    qint64 philhealth = 0;
    qint64 withholding = 0;
    qint64 total() const { return pag_ibig + sss + philhealth + withholding; }
};
inline qint64 net(qint64 gross, const Deductions &d)
{
    return gross - d.total();
}

} // namespace PayAmounts
