#include "contracts/ListingSql.h"

#include "contracts/ContractSql.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"

#include <QStringList>

namespace ListingSql {
namespace {

using ContractSql::join;

// Upper-cased, last name first, middle initial when the middle name is not empty.
const char kName[] = "upper(concat(jo_emplyee.employee_lname,', ',jo_emplyee.employee_fname,' ',"
                     "case when jo_emplyee.employee_mname <> '' then "
                     "concat(left(jo_emplyee.employee_mname,1),'. ') else '' end,"
                     "jo_emplyee.employee_ext))";

// Contract lines with their workers and charges, each with the number of its monthly
// anniversaries in the period and the first and last of them, when it has any. One row per line
// (not per anniversary) keeps the lists' DISTINCT and sorts small; the two date conditions only
// let the index skip contracts that cannot have one.
const char kAnniversaryLines[] =
    " FROM contract_services INNER JOIN jo_emplyee ON contract_services.jo_employeeid = "
    "jo_emplyee.jo_employeeid INNER JOIN funding_charges ON contract_services.fundingid = "
    "funding_charges.fundingid";
const char kInPeriod[] =
    " CROSS JOIN LATERAL (SELECT count(*) AS anniversaries, min(anniversary) AS "
    "first_anniversary, max(anniversary) AS last_anniversary FROM "
    "generate_series(contract_services.cdate_from::date, contract_services.cdate_to::date, '1 "
    "Month') AS anniversary WHERE anniversary BETWEEN CAST(:date1 AS date) AND CAST(:date2 AS "
    "date)) AS counted WHERE contract_services.cdate_from < CAST(:date2 AS date) + 1 AND "
    "contract_services.cdate_to >= CAST(:date1 AS date) AND counted.anniversaries > 0";

// The office a worker is listed under: where the worker actually reports, else the office of
// the order the contract's own line came from (not every order the worker was ever on).
const char kOfficeName[] = "CASE WHEN jo_emplyee.actual_officeid IS NOT NULL THEN "
                           "actual.officename ELSE ordered.officename END";
const char kOfficeLines[] =
    " FROM contract_services INNER JOIN jo_emplyee ON contract_services.jo_employeeid = "
    "jo_emplyee.jo_employeeid LEFT JOIN office AS actual ON jo_emplyee.actual_officeid = "
    "actual.officeid LEFT JOIN deployment_orders ON contract_services.deployment_ordersid = "
    "deployment_orders.deployment_ordersid LEFT JOIN deployment_orderids ON "
    "deployment_orders.deploymentid = deployment_orderids.deploymentid LEFT JOIN office AS "
    "ordered ON deployment_orderids.officeid = ordered.officeid WHERE ";
// A day of the contract in the period, as a test of two ranges on the indexed columns ...
const char kOverlap[] =
    "contract_services.cdate_from::date <= contract_services.cdate_to::date AND CAST(:date1 AS "
    "date) <= CAST(:date2 AS date) AND contract_services.cdate_from < CAST(:date2 AS date) + 1 "
    "AND contract_services.cdate_to >= CAST(:date1 AS date)";
// ... and the same test day by day, kept for comparing the two.
const char kEveryDay[] =
    "EXISTS (SELECT 1 FROM getdatelist(contract_services.cdate_from::date, "
    "contract_services.cdate_to::date) AS results WHERE results BETWEEN CAST(:date1 AS date) AND "
    "CAST(:date2 AS date))";

QString officeStatement(const QString &name, DayTest test)
{
    const char *dayTest = test == DayTest::Overlap ? kOverlap : kEveryDay;
    if (name == QLatin1String("JObyOffice"))
        return join({"SELECT DISTINCT ", kOfficeName, " AS officenames", kOfficeLines, dayTest,
                     " AND ", kOfficeName, " IS NOT NULL ORDER BY officenames"});
    return join({"SELECT DISTINCT contract_services.jo_employeeid, ", kName,
                 " AS fullname, jo_emplyee.employee_lname, jo_emplyee.employee_fname, "
                 "contract_services.jo_rate, ",
                 kOfficeName, " AS officenames", kOfficeLines, dayTest, " AND ", kOfficeName,
                 " IS NOT NULL ORDER BY officenames, jo_emplyee.employee_lname, "
                 "jo_emplyee.employee_fname, contract_services.jo_rate, "
                 "contract_services.jo_employeeid"});
}

} // namespace

QStringList queryNames()
{
    return {QStringLiteral("JOwithCharging1"),   QStringLiteral("JOwithCharging"),
            QStringLiteral("Detailed_charging"), QStringLiteral("JO_ActiveonMonth"),
            QStringLiteral("JObyOffice"),        QStringLiteral("JObyOffice1")};
}

QString statement(const QString &name, DayTest test)
{
    if (name == QLatin1String("JOwithCharging1"))
        return join({"WITH counted AS (SELECT contract_services.jo_employeeid, "
                     "funding_charges.description",
                     kAnniversaryLines, kInPeriod,
                     ") SELECT DISTINCT description, (SELECT count(DISTINCT jo_employeeid) FROM "
                     "counted) AS employees FROM counted ORDER BY description"});
    if (name == QLatin1String("JOwithCharging"))
        // Distinct by worker, so that namesakes stay two lines.
        return join({"SELECT DISTINCT contract_services.jo_employeeid, ", kName,
                     " AS fullname, jo_emplyee.employee_lname, jo_emplyee.employee_fname, "
                     "contract_services.jo_rate, funding_charges.description",
                     kAnniversaryLines, kInPeriod,
                     " ORDER BY funding_charges.description, jo_emplyee.employee_lname, "
                     "jo_emplyee.employee_fname, contract_services.jo_rate, "
                     "contract_services.jo_employeeid"});
    if (name == QLatin1String("Detailed_charging"))
        // Every anniversary adds the monthly rate once more; the total row comes last.
        return join(
            {"SELECT coalesce(funding_charges.description, 'GRAND TOTAL : ') AS "
             "description, sum(contract_services.jo_rate * counted.anniversaries) AS totals",
             kAnniversaryLines, kInPeriod,
             " GROUP BY ROLLUP(funding_charges.description) HAVING count(*) > 0 ORDER BY "
             "GROUPING(funding_charges.description), funding_charges.description"});
    if (name == QLatin1String("JO_ActiveonMonth"))
        // Only lines with a batch, an office, a charge and a worker; one row per worker and
        // office, namesakes apart.
        return join(
            {"SELECT jo_emplyee.jo_employeeid, ", kName,
             " AS fullname, office.shortname, concat(to_char(min(first_anniversary),'fmMon'),"
             "' - ',to_char(max(last_anniversary),'fmMon yyyy')) AS status_appointment",
             kAnniversaryLines,
             " INNER JOIN contract_servids ON contract_servids.contract_ids = "
             "contract_services.contract_ids INNER JOIN office ON office.officeid = "
             "contract_services.officeid",
             kInPeriod,
             " GROUP BY jo_emplyee.jo_employeeid, office.officeid ORDER BY "
             "office.shortname, fullname, jo_emplyee.jo_employeeid"});
    return officeStatement(name, test);
}

QString asOfStatement()
{
    return QStringLiteral(
        "SELECT case when EXTRACT(MONTH from CAST(:date1 AS date)) = EXTRACT(MONTH from "
        "CAST(:date2 AS date)) and EXTRACT(YEAR from CAST(:date1 AS date)) = EXTRACT(YEAR from "
        "CAST(:date2 AS date)) then concat(to_char(CAST(:date1 AS date), 'fmMonth dd'),' - ',"
        "to_char(CAST(:date2 AS date), 'dd, yyyy')) when EXTRACT(YEAR from CAST(:date1 AS date)) "
        "= EXTRACT(YEAR from CAST(:date2 AS date)) then concat(to_char(CAST(:date1 AS date), "
        "'fmMonth dd'),' to ',to_char(CAST(:date2 AS date), 'fmMonth dd, yyyy')) else "
        "concat(to_char(CAST(:date1 AS date), 'fmMonth dd, yyyy'),' to ',to_char(CAST(:date2 AS "
        "date), 'fmMonth dd, yyyy')) end as results");
}

namespace {

void registerListingQueries(QueryCatalogue &c)
{
    for (const QString &name : queryNames())
        c.add(name, statement(name));
}

const QueryRegistrar queries(registerListingQueries);

} // namespace

} // namespace ListingSql
