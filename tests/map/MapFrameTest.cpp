/*
 * Tests the world frame's values, the marker radius taken from a frame's width, and the conversion
 * between map units and longitude and latitude in both directions. Map x is 360 minus longitude
 * and map y is 180 minus latitude, with west and south negative on their axes, so the world frame
 * spans x 180 to 540 and y 90 to 270.
 */
#include <gtest/gtest.h>

#include "map/MapFrame.h"

namespace tarvelo {
namespace {

TEST(MapFrame, WorldValuesAndMarkerRadius) {
    const MapFrame world = worldFrame();
    EXPECT_EQ(world.left, 180);
    EXPECT_EQ(world.top, 90);
    EXPECT_EQ(world.width, 360);
    EXPECT_EQ(world.height, 180);
    // The radius is the width over 400 in each case: 360 gives 0.9, 75 gives 0.1875 and 4 gives
    // 0.01.
    EXPECT_FLOAT_EQ(markerRadiusOf(world), 0.9f);
    EXPECT_FLOAT_EQ(markerRadiusOf(MapFrame{330, 108, 75, 38}), 75.0f / 400);
    EXPECT_FLOAT_EQ(markerRadiusOf(MapFrame{0, 0, 4, 2}), 0.01f);
}

struct Corner {
    MapPoint point;
    float longitude;
    float latitude;
};

class MapFrameCorners : public ::testing::TestWithParam<Corner> {};

TEST_P(MapFrameCorners, PointAndPositionAgree) {
    const Corner c = GetParam();
    const GeoPoint at = positionOf(c.point);
    EXPECT_FLOAT_EQ(at.longitude, c.longitude);
    EXPECT_FLOAT_EQ(at.latitude, c.latitude);
    // mapPointOf takes latitude first, the reverse of the corner's field order.
    const MapPoint back = mapPointOf(c.latitude, c.longitude);
    EXPECT_FLOAT_EQ(back.x, c.point.x);
    EXPECT_FLOAT_EQ(back.y, c.point.y);
}

// The last two corners follow x = 360 - longitude: -74.04166 gives 434.04166, and y = 180 -
// 40.72917 gives 139.27083.
INSTANTIATE_TEST_SUITE_P(
    WorldMap, MapFrameCorners,
    ::testing::Values(Corner{{360, 180}, 0, 0},       // centre: Greenwich and equator
                      Corner{{180, 90}, 180, 90},     // top-left: 180 W, 90 N
                      Corner{{540, 270}, -180, -90},  // bottom-right: 180 E, 90 S
                      Corner{{540, 90}, -180, 90},    // top-right
                      Corner{{434.04166f, 139.27083f}, -74.04166f, 40.72917f},  // east of 0
                      Corner{{364.5f, 129.25f}, -4.5f, 50.75f}));

// Longitudes are west positive, so -10 is 10 E and must land to the right of 10 W.
TEST(MapFrame, EastIsRightAndNorthIsUp) {
    const MapPoint east = mapPointOf(0, -10);  // 10 E
    const MapPoint west = mapPointOf(0, 10);   // 10 W
    EXPECT_GT(east.x, west.x);
    const MapPoint north = mapPointOf(10, 0);
    const MapPoint south = mapPointOf(-10, 0);
    EXPECT_LT(north.y, south.y);
}

}  // namespace
}  // namespace tarvelo
