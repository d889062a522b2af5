// The simulated clock's answers as public client programs of the protocol expect them.

#include "devices/sim/SimulatedClock.h"

#include <gtest/gtest.h>

using namespace ClockProtocol;

namespace {

Packet req(quint16 command, quint16 reply, QByteArray data = {}, quint16 session = 0)
{
    return Packet{command, session, reply, std::move(data)};
}

QList<quint16> commands(const SimulatedClock::Answer &a)
{
    QList<quint16> list;
    for (const Packet &p : a.packets)
        list.append(p.command);
    return list;
}

} // namespace

TEST(SimulatedClock, SessionRulesOfPublicClients)
{
    SimulatedClock clock;
    SimulatedClock::Peer peer;
    // CONNECT may come with reply id 1: it is echoed.
    const SimulatedClock::Answer connect = clock.answer(req(CmdConnect, 1), peer);
    ASSERT_EQ(connect.packets.size(), 1);
    EXPECT_EQ(connect.packets[0].command, AckOk);
    EXPECT_EQ(connect.packets[0].reply, 1);
    EXPECT_NE(connect.packets[0].session, 0);

    // SET_TIME with 32 bytes (the time, then zeros) is accepted; fewer than 4 is not.
    QByteArray time;
    putU32(time, encodeTime(QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5))));
    EXPECT_EQ(commands(clock.answer(req(CmdSetTime, 2, time + QByteArray(28, '\0')), peer)),
              QList<quint16>{AckOk});
    EXPECT_LE(qAbs(clock.clockTime().secsTo(QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)))), 2);
    EXPECT_EQ(commands(clock.answer(req(CmdSetTime, 3, time.left(3)), peer)),
              QList<quint16>{AckError});

    // Every request gets an answer: ACK_UNKNOWN for what the clock does not do.
    EXPECT_EQ(commands(clock.answer(req(CmdOptionsRead, 4, "~SerialNumber"), peer)),
              QList<quint16>{AckUnknown});
    for (quint16 c : {CmdRefreshData, CmdDisableDevice, CmdEnableDevice, CmdFreeData})
        EXPECT_EQ(commands(clock.answer(req(c, 5), peer)), QList<quint16>{AckOk}) << c;
    EXPECT_EQ(clock.answer(req(CmdGetFreeSizes, 6), peer).packets[0].data.size(), 80);

    // With a key, nothing but AUTH is answered before the key is proven.
    clock.setCommKey(99);
    SimulatedClock::Peer locked;
    const quint16 session = clock.answer(req(CmdConnect, 0), locked).packets[0].session;
    EXPECT_EQ(commands(clock.answer(req(CmdGetTime, 1), locked)), QList<quint16>{AckUnauth});
    EXPECT_EQ(commands(clock.answer(req(CmdAuth, 2, authKey(98, session)), locked)),
              QList<quint16>{AckUnauth});
    EXPECT_EQ(commands(clock.answer(req(CmdAuth, 3, authKey(99, session)), locked)),
              QList<quint16>{AckOk});
    EXPECT_EQ(commands(clock.answer(req(CmdGetTime, 4), locked)), QList<quint16>{AckOk});
}

TEST(SimulatedClock, DatasetsInlineAndInChunksAsTheSheetGivesThem)
{
    SimulatedClock clock;
    clock.setRecords(SimulatedClock::generatePunches({"5", "6"}, 100, QDate(2026, 5, 20)));
    for (bool udp : {false, true}) {
        SimulatedClock::Peer peer;
        peer.udp = udp;
        clock.answer(req(CmdConnect, 0), peer);
        const Packet prepared =
            clock.answer(req(CmdBufferedRead, 7, bufferedReadRequest(CmdAttLogRead, 0)), peer)
                .packets[0];
        const quint32 total = 4 + 100 * (udp ? 16 : 40);
        ASSERT_EQ(prepared.command, AckOk);
        EXPECT_EQ(prepared.data, preparedDatasetReply(total));

        const SimulatedClock::Answer chunk =
            clock.answer(req(CmdReadChunk, 8, chunkRequest(0, 0xFFC0)), peer);
        ASSERT_GE(chunk.packets.size(), 3);
        EXPECT_EQ(chunk.packets.first().command, CmdPrepareData);
        EXPECT_EQ(chunk.packets.first().data.size(), 8);
        EXPECT_EQ(u32At(chunk.packets.first().data, 0), total);
        EXPECT_EQ(chunk.packets.first().data.mid(4), QByteArray("\x00\x10\x00\x00", 4));
        EXPECT_EQ(chunk.packets.last().command, AckOk);
        QByteArray data;
        for (qsizetype i = 1; i + 1 < chunk.packets.size(); ++i) {
            EXPECT_EQ(chunk.packets[i].command, CmdData);
            EXPECT_EQ(chunk.packets[i].reply, 8);
            data += chunk.packets[i].data;
        }
        // Over TCP one DATA packet; over UDP 1 KiB datagrams adding up to the chunk.
        EXPECT_EQ(chunk.packets.size(), udp ? 2 + qsizetype((total + 1023) / 1024) : 3);
        EXPECT_EQ(decodeAttendanceDataset(data, 100)->size(), 100) << udp;
    }

    // A small dataset comes inline: DATA with the length prefix first.
    clock.setRecords(SimulatedClock::generatePunches({"5"}, 3, QDate(2026, 5, 20)));
    SimulatedClock::Peer peer;
    clock.answer(req(CmdConnect, 0), peer);
    const Packet inline_ =
        clock.answer(req(CmdBufferedRead, 1, bufferedReadRequest(CmdUserTempRead, 5)), peer)
            .packets[0];
    EXPECT_EQ(inline_.command, CmdData);
    EXPECT_EQ(u32At(inline_.data, 0), 72u);
    EXPECT_EQ(inline_.data.size(), 4 + 72);
}
