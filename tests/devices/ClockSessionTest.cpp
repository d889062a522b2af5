// The client session against the simulated clock on 127.0.0.1.

#include "devices/clock/ClockSession.h"
#include "devices/clock/PingPass.h"
#include "devices/sim/ClockSimulator.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <gtest/gtest.h>

using ClockProtocol::AttendanceRecord;
using Reason = ClockError::Reason;

namespace {

// These short waits keep failing cases quick: a connect gives up after one second and a reply
// after 400 ms. A request that gets no answer is sent once more.
ClockSession::Options quick(quint32 key = 0)
{
    ClockSession::Options o;
    o.commKey = key;
    o.connectTimeoutMs = 1000;
    o.replyTimeoutMs = 400;
    o.retries = 1;
    return o;
}

// The reason a call failed, or nullopt when it did not.
template <typename Call> std::optional<Reason> failure(Call &&call)
{
    try {
        call();
    } catch (const ClockError &e) {
        return e.reason();
    }
    return std::nullopt;
}

// The users are 7 to 175 in steps of 7, on a fixed date. Tests compare the results of two separate
// calls, so the same arguments must give the same list.
QList<AttendanceRecord> punches(int n)
{
    QStringList users;
    for (int i = 1; i <= 25; ++i)
        users.append(QString::number(i * 7));
    return SimulatedClock::generatePunches(users, n, QDate(2026, 3, 20));
}

class ClockSessionTest : public ::testing::Test
{
protected:
    // Transport choices are remembered across ClockSession objects. Clearing them before each test
    // keeps one test's UDP fallback from steering the next.
    void SetUp() override { ClockSession::forgetTransports(); }
};

} // namespace

TEST_F(ClockSessionTest, ConnectsWithAndWithoutCommKey)
{
    struct Case
    {
        quint32 clockKey;
        quint32 ourKey;
        std::optional<Reason> expected;
    } cases[] = {
        {0, 0, std::nullopt},
        {123456, 123456, std::nullopt},
        {123456, 654321, Reason::WrongKey},
        {123456, 0, Reason::WrongKey},
    };
    // Each case gets a fresh simulator, so a key set on one clock does not carry over. A clock
    // with a key refuses our key 0 just as it refuses a wrong key.
    for (const Case &c : cases) {
        ClockSimulatorThread sim;
        ASSERT_TRUE(sim.running());
        sim.clock().setCommKey(c.clockKey);
        ClockSession session(QStringLiteral("127.0.0.1"), sim.port(), quick(c.ourKey));
        EXPECT_EQ(failure([&] { session.connectToClock(); }), c.expected)
            << c.clockKey << "/" << c.ourKey;
        if (!c.expected) {
            // A command works only inside the session the key opened.
            EXPECT_TRUE(session.time().isValid());
            // The default simulator answers on TCP, so a session that never fell back reports Tcp.
            EXPECT_EQ(session.transport(), ClockLink::Kind::Tcp);
        }
    }
}

TEST_F(ClockSessionTest, SetTimeReturnsTheTimeReadBack)
{
    ClockSimulatorThread sim;
    ClockSession session(QStringLiteral("127.0.0.1"), sim.port(), quick());
    session.connectToClock();
    const QDateTime wanted(QDate(2031, 7, 4), QTime(9, 15, 0));
    const QDateTime back = session.setTime(wanted);
    // The result is the time read back after setting it, so a few seconds between setting, reading
    // and checking are allowed.
    EXPECT_LE(qAbs(wanted.secsTo(back)), 2);
    EXPECT_LE(qAbs(wanted.secsTo(sim.clock().clockTime())), 2);
    const QList<quint16> seen = sim.clock().commandsSeen();
    EXPECT_TRUE(seen.contains(ClockProtocol::CmdRefreshData));
    session.disconnectFromClock();
    // Disconnecting sends EXIT as the last command the clock sees.
    EXPECT_EQ(sim.clock().commandsSeen().last(), ClockProtocol::CmdExit);
}

TEST_F(ClockSessionTest, RestartCountsWithOrWithoutAcknowledgement)
{
    // With or without an acknowledgement, restart returns normally, leaves the session
    // disconnected and reaches the clock exactly once.
    for (bool ack : {true, false}) {
        ClockSimulatorThread sim;
        sim.clock().setRestartAck(ack);
        ClockSession session(QStringLiteral("127.0.0.1"), sim.port(), quick());
        session.connectToClock();
        EXPECT_EQ(failure([&] { session.restart(); }), std::nullopt) << ack;
        EXPECT_FALSE(session.isConnected());
        EXPECT_EQ(sim.clock().restarts(), 1);
        // No EXIT after a restart: the clock is going down.
        session.disconnectFromClock();
        EXPECT_EQ(sim.clock().commandsSeen().last(), ClockProtocol::CmdRestart);
    }
}

TEST_F(ClockSessionTest, FallsBackToUdpAndRemembersIt)
{
    ClockSimulator::Options udpOnly;
    udpOnly.udpOnly = true;
    ClockSimulatorThread sim(udpOnly);
    ASSERT_TRUE(sim.running());
    sim.clock().setRecords(punches(40));
    // Each round opens a new session against the same UDP-only clock. It must land on UDP again
    // and read the same 40 punches.
    for (int round = 0; round < 2; ++round) {
        ClockSession session(QStringLiteral("127.0.0.1"), sim.port(), quick());
        session.connectToClock();
        EXPECT_EQ(session.transport(), ClockLink::Kind::Udp);
        EXPECT_EQ(session.readAttendance(), punches(40));
    }
}

TEST_F(ClockSessionTest, ReadsTheLogInlineAndInChunks)
{
    struct Case
    {
        int records;
        bool udpOnly;
    } cases[] = {
        {20, false},   // 804 bytes: inline
        {3000, false}, // 120,004 bytes: two chunks over TCP
        {3000, true},  // 48,004 bytes in 16-byte records: 1 KiB datagrams over UDP
        {0, false},
    };
    for (const Case &c : cases) {
        ClockSimulator::Options options;
        options.udpOnly = c.udpOnly;
        ClockSimulatorThread sim(options);
        sim.clock().setRecords(punches(c.records));
        ClockSession session(QStringLiteral("127.0.0.1"), sim.port(), quick());
        session.connectToClock();
        qint64 lastDone = 0;
        const QList<AttendanceRecord> read =
            session.readAttendance([&](qint64 done, qint64) { lastDone = done; });
        EXPECT_EQ(read, punches(c.records)) << c.records << " udp " << c.udpOnly;
        // Progress is checked only in the chunked cases. The last done value equals the whole
        // dataset, for example 4 + 3000*16 = 48004 over UDP.
        if (c.records > 20) {
            EXPECT_EQ(lastDone, 4 + c.records * (c.udpOnly ? 16 : 40));
        }
        // The clock was paused while reading and is taking punches again.
        const QList<quint16> seen = sim.clock().commandsSeen();
        // With an empty log the last command is not checked.
        if (c.records > 0) {
            EXPECT_EQ(seen.last(), ClockProtocol::CmdEnableDevice);
        }
    }
}

TEST_F(ClockSessionTest, LostPacketIsRetriedThenReported)
{
    ClockSimulatorThread sim;
    ClockSession session(QStringLiteral("127.0.0.1"), sim.port(), quick());
    session.connectToClock();
    // The single retry covers one dropped request. Two drops exhaust it and the call fails with
    // NoAnswer, but the session stays usable, as the call below shows.
    sim.clock().dropRequests(1);
    EXPECT_TRUE(session.time().isValid());
    sim.clock().dropRequests(2);
    EXPECT_EQ(failure([&] { session.time(); }), Reason::NoAnswer);

    // A slow clock within the wait is no failure.
    sim.setAnswerDelay(150);
    EXPECT_TRUE(session.time().isValid());
}

TEST_F(ClockSessionTest, LiveEventsAreAcknowledgedAndSkipped)
{
    for (bool udpOnly : {false, true}) {
        ClockSimulator::Options options;
        options.udpOnly = udpOnly;
        ClockSimulatorThread sim(options);
        sim.clock().setRecords(punches(3000));
        sim.clock().setLiveEvents(true);
        ClockSession session(QStringLiteral("127.0.0.1"), sim.port(), quick());
        session.connectToClock();
        EXPECT_TRUE(session.time().isValid());
        // Live event packets arrive among the replies. The read must still return exactly the
        // stored punches over both transports, and the simulator counts each event acknowledged.
        EXPECT_EQ(session.readAttendance(), punches(3000)) << udpOnly;
        session.disconnectFromClock();
        EXPECT_GE(sim.clock().eventsAcknowledged(), 5) << udpOnly;
    }
}

TEST_F(ClockSessionTest, NothingListeningIsNoAnswer)
{
    // A port just freed: TCP is refused and UDP gets no reply.
    QTcpServer probe;
    // Port 0 asks the system for a free port. Closing the server at once leaves a port where TCP
    // connections are refused.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    ClockSession session(QStringLiteral("127.0.0.1"), port, quick());
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(failure([&] { session.connectToClock(); }), Reason::NoAnswer);
    // One second for the TCP connect plus two 400 ms UDP waits fits well under the 3-second bound.
    EXPECT_LT(timer.elapsed(), 3000);
}

TEST(PingPass, LoopbackAnswersAndANonAddressDoesNot)
{
    // 127.0.0.1 answers whichever way the system allows: an echo, or a connect that is
    // accepted or refused.
    const QList<bool> answered =
        PingPass::run({{QStringLiteral("127.0.0.1"), 4370}, {QStringLiteral("not-an-ip"), 4370}});
    // run returns one result per entry, in input order.
    EXPECT_EQ(answered, (QList<bool>{true, false}));
    EXPECT_EQ(PingPass::run({}), QList<bool>{});
}
