/*
 * Sends a ready-made request to an IPv4 host over TCP and returns the raw reply, without parsing
 * any of it. The socket never blocks; all waiting goes through one polling helper with a deadline,
 * and the name lookup has a timed wait of its own. The lookup, the connection, and the exchange of
 * request and reply each get the full time-out, so one call can last about three times as long as
 * the value given.
 */
#include "platform/net/HttpFetch.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace net {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPollStepMs = 50;

// The lookup runs on a thread of its own: getaddrinfo has no time-out, and a dead name server
// would otherwise hold the caller for as long as the resolver likes. The thread owns its half
// of the state, so a caller that gave up leaves nothing dangling.
struct Lookup
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool found = false;
    in_addr address{};
};

bool LookupIPv4(const std::string& host, int timeoutMs, in_addr& address)
{
    // A dotted address is parsed on the spot and needs neither the thread nor a name server.
    if (inet_pton(AF_INET, host.c_str(), &address) == 1)
        return true;
    auto state = std::make_shared<Lookup>();
    try {
        std::thread([state, host] {
            addrinfo hints{};
            hints.ai_family = AF_INET;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* list = nullptr;
            const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &list);
            // Locked only after the lookup has returned. Held during it, the lock would keep the
            // caller from waking at its time-out.
            std::lock_guard lock(state->mutex);
            if (rc == 0 && list && list->ai_addr && list->ai_addrlen >= sizeof(sockaddr_in)) {
                state->address = reinterpret_cast<const sockaddr_in*>(list->ai_addr)->sin_addr;
                state->found = true;
            }
            if (list)
                freeaddrinfo(list);
            // Set for a failed lookup too, so that the caller learns of it at once and does not
            // wait out its time.
            state->finished = true;
            state->done.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    std::unique_lock lock(state->mutex);
    // The predicate covers a result that arrived before the wait began, as well as wake-ups
    // without cause.
    if (!state->done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return state->finished; }))
        return false;
    address = state->address;
    return state->found;
}

int MsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Never negative, because poll takes a negative time-out as waiting for ever.
    return left < 0 ? 0 : static_cast<int>(left);
}

// Polls in short steps until the socket is ready for the events, the deadline passes (0) or
// the poll fails (-1, errno set).
int WaitFor(int socket, short events, Clock::time_point deadline)
{
    for (;;) {
        const int left = MsLeft(deadline);
        if (left <= 0)
            return 0;
        pollfd entry{socket, events, 0};
        // The time left is worked out anew each round, so interruptions and short steps do not
        // stretch the deadline. A positive answer can also mean an error or a hang-up on the
        // socket, which the caller finds in its next call.
        const int rc = poll(&entry, 1, left < kPollStepMs ? left : kPollStepMs);
        if (rc < 0 && errno == EINTR)
            continue;
        if (rc < 0)
            return -1;
        if (rc > 0)
            return 1;
    }
}

// Closes the descriptor on every way out of the fetch. Copying is barred because two owners would
// close the same number twice.
class Socket
{
public:
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

bool SplitHostPort(const std::string& address, int defaultPort, std::string& host, int& port)
{
    const size_t colon = address.rfind(':');
    // Without a colon the position is npos and the whole text becomes the host. "box:8080" splits
    // into "box" and 8080. Both outputs may already be changed when the answer is false.
    host = address.substr(0, colon);
    port = defaultPort;
    if (colon != std::string::npos) {
        const std::string digits = address.substr(colon + 1);
        // Five digits at most keep the value far from overflowing; the range check below then
        // refuses numbers such as 70000.
        if (digits.empty() || digits.size() > 5)
            return false;
        int value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535)
            return false;
        port = value;
    }
    return !host.empty() && host.find_first_of(" \t\r\n") == std::string::npos;
}

// Makes a single read and appends what it got, up to 1023 bytes. 0 means the other side closed, -1
// an error with errno left for the caller.
long ReceiveText(int socket, std::string& text)
{
    char buffer[1023];
    const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
    if (got > 0)
        text.append(buffer, static_cast<size_t>(got));
    return got < 0 ? -1 : static_cast<long>(got);
}

FetchResult HttpFetch(const std::string& host, int port, const std::string& request, int timeoutMs,
                      size_t maxReply)
{
    FetchResult result;
    // Drops any partial reply, so a failed result carries only its status and code.
    auto fail = [&result](FetchStatus status, int code) {
        result.status = status;
        result.code = code;
        result.reply.clear();
        return result;
    };
    if (host.empty() || port < 1 || port > 65535)
        return fail(FetchStatus::BadAddress, 0);
    // Non-blocking from the start, so connect returns at once and the time-out can be enforced by
    // polling.
    Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.fd() < 0)
        return fail(FetchStatus::SocketFailed, errno);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    if (!LookupIPv4(host, timeoutMs, target.sin_addr))
        return fail(FetchStatus::LookupFailed, 0);

    if (connect(socket.fd(), reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0 && errno != EINPROGRESS)
        return fail(FetchStatus::ConnectFailed, errno);
    const int ready = WaitFor(socket.fd(), POLLOUT, Clock::now() + std::chrono::milliseconds(timeoutMs));
    if (ready < 0)
        return fail(FetchStatus::ConnectPoll, errno);
    if (ready == 0)
        return fail(FetchStatus::ConnectTimeout, 0);
    // Writable only says the attempt settled; whether it connected is the socket's error.
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return fail(FetchStatus::ConnectFailed, errno);
    if (error != 0)
        return fail(FetchStatus::ConnectFailed, error);

    // One deadline for sending and receiving together, started only once the connection stands; a
    // slow send leaves less time for the reply.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (size_t sent = 0; sent < request.size();) {
        // The kernel may accept only part of the request, so the loop resumes from the bytes
        // already sent. The flag turns writing to a closed connection into an error code where a
        // signal would end the process.
        const ssize_t n = send(socket.fd(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const int writable = WaitFor(socket.fd(), POLLOUT, deadline);
            if (writable > 0)
                continue;
            // A passed deadline sets no errno, so the time-out code is supplied here.
            return fail(FetchStatus::SendFailed, writable < 0 ? errno : ETIMEDOUT);
        }
        return fail(FetchStatus::SendFailed, errno);
    }

    // The reply may come in pieces: read on till the server closes, the cap or the time-out.
    bool any = false;
    while (result.reply.size() < maxReply) {
        const int readable = WaitFor(socket.fd(), POLLIN, deadline);
        if (readable < 0)
            return any ? result : fail(FetchStatus::ReplyPoll, errno);
        // Once something has arrived, running out of time is no failure: a server that keeps the
        // connection open still yields the reply received so far.
        if (readable == 0)
            return any ? result : fail(FetchStatus::ReplyTimeout, 0);
        const long got = ReceiveText(socket.fd(), result.reply);
        if (got == 0)
            break;
        if (got < 0) {
            // Readiness can prove false or the read be interrupted; both go back to waiting under
            // the same deadline.
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                continue;
            break;
        }
        any = true;
    }
    // The last read can overshoot the cap: with a cap of 1500, two full reads give 2046 bytes,
    // which are cut back to 1500.
    if (result.reply.size() > maxReply)
        result.reply.resize(maxReply);
    return result;
}

} // namespace net
