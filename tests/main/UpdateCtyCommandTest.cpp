// tarvelo --update-cty [URL]: the arguments and the answer's wording and status.
#include <gtest/gtest.h>

#include <vector>

#include "lookup/NoWindowRequest.h"
#include "lookup/ProgramOptions.h"
#include "main/UpdateCtyCommand.h"

namespace tarvelo {
namespace {

// Same argv-like helper as in the turn tests: prepends "tarvelo" and parses.
ProgramArguments arguments(std::vector<const char*> given) {
    given.insert(given.begin(), "tarvelo");
    return readProgramArguments(static_cast<int>(given.size()), given.data());
}

TEST(UpdateCtyCommand, TheUrlIsTheFolderOfBothFiles) {
    struct Case {
        std::vector<const char*> arguments;
        const char* cty;  // nullptr: the stored addresses
        const char* problem;
    };
    const Case cases[] = {
        {{"--update-cty"}, nullptr, ""},
        {{"--update-cty", "http://127.0.0.1:18081/files/"}, "http://127.0.0.1:18081/files/cty.dat", ""},
        {{"http://127.0.0.1:18081", "--update-cty"}, "http://127.0.0.1:18081/cty.dat", ""},
        {{"--update-cty", "file:///tmp"}, nullptr, "\"file:///tmp\" is no http or https address"},
        {{"--update-cty", "ftp://example.org/"}, nullptr, "is no http or https address"},
        {{"--update-cty", "http://a.example/", "http://b.example/"}, nullptr, "--update-cty takes one URL"},
    };
    for (const Case& c : cases) {
        const ProgramArguments given = arguments(c.arguments);
        EXPECT_EQ(noWindowRequest(given).answer, NoWindowAnswer::UpdateCty);
        const UpdateCtyRequest request = updateCtyRequest(given);
        // The expected problem is matched as a substring, and "" matches anything. The next line
        // then requires the problem to be empty exactly when "" is expected.
        EXPECT_NE(request.usageProblem.find(c.problem), std::string::npos) << request.usageProblem;
        EXPECT_EQ(request.usageProblem.empty(), *c.problem == '\0');
        ASSERT_EQ(request.addresses.has_value(), c.cty != nullptr) << c.arguments.back();
        if (c.cty) {
            EXPECT_EQ(request.addresses->cty, c.cty);
        }
    }
    // A refused request exits 2 and prints nothing on output. Its error ends with the usage line.
    const UpdateCtyAnswer refused = usageAnswer(updateCtyRequest(arguments({"--update-cty", "file:///tmp"})));
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_TRUE(refused.output.empty());
    EXPECT_TRUE(refused.error.ends_with("\nusage: tarvelo --update-cty [URL]\n"));
}

// Replaced exits 0; Download, Damaged and Cancelled exit 1; Files exits 2. Only Replaced writes
// output, quoting both addresses and the refresh counts. Every other end writes the failure
// message and "Nothing was changed." to the error stream.
TEST(UpdateCtyCommand, OutputAndStatusFollowHowTheUpdateEnded) {
    const ReleaseAddresses addresses = releaseAddresses("http://h.example/x");
    struct Case {
        UpdateEnd end;
        int status;
    };
    for (const Case c : {Case{UpdateEnd::Replaced, 0}, Case{UpdateEnd::Download, 1}, Case{UpdateEnd::Damaged, 1},
                         Case{UpdateEnd::Cancelled, 1}, Case{UpdateEnd::Files, 2}}) {
        UpdateOutcome outcome{c.end, {}};
        if (c.end == UpdateEnd::Replaced) {
            outcome.refresh.ctyLines = 7;
            outcome.refresh.keptLines = 1;
        } else {
            // Only the message appears in the expected error; the number 57 beside it does not.
            outcome.refresh.failure = {57, "HTTP 404 Not Found for http://h.example/x/cty.csv"};
        }
        const UpdateCtyAnswer answer = updateCtyAnswer(addresses, outcome);
        EXPECT_EQ(answer.exitStatus, c.status);
        if (c.end == UpdateEnd::Replaced) {
            EXPECT_EQ(answer.output,
                      "Updated from http://h.example/x/cty.dat and http://h.example/x/cty.csv.\n"
                      "The database now holds the 7 prefixes of the new cty.dat and the 1 line you had added.\n");
            EXPECT_EQ(answer.error, "");
        } else {
            EXPECT_EQ(answer.output, "");
            EXPECT_EQ(answer.error, "HTTP 404 Not Found for http://h.example/x/cty.csv\nNothing was changed.\n");
        }
    }
}

}  // namespace
}  // namespace tarvelo
