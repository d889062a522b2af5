/*
 * Builds the header and body of the payroll documents. payrollHeader reads a payroll's number,
 * month, office, head, approver, mode counts, funding and status in one query. payroll copies the
 * printed parts of that header and adds PayrollRows for the payroll. plain does the same for a
 * contract's month: it takes the approver from the funding charge's office and the period from
 * PayrollByContract::periodCode. The period code, from the counts of modes 0, 1 and 2, drives both
 * the period text and the day text.
 */
#include "payroll/PayrollDocuments.h"

#include "db/DataCon.h"
#include "payroll/PayrollByContract.h"
#include "payroll/PayrollPeriod.h"
#include "payroll/PayrollSql.h"

#include <QSqlQuery>

using PayrollSql::join;
using PayrollSql::values;

namespace PayrollDocuments {

namespace {

// SQL for the office head's name in capitals, such as ANA D. SANTOS JR. The middle name shrinks to
// its initial and a period, and is dropped when empty.
const char kHeadName[] =
    "upper(concat(office.head_fname,' ',case when office.head_mname <> '' then "
    "concat(left(office.head_mname,1),'. ') else '' end,office.head_lname,' ',office.head_ext))";

QString trimmed(const QVariant &v)
{
    // simplified removes the trailing space that an empty extension leaves and collapses doubled
    // spaces.
    return v.toString().simplified();
}

} // namespace

std::optional<PayrollHeader> payrollHeader(TDataCon &con, qint64 payroll_listids)
{
    // The three subqueries count the payroll's members by mode. The approver is joined ON true, so
    // a missing signatory gives nulls instead of dropping the payroll row.
    QSqlQuery q = con.exec(
        join({"SELECT payroll_contrl, payroll_condate::date, office.officename, office.shortname, ",
              kHeadName,
              ", office.head_postion, office.head_designation, approved.fullname, "
              "approved.positions, (SELECT count(*) FILTER (WHERE modes = 0) FROM payroll_listemp "
              "INNER JOIN dtr_payroll ON payroll_listemp.dtr_payrollid = "
              "dtr_payroll.dtr_payrollid WHERE payroll_listemp.payroll_listids = "
              "payroll_listid.payroll_listids), (SELECT count(*) FILTER (WHERE modes = 1) FROM "
              "payroll_listemp INNER JOIN dtr_payroll ON payroll_listemp.dtr_payrollid = "
              "dtr_payroll.dtr_payrollid WHERE payroll_listemp.payroll_listids = "
              "payroll_listid.payroll_listids), (SELECT count(*) FILTER (WHERE modes = 2) FROM "
              "payroll_listemp INNER JOIN dtr_payroll ON payroll_listemp.dtr_payrollid = "
              "dtr_payroll.dtr_payrollid WHERE payroll_listemp.payroll_listids = "
              "payroll_listid.payroll_listids), payroll_listid.fundingid, payroll_listid.officeid, "
              "payroll_type, status_pay FROM payroll_listid LEFT JOIN office ON "
              "office.officeid = payroll_listid.officeid LEFT JOIN (SELECT upper(fullname) AS "
              "fullname, positions FROM signatories WHERE sig_type = 'Contract - Approved' ORDER "
              "BY signatoriesid LIMIT 1) AS approved ON true WHERE payroll_listid.payroll_listids "
              "= :id"}),
        values({{"id", payroll_listids}}));
    if (!q.next())
        return std::nullopt;
    PayrollHeader h;
    h.payroll_listids = payroll_listids;
    h.number = q.value(0).toString();
    h.month = q.value(1).toDate();
    h.officeSlot = officeSlot(q.value(2).toString(), q.value(3).toString());
    h.head = {trimmed(q.value(4)), q.value(5).toString(), q.value(6).toString()};
    // A null officename means no office matched the LEFT JOIN, so the head is reset to an empty
    // Signatory.
    if (q.value(2).isNull())
        h.head = {};
    // The approver prints no designation line.
    h.approver = {q.value(7).toString(), q.value(8).toString(), QString()};
    h.periodCode =
        PayrollPeriod::code(q.value(9).toInt(), q.value(10).toInt(), q.value(11).toInt());
    h.period = PayrollPeriod::text(h.periodCode, h.month);
    h.fundingid = q.value(12);
    h.officeid = q.value(13);
    h.payroll_type = q.value(14).toInt();
    h.status_pay = q.value(15).toInt();
    h.dayText = PayrollPeriod::dayText(h.periodCode, h.month);
    return h;
}

std::optional<PayrollDocument> payroll(TDataCon &con, qint64 payroll_listids, qint64 contract_ids)
{
    // A payroll that does not exist yields nullopt before any row is read.
    const auto header = payrollHeader(con, payroll_listids);
    if (!header)
        return std::nullopt;
    PayrollDocument d;
    d.number = header->number;
    d.officeSlot = header->officeSlot;
    d.period = header->period;
    d.head = header->head;
    d.approver = header->approver;
    d.rows = PayrollRows::ofPayroll(con, payroll_listids, contract_ids);
    return d;
}

PayrollDocument plain(TDataCon &con, qint64 contract_ids, const QDate &month, bool dbp)
{
    PayrollDocument d;
    d.plain = true;
    // The approver comes from the office charge of the contract's first funding line, the lowest
    // contract_servid. Both subqueries use the same joins and order, so the name and the
    // designation come from the same charge.
    QSqlQuery q = con.exec(
        join({"SELECT office.officename, office.shortname, ", kHeadName,
              ", office.head_postion, office.head_designation, (SELECT upper(fullname) FROM "
              "office_charge INNER JOIN funding_charges on office_charge.office_of = "
              "funding_charges.office_of INNER JOIN contract_services on "
              "contract_services.fundingid = funding_charges.fundingid WHERE "
              "contract_services.contract_ids = contract_servids.contract_ids ORDER BY "
              "contract_services.contract_servid limit 1), (SELECT designation FROM office_charge "
              "INNER JOIN funding_charges on office_charge.office_of = funding_charges.office_of "
              "INNER JOIN contract_services on contract_services.fundingid = "
              "funding_charges.fundingid WHERE contract_services.contract_ids = "
              "contract_servids.contract_ids ORDER BY contract_services.contract_servid limit 1) "
              "FROM contract_servids LEFT JOIN office ON contract_servids.officeid = "
              "office.officeid WHERE contract_servids.contract_ids = :c"}),
        values({{"c", contract_ids}}));
    // An unknown contract leaves the office, head and approver empty, but the period and the rows
    // are still read.
    if (q.next()) {
        d.officeSlot = officeSlot(q.value(0).toString(), q.value(1).toString());
        if (!q.value(0).isNull())
            d.head = {trimmed(q.value(2)), q.value(3).toString(), q.value(4).toString()};
        d.approver = {q.value(5).toString(), q.value(6).toString(), QString()};
    }
    // The period counts only the records of the same bank choice, so the DBP and No DBP documents
    // of one month can show different periods.
    const QChar code = PayrollByContract(con).periodCode(contract_ids, month, dbp);
    d.period = PayrollPeriod::text(code, month);
    d.rows = PayrollRows::ofContract(con, contract_ids, month, dbp);
    return d;
}

} // namespace PayrollDocuments
