// The command-line parser on any bytes, as the platform may hand them over,
// split into arguments at zero bytes. Checked against properties that hold for
// every command line: the parts put together give the text again, the switch
// reads the same whatever its letter case and whatever follows it, text put
// before the switch only lengthens the search text, and options put before the
// arguments change nothing but the options.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/Text.h"
#include "fuzz/FuzzCheck.h"
#include "lookup/CommandLine.h"

using namespace tarvelo;

namespace {

void requireSameSwitch(const CommandLineLookup& a, const CommandLineLookup& b) {
    REQUIRE(a.SwitchText == b.SwitchText);
    REQUIRE(a.method == b.method);
    REQUIRE(a.hidden == b.hidden);
}

constexpr OptionSpec kOptions[] = {{"--flag", false}, {"--value", true}};

// Options: without known options every argument is lookup text; a known flag put
// before the arguments is read as one more option and changes nothing else.
void checkOptions(const std::vector<const char*>& argv) {
    const int argc = static_cast<int>(argv.size());
    REQUIRE(readProgramArguments(argc, argv.data(), {}).lookupText == argumentText(argc, argv.data()));

    const ProgramArguments arguments = readProgramArguments(argc, argv.data(), kOptions);
    std::size_t taken = 0;
    for (const GivenOption& given : arguments.options) {
        REQUIRE(given.name == "--flag" || given.name == "--value");
        REQUIRE(isValidUtf8(given.value));
        if (given.name == "--flag") REQUIRE(given.value.empty());
        taken += 1;
    }
    REQUIRE(taken <= argv.size() - 1);
    REQUIRE(isValidUtf8(arguments.lookupText));
    if (argc < 2 || !std::string_view(argv[1]).starts_with("--")) {
        REQUIRE(arguments.options.empty());
        REQUIRE(arguments.lookupText == argumentText(argc, argv.data()));
    }

    std::vector<const char*> flagged{argv[0], "--flag"};
    flagged.insert(flagged.end(), argv.begin() + 1, argv.end());
    const ProgramArguments more =
        readProgramArguments(static_cast<int>(flagged.size()), flagged.data(), kOptions);
    REQUIRE(more.options.size() == arguments.options.size() + 1);
    REQUIRE(more.options[0].name == "--flag");
    REQUIRE(more.lookupText == arguments.lookupText);
    REQUIRE(more.missingValue == arguments.missingValue);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts{"tarvelo"};
    std::string joined;
    std::string current;
    for (char c : bytes) {
        if (c == '\0') {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
        joined += c == '\0' ? ' ' : c;
    }
    parts.push_back(current);
    std::vector<const char*> argv;
    for (const std::string& p : parts) argv.push_back(p.c_str());

    // The arguments joined by single blanks, read as a file's text is: bytes
    // that are not UTF-8 are one character each, and a byte-order mark at the
    // start is dropped.
    const std::string text = argumentText(static_cast<int>(argv.size()), argv.data());
    REQUIRE(isValidUtf8(text));
    if (!isValidUtf8(joined)) REQUIRE(charCount(text) == joined.size());
    else if (joined.starts_with("\xEF\xBB\xBF")) REQUIRE(text == joined.substr(3));
    else REQUIRE(text == joined);

    checkOptions(argv);

    const CommandLineLookup lookup = parseCommandLine(text);
    REQUIRE(lookup.empty == text.empty());
    REQUIRE(lookup.hidden == lookup.SwitchText.starts_with("/H"));
    REQUIRE(text.starts_with(lookup.SearchText));
    REQUIRE(lookup.SearchText.find('/') == std::string::npos);
    if (lookup.SwitchText.empty()) {
        // No slash: the whole text is searched for.
        REQUIRE(lookup.SearchText == text);
        REQUIRE(lookup.method == 0 && !lookup.hidden);
        return 0;
    }

    // The switch: the first slash and at most two characters after it, upper-cased.
    const std::string tail = text.substr(lookup.SearchText.size());
    REQUIRE(tail.starts_with('/'));
    const std::size_t switchChars = charCount(lookup.SwitchText);
    REQUIRE(switchChars == std::min<std::size_t>(3, charCount(tail)));
    REQUIRE(toUpperUtf8(lookup.SwitchText) == lookup.SwitchText);
    const std::u32string chars = toU32(lookup.SwitchText);
    const bool digit = chars.size() == 3 && chars[2] >= U'0' && chars[2] <= U'9';
    REQUIRE(lookup.method == (digit ? static_cast<int>(chars[2] - U'0') : 0));

    // Written in upper case already, the switch reads the same.
    const std::string rest = tail.substr(midChars(tail, 0, switchChars).size());
    requireSameSwitch(parseCommandLine(lookup.SearchText + lookup.SwitchText + rest), lookup);
    // What follows a whole switch does not change it.
    if (switchChars == 3) requireSameSwitch(parseCommandLine(text + "/x9 tail"), lookup);
    // Text without a slash put before the command line only lengthens the search text.
    const CommandLineLookup longer = parseCommandLine("DL " + text);
    requireSameSwitch(longer, lookup);
    REQUIRE(longer.SearchText == "DL " + lookup.SearchText);
    return 0;
}
