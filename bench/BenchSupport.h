#pragma once

// What every benchmark needs: the throwaway server that ./talvoro bench starts, and the median
// of several timed runs.

#include "DelayProxy.h"
#include "db/SqlConfig.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <algorithm>
#include <functional>
#include <memory>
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

// A connection of the bench's own to a database of the throwaway server, without JIT as the
// program's connections (not checked: the first statement says what went wrong).
inline QSqlDatabase openDatabase(const QString &connection, const SqlConfig &c)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    db.setHostName(c.server);
    db.setPort(c.port);
    db.setUserName(c.username);
    db.setDatabaseName(c.database);
    db.setConnectOptions(QStringLiteral("options='-c jit=off'"));
    db.open();
    return db;
}

// The same server as a branch office 20 ms away sees it: a delay proxy of 10 ms each way in
// front of its socket, and the settings that reach it through the proxy.
struct FarServer
{
    std::unique_ptr<DelayProxy> proxy;
    SqlConfig config;
};

inline FarServer farServer(const SqlConfig &here)
{
    FarServer far;
    far.proxy = std::make_unique<DelayProxy>(
        QStringLiteral("%1/.s.PGSQL.%2").arg(here.server).arg(here.port).toStdString(),
        std::chrono::milliseconds(10));
    far.config = here;
    far.config.server = QStringLiteral("127.0.0.1");
    far.config.port = far.proxy->port();
    return far;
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
