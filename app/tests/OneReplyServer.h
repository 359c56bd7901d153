/*
 * The constructor opens the socket and starts a thread running Serve, so a client can connect to
 * Port() as soon as the object exists. Request and the destructor both join that thread, and
 * m_request is read only after the join, so it needs no lock.
 */
#pragma once

// A server on the loopback interface that answers one request with a fixed reply and closes;
// it keeps what was asked.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

class OneReplyServer
{
public:
    explicit OneReplyServer(std::string reply) : m_reply(std::move(reply))
    {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), length);
        listen(m_listener, 1);
        // The address was bound with port 0, so the system picked a free one; this reads it back.
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~OneReplyServer()
    {
        if (m_thread.joinable())
            m_thread.join();
        close(m_listener);
    }
    OneReplyServer(const OneReplyServer&) = delete;
    OneReplyServer& operator=(const OneReplyServer&) = delete;

    int Port() const { return m_port; }
    // Waits for the one exchange (or the server's 20 seconds) to end.
    std::string Request()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_request;
    }

private:
    void Serve()
    {
        pollfd wait{m_listener, POLLIN, 0};
        if (poll(&wait, 1, 20000) <= 0)
            return;
        const int client = accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        char buffer[512];
        // The request may arrive in pieces, so reading goes on until the blank line that ends an
        // HTTP header; a body is not waited for.
        while (m_request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            m_request.append(buffer, static_cast<size_t>(n));
        }
        // With this flag a client that has already gone causes an error return instead of a
        // SIGPIPE.
        send(client, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
        close(client);
    }

    std::string m_reply;
    std::string m_request;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};
