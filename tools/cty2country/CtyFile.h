#pragma once
// Reading the amateur radio country file (cty.dat) and turning it into
// country.txt records.
//
// cty.dat holds one entry per DXCC entity: eight colon-ended header fields
// (name, CQ zone, ITU zone, continent, latitude, longitude, time offset, main
// prefix) followed by the entity's prefixes and call signs, separated by commas
// and ended by a semicolon. A call sign given exactly starts with "=". A prefix
// may carry overrides: (n) CQ zone, [n] ITU zone, <lat/long>, {continent} and
// ~offset~; a main prefix starting with "*" is an entity of a secondary list.
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {

struct CtyPrefix {
    std::string prefix;   // without overrides
    std::string dxcc;     // the entity's main prefix, without "*"
    std::string cqZone;   // two digits, or two blanks when the file gives none
    std::string country;  // the entity's name as in the file
};

struct CtyContents {
    std::vector<CtyPrefix> prefixes;  // in file order; exact call signs left out
    std::string error;                // empty when the whole file was read
};

// Reads a cty.dat text (UTF-8). On a malformed entry the error names the entry
// by number and the prefixes read so far are kept.
CtyContents parseCtyFile(std::string_view text);

// The country.txt text: one record line per prefix, each ended by CR LF.
std::string countryFileText(const std::vector<CtyPrefix>& prefixes);

}  // namespace tarvelo
