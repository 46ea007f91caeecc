// Splitting the command line into search text, switch and method.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lookup/CommandLine.h"

namespace tarvelo {
namespace {

// The switch starts at the first slash and takes at most three characters, upper-cased; the search
// text is everything before it. A digit after H or X sets the method, and only H sets hidden:
// "/x2" gives method 2, shown, "/H12" is cut to "/H1", and "/M /H1" gives switch "/M " with method
// 0. Lengths count characters, so "/é2" keeps its three and "ß" stays, since its upper case would
// be longer.
TEST(CommandLine, SearchTextSwitchAndMethod) {
    struct Case {
        const char* text;
        const char* switchText;
        const char* searchText;
        int method;
        bool hidden;
    };
    const Case cases[] = {
        {"PA /H1", "/H1", "PA ", 1, true},  // the blank stays in the search text
        {"pa /h1", "/H1", "pa ", 1, true},  // switch upper-cased, search text not
        {"PA /H4", "/H4", "PA ", 4, true},
        {"PA /x2", "/X2", "PA ", 2, false},
        {"PA", "", "PA", 0, false},
        {"/H2", "/H2", "", 2, true},
        {"VP2/M /H1", "/M ", "VP2", 0, false},  // the first slash decides
        {"PA /H1 /X2", "/H1", "PA ", 1, true},
        {"PA /H12", "/H1", "PA ", 1, true},
        {"PA /H", "/H", "PA ", 0, true},
        {"PA /HX", "/HX", "PA ", 0, true},
        {"PA / H1", "/ H", "PA ", 0, false},
        {"PA /", "/", "PA ", 0, false},
        {"/", "/", "", 0, false},
        {"   ", "", "   ", 0, false},
        {"ÅL /h3", "/H3", "ÅL ", 3, true},
        {"DL /é2", "/É2", "DL ", 2, false},  // characters, not bytes
        {"DL /ß", "/ß", "DL ", 0, false},    // upper case keeps the length
    };
    for (const Case& c : cases) {
        const CommandLineLookup lookup = parseCommandLine(c.text);
        // Any non-empty text, even blanks only or a lone slash, counts as a request.
        EXPECT_FALSE(lookup.empty) << c.text;
        EXPECT_EQ(lookup.SwitchText, c.switchText) << c.text;
        EXPECT_EQ(lookup.SearchText, c.searchText) << c.text;
        EXPECT_EQ(lookup.method, c.method) << c.text;
        EXPECT_EQ(lookup.hidden, c.hidden) << c.text;
    }
}

TEST(CommandLine, EmptyTextAsksForNothing) {
    const CommandLineLookup lookup = parseCommandLine("");
    EXPECT_TRUE(lookup.empty);
    EXPECT_FALSE(lookup.hidden);
    EXPECT_EQ(lookup.SwitchText, "");
}

// "/H4" parses as method 4 above, yet only 1 to 3 map to a search method; other digits give none.
TEST(CommandLine, OnlyDigitsOneToThreeChooseAMethod) {
    EXPECT_EQ(switchMethod(1), SearchMethod::Exact);
    EXPECT_EQ(switchMethod(2), SearchMethod::Partial);
    EXPECT_EQ(switchMethod(3), SearchMethod::Any);
    for (int m : {0, 4, 5, 9}) EXPECT_EQ(switchMethod(m), std::nullopt) << m;
}

// The arguments after the program name are joined with one blank each, so an empty argument still
// leaves its blank: "" and "x" give " x".
TEST(CommandLine, ArgumentsJoinedBySingleBlanks) {
    struct Case {
        std::vector<const char*> argv;
        const char* text;
    };
    const Case cases[] = {
        {{"tarvelo", "PA", "/H1"}, "PA /H1"},
        {{"tarvelo", "PA /H1"}, "PA /H1"},
        {{"tarvelo"}, ""},
        {{"tarvelo", "", "x"}, " x"},
        {{"tarvelo", "\xC5L", "/H1"}, "ÅL /H1"},  // not UTF-8: read as Windows-1252
        {{"tarvelo", "ÅL"}, "ÅL"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(argumentText(static_cast<int>(c.argv.size()), c.argv.data()), c.text);
    }
}

// Options as a program could know them; the program's own list is its own.
constexpr OptionSpec kOptions[] = {{"--version", false, true}, {"--call", true}};

// --call takes its value from the next argument or from after the equals sign, wherever it stands.
// --version counts only as the first argument and takes no value, so "--version=2" and a later
// --version stay in the lookup text. A --call at the end with no value is named in missingValue
// and adds no option. Unknown options and "--" go into the lookup text unchanged.
TEST(ProgramArguments, OptionsAnywhereAndTheRestIsTheLookupText) {
    struct Case {
        std::vector<const char*> argv;
        std::vector<std::pair<std::string, std::string>> options;
        const char* lookupText;
        const char* missingValue;
    };
    const Case cases[] = {
        {{"tarvelo", "PA", "/H1"}, {}, "PA /H1", ""},
        {{"tarvelo"}, {}, "", ""},
        {{"tarvelo", "--version"}, {{"--version", ""}}, "", ""},
        {{"tarvelo", "--call", "PA1ABC"}, {{"--call", "PA1ABC"}}, "", ""},
        {{"tarvelo", "--call=PA1ABC", "PA", "/H1"}, {{"--call", "PA1ABC"}}, "PA /H1", ""},
        {{"tarvelo", "--version", "--call", "DL", "PA"},
         {{"--version", ""}, {"--call", "DL"}},
         "PA",
         ""},
        {{"tarvelo", "--call", "--version"},
         {{"--call", "--version"}},
         "",
         ""},  // the next argument is the value
        {{"tarvelo", "--call"}, {}, "", "--call"},
        // After the lookup text too, and between its parts; the rest keeps its order.
        {{"tarvelo", "PA", "/H1", "--call", "DL"}, {{"--call", "DL"}}, "PA /H1", ""},
        {{"tarvelo", "PA", "--call=DL", "/H1"}, {{"--call", "DL"}}, "PA /H1", ""},
        {{"tarvelo", "PA", "/H1", "--call"}, {}, "PA /H1", "--call"},
        // A first-only option anywhere else, and an unknown one, are searched for
        // as they always were.
        {{"tarvelo", "PA", "--version"}, {}, "PA --version", ""},
        {{"tarvelo", "--call", "DL", "--version"}, {{"--call", "DL"}}, "--version", ""},
        {{"tarvelo", "--colour", "PA", "/H1"}, {}, "--colour PA /H1", ""},
        {{"tarvelo", "--version=2", "PA"}, {}, "--version=2 PA", ""},
        {{"tarvelo", "--", "PA"}, {}, "-- PA", ""},
        {{"tarvelo", "--version", "\xC5L", "/H1"}, {{"--version", ""}}, "ÅL /H1", ""},  // Windows-1252
        {{"tarvelo", "--call=\xC5L"}, {{"--call", "ÅL"}}, "", ""},
    };
    for (const Case& c : cases) {
        const ProgramArguments arguments =
            readProgramArguments(static_cast<int>(c.argv.size()), c.argv.data(), kOptions);
        std::vector<std::pair<std::string, std::string>> options;
        for (const GivenOption& given : arguments.options) options.emplace_back(given.name, given.value);
        // The failure message shows the first argument after the program name, or nothing when
        // there is none.
        const std::string shown = c.argv.size() > 1 ? c.argv[1] : "";
        EXPECT_EQ(options, c.options) << shown;
        EXPECT_EQ(arguments.lookupText, c.lookupText) << shown;
        EXPECT_EQ(arguments.missingValue, c.missingValue) << shown;
    }
}

// With an empty option list nothing is taken out, so the lookup text equals argumentText of the
// same arguments.
TEST(ProgramArguments, WithoutKnownOptionsEverythingIsTheLookupText) {
    const std::vector<const char*> argv{"tarvelo", "--version", "PA", "/H1"};
    const ProgramArguments arguments = readProgramArguments(4, argv.data(), {});
    EXPECT_TRUE(arguments.options.empty());
    EXPECT_EQ(arguments.lookupText, argumentText(4, argv.data()));
}

// A repeated option keeps the value given last; option() gives nullopt for an option that was not
// given.
TEST(ProgramArguments, TheLastValueGivenCounts) {
    const std::vector<const char*> argv{"tarvelo", "--call", "DL", "--call=PA"};
    const ProgramArguments arguments = readProgramArguments(4, argv.data(), kOptions);
    EXPECT_EQ(arguments.option("--call"), std::optional<std::string>("PA"));
    EXPECT_EQ(arguments.option("--version"), std::nullopt);
}

}  // namespace
}  // namespace tarvelo
