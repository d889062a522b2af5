// What the summary of payroll and the obligation request read: the payroll's charge, office
// and signatories in one statement, its sums per contract in another.

#include "db/DataCon.h"
#include "payroll/PayAmounts.h"
#include "payroll/PayrollCompanionDocuments.h"
#include "payroll/PayrollDocuments.h"
#include "payroll/PayrollSql.h"

#include <QSqlQuery>

using PayrollSql::join;
using PayrollSql::values;

namespace PayrollCompanionDocuments {

namespace {

// Reads one payroll_listid row. The LEFT JOINs let a payroll with no charge, office or signatory
// still return its row, with empty strings in those fields. Signatories are fixed rows 5
// (accounting) and 4 (budget).
void readHeader(TDataCon &con, qint64 id, Support &s)
{
    QSqlQuery q = con.exec(
        QStringLiteral(
            "SELECT payroll_contrl, to_char(payroll_condate, 'fmMonth yyyy'), "
            "funding_charges.description, office.officename, office.office_code, "
            "funding_charges.charge_code, upper(office_charge.fullname), "
            "office_charge.designation, upper(s5.fullname), s5.positions, s5.designations, "
            "upper(s4.fullname), s4.positions, CASE WHEN office.officeid IS NULL THEN NULL ELSE "
            "concat(office.head_fname,' ',case when office.head_mname <> '' then "
            "concat(left(office.head_mname,1),'. ') else ' ' end,office.head_lname,' ',"
            "office.head_ext) END, office.head_postion FROM payroll_listid LEFT JOIN "
            "funding_charges ON funding_charges.fundingid = payroll_listid.fundingid LEFT JOIN "
            "office ON office.officeid = funding_charges.officeid LEFT JOIN office_charge ON "
            "office_charge.office_of = funding_charges.office_of LEFT JOIN signatories AS s5 ON "
            "s5.signatoriesid = 5 LEFT JOIN signatories AS s4 ON s4.signatoriesid = 4 WHERE "
            "payroll_listid.payroll_listids = :id"),
        values({{"id", id}}));
    // With no such payroll, found stays false, and support() returns at once without reading
    // contracts.
    if (!q.next())
        return;
    s.found = true;
    s.number = q.value(0).toString();
    s.monYear = q.value(1).toString();
    s.description = q.value(2).toString();
    s.officename = q.value(3).toString();
    s.office_code = q.value(4).toString();
    s.charge_code = q.value(5).toString();
    // Each signatory is filled from the name, position and designation columns the query has. A
    // column the query does not select is left as an empty string.
    s.chargeHead = {q.value(6).toString(), QString(), q.value(7).toString()};
    s.accounting = {q.value(8).toString(), q.value(9).toString(), q.value(10).toString()};
    s.budget = {q.value(11).toString(), q.value(12).toString(), QString()};
    // The SQL inserts a space for an empty middle name and leaves a trailing space when the
    // extension is empty. simplified() collapses "First  Last " to "First Last".
    s.requesting = {q.value(13).toString().simplified(), q.value(14).toString(), QString()};
}

// Drops zero amounts, so a deduction group lists only contracts that have that deduction. The
// label is the lead name followed by the tag.
void add(QList<ContractLine> &lines, const QString &cntrl, const QString &lead, const char *tag,
         qint64 amount)
{
    if (amount != 0)
        lines.append({cntrl, lead + QLatin1String(tag), amount});
}

// Returns one row per contract. The lead is the first name in last-then-first-name order, with "ET
// AL." appended through the tail of kLeadName. Rows are ordered by lead, then contract number.
// Each record is rounded to two decimals before summing.
void readContracts(TDataCon &con, qint64 id, Support &s)
{
    QSqlQuery q = con.exec(
        join({"SELECT contract_servids.contract_cntrl, (array_agg(", PayrollSql::kLeadName,
              "'ET AL.')) ORDER BY jo_emplyee.employee_lname, jo_emplyee.employee_fname))[1], "
              "sum(round(sss::numeric, 2)), sum(round(medicare::numeric, 2)), "
              "sum(round(pag_ibig::numeric, 2)), sum(round(bir_deduct::numeric, 2)), "
              "sum(round(net_pay::numeric, 2)) FROM payroll_listemp INNER JOIN dtr_payroll ON "
              "payroll_listemp.dtr_payrollid = dtr_payroll.dtr_payrollid INNER JOIN jo_emplyee "
              "ON dtr_payroll.jo_employeeid = jo_emplyee.jo_employeeid LEFT JOIN "
              "contract_servids ON contract_servids.contract_ids = dtr_payroll.contract_ids "
              "WHERE payroll_listemp.payroll_listids = :id GROUP BY dtr_payroll.contract_ids, "
              "contract_servids.contract_cntrl ORDER BY 2, 1"}),
        values({{"id", id}}));
    while (q.next()) {
        const QString cntrl = q.value(0).toString();
        const QString lead = q.value(1).toString();
        const qint64 sss = PayAmounts::centavos(q.value(2));
        const qint64 medicare = PayAmounts::centavos(q.value(3));
        const qint64 pagIbig = PayAmounts::centavos(q.value(4));
        const qint64 bir = PayAmounts::centavos(q.value(5));
        const qint64 net = PayAmounts::centavos(q.value(6));
        // The contract's amount before deductions is its net plus the four deductions. Example:
        // net 9,000.00, SSS 500.00 and withholding 500.00 give 10,000.00.
        const qint64 before = sss + medicare + pagIbig + bir + net;
        s.contracts.append({cntrl, lead, before});
        add(s.withholding, cntrl, lead, " - - - - Withholding Tax", bir);
        add(s.sss, cntrl, lead, " - - - - SSS", sss);
        add(s.pagIbig, cntrl, lead, " - - - - Pag-ibig", pagIbig);
        add(s.philhealth, cntrl, lead, " - - - - Philhealth", medicare);
        // Three running totals over all contracts: net (amounts), before deductions
        // (amounts_noless), and deducted (the difference between them).
        s.amounts += net;
        s.amounts_noless += before;
        s.deductions += sss + medicare + pagIbig + bir;
    }
    // The payee is the lead of the first contract in the query's order. It stays empty when the
    // payroll has no members.
    if (!s.contracts.isEmpty())
        s.leadName = s.contracts.first().label;
}

} // namespace

// Reads the header first, and contracts only when the payroll exists. If payrollHeader() returns
// nothing, period and dayText stay empty while the other fields are kept.
Support support(TDataCon &con, qint64 payroll_listids)
{
    Support s;
    readHeader(con, payroll_listids, s);
    if (!s.found)
        return s;
    readContracts(con, payroll_listids, s);
    if (const auto header = PayrollDocuments::payrollHeader(con, payroll_listids)) {
        s.period = header->period;
        s.dayText = header->dayText;
    }
    return s;
}

} // namespace PayrollCompanionDocuments
