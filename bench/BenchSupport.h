#pragma once

// What every benchmark needs: the throwaway server that ./talvoro bench starts, and the median
// of several timed runs.

#include "db/SqlConfig.h"

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

// The throwaway server's settings for one of its databases.
inline SqlConfig serverConfig(const QString &database)
{
    SqlConfig c;
    c.server = qEnvironmentVariable("TALVORO_TEST_PGHOST");
    c.port = qEnvironmentVariableIntValue("TALVORO_TEST_PGPORT");
    c.username = qEnvironmentVariable("TALVORO_TEST_PGUSER");
    c.database = database;
    return c;
}

// The demo scripts up to the workers' orders and contracts: benchmarks of the records and orders
// skip loading the months of time records and payrolls (minutes on 50,000 workers).
constexpr int kDemoUpToContracts = 10;

// Median wall time of work over runs runs, in milliseconds.
inline double medianMs(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
