// MatchRecord on arbitrary lines and search texts. Input: one byte for the field
// and method, one byte for the length of the search text, the text, then the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "common/Text.h"
#include "main/Search.h"

using tarvelo::MatchRecord;
using tarvelo::SearchField;
using tarvelo::SearchMethod;


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const auto choice = data[0];
    const std::size_t textLength = std::min<std::size_t>(data[1] % 64, size - 2);
    const std::string_view text(reinterpret_cast<const char*>(data + 2), textLength);
    const std::string_view line(reinterpret_cast<const char*>(data + 2 + textLength), size - 2 - textLength);
    const SearchField field = (choice & 1) ? SearchField::Country : SearchField::Prefix;
    const auto method = static_cast<SearchMethod>(1 + ((choice >> 1) & 3));
    const bool matched = MatchRecord(line, field, method, text);

    const auto match = [&](SearchField f, SearchMethod m) { return MatchRecord(line, f, m, text); };
    const bool exact = match(field, SearchMethod::Exact);
    const bool partial = match(field, SearchMethod::Partial);
    const bool any = match(field, SearchMethod::Any);
    const bool compare = match(field, SearchMethod::Compare);
    REQUIRE(matched == (method == SearchMethod::Exact     ? exact
                        : method == SearchMethod::Partial ? partial
                        : method == SearchMethod::Any     ? any
                                                          : compare));
    // The exact window and the whole key begin the key; the prefix key begins the wide one.
    if (exact) REQUIRE(compare);
    if (compare) REQUIRE(partial);
    if (field == SearchField::Prefix) {
        if (partial) REQUIRE(any);
        if (tarvelo::isValidUtf8(text) && tarvelo::charCount(text) > 10) REQUIRE(!exact);
    } else {
        REQUIRE(any == partial);
    }
    // Nothing after column 105 is looked at.
    if (tarvelo::isValidUtf8(line) && tarvelo::charCount(line) >= 105) {
        const std::string longer = std::string(line) + "ZZ 0000 ";
        REQUIRE(MatchRecord(longer, field, method, text) == matched);
    }
    // Methods outside the four match nothing.
    const int other = choice >> 3;
    if (other < 1 || other > 4) REQUIRE(!MatchRecord(line, field, static_cast<SearchMethod>(other), text));
    return 0;
}
