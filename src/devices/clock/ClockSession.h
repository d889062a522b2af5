#pragma once

#include "devices/clock/ClockProtocol.h"
#include "devices/clock/ClockTransport.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

// Why a clock command failed, in the words the user sees.
class ClockError : public std::runtime_error
{
public:
    enum class Reason {
        NoAnswer, // nothing came back in time (off, unplugged, wrong address)
        Refused,  // the clock answered that it will not do it
        WrongKey, // the clock has a communication key and ours does not match
        BadData,  // the clock's answer cannot be read
    };

    ClockError(Reason reason, const QString &detail);
    Reason reason() const { return m_reason; }
    // The sentence for a message box.
    QString userMessage() const;

private:
    Reason m_reason;
};

// A session with one clock: connect (TCP, falling back to UDP; the way that worked is
// remembered per clock for the rest of the run), commands, disconnect. Every call blocks until
// the clock answers or times out, so sessions run on worker threads. Failures throw ClockError.
//
// The communication key is only ever used to compute the AUTH bytes; it is not kept in any
// text this class produces.
class ClockSession
{
public:
    struct Options
    {
        quint32 commKey = 0;
        int connectTimeoutMs = 3000;
        int replyTimeoutMs = 4000;
        // A request without an answer is sent again this many times before giving up.
        int retries = 1;
        // Ask this much per chunk of a buffered read (the clock may give less).
        quint32 tcpChunk = ClockProtocol::kMaxChunk;
        quint32 udpChunk = 16 * 1024;
    };

    using Progress = std::function<void(qint64 done, qint64 total)>;

    ClockSession(const QString &host, quint16 port, const Options &options);
    ClockSession(const QString &host, quint16 port);
    ~ClockSession();
    ClockSession(const ClockSession &) = delete;
    ClockSession &operator=(const ClockSession &) = delete;

    void connectToClock();
    bool isConnected() const { return m_link != nullptr; }
    ClockLink::Kind transport() const;

    QDateTime time();
    // Sets the clock's time and returns the time read back from it.
    QDateTime setTime(const QDateTime &local);
    // Asks the clock to restart; the session ends (without EXIT, the clock is going down).
    void restart();
    ClockProtocol::FreeSizes freeSizes();
    // The whole attendance log, oldest first as the clock keeps it.
    QList<ClockProtocol::AttendanceRecord> readAttendance(const Progress &progress = {});
    // EXIT and close; a session that is not connected does nothing.
    void disconnectFromClock();

    // Forgets which transport worked for each clock (tests start from a clean slate).
    static void forgetTransports();

private:
    bool tryConnect(ClockLink::Kind kind);
    ClockProtocol::Packet request(quint16 command, const QByteArray &data = {});
    ClockProtocol::Packet requestOk(quint16 command, const QByteArray &data = {});
    std::optional<ClockProtocol::Packet> awaitReply(quint16 replyId, int timeoutMs);
    bool sendPacket(quint16 command, quint16 replyId, const QByteArray &data);
    quint16 nextReplyId();
    QByteArray readBuffered(quint16 command, quint32 fct, const Progress &progress);
    QByteArray readChunk(quint32 start, quint32 size);
    std::optional<QByteArray> tryReadChunk(quint32 start, quint32 size);
    void close();

    QString m_host;
    quint16 m_port;
    Options m_options;
    std::unique_ptr<ClockLink> m_link;
    quint16 m_session = 0;
    quint16 m_replyId = 0;
};
