// The one order in which the launcher and the window program look at the
// arguments for an answer without a window.
#include "lookup/NoWindowRequest.h"

#include <gtest/gtest.h>

#include <vector>

#include "lookup/ProgramOptions.h"

namespace tarvelo {
namespace {

// Puts a program name in front, as argv holds it, so each case lists only the user's arguments.
NoWindowRequest requestOf(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "tarvelo");
    return noWindowRequest(readProgramArguments(static_cast<int>(arguments.size()), arguments.data()));
}

TEST(NoWindowRequest, HelpThenCallThenTurnThenUpdateThenTheHiddenLookup) {
    struct Case {
        std::vector<const char*> arguments;
        NoWindowAnswer answer;
    };
    // The cases fix the precedence: --help or --version first, then --call, then the turning
    // options --turn, --long-path and --rotator, then --update-cty, and last a /H switch in the
    // search text; with none of these, or with another switch such as /C1, the window opens.
    const Case cases[] = {
        {{}, NoWindowAnswer::None},
        {{"PA"}, NoWindowAnswer::None},
        {{"PA", "/C1"}, NoWindowAnswer::None},
        {{"--help"}, NoWindowAnswer::ProgramOption},
        {{"--version", "PA", "/H1"}, NoWindowAnswer::ProgramOption},
        {{"--help", "--call", "DL1ABC"}, NoWindowAnswer::ProgramOption},
        {{"--call", "DL1ABC"}, NoWindowAnswer::Call},
        {{"--call"}, NoWindowAnswer::Call},  // answered with its usage message
        {{"PA", "/H1", "--call", "DL1ABC"}, NoWindowAnswer::Call},
        {{"--turn", "JO20", "--call", "DL1ABC"}, NoWindowAnswer::Call},
        {{"--turn", "JO20"}, NoWindowAnswer::Turn},
        {{"--long-path"}, NoWindowAnswer::Turn},  // answered with its usage message
        {{"--rotator", "localhost:4533"}, NoWindowAnswer::Turn},
        {{"PA", "/H1", "--turn", "JO20"}, NoWindowAnswer::Turn},
        {{"--update-cty"}, NoWindowAnswer::UpdateCty},
        {{"--update-cty", "PA", "/H1"}, NoWindowAnswer::UpdateCty},  // its text is the address
        {{"--turn", "JO20", "--update-cty"}, NoWindowAnswer::Turn},
        {{"--call", "DL1ABC", "--update-cty"}, NoWindowAnswer::Call},
        {{"--help", "--update-cty"}, NoWindowAnswer::ProgramOption},
        {{"PA", "/H1"}, NoWindowAnswer::HiddenLookup},
        {{"pa/h2"}, NoWindowAnswer::HiddenLookup},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Joins the arguments into one text so that a failing case names itself.
        for (const char* a : c.arguments) shown += std::string(a) + " ";
        EXPECT_EQ(requestOf(c.arguments).answer, c.answer) << shown;
    }
}

TEST(NoWindowRequest, CarriesWhatItsAnswerNeeds) {
    const NoWindowRequest help = requestOf({"--help"});
    EXPECT_NE(help.optionText.find("--call"), std::string::npos);
    EXPECT_EQ(requestOf({"--version"}).optionText.substr(0, 8), "Tarvelo ");

    // The call may follow --call after an equals sign, and --json is carried along as a flag.
    const NoWindowRequest call = requestOf({"--call=KH6/K1ABC", "--json"});
    EXPECT_EQ(call.call.call, "KH6/K1ABC");
    EXPECT_TRUE(call.call.json);

    // The two arguments are joined with a blank into one search text, which keeps its lower case
    // and trailing blank; the switch is upper-cased, and its digit becomes the method.
    const NoWindowRequest lookup = requestOf({"pa", "/h2"});
    EXPECT_EQ(lookup.lookup.SearchText, "pa ");
    EXPECT_EQ(lookup.lookup.SwitchText, "/H2");
    EXPECT_EQ(lookup.lookup.method, 2);
}

}  // namespace
}  // namespace tarvelo
