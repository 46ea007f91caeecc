#include "rotator/RotatorRange.h"

#include <cmath>

namespace tarvelo {

namespace {

// Readings and ranges come as decimal texts: a range end of 450.000000 reaches 450.
constexpr double kSlack = 1e-6;

double tenths(double degrees) { return std::round(degrees * 10) / 10; }

}  // namespace

double normalizedBearing(double degrees) {
    if (!std::isfinite(degrees)) return 0;
    double b = std::fmod(degrees, 360.0);
    if (b < 0) b += 360;
    // fmod of a tiny negative value gives 360 after the addition.
    return b >= 360 ? 0 : b;
}

std::optional<double> rotatorAzimuth(double heading, double offset, AzimuthRange range,
                                     std::optional<double> current) {
    if (!std::isfinite(heading) || !std::isfinite(offset) || !(range.minimum <= range.maximum))
        return std::nullopt;
    const double base = tenths(normalizedBearing(heading + offset));
    const double from = current && std::isfinite(*current) ? *current : base;
    std::optional<double> best;
    // A range spans at most a few turns; every position that points the same way
    // is base plus whole turns.
    const double first = std::ceil((range.minimum - kSlack - base) / 360);
    const double last = std::floor((range.maximum + kSlack - base) / 360);
    if (last - first > 8) return std::nullopt;  // no rotator turns round more than twice
    for (double k = first; k <= last; ++k) {
        const double candidate = base + 360 * k;
        if (!best || std::fabs(candidate - from) < std::fabs(*best - from) - kSlack) best = candidate;
    }
    return best;
}

double headingOfAzimuth(double azimuth, double offset) { return normalizedBearing(azimuth - offset); }

}  // namespace tarvelo
