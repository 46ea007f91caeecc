// The command-line parser on any bytes, as the platform may hand them over,
// split into arguments at zero bytes. Checked against properties that hold for
// every command line: the parts put together give the text again, the switch
// reads the same whatever its letter case and whatever follows it, text put
// before the switch only lengthens the search text, and options put before or
// after the arguments change nothing but the options.
#include <algorithm>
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

constexpr OptionSpec kOptions[] = {{"--flag", false}, {"--value", true}, {"--first", false, true}};

ProgramArguments read(const std::vector<const char*>& argv) {
    return readProgramArguments(static_cast<int>(argv.size()), argv.data(), kOptions);
}

// Options: without known options every argument is lookup text; a known flag put
// before or after the arguments is read as one more option and changes nothing
// else; a first-only option counts only as the first argument.
void checkOptions(const std::vector<const char*>& argv) {
    const int argc = static_cast<int>(argv.size());
    REQUIRE(readProgramArguments(argc, argv.data(), {}).lookupText == argumentText(argc, argv.data()));

    const ProgramArguments arguments = read(argv);
    for (const GivenOption& given : arguments.options) {
        REQUIRE(given.name == "--flag" || given.name == "--value" || given.name == "--first");
        REQUIRE(isValidUtf8(given.value));
        if (given.name != "--value") REQUIRE(given.value.empty());
        if (given.name == "--first") REQUIRE(&given == &arguments.options.front());
    }
    REQUIRE(arguments.given("--first") == (argc > 1 && std::string_view(argv[1]) == "--first"));
    REQUIRE(arguments.options.size() <= argv.size() - 1);
    REQUIRE(isValidUtf8(arguments.lookupText));
    const bool dashes = std::any_of(argv.begin() + 1, argv.end(),
                                    [](const char* a) { return std::string_view(a).starts_with("--"); });
    if (!dashes) {
        REQUIRE(arguments.options.empty());
        REQUIRE(arguments.lookupText == argumentText(argc, argv.data()));
    }

    std::vector<const char*> before{argv[0], "--flag"};
    before.insert(before.end(), argv.begin() + 1, argv.end());
    const ProgramArguments more = read(before);
    REQUIRE(more.options.size() == arguments.options.size() + 1 - (arguments.given("--first") ? 1 : 0));
    REQUIRE(more.options[0].name == "--flag");
    REQUIRE(more.missingValue == arguments.missingValue);
    if (!arguments.given("--first")) REQUIRE(more.lookupText == arguments.lookupText);

    // After the last argument; one that waits for a value would take the flag.
    if (!arguments.missingValue.empty()) return;
    std::vector<const char*> after = argv;
    after.push_back("--flag");
    const ProgramArguments later = read(after);
    REQUIRE(later.options.size() == arguments.options.size() + 1);
    REQUIRE(later.options.back().name == "--flag");
    REQUIRE(later.lookupText == arguments.lookupText);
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
