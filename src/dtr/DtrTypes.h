#pragma once

#include "dtr/DtrPay.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The kinds of pay period; the value is what dtr_payroll.modes stores.
enum class DtrMode { None = -1, Monthly = 0, First = 1, Second = 2 };

// The computation state shared by the DTR screen and its popups while one worker's month is
// on show. The names are the ones the payroll clerks' manual uses.
struct DtrState
{
    QDate fulldate, firstdate, seconddate, mydate1; // 1st, 15th, 16th, last day of the month
    int work_setdays = 22;                          // divisor of the daily rate
    int work_setdays1 = 0;                          // calendar working days of the month
    int number_workmonthly = 0;                     // full attendance of a monthly period
    int semi1_work = 0, semi2_work = 0;             // calendar working days of each half
    QString lngwork = QStringLiteral("0");          // "1" while the day-count override is on
    int absents = 0;
    qint64 tardy_deduc = 0, pag_ibigdeduc = 0, medicare_deduc = 0, sss_deduc = 0, bir_deduc = 0;
    QString mode_all; // "0", "1", "2"; empty while no period is on show
};

// One day of the period as the day grid shows it.
struct DtrDay
{
    int dayss = 0;
    QString in, out, in1, out1; // morning IN/OUT, afternoon IN/OUT
    double tardy = 0;
    bool finished = false; // consumed by a finished DTR: read-only
};

// What one action leaves on the screen: the period, its figures and its days.
struct DtrView
{
    qint64 jo_employeeid = 0;
    QDate date_pay;
    DtrMode mode = DtrMode::None;
    QDate period_start, period_end;
    int modess = 0;
    int fullAttendance = 0, daysWorked = 0, absents = 0, monthAbsents = 0;
    int tardy_data = 0, result1 = 0, result2 = 0;
    qint64 rateMonth = 0;
    DtrPay::Figures figures;
    std::optional<int> reg_bir;
    qint64 pagIbig = 0, sss = 0, medicare = 0;
    qint64 dtr_payrollid = 0; // the pending record shown (0 = none)
    qint64 duplicate_id = -1;
    QString version; // of the pending record as shown; "Done" refuses when it moved on
    bool doneAllowed = false;
    bool finished = false;                   // "Done" has consumed the period
    bool offered[3] = {false, false, false}; // periods the period popup may choose (by mode)
    QList<DtrDay> days;
};

// What "Done" wrote beyond the view.
struct DtrFinish
{
    qint64 dtr_payrollid = 0;
    int num_worked = 0;
    qint64 contract_ids = 0;
    QStringList marks; // as_1 .. as_31; a null mark is a null QString
};

// A correction of one day from the correction popup.
struct DayChange
{
    enum class Kind { Time, Absent, Present, Off };
    enum class Event { MorningIn, MorningOut, AfternoonIn, AfternoonOut };
    Kind kind = Kind::Time;
    Event event = Event::MorningIn;
    int dayss = 0;
    QString time; // "HH:mm" for Kind::Time
};
