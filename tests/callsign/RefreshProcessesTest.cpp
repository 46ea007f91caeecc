// A refresh of the database among other processes: a line appended while it
// runs, a second refresh at the same time, and a refresh killed at each step.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "callsign/CallFiles.h"
#include "callsign/CountryFile.h"
#include "common/Files.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace tarvelo {
namespace {

constexpr const char* kOldCty = "Monaco: 14: 27: EU: 43.73: -7.40: -1.0: 3A:\r\n 3A;\r\n";
constexpr const char* kNewCty = "Fiji: 32: 56: OC: -17.78: -177.92: -12.0: 3D2:\r\n 3D2;\r\n";
constexpr const char* kOtherCty = "Netherlands: 14: 27: EU: 52.28: -5.47: -1.0: PA:\r\n PA,PB;\r\n";
constexpr const char* kOldCsv = "3A,Monaco,260,EU,14,27,43.73,-7.40,-1.0,3A;\r\n";
constexpr const char* kNewCsv = "3D2,Fiji,176,OC,32,56,-17.78,-177.92,-12.0,3D2;\r\n";
constexpr const char* kOldCountry = " CTY  3A                3A     14  MONACO \r\n";
constexpr const char* kUserLine = " 0000 XX1               XX     01  ADDED BY HAND ";

// The step the child stops at, and how: told to the parent, then paused or killed.
std::string gStep;
bool gKill = false;
test::Signal* gReached = nullptr;

void atStep(const std::string& step) {
    if (step != gStep) return;
    if (gKill) ::raise(SIGKILL);
    gReached->tell();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
}

class RefreshProcesses : public ::testing::Test {
protected:
    void SetUp() override {
        temp_.write("cty.dat", kOldCty);
        temp_.write("country.txt", kOldCountry);
        temp_.write("new.dat", kNewCty);
        temp_.write("other.dat", kOtherCty);
        gReached = &reached_;
    }
    void TearDown() override {
        setFileStepHookForTesting(nullptr);
        gReached = nullptr;
    }
    std::string path(const char* name) const { return temp_.path(name); }
    std::string read(const char* name) const { return temp_.read(name); }

    // A refresh from the named cty.dat in a child process, stopped at gStep.
    pid_t startRefresh(const char* from) const {
        const std::string source = path(from), country = path("country.txt"), cty = path("cty.dat");
        return test::startChild([=] {
            setFileStepHookForTesting(&atStep);
            return refreshCountryFiles(source, country, cty).failure.code;
        });
    }
    // A refresh from a release of cty.dat and cty.csv in a child process, stopped at gStep.
    pid_t startReleaseRefresh() const {
        const CountryFilePaths paths{path("country.txt"), path("cty.dat"), path("cty.csv")};
        return test::startChild([=] {
            setFileStepHookForTesting(&atStep);
            return refreshCountryFiles({"new cty.dat", kNewCty, "new cty.csv", std::string(kNewCsv)}, paths)
                .failure.code;
        });
    }
    // The lines made from cty.dat as the present cty.dat gives them.
    std::string ctyLinesNow() const {
        return countryFileText(ctyPrefixes(readCtyDat(read("cty.dat"))));
    }
    // The files of the folder other than those named.
    std::vector<std::string> leftOver() const {
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(temp_.root())) {
            const std::string name = entry.path().filename().string();
            if (name != "cty.dat" && name != "country.txt" && name != "cty.csv" && name != "new.dat" &&
                name != "other.dat")
                left.push_back(name);
        }
        return left;
    }

    test::TempFolder temp_;
    test::Signal reached_;
};

TEST_F(RefreshProcesses, ALineAppendedDuringARefreshIsKept) {
    gStep = "written country.txt";
    gKill = false;
    const pid_t refresh = startRefresh("new.dat");
    ASSERT_TRUE(reached_.wait());
    // The refresh has read the database and written its new copy: this append waits for it.
    const AppendResult appended = appendLine(path("country.txt"), kUserLine);
    EXPECT_TRUE(test::exitedWith(test::waitChild(refresh), 0));
    EXPECT_EQ(appended.status, AppendStatus::Appended);
    EXPECT_EQ(read("country.txt"),
              " CTY  3D2               3D2    32  FIJI \r\n" + std::string(kUserLine) + "\r\n");
}

TEST_F(RefreshProcesses, TwoRefreshesAtOnceLeaveFilesOfOneSource) {
    // The first stops between its two replacements while the second runs.
    gStep = "replaced country.txt";
    gKill = false;
    const pid_t first = startRefresh("new.dat");
    ASSERT_TRUE(reached_.wait());
    gStep.clear();
    const pid_t second = startRefresh("other.dat");
    EXPECT_TRUE(test::exitedWith(test::waitChild(first), 0));
    EXPECT_TRUE(test::exitedWith(test::waitChild(second), 0));
    EXPECT_EQ(read("cty.dat"), kOtherCty);
    EXPECT_EQ(read("country.txt"), ctyLinesNow());
}

TEST_F(RefreshProcesses, ARefreshKilledAtAnyStepLeavesBothFilesOldOrBothNew) {
    struct Case {
        const char* step;
        bool becomesNew;
    };
    const Case cases[] = {
        {"written country.txt", false},
        {"written cty.dat", false},
        {"journal", true},
        {"replaced country.txt", true},
        {"replaced cty.dat", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        temp_.write("cty.dat", kOldCty);
        temp_.write("country.txt", kOldCountry);
        gStep = c.step;
        gKill = true;
        EXPECT_TRUE(test::killedBy(test::waitChild(startRefresh("new.dat")), SIGKILL));

        // The next program to read the files sees one set, whole.
        const CallTexts files = readCallTexts(FileLocations(temp_.root().string()), false);
        EXPECT_EQ(files.failure.code, 0);
        EXPECT_EQ(read("cty.dat"), c.becomesNew ? kNewCty : kOldCty);
        EXPECT_EQ(read("country.txt"), ctyLinesNow());
        // The next writer clears what the killed one left.
        EXPECT_EQ(appendLine(path("country.txt"), kUserLine).status, AppendStatus::Appended);
        EXPECT_EQ(leftOver(), std::vector<std::string>{});
    }
}

// A release brings cty.csv too: the three files are one set under a kill.
TEST_F(RefreshProcesses, ARefreshFromAReleaseKilledAtAnyStepLeavesAllThreeOldOrAllNew) {
    struct Case {
        const char* step;
        bool becomesNew;
    };
    const Case cases[] = {
        {"written country.txt", false}, {"written cty.csv", false}, {"journal", true},
        {"replaced cty.dat", true},     {"replaced cty.csv", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        temp_.write("cty.dat", kOldCty);
        temp_.write("cty.csv", kOldCsv);
        temp_.write("country.txt", kOldCountry);
        gStep = c.step;
        gKill = true;
        EXPECT_TRUE(test::killedBy(test::waitChild(startReleaseRefresh()), SIGKILL));

        const CallTexts files = readCallTexts(FileLocations(temp_.root().string()), true);
        EXPECT_EQ(files.failure.code, 0) << files.failure.reason;
        EXPECT_EQ(read("cty.dat"), c.becomesNew ? kNewCty : kOldCty);
        EXPECT_EQ(read("cty.csv"), c.becomesNew ? kNewCsv : kOldCsv);
        EXPECT_EQ(read("country.txt"), ctyLinesNow());
        EXPECT_EQ(appendLine(path("country.txt"), kUserLine).status, AppendStatus::Appended);
        EXPECT_EQ(leftOver(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace tarvelo
