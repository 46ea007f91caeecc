// The beam map's projection: bearings and distances survive the trip.
#include <gtest/gtest.h>

#include <cmath>

#include "beammap/Azimuthal.h"

namespace tarvelo {
namespace {

GeoPoint at(const char* locator) { return DecodeLocator(*CheckLocator(locator)); }

// For each centre and point: the plane point's own bearing and distance are the
// great-circle ones (as the map window computes them), and the plane point
// leads back to the position.
TEST(AzimuthalProjection, BearingAndDistanceRoundTrip) {
    const char* centres[] = {"JO20AW", "FN20XR", "QF56OD", "JJ00AA", "AR09AX", "RA90XA"};
    const char* points[] = {"FN20XR", "QF56OD", "JO20AW", "KP20LE", "PM95TQ", "GG66RD",
                            "RE78IR", "BL11BH", "JJ55MM", "LA00AA", "IR59XX", "CC33AA"};
    for (const char* c : centres) {
        const AzimuthalProjection projection(at(c));
        for (const char* t : points) {
            const GeoPoint p = at(t);
            const Bearing expected = GreatCircle(projection.centre(), p);
            // Bearings near the antipode or at the centre are not defined, and
            // next to a pole the single-precision reference loses its bearing.
            const bool bearingDefined = expected.distanceKm > 1 && expected.distanceKm < 19900;
            const bool referenceBearing = bearingDefined && std::fabs(p.latitude) < 80 &&
                                          std::fabs(projection.centre().latitude) < 80;
            const PlanePoint plane = projection.project(p.latitude, p.longitude);
            const BearingDistance polar = AzimuthalProjection::polarOf(plane);
            // Next to the antipode the single-precision reference is off by a km or two.
            EXPECT_NEAR(polar.distanceKm, expected.distanceKm, bearingDefined ? 1.0 : 3.0)
                << c << " " << t;
            if (referenceBearing) {
                double diff = std::fabs(polar.bearing - expected.azimuth);
                diff = std::min(diff, 360 - diff);
                EXPECT_LT(diff, 0.01) << c << " " << t;
            }
            const auto back = projection.unproject(plane);
            ASSERT_TRUE(back.has_value()) << c << " " << t;
            const Bearing drift = GreatCircle(*back, p);
            EXPECT_LT(drift.distanceKm, 1.0) << c << " " << t;
            const BearingDistance again = projection.bearingDistance(back->latitude, back->longitude);
            EXPECT_NEAR(again.distanceKm, polar.distanceKm, 1.0) << c << " " << t;
            if (bearingDefined) {
                double diff = std::fabs(again.bearing - polar.bearing);
                diff = std::min(diff, 360 - diff);
                EXPECT_LT(diff, 0.01) << c << " " << t;
            }
        }
    }
}

TEST(AzimuthalProjection, AxesAntipodeAndOuterCircle) {
    const AzimuthalProjection projection(GeoPoint{0, 0});
    // North is up, east is right (east is a negative longitude here).
    const PlanePoint north = projection.project(10, 0);
    EXPECT_NEAR(north.x, 0, 1e-9);
    EXPECT_GT(north.y, 1000);
    const PlanePoint east = projection.project(0, -10);
    EXPECT_GT(east.x, 1000);
    EXPECT_NEAR(east.y, 0, 1e-9);
    EXPECT_NEAR(AzimuthalProjection::outerRadiusKm(), 20000, 1);
    const GeoPoint anti = AzimuthalProjection(at("JO20AW")).antipode();
    EXPECT_FLOAT_EQ(anti.latitude, -at("JO20AW").latitude);
    EXPECT_NEAR(anti.longitude, at("JO20AW").longitude + 180, 1e-4);
    EXPECT_NEAR(
        AzimuthalProjection(at("JO20AW")).bearingDistance(anti.latitude, anti.longitude).distanceKm,
        AzimuthalProjection::outerRadiusKm(), 1);
    // Beyond the outer circle there is no earth.
    EXPECT_FALSE(projection.unproject({0, 20100}).has_value());
    EXPECT_FALSE(projection.unproject({std::nan(""), 0}).has_value());
    EXPECT_TRUE(projection.unproject({0, 19990}).has_value());
}

TEST(PointerReadout, BearingDistanceAndLocatorUnderThePointer) {
    const AzimuthalProjection projection(at("JO20AW"));
    const GeoPoint target = at("FN20XR");
    EXPECT_EQ(pointerReadout(projection, projection.project(target.latitude, target.longitude)),
              "Bearing: 291\u00B0   Distance: 5861 km   Locator: FN20XR");
    EXPECT_EQ(pointerReadout(projection, {0, 0}), "Bearing: 0\u00B0   Distance: 0 km   Locator: JO20AW");
    EXPECT_EQ(pointerReadout(projection, {20001, 0}), "");
}

}  // namespace
}  // namespace tarvelo
