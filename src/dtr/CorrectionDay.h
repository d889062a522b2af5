#pragma once

#include <QDate>
#include <QDateTime>

class TDataCon;

// One day as the correction popup opens it: the schedule of its four events, the recorded
// times, and whether it may change (a finished day opens read-only).
struct CorrectionDay
{
    bool exists = false;
    QDateTime scheduled[4]; // morning in, morning out, afternoon in, afternoon out
    QDateTime recorded[4];
    int absent_data = 0, work_days = 0, final_workdays = 0;
    double tardy_data = 0;
    bool finished = false;

    bool freeDay() const { return work_days == 0 && final_workdays == 0; }

    static CorrectionDay read(TDataCon &con, qint64 worker, const QDate &date);
};

// "1st", "2nd", "3rd", "4th" ... " day of the month".
QString ordinalTitle(int day);
