#include "map/GreyLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvelo {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

double sinDeg(double d) { return std::sin(d * kDegree); }
double cosDeg(double d) { return std::cos(d * kDegree); }

// Into -180 < angle <= 180.
double wrapped(double angle) {
    double a = std::fmod(angle, 360.0);
    if (a <= -180) a += 360;
    if (a > 180) a -= 360;
    return a;
}

}  // namespace

SolarPosition solarPosition(std::chrono::sys_seconds utc) {
    // Days from J2000.0 (2000-01-01 12:00 UT); the difference between UT and
    // terrestrial time is far below what these formulas resolve.
    const double days = double(utc.time_since_epoch().count()) / 86400.0 - 10957.5;
    const double meanLongitude = std::fmod(280.460 + 0.9856474 * days, 360.0);
    const double meanAnomaly = std::fmod(357.528 + 0.9856003 * days, 360.0);
    const double eclipticLongitude =
        meanLongitude + 1.915 * sinDeg(meanAnomaly) + 0.020 * sinDeg(2 * meanAnomaly);
    const double obliquity = 23.439 - 0.0000004 * days;

    const double rightAscension =
        std::atan2(cosDeg(obliquity) * sinDeg(eclipticLongitude), cosDeg(eclipticLongitude)) / kDegree;
    SolarPosition sun;
    sun.declination = std::asin(sinDeg(obliquity) * sinDeg(eclipticLongitude)) / kDegree;
    sun.equationOfTime = wrapped(meanLongitude - rightAscension) * 4;  // 4 minutes a degree
    // Apparent noon at Greenwich comes equationOfTime minutes before 12:00 UT.
    const double hoursUt = std::fmod(double(utc.time_since_epoch().count()), 86400.0) / 3600.0;
    const double hoursSinceNoon = (hoursUt < 0 ? hoursUt + 24 : hoursUt) - 12 + sun.equationOfTime / 60;
    sun.subSolarLatitude = sun.declination;
    sun.subSolarLongitude = wrapped(15 * hoursSinceNoon);
    return sun;
}

double solarAltitude(double latitude, double longitudeWest, const SolarPosition& sun) {
    const double hourAngle = longitudeWest - sun.subSolarLongitude;
    const double s = sinDeg(latitude) * sinDeg(sun.subSolarLatitude) +
                     cosDeg(latitude) * cosDeg(sun.subSolarLatitude) * cosDeg(hourAngle);
    return std::asin(std::clamp(s, -1.0, 1.0)) / kDegree;
}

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
