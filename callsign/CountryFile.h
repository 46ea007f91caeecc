#pragma once
// country.txt made from cty.dat: one record line per prefix, and the refresh
// from a newer cty.dat that keeps the lines the user added.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "callsign/CtyDat.h"
#include "common/Text.h"

namespace tarvelo {

std::vector<std::string_view> lineViews(std::string_view text);

struct CtyPrefix {
    std::string prefix;   // without overrides
    std::string dxcc;     // the entity's primary prefix, without "*"
    std::string cqZone;   // the prefix's effective zone in two digits
    std::string country;  // the entity's name as in the file
};

// Every prefix of the country file in file order; exact calls left out.
std::vector<CtyPrefix> ctyPrefixes(const CtyData& data);

// The country.txt text: one record line per prefix, each marked in its lead
// field as made from cty.dat and ended by lineEnd.
std::string countryFileText(const std::vector<CtyPrefix>& prefixes, std::string_view lineEnd = "\r\n");

// True when a country.txt line is the user's own rather than made from cty.dat:
// its lead field does not carry the cty.dat mark and, for files from before
// the mark, the rest of it is no line that one of the country files gives.
class UserLineTest {
public:
    explicit UserLineTest(const std::vector<const CtyData*>& ctyFiles);
    bool operator()(std::string_view line) const;

private:
    std::vector<std::string> ctyLines_;  // from column 7, blanks at the end dropped; sorted
};

struct CountryRefresh {
    std::string text;           // the new country.txt, in the old file's line-end style
    std::size_t ctyLines = 0;   // lines made from the new cty.dat
    std::size_t keptLines = 0;  // lines of the user kept
};

// The new country.txt: the lines of the new cty.dat first, then every line of
// the old country.txt (decoded) that the user added, in their order. oldCty is
// the cty.dat the old lines were made from (it may be empty).
CountryRefresh refreshCountryText(const CtyData& newCty, std::string_view oldCountryText,
                                  const CtyData& oldCty);

}  // namespace tarvelo
