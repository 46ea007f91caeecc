#pragma once
// From a full call sign to its entity: the resolving rules over cty.dat and the
// user's own prefixes of country.txt, and the two answer lines. Plain C++, no
// window code; the main window, the map window and the command line share it.
#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "callsign/CallPlace.h"
#include "common/Files.h"
#include "callsign/CtyCsv.h"
#include "callsign/CtyDat.h"
#include "locator/Locator.h"
#include "locator/Solar.h"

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
    // The entity's DXCC entity, when cty.csv was given and lists it (number 0
    // otherwise). For a WAE-only entity it is the one the entity belongs to.
    DxccEntity dxcc;
    // With the place tables: the IANA zone (empty when unknown), and whether
    // place holds the position of the call's call area rather than the entity's.
    std::string timeZone;
    bool callArea = false;
};

// The rules, in order: upper-case and trim (empty: nothing); an exact call of
// the whole text; split at "/" without empty parts, nothing for a later part MM
// or AM; drop trailing P, M, QRP, A, B, LH parts and numbers of two digits (and
// of one digit where no call area is meant) and try an exact call of the rest;
// then the longest prefix of the one part, of the first part with its
// call-area digit replaced (W1AW/6), or of the shorter of two parts. Of two
// parts as long, one that is itself a listed prefix goes first, else the
// first. When the part taken matches no prefix, the other one is tried. A KG4
// call is Guantanamo Bay only with a suffix of two letters: other KG4 calls
// resolve without the KG4 prefix.
//
// Each lookup reads the texts once from top to bottom and keeps nothing of
// them but the winners, so a single lookup costs little more than reading.
struct CallResolution {
    std::optional<CallMatch> match;
    Failure failure;
};

class CallResolver {
public:
    // ctyText: the decoded cty.dat. countryText: country.txt as it is in the
    // file, read as the search reads it (RecordLines.h); its prefixes that
    // cty.dat does not list take part in the match. csvText: the
    // decoded cty.csv of the same release, for the DXCC numbers (may be empty).
    // places: the zones and call areas (may be none).
    CallResolver(std::string ctyText, std::string countryText, std::string csvText = {},
                 std::shared_ptr<const PlaceTables> places = {});

    // The match; none when the call resolves to nothing, or when cty.dat is
    // damaged: then the failure tells what is wrong (kCountryFileDamaged).
    CallResolution resolution(std::string_view call) const;
    // The match of resolution(call) alone.
    std::optional<CallMatch> resolve(std::string_view call) const;

private:
    std::string ctyText_;
    std::string countryText_;
    std::string csvText_;
    std::shared_ptr<const PlaceTables> places_;
};

// The same answers as CallResolver for many calls: the texts are read once
// into an index, and each call costs a few table look-ups.
class CallIndex {
public:
    CallIndex(std::string_view ctyText, std::string_view countryText, std::string_view csvText = {},
              std::shared_ptr<const PlaceTables> places = {});
    ~CallIndex();
    CallIndex(const CallIndex&) = delete;
    CallIndex& operator=(const CallIndex&) = delete;

    // What is wrong with cty.dat (kCountryFileDamaged); no failure when it was
    // read whole. A damaged file resolves nothing.
    const Failure& damage() const;
    std::optional<CallMatch> resolve(std::string_view call) const;

    // The index of cty.dat and country.txt (not cty.csv or the place tables)
    // as the bytes of a cache file, headed by stamp: what tells the files it
    // was made from.
    std::string cacheBytes(std::string_view stamp) const;

    struct Tables;  // laid out by the implementation

private:
    std::unique_ptr<Tables> tables_;
};

// CallIndex's answers from the bytes of its cache file (CallIndex::cacheBytes),
// looked up where they lie: a call reads only the few rows it needs, so a
// mapped cache file answers without reading the country files. Like an index
// made without cty.csv and place tables: no DXCC numbers, zones or call areas.
class CachedCallIndex {
public:
    // Unusable when the bytes are not a cache file with this stamp. The bytes
    // must outlive the object.
    CachedCallIndex(std::string_view bytes, std::string_view stamp);
    CachedCallIndex(const ByteSource& bytes, std::string_view stamp);
    bool usable() const { return usable_; }
    // The answer, a match or none; nothing at all when the bytes are unusable
    // or damaged.
    std::optional<std::optional<CallMatch>> resolve(std::string_view call) const;

private:
    void open(std::string_view stamp);
    std::unique_ptr<MemoryBytes> memory_;  // the bytes given as a text
    const ByteSource& bytes_;
    bool usable_ = false;
    std::uint32_t longestPrefix_ = 0;
    std::uint32_t longestUserPrefix_ = 0;
    std::uint32_t tables_[8] = {};  // row count and offset of each of the four tables
};

// The longest call the resolver is handed from a window's text box.
inline constexpr std::size_t kMaxCallLength = 20;

// The record line for callers: columns 7 to 76 of the line the add-prefix
// writer builds from the primary prefix, the same as DXCC, the effective CQ
// zone in two digits and the upper-case name; for a user's line its own
// columns 7 to 76. Ended by CR LF.
std::string callRecordLine(const CallMatch& match);

// What the answers tell of a match with a place at an instant, worked out once
// for the information line and the JSON answer.
struct CallFacts {
    std::chrono::seconds utcOffset{0};  // with summer time when the zone is known
    std::string zoneAbbreviation;       // empty when the zone is unknown
    SunTimes sun;                       // at the target, on its day
    bool hasHome = false;               // a valid home locator was given
    SunTimes homeSun;                   // at home, on its day
    Bearing shortPath, longPath;        // from home, between subsquares
};
CallFacts callFacts(const CallMatch& match, std::string_view homeLocator, std::time_t now);

// The information line (without a line end): continent, zones, DXCC entity,
// position, local time there at `now` with sunrise and sunset in UTC, and with
// a valid home locator the short- and long-path heading and distance to the
// place's subsquare and sunrise and sunset at home.
std::string callInformationLine(const CallMatch& match, std::string_view homeLocator, std::time_t now);

// The subsquare locator of the match's position; empty when it has none.
std::string callLocator(const CallMatch& match);

// The entity's name as a caption names it ("Fed. Rep. of Germany"); for a
// user's line the country columns of the line.
std::string callEntityName(const CallMatch& match);

}  // namespace tarvelo
