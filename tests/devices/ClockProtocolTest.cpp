/*
 * Checks the clock wire format against fixed bytes: packet checksums, the packed date-time, the
 * authentication bytes from a comm key, TCP framing, the attendance and free-size datasets, and
 * the small request payloads. Most cases build bytes with an encoder, then read fields back with
 * u16At or u32At or run the matching decoder, so each direction checks the other. putU32 writes
 * little-endian, as the time case shows.
 */
#include "devices/clock/ClockProtocol.h"

#include <gtest/gtest.h>

using namespace ClockProtocol;

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so a mistyped literal yields
// shorter bytes rather than an error.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

} // namespace

TEST(ClockProtocol, ChecksumMatchesKnownPackets)
{
    // The data string is 13 characters plus its terminating NUL, 14 bytes, so the two cases cover
    // even and odd data lengths.
    struct Case
    {
        quint16 command;
        quint16 session;
        quint16 reply;
        QByteArray data;
        quint16 expected;
    } cases[] = {
        {11, 0x8DF3, 3, QByteArray("ZKFaceVersion", 14), 0x175A}, // even length
        {2000, 0x8DF3, 10, hex("09"), 0x6A29},                    // odd length: low byte
    };
    for (const Case &c : cases) {
        // encode stores the checksum at offset 2. checksum must not count that field, or
        // recomputing over the finished packet would not give the stored value back.
        const QByteArray bytes = encode(Packet{c.command, c.session, c.reply, c.data});
        EXPECT_EQ(u16At(bytes, 2), c.expected) << c.command;
        // The field already filled in does not change the sum.
        EXPECT_EQ(checksum(bytes), c.expected) << c.command;
    }
}

TEST(ClockProtocol, TimeEncodesBothWays)
{
    const QDateTime moment(QDate(2024, 3, 15), QTime(8, 30, 5));
    // 777976205 is (24*12*31 + 2*31 + 14) days times 86400, plus 30605 seconds into the day. That
    // is year 24, March as month 2 and the 15th as day 14, both counted from 0, in 31-day months.
    // The 31 February case below uses the same scheme.
    EXPECT_EQ(encodeTime(moment), 777976205u);
    QByteArray bytes;
    putU32(bytes, encodeTime(moment));
    // 777976205 is 0x2E5EF98D, stored low byte first.
    EXPECT_EQ(bytes, hex("8DF95E2E"));
    EXPECT_EQ(decodeTime(777976205u), moment);

    // The ends of the range and a leap day survive the round trip.
    for (const QDateTime &t : {QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
                               QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59)),
                               QDateTime(QDate(2028, 2, 29), QTime(12, 0, 1))})
        EXPECT_EQ(decodeTime(encodeTime(t)), t) << t.toString(Qt::ISODate).toStdString();
    // 31 February is a code the encoding has room for, but not a moment.
    EXPECT_FALSE(decodeTime(((24 * 12 + 1) * 31 + 30) * 86400u).isValid());
}

TEST(ClockProtocol, CommKeyGivesTheAuthBytes)
{
    // authKey takes both the comm key and the session id, and key 0 still gives four bytes.
    EXPECT_EQ(authKey(123456, 0x8DF3), hex("297F3274"));
    EXPECT_EQ(authKey(0, 1), hex("617D3279"));
}

TEST(ClockProtocol, TcpStreamIsSplitByLength)
{
    const Packet a{AckOk, 0x8DF3, 1, {}};
    const Packet b{CmdData, 0x8DF3, 2, QByteArray(300, 'x')};
    const QByteArray stream = encodeTcp(a) + encodeTcp(b);
    // The prefix ends with the packet size as a 32-bit little-endian word. Here that size is 8,
    // the header alone, because a carries no data.
    EXPECT_TRUE(stream.startsWith(hex("5050827D08000000")));

    // Two packets in one read.
    TcpDeframer together;
    together.append(stream);
    // Each call takes one whole packet off the front of the buffer and returns nullopt once none
    // is left.
    std::optional<Packet> first = together.next();
    std::optional<Packet> second = together.next();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->command, AckOk);
    EXPECT_EQ(first->reply, 1);
    EXPECT_EQ(second->data, b.data);
    EXPECT_FALSE(together.next());

    // One packet over several reads, cut inside the prefix and inside the data.
    TcpDeframer split;
    const QByteArray one = encodeTcp(b);
    // The first cut falls inside the 8-byte prefix. The second reaches byte 40, past the prefix
    // and the 8-byte header but short of the 300 data bytes. next waits at both points and keeps
    // what it has.
    split.append(one.left(3));
    EXPECT_FALSE(split.next());
    split.append(one.mid(3, 37));
    EXPECT_FALSE(split.next());
    split.append(one.mid(40));
    const std::optional<Packet> whole = split.next();
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->session, 0x8DF3);
    EXPECT_EQ(whole->data, b.data);

    TcpDeframer garbage;
    garbage.append(QByteArray("HTTP/1.1 200 OK\r\n"));
    // Bytes that do not start with the prefix make next throw instead of waiting for more data.
    EXPECT_THROW(garbage.next(), std::runtime_error);
}

TEST(ClockProtocol, AttendanceRecordsOfEverySize)
{
    const QList<AttendanceRecord> punches = {
        {QStringLiteral("17"), QDateTime(QDate(2024, 3, 15), QTime(8, 30, 5)), 0, 1},
        {QStringLiteral("4203"), QDateTime(QDate(2024, 3, 15), QTime(17, 2, 0)), 1, 1},
    };
    // int(layout) is the record size in bytes, so two records make the 4-byte length word plus 80,
    // 32 or 16 bytes. The word counts only the records.
    for (RecordLayout layout :
         {RecordLayout::Bytes40, RecordLayout::Bytes16, RecordLayout::Bytes8}) {
        const QByteArray dataset = encodeAttendanceDataset(punches, layout);
        ASSERT_EQ(dataset.size(), 4 + 2 * int(layout));
        EXPECT_EQ(u32At(dataset, 0), quint32(2 * int(layout)));
        const auto back = decodeAttendanceDataset(dataset, 2);
        ASSERT_TRUE(back) << int(layout);
        EXPECT_EQ(*back, punches) << int(layout);
    }
    // The 40-byte layout at its offsets: uid, user id text, status at 26, time at 27, punch.
    const QByteArray r = encodeAttendance(punches[1], RecordLayout::Bytes40, 9);
    EXPECT_EQ(u16At(r, 0), 9);
    EXPECT_EQ(r.mid(2, 5), QByteArray("4203\0", 5));
    EXPECT_EQ(r.at(26), 1);
    EXPECT_EQ(decodeTime(u32At(r, 27)), punches[1].time);
    EXPECT_EQ(r.at(31), 1);

    // A length that fits no record size is refused, an empty log is no records.
    QByteArray odd;
    putU32(odd, 30);
    odd.append(QByteArray(30, '\0'));
    // 30 is a multiple of none of 40, 16 and 8, so no layout fits.
    EXPECT_FALSE(decodeAttendanceDataset(odd, 1));
    EXPECT_FALSE(decodeAttendanceDataset(hex("28000000"), 1)); // announces 40, holds none
    EXPECT_EQ(decodeAttendanceDataset(hex("00000000"), 0)->size(), 0);
}

TEST(ClockProtocol, FreeSizesAndReadRequests)
{
    FreeSizes s;
    s.users = 12;
    s.fingerprints = 30;
    s.records = 50000;
    s.fingerprintCapacity = 3000;
    s.userCapacity = 10000;
    s.recordCapacity = 100000;
    // Twenty 32-bit words make 80 bytes. The word at 76 is derived as record capacity less
    // records: 100000 - 50000 = 50000.
    const QByteArray bytes = encodeFreeSizes(s);
    ASSERT_EQ(bytes.size(), 80);
    EXPECT_EQ(u32At(bytes, 16), 12u);
    EXPECT_EQ(u32At(bytes, 32), 50000u);
    EXPECT_EQ(u32At(bytes, 64), 100000u);
    EXPECT_EQ(u32At(bytes, 76), 50000u); // free records
    EXPECT_EQ(decodeFreeSizes(bytes)->records, 50000);
    // 20 bytes are too few for the 80-byte block.
    EXPECT_FALSE(decodeFreeSizes(QByteArray(20, '\0')));

    // The 11 bytes are a 1, the command as a 16-bit word, the second argument as a 32-bit word (5
    // in the next case), then four zero bytes.
    EXPECT_EQ(bufferedReadRequest(CmdAttLogRead, 0), hex("010d000000000000000000"));
    EXPECT_EQ(bufferedReadRequest(CmdUserTempRead, 5), hex("0109000500000000000000"));
    // Both arguments go out as 32-bit little-endian words in call order.
    EXPECT_EQ(chunkRequest(0xFFC0, 0x1000), hex("c0ff000000100000"));
    const QByteArray prepared = preparedDatasetReply(2000004);
    ASSERT_EQ(prepared.size(), 13);
    EXPECT_EQ(u32At(prepared, 1), 2000004u);
    EXPECT_EQ(u32At(prepared, 5), 2000004u);
    // A user record is 72 bytes whatever the name. The user id text sits at offset 48 with its
    // NUL, and an empty name is accepted.
    EXPECT_EQ(encodeUser(1, QStringLiteral("17"), QStringLiteral("User 17")).size(), 72);
    EXPECT_EQ(encodeUser(1, QStringLiteral("17"), {}).mid(48, 3), QByteArray("17\0", 3));
}
