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

// True when a country.txt line is the user's own rather than made from cty.dat.
// In a database with marked lines, a line is the user's exactly when its lead
// field lacks the cty.dat mark, whatever its content. A database from before
// the mark has none: there a line is the user's when no line that one of the
// country files gives equals it from column 7 on.
class UserLineTest {
public:
    UserLineTest(std::string_view countryText, const std::vector<const CtyData*>& ctyFiles);
    bool operator()(std::string_view line) const;

private:
    bool marked_ = false;                // the database has lines with the mark
    std::vector<std::string> ctyLines_;  // unmarked only: from column 7, blanks at the end dropped; sorted
};

struct CountryRefresh {
    std::string text;           // the new country.txt, in the old file's line-end style
    std::size_t ctyLines = 0;   // lines made from the new cty.dat
    std::size_t keptLines = 0;  // lines of the user kept
};

// The new country.txt: the lines of the new cty.dat first, each marked, then
// every line of the old country.txt (decoded) that the user added (UserLineTest),
// in their order. oldCty is the cty.dat the old lines were made from (it may
// be empty; only a database without marks needs it).
CountryRefresh refreshCountryText(const CtyData& newCty, std::string_view oldCountryText,
                                  const CtyData& oldCty);

}  // namespace tarvelo
