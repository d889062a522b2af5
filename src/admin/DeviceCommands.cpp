/*
 * Runs the time clock commands: list the registered clocks with whether each one answers, set each
 * clock's time, or pull each clock's punch log into the database. devicesCommand checks the words
 * with QCommandLineParser before it opens the database. list then works from its own query, while
 * set-time and pull work on the clocks that chosen() takes from DeviceRegistry, either all of them
 * or only the one at --ip. A failure on one clock is written as that clock's line and turns the
 * exit code into Failed, and the remaining clocks are still handled.
 */
#include "admin/DeviceCommands.h"

#include "core/CsvWriter.h"
#include "db/DataCon.h"
#include "db/SqlConfig.h"
#include "devices/DeviceJobs.h"
#include "devices/DeviceRegistry.h"
#include "devices/PunchStore.h"
#include "devices/clock/PingPass.h"

#include <QCommandLineParser>
#include <QSqlQuery>

namespace {

const char kUsage[] = "usage: talvoro-admin devices list\n"
                      "       talvoro-admin devices set-time [--ip IP]\n"
                      "       talvoro-admin devices pull [--ip IP]\n";

// The exit codes devicesCommand returns.
enum Exit { Done = 0, Failed = 1, Usage = 2, Refused = 3 };

int list(TDataCon &con, QTextStream &out)
{
    // The LEFT JOIN keeps clocks that have no office, and coalesce prints that office as empty;
    // the rows come sorted by IP address.
    QSqlQuery q = con.exec(QStringLiteral(
        "SELECT zkteco_ipadd, zkteco_port, zkteco_devicenum, coalesce(officename, '') FROM "
        "zkteco_devices LEFT JOIN office ON office.officeid = zkteco_devices.officeid ORDER BY "
        "zkteco_ipadd"));
    QList<QStringList> rows;
    QList<PingPass::Target> targets;
    while (q.next()) {
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                     q.value(3).toString()});
        // targets is filled in step with rows, so answers[i] belongs to rows[i].
        targets.append({q.value(0).toString(), quint16(q.value(1).toUInt())});
    }
    const QList<bool> answers = PingPass::run(targets, 200);
    out << "ip,port,device_num,office,answers\n";
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList &r = rows.at(i);
        // answers.value(i) reads as false, printed "no", when there is no answer for a row; the IP
        // and the office are CSV-quoted, while the port and device number are written as they are.
        out << CsvWriter::quoted(r[0]) << ',' << r[1] << ',' << r[2] << ','
            << CsvWriter::quoted(r[3]) << ',' << (answers.value(i) ? "yes" : "no") << '\n';
    }
    out.flush();
    return Done;
}

// The clocks to work on: all, or the one at --ip (refused when there is none).
std::optional<QList<DeviceRegistry::Connection>>
chosen(DeviceRegistry &registry, const QCommandLineParser &p, QTextStream &err)
{
    QList<DeviceRegistry::Connection> clocks = registry.connections();
    if (!p.isSet(QStringLiteral("ip")))
        return clocks;
    // The --ip text is compared in the form canonicalIp returns; text it cannot read as an address
    // is refused.
    const std::optional<QString> ip = DeviceRegistry::canonicalIp(p.value(QStringLiteral("ip")));
    if (!ip) {
        err << "talvoro-admin devices: \"" << p.value(QStringLiteral("ip"))
            << "\" is not an IP address" << Qt::endl;
        return std::nullopt;
    }
    clocks.removeIf([&](const DeviceRegistry::Connection &c) { return c.zkteco_ipadd != *ip; });
    // Returning nullopt, for an unreadable address or an address with no clock, makes
    // devicesCommand return Refused before any clock is touched.
    if (clocks.isEmpty()) {
        err << "talvoro-admin devices: no device with the IP address " << *ip << Qt::endl;
        return std::nullopt;
    }
    return clocks;
}

int setTime(const QList<DeviceRegistry::Connection> &clocks, QTextStream &out)
{
    int exit = Done;
    for (const DeviceRegistry::Connection &clock : clocks) {
        const DeviceJobs::Outcome o = DeviceJobs::setTime(clock);
        // On success the line shows the time read back from the clock; otherwise it shows the
        // failure message.
        out << clock.zkteco_ipadd << ": "
            << (o.ok ? DeviceJobs::timeText(o.timeReadBack) : o.message) << Qt::endl;
        if (!o.ok)
            exit = Failed;
    }
    return exit;
}

int pull(TDataCon &con, const QList<DeviceRegistry::Connection> &clocks, QTextStream &out)
{
    int exit = Done;
    PunchStore store(con);
    for (const DeviceRegistry::Connection &clock : clocks) {
        // A failed read writes only its message and skips storing for that clock.
        const DeviceJobs::LogRead read = DeviceJobs::readLog(clock, {});
        if (!read.ok) {
            out << clock.zkteco_ipadd << ": " << read.message << Qt::endl;
            exit = Failed;
            continue;
        }
        const PunchStore::Result r = store.store(clock.zkteco_deviceid, read.records);
        // read is the number of records that came from the clock, and stored is the number of
        // those that were new to the store.
        out << clock.zkteco_ipadd << ": " << r.read << " read, " << r.stored << " new" << Qt::endl;
    }
    return exit;
}

} // namespace

int devicesCommand(const QStringList &args, QTextStream &out, QTextStream &err,
                   const QString &configPath)
{
    const QString action = args.value(0);
    // --help is answered before the parser is built, and only as the first word.
    if (action == QLatin1String("--help")) {
        out << kUsage;
        return Done;
    }
    QCommandLineParser p;
    p.addOption({QStringLiteral("ip"), QStringLiteral("Only the device at this address."),
                 QStringLiteral("IP")});
    const bool known = action == QLatin1String("list") || action == QLatin1String("set-time") ||
                       action == QLatin1String("pull");
    // The parser takes the first element as the program name, so "devices" is put in front of the
    // words after the action. An unknown action, a parse failure, any extra positional word, or
    // --ip given with list all end as a usage error.
    if (!known || !p.parse(QStringList{QStringLiteral("devices")} + args.mid(1)) ||
        !p.positionalArguments().isEmpty() ||
        (action == QLatin1String("list") && p.isSet(QStringLiteral("ip")))) {
        err << kUsage;
        return Usage;
    }
    try {
        // The database is opened only after the words have been accepted.
        TDataCon con(nullptr, QStringLiteral("admin-devices"));
        con.open(SqlConfigFile::readFile(configPath));
        con.requireSchema();
        if (action == QLatin1String("list"))
            return list(con, out);
        DeviceRegistry registry(con);
        const auto clocks = chosen(registry, p, err);
        if (!clocks)
            return Refused;
        // Any action other than pull that reaches this point is set-time, because the known-action
        // check allowed only three.
        return action == QLatin1String("pull") ? pull(con, *clocks, out) : setTime(*clocks, out);
    } catch (const SettingsError &e) {
        err << "talvoro-admin devices: " << e.message() << Qt::endl;
    } catch (const DbError &e) {
        err << "talvoro-admin devices: " << e.message().simplified() << Qt::endl;
    }
    // Reached only after a settings or database error has been reported on err.
    return Failed;
}
