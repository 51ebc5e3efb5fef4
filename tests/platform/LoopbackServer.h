// A tiny HTTP server on 127.0.0.1 for tests: one thread accepting, one thread per connection, a handler per
// request that writes the raw response.
#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace sc {

// Serves one request per connection. The constructor opens the listener and starts the acceptor,
// which gives each accepted socket its own thread; that thread reads up to the blank line after
// the headers, passes the path to the handler and closes the socket. Handlers may run at the same
// time, so state they share needs its own locking. The destructor waits for them, so a handler
// that blocks must watch `stopping`.
class LoopbackServer {
public:
    // Called on the connection's thread with the request path; `stopping` turns true when the test ends.
    using Handler = std::function<void(int fd, std::string const& path, std::atomic<bool> const& stopping)>;

    explicit LoopbackServer(Handler handler)
        : m_handler(std::move(handler))
    {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 makes the kernel pick a free port; getsockname reads back which one it was.
        address.sin_port = 0;
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listener, 16);
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last: the thread uses the listener and also the mutex and vector declared after
        // m_acceptor, all of them ready by now.
        m_acceptor = std::thread([this] { accept_loop(); });
    }

    ~LoopbackServer()
    {
        m_stopping = true;
        // Joined before the connections, so that no thread is added to the vector while it is
        // being walked.
        m_acceptor.join();
        std::lock_guard lock(m_mutex);
        for (auto& connection : m_connections)
            connection.join();
        close(m_listener);
    }

    int port() const { return m_port; }
    std::string url(std::string const& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    static bool send_all(int fd, std::string const& data)
    {
        size_t sent = 0;
        while (sent < data.size()) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
            // that hung up into a false return instead of a SIGPIPE that ends the test process.
            ssize_t count = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (count <= 0)
                return false;
            sent += static_cast<size_t>(count);
        }
        return true;
    }

private:
    void accept_loop()
    {
        while (!m_stopping) {
            pollfd waiting { m_listener, POLLIN, 0 };
            // The 20 ms timeout lets the loop see m_stopping even when nobody connects.
            if (::poll(&waiting, 1, 20) <= 0)
                continue;
            int fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            std::lock_guard lock(m_mutex);
            m_connections.emplace_back([this, fd] { serve(fd); });
        }
    }

    void serve(int fd)
    {
        std::string request;
        char buffer[4096];
        // The blank line may be split between two reads, so the whole text so far is searched.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            ssize_t count = recv(fd, buffer, sizeof buffer, 0);
            if (count <= 0)
                break;
            request.append(buffer, static_cast<size_t>(count));
        }
        // "GET /path HTTP/1.1"
        size_t start = request.find(' ');
        size_t end = start == std::string::npos ? std::string::npos : request.find(' ', start + 1);
        // In "GET /a HTTP/1.1" the spaces are at 3 and 6, giving substr(4, 2), "/a". Without two
        // spaces the handler is not called.
        if (end != std::string::npos)
            m_handler(fd, request.substr(start + 1, end - start - 1), m_stopping);
        close(fd);
    }

    Handler m_handler;
    int m_listener { -1 };
    int m_port { 0 };
    std::atomic<bool> m_stopping { false };
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::vector<std::thread> m_connections;
};

}
