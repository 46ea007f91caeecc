#pragma once
// From a true bearing to the azimuth a rotator is sent, and back. Rotators count
// their azimuth in ranges of their own (-180 to 180, 0 to 360, 0 to 450, ...):
// a heading is sent as the position in that range that points the same way,
// and where two positions do, the one nearer to where the rotator stands.
// Plain C++.
#include <optional>

namespace tarvelo {

// The azimuths a rotator accepts, in degrees, as it reports them.
struct AzimuthRange {
    double minimum = 0;
    double maximum = 360;
};

// A bearing folded into 0 <= b < 360.
double normalizedBearing(double degrees);

// The azimuth to send for a true heading (any value; 0 and 360 are north).
// offset: the rotator's reading when the antenna points north (180 for a rotator
// whose zero is south). current: where the rotator stands, when known; without
// it the position nearest to the 0 to 360 reading is taken. The result is
// rounded to tenths of a degree, as it is sent; nothing when no position in the
// range points that way.
std::optional<double> rotatorAzimuth(double heading, double offset, AzimuthRange range,
                                     std::optional<double> current);

// The true bearing (0 <= b < 360) of a rotator's reading.
double headingOfAzimuth(double azimuth, double offset);

}  // namespace tarvelo
