/*
 * Turns the two place tables from text into a prefix-to-zone map and a list of call areas, then
 * answers lookups on them: the call area for an entity and a call's prefix part, and the UTC
 * offset and abbreviation a zone keeps at an instant. Both tables pass through one row walker that
 * reports the first bad row by table and line. A bad zone table stops reading before the area
 * table is touched.
 */
#include "callsign/CallPlace.h"

#include <date/tz.h>

#include <charconv>
#include <cmath>
#include <mutex>

#include "callsign/CtyDat.h"
#include "common/Text.h"

namespace tarvelo {

namespace {

// Every comma ends a field, so "a,,b" gives three fields with an empty middle one; each field is
// trimmed of blanks.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> result;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        result.push_back(trimBlanks(line.substr(start, comma == line.npos ? line.npos : comma - start)));
        if (comma == line.npos) return result;
        start = comma + 1;
    }
}

std::optional<double> degrees(std::string_view text, double limit) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes no leading '+', so "+40" fails; the whole text must parse, and with limit
    // 90 both -90 and 90 pass but 90.5 does not.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        std::fabs(value) > limit)
        return std::nullopt;
    return value;
}

// Calls each line that is no comment with its number; stops at the first
// error it returns.
template <typename Fn>
Failure forEachRow(std::string_view text, const char* name, Fn fn) {
    Failure failure;
    std::size_t number = 0;
    forEachLine(text, [&](std::string_view line) {
        // Counted before the skips, so a reported number is the file's own line, comments and
        // blank lines included.
        ++number;
        if (failure || trimBlanks(line).empty() || trimBlanks(line).starts_with('#')) return;
        if (const char* wrong = fn(fields(line)))
            failure = {kCountryFileDamaged,
                       std::string(name) + " line " + std::to_string(number) + ": " + wrong};
    });
    return failure;
}

}  // namespace

PlaceTables readPlaceTables(std::string_view ctyZones, std::string_view callAreas) {
    PlaceTables tables;
    tables.failure = forEachRow(ctyZones, "cty-zones.csv",
                                [&](const std::vector<std::string_view>& f) -> const char* {
                                    if (f.size() != 2 || f[0].empty() || f[1].empty())
                                        return "not a prefix and a zone";
                                    // try_emplace keeps the first zone given for a prefix; later
                                    // duplicate rows are passed over.
                                    tables.zones.try_emplace(std::string(f[0]), std::string(f[1]));
                                    return nullptr;
                                });
    if (tables.failure) return tables;
    tables.failure = forEachRow(
        callAreas, "call-areas.csv", [&](const std::vector<std::string_view>& f) -> const char* {
            if (f.size() < 6 || f[0].empty() || f[2].size() != 1 || f[5].empty())
                return "not a call area";
            const auto latitude = degrees(f[3], 90);
            const auto longitude = degrees(f[4], 180);
            if (!latitude || !longitude) return "the position is not valid";
            // The table's longitude is negated into longitudeWest, so -122.4 is stored as 122.4.
            tables.areas.push_back({std::string(f[0]), std::string(f[1]), f[2][0], *latitude,
                                    -*longitude, std::string(f[5])});
            return nullptr;
        });
    return tables;
}

const CallArea* callAreaOf(const PlaceTables& tables, std::string_view entity, std::string_view prefixPart) {
    // The letters up to the first digit after a letter, and that digit.
    std::size_t digitAt = 1;
    // The scan starts at index 1, so a leading digit counts among the letters; "W6AW" gives
    // letters "W" and digit '6', and a part with no digit after its first character gives no area.
    while (digitAt < prefixPart.size() && !(prefixPart[digitAt] >= '0' && prefixPart[digitAt] <= '9'))
        ++digitAt;
    if (digitAt >= prefixPart.size()) return nullptr;
    const std::string_view letters = prefixPart.substr(0, digitAt);
    const char digit = prefixPart[digitAt];
    const CallArea* any = nullptr;
    for (const CallArea& area : tables.areas) {
        if (area.entity != entity || area.digit != digit) continue;
        // An exact letters match wins at once; otherwise the first area of this entity and digit
        // with empty letters, in table order, is used.
        if (area.letters == letters) return &area;
        if (area.letters.empty() && !any) any = &area;
    }
    return any;
}

std::optional<ZoneTime> zoneTimeAt(std::string_view zone, std::chrono::sys_seconds when) {
    // The zone database is read once, by one thread at a time.
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    try {
        // locate_zone throws for a zone name it does not know, and the catch turns that into no
        // result.
        const date::time_zone* tz = date::locate_zone(zone);
        const date::sys_info info = tz->get_info(when);
        return ZoneTime{info.offset, info.abbrev};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace tarvelo
