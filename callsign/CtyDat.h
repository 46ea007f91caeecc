#pragma once
// The amateur radio country file, cty.dat. Plain C++, no window code.
//
// One entry per entity: eight colon-ended header fields (name, CQ zone, ITU
// zone, continent, latitude, longitude with west positive, offset from UTC with
// west positive, primary prefix; a leading "*" marks an entity of a secondary
// list and is not part of the prefix), then the aliases, separated by commas and
// ended by a semicolon. An alias "=CALL" is one exact call. Any alias may carry
// overrides of its entity's values: (cq) [itu] <lat/lon> {continent} ~offset~.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/Failure.h"

namespace tarvelo {

// The failure code of a damaged country file: not in the layout its reader
// expects.
inline constexpr int kCountryFileDamaged = kTypeMismatch;

// The values an entity has and an alias may override.
struct CtyPlace {
    int cqZone = 0;
    int ituZone = 0;
    std::string continent;
    double latitude = 0;   // north positive
    double longitude = 0;  // west positive
    double utcOffset = 0;  // hours, west positive: local time is UTC minus this
};

struct CtyEntity {
    std::string name;           // as written ("Fed. Rep. of Germany")
    std::string primaryPrefix;  // as written, without "*" ("DL", "3D2/c")
    bool wae = false;           // the "*": counts only for the WAE and CQ contests
    CtyPlace place;
};

struct CtyAlias {
    // Which values the alias overrides.
    enum : std::uint8_t { Cq = 1, Itu = 2, Position = 4, Continent = 8, Offset = 16 };
    std::string text;  // upper case, without "=" and overrides
    bool exactCall = false;
    std::uint8_t overrides = 0;
    std::uint32_t entity = 0;  // index into CtyData::entities
    CtyPlace place;            // only the overridden values count
};

struct CtyData {
    std::vector<CtyEntity> entities;
    std::vector<CtyAlias> aliases;  // in file order
    // Set when the text was not read whole (kCountryFileDamaged): what is
    // wrong, naming the entry. The entries before it are kept.
    Failure failure;
};

// What reading hands over, entry by entry: each entity, then each of its
// aliases (CtyAlias::entity is the entity's index). Returning false stops the
// reading. The objects handed over are valid only during the call.
class CtyVisitor {
public:
    virtual ~CtyVisitor() = default;
    virtual bool entity(std::uint32_t index, const CtyEntity& entity) = 0;
    virtual bool alias(const CtyAlias& alias) = 0;
};

// Reads a cty.dat text (already decoded) without keeping it. Returns what is
// wrong (kCountryFileDamaged), naming the entry; no failure when the text was
// read to its end or the visitor stopped. Never throws on bad input.
Failure readCtyEntries(std::string_view text, CtyVisitor& visitor);

// Reads a cty.dat text (already decoded) whole.
CtyData readCtyDat(std::string_view text);

// The entity's values with the alias's overrides applied.
CtyPlace effectivePlace(const CtyPlace& entityPlace, const CtyAlias& alias);
CtyPlace effectivePlace(const CtyData& data, const CtyAlias& alias);

}  // namespace tarvelo
