// The named list queries of the DTR screen, registered when the program loads.

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"

namespace {

void registerDtrQueries(QueryCatalogue &c)
{
    // Workers with an open day (dtr_data 0 or -1) in the month starting on `dates`, whose last
    // or first name starts with `value` (the typed text and "%"), by name, at most 50. The month
    // is a range on the indexed (jo_employeeid, date_start) pair: each worker is probed once,
    // never a scan of the month's rows.
    c.add(QStringLiteral("Search_dtrmonth"),
          QStringLiteral(
              "SELECT e.jo_employeeid, concat(e.employee_lname, ', ', e.employee_fname, ' ', "
              "CASE WHEN e.employee_mname <> '' THEN concat(left(e.employee_mname, 1), '. ') "
              "ELSE '' END, e.employee_ext) AS fullname, e.employee_lname, e.employee_fname "
              "FROM jo_emplyee e WHERE (e.employee_lname ilike :value OR e.employee_fname ilike "
              ":value) AND EXISTS (SELECT 1 FROM dtr_final d WHERE d.jo_employeeid = "
              "e.jo_employeeid AND d.date_start >= CAST(:dates AS date) AND d.date_start < "
              "CAST(:dates AS date) + interval '1 month' AND d.dtr_data IN (0,-1)) ORDER BY "
              "e.employee_lname, e.employee_fname LIMIT 50"));
}

const QueryRegistrar queries(registerDtrQueries);

} // namespace
