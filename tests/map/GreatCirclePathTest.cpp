// The great-circle path points and their cutting at a map frame's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "map/GreatCirclePath.h"

namespace tarvelo {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

struct Unit {
    double x, y, z;
};
Unit unitOf(GeoPoint p) {
    const double lat = p.latitude * kDegree, lon = -p.longitude * kDegree;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}
double dot(Unit a, Unit b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Unit cross(Unit a, Unit b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double arcDegrees(GeoPoint a, GeoPoint b) {
    return std::acos(std::clamp(dot(unitOf(a), unitOf(b)), -1.0, 1.0)) / kDegree;
}
GeoPoint at(const char* locator) { return DecodeLocator(*CheckLocator(locator)); }

struct PathCase {
    const char* home;
    const char* target;
};
const PathCase kPaths[] = {
    {"JO20AW", "FN20XR"},  // over the North Atlantic
    {"JO20AW", "QF56OD"},  // to Sydney, over Asia
    {"PM95TQ", "DM04XA"},  // Tokyo to Los Angeles, across the date line
    {"FN20XR", "RE78IR"},  // to New Zealand
    {"JJ00AA", "JJ00AB"},  // a few km
    {"AA00AA", "RR99XX"},  // corner to corner
};

// Every point lies on the plane of home, target and the earth's centre, the
// steps are no longer than asked and add up to the path's length.
TEST(GreatCirclePath, EveryPointIsOnTheGreatCircleFromHomeToTarget) {
    for (const auto& c : kPaths) {
        const GeoPoint home = at(c.home), target = at(c.target);
        Unit normal = cross(unitOf(home), unitOf(target));
        const double n = std::sqrt(dot(normal, normal));
        normal = {normal.x / n, normal.y / n, normal.z / n};
        for (const bool longWay : {false, true}) {
            const auto points =
                longWay ? longPathPoints(home, target, 0.5) : shortPathPoints(home, target, 0.5);
            ASSERT_GE(points.size(), 2u);
            EXPECT_EQ(points.front().longitude, home.longitude) << c.home;
            EXPECT_EQ(points.front().latitude, home.latitude) << c.home;
            EXPECT_EQ(points.back().longitude, target.longitude) << c.target;
            EXPECT_EQ(points.back().latitude, target.latitude) << c.target;
            double length = 0;
            for (size_t i = 0; i < points.size(); ++i) {
                // Within the float precision of the points: 1e-6 rad is about 6 m.
                EXPECT_NEAR(dot(unitOf(points[i]), normal), 0.0, 1e-6)
                    << c.home << " " << c.target << " point " << i;
                if (i == 0) continue;
                const double step = arcDegrees(points[i - 1], points[i]);
                EXPECT_LE(step, 0.5 + 1e-4);
                length += step;
            }
            const double shortArc = arcDegrees(home, target);
            EXPECT_NEAR(length, longWay ? 360 - shortArc : shortArc, 1e-3) << c.home << " " << c.target;
        }
    }
}

// The two ways leave home in opposite directions, as their headings say.
TEST(GreatCirclePath, ShortAndLongPathsLeaveAlongTheirHeadings) {
    const GeoPoint home = at("JO20AW"), target = at("FN20XR");
    const Bearing shortWay = GreatCircle(home, target);
    const auto shortPoints = shortPathPoints(home, target, 0.5);
    const auto longPoints = longPathPoints(home, target, 0.5);
    EXPECT_NEAR(GreatCircle(home, shortPoints[1]).azimuth, shortWay.azimuth, 0.1);
    EXPECT_NEAR(GreatCircle(home, longPoints[1]).azimuth, LongPath(shortWay).azimuth, 0.1);
    // The real path bows north of both ends (its vertex is near 54 N), where the
    // straight line on the map runs south from 51 N to 41 N.
    float northmost = -90;
    for (const auto& p : shortPoints) northmost = std::max(northmost, p.latitude);
    EXPECT_NEAR(northmost, 54.05f, 0.05f);
}

TEST(GreatCirclePath, CoincidingAndAntipodalPoints) {
    const GeoPoint home = at("JO20AW");
    const auto same = shortPathPoints(home, home, 1);
    ASSERT_EQ(same.size(), 2u);
    EXPECT_EQ(arcDegrees(same[0], same[1]), 0.0);
    // The whole circle the long way, through both poles.
    const auto round = longPathPoints(home, home, 1);
    EXPECT_GE(round.size(), 360u);
    // To the antipode: due north over the pole, as the heading 0 says.
    const GeoPoint antipode = at("AD29AB");
    const auto opposite = shortPathPoints(home, antipode, 1);
    EXPECT_GE(opposite.size(), 180u);
    EXPECT_GT(opposite[1].latitude, home.latitude);
    float northmost = -90;
    for (const auto& p : opposite) northmost = std::max(northmost, p.latitude);
    EXPECT_GT(northmost, 89.0f);
}

struct SplitCase {
    const char* name;
    const char* home;
    const char* target;
    MapFrame frame;
    size_t pieces;
};

// The pieces stay within one round from the frame's left edge; each cut ends on
// one edge and the next piece starts on the other, at the same latitude.
TEST(MapPolylines, SplitWhereThePathCrossesTheFrameEdge) {
    const SplitCase cases[] = {
        {"Tokyo to Los Angeles across the date line", "PM95TQ", "DM04XA", worldFrame(), 2},
        {"Europe to New York stays whole", "JO20AW", "FN20XR", worldFrame(), 1},
        {"Europe to Sydney stays whole", "JO20AW", "QF56OD", worldFrame(), 1},
        {"Europe to New York leaves the Europe map at 30 W", "JO20AW", "FN20XR",
         MapFrame{330, 108, 75, 38}, 2},
        {"New York to New Zealand across the date line", "FN20XR", "RE78IR", worldFrame(), 2},
    };
    for (const auto& c : cases) {
        const auto pieces = mapPolylines(shortPathPoints(at(c.home), at(c.target), 0.5), c.frame);
        ASSERT_EQ(pieces.size(), c.pieces) << c.name;
        for (const auto& piece : pieces) {
            ASSERT_GE(piece.size(), 2u) << c.name;
            for (const auto& p : piece) {
                EXPECT_GE(p.x, c.frame.left - 1e-3f) << c.name;
                EXPECT_LE(p.x, c.frame.left + 360 + 1e-3f) << c.name;
            }
        }
        for (size_t i = 1; i < pieces.size(); ++i) {
            const MapPoint end = pieces[i - 1].back(), start = pieces[i].front();
            EXPECT_FLOAT_EQ(std::fabs(end.x - start.x), 360.0f) << c.name;
            EXPECT_FLOAT_EQ(end.y, start.y) << c.name;
            EXPECT_TRUE(end.x == c.frame.left || end.x == c.frame.left + 360) << c.name;
        }
    }
}

TEST(MapPolylines, PointsFollowTheMapFrame) {
    // x = 360 - longitude (west positive), y = 180 - latitude.
    const auto pieces = mapPolylines({GeoPoint{-4.0f, 51.0f}, GeoPoint{74.0f, 40.5f}}, worldFrame());
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_FLOAT_EQ(pieces[0][0].x, 364.0f);
    EXPECT_FLOAT_EQ(pieces[0][0].y, 129.0f);
    EXPECT_FLOAT_EQ(pieces[0][1].x, 286.0f);
    EXPECT_FLOAT_EQ(pieces[0][1].y, 139.5f);
    EXPECT_TRUE(mapPolylines({}, worldFrame()).empty());
}

TEST(PathStep, FinerOnLargerScales) {
    EXPECT_DOUBLE_EQ(pathStepFor(worldFrame(), 794), 1.0);
    EXPECT_LT(pathStepFor(MapFrame{330, 108, 75, 38}, 800), 0.3);
    EXPECT_GE(pathStepFor(MapFrame{0, 0, 0, 0}, 800), 0.05);
}

}  // namespace
}  // namespace tarvelo
