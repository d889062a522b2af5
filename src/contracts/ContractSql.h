#pragma once

#include "db/SqlText.h"

#include <QString>
#include <initializer_list>

// Pieces of SQL the contract statements share.
namespace ContractSql {

using SqlText::join;

// Workers named last name first in upper case. Candidates give the middle initial whenever the
// middle name is not NULL; batch lines, rate lists and documents only when it is not empty
// (a NULL middle name gives no stray ". ").
inline constexpr char kCandidateName[] =
    "upper(concat(jo_emplyee.employee_lname,', ',jo_emplyee.employee_fname,' ',case when "
    "jo_emplyee.employee_mname is not null then concat(left(jo_emplyee.employee_mname,1),'. ') "
    "else '' end,jo_emplyee.employee_ext)) as fullname";
inline constexpr char kLineName[] =
    "upper(concat(jo_emplyee.employee_lname,', ',jo_emplyee.employee_fname,' ',case when "
    "jo_emplyee.employee_mname <> '' then concat(left(jo_emplyee.employee_mname,1),'. ') else "
    "'' end,jo_emplyee.employee_ext)) as fullname";

} // namespace ContractSql
