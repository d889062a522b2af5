// talvoro-admin devices, run as the program it is, against the simulated clock.

#include "DevicesFixture.h"
#include "devices/sim/ClockSimulator.h"

#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

namespace {

// status stays -1 when the program did not exit normally, so a crash never reads as exit code 0.
struct Result
{
    int status = -1;
    QString out;
    QString err;
};

// Closing the write channel lets a program that reads stdin see end of input. The wait is up to 60
// seconds.
Result admin(const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    p.start(qEnvironmentVariable("TALVORO_BIN_DIR") + QStringLiteral("/talvoro-admin"), args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

class DeviceAdminTest : public DevicesFixture
{
protected:
    // The password goes to the program on stdin, ended by a newline, and never appears in the
    // arguments.
    void SetUp() override
    {
        DevicesFixture::SetUp();
        const SqlConfig c = tdb.config();
        m_ini = m_dir.filePath(QStringLiteral("System_Control.ini"));
        const Result r = admin({"write-config", "--file", m_ini, "--server", c.server, "--port",
                                QString::number(c.port), "--database", c.database, "--username",
                                c.username, "--password-stdin"},
                               c.password.toUtf8() + "\n");
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
    }
    // Every devices command names the config file that SetUp wrote.
    Result devices(const QStringList &args) const
    {
        return admin(QStringList{"--config", m_ini, "devices"} + args);
    }

    QTemporaryDir m_dir;
    QString m_ini;
};

// A port on 127.0.0.1 with nothing behind it.
quint16 deadPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

TEST_F(DeviceAdminTest, PullStoresNewPunchesAndReportsEachClock)
{
    ClockSimulatorThread sim;
    sim.clock().setRecords(SimulatedClock::generatePunches({"7", "9"}, 50, QDate::currentDate()));
    addDevice("127.0.0.1", sim.port(), 1);
    addDevice("127.0.0.2", deadPort(), 2);

    const Result all = devices({"pull"});
    // Status 1 reports that one clock failed while the other was still pulled. Each clock gets its
    // own output line.
    EXPECT_EQ(all.status, 1) << all.err.toStdString();
    EXPECT_EQ(all.out, QStringLiteral("127.0.0.1: 50 read, 50 new\n"
                                      "127.0.0.2: The device did not answer.\n"));
    const Result again = devices({"pull", "--ip", "127.0.0.001"});
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(again.out, QStringLiteral("127.0.0.1: 50 read, 0 new\n"));
    EXPECT_EQ(scalar("SELECT count(*) FROM zkteco_punches").toInt(), 50);
}

TEST_F(DeviceAdminTest, SetTimeListAndRefusals)
{
    ClockSimulatorThread sim;
    sim.clock().setCommKey(777);
    addDevice("127.0.0.1", sim.port(), 1, 777);

    const Result set = devices({"set-time", "--ip", "127.0.0.1"});
    EXPECT_EQ(set.status, 0) << set.err.toStdString();
    EXPECT_TRUE(set.out.startsWith(QStringLiteral("127.0.0.1: "))) << set.out.toStdString();
    // The clock's time ends within 2 seconds of the computer's, which needs a session opened with
    // the stored key 777.
    EXPECT_LE(qAbs(QDateTime::currentDateTime().secsTo(sim.clock().clockTime())), 2);

    const Result list = devices({"list"});
    EXPECT_EQ(list.status, 0) << list.err.toStdString();
    const QStringList lines = list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("ip,port,device_num,office,answers"));
    // This device has no office, so that field is empty before the answers column.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("127.0.0.1,%1,1,,").arg(sim.port())));
    // Whole fields: the simulator's random port may well contain the digits 777.
    const QStringList fields = lines[1].split(QLatin1Char(','));
    EXPECT_EQ(fields.size(), 5) << lines[1].toStdString();
    EXPECT_FALSE(fields.contains(QStringLiteral("777"))) << "the comm key is never listed";

    struct Case
    {
        QStringList args;
        int status;
    } cases[] = {
        {{"set-time", "--ip", "10.9.9.9"}, 3},
        {{"pull", "--ip", "not-an-address"}, 3},
        {{"frobnicate"}, 2},
        {{"list", "--ip", "127.0.0.1"}, 2},
        {{}, 2},
    };
    // Status 3 marks an address that is unknown or not an address. Status 2 marks usage errors: an
    // unknown subcommand, --ip on list, or no subcommand. Every refusal writes only to stderr.
    for (const Case &c : cases) {
        const Result r = devices(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_TRUE(r.out.isEmpty());
    }
}
