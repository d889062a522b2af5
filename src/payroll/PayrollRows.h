#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDataCon;

// The rows of a printed payroll: one per pay record, ordered by last and first name (then
// mode and key, so that equal names print in one order every time), amounts in centavos.
struct PayrollRow
{
    qint64 dtr_payrollid = 0;
    qint64 contract_ids = 0;
    QString contract_cntrl;
    QString fullname;
    int modes = 0;
    int num_worked = 0;
    qint64 rate_month = 0;
    qint64 gross_pay = 0;
    int absents = 0;
    qint64 tardy_deduc = 0;
    qint64 sss = 0;
    qint64 medicare = 0;
    qint64 pag_ibig = 0;
    qint64 bir_deduct = 0;
    qint64 total_deduc = 0;
    qint64 net_pay = 0;
    QStringList marks; // as_1 ... as_31
    QString ctc_no, ctc_date, ctc_place;
    QString account_number;
};

namespace PayrollRows {

// The members of a payroll; contract_ids 0 for all of them.
QList<PayrollRow> ofPayroll(TDataCon &con, qint64 payroll_listids, qint64 contract_ids = 0);
// A contract's records of a month not yet on a payroll, with (dbp) or without a bank account.
QList<PayrollRow> ofContract(TDataCon &con, qint64 contract_ids, const QDate &month, bool dbp);

// Groups of twelve rows that print together: the index of the group of a row.
inline int groupOf(int rowIndex)
{
    return rowIndex / 12;
}

} // namespace PayrollRows
