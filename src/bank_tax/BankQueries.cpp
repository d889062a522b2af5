// Named queries of bank batches, their reports, the tax register and account matching,
// registered when the program loads. Payroll_listApprove, which the bank screen also shows,
// belongs to the payroll subsystem and is registered there.

#include "bank_tax/BankSql.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"

namespace {

using SqlText::join;

// Every join is an inner join, so a batch drops out here unless it has a payroll with members, pay
// records and workers. Only the batch list and the batch search use it. The report queries use
// BankSql::kBatchMembers instead.
const char kPayrollMembers[] =
    " FROM dbp_bath INNER JOIN dbp_bathlist ON dbp_bath.dbp_bathid = dbp_bathlist.dbp_bathid "
    "INNER JOIN payroll_listid ON dbp_bathlist.payroll_listids = payroll_listid.payroll_listids "
    "INNER JOIN payroll_listemp ON payroll_listid.payroll_listids = "
    "payroll_listemp.payroll_listids INNER JOIN dtr_payroll ON payroll_listemp.dtr_payrollid = "
    "dtr_payroll.dtr_payrollid INNER JOIN jo_emplyee ON dtr_payroll.jo_employeeid = "
    "jo_emplyee.jo_employeeid";

void registerBatchQueries(QueryCatalogue &c)
{
    // The member joins repeat each payroll once per worker, so DISTINCT ON keeps one row per
    // payroll list. :value is matched with ilike, so callers pass a pattern for the batch number.
    c.add(QStringLiteral("DBP_Bathlist"),
          join({"SELECT DISTINCT ON (payroll_listid.payroll_listids) "
                "payroll_listid.payroll_listids,payroll_contrl",
                kPayrollMembers, " WHERE dbp_bathcont ilike :value"}));
    // Lists batches created in the current calendar year whose month equals the month of :value.
    // The year is taken from now(), not from :value. It returns the same three column names as
    // DBP_BathSearch, with fullpay_report always empty.
    c.add(QStringLiteral("DBP_BathforUp"),
          QStringLiteral("SELECT dbp_bathcont,to_char(createfinal_dates,'FMMonth dd, yyyy') as "
                         "createfinal_dates,'' as fullpay_report FROM dbp_bath WHERE "
                         "EXTRACT(year from created_dates)=EXTRACT(year from now()) and "
                         "EXTRACT(month from created_dates)= EXTRACT(month from :value::date) "
                         "ORDER BY dbp_bathid"));
    // Finds workers with an account number in batches created on exactly the :value date,
    // filtering the last name with the ilike pattern :value1. Nothing is summed, so there is one
    // row per member pay record.
    c.add(QStringLiteral("DBP_BathSearch"),
          join({"SELECT dbp_bathcont,to_char(createfinal_dates,'FMMonth dd, yyyy') as "
                "createfinal_dates,",
                BankSql::kReportName, " as fullpay_report", kPayrollMembers,
                " WHERE dbp_bath.created_dates = :value::date and account_number <> '' and "
                "employee_lname ilike :value1 ORDER BY employee_lname,employee_fname"}));
}

// A worker on several payrolls of the batch is one row with the sum, once per office charge on
// the DBP report. Each row's amount is rounded once to centavos, so the report's total is the
// sum of the amounts printed and equals the bank file's.
void registerReportQueries(QueryCatalogue &c)
{
    // Groups by worker and office charge. A worker whose payrolls in the batch are charged to two
    // offices therefore gets two rows, each with its own rounded net pay. The trailing employee id
    // and office in ORDER BY fix the order of rows whose names tie.
    c.add(QStringLiteral("QueryDBP_PayrollReport"),
          join({"SELECT account_number,", BankSql::kReportName, " as fullpay_report,",
                BankSql::kPayName, " as fullname,", BankSql::kNetPesos,
                " as net_pay,jo_emplyee.jo_employeeid,office_charge.office_of",
                BankSql::kBatchMembers,
                " INNER JOIN funding_charges ON payroll_listid.fundingid = "
                "funding_charges.fundingid INNER JOIN office_charge ON funding_charges.office_of "
                "= office_charge.office_of WHERE dbp_bathcont ilike :value and account_number "
                "<> '' GROUP BY jo_emplyee.jo_employeeid,office_charge.office_of ORDER BY "
                "employee_lname,employee_fname,jo_emplyee.jo_employeeid,office_charge.office_of"}));
    // This is the counterpart for workers whose account number is null or empty. It has no office
    // join and groups by worker only, so each such worker appears once with the batch total.
    c.add(QStringLiteral("QueryNoDBP_PayrollReport"),
          join({"SELECT account_number,", BankSql::kReportName, " as fullpay_report,",
                BankSql::kPayName, " as fullname,", BankSql::kNetPesos,
                " as net_pay,jo_emplyee.jo_employeeid", BankSql::kBatchMembers,
                " WHERE dbp_bathcont ilike :value and (account_number is null or "
                "account_number = '') GROUP BY jo_emplyee.jo_employeeid ORDER BY "
                "employee_lname,employee_fname,jo_emplyee.jo_employeeid"}));
}

void registerTaxAndMatchingQueries(QueryCatalogue &c)
{
    // DISTINCT keeps a worker with several contracts starting this year from repeating. The same
    // :value pattern is tried on first and last name. The default "%" lists everyone.
    c.add(QStringLiteral("BIR_list"),
          QStringLiteral(
              "SELECT distinct concat(employee_lname,', ',employee_fname,case when "
              "employee_mname <> '' then concat(' ',left(employee_mname,1),'. ') else '' "
              "end,employee_ext) as fullname,reg_bir ,jo_emplyee.jo_employeeid,tin_no FROM "
              "jo_emplyee INNER JOIN contract_services ON jo_emplyee.jo_employeeid = "
              "contract_services.jo_employeeid WHERE EXTRACT(year from cdate_from) = "
              "EXTRACT(year from now()) and (employee_fname ilike :value or employee_lname "
              "ilike :value) ORDER BY fullname"),
          {{QStringLiteral("value"), QStringLiteral("%")}});
    // The name is computed in a subquery so that WHERE can filter on its fullname alias, which a
    // WHERE at the same level cannot refer to.
    c.add(QStringLiteral("DBP_TempAccountlist"),
          join({"SELECT t.* from (SELECT ", BankSql::kPayName,
                " as fullname,jo_employeeid,account_number FROM jo_emplyee ) as t WHERE "
                "t.fullname ILIKE :value"}));
}

// A static registrar whose callback adds all seven queries to the catalogue, grouped as batches,
// reports, then tax and matching.
const QueryRegistrar registrar([](QueryCatalogue &c) {
    registerBatchQueries(c);
    registerReportQueries(c);
    registerTaxAndMatchingQueries(c);
});

} // namespace
