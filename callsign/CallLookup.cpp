#include "callsign/CallLookup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "callsign/CountryFile.h"
#include "common/Text.h"
#include "database/PrefixLine.h"
#include "database/RecordLayout.h"
#include "locator/Locator.h"

namespace tarvelo {

namespace {

// The country's columns within the answer (columns 7-76 of the line).
constexpr std::size_t kCountryInAnswer = kCountryField.start - kShownField.start;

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
    const std::string_view head = line.substr(0, std::min(line.size(), start + count));
    if (std::all_of(head.begin(), head.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        // Columns are bytes in an ASCII line.
        std::string key(trim(start < head.size() ? head.substr(start) : std::string_view{}));
        for (char& c : key)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return key;
    }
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

// One reading of cty.dat for one call: the first exact call of each kind and
// the longest prefix alias of the subject, with the entity each belongs to.
class CallPass final : public CtyVisitor {
public:
    struct Hit {
        CtyEntity entity;
        CtyAlias alias;
    };
    CallPass(std::string_view whole, std::string_view rest, std::string_view subject)
        : whole_(whole), rest_(rest), subject_(subject) {}

    bool entity(std::uint32_t, const CtyEntity& entity) override {
        entity_ = &entity;
        return true;
    }
    bool alias(const CtyAlias& alias) override {
        if (alias.exactCall) {
            // The first listing wins.
            if (!exactWhole && alias.text == whole_) exactWhole = Hit{*entity_, alias};
            else if (!exactRest && !rest_.empty() && alias.text == rest_)
                exactRest = Hit{*entity_, alias};
        } else if (!subject_.empty() && subject_.starts_with(alias.text)) {
            listedPrefixes.push_back(alias.text);
            if (!longest || alias.text.size() > longest->alias.text.size())
                longest = Hit{*entity_, alias};
        }
        return true;
    }

    std::optional<Hit> exactWhole;
    std::optional<Hit> exactRest;
    std::optional<Hit> longest;
    std::vector<std::string> listedPrefixes;  // every prefix alias the subject begins with

private:
    std::string_view whole_;
    std::string_view rest_;
    std::string_view subject_;
    const CtyEntity* entity_ = nullptr;
};

CallResolver::CallResolver(std::string ctyText, std::string countryText)
    : ctyText_(std::move(ctyText)), countryText_(std::move(countryText)) {}

std::optional<CtyEntity> CallResolver::entityNamed(std::string_view primaryPrefix) const {
    struct Find final : CtyVisitor {
        std::string_view wanted;
        std::optional<CtyEntity> found;
        bool entity(std::uint32_t, const CtyEntity& entity) override {
            if (toUpperUtf8(entity.primaryPrefix) == wanted) found = entity;
            return !found;
        }
        bool alias(const CtyAlias&) override { return true; }
    } find;
    find.wanted = primaryPrefix;
    readCtyEntries(ctyText_, find);
    return find.found;
}

std::optional<CallMatch> CallResolver::resolve(std::string_view call, std::string* damage) const {
    const std::string upper = toUpperUtf8(textToUtf8(call));
    const std::string_view text = trim(upper);
    if (text.empty()) return std::nullopt;

    // What the rules may look for, worked out from the call alone.
    std::vector<std::string_view> parts = splitParts(text);
    bool nowhere = parts.empty();
    for (std::size_t i = 1; i < parts.size(); ++i)
        if (parts[i] == "MM" || parts[i] == "AM") nowhere = true;
    while (parts.size() > 1 && isOperatingSuffix(parts.back())) parts.pop_back();
    std::string rest;
    std::string subject;
    if (!nowhere) {
        rest = parts.front();
        for (std::size_t i = 1; i < parts.size(); ++i) rest += "/" + std::string(parts[i]);
        if (parts.size() == 1) subject = parts[0];
        else if (parts[1].size() == 1 && isDigit(parts[1][0]))
            subject = withCallArea(parts[0], parts[1][0]);
        else subject = parts[1].size() < parts[0].size() ? parts[1] : parts[0];
    }

    CallPass pass(text, rest, subject);
    if (std::string wrong = readCtyEntries(ctyText_, pass); !wrong.empty()) {
        if (damage) *damage = std::move(wrong);
        return std::nullopt;
    }
    const std::optional<CallPass::Hit>& hit = pass.exactWhole  ? pass.exactWhole
                                              : nowhere        ? std::nullopt
                                              : pass.exactRest ? pass.exactRest
                                                               : pass.longest;

    // A longer prefix of the user's own, which cty.dat does not list, wins over it.
    std::string_view userLine;
    std::size_t length = hit && !hit->alias.exactCall ? hit->alias.text.size() : 0;
    if (!nowhere && !pass.exactWhole && !pass.exactRest) {
        forEachLine(countryText_, [&](std::string_view line) {
            // Most lines differ at the first prefix character: no need to decode them.
            if (line.size() <= kPrefixField.start) return;
            const char first = line[kPrefixField.start];
            if (static_cast<unsigned char>(first) < 0x80 && first != subject.front() &&
                !(first >= 'a' && first <= 'z' && first - 32 == subject.front()))
                return;
            const std::string key = columnsOf(line, kPrefixField.start, kPrefixField.chars);
            if (key.size() <= length || !std::string_view(subject).starts_with(key)) return;
            if (std::find(pass.listedPrefixes.begin(), pass.listedPrefixes.end(), key) !=
                pass.listedPrefixes.end())
                return;
            length = key.size();
            userLine = line;
        });
    }

    CallMatch match;
    if (userLine.empty()) {
        if (!hit) return std::nullopt;
        match.place = effectivePlace(hit->entity.place, hit->alias);
        match.hasPlace = true;
        match.entity = hit->entity;
        match.alias = hit->alias;
        return match;
    }
    match.userColumns = midChars(userLine, kShownField.start, kShownField.chars);
    match.entity = entityNamed(columnsOf(userLine, kDxccField.start, kDxccField.chars));
    if (match.entity) {
        match.place = match.entity->place;
        match.hasPlace = true;
    }
    if (const auto zone = zoneColumn(midChars(userLine, kZoneField.start, kZoneField.chars)))
        match.place.cqZone = *zone;
    return match;
}

std::string callRecordLine(const CallMatch& match) {
    if (match.userColumns) return *match.userColumns + "\r\n";
    const std::string& prefix = match.entity->primaryPrefix;
    const std::string line =
        buildPrefixLine(prefix, prefix, twoDigits(match.place.cqZone), match.entity->name);
    return midChars(line, kShownField.start, kShownField.chars) + "\r\n";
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

std::string callInformationLine(const CallMatch& match, std::string_view homeLocator, std::time_t now) {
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
    const std::optional<std::string> home =
        CheckLocator(CompleteLocator(toUpperUtf8(textToUtf8(homeLocator))));
    const std::string target = callLocator(match);
    if (home && !target.empty()) {
        const Bearing shortPath =
            GreatCircle(DecodeLocator(*home), DecodeLocator(target), RelationOf(*home, target));
        const Bearing longPath = LongPath(shortPath);
        const auto path = [](const char* name, Bearing b) {
            return std::string("  ") + name + " " +
                   std::to_string(static_cast<int>(std::floor(b.azimuth))) + "\u00B0 " +
                   std::string(trim(DistanceText(b.distanceKm))) + " km";
        };
        line += path("SP", shortPath);
        line += path("LP", longPath);
    }
    return line;
}

}  // namespace tarvelo
