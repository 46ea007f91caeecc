#pragma once
// The path a signal takes: points along the great circle between two positions
// (either way round), and that path cut into polylines a map frame can draw.
#include <vector>

#include "locator/Locator.h"
#include "map/MapFrame.h"

namespace tarvelo {

// Points along the short great-circle path from home to target, no more than
// maxStepDegrees of arc apart; the first is home and the last is target. For
// coinciding points the path is the one point twice; for antipodal points, where
// every great circle through home leads to the target, the path runs due north
// (the heading GreatCircle gives them).
std::vector<GeoPoint> shortPathPoints(GeoPoint home, GeoPoint target, double maxStepDegrees);

// The same for the long path: from home the other way round the same great
// circle to the target. For coinciding points it is the whole circle northward.
std::vector<GeoPoint> longPathPoints(GeoPoint home, GeoPoint target, double maxStepDegrees);

// A path as polylines in map units for a frame. Each longitude is taken in the
// frame's round of 360 degrees, the one that starts at the frame's left edge;
// where the path crosses that edge (which is also where the round ends, 360
// degrees to the right) the polyline ends on one edge and the next starts on
// the other, at the latitude of the crossing.
std::vector<std::vector<MapPoint>> mapPolylines(const std::vector<GeoPoint>& path,
                                                const MapFrame& frame);

// A step of arc that keeps each piece of a path no longer than a few pixels on
// a picture of pictureWidth pixels showing the frame.
double pathStepFor(const MapFrame& frame, int pictureWidth);

}  // namespace tarvelo
