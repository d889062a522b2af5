// Contracts on a city-sized database: 40,000 contract lines over one year.
//  - "period chosen" of the workforce listings for twelve months (six lists and the "As of"
//    text in one transaction), against the same office lists with every contract expanded into
//    its days (getdatelist), the form the overlap test replaces;
//  - a 715-line contract of services laid out and written as PDF, with the peak memory;
//  - adding a line to a batch and removing it again, each with the three list refreshes.
// Prints medians of several runs.
#include "BenchSupport.h"
#include "contracts/ContractBatches.h"
#include "contracts/ContractServiceReport.h"
#include "contracts/ListingSql.h"
#include "contracts/WorkforceListings.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "report/ReportOutput.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

// Runs for the listing median and for the add/remove mean.
constexpr int kRuns = 5;

// 40 offices, 20 charges, 40,000 workers each with one line of one year: 715 lines in the
// first batch, the rest in batches of 100; periods start on every day of the first half.
void fill(TDataCon &con, int year)
{
    // Value for the :y placeholder in the statements below.
    const QVariantMap y{{QStringLiteral("y"), year}};
    con.exec(QStringLiteral(
        "INSERT INTO office(officename, shortname) SELECT 'Office ' || g, 'O' || g FROM "
        "generate_series(1, 40) g"));
    con.exec(QStringLiteral("INSERT INTO funding_charges(description) SELECT 'Charge ' || g "
                            "FROM generate_series(1, 20) g"));
    // g % 40 + 1 gives each office 1,000 workers. Every tenth worker also gets an actual office
    // three further along; for example, g = 10 has office 11 and actual office 14.
    con.exec(QStringLiteral(
        "INSERT INTO jo_emplyee(employee_lname, employee_fname, employee_mname, employee_ext, "
        "officeid, actual_officeid) SELECT 'Last' || g, 'First' || g, 'M', '', g % 40 + 1, CASE "
        "WHEN g % 10 = 0 THEN (g + 3) % 40 + 1 END FROM generate_series(1, 40000) g"));
    // One deployment order per office, numbered "Jan-YEAR-g".
    con.exec(QStringLiteral("INSERT INTO deployment_orderids(deployment_order, officeid) SELECT "
                            "'Jan-' || :y || '-' "
                            "|| g, g FROM generate_series(1, 40) g"),
             y);
    // One order per worker, using the worker's office as deploymentid. It starts id % 180 days
    // after 1 January and ends 180 days later: worker 200 starts on 21 January and ends 180 days
    // after that.
    con.exec(
        QStringLiteral(
            "INSERT INTO deployment_orders(deploymentid, jo_employeeid, date_from, date_to, "
            "fundingid) SELECT e.officeid, e.jo_employeeid, make_date(:y, 1, 1) + (e.jo_employeeid "
            "% 180)::int, make_date(:y, 1, 1) + (e.jo_employeeid % 180)::int + 180, "
            "e.jo_employeeid % 20 + 1 FROM jo_emplyee e"),
        y);
    // 400 contract headers, all on office 1, numbered "YEAR-1" to "YEAR-400".
    con.exec(
        QStringLiteral(
            "INSERT INTO contract_servids(contract_cntrl, officeid) SELECT :y || '-' || g, 1 FROM "
            "generate_series(1, 400) g"),
        y);
    // Workers with ids up to 715 go into contract 1 on office 1. The others go into contract 2 +
    // id / 100, so worker 716 lands in contract 9 and worker 799 also in 9. The rate is 9000 + (id
    // % 50) * 100.
    con.exec(QStringLiteral(
        "INSERT INTO contract_services(jo_employeeid, deployment_ordersid, officeid, cdate_from, "
        "cdate_to, jo_rate, fundingid, contract_ids) SELECT d.jo_employeeid, "
        "d.deployment_ordersid, CASE WHEN d.jo_employeeid <= 715 THEN 1 ELSE d.deploymentid END, "
        "d.date_from, d.date_to, 9000 + d.jo_employeeid % 50 * 100, d.fundingid, CASE WHEN "
        "d.jo_employeeid <= 715 THEN 1 ELSE 2 + d.jo_employeeid / 100 END FROM "
        "deployment_orders d"));
    con.exec(QStringLiteral("ANALYZE"));
}

// Peak resident size in megabytes, with ru_maxrss in kilobytes as on Linux.
long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

static void benchListings(TDataCon &con, int year);
static void benchPdf(TDataCon &con, int year);
static void benchAddRemove(TDataCon &con, int year);

int main(int argc, char *argv[])
{
    // A GUI application object is needed for the report layout and PDF writing.
    QGuiApplication app(argc, argv);
    const int year = QDate::currentDate().year();
    {
        TDataCon admin(nullptr, QStringLiteral("admin"));
        admin.open(serverConfig(QStringLiteral("postgres")));
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS bench_contracts"));
        admin.exec(QStringLiteral("CREATE DATABASE bench_contracts TEMPLATE ") +
                   qEnvironmentVariable("TALVORO_TEST_TEMPLATE"));
    }
    TDataCon con(nullptr, QStringLiteral("bench"));
    con.open(serverConfig(QStringLiteral("bench_contracts")));
    con.catalogue().addStandardQueries();
    fill(con, year);
    std::printf("contracts: 40,000 contract lines\n");

    // Order matters: the PDF reads contract 1 before the add/remove bench takes a line out of it
    // and puts a new one back.
    benchListings(con, year);
    benchPdf(con, year);
    benchAddRemove(con, year);
    return 0;
}

static void benchListings(TDataCon &con, int year)
{
    WorkforceListings listings(con);
    const QDate from(year, 1, 1), to(year, 12, 31);
    // Chooses the whole year as the period, through the screen's own code.
    const double chosen = medianMs(kRuns, [&] { listings.choosePeriod(from, to); });
    const QVariantMap period{{QStringLiteral("date1"), from}, {QStringLiteral("date2"), to}};
    // Three runs. Each executes every listing statement in its day-expanding form inside one
    // transaction.
    const double expanded = medianMs(3, [&] {
        con.transact([&] {
            for (const QString &name : ListingSql::queryNames()) {
                QSqlQuery q =
                    con.exec(ListingSql::statement(name, ListingSql::DayTest::ExpandDays), period);
                // Reads every row so that fetching the result is timed, not only its execution.
                while (q.next()) {
                }
            }
        });
    });
    // A ratio above 1 means the overlap form is that many times faster than the day expansion.
    std::printf("contracts: period chosen (12 months, 7 statements) %.0f ms; day-expanding form "
                "%.0f ms; ratio %.1fx\n",
                chosen, expanded, expanded / chosen);
}

static void benchPdf(TDataCon &con, int year)
{
    // The contract numbered "YEAR-1", which holds the 715 lines.
    const auto document = readContractDocument(con, QStringLiteral("%1-1").arg(year));
    int pages = 0;
    // Layout and PDF writing are both inside the timed call; pages keeps the page count of the
    // last run.
    const double pdf = medianMs(3, [&] {
        const report::ReportLayout layout = ContractServiceReport::layout(*document);
        pages = layout.pageCount();
        // The PDF goes into an in-memory buffer, so no file write is timed.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        report::writePdf(layout, &buffer);
    });
    // The peak covers the whole process so far, including the fill and the listings.
    std::printf("contracts: %zu-line contract to PDF (%d pages) %.0f ms, peak memory %ld MB\n",
                document->lines.size(), pages, pdf, peakMegabytes());
}

// One worker's line taken out of its batch and put back, with the screen's three refreshes.
static void benchAddRemove(TDataCon &con, int year)
{
    ContractBatches batches(con);
    // The three lists the contract screen refreshes after each change.
    NamedQuery &orders = con.catalogue().query(QStringLiteral("Contract_depcontlist"));
    NamedQuery &candidates = con.catalogue().query(QStringLiteral("Contract_depEmplist"));
    NamedQuery &lines = con.catalogue().query(QStringLiteral("Contract_finalList"));
    // The lowest-numbered line of contract 1, with its worker, order, dates, charge and the
    // order's deployment.
    QSqlQuery line = con.exec(QStringLiteral(
        "SELECT contract_servid, contract_services.jo_employeeid, "
        "contract_services.deployment_ordersid, cdate_from, cdate_to, contract_services.fundingid, "
        "deployment_orders.deploymentid FROM contract_services INNER JOIN deployment_orders ON "
        "deployment_orders.deployment_ordersid = contract_services.deployment_ordersid WHERE "
        "contract_ids = 1 ORDER BY contract_servid LIMIT 1"));
    line.next();
    orders.setParam(QStringLiteral("officeid"), 1);
    candidates.setParam(QStringLiteral("officeid"), 1);
    // Column 6 is the deployment of the line's order.
    candidates.setParam(QStringLiteral("deployid"), line.value(6));
    lines.setParam(QStringLiteral("contractid"), QStringLiteral("%1-1").arg(year));
    const auto refresh = [&] {
        orders.refresh(con);
        candidates.refresh(con);
        lines.refresh(con);
    };
    // The add request is rebuilt from the selected line, so each add puts the same worker, order,
    // dates and charge back.
    ContractBatches::AddRequest r;
    r.numberLabel = QStringLiteral("%1-1").arg(year);
    r.officeid = 1;
    r.fundid = line.value(5).toLongLong();
    r.ContractStatus = QStringLiteral("view");
    r.workerId = line.value(1).toLongLong();
    r.deployment_ordersid = line.value(2).toLongLong();
    r.dateFrom = line.value(3).toDate();
    r.dateTo = line.value(4).toDate();
    // Id of the line the first run removes.
    qint64 id = line.value(0).toLongLong();
    double removeMs = 0, addMs = 0;
    for (int i = 0; i < kRuns; ++i) {
        // A median of one run is simply that run's time. The sums divided by kRuns give the means
        // printed below.
        removeMs += medianMs(1, [&] {
            batches.remove(id, false);
            refresh();
        });
        addMs += medianMs(1, [&] {
            batches.add(r);
            refresh();
        });
        // The line just added is taken to be the highest contract_servid, and the next run removes
        // it.
        QSqlQuery back =
            con.exec(QStringLiteral("SELECT max(contract_servid) FROM contract_services"));
        back.next();
        id = back.value(0).toLongLong();
    }
    std::printf("contracts: remove + 3 refreshes %.1f ms, add + 3 refreshes %.1f ms (mean)\n",
                removeMs / kRuns, addMs / kRuns);
}
