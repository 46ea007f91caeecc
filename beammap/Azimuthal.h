#pragma once
// The azimuthal equidistant projection centred on a station: every position lies
// at its true bearing and great-circle distance from the centre. Plain maths.
#include <optional>
#include <string>

#include "locator/Locator.h"

namespace tarvelo {

// A position on the projection plane, in km from the centre: x east, y north.
struct PlanePoint {
    double x = 0;
    double y = 0;
};

// Bearing (0 <= b < 360, clockwise from north) and distance (km) from the
// centre, on the program's sphere, in double precision.
struct BearingDistance {
    double bearing = 0;
    double distanceKm = 0;
};

class AzimuthalProjection {
public:
    explicit AzimuthalProjection(GeoPoint centre);

    GeoPoint centre() const { return centre_; }
    // The antipode: the whole outer circle of the map.
    GeoPoint antipode() const;
    // Radius of the outer circle, km (half the circumference).
    static double outerRadiusKm();

    // Latitude north positive, longitude WEST positive, as everywhere in the program.
    PlanePoint project(double latitude, double longitudeWest) const;
    BearingDistance bearingDistance(double latitude, double longitudeWest) const;
    // The position at a plane point; nothing beyond the outer circle.
    std::optional<GeoPoint> unproject(PlanePoint point) const;

    // Bearing and distance of a plane point: read straight off the plane.
    static BearingDistance polarOf(PlanePoint point);

private:
    GeoPoint centre_;
    double sinLat_, cosLat_, lonEast_;
};

// The pointer read-out for a plane point: bearing in whole degrees, distance in
// whole km as the map window writes them, and the locator of the position
// ("Bearing: 291°   Distance: 5861 km   Locator: FN20XR"); empty beyond the
// outer circle.
std::string pointerReadout(const AzimuthalProjection& projection, PlanePoint point);

}  // namespace tarvelo
