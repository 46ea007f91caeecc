// The cty.dat reader and the call resolver on arbitrary files and calls.
// Input: one byte for the call's length, the call, then the cty.dat text; a NUL
// byte in it starts the country.txt text.
//
// Oracles: what the reader keeps, written back in the cty.dat layout, reads
// back the same; a resolved call answers with a whole record line; case and
// outer blanks never change the answer; a call that resolves by its prefix
// still resolves, no shorter, when letters are added; maritime mobile resolves
// to nothing unless it is an exact call; the index answers as the resolver.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "callsign/CallLookup.h"
#include "common/Text.h"
#include "fuzz/FuzzCheck.h"

using namespace tarvelo;

namespace {

std::string numberText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string placeFields(const CtyPlace& p) {
    return std::to_string(p.cqZone) + ":" + std::to_string(p.ituZone) + ":" + p.continent + ":" +
           numberText(p.latitude) + ":" + numberText(p.longitude) + ":" + numberText(p.utcOffset) + ":";
}

// Writes entities and aliases back in the cty.dat layout.
std::string ctyText(const CtyData& data) {
    std::string text;
    for (std::size_t e = 0; e < data.entities.size(); ++e) {
        const CtyEntity& entity = data.entities[e];
        // Only a WAE-only entity's prefix may begin with "*" once the mark is read.
        text += entity.name + ":" + placeFields(entity.place) + (entity.wae ? "*" : "") +
                entity.primaryPrefix + ":\n";
        std::string list;
        for (const CtyAlias& alias : data.aliases) {
            if (alias.entity != e) continue;
            if (!list.empty()) list += ",";
            list += (alias.exactCall ? "=" : "") + alias.text;
            const CtyPlace& p = alias.place;
            if (alias.overrides & CtyAlias::Cq) list += "(" + std::to_string(p.cqZone) + ")";
            if (alias.overrides & CtyAlias::Itu) list += "[" + std::to_string(p.ituZone) + "]";
            if (alias.overrides & CtyAlias::Position)
                list += "<" + numberText(p.latitude) + "/" + numberText(p.longitude) + ">";
            if (alias.overrides & CtyAlias::Continent) list += "{" + p.continent + "}";
            if (alias.overrides & CtyAlias::Offset) list += "~" + numberText(p.utcOffset) + "~";
        }
        text += "    " + list + ";\n";
    }
    return text;
}

bool samePlace(const CtyPlace& a, const CtyPlace& b) {
    return a.cqZone == b.cqZone && a.ituZone == b.ituZone && a.continent == b.continent &&
           a.latitude == b.latitude && a.longitude == b.longitude && a.utcOffset == b.utcOffset;
}

bool sameMatch(const std::optional<CallMatch>& a, const std::optional<CallMatch>& b) {
    if (!a || !b) return !a && !b;
    const auto entityKey = [](const CallMatch& m) {
        return m.entity ? m.entity->name + ":" + m.entity->primaryPrefix : std::string();
    };
    const auto aliasKey = [](const CallMatch& m) {
        return m.alias ? (m.alias->exactCall ? "=" : "") + m.alias->text : std::string();
    };
    return entityKey(*a) == entityKey(*b) && aliasKey(*a) == aliasKey(*b) &&
           a->userColumns == b->userColumns && samePlace(a->place, b->place);
}

bool plainCall(std::string_view call) {
    if (call.empty()) return false;
    for (char c : call)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view input(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    const std::size_t callLength = std::min<std::size_t>(bytes[0] % 32, input.size());
    const std::string call(input.substr(0, callLength));
    const std::string_view files = input.substr(callLength);
    const std::size_t nul = files.find('\0');
    const std::string_view cty = files.substr(0, nul);
    const std::string_view country =
        nul == std::string_view::npos ? std::string_view{} : files.substr(nul + 1);

    const CtyData data = readCtyDat(textToUtf8(cty));
    for (const CtyAlias& alias : data.aliases) {
        REQUIRE(alias.entity < data.entities.size());
        REQUIRE(!alias.text.empty());
        REQUIRE(alias.text.find_first_of("abcdefghijklmnopqrstuvwxyz ,;") == std::string::npos);
    }
    const CtyData again = readCtyDat(ctyText(data));
    REQUIRE(!again.failure);
    REQUIRE(again.entities.size() == data.entities.size());
    REQUIRE(again.aliases.size() == data.aliases.size());
    for (std::size_t i = 0; i < data.entities.size(); ++i) {
        REQUIRE(again.entities[i].name == data.entities[i].name);
        REQUIRE(again.entities[i].primaryPrefix == data.entities[i].primaryPrefix);
        REQUIRE(again.entities[i].wae == data.entities[i].wae);
        REQUIRE(samePlace(again.entities[i].place, data.entities[i].place));
    }
    for (std::size_t i = 0; i < data.aliases.size(); ++i) {
        const CtyAlias& a = data.aliases[i];
        const CtyAlias& b = again.aliases[i];
        REQUIRE(a.text == b.text && a.exactCall == b.exactCall && a.entity == b.entity);
        REQUIRE(a.overrides == b.overrides);
        REQUIRE(samePlace(effectivePlace(data, a), effectivePlace(again, b)));
    }

    const std::string ctyText = textToUtf8(cty);
    const CallResolver resolver(ctyText, std::string(country));
    const CallResolution resolution = resolver.resolution(call);
    const std::optional<CallMatch>& match = resolution.match;
    // The lookup reads the same file the same way: damaged for both or neither.
    if (!trimSpace(call).empty()) REQUIRE(resolution.failure == data.failure);
    if (resolution.failure) REQUIRE(!match);
    // The index answers as the one-pass resolver does.
    const CallIndex index(ctyText, country);
    REQUIRE(index.damage() == data.failure);
    REQUIRE(sameMatch(index.resolve(call), match));
    // So does the index's cache file.
    if (!data.failure) {
        const std::string bytes = index.cacheBytes("stamp");
        const auto cached = CachedCallIndex(bytes, "stamp").resolve(call);
        REQUIRE(cached);
        REQUIRE(sameMatch(*cached, match));
        if (match) REQUIRE(callRecordLine(**cached) == callRecordLine(*match));
    }
    if (match) {
        const std::string line = callRecordLine(*match);
        REQUIRE(line.ends_with("\r\n"));
        REQUIRE(isValidUtf8(line));
        REQUIRE(charCount(line) <= 72);
        REQUIRE(match->entity || match->userColumns);
        (void)callInformationLine(*match, "JO31", 0);
        (void)callEntityName(*match);
        if (!match->hasPlace) REQUIRE(callLocator(*match).empty());
    }

    // Case and outer blanks do not count.
    std::string lower;
    for (char c : call) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    REQUIRE(sameMatch(resolver.resolve(" " + lower + "\t"), match));

    if (plainCall(call)) {
        // A longer call keeps at least the prefix the shorter one had (KG4 and
        // two letters is the one call whose longer forms lose their prefix).
        if (match && match->alias && !match->alias->exactCall && !call.starts_with("KG4")) {
            const std::optional<CallMatch> longer = resolver.resolve(call + "Q");
            REQUIRE(longer);
            if (longer->alias && !longer->alias->exactCall)
                REQUIRE(longer->alias->text.size() >= match->alias->text.size());
        }
        // Maritime mobile is nowhere, unless listed as an exact call.
        const std::optional<CallMatch> mobile = resolver.resolve(call + "/MM");
        if (mobile) REQUIRE(mobile->alias && mobile->alias->exactCall);
        // A portable suffix drops, unless the portable call is listed itself.
        const std::optional<CallMatch> portable = resolver.resolve(call + "/P");
        if (!(portable && portable->alias && portable->alias->exactCall))
            REQUIRE(sameMatch(portable, match));
    }
    return 0;
}
