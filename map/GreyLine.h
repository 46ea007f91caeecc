#pragma once
// Which part of the earth is in darkness, for the grey line (the sun's
// position: locator/Solar.h).
#include <chrono>
#include <vector>

#include "locator/Locator.h"
#include "locator/Solar.h"
#include "map/MapFrame.h"

namespace tarvelo {

// The night side as one closed polygon in map units for a frame: the terminator
// (where the sun's centre is on the horizon) across one round of 360 degrees
// from the frame's left edge, closed over the pole that has night. Points are
// about stepDegrees of longitude apart.
std::vector<MapPoint> nightPolygon(const SolarPosition& sun, const MapFrame& frame,
                                   double stepDegrees = 1.0);

}  // namespace tarvelo
