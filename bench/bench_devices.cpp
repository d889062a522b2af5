// Time clocks: one ping pass over 50 clocks of which 40 do not answer (all at once, against one
// by one as a window-thread loop would do it), and 50,000 punches read from the simulated clock
// and stored.
#include "BenchSupport.h"
#include "db/DataCon.h"
#include "db/SqlConfig.h"
#include "devices/PunchStore.h"
#include "devices/clock/ClockSession.h"
#include "devices/clock/PingPass.h"
#include "devices/sim/ClockSimulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Punches the simulated clock holds and hands over in one read.
constexpr int kPunches = 50000;

void pings()
{
    // Loopback addresses answer; TEST-NET-2 (198.51.100.0/24) is documentation only, never routed.
    QList<PingPass::Target> targets;
    for (int i = 1; i <= 10; ++i)
        targets.append({QStringLiteral("127.0.0.%1").arg(i), 4370});
    for (int i = 1; i <= 40; ++i)
        targets.append({QStringLiteral("198.51.100.%1").arg(i), 4370});
    std::vector<qint64> passes;
    int answered = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        // The whole list is checked in one call; answered keeps the count of true results from the
        // last run.
        const QList<bool> result = PingPass::run(targets, 200);
        passes.push_back(t.elapsed());
        answered = int(std::count(result.begin(), result.end(), true));
    }
    // Five passes, so passes[2] after sorting is the median.
    std::sort(passes.begin(), passes.end());
    QElapsedTimer serial;
    serial.start();
    // One call per target gives the one-by-one time for the same 50 clocks.
    for (const PingPass::Target &target : targets)
        PingPass::run({target}, 200);
    // Indexed by the enum's integer value, so this order must match PingPass::availableMethod's
    // values.
    const char *methods[] = {"unprivileged ICMP", "raw ICMP", "TCP connect"};
    std::printf("devices: ping pass over 50 clocks (%d answered) %lld ms median of 5 (%s); one "
                "by one %lld ms; goal < 300 ms\n",
                answered, passes[2], methods[int(PingPass::availableMethod())], serial.elapsed());
}

int punches()
{
    const QString database = QStringLiteral("bench_devices");
    {
        // A plain connection with no connect options. Unlike the other benches, a missing server
        // is reported here before anything else runs.
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), "admin");
        const SqlConfig c = serverConfig(QStringLiteral("postgres"));
        admin.setHostName(c.server);
        admin.setPort(c.port);
        admin.setUserName(c.username);
        admin.setDatabaseName(c.database);
        if (!admin.open()) {
            std::fprintf(stderr, "bench_devices: no database server\n");
            return 1;
        }
        // A fresh copy of the template database for each run.
        QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS bench_devices"));
        QSqlQuery(admin).exec(QStringLiteral("CREATE DATABASE bench_devices TEMPLATE ") +
                              qEnvironmentVariable("TALVORO_TEST_TEMPLATE"));
    }
    TDataCon con(nullptr, QStringLiteral("bench"));
    con.open(serverConfig(database));
    // Registers one clock row; its id is what the punches are stored under.
    QSqlQuery q = con.exec(QStringLiteral("INSERT INTO zkteco_devices(zkteco_ipadd, zkteco_port, "
                                          "zkteco_devicenum) VALUES ('127.0.0.1', 4370, 1) "
                                          "RETURNING zkteco_deviceid"));
    q.next();
    const qint64 device = q.value(0).toLongLong();

    // User ids "1" to "300", among which the simulator spreads the punches for today's date.
    QStringList users;
    for (int i = 1; i <= 300; ++i)
        users.append(QString::number(i));
    ClockSimulatorThread sim;
    sim.clock().setRecords(SimulatedClock::generatePunches(users, kPunches, QDate::currentDate()));
    PunchStore store(con);
    // The clock is read and stored twice. The second round's "new" count shows how the store
    // treats punches it already holds.
    for (int round = 0; round < 2; ++round) {
        QElapsedTimer t;
        t.start();
        ClockSession session(QStringLiteral("127.0.0.1"), sim.port());
        session.connectToClock();
        const auto records = session.readAttendance();
        session.disconnectFromClock();
        // The read time covers connect, read and disconnect; the store time is the total minus
        // this.
        const qint64 read = t.elapsed();
        const PunchStore::Result r = store.store(device, records);
        std::printf("devices: %d punches read in %lld ms, stored (%d new) in %lld ms, total %lld "
                    "ms; goal < 2000 ms\n",
                    r.read, read, r.stored, t.elapsed() - read, t.elapsed());
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    pings();
    return punches();
}
