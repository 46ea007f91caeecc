#include "locator/Solar.h"

#include <algorithm>
#include <cmath>

#include "common/Degrees.h"

namespace tarvelo {

namespace {

double sinDeg(double d) { return std::sin(d * kDegree); }
double cosDeg(double d) { return std::cos(d * kDegree); }

// Into -180 < angle <= 180.
double wrapped(double angle) {
    double a = std::fmod(angle, 360.0);
    if (a <= -180) a += 360;
    if (a > 180) a -= 360;
    return a;
}

// The sun's centre stands this far below the horizon when its upper edge
// shows: half its diameter and the refraction at the horizon.
constexpr double kHorizon = -0.833;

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

SunTimes sunTimes(double latitude, double longitudeWest, std::chrono::sys_seconds day) {
    using namespace std::chrono;
    // Mean solar noon of the place's day: 12:00 UT plus 4 minutes a degree west.
    const double shift = longitudeWest * 240;  // seconds
    const auto localDay = floor<days>(day - seconds(std::llround(shift)));
    const double noonSeconds = double(sys_seconds(localDay).time_since_epoch().count()) + 43200 + shift;

    SunTimes times;
    // Each event is worked out with the sun's place at the event itself: three
    // rounds from noon settle it to well under a minute.
    const auto event = [&](double sign) -> std::optional<sys_seconds> {
        double t = noonSeconds;
        for (int round = 0; round < 3; ++round) {
            const SolarPosition sun = solarPosition(sys_seconds(seconds(std::llround(t))));
            const double cosH = (sinDeg(kHorizon) - sinDeg(latitude) * sinDeg(sun.declination)) /
                                (cosDeg(latitude) * cosDeg(sun.declination));
            if (cosH > 1) {
                times.polarNight = true;
                return std::nullopt;
            }
            if (cosH < -1) {
                times.polarDay = true;
                return std::nullopt;
            }
            const double hourAngle = std::acos(cosH) / kDegree;
            const double transit = noonSeconds - sun.equationOfTime * 60;
            t = transit + sign * hourAngle * 240;
        }
        return sys_seconds(seconds(std::llround(t)));
    };
    times.rise = event(-1);
    times.set = event(+1);
    if (!times.rise || !times.set) {
        // Both or neither: the sun does not cross the horizon that day.
        times.rise.reset();
        times.set.reset();
        times.polarDay = times.polarDay && !times.polarNight;
    }
    return times;
}

}  // namespace tarvelo
