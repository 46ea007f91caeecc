#pragma once
// From a full call sign to its entity: the resolving rules over cty.dat and the
// user's own prefixes of country.txt, and the two answer lines. Plain C++, no
// window code; the main window, the map window and the command line share it.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "callsign/CtyDat.h"

namespace tarvelo {

// A call resolves to nothing or to one of these.
struct CallMatch {
    // The entity: the alias's, or for a user's line the one its DXCC field names
    // (none when it names none).
    std::optional<CtyEntity> entity;
    std::optional<CtyAlias> alias;  // the winning alias of cty.dat; none for a user's line
    // The entity's values with the alias's overrides; for a user's line the
    // named entity's values with the line's own CQ zone.
    CtyPlace place;
    bool hasPlace = false;  // false for a user's line that names no entity
    // For a user's line: its columns 7 to 76.
    std::optional<std::string> userColumns;
};

// The rules, in order: upper-case and trim (empty: nothing); an exact call of
// the whole text; split at "/" without empty parts, nothing for a later part MM
// or AM; drop trailing P, M, QRP, A, B, LH parts and try an exact call of the
// rest; then the longest prefix of the one part, of the first part with its
// call-area digit replaced (W1AW/6), or of the shorter of two parts.
//
// Each lookup reads the texts once from top to bottom and keeps nothing of
// them but the winners, so a single lookup costs little more than reading.
class CallResolver {
public:
    // ctyText: the decoded cty.dat. countryText: the decoded country.txt; its
    // prefixes that cty.dat does not list take part in the match.
    CallResolver(std::string ctyText, std::string countryText);

    // Nothing when the call resolves to nothing, or when cty.dat is damaged:
    // then damage (when given) receives what is wrong.
    std::optional<CallMatch> resolve(std::string_view call, std::string* damage = nullptr) const;

private:
    std::optional<CtyEntity> entityNamed(std::string_view primaryPrefix) const;

    std::string ctyText_;
    std::string countryText_;
};

// The longest call the resolver is handed from a window's text box.
inline constexpr std::size_t kMaxCallLength = 20;

// The record line for callers: columns 7 to 76 of the line the add-prefix
// writer builds from the primary prefix, the same as DXCC, the effective CQ
// zone in two digits and the upper-case name; for a user's line its own
// columns 7 to 76. Ended by CR LF.
std::string callRecordLine(const CallMatch& match);

// The information line (without a line end): continent, zones, position, local
// time there at `now`, and with a valid home locator the short- and long-path
// heading and distance to the entity's subsquare.
std::string callInformationLine(const CallMatch& match, std::string_view homeLocator, std::time_t now);

// The subsquare locator of the match's position; empty when it has none.
std::string callLocator(const CallMatch& match);

// The entity's name as a caption names it ("Fed. Rep. of Germany"); for a
// user's line the country columns of the line.
std::string callEntityName(const CallMatch& match);

}  // namespace tarvelo
