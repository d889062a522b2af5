// talvoro-device-sim: a time clock on 127.0.0.1 for trying the program without one on the desk.

#include "devices/sim/ClockSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

using ClockProtocol::AttendanceRecord;

namespace {

// Lines "user id,yyyy-MM-dd HH:mm:ss[,status[,punch]]"; blank lines and "#" comments skipped.
bool readRecords(const QString &path, QList<AttendanceRecord> &records, QString &error)
{
    // On any failure the message goes to error and false is returned. Records read before a bad
    // line stay appended.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    QTextStream in(&file);
    // The counter includes skipped blank and comment lines, so the line numbers in messages match
    // the file.
    for (int line = 1; !in.atEnd(); ++line) {
        const QString text = in.readLine().trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        // Missing fields come back empty from value(), so a short line fails the user id or time
        // check.
        const QStringList f = text.split(QLatin1Char(','));
        AttendanceRecord r;
        r.userId = f.value(0).trimmed();
        r.time = QDateTime::fromString(f.value(1).trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // A missing or non-numeric status becomes 0.
        r.status = f.value(2).trimmed().toInt();
        // Punch is 1 when there is no fourth field; a fourth field that is not a number gives 0.
        r.punch = f.size() > 3 ? f.value(3).trimmed().toInt() : 1;
        // Text that does not match the format gives an invalid time. Years outside 2000 to 2099
        // are refused as well.
        if (r.userId.isEmpty() || !r.time.isValid() || r.time.date().year() < 2000 ||
            r.time.date().year() > 2099) {
            error = QStringLiteral("%1 line %2: expected user id,yyyy-MM-dd HH:mm:ss")
                        .arg(path)
                        .arg(line);
            return false;
        }
        records.append(r);
    }
    return true;
}

// The user ids to punch with: one per line (the demo workers' numbers), else 1 to 40.
QStringList readUsers(const QString &path)
{
    QStringList users;
    QFile file(path);
    // An empty path skips opening. An unreadable file falls back to the default ids, just as an
    // empty file does.
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString id = in.readLine().trimmed();
            // Lines reading "0" are skipped.
            if (!id.isEmpty() && id != QLatin1String("0"))
                users.append(id);
        }
    }
    if (users.isEmpty()) {
        for (int i = 1; i <= 40; ++i)
            users.append(QString::number(i));
    }
    return users;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("talvoro-device-sim"));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "A simulated time clock on 127.0.0.1 (TCP and UDP), holding attendance records."));
    p.addHelpOption();
    p.addOptions({
        {"port", "Port (default 4370, or the next free one).", "N"},
        {"records", "Attendance records: lines \"user id,yyyy-MM-dd HH:mm:ss[,status]\".", "FILE"},
        {"generate", "Make N punches over the current month.", "N"},
        {"users", "User ids for --generate, one a line (default 1 to 40).", "FILE"},
        {"key", "Demand this communication key.", "K"},
        {"udp-only", "Answer UDP only, as old clocks do."},
        {"no-restart-ack", "Go down on RESTART without acknowledging it."},
        {"delay", "Answer every request after MS milliseconds.", "MS"},
    });
    // Handles --help and stops on unknown options.
    p.process(app);
    QTextStream err(stderr);
    QTextStream out(stdout);

    SimulatedClock clock;
    QList<AttendanceRecord> records;
    QString error;
    // Exit code 2 marks bad input and 1 an unavailable port.
    if (p.isSet(QStringLiteral("records")) &&
        !readRecords(p.value(QStringLiteral("records")), records, error)) {
        err << "talvoro-device-sim: " << error << Qt::endl;
        return 2;
    }
    // Generated punches are appended after any records read from the file.
    if (p.isSet(QStringLiteral("generate"))) {
        bool ok = false;
        const int n = p.value(QStringLiteral("generate")).toInt(&ok);
        // --generate 0 is accepted and adds nothing.
        if (!ok || n < 0) {
            err << "talvoro-device-sim: --generate needs a number" << Qt::endl;
            return 2;
        }
        records += SimulatedClock::generatePunches(readUsers(p.value(QStringLiteral("users"))), n,
                                                   QDate::currentDate());
    }
    clock.setRecords(records);
    bool keyOk = true;
    // Without --key the empty value gives 0, meaning no key, and sets keyOk to false. For that
    // reason the check below applies only when --key was given.
    clock.setCommKey(p.value(QStringLiteral("key")).toUInt(&keyOk));
    if (p.isSet(QStringLiteral("key")) && !keyOk) {
        err << "talvoro-device-sim: --key needs a number" << Qt::endl;
        return 2;
    }
    clock.setRestartAck(!p.isSet(QStringLiteral("no-restart-ack")));

    ClockSimulator simulator(clock);
    // A missing or non-numeric delay gives 0, meaning no delay.
    simulator.setAnswerDelay(p.value(QStringLiteral("delay")).toInt());
    ClockSimulator::Options options;
    options.udpOnly = p.isSet(QStringLiteral("udp-only"));
    // A given port is used exactly; only the default 4370 goes on to the following ports when
    // taken.
    options.port =
        p.isSet(QStringLiteral("port")) ? quint16(p.value(QStringLiteral("port")).toUInt()) : 4370;
    options.tryNextPorts = !p.isSet(QStringLiteral("port"));
    if (!simulator.listen(options, &error)) {
        err << "talvoro-device-sim: " << error << Qt::endl;
        return 1;
    }
    out << "talvoro-device-sim: listening on 127.0.0.1:" << simulator.port()
        << (options.udpOnly ? " (UDP only)" : " (TCP and UDP)") << " with " << records.size()
        << " records" << Qt::endl;
    // Serves until the process is stopped.
    return app.exec();
}
