#include "callsign/CallLookup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <unordered_map>

#include "common/NumberText.h"
#include "common/Text.h"
#include "database/PrefixLine.h"
#include "database/RecordLayout.h"
#include "database/RecordLines.h"
#include "locator/Locator.h"

namespace tarvelo {

namespace {

// The country's columns within the answer (columns 7-76 of the line).
constexpr std::size_t kCountryInAnswer = kCountryField.start - kShownField.start;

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

// Columns [start, start + count) of a decoded line, upper-cased and trimmed.
std::string columnsOf(std::string_view line, std::size_t start, std::size_t count) {
    const std::string_view head = line.substr(0, std::min(line.size(), start + count));
    if (isAsciiText(head)) {
        // Columns are bytes in an ASCII line.
        std::string key(trimSpace(start < head.size() ? head.substr(start) : std::string_view{}));
        for (char& c : key)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return key;
    }
    return std::string(trimSpace(toUpperUtf8(midChars(line, start, count))));
}

// A zone in the database's two-digit column.
std::optional<int> zoneColumn(std::string_view text) {
    text = trimSpace(text);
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

namespace {

// What the rules ask of the country files for one call, worked out from the call alone.
struct CallQuery {
    std::string whole;      // upper-cased and trimmed
    bool nowhere = false;   // maritime or aeronautical mobile, or nothing but slashes
    std::string rest;       // without the parts that only say how the station works
    std::string subject[2];  // the part taken as the prefix, then the other part (may be empty)
    bool tie = false;        // two parts as long: one that is itself a prefix goes first
    bool withoutKg4[2] = {};  // a KG4 call other than KG4 and two letters
};

bool isNumber(std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), isDigit);
}

// KG4 and exactly two letters is Guantanamo Bay; any other KG4 call is not.
bool kg4OutsideGuantanamo(std::string_view part) {
    if (!part.starts_with("KG4") || part.size() == 3) return false;
    return !(part.size() == 5 && isLetter(part[3]) && isLetter(part[4]));
}

CallQuery queryOf(std::string_view call) {
    CallQuery query;
    const std::string_view raw = trimSpace(call);
    // Most calls are plain ASCII already: upper-case them in place.
    if (isAsciiText(raw)) {
        query.whole = raw;
        for (char& c : query.whole)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    } else {
        query.whole = trimSpace(toUpperUtf8(textToUtf8(raw)));
    }
    const std::string_view text = query.whole;
    if (text.empty()) return query;

    std::vector<std::string_view> parts = splitParts(text);
    query.nowhere = parts.empty();
    for (std::size_t i = 1; i < parts.size(); ++i)
        if (parts[i] == "MM" || parts[i] == "AM") query.nowhere = true;
    // A digit second part is a call area; other numbers are designators like /P.
    const auto dropped = [&](std::string_view part) {
        if (isOperatingSuffix(part)) return true;
        if (!isNumber(part) || part.size() > 2) return false;
        return !(parts.size() == 2 && part.size() == 1);
    };
    while (parts.size() > 1 && dropped(parts.back())) parts.pop_back();
    if (query.nowhere) return query;

    query.rest = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) (query.rest += '/') += parts[i];
    if (parts.size() == 1) {
        query.subject[0] = parts[0];
    } else if (parts[1].size() == 1 && isDigit(parts[1][0])) {
        query.subject[0] = withCallArea(parts[0], parts[1][0]);
    } else {
        const bool second = parts[1].size() < parts[0].size();
        query.subject[0] = parts[second ? 1 : 0];
        query.subject[1] = parts[second ? 0 : 1];
        query.tie = parts[0].size() == parts[1].size();
    }
    for (int i = 0; i < 2; ++i) query.withoutKg4[i] = kg4OutsideGuantanamo(query.subject[i]);
    return query;
}

// An entity with one of its aliases.
struct Hit {
    const CtyEntity* entity = nullptr;
    const CtyAlias* alias = nullptr;
    explicit operator bool() const { return alias != nullptr; }
};

// What the country files answer to a query.
struct CallFinds {
    Hit exactWhole;
    Hit exactRest;
    Hit longest[2];               // the longest prefix alias of each subject
    bool listed[2] = {};          // the subject is itself a prefix alias
    std::string_view userLine[2];  // a longer prefix of the user's own, per subject
};

bool countsFor(const CallQuery& query, int i, std::string_view aliasText) {
    return !(query.withoutKg4[i] && aliasText == "KG4");
}

// Columns of a country.txt line that make it the user's own prefix for a subject.
std::size_t userPrefixLength(std::string_view line, std::string_view subject) {
    // Most lines differ at the first prefix character: no need to decode them.
    // The byte is that character only when the bytes before it are ASCII; a
    // blank there may stand before the prefix, which is read trimmed.
    if (line.size() <= kPrefixField.start || subject.empty()) return 0;
    const bool asciiLead = isAsciiText(line.substr(0, kPrefixField.start + 1));
    const char first = line[kPrefixField.start];
    if (asciiLead && !isSpaceByte(first) && first != subject.front() &&
        !(first >= 'a' && first <= 'z' && first - 32 == subject.front()))
        return 0;
    const std::string key = columnsOf(line, kPrefixField.start, kPrefixField.chars);
    return subject.starts_with(key) ? key.size() : 0;
}

// The rules' decision over what the files answered.
// The zone of the entity and, unless the alias names a position of its own,
// the position and zone of the call's call area.
void applyPlace(CallMatch& match, std::string_view prefixPart, const PlaceTables& places) {
    if (!match.entity || !match.hasPlace) return;
    if (const auto zone = places.zones.find(match.entity->primaryPrefix); zone != places.zones.end())
        match.timeZone = zone->second;
    if (match.alias && (match.alias->overrides & CtyAlias::Position)) return;
    if (const CallArea* area = callAreaOf(places, match.entity->primaryPrefix, prefixPart)) {
        match.place.latitude = area->latitude;
        match.place.longitude = area->longitudeWest;
        match.timeZone = area->zone;
        match.callArea = true;
    }
}

std::optional<CallMatch> decide(const CallQuery& query, const CallFinds& finds,
                                const std::function<std::optional<CtyEntity>(std::string_view)>& entityNamed,
                                const DxccTable& dxcc, const PlaceTables* places) {
    if (query.whole.empty()) return std::nullopt;
    Hit hit = finds.exactWhole;
    std::string_view userLine;
    std::string_view prefixPart = query.subject[0];
    if (!hit && !query.nowhere) hit = finds.exactRest;
    if (!hit && !query.nowhere) {
        int order[2] = {0, 1};
        if (query.tie && !finds.listed[0] && finds.listed[1]) std::swap(order[0], order[1]);
        for (const int i : order) {
            if (finds.userLine[i].empty() && !finds.longest[i]) continue;
            hit = finds.longest[i];
            userLine = finds.userLine[i];
            prefixPart = query.subject[i];
            break;
        }
    }

    CallMatch match;
    if (userLine.empty()) {
        if (!hit) return std::nullopt;
        match.place = effectivePlace(hit.entity->place, *hit.alias);
        match.hasPlace = true;
        match.entity = *hit.entity;
        match.alias = *hit.alias;
    } else {
        match.userColumns = midChars(userLine, kShownField.start, kShownField.chars);
        match.entity = entityNamed(columnsOf(userLine, kDxccField.start, kDxccField.chars));
        if (match.entity) {
            match.place = match.entity->place;
            match.hasPlace = true;
        }
        if (const auto zone = zoneColumn(midChars(userLine, kZoneField.start, kZoneField.chars)))
            match.place.cqZone = *zone;
    }
    if (match.entity) match.dxcc = dxcc(*match.entity);
    if (places) applyPlace(match, prefixPart, *places);
    return match;
}

// One reading of cty.dat for one call: the first exact call of each kind and
// the longest prefix alias of each subject, with the entity each belongs to.
class CallPass final : public CtyVisitor {
public:
    explicit CallPass(const CallQuery& query) : query_(query) {}

    bool entity(std::uint32_t, const CtyEntity& entity) override {
        entity_ = &entity;
        return true;
    }
    bool alias(const CtyAlias& alias) override {
        if (alias.exactCall) {
            // The first listing wins.
            if (!owned_[0].alias && alias.text == query_.whole) keep(0, alias);
            else if (!owned_[1].alias && !query_.rest.empty() && alias.text == query_.rest) keep(1, alias);
            return true;
        }
        bool begins = false;
        for (int i = 0; i < 2; ++i) {
            const std::string& subject = query_.subject[i];
            if (subject.empty() || !subject.starts_with(alias.text)) continue;
            begins = true;
            if (alias.text.size() == subject.size()) listed_[i] = true;
            if (!countsFor(query_, i, alias.text)) continue;
            if (!owned_[2 + i].alias || alias.text.size() > owned_[2 + i].alias->text.size())
                keep(2 + i, alias);
        }
        if (begins) listedPrefixes.push_back(alias.text);
        return true;
    }

    CallFinds finds() const {
        CallFinds finds;
        Hit* hits[4] = {&finds.exactWhole, &finds.exactRest, &finds.longest[0], &finds.longest[1]};
        for (int i = 0; i < 4; ++i)
            if (owned_[i].alias) *hits[i] = Hit{&*owned_[i].entity, &*owned_[i].alias};
        finds.listed[0] = listed_[0];
        finds.listed[1] = listed_[1];
        return finds;
    }

    std::vector<std::string> listedPrefixes;  // every prefix alias a subject begins with

private:
    struct Owned {
        std::optional<CtyEntity> entity;
        std::optional<CtyAlias> alias;
    };
    void keep(int slot, const CtyAlias& alias) {
        owned_[slot].entity = *entity_;
        owned_[slot].alias = alias;
    }

    const CallQuery& query_;
    const CtyEntity* entity_ = nullptr;
    Owned owned_[4];  // exact whole, exact rest, longest of each subject
    bool listed_[2] = {};
};

DxccTable dxccTableOf(std::string_view csvText) {
    return csvText.empty() ? DxccTable() : DxccTable(readCtyCsv(csvText));
}

}  // namespace

CallResolver::CallResolver(std::string ctyText, std::string countryText, std::string csvText,
                           std::shared_ptr<const PlaceTables> places)
    : ctyText_(std::move(ctyText)),
      countryText_(std::move(countryText)),
      csvText_(std::move(csvText)),
      places_(std::move(places)) {}

std::optional<CallMatch> CallResolver::resolve(std::string_view call) const {
    return resolution(call).match;
}

CallResolution CallResolver::resolution(std::string_view call) const {
    const CallQuery query = queryOf(call);
    if (query.whole.empty()) return {};

    CallPass pass(query);
    std::string userLines[2];  // the lines finds.userLine looks at
    if (Failure damage = readCtyEntries(ctyText_, pass)) return {std::nullopt, std::move(damage)};
    CallFinds finds = pass.finds();

    // A longer prefix of the user's own, which cty.dat does not list, wins over it.
    if (!query.nowhere && !finds.exactWhole && !finds.exactRest) {
        std::size_t length[2];
        const auto start = [&] {
            for (int i = 0; i < 2; ++i) {
                length[i] = finds.longest[i] ? finds.longest[i].alias->text.size() : 0;
                userLines[i].clear();
            }
        };
        start();
        forEachRecordLine(
            countryText_,
            [&](std::string_view line) {
                for (int i = 0; i < 2; ++i) {
                    const std::size_t key = userPrefixLength(line, query.subject[i]);
                    if (key <= length[i]) continue;
                    const std::string prefix = query.subject[i].substr(0, key);
                    if (std::find(pass.listedPrefixes.begin(), pass.listedPrefixes.end(), prefix) !=
                        pass.listedPrefixes.end())
                        continue;
                    length[i] = key;
                    userLines[i] = line;
                }
            },
            start);
        for (int i = 0; i < 2; ++i) finds.userLine[i] = userLines[i];
    }

    const auto entityNamed = [this](std::string_view primaryPrefix) -> std::optional<CtyEntity> {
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
    };
    return {decide(query, finds, entityNamed, dxccTableOf(csvText_), places_.get()), {}};
}

struct CallIndex::Tables {
    CtyData cty;
    DxccTable dxcc;
    std::shared_ptr<const PlaceTables> places;
    std::unordered_map<std::string_view, std::uint32_t> exactCalls;  // first listing of each
    std::unordered_map<std::string_view, std::uint32_t> prefixes;
    std::unordered_map<std::string, std::string> userLines;  // prefixes cty.dat does not list
    std::unordered_map<std::string, std::uint32_t> entities;       // by upper-case primary prefix
    std::size_t longestPrefix = 0;
    std::size_t longestUserPrefix = 0;
    // The longest prefix alias by its first two bytes: most calls then try two
    // or three lengths instead of every length up to the longest alias.
    std::vector<std::uint8_t> longestByLead = std::vector<std::uint8_t>(1 << 16);

    static std::size_t lead(std::string_view text) {
        return static_cast<unsigned char>(text[0]) << 8 | static_cast<unsigned char>(text[1]);
    }
    // The longest prefix alias that a text beginning as `subject` may begin with.
    std::size_t longestPrefixOf(std::string_view subject) const {
        if (subject.size() < 2) return std::min<std::size_t>(subject.size(), longestPrefix);
        const std::uint8_t longest = longestByLead[lead(subject)];
        return longest == 255 ? longestPrefix : std::max<std::size_t>(1, longest);  // 255: that or longer
    }

    Hit hit(std::uint32_t alias) const {
        const CtyAlias& a = cty.aliases[alias];
        return {&cty.entities[a.entity], &a};
    }
};

CallIndex::CallIndex(std::string_view ctyText, std::string_view countryText, std::string_view csvText,
                     std::shared_ptr<const PlaceTables> places)
    : tables_(std::make_unique<Tables>()) {
    Tables& t = *tables_;
    t.places = std::move(places);
    t.cty = readCtyDat(ctyText);
    if (t.cty.failure) return;
    t.dxcc = dxccTableOf(csvText);
    for (std::uint32_t i = 0; i < t.cty.aliases.size(); ++i) {
        const CtyAlias& alias = t.cty.aliases[i];
        if (alias.exactCall) {
            t.exactCalls.try_emplace(alias.text, i);
        } else {
            t.prefixes.try_emplace(alias.text, i);
            t.longestPrefix = std::max(t.longestPrefix, alias.text.size());
            if (alias.text.size() >= 2) {
                std::uint8_t& longest = t.longestByLead[Tables::lead(alias.text)];
                longest = static_cast<std::uint8_t>(std::min<std::size_t>(
                    255, std::max<std::size_t>(longest, alias.text.size())));
            }
        }
    }
    for (std::uint32_t i = 0; i < t.cty.entities.size(); ++i)
        t.entities.try_emplace(toUpperUtf8(t.cty.entities[i].primaryPrefix), i);
    forEachRecordLine(
        countryText,
        [&](std::string_view line) {
            if (line.size() <= kPrefixField.start) return;
            std::string key = columnsOf(line, kPrefixField.start, kPrefixField.chars);
            if (key.empty() || t.prefixes.count(key)) return;
            t.longestUserPrefix = std::max(t.longestUserPrefix, key.size());
            t.userLines.try_emplace(std::move(key), line);
        },
        [&] {
            t.userLines.clear();
            t.longestUserPrefix = 0;
        });
}

CallIndex::~CallIndex() = default;

const Failure& CallIndex::damage() const { return tables_->cty.failure; }

namespace {

// The look-ups of an index for one query, the same over the index in memory
// and over its cache file. A source answers, by exact text, the first listing
// of an exact call (exactCall) and of a prefix alias (prefix, a Hit), a user's
// line by its prefix (userLine, empty when none), and tells the longest prefix
// alias a text beginning as the subject may begin with and the longest user's
// prefix (longestPrefix, longestUserPrefix).
template <typename Source>
CallFinds findsIn(const Source& source, const CallQuery& query) {
    CallFinds finds;
    finds.exactWhole = source.exactCall(query.whole);
    if (!query.rest.empty()) finds.exactRest = source.exactCall(query.rest);
    for (int i = 0; i < 2; ++i) {
        const std::string_view subject = query.subject[i];
        std::size_t found = 0;
        for (std::size_t n = std::min(subject.size(), source.longestPrefix(subject)); n > 0; --n) {
            const Hit hit = source.prefix(subject.substr(0, n));
            if (!hit) continue;
            if (n == subject.size()) finds.listed[i] = true;
            if (!countsFor(query, i, hit.alias->text)) continue;
            finds.longest[i] = hit;
            found = n;
            break;
        }
        if (finds.exactWhole || finds.exactRest) continue;
        for (std::size_t n = std::min(subject.size(), source.longestUserPrefix()); n > found; --n) {
            if (const std::string_view line = source.userLine(subject.substr(0, n)); !line.empty()) {
                finds.userLine[i] = line;
                break;
            }
        }
    }
    return finds;
}

// The in-memory tables as a source of findsIn.
struct TablesSource {
    const CallIndex::Tables& t;
    Hit exactCall(std::string_view text) const {
        const auto it = t.exactCalls.find(text);
        return it == t.exactCalls.end() ? Hit{} : t.hit(it->second);
    }
    Hit prefix(std::string_view text) const {
        const auto it = t.prefixes.find(text);
        return it == t.prefixes.end() ? Hit{} : t.hit(it->second);
    }
    std::string_view userLine(std::string_view key) const {
        const auto it = t.userLines.find(std::string(key));
        return it == t.userLines.end() ? std::string_view{} : it->second;
    }
    std::size_t longestPrefix(std::string_view subject) const { return t.longestPrefixOf(subject); }
    std::size_t longestUserPrefix() const { return t.longestUserPrefix; }
};

}  // namespace

std::optional<CallMatch> CallIndex::resolve(std::string_view call) const {
    const Tables& t = *tables_;
    if (t.cty.failure) return std::nullopt;
    const CallQuery query = queryOf(call);
    if (query.whole.empty()) return std::nullopt;
    const CallFinds finds = findsIn(TablesSource{t}, query);
    const auto entityNamed = [&t](std::string_view primaryPrefix) -> std::optional<CtyEntity> {
        const auto it = t.entities.find(std::string(primaryPrefix));
        if (it == t.entities.end()) return std::nullopt;
        return t.cty.entities[it->second];
    };
    return decide(query, finds, entityNamed, t.dxcc, t.places.get());
}

// ---------------------------------------------------------------------------
// The index's cache file: the tables of a CallIndex made from cty.dat and
// country.txt alone, laid out to be looked up in place. All numbers are 32-bit
// little-endian (doubles 64-bit), all places are byte offsets from the start:
//   "TVCI", format, stamp (a string), longest prefix, longest user's prefix,
//   four tables (exact calls, prefix aliases, user's lines, entities), each a
//   count and the offset of its rows; a row is the offset of its key (a
//   string) and of its value; rows are in the byte order of their keys.
//   A string: its length, then its bytes. A place: CQ zone, ITU zone,
//   continent (offset of a string), latitude, longitude, UTC offset.
//   An entity: name, primary prefix (offsets of strings), WAE flag (one byte),
//   place. An alias: text (offset of a string), exact-call flag and overrides
//   (one byte each), entity (its offset), place. A user's line: a string.
namespace {

constexpr std::string_view kCacheMagic = "TVCI";
constexpr std::uint32_t kCacheFormat = 1;
enum CacheTable { kExactTable, kPrefixTable, kUserTable, kEntityTable, kTableCount };

class CacheWriter {
public:
    std::string bytes;
    std::uint32_t here() const { return static_cast<std::uint32_t>(bytes.size()); }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    void u8(std::uint8_t v) { bytes += static_cast<char>(v); }
    void f64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(static_cast<std::uint32_t>(bits));
        u32(static_cast<std::uint32_t>(bits >> 32));
    }
    void patch(std::uint32_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    std::uint32_t string(std::string_view text) {
        const std::uint32_t at = here();
        u32(static_cast<std::uint32_t>(text.size()));
        bytes += text;
        return at;
    }
    void place(const CtyPlace& p, std::uint32_t continent) {
        u32(static_cast<std::uint32_t>(p.cqZone));
        u32(static_cast<std::uint32_t>(p.ituZone));
        u32(continent);
        f64(p.latitude);
        f64(p.longitude);
        f64(p.utcOffset);
    }
};

// Reads what CacheWriter wrote; every read is checked against the end, and a
// read past it leaves the reader failed.
class CacheReader {
public:
    explicit CacheReader(const ByteSource& bytes) : bytes_(bytes) {}
    bool failed() const { return failed_; }
    std::uint32_t u32(std::uint32_t at) const {
        const std::string_view b = read(at, 4);
        if (b.size() != 4) return 0;
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[i]);
        return v;
    }
    std::uint8_t u8(std::uint32_t at) const {
        const std::string_view b = read(at, 1);
        return b.size() == 1 ? static_cast<std::uint8_t>(b[0]) : 0;
    }
    double f64(std::uint32_t at) const {
        const std::uint64_t bits = u32(at) | (std::uint64_t{u32(at + 4)} << 32);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::string_view string(std::uint32_t at) const {
        const std::uint32_t length = u32(at);
        return failed_ ? std::string_view{} : read(at + std::uint64_t{4}, length);
    }
    CtyPlace place(std::uint32_t at) const {
        CtyPlace p;
        p.cqZone = static_cast<int>(u32(at));
        p.ituZone = static_cast<int>(u32(at + 4));
        p.continent = string(u32(at + 8));
        p.latitude = f64(at + 12);
        p.longitude = f64(at + 20);
        p.utcOffset = f64(at + 28);
        return p;
    }

private:
    std::string_view read(std::uint64_t at, std::uint64_t n) const {
        if (const std::optional<std::string_view> b = bytes_.read(at, n)) return *b;
        failed_ = true;
        return {};
    }
    const ByteSource& bytes_;
    mutable bool failed_ = false;
};

}  // namespace

std::string CallIndex::cacheBytes(std::string_view stamp) const {
    const Tables& t = *tables_;
    CacheWriter w;
    w.bytes += kCacheMagic;
    w.u32(kCacheFormat);
    w.string(stamp);
    w.u32(static_cast<std::uint32_t>(t.longestPrefix));
    w.u32(static_cast<std::uint32_t>(t.longestUserPrefix));
    const std::uint32_t tables = w.here();
    for (int i = 0; i < 2 * kTableCount; ++i) w.u32(0);

    std::vector<std::uint32_t> entityAt(t.cty.entities.size());
    for (std::size_t i = 0; i < t.cty.entities.size(); ++i) {
        const CtyEntity& e = t.cty.entities[i];
        const std::uint32_t name = w.string(e.name), prefix = w.string(e.primaryPrefix);
        const std::uint32_t continent = w.string(e.place.continent);
        entityAt[i] = w.here();
        w.u32(name);
        w.u32(prefix);
        w.u8(e.wae ? 1 : 0);
        w.place(e.place, continent);
    }
    std::unordered_map<std::uint32_t, std::uint32_t> aliasAt;
    const auto alias = [&](std::uint32_t index) {
        if (const auto it = aliasAt.find(index); it != aliasAt.end()) return it->second;
        const CtyAlias& a = t.cty.aliases[index];
        const std::uint32_t text = w.string(a.text), continent = w.string(a.place.continent);
        const std::uint32_t at = w.here();
        w.u32(text);
        w.u8(a.exactCall ? 1 : 0);
        w.u8(a.overrides);
        w.u32(entityAt[a.entity]);
        w.place(a.place, continent);
        aliasAt.emplace(index, at);
        return at;
    };
    // Each table's rows in the byte order of their keys.
    const auto table = [&](CacheTable which, std::vector<std::pair<std::string_view, std::uint32_t>> rows) {
        std::sort(rows.begin(), rows.end());
        std::vector<std::uint32_t> keys;
        for (const auto& row : rows) keys.push_back(w.string(row.first));
        w.patch(tables + 8 * which, static_cast<std::uint32_t>(rows.size()));
        w.patch(tables + 8 * which + 4, w.here());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            w.u32(keys[i]);
            w.u32(rows[i].second);
        }
    };
    std::vector<std::pair<std::string_view, std::uint32_t>> rows;
    for (const auto& [text, index] : t.exactCalls) rows.emplace_back(text, alias(index));
    table(kExactTable, std::move(rows));
    rows = {};
    for (const auto& [text, index] : t.prefixes) rows.emplace_back(text, alias(index));
    table(kPrefixTable, std::move(rows));
    rows = {};
    for (const auto& [key, line] : t.userLines) rows.emplace_back(key, w.string(line));
    table(kUserTable, std::move(rows));
    rows = {};
    for (const auto& [prefix, index] : t.entities) rows.emplace_back(prefix, entityAt[index]);
    table(kEntityTable, std::move(rows));
    return std::move(w.bytes);
}

namespace {

// A cache file as a source of findsIn. The entities and aliases it hands out
// live as long as it does.
class CacheSource {
public:
    CacheSource(const CacheReader& r, const std::uint32_t (&tables)[2 * kTableCount],
                std::uint32_t longestPrefix, std::uint32_t longestUserPrefix)
        : r_(r), tables_(tables), longestPrefix_(longestPrefix), longestUserPrefix_(longestUserPrefix) {}

    Hit exactCall(std::string_view text) const { return aliasHit(find(kExactTable, text)); }
    Hit prefix(std::string_view text) const { return aliasHit(find(kPrefixTable, text)); }
    std::string_view userLine(std::string_view key) const {
        const std::uint32_t at = find(kUserTable, key);
        return at ? r_.string(at) : std::string_view{};
    }
    std::optional<CtyEntity> entityNamed(std::string_view primaryPrefix) const {
        const std::uint32_t at = find(kEntityTable, primaryPrefix);
        if (!at) return std::nullopt;
        return entity(at);
    }
    std::size_t longestPrefix(std::string_view) const { return longestPrefix_; }
    std::size_t longestUserPrefix() const { return longestUserPrefix_; }

private:
    // The value of the row with this key; 0 when there is none.
    std::uint32_t find(CacheTable which, std::string_view key) const {
        std::uint32_t low = 0, high = tables_[2 * which];
        const std::uint32_t rows = tables_[2 * which + 1];
        while (low < high && !r_.failed()) {
            const std::uint32_t middle = low + (high - low) / 2;
            const std::string_view at = r_.string(r_.u32(rows + 8 * middle));
            if (at == key) return r_.u32(rows + 8 * middle + 4);
            if (at < key) low = middle + 1;
            else high = middle;
        }
        return 0;
    }
    CtyEntity entity(std::uint32_t at) const {
        CtyEntity e;
        e.name = r_.string(r_.u32(at));
        e.primaryPrefix = r_.string(r_.u32(at + 4));
        e.wae = r_.u8(at + 8) != 0;
        e.place = r_.place(at + 9);
        return e;
    }
    Hit aliasHit(std::uint32_t at) const {
        if (!at) return {};
        CtyAlias& a = aliases_.emplace_back();
        a.text = r_.string(r_.u32(at));
        a.exactCall = r_.u8(at + 4) != 0;
        a.overrides = r_.u8(at + 5);
        a.place = r_.place(at + 10);
        const CtyEntity& e = entities_.emplace_back(entity(r_.u32(at + 6)));
        return {&e, &a};
    }

    const CacheReader& r_;
    const std::uint32_t (&tables_)[2 * kTableCount];
    std::uint32_t longestPrefix_;
    std::uint32_t longestUserPrefix_;
    mutable std::deque<CtyEntity> entities_;
    mutable std::deque<CtyAlias> aliases_;
};

}  // namespace

CachedCallIndex::CachedCallIndex(std::string_view bytes, std::string_view stamp)
    : memory_(std::make_unique<MemoryBytes>(bytes)), bytes_(*memory_) {
    open(stamp);
}

CachedCallIndex::CachedCallIndex(const ByteSource& bytes, std::string_view stamp) : bytes_(bytes) {
    open(stamp);
}

void CachedCallIndex::open(std::string_view stamp) {
    const CacheReader r(bytes_);
    const std::optional<std::string_view> magic = bytes_.read(0, kCacheMagic.size());
    if (magic != kCacheMagic || r.u32(4) != kCacheFormat || r.string(8) != stamp || r.failed()) return;
    std::uint32_t at = 8 + 4 + static_cast<std::uint32_t>(stamp.size());
    longestPrefix_ = r.u32(at);
    longestUserPrefix_ = r.u32(at + 4);
    for (int i = 0; i < 2 * kTableCount; ++i) tables_[i] = r.u32(at + 8 + 4 * i);
    usable_ = !r.failed();
}

std::optional<std::optional<CallMatch>> CachedCallIndex::resolve(std::string_view call) const {
    if (!usable_) return std::nullopt;
    const CacheReader r(bytes_);
    const CacheSource source(r, tables_, longestPrefix_, longestUserPrefix_);
    const CallQuery query = queryOf(call);
    std::optional<CallMatch> match;
    if (!query.whole.empty()) {
        const CallFinds finds = findsIn(source, query);
        const auto entityNamed = [&source](std::string_view primaryPrefix) {
            return source.entityNamed(primaryPrefix);
        };
        match = decide(query, finds, entityNamed, DxccTable(), nullptr);
    }
    if (r.failed()) return std::nullopt;  // a damaged cache answers nothing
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
        return std::string(trimSpace(midChars(*match.userColumns, kCountryInAnswer, chars)));
    }
    return match.entity->name;
}

CallFacts callFacts(const CallMatch& match, std::string_view homeLocator, std::time_t now) {
    using namespace std::chrono;
    const sys_seconds at{seconds(now)};
    CallFacts facts;
    const CtyPlace& place = match.place;
    // Without a known zone, cty.dat's standard offset (west positive, like its longitudes).
    facts.utcOffset = seconds(-std::llround(place.utcOffset * 3600));
    if (!match.timeZone.empty())
        if (const std::optional<ZoneTime> zone = zoneTimeAt(match.timeZone, at)) {
            facts.utcOffset = zone->offset;
            facts.zoneAbbreviation = zone->abbreviation;
        }
    facts.sun = sunTimes(place.latitude, place.longitude, at);

    // Heading and distance as the map window works them out: between subsquares.
    const std::optional<std::string> home =
        CheckLocator(CompleteLocator(toUpperUtf8(textToUtf8(homeLocator))));
    const std::string target = callLocator(match);
    if (home && !target.empty()) {
        facts.hasHome = true;
        const GeoPoint from = DecodeLocator(*home);
        facts.shortPath = GreatCircle(from, DecodeLocator(target), RelationOf(*home, target));
        facts.longPath = LongPath(facts.shortPath);
        facts.homeSun = sunTimes(from.latitude, from.longitude, at);
    }
    return facts;
}

namespace {

std::string clockText(std::chrono::sys_seconds when) {
    const long long ofDay = ((when.time_since_epoch().count() / 60) % 1440 + 1440) % 1440;
    char text[8];
    std::snprintf(text, sizeof text, "%02lld:%02lld", ofDay / 60, ofDay % 60);
    return text;
}

// "sunrise 06:12 sunset 16:40 UTC", or the sun that does not cross the horizon.
std::string sunText(const SunTimes& sun) {
    if (sun.rise && sun.set) return "sunrise " + clockText(*sun.rise) + " sunset " + clockText(*sun.set) + " UTC";
    return sun.polarDay ? "polar day" : "polar night";
}

}  // namespace

std::string callInformationLine(const CallMatch& match, std::string_view homeLocator, std::time_t now) {
    const CtyPlace& place = match.place;
    if (!match.hasPlace)
        return match.place.cqZone > 0 ? "CQ " + twoDigits(match.place.cqZone) : std::string();

    std::string line = place.continent + "  CQ " + twoDigits(place.cqZone) + "  ITU " +
                       twoDigits(place.ituZone);
    if (match.dxcc.number > 0) line += "  DXCC " + std::to_string(match.dxcc.number);
    if (match.entity && match.entity->wae) line += "  WAE " + match.entity->name;
    line += "  " + degrees(place.latitude, 'N', 'S') + " " + degrees(place.longitude, 'W', 'E');

    const CallFacts facts = callFacts(match, homeLocator, now);
    line += "  local time " + clockText(std::chrono::sys_seconds(std::chrono::seconds(now)) + facts.utcOffset);
    if (!facts.zoneAbbreviation.empty()) line += " " + facts.zoneAbbreviation;
    line += "  " + sunText(facts.sun);
    if (facts.hasHome) {
        const auto path = [](const char* name, Bearing b) {
            return std::string("  ") + name + " " +
                   wholeDegreesText(b.azimuth) + " " +
                   std::string(trimSpace(DistanceText(b.distanceKm))) + " km";
        };
        line += path("SP", facts.shortPath);
        line += path("LP", facts.longPath);
        line += "  home " + sunText(facts.homeSun);
    }
    return line;
}

}  // namespace tarvelo
