// Named queries of contract batches, their review, rates and job descriptions, registered when
// the program loads.

#include "contracts/ContractSql.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"

namespace {

using ContractSql::join;

// Lines of a batch with their workers.
const char kBatchLines[] =
    " FROM contract_servids INNER JOIN contract_services ON contract_servids.contract_ids = "
    "contract_services.contract_ids INNER JOIN jo_emplyee ON contract_services.jo_employeeid = "
    "jo_emplyee.jo_employeeid";

// Deployment lines of an order with their workers.
const char kOrderLines[] =
    " FROM deployment_orderids INNER JOIN deployment_orders ON deployment_orderids.deploymentid = "
    "deployment_orders.deploymentid INNER JOIN jo_emplyee ON deployment_orders.jo_employeeid = "
    "jo_emplyee.jo_employeeid";

// The order's own office, or the office the worker actually reports to. Another office may
// not take the order's workers who report nowhere else (the older form let it: "or
// actual_officeid is null" matched every such worker for any office).
const char kOfferedTo[] = " (deployment_orderids.officeid = :officeid OR "
                          "jo_emplyee.actual_officeid = :officeid)";

// A deployment line enters at most one batch of an office.
const char kNotInBatchOfOffice[] =
    " AND NOT EXISTS (SELECT 1 FROM contract_services WHERE contract_services.officeid = "
    ":officeid AND contract_services.deployment_ordersid = deployment_orders.deployment_ordersid)";

const char kByNameRate[] = "jo_emplyee.employee_lname, jo_emplyee.employee_fname, "
                           "contract_services.jo_rate, jo_emplyee.jo_employeeid";

void registerContractQueries(QueryCatalogue &c)
{
    c.add(QStringLiteral("Contract_depcontlist"),
          join({"SELECT DISTINCT deployment_orderids.deployment_order, "
                "deployment_orderids.deploymentid, deployment_orders.date_from, "
                "deployment_orders.date_to",
                kOrderLines, " WHERE", kOfferedTo, kNotInBatchOfOffice,
                " AND EXTRACT(year from deployment_orders.date_from) = EXTRACT(year from now()) "
                "ORDER BY deployment_orderids.deploymentid"}));

    c.add(QStringLiteral("Contract_depEmplist"),
          join({"SELECT deployment_orders.jo_employeeid, deployment_orders.deployment_ordersid, ",
                ContractSql::kCandidateName,
                ", to_char(deployment_orders.date_from,'fmMon dd, yyyy') as date_from, "
                "to_char(deployment_orders.date_to,'fmMon dd, yyyy') as date_to, "
                "deployment_orders.date_from as date_from1, deployment_orders.date_to as "
                "date_to1, deployment_orderids.deployment_order, "
                "coalesce(funding_charges.description, '\"Funding Source not Found\"') as "
                "description, jo_emplyee.account_number",
                kOrderLines,
                " LEFT JOIN funding_charges ON deployment_orders.fundingid = "
                "funding_charges.fundingid WHERE deployment_orderids.deploymentid = :deployid "
                "AND",
                kOfferedTo,
                " AND (jo_emplyee.employee_lname ilike :value or jo_emplyee.employee_fname "
                "ilike :value)",
                kNotInBatchOfOffice,
                " ORDER BY jo_emplyee.employee_lname, jo_emplyee.employee_fname, "
                "jo_emplyee.jo_employeeid"}),
          {{QStringLiteral("value"), QStringLiteral("%")}});

    c.add(QStringLiteral("Contract_finalList"),
          join({"SELECT ", ContractSql::kLineName,
                ", contract_services.jo_rate, contract_services.cdate_from, "
                "contract_services.cdate_to, contract_services.contract_servid, "
                "contract_services.deployment_ordersid, jo_emplyee.account_number, "
                "contract_services.jo_employeeid",
                kBatchLines, " WHERE contract_servids.contract_cntrl ILIKE :contractid ORDER BY ",
                kByNameRate}));

    // The printed contract. "groupings" numbers the groups of 14 lines that never split across
    // a page; it goes on past line 700 so that no line is left without a group.
    c.add(QStringLiteral("Contract_ServicesQuery"),
          join({"SELECT ROW_NUMBER() over(ORDER BY ", kByNameRate, ") AS row_number, ",
                ContractSql::kLineName,
                ", contract_services.jo_rate, contract_services.cdate_from, "
                "contract_services.cdate_to, funding_charges.description, office.shortname, "
                "contract_servids.contract_cntrl, jo_emplyee.tin_no, ((ROW_NUMBER() over(ORDER "
                "BY ",
                kByNameRate, ") - 1) / 14 + 1)::text AS groupings", kBatchLines,
                " INNER JOIN office ON contract_services.officeid = office.officeid LEFT JOIN "
                "funding_charges ON contract_services.fundingid = funding_charges.fundingid "
                "WHERE contract_servids.contract_cntrl ilike :contract AND "
                "contract_services.officeid = :officeid ORDER BY ",
                kByNameRate}));

    // Batches of the office with lines of this year, with the first line's dates and charge.
    c.add(QStringLiteral("Custom_updatecon"),
          QStringLiteral(
              "SELECT DISTINCT on(contract_servids.contract_ids) contract_servids.contract_ids,"
              "contract_cntrl,cdate_from, cdate_to,fundingid FROM contract_servids INNER JOIN "
              "contract_services ON contract_servids.contract_ids = contract_services.contract_ids "
              "WHERE EXTRACT(YEAR FROM cdate_from) = EXTRACT(YEAR FROM now()) AND "
              "contract_services.officeid = :officeid ORDER BY contract_servids.contract_ids, "
              "contract_services.contract_servid"));

    const QString atRate =
        join({"SELECT contract_servid, ", ContractSql::kLineName, ", contract_services.jo_rate",
              kBatchLines,
              " WHERE contract_services.jo_rate = :rate and contract_cntrl ilike :cont_num "
              "ORDER BY jo_emplyee.employee_lname, jo_emplyee.employee_fname, "
              "jo_emplyee.jo_employeeid"});
    c.add(QStringLiteral("default_rate"), atRate);
    c.add(QStringLiteral("updated_rate"), atRate);

    c.add(QStringLiteral("JOB_Descriptionlist"),
          QStringLiteral("SELECT concat(ROW_NUMBER() OVER(ORDER BY descrip_content, "
                         "job_descripid),'.') as ROW_NUMBER,job_descripid,descrip_content FROM "
                         "job_description WHERE descrip_content ilike :value ORDER BY "
                         "descrip_content, job_descripid"),
          {{QStringLiteral("value"), QStringLiteral("%")}});
    // In the order they were attached, which is the order the contract prints them in.
    c.add(
        QStringLiteral("JOB_ContDescriplist"),
        QStringLiteral("SELECT concat(ROW_NUMBER() OVER(ORDER BY cont_jodescrip.cont_jodescripid),"
                       "'.') as ROW_NUMBER,cont_jodescrip.cont_jodescripid,"
                       "job_description.descrip_content FROM contract_servids INNER JOIN "
                       "cont_jodescrip ON contract_servids.contract_ids = "
                       "cont_jodescrip.contract_ids INNER JOIN job_description ON "
                       "cont_jodescrip.job_descripid = job_description.job_descripid WHERE "
                       "contract_servids.contract_cntrl ILIKE :value ORDER BY "
                       "cont_jodescrip.cont_jodescripid"));
}

const QueryRegistrar queries(registerContractQueries);

} // namespace
