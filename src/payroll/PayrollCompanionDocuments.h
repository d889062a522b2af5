#pragma once

#include "deployment/DeploymentOrderReport.h"
#include "report/Report.h"

#include <QList>
#include <QString>

class TDataCon;

// The time book's companion documents of a payroll: its members' daily time records
// ("DTR_Reports"), the summary of payroll ("Summary_PayrollReport"), the obligation request
// ("ObligationRequest"), the list of bank account numbers ("Payroll_accountlistReport") and the
// one-page "MORE CONTRACTS" placeholder ("MoreContReport").
namespace PayrollCompanionDocuments {

enum class Kind { Dtr, Summary, ObligationRequest, AccountList };

struct Options
{
    bool honorarium = false; // the obligation request's wording ("Salaries" otherwise)
};

report::ReportLayout layout(TDataCon &con, Kind kind, qint64 payroll_listids,
                            const Options &options = {});
report::ReportLayout moreContracts();

// What the summary and the obligation request print.
struct ContractLine
{
    QString cntrl;
    QString label; // "SANTOS, ANA D. ET AL." or with " - - - - SSS" ...
    qint64 amount = 0;
};
struct Support
{
    bool found = false;
    QString number;
    QString leadName; // "SANTOS, ANA D. ET AL."
    QString description;
    QString monYear; // "January 2025"
    QString officename, office_code, charge_code;
    qint64 amounts = 0;        // net of the members
    qint64 amounts_noless = 0; // before deductions
    qint64 deductions = 0;     // SSS + Pag-IBIG + Philhealth + withholding
    QString period, dayText;
    QList<ContractLine> contracts;                             // before deductions, per contract
    QList<ContractLine> withholding, sss, pagIbig, philhealth; // non-zero sums only
    Signatory chargeHead; // office charge of the funding charge
    Signatory accounting; // signatory 5
    Signatory budget;     // signatory 4
    Signatory requesting; // head of the charge's office
};
Support support(TDataCon &con, qint64 payroll_listids);

report::ReportLayout summary(const Support &s);
report::ReportLayout obligationRequest(const Support &s, bool honorarium);
report::ReportLayout dtr(TDataCon &con, qint64 payroll_listids);
report::ReportLayout accountList(TDataCon &con, qint64 payroll_listids);

} // namespace PayrollCompanionDocuments
