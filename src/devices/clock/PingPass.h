#pragma once

#include <QList>
#include <QString>

// One ping of every clock at once: all requests go out together and the pass ends when every
// clock has answered or the wait is over, so 50 clocks take one wait, not 50. Blocking: run it
// off the window's thread.
//
// The echo carries 24 bytes. It goes through an unprivileged ICMP socket where the system
// allows one, else a raw socket (CAP_NET_RAW), else a TCP connect to the clock's port (a
// connection, or a refusal, means the host is up).
namespace PingPass {

struct Target
{
    QString host; // dotted IPv4 address
    quint16 port = 4370;
};

enum class Method { IcmpDatagram, IcmpRaw, TcpConnect };

// One flag per target, true when it answered within timeoutMs.
QList<bool> run(const QList<Target> &targets, int timeoutMs = 200);
// The method run() uses on this system (the first that can be had).
Method availableMethod();

} // namespace PingPass
