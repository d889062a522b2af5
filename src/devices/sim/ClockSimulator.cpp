/*
 * Serves a SimulatedClock over loopback sockets. bindPort opens a UDP socket and, unless UDP-only,
 * a TCP server on the same port number. Each accepted TCP socket gets a Connection whose deframer
 * splits the byte stream into requests. Requests from either transport go to
 * SimulatedClock::answer along with that peer's session state, and the answer is sent at once or
 * after the answer delay. TCP replies are queued per connection and written one at a time by
 * writeNext, which closes the socket once the queue drains if an answer asked for it.
 * ClockSimulatorThread runs one instance on its own thread and reaches it through blocking queued
 * calls.
 */
#include "devices/sim/ClockSimulator.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

using ClockProtocol::Packet;

// Per-socket state kept in m_connections. outgoing holds encoded packets not yet written, and
// writing stays true while a writeNext timer is pending.
struct ClockSimulator::Connection
{
    SimulatedClock::Peer peer;
    ClockProtocol::TcpDeframer deframer;
    QList<QByteArray> outgoing;
    bool writing = false;
    bool closeWhenSent = false;
};

ClockSimulator::ClockSimulator(SimulatedClock &clock, QObject *parent)
    : QObject(parent), m_clock(clock)
{
}

ClockSimulator::~ClockSimulator() = default;

bool ClockSimulator::listen(const Options &options, QString *error)
{
    m_pauseMs = options.packetPauseMs;
    quint16 port = options.port;
    // With tryNextPorts up to 100 consecutive ports are tried, e.g. 4370 to 4469. Port 0 is
    // retried as it is, since each bind to 0 picks a free port.
    for (int attempt = 0; attempt < (options.tryNextPorts ? 100 : 1); ++attempt) {
        if (bindPort(port, options.udpOnly))
            return true;
        if (port != 0)
            ++port;
    }
    if (error)
        *error = QStringLiteral("port %1 is taken").arg(options.port);
    return false;
}

// TCP and UDP on the same port number, as a clock has them.
bool ClockSimulator::bindPort(quint16 port, bool udpOnly)
{
    // A retry deletes the sockets left by the failed attempt. A failed TCP listen returns with
    // m_udp created but unbound, and the next attempt deletes it.
    delete m_server;
    delete m_udp;
    m_server = nullptr;
    m_udp = new QUdpSocket(this);
    if (!udpOnly) {
        m_server = new QTcpServer(this);
        if (!m_server->listen(QHostAddress::LocalHost, port))
            return false;
        // When port 0 was asked for, the TCP server picks the number and UDP then binds that same
        // number, so both transports share it.
        port = m_server->serverPort();
    }
    if (!m_udp->bind(QHostAddress::LocalHost, port))
        return false;
    // Read from the UDP socket so that the UDP-only case also reports its port.
    m_port = m_udp->localPort();
    if (m_server)
        connect(m_server, &QTcpServer::newConnection, this, &ClockSimulator::acceptConnections);
    connect(m_udp, &QUdpSocket::readyRead, this, &ClockSimulator::readUdp);
    return true;
}

void ClockSimulator::acceptConnections()
{
    // One newConnection signal may stand for several sockets, so every pending socket is taken.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // Disables Nagle's algorithm so each small packet is sent when written instead of being
        // held back to merge with the next.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_connections.insert(socket, std::make_shared<Connection>());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readTcp(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // After removal, pending readTcp, deliver and writeNext calls find no Connection and
            // return without doing anything.
            m_connections.remove(socket);
            socket->deleteLater();
        });
    }
}

void ClockSimulator::readTcp(QTcpSocket *socket)
{
    const std::shared_ptr<Connection> c = m_connections.value(socket);
    if (!c)
        return;
    // Every complete request in the buffer is answered in turn. A partial tail stays in the
    // deframer until the next readyRead.
    c->deframer.append(socket->readAll());
    for (;;) {
        std::optional<Packet> request;
        try {
            request = c->deframer.next();
        } catch (const std::runtime_error &) {
            socket->abort();
            return;
        }
        if (!request)
            return;
        const SimulatedClock::Answer answer = m_clock.answer(*request, c->peer);
        // m_delayMs is atomic because setAnswerDelay may be called from another thread. It is read
        // once so that the test and the timer use the same value.
        const int delay = m_delayMs;
        if (delay > 0) {
            // The socket is the timer's context, so the callback is dropped if the socket is
            // destroyed first.
            QTimer::singleShot(delay, socket, [this, socket, answer] { deliver(socket, answer); });
        } else {
            deliver(socket, answer);
        }
    }
}

void ClockSimulator::deliver(QTcpSocket *socket, const SimulatedClock::Answer &answer)
{
    const std::shared_ptr<Connection> c = m_connections.value(socket);
    if (!c)
        return;
    for (const Packet &p : answer.packets)
        c->outgoing.append(ClockProtocol::encodeTcp(p));
    // The close flag is sticky: once any answer asks for it, the connection closes after
    // everything queued has been written.
    c->closeWhenSent = c->closeWhenSent || answer.close;
    // A running write chain picks up the new packets. Starting a second chain would break the
    // one-packet-then-pause order.
    if (!c->writing)
        writeNext(socket);
}

// One packet per write, then a pause: the next packet never shares a segment with this one.
void ClockSimulator::writeNext(QTcpSocket *socket)
{
    const std::shared_ptr<Connection> c = m_connections.value(socket);
    if (!c)
        return;
    // An empty queue ends the chain, and only then does a requested close take effect.
    if (c->outgoing.isEmpty()) {
        c->writing = false;
        if (c->closeWhenSent)
            socket->disconnectFromHost();
        return;
    }
    c->writing = true;
    socket->write(c->outgoing.takeFirst());
    socket->flush();
    // The next packet goes out after m_pauseMs. With the socket as the timer's context, the chain
    // stops when the socket goes away.
    QTimer::singleShot(m_pauseMs, socket, [this, socket] { writeNext(socket); });
}

void ClockSimulator::readUdp()
{
    while (m_udp->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_udp->receiveDatagram();
        // Datagrams that do not decode are ignored and get no reply.
        const std::optional<Packet> request = ClockProtocol::decode(datagram.data());
        if (!request)
            continue;
        const QHostAddress from = datagram.senderAddress();
        const quint16 fromPort = quint16(datagram.senderPort());
        const QString key = from.toString() + QLatin1Char(':') + QString::number(fromPort);
        // The first datagram from a key creates a default Peer.
        SimulatedClock::Peer &peer = m_udpPeers[key];
        peer.udp = true;
        const SimulatedClock::Answer answer = m_clock.answer(*request, peer);
        // Forgetting the peer means the next datagram from that key starts a fresh session.
        if (answer.close)
            m_udpPeers.remove(key);
        // The address, port and answer are captured by value, so a delayed send still works after
        // the peer entry has been removed.
        auto send = [this, from, fromPort, answer] {
            for (const Packet &p : answer.packets)
                m_udp->writeDatagram(ClockProtocol::encode(p), from, fromPort);
        };
        if (m_delayMs > 0)
            QTimer::singleShot(int(m_delayMs), this, send);
        else
            send();
    }
}

ClockSimulatorThread::ClockSimulatorThread(const ClockSimulator::Options &options)
{
    m_thread.setObjectName(QStringLiteral("clock simulator"));
    m_thread.start();
    // Created without a parent so that it can be moved to the thread. The destructor deletes it on
    // that thread.
    m_simulator = new ClockSimulator(m_clock);
    m_simulator->moveToThread(&m_thread);
    // Blocks until listen has run on the simulator's thread. On failure m_port stays 0, which
    // running() reports.
    QMetaObject::invokeMethod(
        m_simulator,
        [this, options] {
            if (m_simulator->listen(options))
                m_port = m_simulator->port();
        },
        Qt::BlockingQueuedConnection);
}

ClockSimulatorThread::~ClockSimulatorThread()
{
    // The simulator and its sockets are deleted on their own thread before its event loop is
    // stopped.
    QMetaObject::invokeMethod(
        m_simulator, [this] { delete m_simulator; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void ClockSimulatorThread::setAnswerDelay(int ms)
{
    m_simulator->setAnswerDelay(ms);
}
