#pragma once
// A client of the rotator daemon over TCP, with every step bounded in time: it
// connects within 3 s and finishes each request within 4 s, so any failure is
// known within 5 s. Blocking: the command line calls it directly, the windows
// from a worker thread (RotatorLink). Plain C++ over POSIX sockets.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "common/Failure.h"
#include "rotator/RotatorRange.h"
#include "rotator/RotatorSettings.h"
#include "rotator/RotctlProtocol.h"

namespace tarvelo {

struct RotatorTimeouts {
    std::chrono::milliseconds connect{3000};
    std::chrono::milliseconds request{4000};  // a whole request, connecting included
};

// A failure (kDeviceIoError) names the daemon's host and port and the cause;
// none on success.
struct PositionOutcome {
    Failure failure;
    RotatorPosition position;  // as the rotator reads it
};
struct TurnOutcome {
    Failure failure;
    double azimuth = 0;  // what was sent, in the rotator's range
    AzimuthRange range;  // the rotator's range the azimuth was chosen in
};

class RotatorClient {
public:
    explicit RotatorClient(RotatorEndpoint endpoint, RotatorTimeouts timeouts = {});
    ~RotatorClient();
    RotatorClient(const RotatorClient&) = delete;
    RotatorClient& operator=(const RotatorClient&) = delete;

    const RotatorEndpoint& endpoint() const { return endpoint_; }

    // Sends the rotator to a true heading (offset as in rotatorAzimuth): reads
    // its range (once per connection) and position, and sends the azimuth in
    // range nearest to where it stands. Succeeds once the daemon accepted the
    // command; the rotator may still be moving.
    TurnOutcome turn(double heading, double offset);
    PositionOutcome position();
    // No failure on success.
    Failure stop();

private:
    using Clock = std::chrono::steady_clock;
    struct Reply {
        Failure failure;
        bool refused = false;  // the daemon answered with a non-zero "RPRT"
        RotctlReply answer;
    };
    // One command and its whole answer; a daemon's non-zero "RPRT" is a failure.
    Reply request(std::string_view command, Clock::time_point deadline);
    Reply exchange(std::string_view command, Clock::time_point deadline, bool& nothingReceived);
    Failure connectTo(Clock::time_point deadline);
    void disconnect();
    Failure failureOf(std::string_view cause) const;

    RotatorEndpoint endpoint_;
    RotatorTimeouts timeouts_;
    int socket_ = -1;
    std::string received_;
    std::optional<AzimuthRange> range_;
};

}  // namespace tarvelo
