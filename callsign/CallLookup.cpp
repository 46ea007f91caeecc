#include "callsign/CallLookup.h"

#include <cmath>
#include <cstdio>

#include "callsign/CountryFile.h"
#include "common/Text.h"
#include "database/PrefixLine.h"
#include "locator/Locator.h"

namespace tarvelo {

namespace {

// Columns of a database line, as 0-based character indexes.
constexpr std::size_t kPrefixStart = 6;   // prefix: columns 7-23
constexpr std::size_t kPrefixChars = 17;
constexpr std::size_t kDxccStart = 24;    // DXCC: columns 25-30
constexpr std::size_t kDxccChars = 6;
constexpr std::size_t kZoneStart = 31;    // CQ zone: columns 32-33
constexpr std::size_t kZoneChars = 2;
constexpr std::size_t kAnswerStart = 6;   // the answer: columns 7-76
constexpr std::size_t kAnswerChars = 70;
constexpr std::size_t kCountryInAnswer = 29;  // columns 36 on, within the answer

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }

// Parts after the first that only say how the station works, not where it is.
bool isOperatingSuffix(std::string_view part) {
    return part == "P" || part == "M" || part == "QRP" || part == "A" || part == "B" || part == "LH";
}

std::vector<std::string_view> splitParts(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t slash = text.find('/', start);
        if (slash == std::string_view::npos) slash = text.size();
        if (slash > start) parts.push_back(text.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// W1AW with area 6 is W6AW; 3DA0XYZ with 1 is 3DA1XYZ; without a digit after a
// letter the area digit is appended.
std::string withCallArea(std::string_view call, char digit) {
    std::string result(call);
    for (std::size_t i = 1; i < result.size(); ++i) {
        if (isDigit(result[i]) && isLetter(result[i - 1])) {
            result[i] = digit;
            return result;
        }
    }
    result += digit;
    return result;
}

std::string twoDigits(int zone) {
    char text[4];
    std::snprintf(text, sizeof text, "%02d", zone % 100);
    return text;
}

// Columns [start, start + count) of a decoded line, upper-cased and trimmed.
std::string columnsOf(std::string_view line, std::size_t start, std::size_t count) {
    return std::string(trim(toUpperUtf8(midChars(line, start, count))));
}

// A zone in the database's two-digit column.
std::optional<int> zoneColumn(std::string_view text) {
    text = trim(text);
    if (text.empty() || text.size() > 2 || !isDigit(text.front()) || !isDigit(text.back()))
        return std::nullopt;
    return std::stoi(std::string(text));
}

std::string degrees(double value, char positive, char negative) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%c", std::fabs(value), value < 0 ? negative : positive);
    return text;
}

}  // namespace

struct CallResolver::Best {
    std::size_t length = 0;
    const CtyAlias* alias = nullptr;
    std::string_view line;  // a user's line, when one is longest
};

CallResolver::CallResolver(CtyData data, std::string countryText)
    : data_(std::move(data)), countryText_(std::move(countryText)) {}

bool CallResolver::ctyListsPrefix(std::string_view prefix) const {
    for (const CtyAlias& alias : data_.aliases)
        if (!alias.exactCall && alias.text == prefix) return true;
    return false;
}

const CtyEntity* CallResolver::entityNamed(std::string_view primaryPrefix) const {
    for (const CtyEntity& entity : data_.entities)
        if (toUpperUtf8(entity.primaryPrefix) == primaryPrefix) return &entity;
    return nullptr;
}

void CallResolver::longestPrefix(std::string_view subject, Best& best) const {
    // The first listing of an alias wins: only a longer one replaces it.
    for (const CtyAlias& alias : data_.aliases) {
        if (!alias.exactCall && alias.text.size() > best.length && subject.starts_with(alias.text)) {
            best.length = alias.text.size();
            best.alias = &alias;
        }
    }
    for (std::string_view line : lineViews(countryText_)) {
        // Most lines differ at the first prefix character: no need to decode them.
        if (line.size() <= kPrefixStart) continue;
        const char first = line[kPrefixStart];
        if (static_cast<unsigned char>(first) < 0x80 && first != subject.front() &&
            !(first >= 'a' && first <= 'z' && first - 32 == subject.front()))
            continue;
        const std::string key = columnsOf(line, kPrefixStart, kPrefixChars);
        if (key.size() <= best.length || !subject.starts_with(key) || ctyListsPrefix(key)) continue;
        best.length = key.size();
        best.alias = nullptr;
        best.line = line;
    }
}

std::optional<CallMatch> CallResolver::resolve(std::string_view call) const {
    const std::string upper = toUpperUtf8(textToUtf8(call));
    const std::string_view text = trim(upper);
    if (text.empty()) return std::nullopt;

    const auto exactCall = [&](std::string_view whole) -> const CtyAlias* {
        for (const CtyAlias& alias : data_.aliases)
            if (alias.exactCall && alias.text == whole) return &alias;
        return nullptr;
    };
    const CtyAlias* exact = exactCall(text);

    Best best;
    if (!exact) {
        std::vector<std::string_view> parts = splitParts(text);
        if (parts.empty()) return std::nullopt;
        for (std::size_t i = 1; i < parts.size(); ++i)
            if (parts[i] == "MM" || parts[i] == "AM") return std::nullopt;
        while (parts.size() > 1 && isOperatingSuffix(parts.back())) parts.pop_back();
        std::string rest(parts.front());
        for (std::size_t i = 1; i < parts.size(); ++i) rest += "/" + std::string(parts[i]);
        exact = exactCall(rest);
        if (!exact) {
            if (parts.size() == 1) {
                longestPrefix(parts[0], best);
            } else if (parts[1].size() == 1 && isDigit(parts[1][0])) {
                longestPrefix(withCallArea(parts[0], parts[1][0]), best);
            } else {
                longestPrefix(parts[1].size() < parts[0].size() ? parts[1] : parts[0], best);
            }
        }
    }
    if (exact) best.alias = exact;

    CallMatch match;
    if (best.alias) {
        match.alias = best.alias;
        match.entity = &data_.entities[best.alias->entity];
        match.place = effectivePlace(data_, *best.alias);
        match.hasPlace = true;
        return match;
    }
    if (best.line.empty()) return std::nullopt;
    match.userColumns = midChars(best.line, kAnswerStart, kAnswerChars);
    match.entity = entityNamed(columnsOf(best.line, kDxccStart, kDxccChars));
    if (match.entity) {
        match.place = match.entity->place;
        match.hasPlace = true;
    }
    if (const auto zone = zoneColumn(midChars(best.line, kZoneStart, kZoneChars)))
        match.place.cqZone = *zone;
    return match;
}

std::string callRecordLine(const CallMatch& match) {
    if (match.userColumns) return *match.userColumns + "\r\n";
    const std::string& prefix = match.entity->primaryPrefix;
    const std::string line =
        buildPrefixLine(prefix, prefix, twoDigits(match.place.cqZone), match.entity->name);
    return midChars(line, kAnswerStart, kAnswerChars) + "\r\n";
}

std::string callLocator(const CallMatch& match) {
    if (!match.hasPlace) return {};
    const std::string locator = World2Maiden(static_cast<float>(match.place.longitude),
                                             static_cast<float>(match.place.latitude));
    return CheckLocator(locator).value_or(std::string());
}

std::string callEntityName(const CallMatch& match) {
    if (match.userColumns) {
        const std::size_t chars = charCount(*match.userColumns);
        if (chars <= kCountryInAnswer) return {};
        return std::string(trim(midChars(*match.userColumns, kCountryInAnswer, chars)));
    }
    return match.entity->name;
}

std::string callInformationLine(const CallMatch& match, std::string_view homeLocator,
                                std::time_t now) {
    const CtyPlace& place = match.place;
    if (!match.hasPlace)
        return match.place.cqZone > 0 ? "CQ " + twoDigits(match.place.cqZone) : std::string();

    std::string line = place.continent + "  CQ " + twoDigits(place.cqZone) + "  ITU " +
                       twoDigits(place.ituZone) + "  " + degrees(place.latitude, 'N', 'S') + " " +
                       degrees(place.longitude, 'W', 'E');

    // cty.dat counts the offset west positive, like its longitudes.
    const long long offsetMinutes = std::llround(place.utcOffset * 60);
    const long long minutes = (static_cast<long long>(now) / 60 - offsetMinutes) % 1440;
    const long long ofDay = (minutes + 1440) % 1440;
    char time[16];
    std::snprintf(time, sizeof time, "%02lld:%02lld", ofDay / 60, ofDay % 60);
    line += "  local time ";
    line += time;

    // Heading and distance as the map window works them out: between subsquares.
    const std::optional<std::string> home = CheckLocator(CompleteLocator(toUpperUtf8(textToUtf8(homeLocator))));
    const std::string target = callLocator(match);
    if (home && !target.empty()) {
        const Bearing shortPath =
            GreatCircle(DecodeLocator(*home), DecodeLocator(target), RelationOf(*home, target));
        const Bearing longPath = LongPath(shortPath);
        const auto path = [](const char* name, Bearing b) {
            return std::string("  ") + name + " " + std::to_string(static_cast<int>(std::floor(b.azimuth))) +
                   "\u00B0 " + std::string(trim(DistanceText(b.distanceKm))) + " km";
        };
        line += path("SP", shortPath);
        line += path("LP", longPath);
    }
    return line;
}

}  // namespace tarvelo
