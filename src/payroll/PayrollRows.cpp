/*
 * Loads worker records for the time book, either from a payroll's members or from one contract's
 * records of a month. Both share one column list and one order. ofPayroll and ofContract differ
 * only in their FROM/WHERE text and bound values, and both hand the query to read. read depends on
 * the column positions in kColumns and turns each result row into a PayrollRow with money in
 * centavos and 31 day marks.
 */
#include "payroll/PayrollRows.h"

#include "db/DataCon.h"
#include "payroll/PayAmounts.h"
#include "payroll/PayrollSql.h"

#include <QSqlQuery>

using PayrollSql::join;
using PayrollSql::values;

namespace {

// %1 takes PayrollSql::kRowName as the name column. The positions here are the indexes read uses,
// 0 to 20, so a column added anywhere but the end shifts them. array_to_string writes NULL marks
// as empty text between the bars, keeping 31 slots: marks 8, NULL and 4 become "8||4".
const char kColumns[] =
    "SELECT dtr_payroll.dtr_payrollid, dtr_payroll.contract_ids, contract_servids.contract_cntrl, "
    "%1, modes, num_worked, rate_month, gross_pay, absents, tardy_deduc, sss, medicare, "
    "pag_ibig, bir_deduct, total_deduc, net_pay, ctc_no, to_char(ctc_date, 'mm/dd/yyyy'), "
    "ctc_place, jo_emplyee.account_number, "
    "array_to_string(ARRAY[as_1,as_2,as_3,as_4,as_5,as_6,as_7,as_8,as_9,as_10,as_11,as_12,as_13,as_"
    "14,as_15,as_16,as_17,as_18,as_19,as_20,as_21,as_22,as_23,as_24,as_25,as_26,as_27,as_28,as_29,"
    "as_30,as_31], '|', '') ";

const char kOrder[] = " ORDER BY jo_emplyee.employee_lname, jo_emplyee.employee_fname, modes, "
                      "dtr_payroll.dtr_payrollid";

QString columns()
{
    return QString::fromLatin1(kColumns).arg(QLatin1String(PayrollSql::kRowName));
}

// Day marks come as one text, NULL marks (days outside the period) written empty.
QStringList marksOf(const QSqlQuery &q)
{
    // A NULL text splits into one empty part. The list is then padded up to 31 and cut down to 31,
    // so marks always has exactly 31 entries.
    QStringList marks = q.value(20).toString().split(QLatin1Char('|'));
    while (marks.size() < 31)
        marks.append(QString());
    return marks.mid(0, 31);
}

QList<PayrollRow> read(QSqlQuery &q)
{
    QList<PayrollRow> rows;
    while (q.next()) {
        PayrollRow r;
        r.dtr_payrollid = q.value(0).toLongLong();
        r.contract_ids = q.value(1).toLongLong();
        r.contract_cntrl = q.value(2).toString();
        r.fullname = q.value(3).toString().trimmed();
        r.modes = q.value(4).toInt();
        r.num_worked = q.value(5).toInt();
        // PayAmounts::centavos turns each stored amount into whole centavos, the unit money() and
        // the totals expect.
        r.rate_month = PayAmounts::centavos(q.value(6));
        r.gross_pay = PayAmounts::centavos(q.value(7));
        r.absents = q.value(8).toInt();
        r.tardy_deduc = PayAmounts::centavos(q.value(9));
        r.sss = PayAmounts::centavos(q.value(10));
        r.medicare = PayAmounts::centavos(q.value(11));
        r.pag_ibig = PayAmounts::centavos(q.value(12));
        r.bir_deduct = PayAmounts::centavos(q.value(13));
        r.total_deduc = PayAmounts::centavos(q.value(14));
        r.net_pay = PayAmounts::centavos(q.value(15));
        r.ctc_no = q.value(16).toString();
        r.ctc_date = q.value(17).toString();
        r.ctc_place = q.value(18).toString();
        r.account_number = q.value(19).toString();
        r.marks = marksOf(q);
        rows.append(r);
    }
    return rows;
}

} // namespace

namespace PayrollRows {

QList<PayrollRow> ofPayroll(TDataCon &con, qint64 payroll_listids, qint64 contract_ids)
{
    // A :contract of 0 takes every contract of the payroll. The LEFT JOIN keeps records that have
    // no contract_servids row; their contract_cntrl comes back empty.
    QSqlQuery q = con.exec(
        columns() +
            join(
                {"FROM payroll_listid INNER JOIN payroll_listemp ON payroll_listid.payroll_listids "
                 "= payroll_listemp.payroll_listids INNER JOIN dtr_payroll ON "
                 "payroll_listemp.dtr_payrollid = dtr_payroll.dtr_payrollid INNER JOIN "
                 "jo_emplyee ON dtr_payroll.jo_employeeid = jo_emplyee.jo_employeeid LEFT JOIN "
                 "contract_servids ON contract_servids.contract_ids = dtr_payroll.contract_ids "
                 "WHERE payroll_listid.payroll_listids = :value and (CAST(:contract AS bigint) = "
                 "0 or dtr_payroll.contract_ids = :contract)",
                 kOrder}),
        values({{"value", payroll_listids}, {"contract", contract_ids}}));
    return read(q);
}

QList<PayrollRow> ofContract(TDataCon &con, qint64 contract_ids, const QDate &month, bool dbp)
{
    // The WHERE text ends with "and", which PayrollSql::kAccountKind completes, with :dbp bound as
    // 1 or 0. date_pay must equal month exactly, so month must be the same date the records store
    // as date_pay.
    QSqlQuery q = con.exec(
        columns() + join({"FROM dtr_payroll INNER JOIN jo_emplyee ON dtr_payroll.jo_employeeid = "
                          "jo_emplyee.jo_employeeid LEFT JOIN contract_servids ON "
                          "contract_servids.contract_ids = dtr_payroll.contract_ids WHERE "
                          "dtr_payroll.contract_ids = :value and date_pay = :date and "
                          "payroll_status <> 4 and duplicate_id <> -1 and",
                          PayrollSql::kAccountKind, kOrder}),
        values({{"value", contract_ids}, {"date", month}, {"dbp", dbp ? 1 : 0}}));
    return read(q);
}

} // namespace PayrollRows
