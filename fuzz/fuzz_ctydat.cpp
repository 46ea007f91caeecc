// The cty.dat validator on arbitrary files: what it takes can plant nothing in
// the database, and what it refuses it names in a message safe for a terminal.
// Input: the cty.dat text as bytes (decoded as the refresh decodes it).
//
// Oracles: a file taken holds no control character in any name or prefix and
// only prefix characters in its aliases; the database lines made from it are
// one per prefix, each marked as made from cty.dat, and a refresh keeps every
// line of the user's database that is not marked. A file refused is named by
// line and entry, the line within the file, and the message holds no control
// character.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "callsign/CountryFile.h"
#include "common/Text.h"
#include "database/PrefixLine.h"
#include "fuzz/FuzzCheck.h"

using namespace tarvelo;

namespace {

bool prefixText(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/')) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text = decodeToUtf8(std::string_view(reinterpret_cast<const char*>(bytes), size));
    const CtyData data = readCtyDat(text);

    if (data.failure) {
        const std::string& error = data.failure.reason;
        REQUIRE(data.failure.code == kCountryFileDamaged);
        REQUIRE(error.starts_with("line "));
        REQUIRE(error.find(" (entry ") != std::string::npos);
        REQUIRE(!findControlChar(error));
        const std::size_t line = std::stoul(error.substr(5));
        REQUIRE(line >= 1 && line <= splitLines(text).size() + 1);
        return 0;
    }
    for (const CtyEntity& entity : data.entities) {
        REQUIRE(!findControlChar(entity.name));
        REQUIRE(!findControlChar(entity.primaryPrefix));
        REQUIRE(!findControlChar(entity.place.continent));
    }
    for (const CtyAlias& alias : data.aliases) {
        REQUIRE(prefixText(alias.text));
        REQUIRE(!findControlChar(alias.place.continent));
    }

    // No line of the user's is lost and none is planted.
    const std::string userLine = buildPrefixLine("XX9", "XX", "01", "MINE");
    const std::string oldCountry = " CTY  OLD               OL     01  GONE \r\n" + userLine + "\r\n";
    const CountryRefresh refresh = refreshCountryText(data, oldCountry, CtyData{});
    const std::vector<std::string> lines = splitLines(refresh.text);
    REQUIRE(refresh.keptLines == 1);
    REQUIRE(lines.size() == refresh.ctyLines + 1);
    for (std::size_t i = 0; i < refresh.ctyLines; ++i) REQUIRE(lines[i].starts_with(kCtyLineLead));
    REQUIRE(lines.back() == userLine);
    return 0;
}
