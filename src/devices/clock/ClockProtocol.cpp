/*
 * Turns clock packets into bytes and back. encode builds the header and data with a checksum,
 * encodeTcp adds the stream prefix, and TcpDeframer buffers stream bytes until decode can read a
 * whole packet. The other functions fill or read the fixed little-endian layouts that commands
 * carry: the clock's packed time, the AUTH key, free sizes, buffered-read requests, attendance
 * datasets and user records.
 */
#include "devices/clock/ClockProtocol.h"

#include <stdexcept>

namespace ClockProtocol {
namespace {

const char kTcpMagic[] = {'\x50', '\x50', '\x82', '\x7D'};

// The four u16 fields are laid out in wire order: command, checksum, session, reply.
QByteArray header(const Packet &packet, quint16 sum)
{
    QByteArray bytes;
    bytes.reserve(kHeaderSize + packet.data.size());
    putU16(bytes, packet.command);
    putU16(bytes, sum);
    putU16(bytes, packet.session);
    putU16(bytes, packet.reply);
    return bytes;
}

// Writes text into a fixed NUL-padded field of `width` bytes.
void putText(QByteArray &bytes, const QString &text, int width)
{
    // toLatin1 turns characters Latin-1 lacks into "?". Longer text is cut and shorter text is
    // padded with NULs, so the field is always exactly width bytes.
    QByteArray field = text.toLatin1().left(width);
    field.append(QByteArray(width - field.size(), '\0'));
    bytes.append(field);
}

QString textAt(const QByteArray &bytes, qsizetype offset, int width)
{
    // mid returns fewer bytes at the end of a short array. The text ends at the first NUL, or runs
    // the full width when there is none.
    QByteArray field = bytes.mid(offset, width);
    const qsizetype end = field.indexOf('\0');
    if (end >= 0)
        field.truncate(end);
    return QString::fromLatin1(field);
}

AttendanceRecord decodeRecord(const QByteArray &r, int size)
{
    AttendanceRecord a;
    // The record size picks the layout. Only 40, 16 and 8 reach here, because
    // decodeAttendanceDataset refuses other sizes; 8 falls to default, where the user id is the
    // u16 uid written as a number.
    switch (size) {
    case 40:
        a.userId = textAt(r, 2, 24);
        a.status = quint8(r.at(26));
        a.time = decodeTime(u32At(r, 27));
        a.punch = quint8(r.at(31));
        break;
    case 16:
        a.userId = QString::number(u32At(r, 0));
        a.time = decodeTime(u32At(r, 4));
        a.status = quint8(r.at(8));
        a.punch = quint8(r.at(9));
        break;
    default:
        a.userId = QString::number(u16At(r, 0));
        a.status = quint8(r.at(2));
        a.time = decodeTime(u32At(r, 3));
        a.punch = quint8(r.at(7));
        break;
    }
    return a;
}

} // namespace

quint16 u16At(const QByteArray &bytes, qsizetype offset)
{
    return quint16(quint8(bytes.at(offset)) | quint8(bytes.at(offset + 1)) << 8);
}

quint32 u32At(const QByteArray &bytes, qsizetype offset)
{
    return quint32(u16At(bytes, offset)) | quint32(u16At(bytes, offset + 2)) << 16;
}

void putU16(QByteArray &bytes, quint16 value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8));
}

void putU32(QByteArray &bytes, quint32 value)
{
    putU16(bytes, quint16(value & 0xFFFF));
    putU16(bytes, quint16(value >> 16));
}

quint16 checksum(const QByteArray &headerAndData)
{
    quint32 sum = 0;
    const qsizetype n = headerAndData.size();
    // Little-endian 16-bit words are summed; for an odd size, the last byte is added alone as a
    // low byte.
    for (qsizetype i = 0; i + 1 < n; i += 2) {
        // The checksum field itself (bytes 2 and 3) counts as 0.
        if (i != 2)
            sum += u16At(headerAndData, i);
    }
    if (n % 2 == 1)
        sum += quint8(headerAndData.at(n - 1));
    // Carries above 16 bits are folded back in until none remain, so 0x12345 becomes 0x2346; the
    // result is the ones' complement of that sum.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum & 0xFFFF);
}

QByteArray encode(const Packet &packet)
{
    // The packet is built with a checksum of 0, then the sum is written into bytes 2 and 3, low
    // byte first.
    QByteArray bytes = header(packet, 0);
    bytes.append(packet.data);
    const quint16 sum = checksum(bytes);
    bytes[2] = char(sum & 0xFF);
    bytes[3] = char(sum >> 8);
    return bytes;
}

QByteArray encodeTcp(const Packet &packet)
{
    const QByteArray body = encode(packet);
    QByteArray bytes(kTcpMagic, sizeof kTcpMagic);
    // The u32 length counts the header and data, not the eight-byte prefix.
    putU32(bytes, quint32(body.size()));
    bytes.append(body);
    return bytes;
}

std::optional<Packet> decode(const QByteArray &headerAndData)
{
    if (headerAndData.size() < kHeaderSize)
        return std::nullopt;
    Packet p;
    p.command = u16At(headerAndData, 0);
    p.session = u16At(headerAndData, 4);
    p.reply = u16At(headerAndData, 6);
    p.data = headerAndData.mid(kHeaderSize);
    return p;
}

std::optional<Packet> TcpDeframer::next()
{
    if (m_buffer.size() < kTcpPrefixSize)
        return std::nullopt;
    // Wrong magic or a length below a header throws instead of waiting. That guarantees the decode
    // below always returns a packet.
    if (!m_buffer.startsWith(QByteArray(kTcpMagic, sizeof kTcpMagic)))
        throw std::runtime_error("the device's reply is not a time-clock packet");
    const quint32 length = u32At(m_buffer, 4);
    if (length < quint32(kHeaderSize))
        throw std::runtime_error("the device's reply is shorter than a packet header");
    if (quint64(m_buffer.size()) < kTcpPrefixSize + quint64(length))
        return std::nullopt;
    std::optional<Packet> p = decode(m_buffer.mid(kTcpPrefixSize, length));
    // Only this packet's bytes are removed, so the start of the next packet stays buffered for the
    // following call.
    m_buffer.remove(0, kTcpPrefixSize + length);
    return p;
}

quint32 encodeTime(const QDateTime &local)
{
    const QDate d = local.date();
    const QTime t = local.time();
    // Every month counts 31 days and every year 372. Example: 2024-03-05 08:30:15 gives 24·372 +
    // 2·31 + 4 = 8994 days, and 8994·86400 + 30615 = 777112215.
    const quint32 days = quint32((d.year() % 100) * 12 * 31 + (d.month() - 1) * 31 + d.day() - 1);
    return days * 86400 + quint32((t.hour() * 60 + t.minute()) * 60 + t.second());
}

QDateTime decodeTime(quint32 t)
{
    // The steps of encodeTime run in reverse with the same 31-day months, so 777112215 decodes
    // back to 2024-03-05 08:30:15. The year is 2000 plus the count of 372-day years.
    const int s = int(t % 60);
    t /= 60;
    const int m = int(t % 60);
    t /= 60;
    const int h = int(t % 24);
    t /= 24;
    const int day = int(t % 31) + 1;
    t /= 31;
    const int month = int(t % 12) + 1;
    const int year = int(t / 12) + 2000;
    // A day the month does not have (31 February) is not a moment: invalid.
    return QDateTime(QDate(year, month, day), QTime(h, m, s));
}

QByteArray authKey(quint32 commKey, quint16 session)
{
    // The bit order of commKey is reversed (bit 0 becomes bit 31), then the session is added. Each
    // byte, low first, is XORed with the four letters, the halves are swapped, and the result is
    // XORed with ticks. The third output byte is ticks itself.
    quint32 k = 0;
    for (int i = 0; i < 32; ++i)
        k = (k << 1) | ((commKey >> i) & 1);
    k += session;
    const char zkso[] = {'Z', 'K', 'S', 'O'};
    quint8 b[4];
    for (int i = 0; i < 4; ++i)
        b[i] = quint8((k >> (8 * i)) & 0xFF) ^ quint8(zkso[i]);
    // Swap the two 16-bit halves.
    const quint8 swapped[4] = {b[2], b[3], b[0], b[1]};
    const quint8 ticks = 50;
    QByteArray out;
    out.append(char(swapped[0] ^ ticks));
    out.append(char(swapped[1] ^ ticks));
    out.append(char(ticks));
    out.append(char(swapped[3] ^ ticks));
    return out;
}

QByteArray encodeFreeSizes(const FreeSizes &s)
{
    QByteArray bytes(kFreeSizesLength, '\0');
    auto put = [&bytes](int offset, qint32 value) {
        QByteArray v;
        putU32(v, quint32(value));
        bytes.replace(offset, 4, v);
    };
    put(16, s.users);
    put(24, s.fingerprints);
    put(32, s.records);
    put(56, s.fingerprintCapacity);
    put(60, s.userCapacity);
    put(64, s.recordCapacity);
    // The free counts are capacity minus used, so a clock with room for 1000 records that holds
    // 250 gets 750.
    put(68, s.fingerprintCapacity - s.fingerprints);
    put(72, s.userCapacity - s.users);
    put(76, s.recordCapacity - s.records);
    return bytes;
}

std::optional<FreeSizes> decodeFreeSizes(const QByteArray &data)
{
    // Thirty-six bytes reach the record count at offset 32. The capacities need 68 bytes and stay
    // 0 in a shorter reply.
    if (data.size() < 36)
        return std::nullopt;
    FreeSizes s;
    s.users = qint32(u32At(data, 16));
    s.fingerprints = qint32(u32At(data, 24));
    s.records = qint32(u32At(data, 32));
    if (data.size() >= 68) {
        s.fingerprintCapacity = qint32(u32At(data, 56));
        s.userCapacity = qint32(u32At(data, 60));
        s.recordCapacity = qint32(u32At(data, 64));
    }
    return s;
}

QByteArray bufferedReadRequest(quint16 command, quint32 fct, quint32 ext)
{
    QByteArray bytes(1, '\x01');
    putU16(bytes, command);
    putU32(bytes, fct);
    putU32(bytes, ext);
    return bytes;
}

QByteArray chunkRequest(quint32 start, quint32 size)
{
    QByteArray bytes;
    putU32(bytes, start);
    putU32(bytes, size);
    return bytes;
}

QByteArray preparedDatasetReply(quint32 totalSize)
{
    QByteArray bytes(1, '\0');
    putU32(bytes, totalSize);
    putU32(bytes, totalSize);
    putU32(bytes, 0);
    return bytes;
}

QByteArray encodeAttendance(const AttendanceRecord &a, RecordLayout layout, quint16 uid)
{
    QByteArray r;
    const quint32 time = encodeTime(a.time);
    switch (layout) {
    // Each layout fills exactly its size: 2+24+1+4+1+8 = 40, 4+4+1+1+2+4 = 16, and 2+1+4+1 = 8.
    case RecordLayout::Bytes40:
        putU16(r, uid);
        putText(r, a.userId, 24);
        r.append(char(a.status));
        putU32(r, time);
        r.append(char(a.punch));
        r.append(QByteArray(8, '\0'));
        break;
    case RecordLayout::Bytes16:
        putU32(r, a.userId.toUInt());
        putU32(r, time);
        r.append(char(a.status));
        r.append(char(a.punch));
        r.append(QByteArray(2, '\0'));
        putU32(r, 0);
        break;
    case RecordLayout::Bytes8:
        putU16(r, uid);
        r.append(char(a.status));
        putU32(r, time);
        r.append(char(a.punch));
        break;
    }
    return r;
}

QByteArray encodeAttendanceDataset(const QList<AttendanceRecord> &records, RecordLayout layout)
{
    QByteArray body;
    body.reserve(records.size() * int(layout));
    for (const AttendanceRecord &a : records)
        body.append(encodeAttendance(a, layout, quint16(a.userId.toUInt())));
    QByteArray dataset;
    putU32(dataset, quint32(body.size()));
    return dataset + body;
}

std::optional<QList<AttendanceRecord>> decodeAttendanceDataset(const QByteArray &dataset,
                                                               int recordCount)
{
    QList<AttendanceRecord> records;
    if (dataset.size() < 4)
        return std::nullopt;
    const quint32 length = u32At(dataset, 0);
    // A zero length gives an empty list, whatever recordCount says.
    if (length == 0)
        return records;
    if (recordCount <= 0 || length % quint32(recordCount) != 0 ||
        quint64(dataset.size()) < 4 + quint64(length))
        return std::nullopt;
    // Example: length 80 with 2 records gives 40-byte records. Length 30 with 4 records is refused
    // because 30 is not a multiple of 4, and 60 with 4 gives 15, which matches no layout.
    const int size = int(length / quint32(recordCount));
    if (size != 40 && size != 16 && size != 8)
        return std::nullopt;
    records.reserve(recordCount);
    for (int i = 0; i < recordCount; ++i)
        records.append(decodeRecord(dataset.mid(4 + qsizetype(i) * size, size), size));
    return records;
}

QByteArray encodeUser(quint16 uid, const QString &userId, const QString &name)
{
    // The fields add up to 2+1+8+24+4+1+7+1+24 = 72 bytes; the name and the user id each take a
    // NUL-padded 24-byte field.
    QByteArray r;
    putU16(r, uid);
    r.append('\0'); // privilege: a plain user
    putText(r, QString(), 8);
    putText(r, name, 24);
    putU32(r, 0); // card
    r.append('\0');
    putText(r, QString(), 7); // group
    r.append('\0');
    putText(r, userId, 24);
    return r;
}

} // namespace ClockProtocol
