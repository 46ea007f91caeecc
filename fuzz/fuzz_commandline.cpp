// Fuzz target for the command-line parser: any bytes, as the platform may hand
// them over, split into arguments at zero bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "common/Text.h"
#include "main/CommandLine.h"

using namespace tarvelo;


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts{"tarvelo"};
    std::string current;
    for (char c : bytes) {
        if (c == '\0') {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    std::vector<const char*> argv;
    for (const std::string& p : parts) argv.push_back(p.c_str());

    const std::string text = argumentText(static_cast<int>(argv.size()), argv.data());
    REQUIRE(isValidUtf8(text));
    const CommandLineLookup lookup = parseCommandLine(text);

    REQUIRE(lookup.empty == text.empty());
    REQUIRE(isValidUtf8(lookup.SwitchText) && isValidUtf8(lookup.SearchText));
    REQUIRE(charCount(lookup.SwitchText) <= 3);
    REQUIRE(lookup.method >= 0 && lookup.method <= 9);
    REQUIRE(lookup.hidden == lookup.SwitchText.starts_with("/H"));
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) {
        REQUIRE(lookup.SwitchText.empty() && lookup.SearchText == text);
    } else {
        REQUIRE(lookup.SearchText == text.substr(0, slash));
        const std::string tail = text.substr(slash);
        REQUIRE(lookup.SwitchText == toUpperUtf8(midChars(tail, 0, 3)));
        REQUIRE(lookup.SearchText.find('/') == std::string::npos);
    }
    if (lookup.method != 0) REQUIRE(charCount(lookup.SwitchText) == 3);
    return 0;
}
