/*
 * Provides the two ClockLink implementations and the factories that open them. TcpLink writes
 * packets with encodeTcp and rebuilds them from the byte stream through a TcpDeframer, so one read
 * may hold several packets or part of one. UdpLink sends one encoded packet per datagram and
 * accepts only datagrams from the clock's own address and port. Each receive blocks on Qt's
 * waitFor calls under a single deadline, and openTcp or openUdp returns nullptr when its link
 * cannot be opened.
 */
#include "devices/clock/ClockTransport.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QUdpSocket>
#include <stdexcept>

using ClockProtocol::Packet;

namespace {

class TcpLink : public ClockLink
{
public:
    bool open(const QString &host, quint16 port, int timeoutMs)
    {
        m_socket.connectToHost(host, port);
        // A failed or timed-out connect returns false, and the factory then discards the link.
        if (!m_socket.waitForConnected(timeoutMs))
            return false;
        // Requests are small and each waits for its reply: no batching delay.
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        return true;
    }

    Kind kind() const override { return Kind::Tcp; }

    bool send(const Packet &packet) override
    {
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            return false;
        const QByteArray bytes = ClockProtocol::encodeTcp(packet);
        if (m_socket.write(bytes) != bytes.size())
            return false;
        // A false from waitForBytesWritten still counts as sent when nothing is left in the write
        // buffer.
        return m_socket.waitForBytesWritten(1000) || m_socket.bytesToWrite() == 0;
    }

    std::optional<Packet> receive(int timeoutMs) override
    {
        const QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            try {
                // Packets already buffered are handed out before reading more, so one readAll
                // holding two packets serves two calls.
                if (std::optional<Packet> p = m_deframer.next())
                    return p;
            } catch (const std::runtime_error &) {
                // Not this protocol: nothing more on this connection can be trusted.
                m_socket.abort();
                return std::nullopt;
            }
            if (m_socket.bytesAvailable() > 0) {
                m_deframer.append(m_socket.readAll());
                continue;
            }
            // Checked only once the buffer is empty, so data that arrived before the peer closed
            // is still delivered.
            if (m_socket.state() != QAbstractSocket::ConnectedState || deadline.hasExpired())
                return std::nullopt;
            // When waitForReadyRead fails but bytes are available, the loop goes back and reads
            // them.
            if (!m_socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))) &&
                m_socket.bytesAvailable() == 0)
                return std::nullopt;
        }
    }

    bool closed() const override
    {
        // Not closed while the deframer still holds bytes, so callers can keep receiving after the
        // peer hangs up.
        return m_socket.state() != QAbstractSocket::ConnectedState && m_deframer.pending() == 0;
    }

private:
    QTcpSocket m_socket;
    ClockProtocol::TcpDeframer m_deframer;
};

class UdpLink : public ClockLink
{
public:
    bool open(const QString &host, quint16 port)
    {
        // QHostAddress parses only a literal address, so a hostname gives a null address and open
        // fails.
        m_peer = QHostAddress(host);
        m_port = port;
        // Binds an ephemeral local port on the IPv4 or IPv6 wildcard that matches the peer.
        return !m_peer.isNull() &&
               m_socket.bind(QHostAddress(m_peer.protocol() == QAbstractSocket::IPv6Protocol
                                              ? QHostAddress::AnyIPv6
                                              : QHostAddress::AnyIPv4),
                             0);
    }

    Kind kind() const override { return Kind::Udp; }

    bool send(const Packet &packet) override
    {
        const QByteArray bytes = ClockProtocol::encode(packet);
        return m_socket.writeDatagram(bytes, m_peer, m_port) == bytes.size();
    }

    std::optional<Packet> receive(int timeoutMs) override
    {
        const QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            while (m_socket.hasPendingDatagrams()) {
                QHostAddress from;
                quint16 fromPort = 0;
                // The buffer takes the pending datagram's size; a negative size becomes 0.
                QByteArray datagram(int(qMax<qint64>(0, m_socket.pendingDatagramSize())), '\0');
                const qint64 n =
                    m_socket.readDatagram(datagram.data(), datagram.size(), &from, &fromPort);
                // Only the clock's own answers count.
                if (n < 0 || fromPort != m_port || !from.isEqual(m_peer))
                    continue;
                datagram.truncate(n);
                // A datagram that does not decode is dropped and the next one tried.
                if (std::optional<Packet> p = ClockProtocol::decode(datagram))
                    return p;
            }
            if (deadline.hasExpired() ||
                !m_socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                return std::nullopt;
        }
    }

    // UDP has no connection to lose, so callers see only time-outs.
    bool closed() const override { return false; }

private:
    QUdpSocket m_socket;
    QHostAddress m_peer;
    quint16 m_port = 0;
};

} // namespace

std::unique_ptr<ClockLink> ClockLink::openTcp(const QString &host, quint16 port, int timeoutMs)
{
    auto link = std::make_unique<TcpLink>();
    if (!link->open(host, port, timeoutMs))
        return nullptr;
    return link;
}

std::unique_ptr<ClockLink> ClockLink::openUdp(const QString &host, quint16 port)
{
    auto link = std::make_unique<UdpLink>();
    if (!link->open(host, port))
        return nullptr;
    return link;
}
