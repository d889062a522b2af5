// Payroll on a city-sized database: 50,000 workers with a month's pay record each.
//  - a 1,000-member payroll written as PDF by talvoro-admin ("pdf payroll"): median time and the
//    tool's peak memory; its daily time records (500 sheets) likewise;
//  - round trips per action, counted on the connection: opening a payroll (its document, the
//    member list and the contract list), "Create", "Add" of a 200-worker contract (with the
//    three list refreshes), and the release of 200 printed rows.
// Prints medians of several runs.
#include "BenchSupport.h"
#include "db/DataCon.h"
#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "payroll/PayrollByContract.h"
#include "payroll/PayrollDocuments.h"
#include "payroll/PayrollTimeBook.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

constexpr int kRuns = 3;

// One office and charge; 50,000 workers with a February record; the first 1,000 under contract
// 1 with January records on payroll-YYYY-1, the next 200 under contract 2 released for DBP.
void fill(TDataCon &con, int year)
{
    // Named parameter map shared by every statement below that uses :y, so all contract dates,
    // contract numbers and the payroll number fall in the year main passes in, which is the
    // current year.
    const QVariantMap y{{QStringLiteral("y"), year}};
    con.exec(QStringLiteral("INSERT INTO office(officename, shortname) VALUES ('City Health "
                            "Office', 'CHO')"));
    con.exec(QStringLiteral("INSERT INTO funding_charges(description, officeid) VALUES ('General "
                            "Fund', 1)"));
    // Later statements pick workers by id ranges (up to 1000, up to 1200), so the contract split
    // below depends on these 50,000 rows taking ids 1 to 50,000 in the new database.
    con.exec(QStringLiteral(
        "INSERT INTO jo_emplyee(employee_lname, employee_fname, employee_mname, employee_ext, "
        "officeid, account_number) SELECT 'Last' || g, 'First' || g, 'M', '', 1, 'A' || g FROM "
        "generate_series(1, 50000) g"));
    // Three contract control rows numbered <year>-1 to <year>-3; contract_services refers to them
    // as contract_ids 1, 2 and 3.
    con.exec(QStringLiteral("INSERT INTO contract_servids(contract_cntrl, officeid) SELECT :y || "
                            "'-' || g, 1 FROM generate_series(1, 3) g"),
             y);
    // Every worker gets a January to June contract at 12000. Ids up to 1000 go to contract 1, ids
    // 1001 to 1200 to contract 2, and the rest to contract 3; for example, worker 1100 lands on
    // contract 2.
    con.exec(QStringLiteral(
                 "INSERT INTO contract_services(jo_employeeid, officeid, cdate_from, cdate_to, "
                 "jo_rate, fundingid, contract_ids) SELECT jo_employeeid, 1, make_date(:y,1,1), "
                 "make_date(:y,6,30), 12000, 1, CASE WHEN jo_employeeid <= 1000 THEN 1 WHEN "
                 "jo_employeeid <= 1200 THEN 2 ELSE 3 END FROM jo_emplyee"),
             y);
    // The cross join with months 1 and 2 keeps February for every contract and January only for
    // contracts 1 and 2. That gives 50,000 + 1,200 = 51,200 pay records. January rows of contract
    // 2 get payroll_status 1; all other rows get 0.
    con.exec(QStringLiteral(
                 "INSERT INTO dtr_payroll(jo_employeeid, contract_ids, date_pay, modes, "
                 "rate_month, gross_pay, pag_ibig, bir_deduct, total_deduc, net_pay, num_worked, "
                 "payroll_status, duplicate_id, as_1, as_2, as_3) SELECT jo_employeeid, "
                 "contract_ids, make_date(:y, m, 1), 0, 12000, 12000, 100, 1200, 1300, 10700, "
                 "22, CASE WHEN m = 1 AND contract_ids = 2 THEN 1 ELSE 0 END, 0, 'X', 'X', '' "
                 "FROM contract_services CROSS JOIN generate_series(1, 2) m WHERE m = 2 OR "
                 "contract_ids < 3"),
             y);
    con.exec(QStringLiteral("UPDATE dtr_payroll SET duplicate_id = dtr_payrollid"));
    // One row per January day for each January record of contract 1: 1,000 records times 31 days
    // is 31,000 rows. Each row points back to its pay record through dtr_data.
    con.exec(QStringLiteral("INSERT INTO dtr_final(jo_employeeid, date_start, dayss, "
                            "final_workdays, date_startsfinal, dtr_data) SELECT p.jo_employeeid, "
                            "d::date, extract(day FROM d), 1, d + interval '8 hours', "
                            "p.dtr_payrollid FROM dtr_payroll p CROSS JOIN generate_series("
                            "make_date(:y,1,1), make_date(:y,1,31), interval '1 day') d WHERE "
                            "p.contract_ids = 1 AND p.date_pay = make_date(:y,1,1)"),
             y);
    // The payroll that main exports as payroll-<year>-1. The statements below refer to it as
    // payroll_listids 1, so it must be the first row of the table.
    con.exec(QStringLiteral("INSERT INTO payroll_listid(payroll_contrl, payroll_condate, "
                            "officeid, fundingid, payroll_type) VALUES ('payroll-' || :y || "
                            "'-1', make_date(:y,1,1), 1, 1, 1)"),
             y);
    // The 1,000 January records of contract 1 become the payroll's members.
    con.exec(QStringLiteral("INSERT INTO payroll_listemp(payroll_listids, dtr_payrollid, "
                            "jo_employeeid) SELECT 1, dtr_payrollid, jo_employeeid FROM "
                            "dtr_payroll WHERE contract_ids = 1 AND date_pay = make_date(:y,1,1)"),
             y);
    // Only the member records get status 4. The 200 January records of contract 2 keep status 1
    // until Add and the release below.
    con.exec(QStringLiteral("UPDATE dtr_payroll SET payroll_status = 4 WHERE dtr_payrollid IN "
                            "(SELECT dtr_payrollid FROM payroll_listemp)"));
    // Refreshes planner statistics after the bulk load, so the timed queries are planned for the
    // filled tables.
    con.exec(QStringLiteral("ANALYZE"));
}

// RUSAGE_CHILDREN reports the largest peak among all waited-for children so far, in kilobytes on
// Linux, so 512,000 prints as 500. The second export's figure can therefore never be lower than
// the first's.
long childPeakMb()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss / 1024;
}

// The export runs as a separate process, so its memory appears under RUSAGE_CHILDREN. Each timed
// run includes process start-up and the tool's own connection.
void benchPdf(const QString &ini, const QString &number, const char *kind, const char *what)
{
    QTemporaryDir dir;
    const QString admin = QCoreApplication::applicationDirPath() + QStringLiteral("/talvoro-admin");
    QString output;
    const double ms = medianMs(kRuns, [&] {
        QProcess p;
        p.start(admin,
                {"--config", ini, "pdf", QLatin1String(kind), number, dir.filePath("f.pdf")});
        // Each export may take up to 600,000 ms, that is ten minutes, before the wait gives up.
        p.waitForFinished(600000);
        // Only the last run's output is kept, and the printout uses just its last two
        // space-separated words.
        output = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    });
    std::printf("payroll: %s: %.0f ms (median of %d), peak memory %ld MB; %s\n", what, ms, kRuns,
                childPeakMb(), qPrintable(output.section(QLatin1Char(' '), -2)));
}

// Counts the difference in the connection's round-trip counter around the action. Anything the
// action sends on another connection is not counted.
int roundTrips(TDataCon &con, const std::function<void()> &action)
{
    const int before = con.roundTrips();
    action();
    return con.roundTrips() - before;
}

void benchActions(TDataCon &con, int year)
{
    PayrollTimeBook book(con);
    const QDate january(year, 1, 1);
    // The catalogue hands out references, so parameters set here stay in place for every refresh
    // in the lambdas below.
    NamedQuery &members = con.catalogue().query(QStringLiteral("List_BookPayroll"));
    NamedQuery &records = con.catalogue().query(QStringLiteral("ExistingDtrslist"));
    NamedQuery &payrolls = con.catalogue().query(QStringLiteral("Payroll_Contrllist"));
    NamedQuery &contracts = con.catalogue().query(QStringLiteral("Payroll_bycontlist"));
    records.setParam(QStringLiteral("dates"), january);
    records.setParam(QStringLiteral("fundingid"), 1);
    payrolls.setParam(QStringLiteral("value"), 1);
    const auto refresh = [&] {
        records.refresh(con);
        members.refresh(con);
        payrolls.refresh(con);
    };
    const auto open = [&] {
        members.setParam(QStringLiteral("values"), 1);
        members.refresh(con);
        contracts.setParam(QStringLiteral("value"), 1);
        contracts.refresh(con);
        PayrollDocuments::payroll(con, 1);
    };
    // Without this warm-up call, the count on the next line would include the first-time
    // preparation.
    open(); // every statement prepared once on the connection
    const int opening = roundTrips(con, open);
    const double openMs = medianMs(kRuns, open);
    QString number;
    // Creates a new payroll for January. Its number is used by Add below and to look up the rows
    // to release.
    const int create = roundTrips(con, [&] { number = book.create(1, 1, january, 1).number; });
    int added = 0;
    const int add = roundTrips(con, [&] {
        // Adds contract 2, whose 200 January records were left at status 1, to the new payroll.
        // added reports how many workers were taken.
        added = book.add({number, 2, 1, january, 1}).added;
        refresh();
    });
    QList<qint64> ids;
    // The pay record ids now on the new payroll, which are the rows handed to release.
    for (const PayrollRow &row : PayrollRows::ofPayroll(con, book.payrollId(number)))
        ids.append(row.dtr_payrollid);
    // Runs outside any counted lambda, so this reset does not add to the release figure.
    con.exec(QStringLiteral("UPDATE dtr_payroll SET payroll_status = 0 WHERE contract_ids = 2"));
    int released = 0;
    const int release =
        roundTrips(con, [&] { released = PayrollByContract(con).release(ids, true); });
    std::printf("payroll: round trips: opening a 1,000-member payroll %d (%.0f ms); Create %d; "
                "Add of a %d-worker contract with the three lists %d; release of %d rows %d "
                "(BEGIN, the statement, COMMIT)\n",
                opening, openMs, create, added, add, released, release);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int year = QDate::currentDate().year();
    {
        // Block scope closes the admin connection before the bench connection opens.
        TDataCon admin(nullptr, QStringLiteral("admin"));
        admin.open(serverConfig(QStringLiteral("postgres")));
        // Dropping first lets repeated runs start from a fresh copy of the template.
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS bench_payroll"));
        admin.exec(QStringLiteral("CREATE DATABASE bench_payroll TEMPLATE ") +
                   qEnvironmentVariable("TALVORO_TEST_TEMPLATE"));
    }
    TDataCon con(nullptr, QStringLiteral("bench"));
    con.open(serverConfig(QStringLiteral("bench_payroll")));
    con.catalogue().addStandardQueries();
    fill(con, year);
    std::printf("payroll: 50,000 workers, a 1,000-member payroll\n");

    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("System_Control.ini"));
    QProcess write;
    const SqlConfig c = serverConfig(QStringLiteral("bench_payroll"));
    write.start(QCoreApplication::applicationDirPath() + QStringLiteral("/talvoro-admin"),
                {"write-config", "--file", ini, "--server", c.server, "--port",
                 QString::number(c.port), "--database", c.database, "--username", c.username,
                 "--password-stdin"});
    // Sends an empty line as the password. Closing the write channel ends the tool's stdin, so it
    // does not wait for more.
    write.write("\n");
    write.closeWriteChannel();
    write.waitForFinished(60000);
    // Built from the same year that fill used, so it names the payroll fill created.
    const QString number = QStringLiteral("payroll-%1-1").arg(year);
    benchPdf(ini, number, "payroll", "pdf payroll, 1,000 members");
    benchPdf(ini, number, "dtr", "pdf dtr, 1,000 daily time records");
    benchActions(con, year);
    return 0;
}
