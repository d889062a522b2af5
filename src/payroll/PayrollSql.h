#pragma once

#include "db/SqlText.h"

#include <QString>
#include <QVariantMap>
#include <initializer_list>
#include <utility>

// Pieces of SQL and binding helpers the payroll statements share.
namespace PayrollSql {

using SqlText::join;

using SqlText::values;

// Payroll rows name the worker last name first; a middle name that is empty gives no initial,
// and a missing extension no trailing space.
inline constexpr char kRowName[] =
    "rtrim(upper(concat(jo_emplyee.employee_lname,', ',jo_emplyee.employee_fname,' ',case when "
    "jo_emplyee.employee_mname <> '' then concat(left(jo_emplyee.employee_mname,1),'. ') else '' "
    "end,jo_emplyee.employee_ext)))";

// The pay-record lists name the worker as the pay-record list of the time book does.
inline constexpr char kListName[] =
    "upper(concat(jo_emplyee.employee_lname,', ',jo_emplyee.employee_fname,' ',case when "
    "jo_emplyee.employee_mname is not null then concat(left(jo_emplyee.employee_mname,1),'. ') "
    "else '' end,jo_emplyee.employee_ext ))";

// The lead worker of a contract or payroll, "payroll form" of the name.
inline constexpr char kLeadName[] =
    "UPPER(concat(trim(jo_emplyee.employee_lname),', ',trim(jo_emplyee.employee_fname),' ',case "
    "when jo_emplyee.employee_ext <> '' then concat(trim(replace(jo_emplyee.employee_ext,'.','')),"
    "' ') else '' end,CASE when jo_emplyee.employee_mname <> '' then "
    "concat(left(jo_emplyee.employee_mname,1),'. ') else '' end, ";

inline constexpr char kModeText[] = "case when modes = 0 then 'Monthly' when modes = 1 then 'First "
                                    "Quincena' else 'Second Quincena' end";

// Whether a worker has a bank account, selected by :dbp (1 with an account, 0 without).
inline constexpr char kAccountKind[] =
    " ((CAST(:dbp AS integer) = 1 and jo_emplyee.account_number <> '') or (CAST(:dbp AS integer) "
    "<> 1 and (jo_emplyee.account_number = '' or jo_emplyee.account_number is null)))";

// The N of "payroll-YYYY-N", for ordering payrolls by number rather than by text.
inline constexpr char kNumberN[] =
    "coalesce(substring(payroll_contrl from '-([0-9]+)$')::bigint, 0)";

} // namespace PayrollSql
