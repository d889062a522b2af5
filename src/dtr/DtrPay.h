#pragma once

#include <QtGlobal>

// The pay of one DTR period, in whole centavos. Each figure is rounded where it is made and
// used rounded afterwards, so the stored figures add up exactly (a daily rate of 818.18 times
// 17 days is 13,909.06, not 13,909.09).
namespace DtrPay {

struct Inputs
{
    qint64 rateMonth = 0;   // R, the contract's monthly rate
    int basis = 22;         // work_setdays, the divisor of the daily rate (1 or more)
    bool halfMonth = false; // the pay formulas' mode text "1" (either half)
    bool lngwork = false;   // the day-count override is on
    int fullAttendance = 0; // F
    int daysWorked = 0;     // W
    int absents = 0;        // absences of the period
    int monthAbsents = 0;   // Am, the month's absences whatever their state
    int tardyMinutes = 0;
    bool taxExempt = false; // reg_bir is the period's year
    qint64 pagIbig = 0, sss = 0, medicare = 0;
};

struct Figures
{
    qint64 rateDay = 0;    // D = R / basis
    qint64 halfRate = 0;   // H = R / 2
    qint64 tardyDeduc = 0; // D x minutes / 480
    qint64 pm = 0;         // monthly pro rata
    qint64 ph = 0;         // half month less absences
    qint64 gross = 0;      // G, never below 0
    qint64 tax = 0;        // 10 % of G unless exempt
    qint64 totalDeduc = 0; // contributions + tax (tardiness is already in G)
    qint64 net = 0;        // G - T
};

Figures compute(const Inputs &in);

} // namespace DtrPay
