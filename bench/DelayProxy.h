#pragma once

// A TCP proxy on 127.0.0.1 in front of the throwaway server's unix socket that holds every
// chunk of bytes for a fixed delay in each direction: the server as a clerk at a branch office
// sees it (10 ms each way is a 20 ms round trip). Bytes keep their order; a long result that
// arrives in many chunks is delayed once, not once per chunk.

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

class DelayProxy
{
public:
    // socketPath: the server's socket file (DIR/.s.PGSQL.PORT).
    DelayProxy(std::string socketPath, std::chrono::milliseconds oneWay)
        : m_socketPath(std::move(socketPath)), m_delay(oneWay)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_listener, 16);
        socklen_t len = sizeof a;
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&a), &len);
        m_port = ntohs(a.sin_port);
        std::thread([this] { acceptLoop(); }).detach();
    }

    int port() const { return m_port; }

private:
    struct Chunk
    {
        std::chrono::steady_clock::time_point due;
        std::vector<char> bytes;
    };

    // One direction of one connection: a reader stamps each chunk, a writer sends it when due.
    struct Pipe
    {
        std::mutex lock;
        std::condition_variable ready;
        std::deque<Chunk> chunks;
        bool closed = false;
    };

    void acceptLoop()
    {
        for (;;) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            const int one = 1;
            ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un u{};
            u.sun_family = AF_UNIX;
            m_socketPath.copy(u.sun_path, sizeof u.sun_path - 1);
            if (::connect(server, reinterpret_cast<sockaddr *>(&u), sizeof u) != 0) {
                ::close(client);
                ::close(server);
                continue;
            }
            relay(client, server);
            relay(server, client);
        }
    }

    void relay(int from, int to)
    {
        auto pipe = std::make_shared<Pipe>();
        std::thread([this, pipe, from] {
            std::vector<char> buffer(65536);
            for (;;) {
                const ssize_t n = ::read(from, buffer.data(), buffer.size());
                std::lock_guard<std::mutex> guard(pipe->lock);
                if (n <= 0) {
                    pipe->closed = true;
                    pipe->ready.notify_one();
                    return;
                }
                pipe->chunks.push_back({std::chrono::steady_clock::now() + m_delay,
                                        {buffer.begin(), buffer.begin() + n}});
                pipe->ready.notify_one();
            }
        }).detach();
        std::thread([pipe, to] {
            for (;;) {
                Chunk chunk;
                {
                    std::unique_lock<std::mutex> guard(pipe->lock);
                    pipe->ready.wait(guard, [&] { return pipe->closed || !pipe->chunks.empty(); });
                    if (pipe->chunks.empty()) {
                        ::shutdown(to, SHUT_WR);
                        return;
                    }
                    chunk = std::move(pipe->chunks.front());
                    pipe->chunks.pop_front();
                }
                std::this_thread::sleep_until(chunk.due);
                size_t sent = 0;
                while (sent < chunk.bytes.size()) {
                    const ssize_t n =
                        ::write(to, chunk.bytes.data() + sent, chunk.bytes.size() - sent);
                    if (n <= 0)
                        return;
                    sent += size_t(n);
                }
            }
        }).detach();
    }

    std::string m_socketPath;
    std::chrono::milliseconds m_delay;
    int m_listener = -1;
    int m_port = 0;
};
