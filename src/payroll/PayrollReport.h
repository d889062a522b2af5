#pragma once

#include "deployment/DeploymentOrderReport.h"
#include "payroll/PayrollRows.h"
#include "report/Report.h"

#include <QList>
#include <QString>
#include <vector>

// What the time book and payroll shows: a numbered payroll's members ("PayrollReport"), or a
// contract's records of one month before they join a payroll (the plain payroll,
// "Plane_payrollReport", which has no number and hides "Day or").
struct PayrollDocument
{
    bool plain = false;
    QString number; // payroll_contrl; empty for the plain payroll
    QString officeSlot;
    QString period;
    Signatory head;     // certificate 1: name, position, designation
    Signatory approver; // certificate 2: name and title
    QList<PayrollRow> rows;
};

// 8.5 x 13 in landscape; groups of twelve rows, one group a page, each closed by "PAGE TOTAL"
// (gross and net); "GRAND TOTAL" (net) after the last; the certificates at the foot of every
// page, their names on the first and the last page only.
namespace PayrollReport {

inline constexpr int kGroupSize = 12;
inline constexpr char kNote[] =
    "When thumb mark is to be used in place of signature, and the space available is not "
    "sufficent the thumb mark may be impressed on the back hereof with proper indication of the "
    "corresponding laborer's number and on this corresponding line on the payroll a remark + see "
    "thumb mark on the back * should be written 16-24.";

// One map per row: the row's fields, money in centavos.
std::vector<QVariantMap> rowMaps(const QList<PayrollRow> &rows);
// "#,0.00" of centavos, empty for NULL.
report::Format money();

report::Report build(const PayrollDocument &document);
report::ReportLayout layout(const PayrollDocument &document);

} // namespace PayrollReport
