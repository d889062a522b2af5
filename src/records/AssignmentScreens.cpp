// Named queries and screens of office assignment, recommending persons, signatories and a
// worker's history.

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"
#include "records/TActual_AssignForms.h"
#include "records/TActual_officeFrames.h"
#include "records/TInd_historyFrame.h"
#include "records/TOffice_assignmentFrames.h"
#include "records/TSignatorie_Frame.h"
#include "records/TSignature_changeForms.h"
#include "records/Tchangeemp_officesForm.h"
#include "records/Temp_recomForms.h"
#include "ui/ScreenRegistry.h"

namespace {

// Pieces shared by the worker lists of these screens: numbered rows, the worker named last
// name first in upper case with the middle initial only when the middle name is not empty, a
// search on the first or last name, and the order by last and first name.
const char kNumbered[] = "row_number() OVER (ORDER BY jo_emplyee.employee_lname, "
                         "jo_emplyee.employee_fname, jo_emplyee.jo_employeeid) AS row_number";
const char kLastNameFirst[] =
    "upper(concat(jo_emplyee.employee_lname, ', ', jo_emplyee.employee_fname, ' ', CASE WHEN "
    "jo_emplyee.employee_mname <> '' THEN concat(left(jo_emplyee.employee_mname, 1), '. ') ELSE "
    "'' END, jo_emplyee.employee_ext)) AS fullname";
const char kFirstOrLast[] =
    "(jo_emplyee.employee_lname ilike :value OR jo_emplyee.employee_fname ilike :value)";
const char kByName[] =
    " ORDER BY jo_emplyee.employee_lname, jo_emplyee.employee_fname, jo_emplyee.jo_employeeid";

using SqlText::join;

void registerAssignmentQueries(QueryCatalogue &c)
{
    const QVariantMap everyone{{QStringLiteral("value"), QStringLiteral("%")}};

    c.add(QStringLiteral("Emp_noAssignment"),
          join({"SELECT ", kNumbered, ", jo_emplyee.jo_employeeid, ", kLastNameFirst,
                " FROM jo_emplyee WHERE jo_emplyee.officeid = 0 AND ", kFirstOrLast, kByName}),
          everyone);

    c.add(QStringLiteral("Emp_AssignedList"),
          join({"SELECT ", kNumbered, ", jo_emplyee.jo_employeeid, ", kLastNameFirst,
                " FROM jo_emplyee WHERE jo_emplyee.officeid = :officeid AND ", kFirstOrLast,
                kByName}),
          everyone);

    c.add(QStringLiteral("Deployedofficelist"),
          join({"SELECT ", kNumbered, ", jo_emplyee.jo_employeeid, ", kLastNameFirst,
                " FROM jo_emplyee WHERE jo_emplyee.officeid = :officeid AND "
                "jo_emplyee.actual_officeid is null AND ",
                kFirstOrLast, kByName}),
          everyone);

    c.add(QStringLiteral("ActualOfficelist"),
          join({"SELECT ", kNumbered, ", jo_emplyee.jo_employeeid, ", kLastNameFirst,
                ", office.officename FROM jo_emplyee INNER JOIN office ON "
                "jo_emplyee.actual_officeid = office.officeid WHERE jo_emplyee.actual_officeid = "
                ":actualofficeid AND ",
                kFirstOrLast, kByName}),
          everyone);

    // Workers of other offices who are free for the whole period: a worker with any deployed
    // day between date1 and date2 in the year of date1 (custom end dates included) is left
    // out. The middle name is searched too.
    c.add(QStringLiteral("OtherEmp_list"),
          join({"SELECT ", kNumbered, ", jo_emplyee.jo_employeeid, ", kLastNameFirst,
                " FROM jo_emplyee WHERE jo_emplyee.officeid <> :officeid AND "
                "(jo_emplyee.employee_fname ilike :value OR jo_emplyee.employee_mname ilike "
                ":value OR jo_emplyee.employee_lname ilike :value) AND NOT ",
                SqlText::kDeployedInPeriod, kByName}),
          everyone);

    c.add(QStringLiteral("Signatories_list"),
          QStringLiteral("SELECT signatoriesid, sig_type, fullname, positions, designations FROM "
                         "signatories ORDER BY group_sig, signatoriesid"));

    // One row per deployment line of the worker, with the contract made from it when there is
    // one; a line not yet contracted has empty contract columns.
    c.add(QStringLiteral("Ind_history"),
          join({"SELECT jo_emplyee.jo_employeeid, ", kLastNameFirst,
                ", jo_emplyee.jo_employee_id, jo_emplyee.jo_employee_bio, jo_emplyee.gender, "
                "jo_emplyee.civil_status, jo_emplyee.birthdate, jo_emplyee.address, "
                "deployment_orderids.deployment_order, contract_servids.contract_cntrl, "
                "office.officename, contract_services.cdate_from, contract_services.cdate_to, "
                "contract_services.jo_rate, funding_charges.description, "
                "contract_services.contract_servid, deployment_orders.deployment_ordersid "
                "FROM deployment_orderids INNER JOIN deployment_orders ON "
                "deployment_orderids.deploymentid = deployment_orders.deploymentid "
                "INNER JOIN jo_emplyee ON deployment_orders.jo_employeeid = "
                "jo_emplyee.jo_employeeid "
                "LEFT JOIN contract_services ON contract_services.deployment_ordersid = "
                "deployment_orders.deployment_ordersid "
                "LEFT JOIN contract_servids ON contract_services.contract_ids = "
                "contract_servids.contract_ids "
                "LEFT JOIN office ON contract_services.officeid = office.officeid "
                "LEFT JOIN funding_charges ON contract_services.fundingid = "
                "funding_charges.fundingid "
                "WHERE jo_emplyee.jo_employeeid = :value "
                "ORDER BY contract_services.cdate_from DESC, deployment_orders.deployment_ordersid "
                "DESC"}));

    c.add(QStringLiteral("SearchInd_History"),
          join({"SELECT DISTINCT jo_emplyee.jo_employeeid, ", kLastNameFirst,
                ", jo_emplyee.employee_lname, jo_emplyee.employee_fname FROM jo_emplyee INNER JOIN "
                "deployment_orders ON jo_emplyee.jo_employeeid = deployment_orders.jo_employeeid "
                "WHERE (jo_emplyee.employee_fname ilike :value OR jo_emplyee.employee_lname ilike "
                ":value) ORDER BY jo_emplyee.employee_lname, jo_emplyee.employee_fname"}),
          everyone);
}

void registerAssignmentScreens()
{
    ScreenRegistry::addFrame(QStringLiteral("TOffice_assignmentFrames"),
                             [] { return new TOffice_assignmentFrames(*DataCon); });
    ScreenRegistry::addFrame(QStringLiteral("TActual_officeFrames"),
                             [] { return new TActual_officeFrames(*DataCon); });
    ScreenRegistry::addFrame(QStringLiteral("TSignatorie_Frame"),
                             [] { return new TSignatorie_Frame(*DataCon); });
    ScreenRegistry::addFrame(QStringLiteral("TInd_historyFrame"),
                             [] { return new TInd_historyFrame(*DataCon); });

    // Opened from the deployment frame with the worker's key and that frame's office.
    ScreenRegistry::addDialog(QStringLiteral("TActual_AssignForms"), [](const QVariantMap &args) {
        return new TActual_AssignForms(*DataCon, args.value(QStringLiteral("joid")).toLongLong(),
                                       args.value(QStringLiteral("officeid")).toLongLong());
    });
    // Moves a worker free from date1 to date2 into the deployment frame's office (officeid).
    ScreenRegistry::addDialog(
        QStringLiteral("Tchangeemp_officesForm"), [](const QVariantMap &args) {
            return new Tchangeemp_officesForm(
                *DataCon, args.value(QStringLiteral("officeid")).toLongLong(),
                args.value(QStringLiteral("date1")), args.value(QStringLiteral("date2")));
        });
    // "save" for a new person; "edit" with "id" opens that person for editing.
    ScreenRegistry::addDialog(QStringLiteral("Temp_recomForms"), [](const QVariantMap &args) {
        return new Temp_recomForms(*DataCon, args.value(QStringLiteral("mode")).toString(),
                                   args.value(QStringLiteral("id")).toLongLong());
    });
    ScreenRegistry::addDialog(QStringLiteral("TSignature_changeForms"),
                              [](const QVariantMap &args) {
                                  return new TSignature_changeForms(
                                      *DataCon, args.value(QStringLiteral("Sigid")).toLongLong());
                              });
}

const QueryRegistrar queries(registerAssignmentQueries);
const ScreenRegistrar screens(registerAssignmentScreens);

} // namespace
