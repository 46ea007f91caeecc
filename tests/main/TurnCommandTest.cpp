// tarvelo --turn: the arguments, and the whole way from a target to Hamlib's
// real rotctld (dummy rotator), home read from locator.ini.
#include "main/TurnCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <vector>

#include "locator/Locator.h"
#include "lookup/ProgramOptions.h"
#include "rotator/RotatorRange.h"
#include "tests/support/Rotctld.h"
#include "tests/support/TempFolder.h"

namespace tarvelo {
namespace {

using namespace std::chrono_literals;

// Builds a TurnRequest the way the program would. It puts "tarvelo" in front so the vector looks
// like argv, parses it with readProgramArguments, then hands the result to turnRequest. The vector
// is taken by value, so the caller's list is left unchanged.
TurnRequest request(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "tarvelo");
    return turnRequest(readProgramArguments(static_cast<int>(arguments.size()), arguments.data()));
}

// Checks parsing alone, with no rotator and no files. Each row lists the arguments and what
// turnRequest must report: whether --turn appeared, the target, --long-path, the --rotator value,
// and the usage problem, where "" means none. For example, {"PA", "--turn", "JO22", "/H1"} still
// gives target JO22 but reports the stray words joined as "PA /H1".
TEST(TurnRequest, TheOptionsAndWhatIsMissing) {
    struct Case {
        std::vector<const char*> arguments;
        bool given;
        const char* target;
        bool longPath;
        const char* rotator;  // nullptr: none
        const char* problem;
    };
    const Case cases[] = {
        {{"--turn", "JO22"}, true, "JO22", false, nullptr, ""},
        {{"--turn=PA3ABC", "--long-path"}, true, "PA3ABC", true, nullptr, ""},
        {{"--rotator", "rotor:4535", "--turn", "W1AW/6"}, true, "W1AW/6", false, "rotor:4535", ""},
        {{"--turn"}, true, "", false, nullptr, "--turn needs a value"},
        {{"--turn", "JO22", "--rotator"}, true, "JO22", false, nullptr, "--rotator needs a value"},
        {{"--turn", ""}, true, "", false, nullptr, "--turn needs a locator or a call sign"},
        {{"--turn", "JO22", "FN31"}, true, "JO22", false, nullptr, "unexpected \"FN31\""},
        {{"PA", "/H1"}, false, "", false, nullptr, ""},
        {{"--long-path"}, true, "", true, nullptr, "--long-path and --rotator go with --turn"},
        {{"PA", "--turn", "JO22", "/H1"}, true, "JO22", false, nullptr, "unexpected \"PA /H1\""},
    };
    for (const Case& c : cases) {
        const TurnRequest got = request(c.arguments);
        EXPECT_EQ(got.given, c.given) << c.arguments[0];
        EXPECT_EQ(got.target, c.target) << c.arguments[0];
        // Rows without --turn compare only given and target. The other fields carry no expectation
        // for them.
        if (!c.given) continue;
        EXPECT_EQ(got.longPath, c.longPath) << c.arguments[0];
        // Checks first that the optional is present exactly when a value is expected. Its content
        // is compared only when both sides have one, so an empty optional is never dereferenced.
        EXPECT_EQ(got.rotator.has_value(), c.rotator != nullptr) << c.arguments[0];
        if (c.rotator && got.rotator) {
            EXPECT_EQ(*got.rotator, c.rotator);
        }
        EXPECT_EQ(got.usageProblem, c.problem) << c.arguments[0];
    }
}

// Each test gets its own rotctld with the dummy rotator and its own temporary folder. The folder
// holds locator.ini and the shipped cty.dat and country.txt. The settings point at that daemon.
class TurnCommand : public ::testing::Test {
protected:
    TurnCommand() {
        // The first line, JO22, is the home every heading below is computed from.
        // FailuresExitTwoWithTheReason later rewrites this file to test an empty first line.
        folder.write("locator.ini", "JO22\r\nKN00\r\n 0 \r\n\r\n");
        std::filesystem::copy_file(TARVELO_SHIPPED_DATA "/cty.dat", folder.path("cty.dat"));
        std::filesystem::copy_file(TARVELO_SHIPPED_DATA "/country.txt", folder.path("country.txt"));
        // The daemon listens on a loopback port it chose itself. Arguments without --rotator use
        // this endpoint, while the failure cases pass --rotator to reach a closed port instead.
        settings.endpoint = {"127.0.0.1", daemon.port()};
    }
    TurnAnswer turn(std::vector<const char*> arguments) {
        // Runs the whole command: parsing, reading the home and call files from the folder through
        // FileLocations, and sending to the rotator.
        return answerTurn(request(std::move(arguments)), FileLocations(folder.root().string()), settings);
    }
    // The rotator's reading once it is near azimuth (or the last one, after 4 s).
    double readingNear(double azimuth) {
        RotatorClient client(settings.endpoint);
        double reading = NAN;
        // Polls every 100 ms for at most 4 s and stops as soon as the reading is within 0.6° of
        // the target. If it never gets there, the last reading is returned, so EXPECT_NEAR reports
        // where the rotator actually stood.
        for (const auto until = std::chrono::steady_clock::now() + 4s; std::chrono::steady_clock::now() < until;
             std::this_thread::sleep_for(100ms)) {
            reading = client.position().position.azimuth;
            if (std::fabs(reading - azimuth) < 0.6) break;
        }
        return reading;
    }
    // Rounds a normalized bearing to a tenth of a degree, for example 12.34 to 12.3. This is the
    // precision the command's output shows through tenthsText.
    static double tenths(double degrees) { return std::round(normalizedBearing(degrees) * 10) / 10; }

    test::RealRotctld daemon;
    test::TempFolder folder;
    RotatorSettings settings;
};

TEST_F(TurnCommand, ShortPathToALocatorIsSentAndReachedBack) {
    // Nearly due north of home: the dummy rotator gets there in a second.
    const double heading = tenths(PathBetween("JO22", "JP32")->shortPath.azimuth);
    // Staying under 15° keeps the dummy's travel from 0 short enough to finish well inside
    // readingNear's 4 s.
    ASSERT_LT(heading, 15);
    const TurnAnswer answer = turn({"--turn", "JP32"});
    EXPECT_EQ(answer.error, "");
    EXPECT_EQ(answer.exitStatus, 0);
    // The port follows the colon and is not compared, since it differs on each run.
    EXPECT_TRUE(answer.output.starts_with(tenthsText(heading) + "\u00B0 short path to JP32: sent to 127.0.0.1:"))
        << answer.output;
    EXPECT_NEAR(readingNear(heading), heading, 0.6);
}

TEST_F(TurnCommand, LongPathGoesTheOtherWayRound) {
    // Nearly due south: the long path is nearly north, and near 360 it is sent
    // as the small azimuth the dummy reaches from 0.
    const Bearing shortPath = PathBetween("JO22", "JG12")->shortPath;
    const double heading = tenths(LongPath(shortPath).azimuth);
    // A long-path heading of 356.0 becomes -4.0 here. That signed value is what readingNear and
    // the 15° bound compare against.
    const double azimuth = heading > 180 ? heading - 360 : heading;
    ASSERT_LT(std::fabs(azimuth), 15);
    const TurnAnswer answer = turn({"--turn", "JG12", "--long-path"});
    ASSERT_EQ(answer.exitStatus, 0) << answer.error;
    EXPECT_NE(answer.output.find("long path to JG12"), std::string::npos) << answer.output;
    EXPECT_NEAR(readingNear(azimuth), azimuth, 0.6);
}

TEST_F(TurnCommand, ACallIsTurnedToItsCountry) {
    const TurnAnswer answer = turn({"--turn", "PA3ABC"});
    ASSERT_EQ(answer.exitStatus, 0) << answer.error;
    // A call sign is turned to its country. The output names the country's locator in parentheses,
    // and for PA3ABC that locator begins with JO2.
    EXPECT_NE(answer.output.find("short path to PA3ABC (JO2"), std::string::npos) << answer.output;
}

TEST_F(TurnCommand, FailuresExitTwoWithTheReason) {
    struct Case {
        std::vector<const char*> arguments;
        std::string error;
    };
    // A port nothing listens on, so the connection attempt is refused and the error text can be
    // compared exactly.
    const int closed = test::freeLoopbackPort();
    const std::string closedText = "127.0.0.1:" + std::to_string(closed);
    // Every case must exit 2, write nothing to output, and write exactly this error. A parse
    // failure also adds the usage line.
    const Case cases[] = {
        {{"--turn", "FN31", "--rotator", closedText.c_str()},
         "Rotator " + closedText + ": no connection (Connection refused)\n"},
        {{"--turn", "FN31", "--rotator", "host:port"}, "--rotator needs HOST:PORT, not \"host:port\"\n"},
        {{"--turn", "Q1ABC"}, "\"Q1ABC\" is neither a locator nor a known call sign\n"},
        // Mistyped locators that begin like a prefix: never a call's country.
        {{"--turn", "JO20AY"}, "\"JO20AY\" is no valid locator\n"},
        {{"--turn", "AA00AA1"}, "\"AA00AA1\" is no valid locator\n"},
        {{"--turn", "JO22"}, "\"JO22\" is at home (JO22): there is no heading to turn to\n"},
        {{"--turn"}, "--turn needs a value\nusage: tarvelo --turn TARGET [--long-path] [--rotator HOST:PORT]\n"},
    };
    for (const Case& c : cases) {
        const TurnAnswer answer = turn(c.arguments);
        EXPECT_EQ(answer.exitStatus, 2) << c.error;
        EXPECT_EQ(answer.error, c.error);
        EXPECT_EQ(answer.output, "");
    }
    folder.write("locator.ini", "\r\n");
    const TurnAnswer noHome = turn({"--turn", "FN31"});
    EXPECT_EQ(noHome.exitStatus, 2);
    EXPECT_TRUE(noHome.error.starts_with("no home locator: line 1 of ")) << noHome.error;

    // A call needs the call files; a locator does not.
    folder.write("locator.ini", "JO22\r\n");
    // Without cty.dat, a call target fails with the country-file message. The locator attempt
    // JO20AY still gets its own locator error, so such targets never reach the call files.
    std::filesystem::remove(folder.path("cty.dat"));
    const TurnAnswer noFiles = turn({"--turn", "PA3ABC"});
    EXPECT_EQ(noFiles.exitStatus, 2);
    EXPECT_EQ(noFiles.error, folder.path("cty.dat") + ": the country file is missing (error 53)\n");
    EXPECT_EQ(turn({"--turn", "JO20AY"}).error, "\"JO20AY\" is no valid locator\n");
}

}  // namespace
}  // namespace tarvelo
