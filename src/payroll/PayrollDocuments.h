#pragma once

#include "payroll/PayrollReport.h"

#include <QDate>
#include <QVariant>
#include <optional>

class TDataCon;

// Reads what the payroll documents print, in few statements: the header of a payroll (number,
// month, office, period, signatures) in one, its rows in one.
namespace PayrollDocuments {

struct PayrollHeader
{
    qint64 payroll_listids = 0;
    QString number;
    QDate month;
    QChar periodCode;
    QString period;  // "January 01 - 31, 2025"
    QString dayText; // "31st day of January 2025"
    QString officeSlot;
    Signatory head;     // head of the payroll's office
    Signatory approver; // the 'Contract - Approved' signatory
    QVariant fundingid, officeid;
    int payroll_type = 0;
    int status_pay = 0;
};
std::optional<PayrollHeader> payrollHeader(TDataCon &con, qint64 payroll_listids);

// The time book and payroll of a payroll, of one of its contracts when contract_ids is set.
std::optional<PayrollDocument> payroll(TDataCon &con, qint64 payroll_listids,
                                       qint64 contract_ids = 0);
// The plain payroll of a contract's month, DBP (workers with an account) or No DBP.
PayrollDocument plain(TDataCon &con, qint64 contract_ids, const QDate &month, bool dbp);

} // namespace PayrollDocuments
