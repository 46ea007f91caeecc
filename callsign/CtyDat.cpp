/*
 * Parses cty.dat text entry by entry: eight colon-ended header fields, then a comma-separated
 * alias list ended by ';', each alias being a prefix or an "=" exact call with optional bracketed
 * overrides. readCtyEntries walks the text and hands each entity and then its aliases to a
 * visitor, which may stop the walk early; readCtyDat's visitor collects everything into CtyData.
 * One entity object and one alias object are reused across the walk. The first error ends reading
 * and names its line and entry number.
 */
#include "callsign/CtyDat.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "common/Text.h"

namespace tarvelo {

namespace {

// Only ASCII a to z change; every other byte, including those of multi-byte characters, passes
// through.
char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::optional<double> number(std::string_view text, double low, double high) {
    text = trimSpace(text);
    // from_chars takes no leading '+', so it is dropped here and "+5.5" reads as 5.5; the bounds
    // are inclusive.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value) || value < low || value > high) return std::nullopt;
    return value;
}

// A zone is a whole number that fits the database's two-digit column.
std::optional<int> zone(std::string_view text) {
    text = trimSpace(text);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 0 || value > 99) return std::nullopt;
    return value;
}

std::optional<double> latitude(std::string_view t) { return number(t, -90, 90); }
std::optional<double> longitude(std::string_view t) { return number(t, -180, 180); }
std::optional<double> utcOffset(std::string_view t) { return number(t, -24, 24); }

// A text from the file as a message shows it: control characters escaped,
// cut after 40 characters.
std::string shown(std::string_view text) {
    // The cut counts bytes, so a 45-byte text shows its first 40 bytes and an ellipsis inside the
    // quotes.
    std::string cut(text.substr(0, 40));
    return "\"" + escapeControls(cut) + (text.size() > 40 ? "…\"" : "\"");
}

bool isPrefixChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/';
}

// Reads one alias with its overrides; the text of what is wrong otherwise.
std::string readAlias(std::string_view item, CtyAlias& alias) {
    // Each character is either part of the prefix text or opens an override; the closing mark is
    // searched after it and i jumps there, so an override's value never reaches the prefix text.
    for (std::size_t i = 0; i < item.size(); ++i) {
        char close = 0;
        switch (item[i]) {
            case '(': close = ')'; break;
            case '[': close = ']'; break;
            case '<': close = '>'; break;
            case '{': close = '}'; break;
            case '~': close = '~'; break;
            default: break;
        }
        if (close == 0) {
            // A prefix or a call, "=" before a call: anything else (a blank, a
            // colon of a header) means the list runs on where it should end.
            if (!isPrefixChar(item[i]) && !(item[i] == '=' && alias.text.empty())) {
                // A colon in the item suggests that the next entity's header was read as an alias
                // because the previous list lacked its ';'.
                return "the prefix " + shown(item) + " is not valid" +
                       (item.find(':') != std::string_view::npos ? ": an entity before it is not ended by ';'"
                                                                 : "");
            }
            // An '=' reaches here only while no prefix character has been taken, so "=W1AW" passes
            // and "W=1" fails.
            alias.text += upperAscii(item[i]);
            continue;
        }
        const std::size_t end = item.find(close, i + 1);
        if (end == std::string_view::npos)
            return "an override of " + escapeControls(item) + " is not closed";
        const std::string_view value = item.substr(i + 1, end - i - 1);
        i = end;
        // A control character fails any override value, whatever its kind.
        bool ok = !findControlChar(value);
        switch (close) {
            case ')': {
                const auto z = zone(value);
                ok = ok && z.has_value();
                if (ok) alias.place.cqZone = *z, alias.overrides |= CtyAlias::Cq;
                break;
            }
            case ']': {
                const auto z = zone(value);
                ok = ok && z.has_value();
                if (ok) alias.place.ituZone = *z, alias.overrides |= CtyAlias::Itu;
                break;
            }
            case '>': {
                const std::size_t slash = value.find('/');
                // Latitude stands before the slash and longitude after it: "<40.5/-75.2>" sets
                // both, and without a slash the longitude is missing and the override fails.
                const auto lat = latitude(value.substr(0, slash));
                const auto lon =
                    slash == std::string_view::npos ? std::nullopt : longitude(value.substr(slash + 1));
                ok = ok && lat && lon;
                if (ok) {
                    alias.place.latitude = *lat;
                    alias.place.longitude = *lon;
                    alias.overrides |= CtyAlias::Position;
                }
                break;
            }
            case '}':
                ok = ok && !trimSpace(value).empty();
                if (ok)
                    alias.place.continent = std::string(trimSpace(value)),
                    alias.overrides |= CtyAlias::Continent;
                break;
            // Only '~' reaches here; its value is a UTC offset within plus or minus 24.
            default: {
                const auto offset = utcOffset(value);
                ok = ok && offset.has_value();
                if (ok) alias.place.utcOffset = *offset, alias.overrides |= CtyAlias::Offset;
                break;
            }
        }
        if (!ok) return "an override of " + escapeControls(item) + " is not valid";
    }
    // The "=" of an exact call leads the text, wherever the overrides stand.
    if (alias.text.starts_with('=')) {
        // Overrides may stand before or after the "=", so "(5)=W1AW" and "=W1AW(5)" both give
        // exact call W1AW with CQ zone 5.
        alias.exactCall = true;
        alias.text.erase(0, 1);
    }
    if (alias.text.empty()) return "the prefix " + shown(item) + " has no prefix or call";
    // An empty string means the alias was read.
    return {};
}

// What is wrong, and where in the text.
struct Wrong {
    std::size_t at = 0;
    std::string reason;
};

// Reads the eight header fields and the alias list of the entry at pos.
Wrong readEntry(std::string_view text, std::size_t& pos, std::uint32_t index, CtyVisitor& visitor,
                CtyEntity& entity, CtyAlias& alias, bool& stop) {
    const std::size_t entryStart = pos;
    const auto wrong = [&](std::string reason) { return Wrong{entryStart, std::move(reason)}; };
    // Colons past the first ';' do not count, so a header cut short by ';' fails; a missing ';' is
    // reported only once all eight fields are read.
    const std::size_t end = text.find(';', pos);
    std::string_view header[8];
    for (auto& field : header) {
        const std::size_t colon = text.find(':', pos);
        if (colon == std::string_view::npos || colon > end)
            return wrong("the header does not have its eight fields");
        // A control character error points at the character itself rather than at the entry's
        // start.
        field = trimSpace(text.substr(pos, colon - pos));
        // A line end inside a field would make a line of the database of its own.
        if (const auto control = findControlChar(field))
            return {static_cast<std::size_t>(field.data() - text.data()) + *control,
                    "the header field " + shown(field) + " holds a control character"};
        pos = colon + 1;
    }
    if (end == std::string_view::npos) return wrong("the prefix list is not ended by ';'");
    const std::string_view list = text.substr(pos, end - pos);
    pos = end + 1;

    entity.name.assign(header[0]);
    std::string_view primary = header[7];
    entity.wae = primary.starts_with('*');
    // The '*' marks a WAE-only entity; blanks after it are trimmed away.
    if (entity.wae) primary.remove_prefix(1);
    entity.primaryPrefix.assign(trimSpace(primary));
    if (entity.name.empty() || entity.primaryPrefix.empty())
        return wrong("the entity has no name or no main prefix");
    const auto cq = zone(header[1]);
    const auto itu = zone(header[2]);
    const auto lat = latitude(header[4]);
    const auto lon = longitude(header[5]);
    const auto offset = utcOffset(header[6]);
    if (!cq || !itu) return wrong("a zone of " + entity.name + " is not a number from 0 to 99");
    if (!lat || !lon || !offset)
        return wrong("the position or time offset of " + entity.name + " is not valid");
    if (header[3].empty()) return wrong(entity.name + " has no continent");
    entity.place = {*cq, *itu, std::string(header[3]), *lat, *lon, *offset};
    // The entity is checked whole before the visitor sees it; a false return stops the walk with
    // no failure, and its aliases are never read.
    if (!visitor.entity(index, entity)) {
        stop = true;
        return {};
    }

    std::size_t start = 0;
    // The <= lets the text after the last comma be read as an item; an empty list or a trailing
    // comma yields an empty item, which is skipped.
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string_view::npos) comma = list.size();
        const std::string_view item = trimSpace(list.substr(start, comma - start));
        start = comma + 1;
        if (item.empty()) continue;
        // One alias object for all: its text keeps its room from one to the next.
        alias.text.clear();
        alias.exactCall = false;
        // alias.place is not reset, so fields from an earlier alias remain and only the overrides
        // bits say which fields are valid.
        alias.overrides = 0;
        alias.entity = index;
        if (std::string reason = readAlias(item, alias); !reason.empty())
            return {static_cast<std::size_t>(item.data() - text.data()), std::move(reason)};
        if (!visitor.alias(alias)) {
            stop = true;
            return {};
        }
    }
    return {};
}

// The number of the line that holds position pos, counted from 1: CR LF, CR
// and LF each end a line.
std::size_t lineNumberAt(std::string_view text, std::size_t pos) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < pos && i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++line;
    return line;
}

}  // namespace

Failure readCtyEntries(std::string_view text, CtyVisitor& visitor) {
    CtyEntity entity;
    CtyAlias alias;
    std::size_t pos = 0;
    bool stop = false;
    for (std::uint32_t entry = 0;; ++entry) {
        while (pos < text.size() && isSpaceByte(text[pos])) ++pos;
        // Whitespace between entries is skipped, and text ending in whitespace ends the walk with
        // no failure.
        if (pos >= text.size()) break;
        // The visitor sees entry indexes from 0, while the message numbers entries from 1.
        if (Wrong wrong = readEntry(text, pos, entry, visitor, entity, alias, stop); !wrong.reason.empty())
            return {kCountryFileDamaged, "line " + std::to_string(lineNumberAt(text, wrong.at)) +
                                             " (entry " + std::to_string(entry + 1) +
                                             "): " + wrong.reason};
        if (stop) break;
    }
    return {};
}

CtyData readCtyDat(std::string_view text) {
    struct Collect final : CtyVisitor {
        CtyData& data;
        explicit Collect(CtyData& d) : data(d) {}
        bool entity(std::uint32_t, const CtyEntity& e) override {
            // Entities are appended in index order, so an alias's entity field indexes
            // data.entities directly.
            data.entities.push_back(e);
            return true;
        }
        bool alias(const CtyAlias& a) override {
            data.aliases.push_back(a);
            return true;
        }
    };
    CtyData data;
    // About four aliases per 40 bytes in the real file: one allocation mostly.
    data.aliases.reserve(text.size() / 10);
    Collect collect(data);
    // On failure the entities and aliases read before it stay in data.
    data.failure = readCtyEntries(text, collect);
    return data;
}

CtyPlace effectivePlace(const CtyPlace& entityPlace, const CtyAlias& alias) {
    CtyPlace place = entityPlace;
    // Only fields whose flag is set are taken from the alias, since its other place fields are not
    // reset between aliases.
    if (alias.overrides & CtyAlias::Cq) place.cqZone = alias.place.cqZone;
    if (alias.overrides & CtyAlias::Itu) place.ituZone = alias.place.ituZone;
    if (alias.overrides & CtyAlias::Continent) place.continent = alias.place.continent;
    if (alias.overrides & CtyAlias::Offset) place.utcOffset = alias.place.utcOffset;
    if (alias.overrides & CtyAlias::Position) {
        place.latitude = alias.place.latitude;
        place.longitude = alias.place.longitude;
    }
    return place;
}

CtyPlace effectivePlace(const CtyData& data, const CtyAlias& alias) {
    // The alias's entity index must be valid in data.
    return effectivePlace(data.entities[alias.entity].place, alias);
}

}  // namespace tarvelo
