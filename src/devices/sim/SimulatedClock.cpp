/*
 * Decides the simulated clock's replies without any socket. answer takes the lock, records the
 * command, handles event acknowledgements and dropped requests, and otherwise builds the reply
 * through reply. reply first passes the request through sessionReply for connecting,
 * authentication and refusals before authorisation. A large dataset from a buffered read is stored
 * in the Peer and handed out by later chunk requests, so a client reads with a buffered read, then
 * chunk reads, then optionally frees the data. Setters and getters share one mutex with answer, so
 * another thread can change the settings between answers.
 */
#include "devices/sim/SimulatedClock.h"

#include <QSet>

using namespace ClockProtocol;

namespace {

// Every reply carries the request's reply id back along with the peer's session, so a client can
// pair it with its request.
Packet packet(quint16 command, const Packet &request, quint16 session, QByteArray data = {})
{
    return Packet{command, session, request.reply, std::move(data)};
}

} // namespace

SimulatedClock::Answer SimulatedClock::answer(const Packet &request, Peer &peer)
{
    QMutexLocker lock(&m_lock);
    // Every command is recorded, including acknowledgements and dropped requests.
    m_seen.append(request.command);
    // Acknowledgements are checked before m_drop, so they never use up a dropped request.
    if (request.command == AckOk) {
        // A client acknowledging a live event: nothing to answer.
        ++m_eventAcks;
        return {};
    }
    // E.g. after dropRequests(2), the next two non-ack requests get an empty answer, which means
    // silence.
    if (m_drop > 0) {
        --m_drop;
        return {};
    }
    Answer a = reply(request, peer);
    // An event is added only when there is a reply, so a silent answer stays silent. Its data is
    // the first stored record's user id, or "1" when there are no records.
    if (m_liveEvents && !a.packets.isEmpty()) {
        // Event type 1 (attendance) travels in the session-id field.
        QByteArray event =
            m_records.isEmpty() ? QByteArray("1", 1) : m_records.first().userId.toLatin1();
        a.packets.prepend(Packet{CmdRegEvent, 1, 0, event});
    }
    return a;
}

// CONNECT and AUTH, and the refusal of anything else before the session is authorised.
std::optional<SimulatedClock::Answer> SimulatedClock::sessionReply(const Packet &request,
                                                                   Peer &peer)
{
    const quint16 cmd = request.command;
    if (cmd == CmdConnect) {
        // Sessions run from 1 to 0xFFF0 and never reach 0. The first CONNECT after construction
        // gives 0x1235, and after 0xFFF0 the next one gives 0 + 1 = 1.
        m_nextSession = quint16(m_nextSession % 0xFFF0 + 1);
        peer.session = m_nextSession;
        // A key of 0 means no authentication is needed. A new CONNECT resets authorisation on the
        // same peer.
        peer.authorised = m_commKey == 0;
        // The reply id comes back as it arrived (0 or 1 depending on the client).
        return Answer{{packet(peer.authorised ? AckOk : AckUnauth, request, peer.session)}};
    }
    if (cmd == CmdAuth) {
        // Authorisation is granted when the first four data bytes equal authKey for this key and
        // session. Any later AUTH can grant or revoke it.
        peer.authorised = request.data.left(4) == authKey(m_commKey, peer.session);
        return Answer{{packet(peer.authorised ? AckOk : AckUnauth, request, peer.session)}};
    }
    // Any other command before authorisation gets AckUnauth and changes nothing.
    if (!peer.authorised)
        return Answer{{packet(AckUnauth, request, peer.session)}};
    // No session reply, so the command goes on to the switch in reply.
    return std::nullopt;
}

SimulatedClock::Answer SimulatedClock::reply(const Packet &request, Peer &peer)
{
    if (std::optional<Answer> session = sessionReply(request, peer))
        return *session;
    const quint16 cmd = request.command;
    const auto ok = [&](QByteArray data = {}) {
        return Answer{{packet(AckOk, request, peer.session, std::move(data))}};
    };
    switch (cmd) {
    case CmdExit:
        // close makes the simulator shut the TCP connection after the ack, or forget the UDP peer.
        return {{packet(AckOk, request, peer.session)}, true};
    case CmdGetTime: {
        QByteArray data;
        // The time is now plus the stored offset, so a SetTime from any peer changes what every
        // peer reads.
        putU32(data, encodeTime(QDateTime::currentDateTime().addSecs(m_offsetSecs)));
        return ok(data);
    }
    case CmdSetTime: {
        // Some clients send 32 bytes: the time, then zeros.
        if (request.data.size() < 4)
            return {{packet(AckError, request, peer.session)}};
        const QDateTime wanted = decodeTime(u32At(request.data, 0));
        if (!wanted.isValid())
            return {{packet(AckError, request, peer.session)}};
        // E.g. setting a time one hour ahead stores 3600. Later reads then run on from that time.
        m_offsetSecs = QDateTime::currentDateTime().secsTo(wanted);
        return ok();
    }
    case CmdRestart:
        ++m_restarts;
        // Without the ack the answer is empty but still closes.
        if (!m_restartAck)
            return {{}, true};
        return {{packet(AckOk, request, peer.session)}, true};
    case CmdGetFreeSizes:
        return ok(encodeFreeSizes(sizes()));
    case CmdRefreshData:
    case CmdDisableDevice:
    case CmdEnableDevice:
        return ok();
    case CmdFreeData:
        // Drops this peer's prepared dataset, so later chunk reads get AckError.
        peer.dataset.clear();
        return ok();
    case CmdBufferedRead:
        return bufferedRead(request, peer);
    case CmdReadChunk:
        return chunk(request, peer);
    default:
        return {{packet(AckUnknown, request, peer.session)}};
    }
}

SimulatedClock::Answer SimulatedClock::bufferedRead(const Packet &request, Peer &peer)
{
    if (request.data.size() < 11)
        return {{packet(AckError, request, peer.session)}};
    // The command to read is a u16 at offset 1 of the request data. Any request with fewer than 11
    // bytes is refused.
    const quint16 command = u16At(request.data, 1);
    if (command != CmdAttLogRead && command != CmdUserTempRead)
        return {{packet(AckError, request, peer.session)}};
    const QByteArray data = dataset(command, peer.udp);
    // E.g. a dataset of 1024 bytes comes inline, while 1025 bytes is stored in the peer and only
    // its size is announced.
    if (data.size() <= kInlineLimit)
        return {{packet(CmdData, request, peer.session, data)}};
    peer.dataset = data;
    return {{packet(AckOk, request, peer.session, preparedDatasetReply(quint32(data.size())))}};
}

SimulatedClock::Answer SimulatedClock::chunk(const Packet &request, Peer &peer)
{
    if (request.data.size() < 8)
        return {{packet(AckError, request, peer.session)}};
    const quint32 start = u32At(request.data, 0);
    const quint32 size = u32At(request.data, 4);
    // Only the start is checked against the end; mid clips the size. E.g. for a 3000-byte dataset,
    // start 2048 with size 2048 yields 952 bytes.
    if (peer.dataset.isEmpty() || size == 0 || start >= quint32(peer.dataset.size()))
        return {{packet(AckError, request, peer.session)}};
    const QByteArray bytes = peer.dataset.mid(start, size);
    Answer a;
    QByteArray prepare;
    // The prepare packet gives the real byte count after clipping, followed by four fixed bytes.
    putU32(prepare, quint32(bytes.size()));
    prepare.append(QByteArray("\x00\x10\x00\x00", 4));
    a.packets.append(packet(CmdPrepareData, request, peer.session, prepare));
    // Over UDP the bytes are split into kUdpPiece pieces; over TCP they go in one DATA packet.
    // E.g. 2500 bytes over UDP gives 1024, 1024 and 452, then AckOk.
    const int piece = peer.udp ? kUdpPiece : int(bytes.size());
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        a.packets.append(packet(CmdData, request, peer.session, bytes.mid(at, piece)));
    a.packets.append(packet(AckOk, request, peer.session));
    return a;
}

// Takes no lock itself: it and sizes are only called from answer, which already holds m_lock.
QByteArray SimulatedClock::dataset(quint16 command, bool udp) const
{
    if (command == CmdAttLogRead) {
        // Public clients read 40-byte records right only over TCP, 16-byte ones over UDP.
        return encodeAttendanceDataset(m_records,
                                       udp ? RecordLayout::Bytes16 : RecordLayout::Bytes40);
    }
    // One user entry per distinct user id, in first-seen order, with uids numbered from 1. The
    // body is prefixed with its byte count as a u32.
    QByteArray body;
    QSet<QString> done;
    quint16 uid = 0;
    for (const AttendanceRecord &r : m_records) {
        if (done.contains(r.userId))
            continue;
        done.insert(r.userId);
        body.append(encodeUser(++uid, r.userId, QStringLiteral("User ") + r.userId));
    }
    QByteArray data;
    putU32(data, quint32(body.size()));
    return data + body;
}

FreeSizes SimulatedClock::sizes() const
{
    QSet<QString> users;
    for (const AttendanceRecord &r : m_records)
        users.insert(r.userId);
    FreeSizes s;
    s.users = qint32(users.size());
    s.records = qint32(m_records.size());
    s.fingerprintCapacity = 3000;
    s.userCapacity = 10000;
    s.recordCapacity = 200000;
    return s;
}

void SimulatedClock::setRecords(const QList<AttendanceRecord> &records)
{
    QMutexLocker lock(&m_lock);
    m_records = records;
}

QList<AttendanceRecord> SimulatedClock::records() const
{
    QMutexLocker lock(&m_lock);
    return m_records;
}

void SimulatedClock::setCommKey(quint32 key)
{
    QMutexLocker lock(&m_lock);
    m_commKey = key;
}

void SimulatedClock::setRestartAck(bool ack)
{
    QMutexLocker lock(&m_lock);
    m_restartAck = ack;
}

void SimulatedClock::dropRequests(int n)
{
    QMutexLocker lock(&m_lock);
    m_drop = n;
}

QDateTime SimulatedClock::clockTime() const
{
    QMutexLocker lock(&m_lock);
    return QDateTime::currentDateTime().addSecs(m_offsetSecs);
}

void SimulatedClock::setLiveEvents(bool on)
{
    QMutexLocker lock(&m_lock);
    m_liveEvents = on;
}

int SimulatedClock::eventsAcknowledged() const
{
    QMutexLocker lock(&m_lock);
    return m_eventAcks;
}

int SimulatedClock::restarts() const
{
    QMutexLocker lock(&m_lock);
    return m_restarts;
}

QList<quint16> SimulatedClock::commandsSeen() const
{
    QMutexLocker lock(&m_lock);
    return m_seen;
}

QList<AttendanceRecord> SimulatedClock::generatePunches(const QStringList &userIds, int n,
                                                        const QDate &today)
{
    QList<AttendanceRecord> out;
    // Empty user ids or n <= 0 gives an empty list.
    if (userIds.isEmpty() || n <= 0)
        return out;
    out.reserve(n);
    const QDate first(today.year(), today.month(), 1);
    // E.g. today the 10th gives 10 days, from the 1st to the 10th.
    const int days = int(first.daysTo(today)) + 1;
    const int users = int(userIds.size());
    for (int i = 0; i < n; ++i) {
        // Punches go round-robin over the users. With 3 users, punches 0 to 2 are each user's slot
        // 0, and punch 3 is user 0's slot 1.
        const int user = i % users;
        const int slot = i / users;      // the user's nth punch
        // Slot 0 is the arrival on day 0, slot 1 the departure on day 0, slot 2 the arrival on day
        // 1. After 2 * days slots the days wrap and round adds one second per wrap.
        const int day = slot / 2 % days; // arrival and departure of each day
        const bool arrival = slot % 2 == 0;
        const int round = slot / (2 * days); // more punches than days: seconds apart
        // A fixed spread of up to half an hour per user and day.
        const int spread = int((quint32(user) * 2654435761u + quint32(day) * 40503u) % 1800u);
        const QTime base = arrival ? QTime(7, 30) : QTime(17, 0);
        AttendanceRecord r;
        r.userId = userIds.at(user);
        r.time = QDateTime(first.addDays(day), base.addSecs(spread + round));
        // Status is 0 for an arrival and 1 for a departure. Punch is always 1.
        r.status = arrival ? 0 : 1;
        r.punch = 1;
        out.append(r);
    }
    return out;
}
