// Individual schedules on 5,000 contracted workers, 1,000 of them with day slots: the worker
// list of the schedule screen against the statement that expanded every contract into days,
// "Apply" of a holiday as one statement against one statement per worker, and the round trips
// of each user action (counted from libpq's protocol trace, BEGIN and COMMIT included).
#include "BenchSupport.h"
#include "db/DataCon.h"
#include "db/PgHandle.h"
#include "db/QueryCatalogue.h"
#include "schedules/HolidayCalendar.h"
#include "schedules/IndividualSchedules.h"
#include "schedules/ShiftAssignment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kWorkers = 5000;
constexpr int kWithSlots = 1000;

// The list as it was: every contract expanded into its days, then filtered to this month.
const char kExpandingList[] =
    "SELECT * FROM (SELECT DISTINCT ON (t.jo_employeeid) t.jo_employeeid, t.ind_sch, t.fullname, "
    "t.date_results, ''::text AS ind_blank FROM (SELECT CASE WHEN "
    "indevidual_schedule.jo_employeeid "
    "IS NULL THEN 0 ELSE 1 END AS ind_sch, jo_emplyee.jo_employeeid, upper(concat(employee_lname, "
    "', ', employee_fname, ' ', CASE WHEN employee_mname IS NOT NULL THEN "
    "concat(left(employee_mname, "
    "1), '. ') ELSE '' END, employee_ext)) AS fullname, getdatelist(cdate_from::date, "
    "cdate_to::date) AS date_results FROM jo_emplyee LEFT JOIN indevidual_schedule ON "
    "jo_emplyee.jo_employeeid = indevidual_schedule.jo_employeeid INNER JOIN contract_services ON "
    "jo_emplyee.jo_employeeid = contract_services.jo_employeeid INNER JOIN office ON "
    "contract_services.officeid = office.officeid WHERE contract_services.officeid::text ilike "
    "'%' AND (employee_fname ilike '%' OR employee_lname ilike '%') AND EXTRACT(YEAR FROM "
    "cdate_from) = EXTRACT(YEAR FROM now())) AS t WHERE EXTRACT(YEAR FROM t.date_results) = "
    "EXTRACT(YEAR FROM now()) AND EXTRACT(MONTH FROM t.date_results) = EXTRACT(MONTH FROM now())) "
    "AS m ORDER BY m.fullname";

// Gives each worker two contracts, January to June and July to December of the current year. The
// first 1,000 workers get 31 slots each, 31,000 rows in all. Every worker gets one dtr_final row
// on the day Apply uses. The duty shift runs from 22:00 to 06:00, so it crosses midnight.
const char kFill[] =
    "INSERT INTO office(officename) VALUES ('Bench Office');"
    "INSERT INTO jo_emplyee(employee_lname, employee_fname, employee_mname, employee_ext, "
    "officeid) SELECT 'Worker' || i, 'Name' || i, 'M', '', (SELECT max(officeid) FROM office) "
    "FROM generate_series(1, 5000) AS i;"
    "INSERT INTO contract_services(jo_employeeid, officeid, cdate_from, cdate_to, jo_rate) "
    "SELECT jo_employeeid, officeid, make_date(extract(year FROM now())::int, h * 6 + 1, 1), "
    "make_date(extract(year FROM now())::int, h * 6 + 1, 1) + interval '6 months - 1 day', 15000 "
    "FROM jo_emplyee CROSS JOIN generate_series(0, 1) AS h;"
    "INSERT INTO indevidual_schedule(jo_employeeid, dayss) SELECT jo_employeeid, n FROM "
    "(SELECT jo_employeeid FROM jo_emplyee ORDER BY jo_employeeid LIMIT 1000) AS w CROSS JOIN "
    "generate_series(1, 31) AS n;"
    "INSERT INTO dtr_final(jo_employeeid, date_start, dayss, display_sch) SELECT jo_employeeid, "
    "make_date(extract(year FROM now())::int, 8, 21), 21, '07:00 AM - 03:00 PM' FROM jo_emplyee;"
    "INSERT INTO duty_schedule(start_at, end_at) VALUES ('2000-01-01 22:00', '2000-01-01 06:00');"
    "ANALYZE;";

// Takes the query by value and reads only its first column, one id per row.
QList<qint64> ids(QSqlQuery q)
{
    QList<qint64> list;
    while (q.next())
        list.append(q.value(0).toLongLong());
    return list;
}

struct Trips
{
    // Statements counts each simple Query except the driver's PREPARE and DEALLOCATE, plus each
    // Execute.
    int statements = 0; // statements the action runs, BEGIN and COMMIT included
    int roundTrips = 0; // waits for the server under the current driver
};

// Counted from libpq's protocol trace: each simple Query and each Sync of the extended protocol
// waits for the server once; a statement is a Query or an Execute (the driver's own PREPARE and
// DEALLOCATE around a statement with values are not).
Trips roundTrips(TDataCon &con, const std::function<void()> &action)
{
    // The temporary file is opened only to reserve a name. libpq writes through a separate stdio
    // handle, and the trace is read back after fclose.
    QTemporaryFile file;
    file.open();
    FILE *trace = std::fopen(qPrintable(file.fileName()), "w");
    PGconn *conn = pgConnection(con.database());
    PQtrace(conn, trace);
    action();
    PQuntrace(conn);
    std::fclose(trace);
    Trips trips;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        // Trace lines are tab-separated. The message name is the second field after the F that
        // marks a frontend message; shorter lines are skipped.
        const int f = int(fields.indexOf("F"));
        if (f < 0 || f + 2 >= fields.size())
            continue;
        const QByteArray &message = fields.at(f + 2);
        const bool query = message.startsWith("Query");
        if (query || message.startsWith("Sync"))
            ++trips.roundTrips;
        // The driver's PREPARE and DEALLOCATE still count as round trips, because they are sent as
        // Query, but not as statements.
        const bool driverOwn = line.contains("\"PREPARE ") || line.contains("\"DEALLOCATE ");
        if ((query && !driverOwn) || message.startsWith("Execute"))
            ++trips.statements;
    }
    return trips;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString database = QStringLiteral("bench_schedules");
    {
        TDataCon admin(nullptr, QStringLiteral("admin"));
        admin.open(serverConfig(QStringLiteral("postgres")));
        admin.exec(QStringLiteral("CREATE DATABASE bench_schedules TEMPLATE ") +
                   qEnvironmentVariable("TALVORO_TEST_TEMPLATE"));
    }
    TDataCon con(nullptr, QStringLiteral("bench"));
    con.open(serverConfig(database));
    con.catalogue().addStandardQueries();
    con.exec(QLatin1String(kFill));
    std::printf("schedules: %d contracted workers, %d with slots\n", kWorkers, kWithSlots);

    NamedQuery &list = con.catalogue().query(QStringLiteral("Indi_Schlist"));
    list.setParam(QStringLiteral("value"), QStringLiteral("%"));
    list.setParam(QStringLiteral("name"), QStringLiteral("%"));
    const QString listSql =
        QStringLiteral("SELECT jo_employeeid FROM (") + list.sql() + QStringLiteral(") AS l");
    const QVariantMap all{{QStringLiteral("value"), QStringLiteral("%")},
                          {QStringLiteral("name"), QStringLiteral("%")}};
    // Both lists run with every filter at %, and their ids must match in the same order for same
    // to be true.
    const bool same = ids(con.exec(listSql, all)) ==
                      ids(con.exec(QStringLiteral("SELECT jo_employeeid FROM (") +
                                   QLatin1String(kExpandingList) + QStringLiteral(") AS x")));
    // The catalogue query is timed over 5 runs, but the expanding statement only once.
    const double overlap = medianMs(5, [&] { list.refresh(con); });
    const double expanding = medianMs(1, [&] { con.exec(QLatin1String(kExpandingList)); });
    std::printf("schedules: Indi_Schlist %.1f ms (overlap test) vs %.1f ms (every contract day); "
                "same rows: %s; goal < 100 ms\n",
                overlap, expanding, same ? "yes" : "NO");

    HolidayCalendar calendar(con);
    const QDate day(QDate::currentDate().year(), 8, 21);
    // Apply is timed once, as a single call.
    const double one = medianMs(1, [&] { calendar.apply(day); });
    const QList<qint64> workers =
        ids(con.exec(QStringLiteral("SELECT jo_employeeid from dtr_final WHERE date_start = :d "
                                    "and dtr_data in (0,-1)"),
                     {{QStringLiteral("d"), day}}));
    const double loop = medianMs(1, [&] {
        for (qint64 w : workers)
            con.exec(QStringLiteral("UPDATE dtr_final SET display_sch = 'Holiday', work_days "
                                    "= 0, final_workdays = 0 WHERE jo_employeeid = :w AND "
                                    "date_start = :d"),
                     {{QStringLiteral("w"), w}, {QStringLiteral("d"), day}});
    });
    std::printf("schedules: Apply on %lld rows %.1f ms (one statement) vs %.1f ms (one per "
                "worker)\n",
                static_cast<long long>(workers.size()), one, loop);

    IndividualSchedules schedules(con);
    ShiftAssignment picker(con);
    // The lowest worker id. Fill gave that worker day slots, because it is among the first 1,000.
    const qint64 worker = ids(con.exec(QStringLiteral("SELECT min(jo_employeeid) FROM "
                                                      "jo_emplyee")))
                              .first();
    // The newest shift, which is the overnight one fill inserted last.
    const qint64 night = ids(con.exec(QStringLiteral("SELECT max(duty_schid) FROM "
                                                     "duty_schedule")))
                             .first();
    // March of the current year. month.addDays(9) is the 10th, the day picked and reset below.
    const QDate month(QDate::currentDate().year(), 3, 1);
    const Trips setUp = roundTrips(con, [&] { schedules.setUp(worker, month); });
    const Trips pick = roundTrips(
        con, [&] { picker.pick(worker, month.addDays(9), night, ShiftAssignment::Mode::Main); });
    const Trips reset = roundTrips(con, [&] { picker.reset(worker, month.addDays(9)); });
    // Set is counted as these two calls together.
    const Trips set = roundTrips(con, [&] {
        schedules.schedulableMonths(worker);
        schedules.update_status(worker);
    });
    const Trips done = roundTrips(con, [&] { schedules.commit(worker, month); });
    std::printf("schedules: statements (round trips with the driver as it is) set-up %d (%d; goal "
                "<= 7), pick %d (%d; <= 6), Reset %d (%d; <= 5), DONE %d (%d; <= 5), Set %d (%d; "
                "<= 4)\n",
                setUp.statements, setUp.roundTrips, pick.statements, pick.roundTrips,
                reset.statements, reset.roundTrips, done.statements, done.roundTrips,
                set.statements, set.roundTrips);
    return 0;
}
