// Great-circle distance and azimuth between two locators, and RoundDecimals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "common/NumberText.h"
#include "locator/Locator.h"

using namespace tarvelo;

namespace {

struct DistanceCase {
    const char* home;
    const char* target;
    const char* dist;
    const char* lon;
    const char* lat;
    const char* az;
};

const DistanceCase kDistanceCases[] = {
    {"JO20AW", "FN20XR", " 5861", " 74.04166", " 40.72917", " 291"},
    {"FN10", "JO20", " 6153", "-4.958333", " 50.47917", " 49"},
    {"JO20AW", "JN11", " 1054", "-2.958333", " 41.47917", " 184"},
    {"JO20AW", "QF56OD", " 16747", "-151.2083", "-33.85417", " 67"},
    {"IO91WM", "JO20AW", " 297", "-4.041667", " 50.9375", " 100"},
    {"JO20AW", "JO20AW", " 0", "-4.041667", " 50.9375", " 0"},
    {"JO20AW", "AD29AB", " 20000", " 175.9583", "-50.9375", " 0"},    // the antipode
    {"JO20", "JO20LL", " 0", "-4.958333", " 50.47917", " 0"},         // the same point
    {"jo20aw", "fn20XR", " 5861", " 74.04166", " 40.72917", " 291"},  // case folded
    {"JO20AW", "JO29AW", " 1000", "-4.041667", " 59.9375", " 0"},     // due north
    {"JO20AW", "JO19XX", " 1004", "-3.958333", " 59.97917", " 359"},  // just west of north
    {"JO20AW", "JJ00AA", " 5670", "-.04166667", " .02083333", " 185"},
};

// The four numbers of a path in the sign-blank form the map window shows them.
struct PathTexts {
    std::string dist, lon, lat, az;
};
PathTexts textsOf(const LocatorPath& p) {
    return {DistanceText(p.shortPath.distanceKm), signBlankText(p.target.longitude),
            signBlankText(p.target.latitude), signBlankText(std::floor(p.shortPath.azimuth))};
}

TEST(PathBetween, GivesTheNumbersOfKnownPairs) {
    for (const auto& c : kDistanceCases) {
        const std::optional<LocatorPath> path = PathBetween(c.home, c.target);
        ASSERT_TRUE(path.has_value()) << c.home << " -> " << c.target;
        const PathTexts t = textsOf(*path);
        EXPECT_EQ(t.dist, c.dist) << c.home << " -> " << c.target;
        EXPECT_EQ(t.lon, c.lon) << c.home << " -> " << c.target;
        EXPECT_EQ(t.lat, c.lat) << c.home << " -> " << c.target;
        EXPECT_EQ(t.az, c.az) << c.home << " -> " << c.target;
    }
}

std::string locatorOf(int column, int row) {
    const char* subs = "abcdefghijklmnopqrstuvwx";
    return {static_cast<char>('A' + column / 240),
            static_cast<char>('A' + row / 240),
            static_cast<char>('0' + column % 240 / 24),
            static_cast<char>('0' + row % 240 / 24),
            subs[column % 24],
            subs[row % 24]};
}

// Every row of subsquares, from pole to pole: a locator is 0 km from itself
// with azimuth 0, and 20000 km from its antipode with azimuth 0. (Worked
// naively in single precision, about one row in five would give 2 km and a
// random azimuth.)
TEST(PathBetween, CoincidingAndAntipodalLocatorsInEveryRow) {
    for (int row = 0; row < 4320; ++row) {
        const int column = (row * 7919) % 4320;
        const std::string home = locatorOf(column, row);
        const std::string antipode = locatorOf((column + 2160) % 4320, 4319 - row);
        const Bearing same = PathBetween(home, home)->shortPath;
        const Bearing opposite = PathBetween(home, antipode)->shortPath;
        ASSERT_EQ(WholeKilometres(same.distanceKm), 0) << home;
        ASSERT_EQ(same.azimuth, 0) << home;
        ASSERT_EQ(WholeKilometres(opposite.distanceKm), 20000) << home << " " << antipode;
        ASSERT_EQ(opposite.azimuth, 0) << home << " " << antipode;
    }
}

TEST(RelationOf, TellsCoincidingAndAntipodalSubsquares) {
    const struct {
        const char* home;
        const char* target;
        PointRelation relation;
    } cases[] = {
        {"JO20aw", "JO20aw", PointRelation::Coinciding},
        {"JO20aw", "AD29ab", PointRelation::Antipodal},
        {"AD29ab", "JO20aw", PointRelation::Antipodal},
        {"AA00aa", "JR09ax", PointRelation::Antipodal},  // from the corner at 180 W 90 S
        {"JO20aw", "AD29ac", PointRelation::General},    // one row off
        {"JO20aw", "AD29bb", PointRelation::General},    // one column off
        {"JO20aw", "JO20ax", PointRelation::General},
        {"JO20aw", "JO20", PointRelation::General},  // not a folded locator
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelationOf(c.home, c.target), c.relation) << c.home << " " << c.target;
}

TEST(PathBetween, NothingWhenEitherTextIsNoLocator) {
    const struct {
        const char* home;
        const char* target;
    } cases[] = {
        {"JO20AX", "JO20AWX"},  // target of seven characters
        {"JO20AW", "JO20AY"},   // subsquare letter beyond x
        {"JO20AW", "SA00AA"},   // field letter beyond R
        {"JO2AAW", "FN20XR"},   // home with a letter in a digit position
        {"JO20AWX", "FN20XR"},  // home of seven characters
        {"JO20AW", "JO2"},      // too short to complete
    };
    for (const auto& c : cases)
        EXPECT_FALSE(PathBetween(c.home, c.target).has_value()) << c.home << " -> " << c.target;
}

// The position texts use a point and read back to the decoded value within the
// seven significant digits they hold, also for the smallest magnitudes next to
// the meridian and the equator.
TEST(PathBetween, PositionTextsReadBackToTheDecodedValues) {
    for (const char* target : {"JJ00AA", "II99XX", "IJ90XA", "JI09AX", "FN20XR", "QF56OD"}) {
        const PathTexts r = textsOf(*PathBetween("JO20AW", target));
        const GeoPoint p = DecodeLocator(*CheckLocator(target));
        EXPECT_NEAR(leadingNumber(r.lon), p.longitude, 5e-7 * std::fabs(p.longitude)) << target;
        EXPECT_NEAR(leadingNumber(r.lat), p.latitude, 5e-7 * std::fabs(p.latitude)) << target;
        EXPECT_EQ(r.lon.find(','), std::string::npos);
    }
}

TEST(DistanceText, RoundsToTenthsThenDropsTheFraction) {
    const struct {
        float km;
        const char* text;
    } cases[] = {
        {123.96f, " 124"},  {123.94f, " 123"},    {123.95f, " 123"},  // 123.95 is held as 123.949997
        {123.951f, " 124"}, {0.0f, " 0"},         {0.04f, " 0"},
        {0.96f, " 1"},      {20000.4f, " 20000"}, {5860.96f, " 5861"},
    };
    for (const auto& c : cases) EXPECT_EQ(DistanceText(c.km), c.text) << c.km;
}

TEST(GreatCircle, AzimuthStaysWithinZeroTo360) {
    // A ring of targets around a home point: every quadrant, both sides of north.
    const GeoPoint home{-4.041667f, 50.9375f};
    for (int step = 0; step < 72; ++step) {
        const double bearing = step * 5.0;
        const double rad = bearing * std::acos(-1.0) / 180;
        const GeoPoint target{static_cast<float>(home.longitude - 3 * std::sin(rad)),
                              static_cast<float>(home.latitude + 2 * std::cos(rad))};
        const Bearing b = GreatCircle(home, target);
        EXPECT_GE(b.azimuth, 0.0f) << bearing;
        EXPECT_LT(b.azimuth, 360.0f) << bearing;
        EXPECT_FALSE(std::signbit(b.azimuth)) << bearing;
        EXPECT_GT(b.distanceKm, 0.0f);
        // West positive: a target to the east (smaller longitude) lies at 0..180.
        if (step > 0 && step < 36) {
            EXPECT_LE(b.azimuth, 180.0f) << bearing;
        }
        if (step > 36) {
            EXPECT_GE(b.azimuth, 180.0f) << bearing;
        }
    }
}

TEST(GreatCircle, CoincidingAndAntipodalPointsHaveAzimuthZero) {
    const GeoPoint home{-4.041667f, 50.9375f};
    const Bearing same = GreatCircle(home, home);
    EXPECT_EQ(same.azimuth, 0.0f);
    const GeoPoint antipode{175.9583f, -50.9375f};
    const Bearing opposite = GreatCircle({0, 90}, {0, -90});
    EXPECT_EQ(opposite.azimuth, 0.0f);
    EXPECT_EQ(DistanceText(opposite.distanceKm), " 20000");
    EXPECT_EQ(DistanceText(GreatCircle(home, antipode).distanceKm), " 20000");
}

TEST(GreatCircle, QuarterCircleWhereTheCosineIsZero) {
    // Equator to pole: 90 degrees of arc, about 10000 km, due north.
    const Bearing b = GreatCircle({0, 0}, {0, 90});
    EXPECT_EQ(DistanceText(b.distanceKm), " 10000");
    EXPECT_EQ(b.azimuth, 0.0f);
    // Along the equator to a point 90 degrees east.
    const Bearing east = GreatCircle({0, 0}, {-90, 0});
    EXPECT_EQ(DistanceText(east.distanceKm), " 10000");
    EXPECT_EQ(std::floor(east.azimuth), 90.0f);
}

// The long path goes round the other side: opposite heading, the rest of a
// circumference of 40000 km.
TEST(LongPath, OppositeHeadingAndTheRestOfTheCircle) {
    const struct {
        const char* home;
        const char* target;
        const char* dist;
        const char* az;
    } cases[] = {
        {"JO20AW", "FN20XR", " 34138", " 111"},
        {"JO20AW", "QF56OD", " 23252", " 247"},
        {"IO91WM", "JO20AW", " 39703", " 280"},
        {"JO20AW", "JO19XX", " 38995", " 179"},  // short path just west of north
        {"JO20AW", "JO20AW", " 40000", " 180"},  // the whole circle
        {"JO20AW", "AD29AB", " 20000", " 180"},  // the antipode: both ways are equal
    };
    for (const auto& c : cases) {
        const Bearing longPath = LongPath(PathBetween(c.home, c.target)->shortPath);
        EXPECT_EQ(DistanceText(longPath.distanceKm), c.dist) << c.home << " -> " << c.target;
        EXPECT_EQ(signBlankText(std::floor(longPath.azimuth)), c.az) << c.home << " -> " << c.target;
    }
}

TEST(LongPath, AzimuthWrapsIntoZeroTo360) {
    const struct {
        float shortAz;
        float longAz;
    } cases[] = {
        {0.0f, 180.0f},     {180.0f, 0.0f},           {179.99997f, 359.99997f},
        {179.99999f, 0.0f}, {359.99997f, 179.99997f}, {291.5f, 111.5f},
    };
    for (const auto& c : cases) {
        const float az = LongPath({1000.0f, c.shortAz}).azimuth;
        EXPECT_FLOAT_EQ(az, c.longAz) << c.shortAz;
        EXPECT_GE(az, 0.0f);
        EXPECT_LT(az, 360.0f);
    }
}

TEST(RoundDecimals, RoundsHalvesUpward) {
    const struct {
        double value;
        short decimals;
        double expected;
    } cases[] = {
        {2.5, 0, 3},           {-2.5, 0, -2},          {123.45678, 2, 123.46},
        {123.454, 2, 123.45},  {-123.456, 2, -123.46}, {0.0, 3, 0.0},
        {1234.5, -2, 1200},    {1250, -2, 1300},       {-0.5, 0, 0},
        {4.041667, 4, 4.0417},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundDecimals(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
}

TEST(RoundDecimals, HugeAndNonFiniteValuesStayDefined) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(RoundDecimals(inf, 2), inf);
    EXPECT_EQ(RoundDecimals(-inf, 2), -inf);
    EXPECT_TRUE(std::isnan(RoundDecimals(std::nan(""), 2)));
    EXPECT_EQ(RoundDecimals(1e300, 0), 1e300);
    // value * 10^decimals beyond double range: no decimals left to round away.
    EXPECT_EQ(RoundDecimals(1e300, 10), 1e300);
    EXPECT_EQ(RoundDecimals(-1e300, 10), -1e300);
    EXPECT_EQ(RoundDecimals(123.25, 32767), 123.25);
    // 10^decimals below double range: a unit so large that everything rounds to 0.
    EXPECT_EQ(RoundDecimals(5.0, -32768), 0.0);
    EXPECT_EQ(RoundDecimals(-1e300, -400), 0.0);
    // Large but in range: 10^-300 units.
    EXPECT_DOUBLE_EQ(RoundDecimals(4e300, -300), 4e300);
}

}  // namespace
