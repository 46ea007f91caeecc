// The match test on arbitrary lines and search texts. Input: one byte for the
// field and method, one byte for the length of the search text, the text, then
// the line.
//
// Oracles: the ASCII fast path against the general path that decodes the line;
// a line in Windows-1252 against the same characters in UTF-8; the case of ASCII
// letters in the line, which the upper-cased key cannot see; and the relations
// between the methods.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/Text.h"
#include "fuzz/FuzzCheck.h"
#include "database/SearchParts.h"

using namespace tarvelo;

namespace {

constexpr std::size_t kLastColumn = 105;  // nothing after it is looked at

constexpr SearchField kFields[] = {SearchField::Prefix, SearchField::Country};
constexpr SearchMethod kMethods[] = {SearchMethod::Exact, SearchMethod::Partial, SearchMethod::Any,
                                     SearchMethod::Compare};

bool asciiOnly(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string withLetterCase(std::string_view line, bool upper) {
    std::string changed(line);
    for (char& c : changed) {
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return changed;
}

void checkPaths(std::string_view line, std::string_view text) {
    const std::string_view head = line.substr(0, std::min(line.size(), kLastColumn));
    const bool asciiHead = asciiOnly(head);
    const bool utf8 = isValidUtf8(line);
    // The same characters in the other encoding, when it differs and can hold them.
    std::string otherEncoding;
    if (!utf8) {
        otherEncoding = decodeToUtf8(line, Encoding::Windows1252);
    } else if (!asciiHead) {
        const auto bytes = encodeFromUtf8(line, Encoding::Windows1252);
        if (bytes && !isValidUtf8(*bytes)) otherEncoding = *bytes;
    }
    const std::string upper = withLetterCase(line, true);
    const std::string lower = withLetterCase(line, false);
    for (const SearchField field : kFields) {
        for (const SearchMethod method : kMethods) {
            const bool matched = MatchRecord(line, field, method, text);
            if (asciiHead) {
                // The head alone is plain ASCII, so the general path can read it too.
                REQUIRE(matchAscii(line, field, method, text) == matched);
                REQUIRE(matchDecoded(head, field, method, text) == matched);
            } else if (!otherEncoding.empty()) {
                REQUIRE(MatchRecord(otherEncoding, field, method, text) == matched);
            }
            REQUIRE(MatchRecord(upper, field, method, text) == matched);
            REQUIRE(MatchRecord(lower, field, method, text) == matched);
        }
    }
}

void checkMethodRelations(std::string_view line, std::string_view text) {
    for (const SearchField field : kFields) {
        const auto match = [&](SearchMethod m) { return MatchRecord(line, field, m, text); };
        const bool exact = match(SearchMethod::Exact);
        const bool partial = match(SearchMethod::Partial);
        const bool any = match(SearchMethod::Any);
        const bool compare = match(SearchMethod::Compare);
        // The exact window and the whole key begin the key; the prefix key begins the wide one.
        if (exact) REQUIRE(compare);
        if (compare) REQUIRE(partial);
        if (field == SearchField::Prefix) {
            if (partial) REQUIRE(any);
            if (isValidUtf8(text) && charCount(text) > 10) REQUIRE(!exact);
        } else {
            REQUIRE(any == partial);
        }
        // An empty search text begins every key of at least two characters.
        if (text.empty()) REQUIRE(compare == partial);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const auto choice = data[0];
    const std::size_t textLength = std::min<std::size_t>(data[1] % 64, size - 2);
    const std::string_view text(reinterpret_cast<const char*>(data + 2), textLength);
    const std::string_view line(reinterpret_cast<const char*>(data + 2 + textLength),
                                size - 2 - textLength);

    checkPaths(line, text);
    // The same bytes cut to seven bits: a line for the fast path whatever the input.
    std::string sevenBit(line);
    for (char& c : sevenBit) c = static_cast<char>(c & 0x7F);
    checkPaths(sevenBit, text);
    checkMethodRelations(line, text);

    // Nothing after column 105 is looked at.
    const SearchField field = (choice & 1) ? SearchField::Country : SearchField::Prefix;
    const auto method = static_cast<SearchMethod>(1 + ((choice >> 1) & 3));
    if (isValidUtf8(line) && charCount(line) >= kLastColumn) {
        const std::string longer = std::string(line) + "ZZ 0000 ";
        REQUIRE(MatchRecord(longer, field, method, text) == MatchRecord(line, field, method, text));
    }
    // Methods outside the four match nothing.
    const int other = choice >> 3;
    if (other < 1 || other > 4)
        REQUIRE(!MatchRecord(line, field, static_cast<SearchMethod>(other), text));
    return 0;
}
