// The client against Hamlib's real rotctld (dummy rotator) and against fakes
// for what a real daemon will not do on request.
#include "rotator/RotatorClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "tests/support/Rotctld.h"

namespace tarvelo {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::FakeRotctld;
using test::RealRotctld;

// Every test talks to a daemon on the IPv4 loopback address.
RotatorEndpoint loopback(int port) { return {"127.0.0.1", port}; }

// Reads the position until it is near azimuth; the last reading. Bounded.
double waitUntilNear(RotatorClient& client, double azimuth, std::chrono::milliseconds limit = 4s) {
    // A deadline, not a count of tries, bounds the wait, so slow position reads cannot stretch it.
    const auto until = Clock::now() + limit;
    // The result stays NaN only if the deadline passes before the first read.
    double reading = NAN;
    while (Clock::now() < until) {
        const PositionOutcome now = client.position();
        // Each failed read is reported, but polling continues so that a last reading is still
        // returned.
        EXPECT_EQ(now.failure.reason, "");
        reading = now.position.azimuth;
        // Within 0.6 degrees counts as arrived, the same margin the tests then assert.
        if (std::fabs(reading - azimuth) < 0.6) break;
        std::this_thread::sleep_for(100ms);
    }
    return reading;
}

TEST(RotatorClientReal, TurnsAndReadsBack) {
    RealRotctld daemon;
    RotatorClient client(loopback(daemon.port()));
    // The second argument is a correction added to the heading: zero here, and 180 in the folding
    // test below.
    const TurnOutcome turn = client.turn(4.2, 0);
    ASSERT_EQ(turn.failure.reason, "");
    EXPECT_DOUBLE_EQ(turn.azimuth, 4.2);
    EXPECT_DOUBLE_EQ(turn.range.minimum, -180);  // read from the daemon
    EXPECT_DOUBLE_EQ(turn.range.maximum, 450);
    EXPECT_NEAR(waitUntilNear(client, 4.2), 4.2, 0.6);
}

TEST(RotatorClientReal, FoldsIntoTheRangeTheShorterWay) {
    RealRotctld daemon;
    RotatorClient client(loopback(daemon.port()));
    // From 0 the dummy reaches 357 as -3: three degrees, not 357.
    const TurnOutcome west = client.turn(357, 0);
    ASSERT_EQ(west.failure.reason, "");
    EXPECT_DOUBLE_EQ(west.azimuth, -3);
    EXPECT_NEAR(waitUntilNear(client, -3), -3, 0.6);
    // From -3, north-north-east is 3 (not 363), and a correction of 180 sends south as 360.
    const TurnOutcome east = client.turn(3, 0);
    ASSERT_EQ(east.failure.reason, "");
    EXPECT_DOUBLE_EQ(east.azimuth, 3);
    // 180 plus the correction of 180 is 360, which comes back as 0, the nearer of the two from
    // about 3.
    const TurnOutcome south = client.turn(180, 180);
    ASSERT_EQ(south.failure.reason, "");
    EXPECT_DOUBLE_EQ(south.azimuth, 0);
}

TEST(RotatorClientReal, StopHoldsTheRotatorWhereItIs) {
    RealRotctld daemon;
    RotatorClient client(loopback(daemon.port()));
    ASSERT_EQ(client.turn(90, 0).failure.reason, "");
    // The pause lets the dummy start moving before the stop, so a stop can be told apart from
    // never turning.
    std::this_thread::sleep_for(600ms);
    ASSERT_EQ(client.stop().reason, "");
    // This reading is the reference; the reading after a second pause must match it to within 0.05
    // degrees.
    const double stopped = client.position().position.azimuth;
    std::this_thread::sleep_for(600ms);
    const PositionOutcome later = client.position();
    ASSERT_EQ(later.failure.reason, "");
    EXPECT_NEAR(later.position.azimuth, stopped, 0.05);
    EXPECT_LT(later.position.azimuth, 20);  // far from 90: it did stop
    EXPECT_GT(later.position.azimuth, 0);   // and it had started
}

TEST(RotatorClientReal, ADaemonThatWentAwayAndCameBackIsFoundAgain) {
    auto daemon = std::make_unique<RealRotctld>();
    const int port = daemon->port();
    RotatorClient client(loopback(port));
    ASSERT_EQ(client.position().failure.reason, "");
    // Destroying the daemon closes its port, so the next request meets a refused connection.
    daemon.reset();
    const PositionOutcome gone = client.position();
    EXPECT_EQ(gone.failure.reason,
              "Rotator 127.0.0.1:" + std::to_string(port) + ": no connection (Connection refused)");
    EXPECT_EQ(gone.failure.code, kDeviceIoError);
    // A new daemon on the same port: the same client object must connect again without being
    // recreated.
    daemon = std::make_unique<RealRotctld>("/dev/null", port);
    EXPECT_EQ(client.position().failure.reason, "");
}

TEST(RotatorClientFailures, NoDaemonIsToldAtOnceWithHostPortAndCause) {
    const int port = test::freeLoopbackPort();
    RotatorClient client(loopback(port));
    const auto start = Clock::now();
    const TurnOutcome turn = client.turn(90, 0);
    // A refused connection on loopback is answered at once, so one second is ample; a client that
    // waited for a timeout would fail here.
    EXPECT_LT(Clock::now() - start, 1s);
    EXPECT_EQ(turn.failure.reason,
              "Rotator 127.0.0.1:" + std::to_string(port) + ": no connection (Connection refused)");
    // The next try asks again rather than keeping an old answer.
    EXPECT_EQ(client.position().failure.reason, turn.failure.reason);
}

TEST(RotatorClientFailures, AnUnknownHostIsNamed) {
    // Names under .invalid never resolve, so the lookup fails without any server. The 5 s bound
    // keeps a slow resolver from stalling the test.
    RotatorClient client({"no-such-host.invalid", 4533});
    const auto start = Clock::now();
    const PositionOutcome outcome = client.position();
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_TRUE(outcome.failure.reason.starts_with("Rotator no-such-host.invalid:4533: host not found"))
        << outcome.failure.reason;
}

TEST(RotatorClientFailures, ADaemonThatRefusesTheCommandIsQuoted) {
    // The fake answers each line it receives with the returned text, or not at all for nullopt.
    // Its range and position answers succeed, so only the turn command fails.
    FakeRotctld daemon([](const std::string& line) -> std::optional<std::string> {
        if (line == "+\\dump_state") return "dump_state:\nMinimum Azimuth: 0.0\nMaximum Azimuth: 360.0\nRPRT 0\n";
        if (line == "+p") return "get_pos:\nAzimuth: 10.0\nElevation: 0.0\nRPRT 0\n";
        // Any other line, the set-position command among them, is refused with RPRT -9.
        return "set_pos: x\nRPRT -9\n";
    });
    RotatorClient client(loopback(daemon.port()));
    const TurnOutcome turn = client.turn(45, 0);
    EXPECT_EQ(turn.failure.reason,
              "Rotator 127.0.0.1:" + std::to_string(daemon.port()) +
                  ": the daemon refused the command: RPRT -9 (command rejected by the rotator)");
    // A refusal leaves the connection in order: the next request uses it.
    EXPECT_EQ(client.position().failure.reason, "");
}

TEST(RotatorClientFailures, AHeadingOutsideTheRangeIsNotSent) {
    FakeRotctld daemon([](const std::string& line) -> std::optional<std::string> {
        if (line == "+\\dump_state") return "dump_state:\nMinimum Azimuth: 0.0\nMaximum Azimuth: 180.0\nRPRT 0\n";
        if (line == "+p") return "get_pos:\nAzimuth: 10.0\nElevation: 5.0\nRPRT 0\n";
        return "set_pos:\nRPRT 0\n";
    });
    RotatorClient client(loopback(daemon.port()));
    // With a range of 0 to 180, 270 is refused before any set command goes out. The recorded lines
    // hold one range query, a position read for each turn, and a set command for 90 only.
    const TurnOutcome west = client.turn(270, 0);
    EXPECT_EQ(west.failure.reason,
              "Rotator 127.0.0.1:" + std::to_string(daemon.port()) +
                  ": heading 270\u00B0 is outside the rotator's range (0\u00B0 to 180\u00B0)");
    ASSERT_EQ(client.turn(90, 0).failure.reason, "");
    // The range was asked once; the elevation is kept.
    EXPECT_EQ(daemon.lines(), (std::vector<std::string>{"+\\dump_state", "+p", "+p", "+P 90.0 5.0"}));
}

TEST(RotatorClientFailures, ADaemonThatStallsTimesOutWithinFiveSeconds) {
    // Returning nullopt leaves every request unanswered, so only the client's own timeout can end
    // the turn.
    FakeRotctld daemon([](const std::string&) { return std::nullopt; });
    RotatorClient client(loopback(daemon.port()));
    const auto start = Clock::now();
    const TurnOutcome turn = client.turn(45, 0);
    const auto took = Clock::now() - start;
    EXPECT_EQ(turn.failure.reason,
              "Rotator 127.0.0.1:" + std::to_string(daemon.port()) + ": no answer within 4 s");
    // The lower bound shows that the client waited the full 4 s it reports, to within 100 ms,
    // rather than giving up early.
    EXPECT_GE(took, 3900ms);
    EXPECT_LT(took, 5s);
}

TEST(RotatorClientFailures, AnAnswerThatNeverEndsIsNoDaemon) {
    // Each reply is kMaxReplyBytes plus 4096 bytes of x with no line end, so the client must stop
    // at its byte limit instead of reading on.
    FakeRotctld daemon([](const std::string&) { return std::string(kMaxReplyBytes + 4096, 'x'); });
    RotatorClient client(loopback(daemon.port()));
    const auto start = Clock::now();
    const PositionOutcome outcome = client.position();
    // Two seconds is well inside the 4 s reply timeout, so the refusal must come from the byte
    // limit and not from waiting.
    EXPECT_LT(Clock::now() - start, 2s);
    EXPECT_EQ(outcome.failure.reason, "Rotator 127.0.0.1:" + std::to_string(daemon.port()) +
                                          ": the answer is not the rotator daemon's protocol");
}

}  // namespace
}  // namespace tarvelo
