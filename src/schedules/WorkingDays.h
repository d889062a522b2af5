#pragma once

#include <QDate>
#include <QString>

class TDataCon;

// The working days of a span within one month: its days, minus Saturdays and Sundays, minus the
// holidays (by exact date) that fall on Monday to Friday. A holiday on a weekend is not taken off
// twice, nor a date that two holiday rows share. The schedule's month counts and the DTR's
// halves (1 to 15, 16 to the end) use this one rule.
namespace WorkingDays {

// One statement. Throws std::invalid_argument when date2 is before date1 or the dates are not
// of one month.
int count(TDataCon &con, const QDate &date1, const QDate &date2);

// The same count as an SQL expression over two bound date parameters (names without the ':'),
// for statements that read it together with other values.
QString expression(const QString &date1Param, const QString &date2Param);

} // namespace WorkingDays
