// The sun's position and the night side of the grey line.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "map/GreyLine.h"

namespace tarvelo {
namespace {

using namespace std::chrono;

sys_seconds utc(int y, unsigned m, unsigned d, int h, int min) {
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min};
}

// A few arc-minutes: 0.05 degrees of declination, 0.2 minutes of time (3').
constexpr double kDegrees = 0.05;
constexpr double kMinutes = 0.2;

// Declination at the 2024 equinox and solstices (the instants as published),
// and the equation of time at noon from published tables.
TEST(SolarPosition, DeclinationAtEquinoxAndSolstices) {
    const struct {
        const char* name;
        sys_seconds when;
        double declination;
    } cases[] = {
        {"March equinox 2024-03-20 03:06", utc(2024, 3, 20, 3, 6), 0.0},
        {"June solstice 2024-06-20 20:51", utc(2024, 6, 20, 20, 51), 23.44},
        {"December solstice 2024-12-21 09:20", utc(2024, 12, 21, 9, 20), -23.44},
        {"September equinox 2024-09-22 12:44", utc(2024, 9, 22, 12, 44), 0.0},
    };
    for (const auto& c : cases) {
        const SolarPosition sun = solarPosition(c.when);
        EXPECT_NEAR(sun.declination, c.declination, kDegrees) << c.name;
        EXPECT_EQ(sun.subSolarLatitude, sun.declination) << c.name;
    }
}

TEST(SolarPosition, EquationOfTimeAndSubSolarLongitude) {
    const struct {
        const char* name;
        sys_seconds when;
        double minutes;
    } cases[] = {
        {"2007-01-01", utc(2007, 1, 1, 12, 0), -3 - 26 / 60.0},
        {"2007-01-13", utc(2007, 1, 13, 12, 0), -8 - 34 / 60.0},
        {"February minimum", utc(2024, 2, 11, 12, 0), -14.2},
        {"November maximum", utc(2024, 11, 3, 12, 0), 16.4},
    };
    for (const auto& c : cases) {
        const SolarPosition sun = solarPosition(c.when);
        EXPECT_NEAR(sun.equationOfTime, c.minutes, kMinutes) << c.name;
        // At 12:00 UT the sun is over Greenwich but for the equation of time: a
        // sun ahead of the clock has already gone west (west is positive).
        EXPECT_NEAR(sun.subSolarLongitude, c.minutes / 4, kMinutes / 4) << c.name;
    }
    // Six hours later the sun is 90 degrees further west.
    const SolarPosition noon = solarPosition(utc(2024, 11, 3, 12, 0));
    const SolarPosition evening = solarPosition(utc(2024, 11, 3, 18, 0));
    EXPECT_NEAR(evening.subSolarLongitude - noon.subSolarLongitude, 90.0, 0.01);
    // Midnight UT puts the sun near the date line, wrapped into -180 .. 180.
    const SolarPosition midnight = solarPosition(utc(2024, 11, 3, 0, 0));
    EXPECT_LE(midnight.subSolarLongitude, 180.0);
    EXPECT_GT(midnight.subSolarLongitude, -180.0);
    EXPECT_NEAR(std::fabs(midnight.subSolarLongitude), 180 - 16.4 / 4, 0.1);
}

// The terminator has the sun on the horizon all along; the polygon holds the
// antisolar point and not the sub-solar point, whatever the season.
TEST(NightPolygon, TerminatorAndTheDarkPole) {
    for (const auto when : {utc(2024, 6, 20, 20, 51), utc(2024, 12, 21, 9, 20), utc(2024, 3, 20, 3, 6),
                            utc(2024, 11, 3, 0, 0)}) {
        const SolarPosition sun = solarPosition(when);
        const auto polygon = nightPolygon(sun, worldFrame(), 1.0);
        ASSERT_GE(polygon.size(), 363u);
        for (size_t i = 0; i + 2 < polygon.size(); ++i) {
            const GeoPoint p = positionOf(polygon[i]);
            EXPECT_NEAR(solarAltitude(p.latitude, p.longitude, sun), 0.0, 0.01) << i;
        }
        // Even-odd test of a map point against the polygon.
        const auto inside = [&](double x, double y) {
            bool in = false;
            for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
                const MapPoint a = polygon[i], b = polygon[j];
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
            }
            return in;
        };
        const double subX = 360 - sun.subSolarLongitude;
        const double antiLon =
            sun.subSolarLongitude > 0 ? sun.subSolarLongitude - 180 : sun.subSolarLongitude + 180;
        EXPECT_FALSE(inside(subX, 180 - sun.subSolarLatitude));
        EXPECT_TRUE(inside(360 - antiLon, 180 + sun.subSolarLatitude));
        // Night at a point means the sun below its horizon.
        for (double lat = -80; lat <= 80; lat += 20)
            for (double lon = -170; lon <= 170; lon += 20)
                if (std::fabs(solarAltitude(lat, lon, sun)) > 1) {
                    EXPECT_EQ(inside(360 - lon, 180 - lat), solarAltitude(lat, lon, sun) < 0)
                        << lat << " " << lon;
                }
    }
}

}  // namespace
}  // namespace tarvelo
