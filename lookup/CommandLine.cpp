/*
 * Parses the program's command line. readProgramArguments takes the known "--" options and their
 * values out of argv. It joins what remains through argumentText into the lookup text, which
 * parseCommandLine splits at the first slash into search text and a switch. The switch is at most
 * three characters: "/H" marks a hidden lookup, and a third-character digit picks the method.
 * ProgramArguments::given and option answer whether an option was named and what its last value
 * was.
 */
#include "lookup/CommandLine.h"

#include <algorithm>

#include "common/Text.h"

namespace tarvelo {

CommandLineLookup parseCommandLine(std::string_view argumentText) {
    CommandLineLookup lookup;
    if (argumentText.empty()) return lookup;
    lookup.empty = false;
    lookup.SearchText = std::string(argumentText);
    // The first "/H" can never come before the first "/", so the first slash
    // alone decides the switch, whichever letter follows it. A slash byte never
    // occurs inside a multi-byte UTF-8 character.
    const std::size_t slash = argumentText.find('/');
    if (slash == std::string_view::npos) return lookup;
    // For example, "DL1ABC/h2x" gives switch "/H2", search "DL1ABC", method 2 and hidden true.
    lookup.SwitchText = toUpperUtf8(midChars(argumentText.substr(slash), 0, 3));
    lookup.SearchText = std::string(argumentText.substr(0, slash));
    const std::u32string switchChars = toU32(lookup.SwitchText);
    // A switch shorter than three characters, or one whose third character is not a digit, keeps
    // the default method.
    if (switchChars.size() == 3 && switchChars[2] >= U'0' && switchChars[2] <= U'9')
        lookup.method = static_cast<int>(switchChars[2] - U'0');
    lookup.hidden = lookup.SwitchText.starts_with("/H");
    return lookup;
}

std::optional<SearchMethod> switchMethod(int method) {
    switch (method) {
        case 1: return SearchMethod::Exact;
        case 2: return SearchMethod::Partial;
        case 3: return SearchMethod::Any;
        // Every other number, including 0, names no method.
        default: return std::nullopt;
    }
}

std::string argumentText(int argc, const char* const* argv) {
    std::string bytes;
    for (int i = 1; i < argc; ++i) {
        // Arguments are joined by single spaces, and argv[0] is skipped.
        if (i > 1) bytes += ' ';
        bytes += argv[i];
    }
    return decodeToUtf8(bytes);
}

bool ProgramArguments::given(std::string_view name) const {
    // A trailing option that lacked its value still counts as given, so a bare "--call" is seen
    // with no call after it.
    return missingValue == name || std::any_of(options.begin(), options.end(),
                                               [&](const GivenOption& o) { return o.name == name; });
}

std::optional<std::string> ProgramArguments::option(std::string_view name) const {
    std::optional<std::string> value;
    // When an option is repeated, its last value wins.
    for (const GivenOption& given : options)
        if (given.name == name) value = given.value;
    return value;
}

ProgramArguments readProgramArguments(int argc, const char* const* argv,
                                      std::span<const OptionSpec> known) {
    ProgramArguments arguments;
    // argv[0] stands before the rest, as the program's name does for argumentText.
    std::vector<const char*> lookup{argc > 0 ? argv[0] : ""};
    for (int next = 1; next < argc; ++next) {
        const std::string_view argument = argv[next];
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const auto option = std::find_if(known.begin(), known.end(), [&](const OptionSpec& o) {
            // An option must start with "--", match its name exactly, and stand first when
            // firstOnly. It takes "=value" only if it takes values, so "--json=1" for a flag falls
            // through to the lookup text.
            return argument.starts_with("--") && o.name == name && (!o.firstOnly || next == 1) &&
                   (equals == std::string_view::npos || o.takesValue);  // "--name=value" takes a value
        });
        if (option == known.end()) {
            lookup.push_back(argv[next]);
            continue;
        }
        GivenOption given{std::string(name), {}};
        if (option->takesValue) {
            if (equals != std::string_view::npos) {
                given.value = textToUtf8(argument.substr(equals + 1));
            } else if (next + 1 < argc) {
                // The value is the next argument, which is consumed and is never read as an
                // option.
                given.value = textToUtf8(argv[++next]);
            } else {
                // A value-taking option at the end is recorded as missingValue and ends the parse.
                arguments.missingValue = given.name;
                break;
            }
        }
        arguments.options.push_back(std::move(given));
    }
    // lookup begins with argv[0], so argumentText, which skips index 0, sees only the arguments no
    // option claimed.
    arguments.lookupText = argumentText(static_cast<int>(lookup.size()), lookup.data());
    return arguments;
}

}  // namespace tarvelo
