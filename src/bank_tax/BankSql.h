#pragma once

// Statement fragments shared by the bank batch services, the bank file and the batch queries.
namespace BankSql {

// A batch with its payrolls, their members' pay records and the workers. Filtered on
// dbp_bathcont, so the right joins of the older statements act as inner joins.
inline constexpr char kBatchMembers[] =
    " FROM dbp_bath RIGHT JOIN dbp_bathlist ON dbp_bath.dbp_bathid = dbp_bathlist.dbp_bathid "
    "RIGHT JOIN payroll_listid ON dbp_bathlist.payroll_listids = payroll_listid.payroll_listids "
    "INNER JOIN payroll_listemp ON payroll_listid.payroll_listids = "
    "payroll_listemp.payroll_listids INNER JOIN dtr_payroll ON payroll_listemp.dtr_payrollid = "
    "dtr_payroll.dtr_payrollid INNER JOIN jo_emplyee ON dtr_payroll.jo_employeeid = "
    "jo_emplyee.jo_employeeid";

// Last name, comma, first name, the extension without periods, the full middle name: the form
// the bank's account list and the bank file use.
inline constexpr char kPayName[] =
    "UPPER(concat(trim(employee_lname),', ',trim(employee_fname),' ',case when employee_ext <> "
    "'' then concat(trim(replace(employee_ext,'.','')),' ') else '' end,trim(employee_mname)))";

// The short form printed on the bank reports: no middle name.
inline constexpr char kReportName[] =
    "upper(concat(employee_lname,', ',employee_fname,' ',case when employee_ext <> '' then "
    "replace(employee_ext,'.', '') else '' end))";

// A worker's net pay over the batch, rounded once to centavos (numeric rounds half away from
// zero). Pay records of older data may hold more decimals than the centavo.
inline constexpr char kNetCentavos[] = "(round(sum(net_pay)::numeric, 2) * 100)::bigint";
inline constexpr char kNetPesos[] = "round(sum(net_pay)::numeric, 2)";

} // namespace BankSql
