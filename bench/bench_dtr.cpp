// Daily time records on 5,000 contracted workers: the generator against one set-based INSERT
// of the same rows and against one statement per worker (autocommit); then, on 12 months of
// day rows, the median time of a selection and of Search_dtrmonth, and the round trips of a
// selection, a correction, "Deduct" and "Done" (every wait on the server counts, BEGIN and
// COMMIT included; a statement's first PREPARE on the connection does not).
#include "BenchSupport.h"
#include "db/DataCon.h"
#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "dtr/DtrComputation.h"
#include "dtr/DtrGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Workers in the fill; kFill repeats the same 5,000 in its SQL.
constexpr int kWorkers = 5000;

// Several statements in one string. It adds 5,000 workers, one contract header, and for each
// worker a contract line from 1 January to 31 December of the current year at rate 15000, then
// ANALYZE.
const char kFill[] =
    "INSERT INTO jo_emplyee(employee_lname, employee_fname, employee_mname, employee_ext) "
    "SELECT 'Worker' || i, 'Name' || i, 'M', '' FROM generate_series(1, 5000) AS i;"
    "INSERT INTO contract_servids(contract_cntrl) VALUES ('bench');"
    "INSERT INTO contract_services(jo_employeeid, cdate_from, cdate_to, jo_rate, contract_ids) "
    "SELECT jo_employeeid, make_date(extract(year FROM now())::int, 1, 1), "
    "make_date(extract(year FROM now())::int, 12, 31), 15000, (SELECT max(contract_ids) FROM "
    "contract_servids) FROM jo_emplyee;"
    "ANALYZE;";

// First day of month m of the current year.
QDate month(int m)
{
    return QDate(QDate::currentDate().year(), m, 1);
}

// f is the first day of the month and l the last. For February, f.addMonths(1) is 1 March, and
// minus one day gives 28 or 29 February.
QVariantMap monthValues(const QDate &first)
{
    return {{QStringLiteral("f"), first}, {QStringLiteral("l"), first.addMonths(1).addDays(-1)}};
}

// Every worker id as one PostgreSQL array literal, such as "{1,2,3}", for the :ids parameter.
QString allIds(TDataCon &con)
{
    QStringList ids;
    QSqlQuery q = con.exec(QStringLiteral("SELECT jo_employeeid FROM jo_emplyee ORDER BY 1"));
    while (q.next())
        ids.append(q.value(0).toString());
    return QStringLiteral("{") + ids.join(QLatin1Char(',')) + QStringLiteral("}");
}

// Round trips the action causes on this connection.
int trips(TDataCon &con, const std::function<void()> &action)
{
    const int before = con.roundTrips();
    action();
    return con.roundTrips() - before;
}

// The three ways fill months 1, 3 and 5, each 31 days long, so each writes the same number of rows
// for different dates.
void generator(TDataCon &con)
{
    DtrGenerator generator(con);
    int generatorTrips = 0;
    // Three months of 31 days: the generator, one INSERT of every row, one per worker.
    const double generated =
        medianMs(1, [&] { generatorTrips = trips(con, [&] { generator.generate(month(1)); }); });
    // The set-based form gets all ids in one array, so a single statement inserts every row.
    const QString ids = allIds(con);
    // One INSERT in one transaction.
    const double setBased = medianMs(1, [&] {
        con.transact([&] {
            QVariantMap v = monthValues(month(3));
            v.insert(QStringLiteral("ids"), ids);
            con.exec(DtrGenerator::batchInsert(), v);
        });
    });
    QSqlQuery q = con.exec(QStringLiteral("SELECT jo_employeeid FROM jo_emplyee ORDER BY 1"));
    QList<qint64> workers;
    while (q.next())
        workers.append(q.value(0).toLongLong());
    // Each worker's INSERT runs on its own, outside any transaction, so every one commits
    // separately.
    const double perWorker = medianMs(1, [&] {
        for (qint64 w : workers) {
            QVariantMap v = monthValues(month(5));
            v.insert(QStringLiteral("ids"), QStringLiteral("{%1}").arg(w));
            con.exec(DtrGenerator::batchInsert(), v);
        }
    });
    // The generator is compared with the single INSERT (generated / setBased) and with the
    // per-worker loop (perWorker / generated).
    std::printf("dtr: generator %d workers x 1 month %.0f ms, %d round trips (goal <= 10); one "
                "INSERT ... SELECT %.0f ms (ratio %.2f, goal <= 1.3); one statement per worker "
                "%.0f ms (%.1fx slower, goal >= 3)\n",
                kWorkers, generated, generatorTrips, setBased, generated / setBased, perWorker,
                perWorker / generated);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    {
        TDataCon admin(nullptr, QStringLiteral("admin"));
        admin.open(serverConfig(QStringLiteral("postgres")));
        admin.exec(QStringLiteral("CREATE DATABASE bench_dtr TEMPLATE ") +
                   qEnvironmentVariable("TALVORO_TEST_TEMPLATE"));
    }
    TDataCon con(nullptr, QStringLiteral("bench"));
    con.open(serverConfig(QStringLiteral("bench_dtr")));
    con.catalogue().addStandardQueries();
    // The whole fill runs in one call.
    con.exec(QLatin1String(kFill));
    generator(con);
    // The remaining months, so that the worker has a year of day rows.
    for (int m : {2, 4, 6, 7, 8, 9, 10, 11, 12})
        DtrGenerator(con).generate(month(m));
    // Statistics for the year of day rows before the searches are timed.
    con.exec(QStringLiteral("ANALYZE"));

    NamedQuery &search = con.catalogue().query(QStringLiteral("Search_dtrmonth"));
    search.setParam(QStringLiteral("dates"), month(6));
    // The prefix Worker12% matches Worker12, Worker120 to Worker129 and Worker1200 to Worker1299:
    // 111 of the 5,000 workers.
    search.setParam(QStringLiteral("value"), QStringLiteral("Worker12%"));
    const double searched = medianMs(9, [&] { search.refresh(con); });
    // "%" matches every worker.
    search.setParam(QStringLiteral("value"), QStringLiteral("%"));
    const double searchedAll = medianMs(9, [&] { search.refresh(con); });

    QSqlQuery q = con.exec(QStringLiteral("SELECT min(jo_employeeid) FROM jo_emplyee"));
    q.next();
    const qint64 worker = q.value(0).toLongLong();
    DtrComputation dtr(con);
    // The computation works on June.
    dtr.monthSetUp(month(6));
    dtr.select(worker, QString()); // prepares the statements once
    int selectTrips = 0;
    const double selected =
        medianMs(9, [&] { selectTrips = trips(con, [&] { dtr.select(worker, QString()); }); });
    DayChange late;
    // The first correction of day 10 is not counted. The counted one changes a time that is
    // already set, from 08:07 to 08:09.
    late.dayss = 10;
    late.time = QStringLiteral("08:07");
    dtr.correct(late);
    late.time = QStringLiteral("08:09");
    const int correctTrips = trips(con, [&] { dtr.correct(late); });
    // The same pattern: the first Deduct is untimed, and the second, counted one replaces 10000
    // with 20000.
    dtr.deduct(10000, 0, 0);
    const int deductTrips = trips(con, [&] { dtr.deduct(20000, 0, 0); });
    // "Done" is counted once, after the selection, correction and Deduct.
    const int doneTrips = trips(con, [&] { dtr.finish(); });
    std::printf("dtr: 12 months x %d workers: Search_dtrmonth %.1f ms (prefix), %.1f ms (all); "
                "selection %.1f ms (goals <= 20 ms)\n",
                kWorkers, searched, searchedAll, selected);
    std::printf("dtr: round trips selection %d, correction %d, Deduct %d, Done %d (goal <= 5 "
                "each)\n",
                selectTrips, correctTrips, deductTrips, doneTrips);
    return 0;
}
