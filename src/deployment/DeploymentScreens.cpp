// Named queries and screens of deployment orders, registered when the program loads.

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"
#include "deployment/TDeployFundingForms.h"
#include "deployment/TJODeployment_Frames.h"
#include "deployment/TSearch_DeployForms.h"
#include "ui/ScreenRegistry.h"

namespace {

using SqlText::join;

// Workers named last name first in upper case. The candidate lists give the middle initial
// whenever the middle name is not NULL; the lists of an order's lines and the printed order
// only when it is not empty.
const char kCandidateName[] =
    "upper(concat(jo_emplyee.employee_lname, ', ', jo_emplyee.employee_fname, ' ', CASE WHEN "
    "jo_emplyee.employee_mname IS NOT NULL THEN concat(left(jo_emplyee.employee_mname, 1), '. ') "
    "ELSE '' END, jo_emplyee.employee_ext)) AS fullname";
// In SQL, "<> ''" is true neither for an empty middle name nor for a NULL one, so both fall to
// ELSE and get no initial. kCandidateName's IS NOT NULL test, by contrast, passes an empty middle
// name.
const char kLineName[] =
    "upper(concat(jo_emplyee.employee_lname, ', ', jo_emplyee.employee_fname, ' ', CASE WHEN "
    "jo_emplyee.employee_mname <> '' THEN concat(left(jo_emplyee.employee_mname, 1), '. ') ELSE "
    "'' END, jo_emplyee.employee_ext)) AS fullname";
// The rows are numbered in the same order that kByName sorts them. jo_employeeid breaks ties
// between equal names, so the numbering and the sort agree row for row.
const char kNumberedByName[] = "row_number() OVER (ORDER BY jo_emplyee.employee_lname, "
                               "jo_emplyee.employee_fname, jo_emplyee.jo_employeeid) AS row_number";
const char kByName[] =
    " ORDER BY jo_emplyee.employee_lname, jo_emplyee.employee_fname, jo_emplyee.jo_employeeid";

// Binds :officeid and :value. :value is matched with ilike against each of the three name parts,
// so the preset "%" lets in every worker of the office with at least one non-NULL name part.
const char kCandidates[] =
    " FROM jo_emplyee WHERE jo_emplyee.officeid = :officeid AND (jo_emplyee.employee_fname "
    "ilike :value OR jo_emplyee.employee_mname ilike :value OR jo_emplyee.employee_lname ilike "
    ":value)";
// Inner joins keep only lines that have both a header and a worker row.
const char kOrderLines[] =
    " FROM deployment_orderids INNER JOIN deployment_orders ON deployment_orderids.deploymentid = "
    "deployment_orders.deploymentid INNER JOIN jo_emplyee ON deployment_orders.jo_employeeid = "
    "jo_emplyee.jo_employeeid";

// Of all the registrations, only the two candidate lists are given the everyone map, which presets
// :value to "%" until a search text is bound.
void registerDeploymentQueries(QueryCatalogue &c)
{
    const QVariantMap everyone{{QStringLiteral("value"), QStringLiteral("%")}};

    c.add(QStringLiteral("OrderEmployeelist"),
          join({"SELECT ", kNumberedByName, ", jo_emplyee.jo_employeeid, ", kCandidateName,
                kCandidates, kByName}),
          everyone);
    // Same list as OrderEmployeelist, minus the workers who match SqlText::kDeployedInPeriod. This
    // is the list used once the office has orders, since that is when candidates are filtered by
    // the period.
    c.add(QStringLiteral("OrderEmployeelistDate"),
          join({"SELECT ", kNumberedByName, ", jo_emplyee.jo_employeeid, ", kCandidateName,
                kCandidates, " AND NOT ", SqlText::kDeployedInPeriod, kByName}),
          everyone);
    // The lines of the numbered order within one office. The order number is bound as :deployment
    // and matched with ilike.
    c.add(QStringLiteral("OrderEmployeelistFinal"),
          join({"SELECT ", kNumberedByName, ", jo_emplyee.jo_employeeid, ", kLineName,
                ", deployment_orders.deployment_ordersid", kOrderLines,
                " WHERE deployment_orderids.deployment_order ilike :deployment AND "
                "deployment_orderids.officeid = :officeid",
                kByName}));
    // An office's orders that have a line starting in the current year, newest header key first.
    // DISTINCT folds the many lines of one order into a single row.
    c.add(QStringLiteral("Prevdepbyoffice"),
          QStringLiteral("SELECT DISTINCT deployment_orderids.deploymentid, "
                         "deployment_orderids.deployment_order FROM deployment_orderids INNER "
                         "JOIN deployment_orders ON deployment_orderids.deploymentid = "
                         "deployment_orders.deploymentid WHERE deployment_orderids.officeid = "
                         ":officeid AND EXTRACT(YEAR FROM deployment_orders.date_from) = "
                         "EXTRACT(YEAR FROM now()) ORDER BY deployment_orderids.deploymentid "
                         "DESC"));

    // The printed order: its header with the office addressed and the period of its lines ...
    c.add(QStringLiteral("DeploymentQuery"),
          QStringLiteral("SELECT DISTINCT deployment_orderids.deploymentid, "
                         "deployment_orderids.deployment_order, office.officename, "
                         "office.shortname, office.main_office, office.office_type, "
                         "deployment_orders.date_from, deployment_orders.date_to FROM "
                         "deployment_orderids INNER JOIN deployment_orders ON "
                         "deployment_orderids.deploymentid = deployment_orders.deploymentid "
                         "INNER JOIN office ON deployment_orderids.officeid = office.officeid "
                         "WHERE deployment_orderids.deploymentid = :deployment ORDER BY "
                         "deployment_orders.date_from, deployment_orders.date_to"));
    // ... and its lines by charge, then name. A line not yet charged is printed too (last,
    // without a charge heading): an order must name every worker it deploys.
    c.add(
        QStringLiteral("Deploymentinner"),
        join({"SELECT deployment_orders.deployment_ordersid, jo_emplyee.jo_employeeid, ", kLineName,
              ", actual.shortname AS actual_shortname, funding_charges.fundingid, "
              "funding_charges.description",
              kOrderLines,
              " LEFT JOIN office AS actual ON jo_emplyee.actual_officeid = actual.officeid "
              "LEFT JOIN funding_charges ON deployment_orders.fundingid = "
              "funding_charges.fundingid WHERE deployment_orderids.deploymentid = :deployment "
              "ORDER BY funding_charges.description NULLS LAST, jo_emplyee.employee_lname, "
              "jo_emplyee.employee_fname, jo_emplyee.jo_employeeid"}));

    // The funding dialog's two lists of an order's lines.
    c.add(QStringLiteral("Deploynofunding"),
          join({"SELECT ", kNumberedByName,
                ", deployment_orders.deployment_ordersid, jo_emplyee.jo_employeeid, ", kLineName,
                kOrderLines,
                " WHERE deployment_orders.fundingid IS NULL AND "
                "deployment_orderids.deployment_order ilike :deployid",
                kByName}));
    // With Deploynofunding, this splits an order's lines: uncharged ones there, and the ones on
    // the chosen :fundingid here. Both are numbered and sorted by name.
    c.add(QStringLiteral("DeployFundingEmp"),
          join({"SELECT ", kNumberedByName,
                ", deployment_orders.deployment_ordersid, jo_emplyee.jo_employeeid, ", kLineName,
                kOrderLines,
                " WHERE deployment_orders.fundingid = :fundingid AND "
                "deployment_orderids.deployment_order ilike :deployid",
                kByName}));
}

// Each closure builds its screen on the shared *DataCon only when the registry asks for it.
void registerDeploymentScreens()
{
    ScreenRegistry::addFrame(QStringLiteral("TJODeployment_Frames"),
                             [] { return new TJODeployment_Frames(*DataCon); });
    // Opened with the order number as "deploycontrolnum".
    ScreenRegistry::addDialog(QStringLiteral("TDeployFundingForms"), [](const QVariantMap &args) {
        // A missing "deploycontrolnum" reads as an empty QString.
        return new TDeployFundingForms(*DataCon,
                                       args.value(QStringLiteral("deploycontrolnum")).toString());
    });
    // The contract screens' order picker: the orders of the office "officeid"; reports the
    // chosen "deploymentid".
    ScreenRegistry::addDialog(QStringLiteral("TSearch_DeployForms"), [](const QVariantMap &args) {
        // A missing "officeid" reads as 0.
        return new TSearch_DeployForms(*DataCon,
                                       args.value(QStringLiteral("officeid")).toLongLong());
    });
}

// Namespace-scope objects are constructed during static initialization, before main runs. Their
// constructors receive the two registration functions.
const QueryRegistrar queries(registerDeploymentQueries);
const ScreenRegistrar screens(registerDeploymentScreens);

} // namespace
