#pragma once

#include "core/Signatory.h"
#include "report/Report.h"

#include <QString>
#include <QVariantMap>
#include <vector>

class TDataCon;

// What the DBP payroll report prints: the employer's account, one row per worker with an
// account (and office charge), the signature blocks.
struct DbpReportDocument
{
    QString batch;
    QString employerName; // upper-cased
    QString employerNum;
    // "account_number", "fullpay_report", "net_pay" (rounded to centavos), "office_of".
    std::vector<QVariantMap> rows;
    qint64 totalCentavos = 0; // the sum of the amounts printed
    Signatory treasurer;      // signatory 7
    Signatory accountant;     // signatory 5
    Signatory chargeHead;     // office_charge of the last row's office_of
    QString mayor;            // signatory 9, upper-cased
    bool showMayor = true;    // unless the last row's office_of is 1 (the head is the mayor)
};

// The treasury list: the batch's workers without an account, paid in cash.
struct TreasuryDocument
{
    QString batch;
    QString title;                 // "PAYROLL REPORT FOR " + the month in capitals
    std::vector<QVariantMap> rows; // "fullpay_report", "net_pay"
    qint64 totalCentavos = 0;
};

namespace BankReports {

DbpReportDocument dbpDocument(TDataCon &con, const QString &batch);
TreasuryDocument treasuryDocument(TDataCon &con, const QString &batch);

// DBP_PayrollReport (letter).
report::Report dbpReport(const DbpReportDocument &document);
// NoDBP_PayrollReport (letter).
report::Report treasuryReport(const TreasuryDocument &document);

report::ReportLayout dbpLayout(const DbpReportDocument &document);
report::ReportLayout treasuryLayout(const TreasuryDocument &document);

} // namespace BankReports
