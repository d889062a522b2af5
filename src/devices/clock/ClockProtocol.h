#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The office time clocks' binary protocol: bytes in, bytes out. Nothing here touches a socket,
// so every rule can be checked against known packets; ClockTransport moves the bytes.
//
// Everything on the wire is little-endian.
namespace ClockProtocol {

enum Command : quint16 {
    CmdConnect = 1000,
    CmdExit = 1001,
    CmdEnableDevice = 1002,
    CmdDisableDevice = 1003,
    CmdRestart = 1004,
    CmdRefreshData = 1013,
    CmdGetVersion = 1100,
    CmdAuth = 1102,
    CmdPrepareData = 1500,
    CmdData = 1501,
    CmdFreeData = 1502,
    CmdBufferedRead = 1503,
    CmdReadChunk = 1504,
    CmdUserTempRead = 9,
    CmdOptionsRead = 11,
    CmdOptionsWrite = 12,
    CmdAttLogRead = 13,
    CmdGetFreeSizes = 50,
    CmdGetTime = 201,
    CmdSetTime = 202,
    CmdRegEvent = 500,

    AckOk = 2000,
    AckError = 2001,
    AckData = 2002,
    AckRetry = 2003,
    AckRepeat = 2004,
    AckUnauth = 2005,
    AckUnknown = 0xFFFF,
    ErrorCmd = 0xFFFD,
    ErrorInit = 0xFFFC,
    ErrorData = 0xFFFB,
};

constexpr int kHeaderSize = 8;
constexpr int kTcpPrefixSize = 8;
// Largest chunk a clock hands out per read-chunk request.
constexpr quint32 kMaxChunk = 0xFFC0;

struct Packet
{
    quint16 command = 0;
    quint16 session = 0;
    quint16 reply = 0;
    QByteArray data;
};

// Internet-style checksum of header + data (checksum field taken as 0).
quint16 checksum(const QByteArray &headerAndData);

// Header + data with the checksum filled in: one UDP datagram.
QByteArray encode(const Packet &packet);
// The same packet as a TCP stream carries it: magic, length, header + data.
QByteArray encodeTcp(const Packet &packet);
// Reads header + data; nullopt when shorter than a header. A packet is not refused for its
// checksum: TCP and UDP already guard the bytes, and common clients do not check it either.
std::optional<Packet> decode(const QByteArray &headerAndData);

// Splits a TCP byte stream into packets: a read may hold several packets or part of one.
class TcpDeframer
{
public:
    void append(const QByteArray &bytes) { m_buffer.append(bytes); }
    // The next whole packet, or nullopt until more bytes arrive. Throws std::runtime_error when
    // the stream is not this protocol (wrong magic), since nothing after it can be trusted.
    std::optional<Packet> next();
    qsizetype pending() const { return m_buffer.size(); }

private:
    QByteArray m_buffer;
};

// Moments as the clock encodes them (local time, years 2000 to 2099).
quint32 encodeTime(const QDateTime &local);
QDateTime decodeTime(quint32 encoded);

// The 4 data bytes of AUTH proving the communication key for this session.
QByteArray authKey(quint32 commKey, quint16 session);

// Little-endian helpers for the fixed layouts.
quint16 u16At(const QByteArray &bytes, qsizetype offset);
quint32 u32At(const QByteArray &bytes, qsizetype offset);
void putU16(QByteArray &bytes, quint16 value);
void putU32(QByteArray &bytes, quint32 value);

// The 80-byte GET_FREE_SIZES reply: the counts and capacities client programs read.
struct FreeSizes
{
    qint32 users = 0;
    qint32 fingerprints = 0;
    qint32 records = 0;
    qint32 fingerprintCapacity = 0;
    qint32 userCapacity = 0;
    qint32 recordCapacity = 0;
};
constexpr int kFreeSizesLength = 80;
QByteArray encodeFreeSizes(const FreeSizes &sizes);
// nullopt when the reply is too short to carry the record count.
std::optional<FreeSizes> decodeFreeSizes(const QByteArray &data);

// Data of the buffered read request: attendance log (13, fct 0) or users (9, fct 5).
QByteArray bufferedReadRequest(quint16 command, quint32 fct, quint32 ext = 0);
// The read-chunk request [start, size].
QByteArray chunkRequest(quint32 start, quint32 size);
// The 13-byte reply announcing a buffered dataset of `totalSize` bytes (length prefix included).
QByteArray preparedDatasetReply(quint32 totalSize);

// One punch as the clock stores it. userId is the number enrolled on the clock, as text.
struct AttendanceRecord
{
    QString userId;
    QDateTime time;
    int status = 0;
    int punch = 0;

    bool operator==(const AttendanceRecord &) const = default;
};

enum class RecordLayout { Bytes40 = 40, Bytes16 = 16, Bytes8 = 8 };

// Record bytes in one of the three layouts (the 8-byte layout carries only the uid, which the
// clock's users number from 1 as their user ids).
QByteArray encodeAttendance(const AttendanceRecord &record, RecordLayout layout, quint16 uid);
// The whole dataset: its u32 length prefix, then the records.
QByteArray encodeAttendanceDataset(const QList<AttendanceRecord> &records, RecordLayout layout);
// Reads a dataset (length prefix included) holding recordCount records; the record size is
// the prefix length divided by the count. nullopt when the sizes do not fit any layout.
std::optional<QList<AttendanceRecord>> decodeAttendanceDataset(const QByteArray &dataset,
                                                               int recordCount);

// A 72-byte user record (what the user read returns), for clients that list the users.
QByteArray encodeUser(quint16 uid, const QString &userId, const QString &name);

} // namespace ClockProtocol
