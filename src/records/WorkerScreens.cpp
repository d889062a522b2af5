#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "records/TJOWorker_listsFrame.h"
#include "records/Tbasic_infoForms.h"
#include "ui/ScreenRegistry.h"

namespace {

void registerWorkerQueries(QueryCatalogue &catalogue)
{
    // Workers by first, middle or last name, last name first, a page at a time (the id breaks
    // ties, so a page never repeats or skips a worker). A middle name that is empty (as the
    // worker form stores "no middle name") gives no stray initial.
    catalogue.add(QStringLiteral("Employee_list"),
                  QStringLiteral("SELECT jo_employeeid, upper(concat(employee_lname, ', ', "
                                 "employee_fname, CASE WHEN employee_mname <> '' THEN "
                                 "concat(' ', left(employee_mname, 1), '. ') ELSE ' ' END, ' ', "
                                 "employee_ext)) AS fullname FROM jo_emplyee WHERE "
                                 "employee_fname ilike :value OR employee_mname ilike :value OR "
                                 "employee_lname ilike :value ORDER BY employee_lname, "
                                 "employee_fname, jo_employeeid LIMIT :page_rows OFFSET "
                                 ":page_start"),
                  {{QStringLiteral("value"), QStringLiteral("%")}});
    // Recommending persons by any name part. The recommender form lists the same query; it
    // is registered once, by whichever of the two screens loads first.
    if (!catalogue.contains(QStringLiteral("Emp_recomList")))
        catalogue.add(QStringLiteral("Emp_recomList"),
                      QStringLiteral("SELECT emp_recomid, upper(concat(emp_fname,' ',"
                                     "left(emp_mname,1),'. ',emp_lname,' ',emp_ext)) as fullname "
                                     "from emp_recommendation where emp_fname ilike :value or "
                                     "emp_mname ilike :value or emp_lname ilike :value"));
}

void registerWorkerScreens()
{
    ScreenRegistry::addFrame(QStringLiteral("TJOWorker_listsFrame"),
                             [] { return new TJOWorker_listsFrame(*DataCon); });
    ScreenRegistry::addDialog(QStringLiteral("Tbasic_infoForms"), [](const QVariantMap &args) {
        return new Tbasic_infoForms(*DataCon, args.value(QStringLiteral("mode")).toString(),
                                    args.value(QStringLiteral("employeeid")).toLongLong(),
                                    args.value(QStringLiteral("hideButtons")).toBool());
    });
}

const QueryRegistrar queries(registerWorkerQueries);
const ScreenRegistrar screens(registerWorkerScreens);

} // namespace
