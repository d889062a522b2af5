// Start-up time of the program on a database with 50,000 workers: from process start until
// the splash has closed and the log-in frame is ready, median of several runs, with the peak
// memory of the process.
#include "BenchSupport.h"
#include "core/IniFile.h"
#include "db/Migrator.h"
#include "db/SqlConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// kWorkers is the size of the demo data loaded before timing; kRuns is the number of start-ups per
// server, and with 5 the median is the third of the sorted times.
constexpr int kWorkers = 50000;
constexpr int kRuns = 5;

// Opens a named PostgreSQL connection; on failure it prints the driver's error and exits with
// status 1, so callers always get an open database.
QSqlDatabase connect(const QString &name, const SqlConfig &c)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(c.server);
    db.setPort(c.port);
    db.setUserName(c.username);
    db.setDatabaseName(c.database);
    if (!db.open()) {
        std::fprintf(stderr, "bench_startup: %s\n", qPrintable(db.lastError().text()));
        std::exit(1);
    }
    return db;
}

// Takes the values by copy so sorting leaves the caller's vector alone; it needs at least one
// value, and for an even count it returns the upper of the two middle ones.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The default {} that startUp returns on failure has ok false; wallMs is timed here, insideMs is
// what the program reports.
struct Startup
{
    bool ok = false;
    double wallMs = 0, insideMs = 0, peakMb = 0;
};

// Starts a copy of the program, set up to reach the server through config, kRuns times.
Startup startUp(const SqlConfig &config)
{
    // The program reads its settings beside its executable: run a copy in a folder of its own.
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("talvoro"));
    QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("talvoro")),
                program);
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    IniFile ini;
    SqlConfigFile::write(ini, config, *QRandomGenerator::global());
    ini.save(dir.filePath(QStringLiteral("System_Control.ini")), true, nullptr);

    std::vector<double> wall, reported, peakMb;
    for (int run = 0; run < kRuns; ++run) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        p.start(program, {QStringLiteral("--startup-bench")});
        // The timer is read as soon as the wait ends, so a run that hangs counts about 60000 ms
        // unless its exit code marks it as failed.
        p.waitForFinished(60000);
        wall.push_back(timer.elapsed());
        // Words 1 and 3 of the program's output are read as its own time and its peak memory, the
        // latter divided by 1024 into MB, e.g. 98304 becomes 96 MB.
        const QList<QByteArray> words = p.readAllStandardOutput().simplified().split(' ');
        // One failed run ends the whole measurement for this server with ok false.
        if (p.exitCode() != 0 || words.size() < 4) {
            std::fprintf(stderr, "bench_startup: the program did not start: %s\n",
                         p.readAllStandardError().constData());
            return {};
        }
        reported.push_back(words.at(1).toDouble());
        peakMb.push_back(words.at(3).toDouble() / 1024.0);
    }
    // Times take the median of the runs; memory takes the largest peak of all runs.
    return {true, median(wall), median(reported), *std::max_element(peakMb.begin(), peakMb.end())};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString database = QStringLiteral("bench_startup");
    {
        QSqlDatabase admin =
            connect(QStringLiteral("admin"), serverConfig(QStringLiteral("postgres")));
        // The result of CREATE DATABASE is not checked; a failure shows up at the next connect.
        QSqlQuery(admin).exec(QStringLiteral("CREATE DATABASE bench_startup TEMPLATE ") +
                              qEnvironmentVariable("TALVORO_TEST_TEMPLATE"));
        QSqlDatabase db = connect(QStringLiteral("bench"), serverConfig(database));
        QElapsedTimer loading;
        loading.start();
        Migrator(db).loadDemoData(kWorkers, kDemoUpToContracts);
        std::printf("startup: demo data with %d workers loaded in %.1f s\n", kWorkers,
                    loading.elapsed() / 1000.0);
    }

    const SqlConfig here = serverConfig(database);
    // The second set of runs uses far.config, which the report labels as 20 ms from the server.
    const FarServer far = farServer(here);
    const Startup near = startUp(here);
    const Startup remote = startUp(far.config);
    // Both sets must succeed, or the bench exits with status 1 and prints no result.
    if (!near.ok || !remote.ok)
        return 1;
    std::printf("startup: to log-in frame %.0f ms median wall (%.0f ms inside the process), "
                "%.0f ms at 20 ms from the server, over %d runs; peak memory %.0f MB; goal < "
                "1000 ms at 20 ms and < 150 MB\n",
                near.wallMs, near.insideMs, remote.wallMs, kRuns, near.peakMb);
    return 0;
}
