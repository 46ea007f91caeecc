// What a reading of tarvelo.ini does to the main window.
#include "main/IniApplication.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"

namespace tarvelo {
namespace {

using test::iniFile;

// Values in file order: method, clear next, text colour, back colour, font name,
// size, bold, use user font, editor, country search.
std::optional<IniReadResult> reading(const std::vector<std::string>& values, int lines) {
    // Always gives a filled optional, since the text is read even when it is too short; only the
    // first case's nullopt stands for a file that could not be read.
    return ReadIniSettings(iniFile(values, lines));
}

// The window's values before the reading, passed to every applyIniReading call; no case keeps its
// font name or size, but its editor survives when the editor line is not read.
const IniValues kCurrent{"Current Font", 9, 1, "current editor"};
// The font name, size and bold expected whenever the reading fails or applying stops early; the
// editor still comes from the reading, as "gedit" in the 21-line case and "" in the bad back
// colour case.
const IniValues kFallBack{"Courier New", 10, 1, "current editor"};

// what labels a failing case; read is nullopt for an unreadable file.
struct Case {
    const char* what;
    std::optional<IniReadResult> read;
    IniApplication expected;
};

// Packs the expected result in field order; an empty optional means that step leaves the window as
// it is, and country is a plain flag, false when not applied.
IniApplication steps(IniValues values, std::optional<SearchMethod> method, std::optional<bool> clearNext,
                     std::optional<int> text, std::optional<int> back, std::optional<OutputFont> font,
                     std::optional<bool> useUserFont, bool country) {
    return {std::move(values), method, clearNext, text, back, std::move(font), useUserFont, country};
}

TEST(IniApplication, StepsAndValuesOfAReading) {
    const Case cases[] = {
        {"a file that cannot be read", std::nullopt, steps(kFallBack, {}, {}, {}, {}, {}, {}, false)},
        {"all 23 lines",
         reading({"2", "0", "1", "14", "Lucida Console", "12", "0", "1", "gedit", "1"}, 23),
         steps({"Lucida Console", 12, 0, "gedit"}, SearchMethod::Partial, false, 1, 14,
               OutputFont{"Lucida Console", 12, false}, true, true)},
        {"19 lines leave the editor and the field",
         reading({"3", "1", "0", "15", "Lucida Console", "12", "1", "0"}, 19),
         steps({"Lucida Console", 12, 1, "current editor"}, SearchMethod::Any, true, 0, 15,
               OutputFont{"Lucida Console", 12, true}, false, false)},
        {"21 lines: what was read stays, then the font falls back",
         reading({"4", "0", "1", "14", "Lucida Console", "12", "0", "0", "gedit"}, 21),
         steps({"Courier New", 10, 1, "gedit"}, {}, {}, {}, {}, {}, {}, false)},
        {"a short file", reading({"4", "0", "1"}, 10), steps(kFallBack, {}, {}, {}, {}, {}, {}, false)},
        {"equal colours change nothing, the rest applies",
         reading({"1", "1", "15", "15", "Courier New", "10", "1", "1"}, 19),
         steps({"Courier New", 10, 1, "current editor"}, SearchMethod::Exact, true, {}, {},
               OutputFont{"Courier New", 10, true}, true, false)},
        {"a back colour outside the palette stops after the text colour",
         reading({"2", "0", "3", "20", "Lucida Console", "12", "0", "0", "", "1"}, 23),
         steps({"Courier New", 10, 1, ""}, SearchMethod::Partial, false, 3, {}, {}, {}, false)},
        {"a text colour outside the palette stops before it",
         reading({"2", "0", "-1", "3", "Lucida Console", "12", "0", "0"}, 19),
         steps(kFallBack, SearchMethod::Partial, false, {}, {}, {}, {}, false)},
        {"an empty name and size 0 take the defaults",
         reading({"1", "1", "0", "15", "", "0", "0", "1"}, 19),
         steps({"Courier New", 10, 0, "current editor"}, SearchMethod::Exact, true, 0, 15,
               OutputFont{"Courier New", 10, false}, true, false)},
        {"a negative size keeps the name but not the size",
         reading({"2", "1", "0", "15", "Lucida Console", "-4", "0", "0"}, 19),
         steps(kFallBack, SearchMethod::Partial, true, 0, 15, OutputFont{"Lucida Console", {}, false},
               {}, false)},
        {"a size above 512 too", reading({"2", "1", "0", "15", "Lucida Console", "513", "0", "0"}, 19),
         steps(kFallBack, SearchMethod::Partial, true, 0, 15, OutputFont{"Lucida Console", {}, false},
               {}, false)},
        {"size 512 is the largest that counts",
         reading({"2", "1", "0", "15", "Lucida Console", "512", "0", "0"}, 19),
         steps({"Lucida Console", 512, 0, "current editor"}, SearchMethod::Partial, true, 0, 15,
               OutputFont{"Lucida Console", 512, false}, false, false)},
        {"method 5 selects Call", reading({"5", "1", "0", "15", "Courier New", "10", "1", "1"}, 19),
         steps({"Courier New", 10, 1, "current editor"}, SearchMethod::Call, true, 0, 15,
               OutputFont{"Courier New", 10, true}, true, false)},
        {"method numbers outside 1 to 5 keep the selection",
         reading({"6", "1", "0", "15", "Courier New", "10", "1", "1"}, 19),
         steps({"Courier New", 10, 1, "current editor"}, {}, true, 0, 15,
               OutputFont{"Courier New", 10, true}, true, false)},
    };
    // Fields are compared one by one so that each mismatch names its case.
    for (const Case& c : cases) {
        const IniApplication a = applyIniReading(c.read, kCurrent);
        EXPECT_EQ(a.values, c.expected.values) << c.what;
        EXPECT_EQ(a.method, c.expected.method) << c.what;
        EXPECT_EQ(a.clearNext, c.expected.clearNext) << c.what;
        EXPECT_EQ(a.textColour, c.expected.textColour) << c.what;
        EXPECT_EQ(a.backColour, c.expected.backColour) << c.what;
        EXPECT_EQ(a.outputFont, c.expected.outputFont) << c.what;
        EXPECT_EQ(a.useUserFont, c.expected.useUserFont) << c.what;
        EXPECT_EQ(a.countrySearch, c.expected.countrySearch) << c.what;
    }
}

}  // namespace
}  // namespace tarvelo
