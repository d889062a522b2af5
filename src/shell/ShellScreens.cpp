#include "shell/ShellScreens.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "shell/SetupPairs.h"
#include "shell/TEmployees_Homes.h"
#include "shell/THome_frames.h"
#include "shell/TLogin_Frames.h"
#include "shell/TMainForm.h"
#include "ui/ScreenRegistry.h"

namespace {

void registerShellQueries(QueryCatalogue &catalogue)
{
    // This year's deployed and contracted workers, newest contract first. The name condition
    // is one group, so the year applies to first-name and last-name matches alike. The year is
    // a range of date_from, which the index on the dates serves and the planner estimates.
    // Read a page at a time.
    catalogue.add(
        QStringLiteral("emp_home_list"),
        QStringLiteral(
            "SELECT jo_emplyee.jo_employeeid, contract_services.contract_servid, "
            "upper(concat(employee_fname, ' ', CASE WHEN employee_mname <> '' THEN "
            "concat(left(employee_mname, 1), '. ') ELSE '' END, employee_lname, ' ', "
            "employee_ext)) AS fullname, deployment_orderids.deployment_order, "
            "contract_servids.contract_cntrl, office.officename, office.shortname, "
            "deployment_orders.date_from "
            "FROM jo_emplyee "
            "INNER JOIN deployment_orders ON jo_emplyee.jo_employeeid = "
            "deployment_orders.jo_employeeid "
            "INNER JOIN deployment_orderids ON deployment_orders.deploymentid = "
            "deployment_orderids.deploymentid "
            "INNER JOIN contract_services ON contract_services.deployment_ordersid = "
            "deployment_orders.deployment_ordersid "
            "INNER JOIN contract_servids ON contract_services.contract_ids = "
            "contract_servids.contract_ids "
            "INNER JOIN office ON deployment_orderids.officeid = office.officeid "
            "WHERE (jo_emplyee.employee_fname ilike :value OR jo_emplyee.employee_lname ilike "
            ":value) AND date_from >= date_trunc('year', localtimestamp) AND date_from < "
            "date_trunc('year', localtimestamp) + interval '1 year' "
            "ORDER BY contract_services.contract_servid DESC "
            "LIMIT :page_rows OFFSET :page_start"));
}

void registerShellScreens()
{
    ScreenRegistry::addFrame(QStringLiteral("TLogin_Frames"), [] {
        return new TLogin_Frames(*DataCon, SetupPairs::fromSettings(MainForm->Inif()),
                                 MainForm->signUpForm());
    });
    ScreenRegistry::addFrame(QStringLiteral("THome_frames"), [] { return new THome_frames; });
    ScreenRegistry::addFrame(QStringLiteral("TEmployees_Homes"),
                             [] { return new TEmployees_Homes(*DataCon); });
}

const QueryRegistrar queries(registerShellQueries);
const ScreenRegistrar screens(registerShellScreens);

} // namespace
