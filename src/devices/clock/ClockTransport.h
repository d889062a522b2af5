#pragma once

#include "devices/clock/ClockProtocol.h"

#include <QString>
#include <memory>
#include <optional>

// One open channel to a time clock, TCP or UDP, moving whole packets. Blocking: meant for a
// worker thread (or a command-line tool), never for the window's thread. A link belongs to the
// thread that opened it.
class ClockLink
{
public:
    enum class Kind { Tcp, Udp };

    virtual ~ClockLink() = default;

    virtual Kind kind() const = 0;
    // False when the bytes could not be handed to the network (the link is gone).
    virtual bool send(const ClockProtocol::Packet &packet) = 0;
    // The next packet, waiting at most timeoutMs; nullopt on a time-out or when the clock
    // closed the link (closed() tells which).
    virtual std::optional<ClockProtocol::Packet> receive(int timeoutMs) = 0;
    virtual bool closed() const = 0;

    // A TCP connection to host:port, or nullptr when it cannot be made within timeoutMs
    // (refused, unreachable, no answer).
    static std::unique_ptr<ClockLink> openTcp(const QString &host, quint16 port, int timeoutMs);
    // A UDP "connection" to host:port; nullptr only when no local socket can be made.
    static std::unique_ptr<ClockLink> openUdp(const QString &host, quint16 port);
};
