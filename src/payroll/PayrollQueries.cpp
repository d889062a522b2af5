// Named queries of the payroll screens, registered when the program loads.

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "payroll/PayrollSql.h"

namespace {

using PayrollSql::join;

// Members of a payroll with their records and workers.
const char kMembers[] =
    " FROM payroll_listid INNER JOIN payroll_listemp ON payroll_listid.payroll_listids = "
    "payroll_listemp.payroll_listids INNER JOIN dtr_payroll ON payroll_listemp.dtr_payrollid = "
    "dtr_payroll.dtr_payrollid INNER JOIN jo_emplyee ON dtr_payroll.jo_employeeid = "
    "jo_emplyee.jo_employeeid";

// Registers the time book screen's queries. ExistingDtrslist matches the contract's span by month
// number only: a March-to-June contract covers a :dates in May. It also needs the contract's start
// year and the record's pay year to be the current year, so earlier years never show.
// Payroll_Contrllist is likewise limited to the current year. Payroll_unofferedlist compares
// offices with IS DISTINCT FROM, so a line with no office under a worker with one is listed, but
// both empty is not. Its NOT EXISTS drops any record that has some line in the worker's own
// office.
void registerTimeBookQueries(QueryCatalogue &c)
{
    // Finished records of the month under the charge, not yet released and on no payroll of
    // the year; :dbp chooses workers with or without a bank account.
    c.add(QStringLiteral("ExistingDtrslist"),
          join({"SELECT DISTINCT dtr_payrollid,", PayrollSql::kListName, " as fullname,",
                PayrollSql::kModeText,
                " as modess,date_pay,jo_emplyee.jo_employeeid FROM funding_charges INNER JOIN "
                "contract_services ON funding_charges.fundingid = contract_services.fundingid "
                "INNER JOIN jo_emplyee ON contract_services.jo_employeeid = "
                "jo_emplyee.jo_employeeid INNER JOIN dtr_payroll ON jo_emplyee.jo_employeeid = "
                "dtr_payroll.jo_employeeid WHERE payroll_status = 0 and EXTRACT(YEAR FROM NOW()) "
                "= EXTRACT(YEAR FROM date_pay) and EXTRACT(MONTH from CAST(:dates AS date)) = "
                "EXTRACT(MONTH FROM date_pay) and duplicate_id not in (-1, 0) and "
                "contract_services.fundingid = :fundingid and (EXTRACT(MONTH from CAST(:dates AS "
                "date)) between EXTRACT(MONTH from cdate_from::date) and EXTRACT(MONTH from "
                "cdate_to::date)) and EXTRACT(YEAR FROM NOW()) = EXTRACT(YEAR FROM cdate_from) "
                "and NOT EXISTS (SELECT 1 FROM payroll_listemp WHERE payroll_listemp.dtr_payrollid "
                "= dtr_payroll.dtr_payrollid) and",
                PayrollSql::kAccountKind, " ORDER BY fullname, dtr_payrollid"}),
          {{QStringLiteral("dbp"), 1}});

    // Members of one payroll, where :values is its payroll_listids and has no default. There is
    // one row per payroll_listemp entry, ordered by surname, first name, then modes, so a worker's
    // records of different modes sit together. payroll_listempid settles the remaining ties, so
    // the order stays the same between runs.
    c.add(
        QStringLiteral("List_BookPayroll"),
        join({"SELECT ", PayrollSql::kRowName, " as fullname, payroll_listemp.payroll_listempid, ",
              PayrollSql::kModeText, " as modess, dtr_payroll.dtr_payrollid", kMembers,
              " WHERE payroll_listid.payroll_listids = :values Order by "
              "jo_emplyee.employee_lname, jo_emplyee.employee_fname, modes, "
              "payroll_listemp.payroll_listempid"}));

    // Payrolls of the charge with members, of the year, not in a bank batch; of one month when
    // :month is set. In order of their number.
    c.add(QStringLiteral("Payroll_Contrllist"),
          join({"SELECT payroll_contrl,payroll_listid.payroll_listids,officeid,payroll_type FROM "
                "payroll_listid WHERE fundingid = :value and Extract(year from payroll_condate) = "
                "Extract(year from now()) and (CAST(:month AS date) IS NULL OR EXTRACT(month from "
                "payroll_condate) = EXTRACT(month from CAST(:month AS date))) and status_pay <> 2 "
                "and EXISTS (SELECT 1 FROM payroll_listemp WHERE payroll_listemp.payroll_listids "
                "= payroll_listid.payroll_listids) ORDER BY ",
                PayrollSql::kNumberN, ", payroll_contrl"}));

    // Contracts ready to add: their released records of the month under the charge, with the
    // contract's first worker by name. The natural joins also match officeid.
    c.add(QStringLiteral("payroll_printlist"),
          join({"SELECT t.contract_ids, to_char(t.total_net, '9G999G999.99') as total_net, "
                "(SELECT ",
                PayrollSql::kLeadName,
                "'ET AL.')) FROM jo_emplyee NATURAL JOIN dtr_payroll NATURAL JOIN "
                "contract_services WHERE date_pay = :dates and duplicate_id <> -1 and fundingid "
                "= :fundid and payroll_status = :pay_status and contract_ids = t.contract_ids "
                "ORDER BY employee_lname,employee_fname limit 1) as fullname FROM (SELECT "
                "dtr_payroll.contract_ids, sum(net_pay) AS total_net FROM jo_emplyee NATURAL "
                "JOIN dtr_payroll NATURAL JOIN contract_services WHERE date_pay = :dates and "
                "duplicate_id <> -1 and fundingid = :fundid and payroll_status = :pay_status "
                "GROUP BY dtr_payroll.contract_ids) AS t ORDER BY fullname, t.contract_ids"}));

    // Released records of the month under the charge that the picker cannot offer because the
    // contract line's office is not the worker's registered office: shown so that nobody goes
    // unpaid unnoticed.
    c.add(QStringLiteral("Payroll_unofferedlist"),
          join({"SELECT DISTINCT ", PayrollSql::kRowName,
                " as fullname, worker_office.officename AS worker_office, line_office.officename "
                "AS line_office, dtr_payroll.dtr_payrollid FROM dtr_payroll INNER JOIN jo_emplyee "
                "ON dtr_payroll.jo_employeeid = jo_emplyee.jo_employeeid INNER JOIN "
                "contract_services ON contract_services.jo_employeeid = dtr_payroll.jo_employeeid "
                "AND contract_services.contract_ids = dtr_payroll.contract_ids LEFT JOIN office "
                "AS worker_office ON worker_office.officeid = jo_emplyee.officeid LEFT JOIN "
                "office AS line_office ON line_office.officeid = contract_services.officeid WHERE "
                "date_pay = :dates and duplicate_id <> -1 and contract_services.fundingid = "
                ":fundingid and payroll_status = :status and contract_services.officeid IS "
                "DISTINCT FROM jo_emplyee.officeid and NOT EXISTS (SELECT 1 FROM "
                "contract_services AS matching WHERE matching.jo_employeeid = "
                "dtr_payroll.jo_employeeid AND matching.contract_ids = dtr_payroll.contract_ids "
                "AND matching.officeid = jo_emplyee.officeid AND matching.fundingid = "
                ":fundingid) ORDER BY fullname"}));

    // The contracts of a payroll with their first worker by name.
    c.add(QStringLiteral("Payroll_bycontlist"),
          join({"SELECT DISTINCT ON (contract_servids.contract_cntrl) "
                "contract_servids.contract_cntrl, ",
                PayrollSql::kLeadName, "'ET AL.')) as fullname, contract_servids.contract_ids",
                kMembers,
                " INNER JOIN contract_servids ON contract_servids.contract_ids = "
                "dtr_payroll.contract_ids WHERE payroll_listid.payroll_listids = :value ORDER BY "
                "contract_servids.contract_cntrl, jo_emplyee.employee_lname, "
                "jo_emplyee.employee_fname"}));
}

// Registers the by-contract search.
void registerByContractQueries(QueryCatalogue &c)
{
    // Records of one pay date (:date) whose worker's first or last name matches :value by ILIKE,
    // leaving out duplicate_id -1 and payroll_status 4. :value defaults to '%', which matches
    // every non-null name, so the unfiltered list needs only :date; 'ab%' finds either name
    // starting with "ab" in any case. Ordering by contract_cntrl keeps each contract's workers
    // together.
    c.add(
        QStringLiteral("printpayroll_cont"),
        join({"SELECT contract_cntrl,contract_servids.contract_ids,date_pay,", PayrollSql::kRowName,
              " as fullname FROM dtr_payroll INNER JOIN jo_emplyee ON dtr_payroll.jo_employeeid "
              "= jo_emplyee.jo_employeeid INNER JOIN contract_servids ON "
              "dtr_payroll.contract_ids = contract_servids.contract_ids WHERE date_pay = :date "
              "and (employee_fname ilike :value or employee_lname ilike :value) and "
              "duplicate_id <> -1 and payroll_status <> 4 ORDER BY contract_cntrl, "
              "jo_emplyee.employee_lname, jo_emplyee.employee_fname"}),
        {{QStringLiteral("value"), QStringLiteral("%")}});
}

// Registers the approval screen's queries; both match names by ILIKE and default the pattern to
// '%'.
void registerApprovalQueries(QueryCatalogue &c)
{
    // DISTINCT ON with the matching ORDER BY keeps one row per payroll, and that row carries the
    // alphabetically first member's name. The name filter runs before DISTINCT ON, so a payroll
    // appears when any member matches, and its row names the first matching member. amounts is a
    // separate subquery over all members, so it ignores the filter. Each net is rounded to
    // centavos before summing, and 1234.5 prints as "1,234.50". :value1 (status_pay) defaults to
    // 0, and :value matters only by its month number, within the current year.
    c.add(QStringLiteral("Payroll_listApprove"),
          join({"SELECT DISTINCT ON (payroll_listid.payroll_listids) "
                "payroll_listid.payroll_listids, payroll_contrl, UPPER(concat(trim(employee_lname),"
                "', ',trim(employee_fname),' ',case when employee_ext <> '' then "
                "concat(trim(replace(employee_ext,'.','')),' ') else '' end,trim(employee_mname))) "
                "as fullname, jo_emplyee.jo_employeeid, status_pay, to_char((SELECT "
                "sum(round(d.net_pay::numeric, 2)) FROM payroll_listemp AS m INNER JOIN "
                "dtr_payroll AS d ON m.dtr_payrollid = d.dtr_payrollid WHERE m.payroll_listids = "
                "payroll_listid.payroll_listids), 'FM999,999,999,990.00') AS amounts",
                kMembers,
                " WHERE status_pay = :value1 and EXTRACT(year from payroll_condate) = EXTRACT(year "
                "from now()) and EXTRACT(month from payroll_condate) = EXTRACT(month from "
                "CAST(:value AS date)) and (employee_fname ilike :value2 or employee_lname ilike "
                ":value2) ORDER BY payroll_listid.payroll_listids,employee_lname,employee_fname"}),
          {{QStringLiteral("value1"), 0}, {QStringLiteral("value2"), QStringLiteral("%")}});

    // Records of statuses 0, 1 and 2 in the current year, newest pay date first. Every amount is
    // rounded to two places and printed without group separators, so 1234.5 reads "1234.50".
    // date_pay is returned as text such as "Jan 2025", but the ORDER BY expression date_pay::date
    // sorts on the stored column, not on that text.
    c.add(QStringLiteral("Payroll_uplist"),
          join({"SELECT ", PayrollSql::kRowName,
                " as fullname, dtr_payrollid, to_char(date_pay, 'Mon yyyy') AS date_pay, ",
                PayrollSql::kModeText,
                " as modess, "
                "to_char(round(pag_ibig::numeric, 2), 'FM999999990.00') AS pag_ibig, "
                "to_char(round(sss::numeric, 2), 'FM999999990.00') AS sss, "
                "to_char(round(medicare::numeric, 2), 'FM999999990.00') AS medicare, "
                "to_char(round(bir_deduct::numeric, 2), 'FM999999990.00') AS bir_deduct, "
                "to_char(round(tardy_deduc::numeric, 2), 'FM999999990.00') AS tardy_deduc, "
                "absents, to_char(round(gross_pay::numeric, 2), 'FM999999990.00') AS gross_pay, "
                "to_char(round(total_deduc::numeric, 2), 'FM999999990.00') AS total_deduc, "
                "to_char(round(net_pay::numeric, 2), 'FM999999990.00') AS net_pay, "
                "dtr_payroll.jo_employeeid, rate_day, rate_month "
                "FROM dtr_payroll INNER JOIN jo_emplyee ON dtr_payroll.jo_employeeid = "
                "jo_emplyee.jo_employeeid where payroll_status in (0,1,2) and duplicate_id <> -1 "
                "and (employee_lname ilike :value or employee_fname ilike :value) and "
                "EXTRACT(year from date_pay) = EXTRACT(year FROM now()) ORDER BY date_pay::date "
                "desc, employee_lname, employee_fname Asc, dtr_payrollid"}),
          {{QStringLiteral("value"), QStringLiteral("%")}});
}

// One registrar per screen's group of queries; a new query for a screen goes into that screen's
// register function.
const QueryRegistrar timeBook(registerTimeBookQueries);
const QueryRegistrar byContract(registerByContractQueries);
const QueryRegistrar approval(registerApprovalQueries);

} // namespace
