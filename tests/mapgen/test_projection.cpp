/*
 * Checks the map generator's projection helpers. toPixel places a longitude and latitude linearly
 * between a GeoWindow's edges in a picture of the given width and height. checkWindow returns an
 * empty text for a drawable window and a message otherwise. parseDegrees reads a longitude or
 * latitude written with either a sign or a hemisphere letter, and parsePictureSide reads a picture
 * side. The cases pin exact pixel numbers, so a flipped axis or a shifted origin shows at once.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tools/mapgen/Projection.h"

using namespace tarvelo::mapgen;

namespace {

// The window's fields run west, east, top, bottom, as the world window and the names of the window
// cases show.
const GeoWindow kWorld{-180, 180, 90, -90};
const GeoWindow kEurope{-30, 45, 72, 34};

struct ProjectionCase {
    const char* what;
    GeoWindow window;
    double width, height, lon, lat;
    double x, y;
};

class Projection : public testing::TestWithParam<ProjectionCase> {};

TEST_P(Projection, PlacesThePointLinearlyBetweenTheEdges) {
    const auto& c = GetParam();
    const auto p = toPixel(c.window, c.width, c.height, c.lon, c.lat);
    // A tolerance of 1e-9 pixels allows for floating-point rounding only, not for a half-pixel
    // offset.
    EXPECT_NEAR(p.x, c.x, 1e-9) << c.what;
    EXPECT_NEAR(p.y, c.y, 1e-9) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Projection,
    testing::Values(
        ProjectionCase{"world north-west corner", kWorld, 794, 407, -180, 90, 0, 0},
        ProjectionCase{"world south-east corner", kWorld, 794, 407, 180, -90, 794, 407},
        ProjectionCase{"world north-east corner", kWorld, 794, 407, 180, 90, 794, 0},
        ProjectionCase{"world south-west corner", kWorld, 794, 407, -180, -90, 0, 407},
        ProjectionCase{"Greenwich on the equator", kWorld, 794, 407, 0, 0, 397, 203.5},
        ProjectionCase{"Amsterdam", kWorld, 794, 407, 4.9, 52.4, (4.9 + 180) / 360 * 794,
                       (90 - 52.4) / 180 * 407},
        ProjectionCase{"New York", kWorld, 794, 407, -74.0, 40.7, 106 / 360.0 * 794, 49.3 / 180 * 407},
        ProjectionCase{"Europe top-left", kEurope, 800, 560, -30, 72, 0, 0},
        ProjectionCase{"Europe bottom-right", kEurope, 800, 560, 45, 34, 800, 560},
        ProjectionCase{"Europe, a quarter in", kEurope, 800, 560, -11.25, 62.5, 200, 140},
        ProjectionCase{"outside the window stays linear", kEurope, 800, 560, -105, 110, -800, -560}));

TEST(Projection, EastGrowsRightAndSouthGrowsDown) {
    const auto a = toPixel(kEurope, 800, 560, 10, 50);
    const auto b = toPixel(kEurope, 800, 560, 11, 49);
    EXPECT_GT(b.x, a.x);
    EXPECT_GT(b.y, a.y);
    // A degree is the same number of pixels everywhere on an axis.
    EXPECT_NEAR(b.x - a.x, 800 / 75.0, 1e-9);
    EXPECT_NEAR(b.y - a.y, 560 / 38.0, 1e-9);
}

struct WindowCase {
    const char* what;
    GeoWindow window;
    bool drawable;
};

class Window : public testing::TestWithParam<WindowCase> {};

TEST_P(Window, IsAcceptedOnlyWhenItCanBeDrawn) {
    const auto& c = GetParam();
    // The message is streamed on a mismatch, so a drawable window that gets refused shows the
    // reason.
    EXPECT_EQ(checkWindow(c.window).empty(), c.drawable) << c.what << ": " << checkWindow(c.window);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The window cases make a window drawable only when east lies strictly east of west and top
// strictly north of bottom, with every edge finite and within ±180 and ±90. An equal pair of edges
// is refused just like a reversed one.
INSTANTIATE_TEST_SUITE_P(Cases, Window,
                         testing::Values(WindowCase{"whole world", kWorld, true},
                                         WindowCase{"Europe", kEurope, true},
                                         WindowCase{"east equals west", {10, 10, 50, 40}, false},
                                         WindowCase{"east west of west", {45, -30, 72, 34}, false},
                                         WindowCase{"top south of bottom", {-30, 45, 34, 72}, false},
                                         WindowCase{"top equals bottom", {-30, 45, 50, 50}, false},
                                         WindowCase{"west beyond 180 W", {-181, 0, 10, 0}, false},
                                         WindowCase{"east beyond 180 E", {0, 180.5, 10, 0}, false},
                                         WindowCase{"top beyond the pole", {0, 10, 91, 0}, false},
                                         WindowCase{"bottom beyond the pole", {0, 10, 0, -90.1}, false},
                                         WindowCase{"not a number", {kNaN, 10, 10, 0}, false},
                                         WindowCase{"infinite top", {0, 10, kInf, 0}, false}));

struct DegreeCase {
    const char* text;
    Axis axis;
    std::optional<double> value;
};

class Degrees : public testing::TestWithParam<DegreeCase> {};

TEST_P(Degrees, AreReadWithSignOrHemisphere) {
    const auto& c = GetParam();
    // Optional equality also checks emptiness, so a refused text must give no value at all rather
    // than zero.
    EXPECT_EQ(parseDegrees(c.text, c.axis), c.value) << '"' << c.text << '"';
}

// A hemisphere letter in either case takes the place of a sign, with W and S negative. The letter
// must belong to the axis asked for and cannot follow a sign. A trailing space, the letter O for
// zero, an exponent, inf, nan, a bare sign and a bare letter are all refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, Degrees,
    testing::Values(DegreeCase{"-30", Axis::Longitude, -30.0}, DegreeCase{"45.5", Axis::Longitude, 45.5},
                    DegreeCase{"+12", Axis::Latitude, 12.0}, DegreeCase{"-.5", Axis::Latitude, -0.5},
                    DegreeCase{"30W", Axis::Longitude, -30.0}, DegreeCase{"30w", Axis::Longitude, -30.0},
                    DegreeCase{"45E", Axis::Longitude, 45.0}, DegreeCase{"72N", Axis::Latitude, 72.0},
                    DegreeCase{"34.25S", Axis::Latitude, -34.25},
                    DegreeCase{"72N", Axis::Longitude, std::nullopt},  // wrong axis
                    DegreeCase{"30W", Axis::Latitude, std::nullopt},
                    DegreeCase{"-30W", Axis::Longitude, std::nullopt},  // two signs
                    DegreeCase{"+30E", Axis::Longitude, std::nullopt},
                    DegreeCase{"W", Axis::Longitude, std::nullopt},
                    DegreeCase{"", Axis::Longitude, std::nullopt},
                    DegreeCase{"+", Axis::Longitude, std::nullopt},
                    DegreeCase{"30 ", Axis::Longitude, std::nullopt},
                    DegreeCase{"3O", Axis::Longitude, std::nullopt},
                    DegreeCase{"1e2", Axis::Longitude, std::nullopt},
                    DegreeCase{"inf", Axis::Latitude, std::nullopt},
                    DegreeCase{"nan", Axis::Latitude, std::nullopt}));

// Sides run from 1 up to kMaxPictureSide, which 10000 reaches. The text must be bare digits, with
// no sign, space, fraction or trailing letter. 99999999999, too large for an int, is refused as
// well.
TEST(PictureSide, AcceptsOnlyWholeNumbersInRange) {
    EXPECT_EQ(parsePictureSide("794"), 794);
    EXPECT_EQ(parsePictureSide("1"), 1);
    EXPECT_EQ(parsePictureSide("10000"), kMaxPictureSide);
    for (const char* bad : {"0", "-5", "10001", "99999999999", "", "80x", "8.5", " 80", "+80"})
        EXPECT_EQ(parsePictureSide(bad), std::nullopt) << '"' << bad << '"';
}

}  // namespace
