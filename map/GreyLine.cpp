#include "map/GreyLine.h"

#include <algorithm>
#include <cmath>

#include "common/Degrees.h"

namespace tarvelo {

namespace {

double cosDeg(double d) { return std::cos(d * kDegree); }

}  // namespace

std::vector<MapPoint> nightPolygon(const SolarPosition& sun, const MapFrame& frame, double stepDegrees) {
    // At an equinox the terminator runs along two meridians; a declination a hair
    // off zero keeps the formula finite and the picture the same.
    double declination = sun.subSolarLatitude;
    if (std::fabs(declination) < 1e-6) declination = declination < 0 ? -1e-6 : 1e-6;
    const double tanDeclination = std::tan(declination * kDegree);

    const double step = std::clamp(stepDegrees, 0.05, 10.0);
    const int pieces = int(std::ceil(360.0 / step));
    std::vector<MapPoint> polygon;
    polygon.reserve(size_t(pieces) + 3);
    const double left = frame.left;
    for (int i = 0; i <= pieces; ++i) {
        const double x = left + 360.0 * i / pieces;
        const double longitudeWest = 360.0 - x;
        // Where sin(lat) sin(dec) + cos(lat) cos(dec) cos(H) = 0.
        const double hourAngle = longitudeWest - sun.subSolarLongitude;
        const double latitude = std::atan(-cosDeg(hourAngle) / tanDeclination) / kDegree;
        polygon.push_back(MapPoint{float(x), float(180.0 - latitude)});
    }
    // Northern summer: night is south of the line, so close over the south pole.
    const float poleY = declination > 0 ? 270.0f : 90.0f;
    polygon.push_back(MapPoint{float(left + 360.0), poleY});
    polygon.push_back(MapPoint{float(left), poleY});
    return polygon;
}

}  // namespace tarvelo
