#pragma once

// One plain HTTP exchange over a TCP socket, without any HTTP library: the request is sent as it
// stands and the raw reply comes back. Every step is bounded: the name lookup and the connection
// by the time-out, the reply by the time-out and a byte cap. Nothing is retried.
#include <cstddef>
#include <string>

namespace net {

// Where an exchange stopped. Each failure carries the system's error code in FetchResult::code.
enum class FetchStatus {
    Done,          // the reply was read (till the server closed, the cap, or the time-out)
    BadAddress,    // "host[:port]" could not be read
    SocketFailed,  // socket()
    LookupFailed,  // the host name has no IPv4 address, or the lookup outlasted the time-out
    ConnectFailed, // refused or failed (immediately or once the connection settled)
    ConnectPoll,   // waiting for the connection failed
    ConnectTimeout,
    SendFailed,
    ReplyPoll,     // waiting for the reply failed
    ReplyTimeout,  // nothing came back within the time-out
};

struct FetchResult
{
    FetchStatus status = FetchStatus::Done;
    int code = 0;
    std::string reply;
};

// "host" or "host:port" (port 1 to 65535, 80 when none). False for an empty host or a bad port.
bool SplitHostPort(const std::string& address, int defaultPort, std::string& host, int& port);

// One receive of at most 1023 bytes appended to text: the count received, 0 when the peer
// closed the connection, -1 on an error or when nothing is waiting (errno tells which).
long ReceiveText(int socket, std::string& text);

// Connects to the host (its first IPv4 address) and port, sends the request and reads the reply
// until the server closes the connection, maxReply bytes have come, or the time-out (counted
// from the send) ends; a reply whose first bytes came before the time-out is Done with what
// arrived. The lookup and the connection each have the time-out too, so a call never takes much
// longer than three time-outs; a lookup that is still running when its time is up is left to
// finish on its own.
FetchResult HttpFetch(const std::string& host, int port, const std::string& request, int timeoutMs,
                      size_t maxReply);

} // namespace net
