#pragma once
// The map coordinate frame: which rectangle of map units a map picture covers.
// A position of latitude B (north positive) and longitude L (west positive) lies
// at x = 360 - L, y = 180 - B; x grows eastward, y southward.
#include "locator/Locator.h"

namespace tarvelo {

struct MapFrame {
    float left = 180;
    float top = 90;
    float width = 360;
    float height = 180;
    friend bool operator==(const MapFrame&, const MapFrame&) = default;
};

// The built-in world map: 180 W .. 180 E, 90 N .. 90 S.
constexpr MapFrame worldFrame() { return MapFrame{180, 90, 360, 180}; }

// Marker radius before any frame has been applied.
inline constexpr float kInitialMarkerRadius = 0.8f;

struct MapPoint {
    float x = 0;
    float y = 0;
};

// Map point of a position given as latitude and longitude (west positive).
MapPoint mapPointOf(float latitude, float longitude);
// Position (west-positive longitude, latitude) of a map point.
GeoPoint positionOf(MapPoint point);
// Radius of the marker circles for a frame: the frame width divided by 400,
// computed as 1 / (400 / width) in single precision.
float markerRadiusOf(const MapFrame& frame);

}  // namespace tarvelo
