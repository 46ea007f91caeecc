/*
 * Talks to the rotator daemon over one TCP connection, with every wait bounded by a deadline.
 * request connects on demand, then exchange writes the command and reads into received_ until
 * takeReply yields a whole answer. turn, position and stop are each built from one or more
 * requests that share a single deadline. The socket, the receive buffer and the cached azimuth
 * range are state shared across calls; disconnect clears all three together, so the range is read
 * again after each new connection. The connection is kept after a non-zero "RPRT" refusal, because
 * the stream is still in step, but it is dropped after any other failure.
 */
#include "rotator/RotatorClient.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarvelo {

namespace {

using Clock = std::chrono::steady_clock;

// A rotator that reports no range is taken to turn once round from north.
constexpr AzimuthRange kFallbackRange{0, 360};

// The remaining time is rounded up. With 0.3 ms left, poll therefore waits 1 ms instead of
// returning at once; a deadline already past gives 0.
int millisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : int(left);
}

// Waits until the socket is ready for events; false at the deadline.
bool waitFor(int socket, short events, Clock::time_point deadline) {
    // An interrupted poll is retried with the time that is left then. Any other error is reported
    // like a timeout.
    for (;;) {
        pollfd entry{socket, events, 0};
        const int ready = ::poll(&entry, 1, millisecondsLeft(deadline));
        if (ready > 0) return true;
        if (ready == 0) return false;
        if (errno != EINTR) return false;
    }
}

// For example, 3000 ms gives "3 s" and 1500 ms gives "1500 ms".
std::string secondsText(std::chrono::milliseconds span) {
    const auto ms = span.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

// A tenths text ending in ".0" loses it, so "90.0" becomes "90°" while "90.5" stays "90.5°".
std::string degreesText(double degrees) {
    std::string text = tenthsText(degrees);
    if (text.ends_with(".0")) text.erase(text.size() - 2);
    return text + "\u00B0";
}

}  // namespace

RotatorClient::RotatorClient(RotatorEndpoint endpoint, RotatorTimeouts timeouts)
    : endpoint_(std::move(endpoint)), timeouts_(timeouts) {}

RotatorClient::~RotatorClient() { disconnect(); }

Failure RotatorClient::failureOf(std::string_view cause) const {
    return {kDeviceIoError, "Rotator " + endpointText(endpoint_) + ": " + std::string(cause)};
}

// Dropping received_ discards half-read bytes of the old stream. Resetting range_ makes the next
// turn ask the daemon for its range again.
void RotatorClient::disconnect() {
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    received_.clear();
    range_.reset();
}

// Connecting uses the earlier of the caller's deadline and the connect timeout. With 4000 ms for
// the request and 3000 ms for connecting, the connection must be made within 3 s.
Failure RotatorClient::connectTo(Clock::time_point deadline) {
    disconnect();
    const auto connectDeadline = std::min(deadline, Clock::now() + timeouts_.connect);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    const std::string port = std::to_string(endpoint_.port);
    if (const int status = ::getaddrinfo(endpoint_.host.c_str(), port.c_str(), &hints, &addresses); status != 0)
        return failureOf(std::string("host not found (") + ::gai_strerror(status) + ")");
    std::string cause;
    // Resolved addresses are tried in order, and the loop stops once socket_ holds a connected
    // socket.
    for (const addrinfo* a = addresses; a && socket_ < 0; a = a->ai_next) {
        // The socket is non-blocking, so connect returns EINPROGRESS and the wait for it can be
        // bounded by poll.
        const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0) {
            cause = std::strerror(errno);
            continue;
        }
        int error = 0;
        if (::connect(s, a->ai_addr, a->ai_addrlen) != 0) {
            error = errno;
            if (error == EINPROGRESS) {
                if (!waitFor(s, POLLOUT, connectDeadline)) {
                    error = ETIMEDOUT;
                } else {
                    socklen_t length = sizeof error;
                    // Once the socket is writable, SO_ERROR holds the outcome of the pending
                    // connect; 0 means it succeeded.
                    if (::getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
                }
            }
        }
        if (error != 0) {
            ::close(s);
            // The first address's cause is the one worth telling, unless time ran out.
            if (cause.empty() || error == ETIMEDOUT)
                cause = error == ETIMEDOUT ? "no connection within " + secondsText(timeouts_.connect)
                                           : std::string("no connection (") + std::strerror(error) + ")";
            // Once the connect deadline has passed, the remaining addresses are not tried.
            if (millisecondsLeft(connectDeadline) == 0) break;
            continue;
        }
        // TCP_NODELAY sends each short command at once instead of holding it back to merge with
        // later writes.
        const int on = 1;
        ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        socket_ = s;
    }
    ::freeaddrinfo(addresses);
    return socket_ >= 0 ? Failure() : failureOf(cause.empty() ? "no connection" : cause);
}

// Sends the whole command, resuming after partial sends, then reads until takeReply finds a
// complete answer. nothingReceived stays true until a byte arrives, which lets request recognise a
// kept connection that died.
RotatorClient::Reply RotatorClient::exchange(std::string_view command, Clock::time_point deadline,
                                             bool& nothingReceived) {
    nothingReceived = true;
    std::string_view rest = command;
    while (!rest.empty()) {
        if (!waitFor(socket_, POLLOUT, deadline))
            return {failureOf("no answer within " + secondsText(timeouts_.request)), false, {}};
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // signal.
        const ssize_t sent = ::send(socket_, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return {failureOf(std::string("connection lost (") + std::strerror(errno) + ")"), false, {}};
        }
        rest.remove_prefix(std::size_t(sent));
    }
    for (;;) {
        // Bytes already buffered are parsed before waiting again, so an answer that is already
        // complete needs no further read.
        if (auto answer = takeReply(received_)) {
            if (answer->code != 0)
                return {
                    failureOf("the daemon refused the command: RPRT " + std::to_string(answer->code) +
                              " (" + hamlibErrorText(answer->code) + ")"),
                    true, *answer};
            return {{}, false, *answer};
        }
        // A buffer that grows past kMaxReplyBytes without yielding an answer is taken as a peer
        // that does not speak the protocol.
        if (received_.size() > kMaxReplyBytes)
            return {failureOf("the answer is not the rotator daemon's protocol"), false, {}};
        if (!waitFor(socket_, POLLIN, deadline))
            return {failureOf("no answer within " + secondsText(timeouts_.request)), false, {}};
        char bytes[4096];
        const ssize_t got = ::recv(socket_, bytes, sizeof bytes, 0);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return {failureOf(std::string("connection lost (") + std::strerror(errno) + ")"), false, {}};
        }
        // A zero-byte read means the daemon closed its end.
        if (got == 0) return {failureOf("the daemon closed the connection"), false, {}};
        nothingReceived = false;
        received_.append(bytes, std::size_t(got));
    }
}

// Connects only when no socket is open; otherwise it reuses the connection left from an earlier
// request.
RotatorClient::Reply RotatorClient::request(std::string_view command, Clock::time_point deadline) {
    const bool reused = socket_ >= 0;
    if (!reused)
        if (Failure failure = connectTo(deadline)) return {std::move(failure), false, {}};
    bool nothingReceived = true;
    Reply reply = exchange(command, deadline, nothingReceived);
    // A kept connection the daemon has since dropped (restarted, say) fails at
    // once: connect again, once.
    if (reply.failure && !reply.refused && reused && nothingReceived && millisecondsLeft(deadline) > 0) {
        if (Failure failure = connectTo(deadline)) return {std::move(failure), false, {}};
        reply = exchange(command, deadline, nothingReceived);
    }
    // After a timeout or a broken answer the stream can no longer be trusted.
    if (reply.failure && !reply.refused) disconnect();
    return reply;
}

// A single deadline covers the range query, the position query and the set command, so the whole
// turn ends within the request timeout.
TurnOutcome RotatorClient::turn(double heading, double offset) {
    const auto deadline = Clock::now() + timeouts_.request;
    TurnOutcome outcome;
    if (!range_) {
        Reply state = request(kDumpStateCommand, deadline);
        if (state.failure && !state.refused) {
            outcome.failure = state.failure;
            return outcome;
        }
        // A refused or unparsable state answer yields no range, and the turn then uses the 0 to
        // 360 fallback.
        range_ = azimuthRangeOf(state.answer).value_or(kFallbackRange);
    }
    // Reconnecting forgets the range; this turn keeps the one it read.
    const AzimuthRange range = *range_;
    outcome.range = range;
    Reply now = request(kGetPositionCommand, deadline);
    if (now.failure && !now.refused) {
        outcome.failure = now.failure;
        return outcome;
    }
    // With no readable position, rotatorAzimuth chooses without knowing where the rotator stands.
    const std::optional<RotatorPosition> position = positionOf(now.answer);
    const auto azimuth = rotatorAzimuth(heading, offset, range,
                                        position ? std::optional<double>(position->azimuth) : std::nullopt);
    if (!azimuth) {
        // The message shows the heading normalized by normalizedBearing, next to the range in
        // whole or tenth degrees.
        outcome.failure = failureOf("heading " + degreesText(normalizedBearing(heading)) +
                                    " is outside the rotator's range (" + degreesText(range.minimum) +
                                    " to " + degreesText(range.maximum) + ")");
        return outcome;
    }
    outcome.azimuth = *azimuth;
    // The elevation stays where it is: most rotators have none, and an az-el one keeps its own.
    const Reply sent = request(setPositionCommand(*azimuth, position ? position->elevation : 0), deadline);
    outcome.failure = sent.failure;
    return outcome;
}

PositionOutcome RotatorClient::position() {
    PositionOutcome outcome;
    const Reply reply = request(kGetPositionCommand, Clock::now() + timeouts_.request);
    // Unlike turn, position treats a refused query as a failure, because reply.failure is set on
    // refusal too.
    if (reply.failure) {
        outcome.failure = reply.failure;
        return outcome;
    }
    if (const auto position = positionOf(reply.answer)) outcome.position = *position;
    else outcome.failure = failureOf("the daemon sent no position");
    return outcome;
}

Failure RotatorClient::stop() { return request(kStopCommand, Clock::now() + timeouts_.request).failure; }

}  // namespace tarvelo
