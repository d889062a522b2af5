#pragma once

#include "report/Band.h"

struct PayrollDocument;

namespace PayrollReport {

// The three certificates and the note at the foot of every page of a time book and payroll;
// the names under certificates 1 and 2 print on the first and the last page only.
void payrollFooter(report::Band &footer, const PayrollDocument &document, qreal width);

} // namespace PayrollReport
