// The bank file of a batch of 5,000 workers on 10 payrolls: the export (read, check, write,
// record) with its median time, peak memory and statements per export.
#include "BenchSupport.h"
#include "bank_tax/BankExport.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

// Peak resident size of the process so far. On Linux ru_maxrss is in kilobytes, so dividing by
// 1024 gives megabytes.
long peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// 5,000 workers with accounts, each paid on two of the ten payrolls of the batch (two half
// months), plus 500 without an account.
void fill(TDataCon &con)
{
    // The employer account that the bank file is written for.
    con.exec(QStringLiteral("INSERT INTO dbp_account(employer_name, employer_num) VALUES "
                            "('City Government of Brelos', '3500124679')"));
    // 5,500 workers. Those with g <= 5000 get account numbers 1000000001 to 1000005000, the other
    // 500 an empty one. Every 50th worker gets the extension "Jr.".
    con.exec(QStringLiteral(
        "INSERT INTO jo_emplyee(employee_lname, employee_fname, employee_mname, employee_ext, "
        "account_number) SELECT 'Last' || g, 'First' || g, 'Middle', CASE WHEN g % 50 = 0 THEN "
        "'Jr.' ELSE '' END, CASE WHEN g <= 5000 THEN (1000000000 + g)::text ELSE '' END FROM "
        "generate_series(1, 5500) g"));
    // Ten payrolls dated the first day of the current month.
    con.exec(QStringLiteral(
        "INSERT INTO payroll_listid(payroll_contrl, payroll_condate, payroll_type, status_pay) "
        "SELECT 'payroll-b-' || g, date_trunc('month', now()), 1, 2 FROM generate_series(1, 10) "
        "g"));
    // Two pay rows per worker, with modes 1 and 2 as the two half months. The net pay is 3927.2727
    // plus id % 7, so the amounts vary and have fractions.
    con.exec(QStringLiteral(
        "INSERT INTO dtr_payroll(jo_employeeid, net_pay, modes, duplicate_id, payroll_status) "
        "SELECT e.jo_employeeid, 3927.2727 + e.jo_employeeid % 7, h, 0, 4 FROM jo_emplyee e, "
        "generate_series(1, 2) h"));
    // Spreads the pay rows over the ten payrolls at offset (id + modes) % 10 from the lowest
    // payroll id. A worker's two rows land on neighbouring payrolls; for example, worker 7 goes to
    // offsets 8 and 9, and worker 9 to offsets 0 and 1.
    con.exec(QStringLiteral(
        "INSERT INTO payroll_listemp(payroll_listids, dtr_payrollid, jo_employeeid) SELECT "
        "(SELECT min(payroll_listids) FROM payroll_listid) + (d.jo_employeeid + d.modes) % 10, "
        "d.dtr_payrollid, d.jo_employeeid FROM dtr_payroll d"));
    // One batch, and all ten payrolls linked to it.
    con.exec(QStringLiteral("INSERT INTO dbp_bath(dbp_bathcont, created_dates) VALUES "
                            "('DBP-PAYROLL-BENCH-1', date_trunc('month', now()))"));
    con.exec(QStringLiteral("INSERT INTO dbp_bathlist(dbp_bathid, payroll_listids) SELECT "
                            "(SELECT dbp_bathid FROM dbp_bath), payroll_listids FROM "
                            "payroll_listid"));
    // Statistics for the new rows before the timed exports.
    con.exec(QStringLiteral("ANALYZE"));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    {
        TDataCon admin(nullptr, QStringLiteral("admin"));
        admin.open(serverConfig(QStringLiteral("postgres")));
        // Drops any database left by an earlier run so the new copy starts empty.
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS bench_bank"));
        admin.exec(QStringLiteral("CREATE DATABASE bench_bank TEMPLATE ") +
                   qEnvironmentVariable("TALVORO_TEST_TEMPLATE"));
    }
    TDataCon con(nullptr, QStringLiteral("bench"));
    con.open(serverConfig(QStringLiteral("bench_bank")));
    con.catalogue().addStandardQueries();
    fill(con);

    QTemporaryDir dir;
    BankExport exporter(con);
    const QString batch = QStringLiteral("DBP-PAYROLL-BENCH-1");
    std::vector<double> times;
    int statements = 0;
    BankExport::Result last;
    // Seven exports of the same batch to the same file path. The median is times[3] of the seven
    // sorted times.
    for (int run = 0; run < 7; ++run) {
        const int before = con.roundTrips();
        QElapsedTimer t;
        t.start();
        last = exporter.exportBatch(batch, dir.filePath(QStringLiteral("bench.dbp")), "bench");
        times.push_back(t.nsecsElapsed() / 1e6);
        // Round trips of the last export only.
        statements = con.roundTrips() - before;
    }
    std::sort(times.begin(), times.end());
    std::printf("bank: export of 5,000 workers on 10 payrolls: %d lines, median %.0f ms, peak "
                "memory %ld MB, %d round trips per export (goal: < 500 ms, < 100 MB, <= 5)\n",
                last.lines, times[times.size() / 2], peakMb(), statements);
    // The exit status reflects only whether the last export wrote its file.
    return last.outcome == BankExport::Outcome::Written ? 0 : 1;
}
