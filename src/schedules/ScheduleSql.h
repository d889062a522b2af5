#pragma once

#include <QString>

// SQL fragments shared by the month generation, the shift picker and "Reset", so that a day
// reset by the picker reads exactly as the generation wrote it.
namespace ScheduleSql {

// The no-time placeholder of a day's line.
inline constexpr char kNoTime[] = "- - : - -";

// Whether a holiday row falls on the month and day of `day` (a date expression), whatever the
// row's year: until the holiday window rolls the calendar into a new year, last year's holidays
// still mark the plan.
QString holidayOnMonthDay(const QString &day);
// The first line of a freshly generated day: the placeholder on a working day, the blank-padded
// weekday name on a weekend, 'Holiday' on a weekday holiday, 'Saturday/Holiday' and the like on
// a weekend holiday.
QString generatedText(const QString &day);
// 1 on Monday to Friday when no holiday falls on the day, else 0.
QString generatedWorkDays(const QString &day);

// Whole hours from a moment to the next midnight, and from the last midnight to a moment
// (truncated): the two parts of an overnight shift that decide which day it credits.
QString hoursBeforeMidnight(const QString &moment);
QString hoursAfterMidnight(const QString &moment);

// A date range test of `column` (a date) for the current year of the server's clock.
QString inThisYear(const QString &column);

} // namespace ScheduleSql
