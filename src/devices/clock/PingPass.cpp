/*
 * Pings a list of IPv4 targets in parallel under one shared deadline. run picks the first socket
 * kind the system allows and starts one probe per target, either an ICMP echo or a non-blocking
 * TCP connect. It then polls the unanswered probes until none is left or the time is up. Each
 * probe owns its socket, which run closes at the end, and the result holds one flag per target in
 * input order. The echo identifier comes from the process id and the sequence from a per-call
 * counter.
 */
#include "devices/clock/PingPass.h"

#include <QDeadlineTimer>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace PingPass {
namespace {

// The host text is cut or padded with spaces to exactly this many payload bytes.
constexpr int kPayload = 24;

struct Probe
{
    int fd = -1;
    sockaddr_in address{};
    // valid means the probe started and is still worth waiting for; answered means the target
    // replied.
    bool valid = false;
    bool answered = false;
};

int openSocket(Method method)
{
    switch (method) {
    case Method::IcmpDatagram:
        return socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    case Method::IcmpRaw:
        return socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    case Method::TcpConnect:
        return socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    }
    return -1;
}

// Internet checksum over big-endian 16-bit words: an odd last byte counts as a high byte, carries
// are folded back in and the result inverted; for example, a sum of 0x1FFFE folds to 0xFFFF and
// inverts to 0.
quint16 icmpChecksum(const unsigned char *bytes, size_t n)
{
    quint32 sum = 0;
    for (size_t i = 0; i + 1 < n; i += 2)
        sum += quint32(bytes[i] << 8 | bytes[i + 1]);
    if (n % 2)
        sum += quint32(bytes[n - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

// An echo request with the host's address as its text, padded with spaces to 24 bytes. The
// kernel fills identifier and checksum on a datagram socket; a raw socket needs both.
bool sendEcho(const Probe &p, Method method, quint16 id, quint16 sequence, const QString &host)
{
    unsigned char packet[sizeof(icmphdr) + kPayload];
    // Filling with spaces first pads short host text; the header then overwrites the leading
    // bytes.
    std::memset(packet, ' ', sizeof packet);
    icmphdr header{};
    header.type = ICMP_ECHO;
    header.un.echo.id = htons(id);
    header.un.echo.sequence = htons(sequence);
    std::memcpy(packet, &header, sizeof header);
    const QByteArray text = host.toLatin1().left(kPayload);
    std::memcpy(packet + sizeof header, text.constData(), size_t(text.size()));
    if (method == Method::IcmpRaw) {
        // The checksum field is still zero from header{} when the sum is taken, and the result is
        // stored high byte first.
        const quint16 sum = icmpChecksum(packet, sizeof packet);
        packet[2] = quint8(sum >> 8);
        packet[3] = quint8(sum & 0xFF);
    }
    return sendto(p.fd, packet, sizeof packet, 0, reinterpret_cast<const sockaddr *>(&p.address),
                  sizeof p.address) == ssize_t(sizeof packet);
}

// Reads what arrived on a probe's socket; true when it is the echo reply it waits for.
bool readReply(const Probe &p, Method method, quint16 id)
{
    // A reply longer than 1500 bytes is cut, which does not matter since only the header is read.
    unsigned char buffer[1500];
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    for (;;) {
        const ssize_t n = recvfrom(p.fd, buffer, sizeof buffer, 0,
                                   reinterpret_cast<sockaddr *>(&from), &fromLength);
        // Nothing left to read on the non-blocking socket, or an error: not the reply, so poll
        // keeps waiting.
        if (n <= 0)
            return false;
        size_t offset = 0;
        if (method == Method::IcmpRaw) {
            // A raw socket sees every ICMP packet of the host, IP header included.
            if (from.sin_addr.s_addr != p.address.sin_addr.s_addr || n < 20)
                continue;
            // The IP header length is the low nibble of the first byte in 32-bit words; 0x45 gives
            // 5 × 4 = 20 bytes to skip.
            offset = size_t(buffer[0] & 0x0F) * 4;
        }
        if (size_t(n) < offset + sizeof(icmphdr))
            continue;
        icmphdr header;
        std::memcpy(&header, buffer + offset, sizeof header);
        if (header.type != ICMP_ECHOREPLY)
            continue;
        // On a datagram socket the kernel sets the identifier itself, so only the raw socket
        // compares it with id.
        if (method == Method::IcmpRaw && ntohs(header.un.echo.id) != id)
            continue;
        return true;
    }
}

bool startProbe(Probe &p, Method method, const Target &t, quint16 id, quint16 sequence)
{
    p.address.sin_family = AF_INET;
    // ICMP ignores the port; TCP connects to the clock's port.
    p.address.sin_port = htons(method == Method::TcpConnect ? t.port : 0);
    // Only a dotted IPv4 literal is accepted; anything else leaves the probe invalid and without a
    // socket.
    if (inet_pton(AF_INET, t.host.trimmed().toLatin1().constData(), &p.address.sin_addr) != 1)
        return false;
    p.fd = openSocket(method);
    if (p.fd < 0)
        return false;
    if (method != Method::TcpConnect)
        return sendEcho(p, method, id, sequence, t.host.trimmed());
    const int r = connect(p.fd, reinterpret_cast<const sockaddr *>(&p.address), sizeof p.address);
    // A connect that completes at once counts as an answer whether it connected or was refused.
    if (r == 0 || errno == ECONNREFUSED) {
        p.answered = true;
        return true;
    }
    // EINPROGRESS means the connect is pending and poll will report it; any other error ends the
    // probe.
    return errno == EINPROGRESS;
}

// A finished non-blocking connect: connected or refused both mean someone is there.
bool connectAnswered(int fd)
{
    int error = 0;
    socklen_t length = sizeof error;
    // Once poll reports the socket writable, SO_ERROR holds the outcome of the pending connect.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return false;
    return error == 0 || error == ECONNREFUSED;
}

} // namespace

Method availableMethod()
{
    // Each ICMP kind is tested by opening and closing a socket; a TCP socket needs no privilege,
    // so it is the fallback.
    for (Method m : {Method::IcmpDatagram, Method::IcmpRaw}) {
        const int fd = openSocket(m);
        if (fd >= 0) {
            close(fd);
            return m;
        }
    }
    return Method::TcpConnect;
}

QList<bool> run(const QList<Target> &targets, int timeoutMs)
{
    const Method method = availableMethod();
    static std::atomic<quint16> sequence{0};
    // The echo identifier is the low 16 bits of the process id.
    const quint16 id = quint16(getpid() & 0xFFFF);
    // Each call gets its own sequence number, even when several threads call at once.
    const quint16 seq = ++sequence;
    std::vector<Probe> probes(size_t(targets.size()));
    for (qsizetype i = 0; i < targets.size(); ++i)
        probes[size_t(i)].valid = startProbe(probes[size_t(i)], method, targets.at(i), id, seq);

    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // The poll set is rebuilt each round from the probes still waiting; index maps each poll
        // entry back to its probe.
        std::vector<pollfd> waiting;
        std::vector<size_t> index;
        for (size_t i = 0; i < probes.size(); ++i) {
            if (probes[i].valid && !probes[i].answered) {
                const short events = method == Method::TcpConnect ? POLLOUT : POLLIN;
                waiting.push_back(pollfd{probes[i].fd, events, 0});
                index.push_back(i);
            }
        }
        if (waiting.empty() || deadline.hasExpired())
            break;
        const int ready =
            poll(waiting.data(), waiting.size(), int(qMax<qint64>(1, deadline.remainingTime())));
        // An interrupted poll starts another round; any other poll error ends the pass with what
        // has answered so far.
        if (ready < 0 && errno != EINTR)
            break;
        for (size_t k = 0; k < waiting.size(); ++k) {
            if (waiting[k].revents == 0)
                continue;
            Probe &p = probes[index[k]];
            if (method == Method::TcpConnect) {
                p.answered = connectAnswered(p.fd);
                p.valid = p.answered; // a failed connect has nothing more to say
            } else {
                // An ICMP probe that read something else stays in the set for the next round.
                p.answered = readReply(p, method, id);
            }
        }
    }
    QList<bool> answered;
    answered.reserve(targets.size());
    // Flags follow target order, and every opened socket is closed, including those of probes that
    // failed after opening one.
    for (Probe &p : probes) {
        answered.append(p.answered);
        if (p.fd >= 0)
            close(p.fd);
    }
    return answered;
}

} // namespace PingPass
