#pragma once

#include "schedules/IndividualSchedules.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

class TDataCon;

// The shift picker's writes: a shift put on one day of the planned month (mode "0" the day's
// main shift, mode "1" a second shift after the tail of the previous night), and "Reset".
//
// A shift whose end is not after its start (as times of day) is a night shift: its tail goes to
// the next day, or to the next month's carry-over on the month's last day, and the day with the
// larger whole-hour part of it is credited (a tie credits the next day). A day keeps the credit of
// a tail it holds when its own night shift credits the next day. A day shift on D detaches the
// tail it left on the next day, which keeps its credit only when it earns it itself.
//
// Each write runs in one transaction under the worker's advisory lock, after its refusals
// (ScheduleRefused, nothing written): slots not holding the day, a month with day rows, an unknown
// or default shift, mode "0" on a day with a tail, mode "1" on a day without one or with a shift
// not starting after the tail's end, "Reset" of day 1 holding a carried-in tail.
class ShiftAssignment
{
public:
    enum class Mode { Main, Second }; // "0", "1"

    static constexpr char kUnknownShift[] = "The shift is unknown or the default time.";
    static constexpr char kNoTail[] = "The day holds no tail of a night shift.";
    static constexpr char kHasTail[] = "The day holds the tail of a night shift.";
    static constexpr char kNotAfterTail[] = "The shift does not start after the tail's end.";
    static constexpr char kCarriedTail[] = "Day 1 holds the tail carried in from last month.";

    struct Result
    {
        QList<DaySlot> days; // the days the write changed (the day, the next days), in date order
        QString scheduled;   // the scheduled count, " 05"
    };

    explicit ShiftAssignment(TDataCon &con) : m_con(con) {}

    Result pick(qint64 worker, const QDate &day, qint64 duty_schid, Mode mode);
    Result reset(qint64 worker, const QDate &day);

    // Whole hours of a night shift before and after midnight (truncated).
    static int hoursBeforeMidnight(const QTime &start);
    static int hoursAfterMidnight(const QTime &end) { return end.hour(); }
    static bool isNight(const QTime &start, const QTime &end) { return end <= start; }

private:
    struct Shift
    {
        QTime start, end;
        QString startText, endText;
    };
    Shift checkPick(qint64 worker, const QDate &day, qint64 duty_schid, Mode mode);
    void write(qint64 worker, const QDate &day, const Shift &shift, Mode mode);
    Result recredit(qint64 worker, const QDate &day);

    TDataCon &m_con;
};
