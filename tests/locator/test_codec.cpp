// The Maidenhead codec: encoding, completion, checking and both decoders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "locator/Locator.h"

using namespace tarvelo;

namespace {

struct EncodeCase {
    float longitude;  // west positive
    float latitude;
    const char* expected;
};

// Known positions, cell boundaries, the polar and antimeridian limits, and the
// odd characters just below "A" that out-of-range input gives.
const EncodeCase kEncodeCases[] = {
    {-4.041667f, 50.9375f, "JO20AW"},
    {0, 0, "JJ00AA"},
    {74, 40.7f, "FN30AQ"},  // 74 W 40.7 N
    // 4 E 50 N: 184 / 20 is just below 9.2 in single precision, so the
    // position falls into the cell on the lower side.
    {-4, 50, "JO10XA"},
    // (180 - longitude) / 20 is worked in double and rounded to single once;
    // rounding 180 - longitude to single first would give QO77CM, NN91WX, NO10DD.
    {-154.2319793701172f, 57.49999237060547f, "QO77CL"},
    {-99.88627624511719f, 42.00000762939453f, "NN92WA"},
    {-82.33332824707031f, 50.16425704956055f, "NO10ED"},
    {180, -90, "AA00AA"},
    {-180, -90, "SA00AA"},  // first letter S is returned as it is
    {-180, 0, "SJ00AA"},
    {0, 90, ""},  // the north pole: second letter S
    {0, 99.99f, ""},
    {0, 100, "JT00AA"},    // beyond S the letters come back
    {181, 0, "@J90MA"},    // just west of 180 W
    {0, -91, "J@09AA"},    // just south of the south pole
    {840, 0, " J00AA"},    // lowest code written: the blank
    {841, 0, ""},          // code 31 would follow: not a text character
    {-1040, 0, "~J00AA"},  // highest code written: the tilde
    {-1060, 0, ""},        // code 127
    {0, -420, "J 00AA"},
    {0, -430, ""},
};

// Two letters and two digits make a locator attempt, whatever follows; any
// other text may be a call sign.
TEST(LocatorAttempt, IsToldFromACall) {
    const std::pair<const char*, bool> cases[] = {
        {"JO20AY", true},      // Y is no subsquare letter: still a locator, reported as invalid
        {"AA00AA1", true},     // seven characters: the length message
        {"FN20", true},        {"jo20aw", true},     {"JO20", true},
        {"VK2ABC", false},     {"KH6/K1ABC", false}, {"3DA0XYZ", false},
        {"JO2", false},        {"J020", false},      {" JO20", false},
        {"", false},           {"\xC3\x84O20", false},
    };
    for (const auto& [text, attempt] : cases) EXPECT_EQ(isLocatorAttempt(text), attempt) << text;
}

TEST(World2Maiden, EncodesKnownPositionsAndBoundaries) {
    for (const auto& c : kEncodeCases) {
        EXPECT_EQ(World2Maiden(c.longitude, c.latitude, 1), c.expected)
            << "longitude " << c.longitude << " latitude " << c.latitude;
    }
}

TEST(World2Maiden, OnlyModeOneEncodes) {
    EXPECT_EQ(World2Maiden(-4.041667f, 50.9375f), "JO20AW");  // default mode
    EXPECT_EQ(World2Maiden(-4.041667f, 50.9375f, 0), "");
    EXPECT_EQ(World2Maiden(-4.041667f, 50.9375f, 2), "");
}

TEST(World2Maiden, ValuesNoCharacterCanSayGiveTheEmptyText) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    const float values[] = {nan, -nan, inf, -inf, 1e30f, -1e30f, big, -big};
    for (float v : values) {
        EXPECT_EQ(World2Maiden(v, 0), "") << "longitude " << v;
        EXPECT_EQ(World2Maiden(0, v), "") << "latitude " << v;
        EXPECT_EQ(World2Maiden(v, v), "") << "both " << v;
    }
    // Tiny and denormal values are ordinary positions.
    EXPECT_EQ(World2Maiden(std::numeric_limits<float>::denorm_min(), 0), "JJ00AA");
    EXPECT_EQ(World2Maiden(-std::numeric_limits<float>::denorm_min(), 0), "JJ00AA");
}

// Every result, over a spread of all float bit patterns, is either empty or six
// printable characters with no S in second place.
TEST(World2Maiden, AnyFloatGivesEmptyOrSixPrintableCharacters) {
    const auto fromBits = [](std::uint32_t bits) {
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    };
    int encoded = 0;
    for (std::uint64_t i = 0; i <= 0xFFFFFFFFu; i += 40009) {
        const float a = fromBits(static_cast<std::uint32_t>(i));
        const float b = fromBits(static_cast<std::uint32_t>(i * 2654435761u));
        const std::string text = World2Maiden(a, b);
        if (text.empty()) continue;
        ++encoded;
        ASSERT_EQ(text.size(), 6u) << a << " " << b;
        EXPECT_NE(text[1], 'S');
        for (char ch : text) {
            EXPECT_GE(ch, 32);
            EXPECT_LE(ch, 126);
        }
        EXPECT_GE(text[2], '0');
        EXPECT_LE(text[2], '9');
        EXPECT_GE(text[4], 'A');
        EXPECT_LE(text[4], 'X');
    }
    // The sample holds plenty of positions on the map: some must have been encoded.
    EXPECT_GT(encoded, 0);
}

TEST(CompleteLocator, AppendsOnlyToFourAndFiveCharacters) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"JO20", "JO20LL"},
        {"JO20A", "JO20AL"},
        {"JO20AW", "JO20AW"},
        {"JO2", "JO2"},
        {"", ""},
        {"JO20AWX", "JO20AWX"},
        {"jo20", "jo20LL"},
        {"J\xC3\x96"
         "20",
         "J\xC3\x96"
         "20LL"},  // four characters, five bytes
        {"J\xC3\x96"
         "2",
         "J\xC3\x96"
         "2"},  // three characters, four bytes
    };
    for (const auto& c : cases) EXPECT_EQ(CompleteLocator(c.text), c.expected) << c.text;
}

TEST(CheckLocator, FoldsTheCaseOfAcceptedLocators) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"JO20AW", "JO20aw"}, {"jo20AW", "JO20aw"}, {"jo20aw", "JO20aw"}, {"Jo20aW", "JO20aw"},
        {"AA00AA", "AA00aa"}, {"RR99XX", "RR99xx"}, {"rr99xx", "RR99xx"},
    };
    for (const auto& c : cases) {
        const auto folded = CheckLocator(c.text);
        ASSERT_TRUE(folded.has_value()) << c.text;
        EXPECT_EQ(*folded, c.folded);
    }
}

TEST(CheckLocator, RejectsCharactersOutOfRangeAndWrongLengths) {
    const char* rejected[] = {
        "SA00AA",
        "AS00AA",
        "JO2AAW",
        "JO20AY",
        "JO20YA",
        "JO20AWX",
        "JO20A",
        "JO20",
        "",
        "sa00aa",  // lower-case s folds to S: beyond R
        "@O20AW",
        "[O20AW",  // just outside A..R
        "{O20AW",  // folds to "[": not a letter
        "JO/0AW",
        "JO2:AW",  // just outside 0..9
        "JO20`W",
        "JO20!W",  // folding does not make a letter of these
        "JO 0AW",
        "J\xC3\x96"
        "20AW",           // a letter outside A..R
        "JO20A\xC3\xA9",  // e acute as subsquare letter
        "JO20A\xE9",      // the same in Windows-1252
    };
    for (const char* text : rejected) EXPECT_FALSE(CheckLocator(text).has_value()) << text;
}

struct DecodeCase {
    const char* typed;
    double longitude;  // exact centre, west positive
    double latitude;
    const char* lonText;
    const char* latText;
};

const DecodeCase kDecodeCases[] = {
    {"JO20AW", -(4 + 1.0 / 24), 50 + 22.5 / 24, "-4.041667", " 50.9375"},
    {"JO20", -(4 + 23.0 / 24), 50 + 11.5 / 24, "-4.958333", " 50.47917"},
    {"FN20XR", 74 + 1.0 / 24, 40 + 17.5 / 24, " 74.04166", " 40.72917"},
    {"QF56OD", -(151 + 5.0 / 24), -(33 + 20.5 / 24), "-151.2083", "-33.85417"},
    {"IO91WM", 0.125, 51 + 12.5 / 24, " .125", " 51.52083"},
    {"jo20AW", -(4 + 1.0 / 24), 50 + 22.5 / 24, "-4.041667", " 50.9375"},
    {"JO20A", -(4 + 1.0 / 24), 50 + 11.5 / 24, "-4.041667", " 50.47917"},
    {"AA00AA", 180 - 1.0 / 24, -90 + 1.0 / 48, " 179.9583", "-89.97916"},
    {"RR99XX", -180 + 1.0 / 24, 90 - 1.0 / 48, "-179.9583", " 89.97916"},
};

TEST(DecodeLocator, GivesTheCentreOfTheSubsquare) {
    for (const auto& c : kDecodeCases) {
        const auto folded = CheckLocator(CompleteLocator(c.typed));
        ASSERT_TRUE(folded.has_value()) << c.typed;
        const GeoPoint p = DecodeLocator(*folded);
        EXPECT_EQ(p.longitude, static_cast<float>(c.longitude)) << c.typed;
        EXPECT_EQ(p.latitude, static_cast<float>(c.latitude)) << c.typed;
        EXPECT_EQ(signBlankText(p.longitude), c.lonText) << c.typed;
        EXPECT_EQ(signBlankText(p.latitude), c.latText) << c.typed;
    }
}

TEST(DecodeLocator, FourCharactersGiveSubsquareLLNotTheSquareCentre) {
    const GeoPoint square = DecodeLocator(*CheckLocator(CompleteLocator("JO20")));
    const GeoPoint ll = DecodeLocator("JO20ll");
    EXPECT_EQ(square.longitude, ll.longitude);
    EXPECT_EQ(square.latitude, ll.latitude);
    // The square's own centre lies 2.5' east (-) and 1.25' north of it.
    EXPECT_FLOAT_EQ(square.longitude - 2.5f / 60, -5.0f);
    EXPECT_FLOAT_EQ(square.latitude + 1.25f / 60, 50.5f);
}

// Decoding a locator and encoding its centre gives the locator back, for every
// field and square and a spread of subsquares.
TEST(Codec, EncodingTheDecodedCentreGivesTheLocatorBack) {
    const std::string fields = "ABCDEFGHIJKLMNOPQR";
    const std::string subs = "abcdefghijklmnopqrstuvwx";
    for (char f1 : fields)
        for (char f2 : fields)
            for (char d3 = '0'; d3 <= '9'; ++d3)
                for (char d4 = '0'; d4 <= '9'; ++d4)
                    for (int s = 0; s < 24; s += 5) {
                        const char s5 = subs[static_cast<std::size_t>((s + d3 + f2) % 24)];
                        const char s6 = subs[static_cast<std::size_t>((s + d4 + f1) % 24)];
                        const std::string folded{f1, f2, d3, d4, s5, s6};
                        const GeoPoint p = DecodeLocator(folded);
                        std::string upper = folded;
                        upper[4] = static_cast<char>(s5 - 32);
                        upper[5] = static_cast<char>(s6 - 32);
                        ASSERT_EQ(World2Maiden(p.longitude, p.latitude), upper);
                    }
}

struct Maiden2WorldCase {
    const char* typed;
    const char* separator;
    const char* lonText;
    const char* latText;
};

const Maiden2WorldCase kMaiden2WorldCases[] = {
    {"JO20AW", ".", "4.041667E", "50.9375N"},
    {"jo20aw", ".", "4.041667E", "50.9375N"},
    {"JO20", ".", "4.958333E", "50.47917N"},
    {"FN20XR", ".", "74.04166W", "40.72917N"},
    {"FN10", ".", "77.04166W", "40.47917N"},
    {"QF56OD", ".", "151.2083E", "33.85417S"},
    {"IO91WM", ".", "0.125W", "51.52083N"},
    {"ZZ99ZZ", ".", "340.125E", "170.0625N"},    // validates nothing
    {"JO20AWQQ", ".", "4.041667E", "50.9375N"},  // characters after the sixth ignored
    {"JO20AW", ",", "4,041667E", "50,9375N"},
    {"IO91WM", ",", "0,125W", "51,52083N"},
    // Within a few minutes of the meridian and the equator: fixed notation.
    {"JJ00AA", ".", "0.04166667E", "0.02083333N"},
    {"II99XX", ".", "0.04166667W", "0.02083333S"},
    {"II99XX", ",", "0,04166667W", "0,02083333S"},
    // Character codes are code points: o-umlaut upper-cases to code 214.
    {"J\xC3\xB6"
     "20AW",
     ".", "4.041667E", "1400.938N"},
};

TEST(Maiden2World, WritesMagnitudesWithHemisphereLetters) {
    for (const auto& c : kMaiden2WorldCases) {
        const WorldTexts t = Maiden2World(c.typed, c.separator);
        EXPECT_EQ(t.WorldLonText, c.lonText) << c.typed;
        EXPECT_EQ(t.WorldLatText, c.latText) << c.typed;
    }
}

TEST(Maiden2World, TextsTooShortToNameASquareGiveNoResult) {
    for (const char* text : {"", "J", "JO2", "\xC3\xB6\xC3\xB6\xC3\xB6"}) {
        const WorldTexts t = Maiden2World(text, ".");
        EXPECT_EQ(t.WorldLonText, "") << text;
        EXPECT_EQ(t.WorldLatText, "") << text;
    }
}

// For valid locators the converter's decoder finds the same point as the map's,
// with east counted positive.
TEST(Maiden2World, AgreesWithDecodeLocator) {
    for (const char* loc : {"JO20AW", "FN20XR", "QF56OD", "IO91WM", "AA00AA", "RR99XX", "KI47mb"}) {
        const GeoPoint p = DecodeLocator(*CheckLocator(loc));
        const WorldTexts t = Maiden2World(loc, ".");
        const float east = -p.longitude;
        EXPECT_EQ(t.WorldLonText, localeText(std::fabs(east), ".") + (east >= 0 ? "E" : "W")) << loc;
        EXPECT_EQ(t.WorldLatText, localeText(std::fabs(p.latitude), ".") + (p.latitude >= 0 ? "N" : "S"))
            << loc;
    }
}

}  // namespace
