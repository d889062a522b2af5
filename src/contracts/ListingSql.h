#pragma once

#include <QString>

// Statements of the workforce listings (JOwithCharging1, JOwithCharging, Detailed_charging,
// JObyOffice, JObyOffice1, JO_ActiveonMonth), each with the period as :date1 and :date2.
//
// A contract counts in the charging and active listings when one of its monthly anniversaries
// (its start date and every month after it, generate_series as the server steps it: Jan 31,
// Feb 28, Mar 28) lies in the period, and in the office listing when any of its days does.
namespace ListingSql {

enum class DayTest {
    Overlap,    // the period and the contract's dates overlap: indexed, what the program runs
    ExpandDays, // every day of every contract through getdatelist: the same rows, slowly
};

QString statement(const QString &queryName, DayTest dayTest = DayTest::Overlap);
QStringList queryNames();

// "January 01 - 31, 2025", "January 15 to February 10, 2025", "January 01, 2024 to January 31,
// 2025" for :date1 and :date2.
QString asOfStatement();

} // namespace ListingSql
