/*
 * Maps positions to map units by subtracting longitude from 360 and latitude from 180, and back
 * again. It also sizes markers from a frame's width.
 */
#include "map/MapFrame.h"

namespace tarvelo {

MapPoint mapPointOf(float latitude, float longitude) {
    return MapPoint{360.0f - longitude, 180.0f - latitude};
}

GeoPoint positionOf(MapPoint point) {
    GeoPoint p;
    p.longitude = 360.0f - point.x;
    p.latitude = 180.0f - point.y;
    return p;
}

float markerRadiusOf(const MapFrame& frame) {
    // For a width of 360 this gives 1.111 per unit, so the radius is 0.9.
    const float perUnit = 400.0f / frame.width;
    return 1.0f / perUnit;
}

}  // namespace tarvelo
