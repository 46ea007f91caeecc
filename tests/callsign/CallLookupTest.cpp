// The cty.dat reader and the call resolving rules, over the shipped cty.dat.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "callsign/CallFiles.h"
#include "callsign/CallLookup.h"
#include "common/Files.h"
#include "common/Text.h"
#include "database/Search.h"
#include "locator/Locator.h"
#include "tests/support/TempFolder.h"

namespace tarvelo {
namespace {

std::string shippedCty() {
    std::ifstream in(TARVELO_SHIPPED_CTY, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string shippedCsv() {
    std::ifstream in(TARVELO_SHIPPED_CSV, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const CallResolver& shipped() {
    static const CallResolver resolver(decodeToUtf8(shippedCty()), "", shippedCsv());
    return resolver;
}

const CallIndex& shippedIndex() {
    static const CallIndex index(decodeToUtf8(shippedCty()), "", shippedCsv());
    return index;
}

// The answers the record line and the information line are made of.
std::string answerText(const std::optional<CallMatch>& match) {
    if (!match) return "(none)";
    std::string text = callRecordLine(*match) + callInformationLine(*match, "JO31", 0) + "|" +
                       callEntityName(*match) + "|" + callLocator(*match);
    if (match->alias) text += "|" + match->alias->text + (match->alias->exactCall ? "=" : "");
    return text;
}

// The index's cache file answers each call as the one-pass resolver does over
// the same cty.dat and country.txt.
void expectCacheAgrees(const std::string& ctyText, const std::string& countryText,
                       std::string_view call) {
    const std::string bytes = CallIndex(ctyText, countryText).cacheBytes("stamp");
    const CachedCallIndex cache(bytes, "stamp");
    ASSERT_TRUE(cache.usable());
    const auto cached = cache.resolve(call);
    ASSERT_TRUE(cached) << call;
    EXPECT_EQ(answerText(*cached), answerText(CallResolver(ctyText, countryText).resolve(call))) << call;
}

// Resolves the call with the one-pass resolver and with the index, which must
// agree: the entity's primary prefix (nullptr: nothing), then `more` on the match.
// The index's cache file must agree with both.
void expectEntity(const char* call, const char* entity,
                  const std::function<void(const CallMatch&)>& more = {}) {
    {
        static const std::string cty = decodeToUtf8(shippedCty());
        static const CallResolver plain(cty, "");
        static const std::string bytes = CallIndex(cty, "").cacheBytes("stamp");
        const auto cached = CachedCallIndex(bytes, "stamp").resolve(call);
        ASSERT_TRUE(cached) << call;
        EXPECT_EQ(answerText(*cached), answerText(plain.resolve(call))) << call;
    }
    for (const std::optional<CallMatch>& match : {shipped().resolve(call), shippedIndex().resolve(call)}) {
        if (!entity) {
            EXPECT_FALSE(match) << call << " gave " << match->entity->name;
            continue;
        }
        ASSERT_TRUE(match) << call;
        EXPECT_EQ(match->entity->primaryPrefix, entity) << call;
        if (more) more(*match);
    }
}

TEST(CtyDat, ShippedFileReadsWhole) {
    const CtyData data = readCtyDat(decodeToUtf8(shippedCty()));
    EXPECT_EQ(data.failure.reason, "");
    EXPECT_EQ(data.entities.size(), 346u);
    EXPECT_GT(data.aliases.size(), 27000u);
    EXPECT_EQ(data.entities.front().name, "Sov Mil Order of Malta");
    EXPECT_EQ(data.entities.back().primaryPrefix, "ZS8");  // the last entry
}

// Every rule with real entries: exact calls (also with /MM and /AM), zone
// overrides on prefixes and exact calls, portable forms on either side,
// call-area digits, operating suffixes and maritime mobile.
TEST(CallResolver, RulesOverTheShippedFile) {
    struct Case {
        const char* call;
        const char* entity;  // primary prefix; nullptr: resolves to nothing
        int cq;
        int itu;
    };
    const Case cases[] = {
        {"DL1ABC", "DL", 14, 28},
        {"  dl1abc ", "DL", 14, 28},   // trimmed and upper-cased
        {"KH6/K1ABC", "KH6", 31, 61},  // the shorter part is the prefix
        {"K1ABC/KH6", "KH6", 31, 61},
        {"F/DL1ABC", "F", 14, 27},
        {"VP2E/K1ABC/P", "VP2E", 8, 11},  // /P dropped, then the shorter part
        {"DL1ABC/P", "DL", 14, 28},
        {"DL1ABC/QRP", "DL", 14, 28},
        {"DL1ABC/M/LH", "DL", 14, 28},
        {"//DL1ABC//", "DL", 14, 28},  // empty parts are ignored
        {"DL1ABC/MM", nullptr, 0, 0},  // maritime mobile has no country
        {"DL1ABC/AM", nullptr, 0, 0},
        {"DL1ABC/P/MM", nullptr, 0, 0},
        {"N2NL/MM", "K", 7, 8},  // an exact call beats /MM; its CQ override
        {"NQ4I/AM", "K", 5, 8},
        {"VE2FK", "VE", 5, 9},         // exact call with an ITU zone override
        {"VE2ABC", "VE", 5, 4},        // prefix VE2[4]
        {"VE3ABC", "VE", 4, 4},        // prefix VE3(4)[4]
        {"VE2/G3ZAY/P", "VE", 5, 4},   // exact call with its suffix
        {"VA7AQ/P", "VE", 5, 4},       // exact call found after dropping nothing
        {"3D2AG/P", "3D2/r", 32, 56},  // exact call of an entity without prefixes
        {"3D2CR", "3D2/c", 32, 56},
        {"3D2ABC", "3D2", 32, 56},
        {"W1AW", "K", 5, 8},
        {"W1AW/6", "K", 3, 6},   // call area 6: W6(3)[6]
        {"W1AW/90", "K", 5, 8},  // exact call, not a call area
        {"K1ABC/4", "K", 5, 8},
        {"UA1ABC/9", "UA9", 17, 30},   // UA9ABC: Asiatic Russia
        {"UA9ABC/1", "UA", 16, 29},    // UA1ABC: European Russia
        {"UA0GAA", "UA9", 19, 33},     // UA0(19)[33]
        {"UA0AAA", "UA9", 18, 32},     // the longer UA0A(18)[32]
        {"3DA0XYZ/1", "3DA", 38, 57},  // 3DA1XYZ
        {"9M6/LA7XK", "1S", 26, 50},   // Spratly: exact call
        {"9M0ABC", "1S", 26, 50},
        {"1S1ABC", nullptr, 0, 0},  // 1S is not listed as an alias
        {"1A0KM", "1A", 15, 28},    // 1A is
        {"", nullptr, 0, 0},
        {"   ", nullptr, 0, 0},
        {"/", nullptr, 0, 0},
        {"////", nullptr, 0, 0},
        {"Q", nullptr, 0, 0},
        {"\xC3\xA4\xC3\xB6", nullptr, 0, 0},  // no prefix begins with a non-ASCII letter
    };
    for (const Case& c : cases) {
        expectEntity(c.call, c.entity, [&](const CallMatch& match) {
            EXPECT_EQ(match.place.cqZone, c.cq) << c.call;
            EXPECT_EQ(match.place.ituZone, c.itu) << c.call;
        });
    }
}

// The rules for calls as they are really given: a part that names no country,
// ties, KG4 and number designators, with calls heard on the air.
TEST(CallResolver, RulesForRealCalls) {
    struct Case {
        const char* call;
        const char* entity;  // primary prefix; nullptr: resolves to nothing
    };
    const Case cases[] = {
        // The shorter part names no country: the other part counts.
        {"ES2ADF/C", "ES"},
        {"OH1CJO/X", "OH"},
        {"KM4NHN/E", "K"},
        {"LS8Y/Z", "LU"},
        {"Z/LS8Y", "LU"},
        {"F/DL1ABC", "F"},  // a part that does name one still wins
        {"Q/X", nullptr},
        // Parts as long: a listed prefix beats a part that only begins with one.
        {"AA7V/VP2V", "VP2V"},
        {"VP2V/AA7V", "VP2V"},
        {"DL1A/OH1A", "DL"},  // neither listed: the first
        {"OH2/DL1AB", "OH"},  // the shorter part as before
        // KG4: Guantanamo Bay only with a two-letter suffix or as an exact call.
        {"KG4AA", "KG4"},
        {"KG4ZZ/P", "KG4"},
        {"KG4ABC", "K"},
        {"KG4A", "K"},
        {"KG4ABC/P", "K"},
        {"KG4AW", "KG4"},      // listed as an exact call
        {"K1ABC/KG4", "KG4"},  // the designator KG4 itself
        // One- and two-digit designators other than a call area are dropped.
        {"DL1ABC/70", "DL"},
        {"OH2ABC/33", "OH"},
        {"OH2ABC/33/P", "OH"},
        {"KH6/W1AW/7", "KH6"},
        {"W1AW/90", "K"},  // an exact call all the same
        {"DL1ABC/123", "DL"},  // three digits are a part like any other: the shorter is no prefix
        {"DL1ABC/MM", nullptr},  // the MM rule stays
        {"IT9ABC/AM", nullptr},
    };
    for (const Case& c : cases) expectEntity(c.call, c.entity);
}

// cty.csv gives each entity its ADIF number; a WAE-only entity is the DXCC
// entity it belongs to, under that entity's name.
TEST(CallResolver, DxccNumbersAndWaeParents) {
    struct Case {
        const char* call;
        const char* entity;
        int dxcc;
        const char* dxccName;
        bool wae;
    };
    const Case cases[] = {
        {"DL1ABC", "DL", 230, "Fed. Rep. of Germany", false},
        {"W1AW", "K", 291, "United States of America", false},
        {"KG4AA", "KG4", 105, "Guantanamo Bay", false},
        {"AA7V/VP2V", "VP2V", 65, "British Virgin Islands", false},
        {"I1ABC", "I", 248, "Italy", false},
        {"IT9ABC", "IT9", 248, "Italy", true},
        {"IG9ABC", "IG9", 248, "Italy", true},
        {"GM0ABC", "GM", 279, "Scotland", false},
        {"GM/S", "GM", 279, "Scotland", false},  // no exact call: Scotland itself
        {"TA1ABC", "TA1", 390, "Asiatic Turkey", true},
        {"4U1VIC", "4U1V", 206, "Austria", true},
        {"JW0BEA", "JW/b", 259, "Svalbard", true},
        {"3D2CR", "3D2/c", 489, "Conway Reef", false},
        {"1A0KM", "1A", 246, "Sov Mil Order of Malta", false},
    };
    for (const Case& c : cases) {
        expectEntity(c.call, c.entity, [&](const CallMatch& match) {
            EXPECT_EQ(match.dxcc.number, c.dxcc) << c.call;
            EXPECT_EQ(match.dxcc.name, c.dxccName) << c.call;
            EXPECT_EQ(match.entity->wae, c.wae) << c.call;
        });
    }
    // Every entity of the shipped cty.dat has its number.
    EXPECT_EQ(ctyCsvMismatch(readCtyDat(decodeToUtf8(shippedCty())), readCtyCsv(shippedCsv())).reason,
              "");
    // Without cty.csv the number is unknown, and the rest of the answer stays.
    const CallResolver withoutCsv(decodeToUtf8(shippedCty()), "");
    EXPECT_EQ(withoutCsv.resolve("IT9ABC")->dxcc.number, 0);
    EXPECT_EQ(withoutCsv.resolve("IT9ABC")->entity->name, "Sicily");
}

TEST(CallResolver, RecordLineIsTheDatabaseColumnsOfThePrimaryPrefix) {
    const auto line = [](const char* call) { return callRecordLine(*shipped().resolve(call)); };
    EXPECT_EQ(line("DL1ABC"), "DL" + std::string(15, ' ') + " DL" + std::string(4, ' ') +
                                  " 14  FED. REP. OF GERMANY \r\n");
    // The effective zone in two digits; the entity's primary prefix, not the alias.
    EXPECT_EQ(line("VE3ABC"),
              "VE" + std::string(15, ' ') + " VE" + std::string(4, ' ') + " 04  CANADA \r\n");
    EXPECT_EQ(line("3D2CR"), "3D2/C" + std::string(12, ' ') + " 3D2/C " + " 32  CONWAY REEF \r\n");
    // The answer ends at column 76.
    const std::string longName = line("VK0ABC");
    EXPECT_LE(charCount(longName), 72u);
    EXPECT_TRUE(longName.ends_with("\r\n"));
}

TEST(CallResolver, InformationLineGivesPlaceTimeAndBothPaths) {
    // 2026-01-01 12:00 UTC.
    constexpr std::time_t noon = 1767268800;
    struct Case {
        const char* call;
        const char* start;  // the line up to the local time
    };
    const Case cases[] = {
        {"DL1ABC", "EU  CQ 14  ITU 28  DXCC 230  51.00N 10.00E  local time 13:00"},
        {"KH6ABC", "OC  CQ 31  ITU 61  DXCC 110  21.12N 157.48W  local time 02:00"},
        {"VU2ABC", "AS  CQ 22  ITU 41  DXCC 324  22.50N 77.58E  local time 17:30"},
        {"ZL7ABC", "OC  CQ 32  ITU 60  DXCC 34  43.85S 176.48W  local time 00:45"},
        {"IT9ABC", "EU  CQ 15  ITU 28  DXCC 248  WAE Sicily  37.50N 14.00E  local time 13:00"},
    };
    for (const Case& c : cases) {
        const std::string line = callInformationLine(*shipped().resolve(c.call), "", noon);
        // Without the zone tables the local time is cty.dat's standard time.
        EXPECT_TRUE(line.starts_with(c.start + std::string("  sunrise "))) << line;
        EXPECT_TRUE(line.ends_with(" UTC")) << line;  // no home: no paths
    }

    // With a home, the short path is the map window's figure to the entity's
    // subsquare, and the long path goes the other way round.
    const CallMatch match = *shipped().resolve("KH6ABC");
    const std::string line = callInformationLine(match, "jo31", noon);
    const Bearing map = PathBetween("JO31LL", callLocator(match))->shortPath;
    const int shortAz = static_cast<int>(std::floor(map.azimuth));
    const int shortKm = static_cast<int>(WholeKilometres(map.distanceKm));
    const std::size_t sp = line.find("  SP ");
    ASSERT_NE(sp, std::string::npos) << line;
    int spAz = 0, spKm = 0, lpAz = 0, lpKm = 0;
    ASSERT_EQ(std::sscanf(line.c_str() + sp, "  SP %d\u00B0 %d km  LP %d\u00B0 %d km", &spAz, &spKm,
                          &lpAz, &lpKm),
              4)
        << line;
    EXPECT_EQ(spAz, shortAz);
    EXPECT_EQ(spKm, shortKm);
    EXPECT_EQ(lpAz, (shortAz + 180) % 360);
    EXPECT_NEAR(spKm + lpKm, 2 * 3.14159265 * 6366.2, 2.0);
    EXPECT_EQ(callInformationLine(match, "XX99", noon).find("SP"), std::string::npos);
}

// A small file in the cty.dat layout with every kind of override.
constexpr const char* kOverrides =
    "Canada:                   05:  09:  NA:   44.35:    78.75:     5.0:  VE:\n"
    "    VE,VE7(3)[2]<49.20/123.10>{OC}~8.0~,=VY0A(2),VE8~7.5~,VE8,=VE9ABC;\n"
    "Secondary:                15:  28:  EU:   41.90:   -12.43:    -1.0:  *TA1:\n"
    "    TA1,VE9;\n";

TEST(CtyDat, OverridesReplaceTheEntityValues) {
    ASSERT_EQ(readCtyDat(kOverrides).failure.reason, "");
    const CallResolver resolver(kOverrides, "");
    const CallMatch ve7 = *resolver.resolve("VE7XYZ");
    EXPECT_EQ(ve7.place.cqZone, 3);
    EXPECT_EQ(ve7.place.ituZone, 2);
    EXPECT_EQ(ve7.place.continent, "OC");
    EXPECT_DOUBLE_EQ(ve7.place.latitude, 49.2);
    EXPECT_DOUBLE_EQ(ve7.place.longitude, 123.1);
    EXPECT_DOUBLE_EQ(ve7.place.utcOffset, 8.0);
    const CallMatch vy0a = *resolver.resolve("VY0A");
    EXPECT_EQ(vy0a.place.cqZone, 2);
    EXPECT_EQ(vy0a.place.ituZone, 9);  // only what the alias names is replaced
    // The first listing of a duplicated alias wins.
    EXPECT_DOUBLE_EQ(resolver.resolve("VE8ABC")->place.utcOffset, 7.5);
    // "*" is no part of the primary prefix; an exact call beats a longer prefix.
    EXPECT_EQ(resolver.resolve("VE9XYZ")->entity->primaryPrefix, "TA1");
    EXPECT_EQ(resolver.resolve("VE9ABC")->entity->primaryPrefix, "VE");
}

TEST(CtyDat, DamagedFilesKeepTheEntriesBefore) {
    const std::string whole = kOverrides;
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {whole.substr(0, whole.size() - 8), "line 3 (entry 2): the prefix list is not ended by ';'"},
        {whole.substr(0, whole.find("Secondary") + 30),
         "line 3 (entry 2): the header does not have its eight fields"},
        {"X: 5: 9: NA: 44: 78: 5: VE: VE(3;", "line 1 (entry 1): an override of VE(3 is not closed"},
        {"X: 5: 9: NA: 44: 78: 5: VE: VE(300);", "line 1 (entry 1): an override of VE(300) is not valid"},
        {"X: 5: 9: NA: 444: 78: 5: VE: VE;", "line 1 (entry 1): the position or time offset of X is not valid"},
        {"X: five: 9: NA: 44: 78: 5: VE: VE;", "line 1 (entry 1): a zone of X is not a number from 0 to 99"},
        {"X: 5: 9: NA: 44: 78: 5: *: VE;", "line 1 (entry 1): the entity has no name or no main prefix"},
    };
    for (const auto& c : cases) {
        const CtyData data = readCtyDat(c.text);
        EXPECT_EQ(data.failure.reason, c.error) << c.text;
        EXPECT_EQ(data.failure.code, kCountryFileDamaged) << c.text;
        if (c.text.starts_with("Canada")) {
            EXPECT_EQ(data.entities.front().name, "Canada");
        }
        // A lookup over the damaged file answers nothing and says why.
        const CallResolution resolution = CallResolver(c.text, "").resolution("VE3ABC");
        EXPECT_FALSE(resolution.match) << c.text;
        EXPECT_EQ(resolution.failure, data.failure);
    }
}

// Prefixes of country.txt that cty.dat does not list are the user's own: they
// take part in the longest-prefix match and answer with their own line.
TEST(CallResolver, UsersOwnPrefixesTakePart) {
    const std::string country =
        " 0000 DL                DL     14  FED. REP. OF GERMANY \r\n"
        " 0000 dl0xyz            DL     15  MY CLUB STATION \r\n"
        " 0000 QQ9               QQ     07  NOWHERE ISLAND \r\n"
        " 0000 KH6               XX     01  NOT HAWAII \r\n";
    const CallResolver resolver(decodeToUtf8(shippedCty()), country);
    const CallIndex index(decodeToUtf8(shippedCty()), country);
    for (const char* call : {"DL0XYZ/P", "QQ9AA", "KH6ABC", "DL1ABC", "X/QQ9AB", "DL0XYZA"}) {
        const std::optional<CallMatch> a = resolver.resolve(call), b = index.resolve(call);
        ASSERT_TRUE(a && b) << call;
        EXPECT_EQ(callRecordLine(*a), callRecordLine(*b)) << call;
        expectCacheAgrees(decodeToUtf8(shippedCty()), country, call);
    }

    const CallMatch club = *resolver.resolve("DL0XYZ/P");
    EXPECT_EQ(callRecordLine(club), "dl0xyz            DL     15  MY CLUB STATION \r\n");
    EXPECT_EQ(club.entity->name, "Fed. Rep. of Germany");  // its DXCC names the entity
    EXPECT_EQ(club.place.cqZone, 15);                      // with the line's own zone
    EXPECT_EQ(callEntityName(club), "MY CLUB STATION");
    EXPECT_FALSE(callLocator(club).empty());

    const CallMatch nowhere = *resolver.resolve("QQ9AA");
    EXPECT_FALSE(nowhere.entity);
    EXPECT_EQ(callLocator(nowhere), "");
    EXPECT_EQ(callInformationLine(nowhere, "JO31", 0), "CQ 07");

    // A prefix cty.dat lists answers from cty.dat, whatever the line says.
    EXPECT_EQ(resolver.resolve("KH6ABC")->entity->name, "Hawaii");
    EXPECT_EQ(resolver.resolve("DL1ABC")->alias->text, "DL");
}

// The call lookup reads country.txt as the search does: a user's line is
// answered with the columns the search shows for it, whatever the file's
// encoding and line ends.
TEST(CallResolver, UsersLinesReadAsTheSearchReadsThem) {
    const std::string cty = decodeToUtf8(shippedCty());
    const std::string utf8 = " 0000 QQ9               QQ     07  \xC3\x8ELE DE NULLE PART \xE2\x82\xAC\r\n";
    const std::string cp1252 = " 0000 QQ9               QQ     07  \xCELE DE NULLE PART \x80\r\n";
    std::string manyLines;
    for (int i = 0; i < 3000; ++i) manyLines += " 0000 DL                DL     14  FED. REP. OF GERMANY \r\n";
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"UTF-8", manyLines + utf8},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8 + manyLines},
        {"Windows-1252", cp1252 + manyLines},
        {"lone CR line ends", " 0000 XX \r" + cp1252.substr(0, cp1252.size() - 2) + "\r"},
        // Read first as UTF-8, then again as Windows-1252 from the start.
        {"UTF-8 line, then a stray byte far down", utf8 + manyLines + "\x80\r\n"},
    };
    test::TempFolder folder;
    for (const auto& file : files) {
        folder.write("country.txt", file.bytes);
        const SearchOutcome search =
            SearchDatabaseFile(folder.path("country.txt"), SearchField::Prefix, SearchMethod::Exact, "QQ9");
        ASSERT_EQ(search.count, 1.0f) << file.name;
        const std::string bytes = readFileBytes(folder.path("country.txt"), 1 << 24).bytes;
        const std::string cache = CallIndex(cty, bytes).cacheBytes("stamp");
        const auto cached = CachedCallIndex(cache, "stamp").resolve("QQ9AA");
        ASSERT_TRUE(cached) << file.name << ": the cache is not usable";
        const std::optional<CallMatch> answers[] = {CallResolver(cty, bytes).resolve("QQ9AA"),
                                                    CallIndex(cty, bytes).resolve("QQ9AA"), *cached};
        for (const std::optional<CallMatch>& answer : answers) {
            ASSERT_TRUE(answer) << file.name;
            EXPECT_EQ(callRecordLine(*answer), search.resultText) << file.name;
        }
    }
}

// A cache file is used only with the stamp it was made with, and one that is
// cut short or altered answers nothing rather than something wrong.
TEST(CachedCallIndex, OnlyAWholeCacheOfTheSameFilesAnswers) {
    const std::string cty = decodeToUtf8(shippedCty());
    const std::string bytes = CallIndex(cty, "").cacheBytes("files as they were");
    EXPECT_TRUE(CachedCallIndex(bytes, "files as they were").usable());
    EXPECT_FALSE(CachedCallIndex(bytes, "files as they are").usable());
    EXPECT_FALSE(CachedCallIndex("", "files as they were").usable());
    EXPECT_FALSE(CachedCallIndex("TVCI", "files as they were").usable());
    // Cut anywhere, the cache answers DL1ABC as the whole one does, or not at all.
    const std::string whole = answerText(*CachedCallIndex(bytes, "files as they were").resolve("DL1ABC"));
    for (std::size_t size = 0; size < bytes.size(); size += 997) {
        const std::string cut = bytes.substr(0, size);
        const auto answer = CachedCallIndex(cut, "files as they were").resolve("DL1ABC");
        if (answer) {
            EXPECT_EQ(answerText(*answer), whole) << size;
        }
    }
    // Offsets pointing anywhere never read outside the bytes.
    std::string altered = bytes;
    for (std::size_t at = 40; at < altered.size(); at += 61) altered[at] = static_cast<char>(0xFF);
    for (const char* call : {"DL1ABC", "W1AW/6", "KG4AB", "VK9XX", "QQ9AA"})
        (void)CachedCallIndex(altered, "files as they were").resolve(call);
}

// A cache file cut short in place while a lookup reads it gives no answer,
// never a fault (a mapped file would raise SIGBUS here) nor a wrong answer.
TEST(CachedCallIndex, ACacheFileCutShortWhileReadAnswersNothing) {
    const test::TempFolder folder;
    const std::string cty = decodeToUtf8(shippedCty());
    const std::string bytes = CallIndex(cty, "").cacheBytes("stamp");
    ASSERT_GT(bytes.size(), 3 * 4096u);
    folder.write("calls.idx", bytes);
    const PagedFile file(folder.path("calls.idx"));
    const CachedCallIndex cache(file, "stamp");
    ASSERT_TRUE(cache.usable());
    ASSERT_EQ(::truncate(folder.path("calls.idx").c_str(), 4096), 0);
    for (const char* call : {"DL1ABC", "W1AW/6", "VK9XX", "JA1ABC"})
        EXPECT_FALSE(cache.resolve(call)) << call;
}

// The record line alone is answered from an index kept in the cache folder:
// made by the first call, read (not made again) by the next, and made anew
// once country.txt changes.
TEST(CachedCallIndex, MadeOnceReadAfterwardsAndMadeAnewWhenAFileChanges) {
    const test::TempFolder folder;
    folder.write("cty.dat", shippedCty());
    std::ifstream shippedCountry(std::string(TARVELO_SHIPPED_DATA) + "/country.txt", std::ios::binary);
    folder.write("country.txt", std::string(std::istreambuf_iterator<char>(shippedCountry), {}));
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const std::optional<std::string> savedCache = cache ? std::optional<std::string>(cache) : std::nullopt;
    ::setenv("XDG_CACHE_HOME", folder.path("cache").c_str(), 1);
    setCallFilesSettleForTesting(-1);  // files written this second count as settled
    const FileLocations files(folder.root().string());
    const auto cacheFile = [&]() -> std::pair<std::string, ino_t> {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path("cache/tarvelo"), ignored)) {
            struct stat info {};
            ::stat(entry.path().c_str(), &info);
            return {entry.path().filename().string(), info.st_ino};
        }
        return {};
    };

    EXPECT_FALSE(answerCall(files, "QQ9AA", "", 0, false).found);
    const auto [name, made] = cacheFile();
    EXPECT_TRUE(name.starts_with("calls-") && name.ends_with(".idx")) << name;
    const CallAnswer german = answerCall(files, "DL1ABC", "", 0, false);
    EXPECT_EQ(german.recordLine, answerCall(files, "DL1ABC", "", 0, true).recordLine);
    EXPECT_EQ(cacheFile(), std::make_pair(name, made));  // read, not written again

    std::ofstream(folder.path("country.txt"), std::ios::binary | std::ios::app)
        << " 0000 QQ9               QQ     07  NOWHERE \r\n";
    EXPECT_EQ(answerCall(files, "QQ9AA", "", 0, false).recordLine, "QQ9               QQ     07  NOWHERE \r\n");
    EXPECT_EQ(cacheFile().first, name);
    EXPECT_NE(cacheFile().second, made);

    setCallFilesSettleForTesting(2);
    if (savedCache) ::setenv("XDG_CACHE_HOME", savedCache->c_str(), 1);
    else ::unsetenv("XDG_CACHE_HOME");
}

TEST(CtyCsv, DamagedLinesAreNamed) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"1A,Malta,246,EU,15,28,41.90,-12.43,-1.0,1A;\r\n\r\n*IT9,Sicily,248,EU,15,28,37.5,-14,-1,IT9;", ""},
        {"1A,Malta,246,EU,15,28,41.90,-12.43,-1.0,1A;\n1A,Malta,246,EU", "line 2: it does not have its ten fields"},
        {"1A,Malta,246,EU,15,28,41.90,-12.43,-1.0,1A,1B;", "line 1: it does not have its ten fields"},
        {"1A,Malta,246,EU,15,28,41.90,-12.43,-1.0,1A", "line 1: the prefix list is not ended by ';'"},
        {"1A,Malta,24x,EU,15,28,41.90,-12.43,-1.0,1A;", "line 1: the DXCC number is not a number from 1 to 999"},
        {"1A,Malta,0,EU,15,28,41.90,-12.43,-1.0,1A;", "line 1: the DXCC number is not a number from 1 to 999"},
        {"*,Malta,246,EU,15,28,41.90,-12.43,-1.0,1A;", "line 1: the entity has no name or no main prefix"},
        {"<html><body>Not Found</body></html>", "line 1: it does not have its ten fields"},
    };
    for (const auto& c : cases) {
        const Failure failure = readCtyCsv(c.text).failure;
        EXPECT_EQ(failure.reason, c.error) << c.text;
        EXPECT_EQ(failure.code, *c.error ? kTypeMismatch : 0) << c.text;
    }
    EXPECT_EQ(readCtyCsv(cases[0].text).rows.size(), 2u);
    EXPECT_TRUE(readCtyCsv(cases[0].text).rows[1].wae);
}

TEST(CallResolver, LongAndOddCallsResolveWithoutHarm) {
    const std::string texts[] = {
        std::string(1000, 'D'), "DL" + std::string(998, '1'),
        std::string(1000, '/'), "KH6" + std::string(500, '/') + "K1ABC",
        "\xFF\xFE/\x80",        "DL1ABC/" + std::string(300, '7'),
    };
    for (const std::string& text : texts) {
        const std::optional<CallMatch> match = shipped().resolve(text);
        if (match) {
            EXPECT_TRUE(callRecordLine(*match).ends_with("\r\n"));
        }
    }
    EXPECT_EQ(shipped().resolve("KH6" + std::string(500, '/') + "K1ABC")->entity->name, "Hawaii");
}

}  // namespace
}  // namespace tarvelo
