#pragma once

#include "devices/sim/SimulatedClock.h"

#include <QHash>
#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>

class QTcpServer;
class QTcpSocket;
class QUdpSocket;

// A simulated time clock on 127.0.0.1: TCP and UDP on one port, answering as SimulatedClock
// decides. Each TCP packet is written on its own (no batching) with a short pause before the
// next, as clocks do; public client programs read one packet per socket read and rely on it.
// Lives on the thread that runs its event loop.
class ClockSimulator : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        quint16 port = 0;          // 0: any free port
        bool tryNextPorts = false; // port taken: try the following ones
        bool udpOnly = false;      // an old clock: no TCP
        int packetPauseMs = 5;
    };

    explicit ClockSimulator(SimulatedClock &clock, QObject *parent = nullptr);
    ~ClockSimulator() override;

    // Starts listening; false with a reason in *error when the port cannot be had.
    bool listen(const Options &options, QString *error = nullptr);
    quint16 port() const { return m_port; }

    // Every answer waits this long first (a slow clock).
    void setAnswerDelay(int ms) { m_delayMs = ms; }

private:
    struct Connection;

    bool bindPort(quint16 port, bool udpOnly);
    void acceptConnections();
    void readTcp(QTcpSocket *socket);
    void readUdp();
    void deliver(QTcpSocket *socket, const SimulatedClock::Answer &answer);
    void writeNext(QTcpSocket *socket);

    SimulatedClock &m_clock;
    QTcpServer *m_server = nullptr;
    QUdpSocket *m_udp = nullptr;
    QHash<QTcpSocket *, std::shared_ptr<Connection>> m_connections;
    QHash<QString, SimulatedClock::Peer> m_udpPeers;
    quint16 m_port = 0;
    int m_pauseMs = 5;
    std::atomic<int> m_delayMs{0};
};

// A ClockSimulator on a thread of its own, for tests and benchmarks that talk to it with
// blocking calls from their own thread.
class ClockSimulatorThread
{
public:
    explicit ClockSimulatorThread(const ClockSimulator::Options &options = {});
    ~ClockSimulatorThread();

    SimulatedClock &clock() { return m_clock; }
    quint16 port() const { return m_port; }
    bool running() const { return m_port != 0; }
    void setAnswerDelay(int ms);

private:
    SimulatedClock m_clock;
    QThread m_thread;
    ClockSimulator *m_simulator = nullptr;
    quint16 m_port = 0;
};
