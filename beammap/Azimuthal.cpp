/*
 * Implements the azimuthal equidistant projection on a sphere of radius kEarthRadiusKm. The
 * constructor caches the sine and cosine of the centre's latitude and its longitude turned
 * east-positive, in radians. bearingDistance applies the spherical formulas for bearing and arc
 * from that centre, project turns the result into x east and y north, and unproject inverts
 * project. pointerReadout combines unproject with polarOf to produce the map's text for a plane
 * point.
 */
#include "beammap/Azimuthal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/Degrees.h"
#include "common/NumberText.h"

namespace tarvelo {

AzimuthalProjection::AzimuthalProjection(GeoPoint centre)
    : centre_(centre), sinLat_(std::sin(double(centre.latitude) * kDegree)),
      cosLat_(std::cos(double(centre.latitude) * kDegree)),
      lonEast_(-double(centre.longitude) * kDegree) {}

double AzimuthalProjection::outerRadiusKm() { return double(kEarthRadiusKm) * std::numbers::pi; }

GeoPoint AzimuthalProjection::antipode() const {
    GeoPoint p;
    p.latitude = -centre_.latitude;
    // Shifts the longitude by 180 degrees toward the range -180..180: 100 gives -80, -30 gives
    // 150, and 0 gives 180.
    p.longitude = centre_.longitude > 0 ? centre_.longitude - 180 : centre_.longitude + 180;
    return p;
}

BearingDistance AzimuthalProjection::bearingDistance(double latitude, double longitudeWest) const {
    const double lat = latitude * kDegree;
    const double dLon = -longitudeWest * kDegree - lonEast_;
    const double sinLat = std::sin(lat), cosLat = std::cos(lat);
    // North and east parts of the direction to the point, and the cosine of the arc.
    const double north = cosLat_ * sinLat - sinLat_ * cosLat * std::cos(dLon);
    const double east = cosLat * std::sin(dLon);
    const double cosArc = sinLat_ * sinLat + cosLat_ * cosLat * std::cos(dLon);
    BearingDistance r;
    // atan2 of sin(arc) against cos(arc) keeps its precision near the centre and near the
    // antipode, where acos of cosArc alone would lose it.
    r.distanceKm = std::atan2(std::hypot(north, east), cosArc) * kEarthRadiusKm;
    double bearing = std::atan2(east, north) / kDegree;
    if (bearing < 0) bearing += 360;
    // Adding 360 to a tiny negative bearing can round to exactly 360; that case becomes 0 to keep
    // 0 <= b < 360.
    r.bearing = bearing >= 360 ? 0 : bearing;
    return r;
}

PlanePoint AzimuthalProjection::project(double latitude, double longitudeWest) const {
    const BearingDistance bd = bearingDistance(latitude, longitudeWest);
    return {bd.distanceKm * std::sin(bd.bearing * kDegree),
            bd.distanceKm * std::cos(bd.bearing * kDegree)};
}

BearingDistance AzimuthalProjection::polarOf(PlanePoint point) {
    BearingDistance r;
    r.distanceKm = std::hypot(point.x, point.y);
    // Adding zero turns a -0 into +0: the centre has bearing 0, not 180.
    double bearing = std::atan2(point.x + 0.0, point.y + 0.0) / kDegree;
    if (bearing < 0) bearing += 360;
    r.bearing = bearing >= 360 ? 0 : bearing;
    return r;
}

std::optional<GeoPoint> AzimuthalProjection::unproject(PlanePoint point) const {
    const BearingDistance bd = polarOf(point);
    // Written as a negated <= so that a NaN distance is refused as well; a point exactly on the
    // outer circle is accepted.
    if (!(bd.distanceKm <= outerRadiusKm())) return std::nullopt;
    const double arc = bd.distanceKm / kEarthRadiusKm;
    const double b = bd.bearing * kDegree;
    const double sinLat =
        std::clamp(sinLat_ * std::cos(arc) + cosLat_ * std::sin(arc) * std::cos(b), -1.0, 1.0);
    const double dLon =
        std::atan2(std::sin(b) * std::sin(arc) * cosLat_, std::cos(arc) - sinLat_ * sinLat);
    double lonEast = (lonEast_ + dLon) / kDegree;
    // Brings the longitude back into -180..180: 190 gives fmod(730, 360) - 180 = -170.
    lonEast = std::fmod(lonEast + 540.0, 360.0) - 180.0;
    GeoPoint p;
    p.latitude = float(std::asin(sinLat) / kDegree);
    p.longitude = float(-lonEast);
    return p;
}

std::string pointerReadout(const AzimuthalProjection& projection, PlanePoint point) {
    const auto position = projection.unproject(point);
    if (!position) return {};
    // Bearing and distance come straight from the plane point rather than from the recovered
    // position, so they match the pointer's place exactly.
    const BearingDistance polar = AzimuthalProjection::polarOf(point);
    return "Bearing: " + wholeDegreesText(polar.bearing) + "   Distance:" + DistanceText(float(polar.distanceKm)) +
           " km   Locator: " + World2Maiden(position->longitude, position->latitude);
}

}  // namespace tarvelo
