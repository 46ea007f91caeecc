/*
 * Checks the rotctld text protocol and the settings and motion helpers built on it. takeReply cuts
 * one complete answer from a receive buffer and leaves the rest there. positionOf and
 * azimuthRangeOf read fields from an answer, and hamlibErrorText names report codes.
 * setPositionCommand formats the set command, and RotatorSettings parses endpoint and correction
 * texts. MotionWatch tells a moving rotator from one that stays put.
 */
#include "rotator/RotctlProtocol.h"
#include "rotator/RotatorMotion.h"
#include "rotator/RotatorSettings.h"

#include <gtest/gtest.h>

#include <clocale>

namespace tarvelo {
namespace {

// The answer arrives in three pieces. takeReply gives nothing until the RPRT line has its line
// end, and "\r\n" counts as one.
TEST(RotctlProtocol, AnAnswerIsTakenOnlyWhenItsReportLineHasArrived) {
    std::string buffer = "get_pos:\nAzimuth: 90.000000\nElev";
    EXPECT_FALSE(takeReply(buffer));
    buffer += "ation: 45.5\nRPRT 0";
    EXPECT_FALSE(takeReply(buffer));  // the report line is not ended yet
    buffer += "\r\nset_pos: 1 2\n";
    const auto reply = takeReply(buffer);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, 0);
    const auto position = positionOf(*reply);
    ASSERT_TRUE(position);
    EXPECT_DOUBLE_EQ(position->azimuth, 90);
    EXPECT_DOUBLE_EQ(position->elevation, 45.5);
    EXPECT_EQ(buffer, "set_pos: 1 2\n");  // the next answer stays
}

// A known code gets its own text and an unknown one gets a generic text. The smallest int is
// written as -2147483647 - 1 because the literal 2147483648 does not fit an int, and it must print
// without overflow.
TEST(RotctlProtocol, FailureCodesAndRangesAreRead) {
    std::string refused = "set_pos: 500 0\nRPRT -1\n";
    const auto reply = takeReply(refused);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, -1);
    EXPECT_EQ(hamlibErrorText(reply->code), "invalid parameter");
    EXPECT_EQ(hamlibErrorText(-9), "command rejected by the rotator");
    EXPECT_EQ(hamlibErrorText(-99), "Hamlib error -99");
    EXPECT_EQ(hamlibErrorText(-2147483647 - 1), "Hamlib error -2147483648");

    // A dump_state answer carries other lines too, and only the minimum and maximum azimuth are
    // taken from it. positionOf finds no position in such an answer.
    std::string state =
        "dump_state:\nrotctld Protocol Ver: 1\nRotor Model: 1\nMinimum Azimuth: -180.000000\n"
        "Maximum Azimuth: 450.000000\nMinimum Elevation: 0.000000\nrot_type=AzEl\ndone\nRPRT 0\n";
    const auto dump = takeReply(state);
    ASSERT_TRUE(dump);
    const auto range = azimuthRangeOf(*dump);
    ASSERT_TRUE(range);
    EXPECT_DOUBLE_EQ(range->minimum, -180);
    EXPECT_DOUBLE_EQ(range->maximum, 450);
    EXPECT_FALSE(positionOf(*dump));

    // A report code of 0 does not make a position when the azimuth is not a number. The reply is
    // dereferenced directly because the buffer holds one whole answer.
    std::string garbled = "get_pos:\nAzimuth: north\nElevation: 0\nRPRT 0\n";
    EXPECT_FALSE(positionOf(*takeReply(garbled)));
}

// In a German numeric locale printf-style output would use a comma. The command must still use a
// point and one decimal, rounded: 67.26 becomes 67.3 and 12.04 becomes 12.0. If that locale is
// missing, setlocale returns null and nothing is reset afterwards.
TEST(RotctlProtocol, SetPositionIsWrittenWithAPointWhateverTheLocale) {
    const char* before = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(setPositionCommand(-5, 0), "+P -5.0 0.0\n");
    EXPECT_EQ(setPositionCommand(67.26, 12.04), "+P 67.3 12.0\n");
    if (before) std::setlocale(LC_NUMERIC, "C");
}

// Port 4533 is used when no port is given, and ports run from 1 to 65535. An IPv6 host takes a
// port only inside brackets, so a bare "::1" is all host. An empty host or port, blanks, an
// unclosed bracket or non-digits are refused.
TEST(RotatorSettings, EndpointTexts) {
    struct Case {
        const char* text;
        std::optional<std::pair<const char*, int>> endpoint;
    };
    const Case cases[] = {
        {"localhost:4533", std::pair{"localhost", 4533}},
        {"rotor.example.org", std::pair{"rotor.example.org", 4533}},
        {"192.168.1.20:4535", std::pair{"192.168.1.20", 4535}},
        {"[::1]:4537", std::pair{"::1", 4537}},
        {"::1", std::pair{"::1", 4533}},
        {"host:0", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:", std::nullopt},
        {":4533", std::nullopt},
        {"two words:4533", std::nullopt},
        {"[::1", std::nullopt},
        {"host:45x", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto endpoint = parseEndpoint(c.text);
        ASSERT_EQ(endpoint.has_value(), c.endpoint.has_value()) << c.text;
        if (!endpoint) continue;
        EXPECT_EQ(endpoint->host, c.endpoint->first) << c.text;
        EXPECT_EQ(endpoint->port, c.endpoint->second) << c.text;
    }
    // endpointText puts brackets back around an IPv6 host, and a default endpoint prints as
    // localhost:4533.
    EXPECT_EQ(endpointText({"::1", 4533}), "[::1]:4533");
    EXPECT_EQ(endpointText({}), "localhost:4533");
    // A correction of 180 is accepted and 181 refused, and a text that is not a number gives
    // nothing.
    EXPECT_EQ(parseOffset("180"), 180);
    EXPECT_EQ(parseOffset("-12.5"), -12.5);
    EXPECT_FALSE(parseOffset("181"));
    EXPECT_FALSE(parseOffset("south"));
}

// Readings that advance keep the state at Moving, and 59 against the 60 given counts as arrived.
// Readings that stay near 10 turn into NotMoving by 3 s after t0.
TEST(RotatorMotion, ARotatorThatKeepsItsReadingDoesNotMove) {
    using namespace std::chrono_literals;
    // A fixed point 100 s past the clock's epoch, so the test never depends on the real time.
    const auto t0 = MotionWatch::Clock::time_point{} + 100s;
    MotionWatch moving(60, t0);
    EXPECT_EQ(moving.feed(0, t0 + 1s), MotionWatch::State::Moving);
    EXPECT_EQ(moving.feed(6, t0 + 2s), MotionWatch::State::Moving);
    EXPECT_EQ(moving.feed(12, t0 + 6s), MotionWatch::State::Moving);
    EXPECT_EQ(moving.feed(59, t0 + 15s), MotionWatch::State::Arrived);

    MotionWatch stuck(60, t0);
    EXPECT_EQ(stuck.feed(10, t0 + 1s), MotionWatch::State::Moving);
    EXPECT_EQ(stuck.feed(10.1, t0 + 2s), MotionWatch::State::Moving);
    EXPECT_EQ(stuck.feed(10, t0 + 3s), MotionWatch::State::NotMoving);  // counted from the command
}

}  // namespace
}  // namespace tarvelo
