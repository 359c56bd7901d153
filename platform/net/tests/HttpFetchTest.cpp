// The HTTP exchange against a server on the loopback interface that answers as told: in
// pieces, never, or far too much.
#include "platform/net/HttpFetch.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Accepts one connection, reads the request up to its blank line and plays the pieces, each
// after its delay; then closes, or with holdOpen keeps the connection silent until destroyed.
class LoopbackServer
{
public:
    struct Piece
    {
        std::chrono::milliseconds delay;
        std::string bytes;
    };

    // Port 0 in the zeroed address lets the system pick a free port, which getsockname reads back.
    // Listening starts before the thread, so a client can connect as soon as the constructor
    // returns. If any step fails, m_port stays 0 and no thread runs.
    LoopbackServer(std::vector<Piece> pieces, bool holdOpen) : m_pieces(std::move(pieces)), m_holdOpen(holdOpen)
    {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(m_listener, 1) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    // The flag ends Serve's waits within one 20 ms poll or 10 ms sleep. The thread must be joined
    // before the listener closes, since it may still be polling it.
    ~LoopbackServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        close(m_listener);
    }
    int Port() const { return m_port; }
    // The server thread fills it without a lock, but adds nothing more once it starts on the
    // pieces, so it is complete when the first reply bytes have come.
    std::string Request() const { return m_request; }

private:
    // Polls in slices of 20 ms rather than blocking, so that the server can still be destroyed
    // when its client never connects or sends.
    bool Wait(int fd)
    {
        while (!m_stop) {
            pollfd entry{fd, POLLIN, 0};
            if (poll(&entry, 1, 20) > 0)
                return true;
        }
        return false;
    }
    void Serve()
    {
        if (!Wait(m_listener))
            return;
        const int client = accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        char buffer[512];
        // The whole of m_request is searched each time, so a blank line split between two receives
        // is still found.
        while (m_request.find("\r\n\r\n") == std::string::npos && Wait(client)) {
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            m_request.append(buffer, static_cast<size_t>(n));
        }
        for (const Piece& piece : m_pieces) {
            std::this_thread::sleep_for(piece.delay);
            // send may take only part of the bytes, so the rest goes round again. MSG_NOSIGNAL
            // turns a client that has already hung up, as after the reply cap, into an error
            // return instead of a SIGPIPE that would end the test program.
            for (size_t sent = 0; sent < piece.bytes.size();) {
                const ssize_t n = send(client, piece.bytes.data() + sent, piece.bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<size_t>(n);
            }
        }
        while (m_holdOpen && !m_stop)
            std::this_thread::sleep_for(10ms);
        close(client);
    }

    std::vector<Piece> m_pieces;
    bool m_holdOpen;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::string m_request;
    std::thread m_thread;
};

// Binds to a port the system picks and closes the socket without listening, so a connection to it
// is refused unless another program takes the port in between.
int UnusedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

long long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

const std::string kRequest = "GET / HTTP/1.0\r\nHost: localhost\r\n\r\n";

} // namespace

TEST(HttpFetch, SendsTheRequestAsItStandsAndJoinsAReplyThatComesInPieces)
{
    // The 100 ms gap makes the reply arrive in separate receives, and the server's close ends the
    // exchange long before the 2000 ms time-out.
    LoopbackServer server({{0ms, "HTTP/1.0 200 OK\r\n\r\n<body>1"}, {100ms, "2</body>"}}, false);
    ASSERT_NE(server.Port(), 0);
    const net::FetchResult result = net::HttpFetch("127.0.0.1", server.Port(), kRequest, 2000, 65536);
    EXPECT_EQ(result.status, net::FetchStatus::Done);
    EXPECT_EQ(result.reply, "HTTP/1.0 200 OK\r\n\r\n<body>12</body>");
    EXPECT_EQ(server.Request(), kRequest);
}

TEST(HttpFetch, ASilentServerEndsAtTheTimeOutAndAPartReplyKeepsWhatCame)
{
    {
        LoopbackServer silent({}, true);
        const Clock::time_point start = Clock::now();
        const net::FetchResult result = net::HttpFetch("127.0.0.1", silent.Port(), kRequest, 400, 65536);
        EXPECT_EQ(result.status, net::FetchStatus::ReplyTimeout);
        // The lower bound shows that the call really waited, with 10 ms of slack under the
        // time-out.
        EXPECT_GE(MsSince(start), 390);
        EXPECT_LT(MsSince(start), 2000);
    }
    // One piece and then silence: the time-out ends this exchange too, but since bytes came first
    // the status is Done.
    LoopbackServer stalled({{0ms, "<body>7"}}, true);
    const net::FetchResult result = net::HttpFetch("127.0.0.1", stalled.Port(), kRequest, 400, 65536);
    EXPECT_EQ(result.status, net::FetchStatus::Done);
    EXPECT_EQ(result.reply, "<body>7");
}

TEST(HttpFetch, TheReplyIsCutAtItsCap)
{
    LoopbackServer server({{0ms, std::string(200000, 'x')}}, false);
    const net::FetchResult result = net::HttpFetch("127.0.0.1", server.Port(), kRequest, 2000, 65536);
    EXPECT_EQ(result.status, net::FetchStatus::Done);
    // 65536 is 64 receives of 1023 bytes and 64 bytes more, so the exact size shows that a last
    // full receive does not overshoot the cap.
    EXPECT_EQ(result.reply.size(), 65536u);
}

TEST(HttpFetch, ARefusedConnectionSendsNothingAndAnUnknownHostFailsWithinTheTimeOut)
{
    const Clock::time_point start = Clock::now();
    net::FetchResult refused = net::HttpFetch("127.0.0.1", UnusedPort(), kRequest, 2000, 65536);
    EXPECT_EQ(refused.status, net::FetchStatus::ConnectFailed);
    EXPECT_EQ(refused.code, ECONNREFUSED);
    EXPECT_LT(MsSince(start), 1500);

    const Clock::time_point lookup = Clock::now();
    // The .invalid domain is reserved and never resolves. Whether the resolver says so at once or
    // outlasts 1500 ms, the status is LookupFailed; the bound below adds a second of slack.
    net::FetchResult unknown = net::HttpFetch("no-such-host.invalid", 80, kRequest, 1500, 65536);
    EXPECT_EQ(unknown.status, net::FetchStatus::LookupFailed);
    EXPECT_LT(MsSince(lookup), 2500);
    EXPECT_TRUE(unknown.reply.empty());
}

TEST(HttpFetch, SplitHostPortReadsHostAndPort)
{
    struct Case
    {
        const char* address;
        bool ok;
        const char* host;
        int port;
    };
    // The port rows sit on both sides of the range 1 to 65535. In rows that must fail, host and
    // port are not compared.
    const Case cases[] = {
        {"updates.example.org", true, "updates.example.org", 80},
        {"127.0.0.1:8080", true, "127.0.0.1", 8080},
        {"host:65535", true, "host", 65535},
        {"host:0", false, "host", 80},
        {"host:65536", false, "host", 80},
        {"host:", false, "host", 80},
        {"host:8o", false, "host", 80},
        {":80", false, "", 80},
        {"", false, "", 80},
        {"bad host", false, "bad host", 80},
    };
    for (const Case& c : cases) {
        std::string host;
        int port = 0;
        EXPECT_EQ(net::SplitHostPort(c.address, 80, host, port), c.ok) << c.address;
        if (c.ok) {
            EXPECT_EQ(host, c.host) << c.address;
            EXPECT_EQ(port, c.port) << c.address;
        }
    }
}
