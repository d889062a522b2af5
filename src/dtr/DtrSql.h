#pragma once

#include "dtr/DtrTypes.h"

#include <QString>

// The statements of the DTR computation. Every value is bound; the texts vary only by fixed
// fragments chosen in code (a correction's kind and event), each variant prepared once.
namespace DtrSql {

// The working days of the month, its first and its second half (:f first, :m 15th, :s 16th,
// :l last day).
QString workingDays();

// Everything an action decides from, in one row, read under the (worker, month) lock: the
// basis setting, the month's rate, reg_bir, the open days by half, the pending record and the
// finished records. With a correction the day is changed in the same statement and the sums
// already see the change.
QString monthFacts(const DayChange *change);

// Claims the period's open days, saves the pending record and reads the period's days.
QString savePeriod();

// The checks of "Done" and its writes.
QString finishFacts();
QString finishWrite();

// The correction popup's day.
QString correctionDay();

} // namespace DtrSql
