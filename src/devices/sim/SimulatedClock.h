#pragma once

#include "devices/clock/ClockProtocol.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <optional>

// What a simulated time clock knows and how it answers one request, without any socket:
// ClockSimulator carries the packets. Thread-safe: a test thread may change the knobs while
// the simulator's thread answers.
class SimulatedClock
{
public:
    // One client's session, per TCP connection or per UDP peer.
    struct Peer
    {
        bool udp = false;
        quint16 session = 0;
        bool authorised = false;
        QByteArray dataset; // prepared by a buffered read, handed out in chunks
        bool closeAfterReply = false;
    };

    // What to send back: the packets in order (empty: stay silent).
    struct Answer
    {
        QList<ClockProtocol::Packet> packets;
        bool close = false;
    };

    // Datasets up to this size come inline in one DATA reply; larger ones in chunks.
    static constexpr int kInlineLimit = 1024;
    // Over UDP the DATA of a chunk comes in datagrams of this many data bytes.
    static constexpr int kUdpPiece = 1024;

    Answer answer(const ClockProtocol::Packet &request, Peer &peer);

    void setRecords(const QList<ClockProtocol::AttendanceRecord> &records);
    QList<ClockProtocol::AttendanceRecord> records() const;
    void setCommKey(quint32 key);
    void setRestartAck(bool ack);
    // The next n requests go unanswered (a lost packet).
    void dropRequests(int n);
    // Each answer is preceded by a live attendance event, as a clock in use sends them.
    void setLiveEvents(bool on);
    // Live events the client acknowledged.
    int eventsAcknowledged() const;
    QDateTime clockTime() const;
    int restarts() const;
    // Commands received, in order (tests check what a client asked).
    QList<quint16> commandsSeen() const;

    // n punches of the given user ids from the first of the month of `today` up to that day,
    // arrivals before 8:00 and departures after 17:00. The same arguments give the same punches.
    static QList<ClockProtocol::AttendanceRecord> generatePunches(const QStringList &userIds, int n,
                                                                  const QDate &today);

private:
    std::optional<Answer> sessionReply(const ClockProtocol::Packet &request, Peer &peer);
    Answer reply(const ClockProtocol::Packet &request, Peer &peer);
    Answer bufferedRead(const ClockProtocol::Packet &request, Peer &peer);
    Answer chunk(const ClockProtocol::Packet &request, Peer &peer);
    QByteArray dataset(quint16 command, bool udp) const;
    ClockProtocol::FreeSizes sizes() const;

    mutable QMutex m_lock;
    QList<ClockProtocol::AttendanceRecord> m_records;
    quint32 m_commKey = 0;
    bool m_restartAck = true;
    int m_drop = 0;
    bool m_liveEvents = false;
    int m_eventAcks = 0;
    qint64 m_offsetSecs = 0; // the clock's time minus the host's
    int m_restarts = 0;
    QList<quint16> m_seen;
    quint16 m_nextSession = 0x1234;
};
