// --call: which arguments ask for it, and the answer when no call follows.
#include "lookup/CallCommand.h"
#include "lookup/ProgramOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvelo {
namespace {

// arguments is taken by value, so the program name can be put in front as argv[0] without touching
// the caller's list. The arguments are then read the way the program reads them and turned into a
// CallOption.
CallOption option(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "tarvelo");
    return callOption(readProgramArguments(static_cast<int>(arguments.size()), arguments.data()));
}

TEST(CallOption, TheCallIsTheNextArgumentOrFollowsTheEqualsSign) {
    struct Case {
        std::vector<const char*> arguments;
        bool given;
        bool hasCall;
        const char* call;
    };
    // "--call=" names an empty call and so has one, while "--call" with nothing after it has none.
    // "--caller" does not match "--call", and a plain lookup text asks for no call.
    const Case cases[] = {
        {{"--call", "KH6/K1ABC"}, true, true, "KH6/K1ABC"},
        {{"--call=VP2E/K1ABC/P"}, true, true, "VP2E/K1ABC/P"},
        {{"--call="}, true, true, ""},
        {{"--call"}, true, false, ""},
        {{"PA", "--call", "DL1ABC"}, true, true, "DL1ABC"},
        {{"--caller", "DL1ABC"}, false, false, ""},
        {{"PA", "/H1"}, false, false, ""},
        {{"--call", "\xC4"}, true, true, "\xC3\x84"},  // decoded like the program's files
    };
    for (const Case& c : cases) {
        const CallOption got = option(c.arguments);
        EXPECT_EQ(got.given, c.given) << c.arguments[0];
        EXPECT_EQ(got.hasCall, c.hasCall) << c.arguments[0];
        EXPECT_EQ(got.call, c.call) << c.arguments[0];
    }
}

TEST(CallLookup, WithoutACallTheAnswerIsAUsageError) {
    // The folder does not exist. With no call after the option, the answer is the usage error with
    // exit status 2.
    const HiddenAnswer answer = callLookup(option({"--call"}), FileLocations("/nonexistent"));
    EXPECT_EQ(answer.exitStatus, 2);
    EXPECT_EQ(answer.clipboardText, "--call not found!");
    ASSERT_EQ(answer.messages.size(), 1u);
    EXPECT_EQ(answer.messages[0].title, "--call needs a call sign");
    EXPECT_EQ(answer.messages[0].text, "usage: tarvelo --call CALL");
}

TEST(CallLookup, AMissingCountryFileIsAFileError) {
    // With a call given, the lookup needs the country file, and a folder that does not exist makes
    // that a database error.
    const HiddenAnswer answer = callLookup(option({"--call", "DL1ABC"}), FileLocations("/nonexistent"));
    EXPECT_EQ(answer.exitStatus, kLookupDatabaseError);
    EXPECT_EQ(answer.clipboardText, "--call not found!");
    ASSERT_EQ(answer.messages.size(), 1u);
    EXPECT_EQ(answer.messages[0].title, "Error nr: 53");
}

}  // namespace
}  // namespace tarvelo

namespace tarvelo {
namespace {

TEST(CallOption, JsonAndTheBatchAreForPrograms) {
    const struct {
        std::vector<const char*> arguments;
        const char* call;
        bool json;
        bool forPrograms;
    } cases[] = {
        {{"--call", "-", "--json"}, "-", true, true},
        {{"--json", "--call", "DL1ABC"}, "DL1ABC", true, true},
        {{"--call", "-"}, "-", false, true},
        {{"--call", "DL1ABC"}, "DL1ABC", false, false},
        {{"--call", "--json"}, "--json", false, false},  // an option's value is the next argument, whatever it is
    };
    // "-" as the call, or --json, makes the answer one for programs. The last case shows --json
    // taken as the call's value, so json and forPrograms both stay false.
    for (const auto& c : cases) {
        const CallOption got = option(c.arguments);
        EXPECT_EQ(got.call, c.call) << c.arguments[0];
        EXPECT_EQ(got.json, c.json) << c.arguments[0];
        EXPECT_EQ(got.forPrograms(), c.forPrograms) << c.arguments[0];
    }
}

}  // namespace
}  // namespace tarvelo
