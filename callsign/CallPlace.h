#pragma once
// Where a call is and what time it keeps there: the IANA time zone of each
// cty.dat entity and, for the United States, Canada and Australia, the
// position and zone of each call area (the shipped tables cty-zones.csv and
// call-areas.csv); local time with its summer time from the system's
// time-zone data; sunrise and sunset. Plain C++, no window code.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/Failure.h"

namespace tarvelo {

struct CallArea {
    std::string entity;   // the cty.dat primary prefix: K, VE, VK
    std::string letters;  // the call's letters before the digit; empty for any
    char digit = 0;
    double latitude = 0;       // north positive
    double longitudeWest = 0;  // west positive, as cty.dat counts
    std::string zone;
};

struct PlaceTables {
    std::unordered_map<std::string, std::string> zones;  // by primary prefix
    std::vector<CallArea> areas;
    Failure failure;  // a table not read whole (kCountryFileDamaged): what is wrong, naming its line
};

// Reads the two tables (decoded). Lines starting with "#" and blank lines are
// comments.
PlaceTables readPlaceTables(std::string_view ctyZones, std::string_view callAreas);

// The call area of a call's prefix part (W6AW for W1AW/6, VK6ABC) within the
// entity; none when the tables have no area for it.
const CallArea* callAreaOf(const PlaceTables& tables, std::string_view entity, std::string_view prefixPart);

// The time at a zone at an instant: the offset from UTC with summer time and
// its abbreviation ("AEDT"). None for a zone the system does not know.
struct ZoneTime {
    std::chrono::seconds offset{0};
    std::string abbreviation;
};
std::optional<ZoneTime> zoneTimeAt(std::string_view zone, std::chrono::sys_seconds when);

}  // namespace tarvelo
