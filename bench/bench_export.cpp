// A 50,000-row list exported as a clerk would export the worker list: eight columns of text,
// whole numbers, money, dates and empty cells, written to CSV and to an Excel workbook from the
// query's model (fetched to its end first, as the grids do). Prints the median of several runs
// of each and the peak memory of the process; the target is under 2 s each.
#include "ui/TableExport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int kRows = 50000;
constexpr int kRuns = 3;

const char kList[] =
    "SELECT g AS jo_employeeid, 'DELA CRUZ, JUAN ' || g || ' P.' AS fullname, "
    "'Office of the City Mayor, Division ' || (g % 40) AS officename, "
    "(12000 + g % 900)::numeric(12,2) AS rate_month, DATE '2026-01-01' + (g % 365) AS datefrom, "
    "DATE '2026-06-30' AS dateto, CASE WHEN g % 3 = 0 THEN NULL ELSE 'Laborer, \"Utility\"' END "
    "AS designation, g % 31 AS days FROM generate_series(1, %1) g";

double medianMs(QSqlDatabase &db, const QString &path, TableExport::Format format)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QSqlQueryModel model;
        QElapsedTimer timer;
        timer.start();
        model.setQuery(QString::fromLatin1(kList).arg(kRows), db);
        QList<int> columns;
        for (int c = 0; c < model.columnCount(); ++c)
            columns << c;
        const QString error =
            TableExport::write(&model, TableExport::describe(&model, columns), path, format);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!error.isEmpty())
            std::fprintf(stderr, "export failed: %s\n", qPrintable(error));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"));
    db.setHostName(qEnvironmentVariable("TALVORO_TEST_PGHOST"));
    db.setPort(qEnvironmentVariableIntValue("TALVORO_TEST_PGPORT"));
    db.setUserName(qEnvironmentVariable("TALVORO_TEST_PGUSER"));
    db.setDatabaseName(qEnvironmentVariable("TALVORO_TEST_TEMPLATE"));
    if (!db.open()) {
        std::fprintf(stderr, "bench_export: %s (run it through ./talvoro bench)\n",
                     qPrintable(db.lastError().text()));
        return 1;
    }
    QTemporaryDir dir;
    const double csv = medianMs(db, dir.filePath("list.csv"), TableExport::Format::Csv);
    const double xlsx = medianMs(db, dir.filePath("list.xlsx"), TableExport::Format::Excel);
    struct rusage usage
    {
    };
    getrusage(RUSAGE_SELF, &usage);
    std::printf("export %d rows: csv %.0f ms, xlsx %.0f ms (median of %d; target < 2000 ms), "
                "peak-kb %ld\n",
                kRows, csv, xlsx, kRuns, usage.ru_maxrss);
    return 0;
}
