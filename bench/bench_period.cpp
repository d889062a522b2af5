// The "free for the period" filter of the deployment candidates on 50,000 workers: the overlap
// test of date ranges the program uses beside the form that expands every deployment line into
// its days, same rows checked, median wall time of each and their ratio.
#include "BenchSupport.h"
#include "DayByDayPeriod.h"
#include "db/Migrator.h"
#include "db/SqlConfig.h"
#include "db/SqlText.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWorkers = 50000;
constexpr int kRuns = 5;

// The candidates of one office free for the period, as the deployment frame lists them.
QList<qint64> candidates(QSqlDatabase &db, const char *deployed, const QDate &from, const QDate &to,
                         double *ms)
{
    // deployed is SQL text placed after NOT. It must use the :date1 and :date2 placeholders bound
    // below.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT jo_employeeid FROM jo_emplyee WHERE officeid = :office AND "
                             "NOT ") +
              QLatin1String(deployed) + QStringLiteral(" ORDER BY jo_employeeid"));
    // Uses the office with the most workers, so the filter runs on the largest candidate set.
    QSqlQuery office(db);
    office.exec(QStringLiteral("SELECT officeid FROM jo_emplyee GROUP BY officeid ORDER BY "
                               "count(*) DESC LIMIT 1"));
    office.next();
    q.bindValue(QStringLiteral(":office"), office.value(0));
    q.bindValue(QStringLiteral(":date1"), from);
    q.bindValue(QStringLiteral(":date2"), to);
    // The timer starts after prepare, the office lookup and binding, so only execution and
    // fetching are measured.
    QElapsedTimer t;
    t.start();
    if (!q.exec()) {
        std::fprintf(stderr, "bench_period: %s\n", qPrintable(q.lastError().text()));
        // A failed query ends the whole program with exit code 1.
        std::exit(1);
    }
    QList<qint64> ids;
    while (q.next())
        ids.append(q.value(0).toLongLong());
    *ms = double(t.nsecsElapsed()) / 1e6;
    return ids;
}

// Takes the vector by value and sorts the copy. With kRuns = 5, index 5 / 2 = 2 is the middle
// time.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    {
        QSqlDatabase admin =
            openDatabase(QStringLiteral("admin"), serverConfig(QStringLiteral("postgres")));
        QSqlQuery(admin).exec(QStringLiteral("CREATE DATABASE bench_period TEMPLATE ") +
                              qEnvironmentVariable("TALVORO_TEST_TEMPLATE"));
    }
    QSqlDatabase db =
        openDatabase(QStringLiteral("bench"), serverConfig(QStringLiteral("bench_period")));
    if (!db.isOpen()) {
        std::fprintf(stderr, "bench_period: %s\n", qPrintable(db.lastError().text()));
        return 1;
    }
    Migrator(db).loadDemoData(kWorkers, kDemoUpToContracts);
    QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
    const int year = QDate::currentDate().year();
    // The whole of March of the current year is the period tested.
    const QDate from(year, 3, 1), to(year, 3, 31);
    std::vector<double> overlap, days;
    QList<qint64> a, b;
    // Each run times both forms back to back on the same period and office.
    for (int i = 0; i < kRuns; ++i) {
        double ms = 0;
        a = candidates(db, SqlText::kDeployedInPeriod, from, to, &ms);
        overlap.push_back(ms);
        b = candidates(db, kDayByDay, from, to, &ms);
        days.push_back(ms);
    }
    std::printf("period filter, %d workers: overlap %.1f ms, day by day %.1f ms (%.0fx), %lld "
                "rows, %s\n",
                kWorkers, median(overlap), median(days), median(days) / median(overlap),
                qint64(a.size()), a == b ? "same rows" : "ROWS DIFFER");
    // Exit code 1 when the two forms return different ids, so a result mismatch fails the run.
    return a == b ? 0 : 1;
}
