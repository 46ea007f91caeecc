#pragma once
// Where the sun stands and which part of the earth is in darkness, for the grey
// line. Low-precision solar position (good to a few arc-minutes in this century).
#include <chrono>
#include <vector>

#include "locator/Locator.h"
#include "map/MapFrame.h"

namespace tarvelo {

struct SolarPosition {
    double declination = 0;        // degrees, north positive
    double equationOfTime = 0;     // minutes, apparent minus mean solar time
    double subSolarLatitude = 0;   // degrees, north positive
    double subSolarLongitude = 0;  // degrees, WEST positive, -180 < L <= 180
};

SolarPosition solarPosition(std::chrono::sys_seconds utc);

// The sun's height above the horizon in degrees at a position (west-positive
// longitude), for a sun straight above the sub-solar point.
double solarAltitude(double latitude, double longitudeWest, const SolarPosition& sun);

// The night side as one closed polygon in map units for a frame: the terminator
// (where the sun's centre is on the horizon) across one round of 360 degrees
// from the frame's left edge, closed over the pole that has night. Points are
// about stepDegrees of longitude apart.
std::vector<MapPoint> nightPolygon(const SolarPosition& sun, const MapFrame& frame,
                                   double stepDegrees = 1.0);

}  // namespace tarvelo
