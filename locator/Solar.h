#pragma once
// Where the sun stands, and when it rises and sets. Low-precision solar
// position (good to a few arc-minutes in this century). Plain C++.
#include <chrono>
#include <optional>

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

// Sunrise and sunset (the sun's upper edge on the horizon, with the usual
// refraction) on one day at a position. The day is the one of the place's
// mean solar time that holds the instant `day`. In polar day or night there
// is neither.
struct SunTimes {
    std::optional<std::chrono::sys_seconds> rise;
    std::optional<std::chrono::sys_seconds> set;
    bool polarDay = false;
    bool polarNight = false;
};
SunTimes sunTimes(double latitude, double longitudeWest, std::chrono::sys_seconds day);

}  // namespace tarvelo
