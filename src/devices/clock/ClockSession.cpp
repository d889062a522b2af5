/*
 * Runs a blocking request/reply session with one time clock over a ClockLink and defines the error
 * it throws. connectToClock picks TCP or UDP. UDP goes first when it was the kind that worked last
 * for this host:port, kept in a process-wide map under a mutex. tryConnect then runs CONNECT and,
 * when the clock asks for it, AUTH. Every command goes through request, which stamps the session
 * id and a fresh reply id, resends on silence and lets awaitReply pick out the matching answer;
 * requestOk adds the acknowledgement check. Buffered reads fetch a total size first and then the
 * data chunk by chunk through readChunk and tryReadChunk.
 */
#include "devices/clock/ClockSession.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>

using namespace ClockProtocol;

namespace {

// Which transport answered last, per "host:port". Old clocks speak UDP only; trying TCP first
// every time would cost them a connect time-out on each command.
QMutex transportsLock;
// The map is a function-local static, built on first use; every read or write of it in this file
// holds transportsLock.
QHash<QString, ClockLink::Kind> &transports()
{
    static QHash<QString, ClockLink::Kind> map;
    return map;
}

QString clockKey(const QString &host, quint16 port)
{
    // Keys use the host text as given, so a literal address and a hostname for the same clock are
    // separate entries.
    return host + QLatin1Char(':') + QString::number(port);
}

} // namespace

ClockError::ClockError(Reason reason, const QString &detail)
    : std::runtime_error(detail.toStdString()), m_reason(reason)
{
}

// BadData breaks out of the switch to the final sentence, which also covers any value the switch
// does not name.
QString ClockError::userMessage() const
{
    switch (m_reason) {
    case Reason::NoAnswer:
        return QStringLiteral("The device did not answer.");
    case Reason::Refused:
        return QStringLiteral("The device refused the command.");
    case Reason::WrongKey:
        return QStringLiteral("The communication key is wrong.");
    case Reason::BadData:
        break;
    }
    return QStringLiteral("The device sent data that could not be read.");
}

ClockSession::ClockSession(const QString &host, quint16 port, const Options &options)
    : m_host(host), m_port(port), m_options(options)
{
}

ClockSession::ClockSession(const QString &host, quint16 port) : ClockSession(host, port, Options{})
{
}

ClockSession::~ClockSession()
{
    // disconnectFromClock returns at once without a link, so destroying a session that never
    // connected sends nothing.
    try {
        disconnectFromClock();
    } catch (const ClockError &) {
        // Leaving anyway: the clock ends an idle session by itself.
    }
}

void ClockSession::forgetTransports()
{
    QMutexLocker lock(&transportsLock);
    transports().clear();
}

ClockLink::Kind ClockSession::transport() const
{
    // With no link the answer is TCP, the first kind tried by default.
    return m_link ? m_link->kind() : ClockLink::Kind::Tcp;
}

void ClockSession::connectToClock()
{
    // Any earlier link is dropped without EXIT before a new connection starts.
    close();
    // Default order is TCP then UDP; it is swapped only when UDP is recorded for this host:port.
    QList<ClockLink::Kind> order{ClockLink::Kind::Tcp, ClockLink::Kind::Udp};
    {
        QMutexLocker lock(&transportsLock);
        const auto found = transports().constFind(clockKey(m_host, m_port));
        if (found != transports().constEnd() && *found == ClockLink::Kind::Udp)
            std::swap(order[0], order[1]);
    }
    for (ClockLink::Kind kind : order) {
        if (tryConnect(kind)) {
            QMutexLocker lock(&transportsLock);
            // Overwrites any earlier entry, so the next connect to this host:port starts with the
            // kind that just succeeded.
            transports().insert(clockKey(m_host, m_port), kind);
            return;
        }
    }
    // Reached only when neither kind answered; refusals and key errors have already thrown from
    // tryConnect.
    throw ClockError(ClockError::Reason::NoAnswer,
                     QStringLiteral("no answer from %1 port %2").arg(m_host).arg(m_port));
}

// One way of reaching the clock. False when it does not answer that way; a clock that answers
// but refuses the session (key, error) throws, since the other way would be refused too.
bool ClockSession::tryConnect(ClockLink::Kind kind)
{
    m_link = kind == ClockLink::Kind::Tcp
                 ? ClockLink::openTcp(m_host, m_port, m_options.connectTimeoutMs)
                 : ClockLink::openUdp(m_host, m_port);
    if (!m_link)
        return false;
    // CONNECT goes out with session 0 and reply id 0; the reply supplies the session id used for
    // every later packet.
    m_session = 0;
    m_replyId = 0;
    Packet reply;
    try {
        reply = request(CmdConnect);
    } catch (const ClockError &e) {
        m_link.reset();
        // Only silence lets the caller try the other kind; any other ClockError is rethrown after
        // the link is dropped.
        if (e.reason() == ClockError::Reason::NoAnswer)
            return false;
        throw;
    }
    m_session = reply.session;
    // AckUnauth means the clock wants AUTH, whose bytes authKey derives from the configured key
    // and the new session id.
    if (reply.command == AckUnauth) {
        const Packet auth = request(CmdAuth, authKey(m_options.commKey, m_session));
        if (auth.command != AckOk) {
            m_link.reset();
            throw ClockError(ClockError::Reason::WrongKey, QStringLiteral("AUTH refused"));
        }
    } else if (reply.command != AckOk) {
        m_link.reset();
        throw ClockError(ClockError::Reason::Refused, QStringLiteral("CONNECT refused"));
    }
    return true;
}

quint16 ClockSession::nextReplyId()
{
    // The first request of a session goes out with 0; the id stays below 65535.
    const quint16 id = m_replyId;
    // Wraps before 65535: after 65534 comes 0, so 65535 is never handed out.
    m_replyId = quint16((m_replyId + 1) % 0xFFFF);
    return id;
}

bool ClockSession::sendPacket(quint16 command, quint16 replyId, const QByteArray &data)
{
    // False without a link as well as when the link cannot hand the bytes to the network.
    return m_link && m_link->send(Packet{command, m_session, replyId, data});
}

// The reply carrying replyId. Live events the clock slips in are acknowledged and skipped;
// a late answer to an earlier request (another reply id) is dropped.
std::optional<Packet> ClockSession::awaitReply(quint16 replyId, int timeoutMs)
{
    // One deadline covers the whole wait, so skipped events and stale replies use up the same
    // timeoutMs instead of restarting it.
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // The wait passed on is at least 1 ms, never zero or negative, even when the deadline is
        // nearly spent.
        std::optional<Packet> p = m_link->receive(int(qMax<qint64>(1, deadline.remainingTime())));
        // A link time-out and a closed link both end the wait at once; callers tell them apart
        // with closed().
        if (!p)
            return std::nullopt;
        if (p->command == CmdRegEvent) {
            // The acknowledgement echoes the event's own reply id with the current session.
            m_link->send(Packet{AckOk, m_session, p->reply, {}});
            continue;
        }
        if (p->reply == replyId)
            return p;
    }
    return std::nullopt;
}

Packet ClockSession::request(quint16 command, const QByteArray &data)
{
    if (!m_link)
        throw ClockError(ClockError::Reason::NoAnswer, QStringLiteral("not connected"));
    // One id serves every attempt, so a late answer to the first send still matches while a resend
    // is awaited.
    const quint16 id = nextReplyId();
    // retries = 1 gives two sends in all, attempts 0 and 1.
    for (int attempt = 0; attempt <= m_options.retries; ++attempt) {
        if (!sendPacket(command, id, data))
            break;
        if (std::optional<Packet> reply = awaitReply(id, m_options.replyTimeoutMs))
            return *reply;
        // A closed link will not answer a resend, so the loop stops without waiting out another
        // time-out.
        if (m_link->closed())
            break;
    }
    throw ClockError(ClockError::Reason::NoAnswer,
                     QStringLiteral("no reply to command %1").arg(command));
}

Packet ClockSession::requestOk(quint16 command, const QByteArray &data)
{
    Packet reply = request(command, data);
    // AckUnauth becomes WrongKey; any other non-OK code becomes Refused, with the code in the
    // detail.
    if (reply.command == AckUnauth)
        throw ClockError(ClockError::Reason::WrongKey, QStringLiteral("not authorised"));
    if (reply.command != AckOk)
        throw ClockError(ClockError::Reason::Refused,
                         QStringLiteral("command %1 answered %2").arg(command).arg(reply.command));
    return reply;
}

QDateTime ClockSession::time()
{
    const Packet reply = requestOk(CmdGetTime);
    // The time is the 32-bit value at offset 0 of the data; fewer than four bytes is BadData.
    if (reply.data.size() < 4)
        throw ClockError(ClockError::Reason::BadData, QStringLiteral("short GET_TIME reply"));
    return decodeTime(u32At(reply.data, 0));
}

QDateTime ClockSession::setTime(const QDateTime &local)
{
    QByteArray data;
    putU32(data, encodeTime(local));
    // A refused SET_TIME throws before the refresh; the refresh's answer code is not checked, only
    // that an answer arrives.
    requestOk(CmdSetTime, data);
    // Customary after a change of settings; some clocks show the new time only after it.
    request(CmdRefreshData);
    // The value returned is a fresh GET_TIME, so the caller sees what the clock now holds.
    return time();
}

void ClockSession::restart()
{
    if (!m_link)
        throw ClockError(ClockError::Reason::NoAnswer, QStringLiteral("not connected"));
    // Sent directly instead of through request, so RESTART goes out once with no resend.
    const quint16 id = nextReplyId();
    if (!sendPacket(CmdRestart, id, {}))
        throw ClockError(ClockError::Reason::NoAnswer, QStringLiteral("RESTART not sent"));
    // A clock may go down before it answers: silence or a dropped connection mean the same.
    const std::optional<Packet> reply = awaitReply(id, m_options.replyTimeoutMs);
    // Once the wait ends the link is dropped whatever came back, so the session is disconnected
    // afterwards.
    m_link.reset();
    // Only an explicit refusal throws; silence counts as success.
    if (reply && reply->command == AckUnauth)
        throw ClockError(ClockError::Reason::WrongKey, QStringLiteral("not authorised"));
    if (reply && reply->command != AckOk)
        throw ClockError(ClockError::Reason::Refused, QStringLiteral("RESTART refused"));
}

FreeSizes ClockSession::freeSizes()
{
    // decodeFreeSizes yields nullopt on data it cannot read, which is reported as BadData.
    const std::optional<FreeSizes> sizes = decodeFreeSizes(requestOk(CmdGetFreeSizes).data);
    if (!sizes)
        throw ClockError(ClockError::Reason::BadData, QStringLiteral("short GET_FREE_SIZES"));
    return *sizes;
}

QList<AttendanceRecord> ClockSession::readAttendance(const Progress &progress)
{
    const FreeSizes sizes = freeSizes();
    // An empty log returns without disabling the device.
    if (sizes.records == 0)
        return {};
    // Punches made while reading would shift the log under us: the clock waits meanwhile.
    request(CmdDisableDevice);
    QByteArray dataset;
    try {
        dataset = readBuffered(CmdAttLogRead, 0, progress);
    } catch (const ClockError &) {
        // Cleanup is tried only on a live link; over UDP closed() is always false, so there it is
        // always tried.
        if (m_link && !m_link->closed()) {
            request(CmdFreeData);
            request(CmdEnableDevice);
        }
        throw;
    }
    // FREE_DATA and ENABLE_DEVICE run before decoding, so a BadData failure below still leaves the
    // clock taking punches.
    request(CmdFreeData);
    request(CmdEnableDevice);
    // The expected record count goes to the decoder too; a nullopt from it is reported with both
    // the byte size and that count.
    std::optional<QList<AttendanceRecord>> records =
        decodeAttendanceDataset(dataset, sizes.records);
    if (!records)
        throw ClockError(ClockError::Reason::BadData,
                         QStringLiteral("attendance log of %1 bytes for %2 records")
                             .arg(dataset.size())
                             .arg(sizes.records));
    return *records;
}

QByteArray ClockSession::readBuffered(quint16 command, quint32 fct, const Progress &progress)
{
    const Packet reply = request(CmdBufferedRead, bufferedReadRequest(command, fct));
    // A small dataset can come back whole in one DATA reply, and nothing more is fetched.
    if (reply.command == CmdData)
        return reply.data;
    if (reply.command == AckUnauth)
        throw ClockError(ClockError::Reason::WrongKey, QStringLiteral("not authorised"));
    // Otherwise the reply announces a prepared buffer whose total size is the 32-bit value at byte
    // 1, so at least 5 bytes are needed.
    if ((reply.command != AckOk && reply.command != CmdPrepareData) || reply.data.size() < 5)
        throw ClockError(ClockError::Reason::Refused, QStringLiteral("buffered read refused"));
    const quint32 total = u32At(reply.data, 1);
    // For example, a total of 40000 over UDP with 16384-byte chunks gives requests at 0, 16384 and
    // 32768, the last for 7232 bytes.
    const quint32 chunk =
        m_link->kind() == ClockLink::Kind::Tcp ? m_options.tcpChunk : m_options.udpChunk;
    QByteArray dataset;
    dataset.reserve(qsizetype(total));
    // Each step grows the dataset by exactly the size asked, since tryReadChunk rejects any other
    // length, so the loop always advances.
    while (quint32(dataset.size()) < total) {
        const quint32 start = quint32(dataset.size());
        dataset.append(readChunk(start, qMin(chunk, total - start)));
        // Progress gets the bytes read so far and the total after each chunk, on the calling
        // thread.
        if (progress)
            progress(dataset.size(), total);
    }
    return dataset;
}

QByteArray ClockSession::readChunk(quint32 start, quint32 size)
{
    // Each attempt is a whole new chunk request with its own reply id.
    for (int attempt = 0; attempt <= m_options.retries; ++attempt) {
        if (std::optional<QByteArray> chunk = tryReadChunk(start, size))
            return *chunk;
        // No retry once the link has closed; a lost TCP connection ends the read at once.
        if (!m_link || m_link->closed())
            break;
    }
    throw ClockError(ClockError::Reason::NoAnswer,
                     QStringLiteral("no chunk at %1 of %2 bytes").arg(start).arg(size));
}

// One request for [start, start + size): PREPARE_DATA, the DATA (one packet, or several
// datagrams over UDP), ACK_OK. nullopt when the clock stops answering midway.
std::optional<QByteArray> ClockSession::tryReadChunk(quint32 start, quint32 size)
{
    // This id is shared by every packet of the exchange: PREPARE_DATA, each DATA piece and the
    // final ACK_OK.
    const quint16 id = nextReplyId();
    if (!sendPacket(CmdReadChunk, id, chunkRequest(start, size)))
        return std::nullopt;
    QByteArray chunk;
    for (;;) {
        const std::optional<Packet> p = awaitReply(id, m_options.replyTimeoutMs);
        if (!p)
            return std::nullopt;
        switch (p->command) {
        // PREPARE_DATA only announces what follows, so the loop keeps waiting.
        case CmdPrepareData:
            break;
        // Over UDP a chunk may arrive as several DATA datagrams, joined in arrival order.
        case CmdData:
            chunk.append(p->data);
            break;
        case AckOk:
            // ACK_OK closes the exchange; the joined bytes must total exactly the size asked.
            if (quint32(chunk.size()) != size)
                throw ClockError(
                    ClockError::Reason::BadData,
                    QStringLiteral("chunk of %1 bytes, %2 asked").arg(chunk.size()).arg(size));
            return chunk;
        // Any other command under this id counts as a refusal, which readChunk passes on without
        // retrying.
        default:
            throw ClockError(ClockError::Reason::Refused, QStringLiteral("chunk refused"));
        }
    }
}

void ClockSession::disconnectFromClock()
{
    if (!m_link)
        return;
    const quint16 id = nextReplyId();
    // The answer to EXIT is awaited for at most one second, or the reply time-out if shorter, and
    // is ignored either way.
    if (sendPacket(CmdExit, id, {}))
        awaitReply(id, qMin(m_options.replyTimeoutMs, 1000));
    close();
}

// Drops the link without telling the clock; disconnectFromClock sends EXIT first.
void ClockSession::close()
{
    m_link.reset();
    m_session = 0;
}
