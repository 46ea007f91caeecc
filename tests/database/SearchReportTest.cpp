// What a search reports: the messages it ends with and its result as shown.
#include "database/SearchReport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tarvelo {
namespace {

// The hint shown on the first Exact search that finds nothing; a CR separates its two sentences.
const Message kHint{
    "Nothing Found.\rTry again with the 'Compare', 'Partial' or 'All Match' search method...", "Find",
    MsgIcon::Information};
const Message kNothing{"Nothing Found", "Find", MsgIcon::Exclamation};
const Message kCut{"Sorry, a bit to many items found to display them all. Narrow down your search.",
                   "To many items found", MsgIcon::Exclamation};
const Message kMissing{"Error when opening database file.", "Error nr: 53", MsgIcon::Exclamation};
const Message kTooMany{"Sorry, a bit to many items found to display them all. Narrow down your search.",
                       "Error nr: 14", MsgIcon::Exclamation};

// Builds an outcome in which only the failure code, its reason, found and overCap are set; every
// other field keeps its default.
SearchOutcome outcome(int errorCode, bool found, bool overCap, std::string reason = {}) {
    SearchOutcome o;
    o.failure = {errorCode, std::move(reason)};
    o.found = found;
    o.overCap = overCap;
    return o;
}

// The hint value is state passed by reference: at 0 a fruitless Exact search shows kHint and moves
// it to 2, and it moves to 2 even when a switch suppresses the message. Per the table, a switch
// suppresses only the nothing-found messages, while a cut result, code 53 and code 14 are reported
// with or without it; Partial and Any searches leave the hint alone.
TEST(SearchMessages, ChosenByOutcomeMethodSwitchAndHint) {
    struct Case {
        const char* what;
        SearchOutcome outcome;
        SearchMethod method;
        bool switchGiven;
        std::int16_t hintBefore;
        std::vector<Message> messages;
        std::int16_t hintAfter;
    };
    const Case cases[] = {
        {"found", outcome(0, true, false), SearchMethod::Exact, false, 0, {}, 0},
        {"first fruitless Exact", outcome(0, false, false), SearchMethod::Exact, false, 0, {kHint}, 2},
        {"later fruitless Exact",
         outcome(0, false, false),
         SearchMethod::Exact,
         false,
         2,
         {kNothing},
         2},
        {"fruitless Partial leaves the hint",
         outcome(0, false, false),
         SearchMethod::Partial,
         false,
         0,
         {kNothing},
         0},
        {"a switch silences the hint but uses it up",
         outcome(0, false, false),
         SearchMethod::Exact,
         true,
         0,
         {},
         2},
        {"a switch silences nothing found", outcome(0, false, false), SearchMethod::Any, true, 2, {}, 2},
        {"a cut result", outcome(0, true, true), SearchMethod::Partial, false, 0, {kCut}, 0},
        {"a cut result also with a switch",
         outcome(0, true, true),
         SearchMethod::Exact,
         true,
         0,
         {kCut},
         0},
        {"a missing database alone",
         outcome(53, false, false),
         SearchMethod::Exact,
         false,
         0,
         {kMissing},
         0},
        {"a missing database also with a switch",
         outcome(53, false, false),
         SearchMethod::Exact,
         true,
         0,
         {kMissing},
         0},
        {"a result that cannot be held",
         outcome(14, true, true),
         SearchMethod::Partial,
         false,
         0,
         {kTooMany},
         0},
    };
    for (const Case& c : cases) {
        std::int16_t hint = c.hintBefore;
        EXPECT_EQ(searchMessages(c.outcome, c.method, c.switchGiven, hint), c.messages) << c.what;
        EXPECT_EQ(hint, c.hintAfter) << c.what;
    }
}

// A reason given with code 53 replaces the default text under the same title, while code 14 shows
// the text of kTooMany whatever reason it carries.
TEST(SearchMessages, AFailureMayBringItsOwnWords) {
    std::int16_t hint = 0;
    const std::vector<Message> expected{{"cty.dat is missing", "Error nr: 53", MsgIcon::Exclamation}};
    EXPECT_EQ(
        searchMessages(outcome(53, false, false, "cty.dat is missing"), SearchMethod::Call, false, hint),
        expected);
    // The failure to hold the result keeps its own text.
    EXPECT_EQ(searchMessages(outcome(14, true, true, "other"), SearchMethod::Call, false, hint)[0].text,
              kTooMany.text);
}

// kResultCap - 1 ASCII bytes plus two two-byte Å make kResultCap + 1 characters. An over-cap
// result is cut to kResultCap characters, which keeps one whole Å, and a result that is not over
// the cap is shown unchanged.
TEST(ShownResultText, CutToTheCapInCharacters) {
    SearchOutcome o;
    o.resultText = std::string(kResultCap - 1, 'x') + "ÅÅ";  // the cap falls inside no byte sequence
    o.overCap = true;
    EXPECT_EQ(shownResultText(o), std::string(kResultCap - 1, 'x') + "Å");
    o.resultText = "PA\r\n";
    o.overCap = false;
    EXPECT_EQ(shownResultText(o), "PA\r\n");
}

}  // namespace
}  // namespace tarvelo
