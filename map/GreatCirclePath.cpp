#include "map/GreatCirclePath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/Degrees.h"

namespace tarvelo {

namespace {

struct Vec {
    double x, y, z;
};

Vec unitOf(GeoPoint p) {
    const double lat = double(p.latitude) * kDegree;
    const double lonEast = -double(p.longitude) * kDegree;
    return {std::cos(lat) * std::cos(lonEast), std::cos(lat) * std::sin(lonEast), std::sin(lat)};
}

GeoPoint pointOf(Vec v) {
    GeoPoint p;
    p.latitude = float(std::atan2(v.z, std::hypot(v.x, v.y)) / kDegree);
    p.longitude = float(-std::atan2(v.y, v.x) / kDegree);
    return p;
}

double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec scaled(Vec a, double k) { return {a.x * k, a.y * k, a.z * k}; }
Vec sum(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec normalised(Vec a) { return scaled(a, 1 / std::sqrt(dot(a, a))); }

// The unit vector a quarter circle on from home in the direction of travel: with
// home it spans the path's plane. Due north when the target gives no direction:
// it is home itself or its antipode, to within the precision of a position
// (single-precision degrees hold a point to about a metre).
Vec quarterOn(Vec home, Vec target) {
    const Vec normal = cross(home, target);
    if (dot(normal, normal) > 1e-12) return normalised(cross(normal, home));
    const Vec north{0, 0, 1};
    const Vec east = cross(north, home);
    // At a pole every direction is south; go along the zero meridian.
    if (dot(east, east) < 1e-24) return {home.z > 0 ? -1.0 : 1.0, 0, 0};
    return normalised(cross(home, east));
}

// Points from home along the circle through `ahead`, arc radians long; the last
// point is set to `last` so the path ends exactly where it should.
std::vector<GeoPoint> walk(GeoPoint home, GeoPoint last, Vec ahead, double arc, double maxStepDegrees) {
    const double step = std::clamp(maxStepDegrees, 0.01, 90.0) * kDegree;
    const int pieces = std::max(1, int(std::ceil(arc / step)));
    const Vec start = unitOf(home);
    std::vector<GeoPoint> points;
    points.reserve(size_t(pieces) + 1);
    points.push_back(home);
    for (int i = 1; i < pieces; ++i) {
        const double t = arc * i / pieces;
        points.push_back(pointOf(sum(scaled(start, std::cos(t)), scaled(ahead, std::sin(t)))));
    }
    points.push_back(last);
    return points;
}

double arcBetween(Vec a, Vec b) {
    return std::atan2(std::sqrt(dot(cross(a, b), cross(a, b))), dot(a, b));
}

}  // namespace

std::vector<GeoPoint> shortPathPoints(GeoPoint home, GeoPoint target, double maxStepDegrees) {
    const Vec a = unitOf(home), b = unitOf(target);
    return walk(home, target, quarterOn(a, b), arcBetween(a, b), maxStepDegrees);
}

std::vector<GeoPoint> longPathPoints(GeoPoint home, GeoPoint target, double maxStepDegrees) {
    const Vec a = unitOf(home), b = unitOf(target);
    return walk(home, target, scaled(quarterOn(a, b), -1), 2 * std::numbers::pi - arcBetween(a, b),
                maxStepDegrees);
}

std::vector<std::vector<MapPoint>> mapPolylines(const std::vector<GeoPoint>& path,
                                                const MapFrame& frame) {
    std::vector<std::vector<MapPoint>> lines;
    if (path.empty()) return lines;
    const double left = frame.left;
    // x in [left, left + 360).
    const auto xOf = [left](GeoPoint p) {
        const double x = 360.0 - double(p.longitude);
        return left + std::fmod(std::fmod(x - left, 360.0) + 360.0, 360.0);
    };
    const auto yOf = [](GeoPoint p) { return 180.0 - double(p.latitude); };

    lines.emplace_back();
    double px = xOf(path[0]), py = yOf(path[0]);
    lines.back().push_back(MapPoint{float(px), float(py)});
    for (size_t i = 1; i < path.size(); ++i) {
        const double x = xOf(path[i]), y = yOf(path[i]);
        // The shorter way between two neighbours; a jump of more than half the
        // round means the path went across the seam at the frame's left edge.
        const double dx = x - px;
        if (std::fabs(dx) > 180) {
            const double across = dx < 0 ? dx + 360 : dx - 360;
            const double edge = dx < 0 ? left + 360 : left;  // where the path leaves
            const double t = std::clamp((edge - px) / across, 0.0, 1.0);
            const float yCut = float(py + (y - py) * t);
            lines.back().push_back(MapPoint{float(edge), yCut});
            lines.emplace_back();
            lines.back().push_back(MapPoint{float(dx < 0 ? left : left + 360), yCut});
        }
        lines.back().push_back(MapPoint{float(x), float(y)});
        px = x;
        py = y;
    }
    return lines;
}

double pathStepFor(const MapFrame& frame, int pictureWidth) {
    // About three pixels a piece, never coarser than a degree.
    const double pixelsPerDegree = pictureWidth / std::max(1e-6, std::fabs(double(frame.width)));
    return std::clamp(3.0 / pixelsPerDegree, 0.05, 1.0);
}

}  // namespace tarvelo
