/*
 * Checks how a true bearing becomes the azimuth a rotator is sent, and how a reading becomes a
 * bearing again. A table of cases gives a range, a heading, a correction and the current position
 * (or none), with the azimuth expected or none at all. Every azimuth that comes back must also lie
 * within its range. A second test checks headingOfAzimuth and normalizedBearing on their own.
 */
#include "rotator/RotatorRange.h"

#include <gtest/gtest.h>

#include <optional>

namespace tarvelo {
namespace {

// One row of the table: what names the case in failure messages, an empty current means the
// position is unknown, and an empty sent means no azimuth in the range reaches the heading.
struct RangeCase {
    const char* what;
    AzimuthRange range;
    double heading;
    double offset;
    std::optional<double> current;
    std::optional<double> sent;
};

// Worked case "80 from 300" on 0-450: 80 and 440 both point at 80, and 440 is 140 away against
// 220, so 440 wins. From 200, 80 is 120 away against 240, so 80 wins. A correction is added to the
// heading: 5 with -10 gives -5, folded to 355.
TEST(RotatorRange, EachHeadingGoesToTheNearestPositionInTheRotatorsRange) {
    const RangeCase cases[] = {
        {"0-360, plain", {0, 360}, 67, 0, 10.0, 67.0},
        {"0-360, north from near 360 stays there", {0, 360}, 0, 0, 350.0, 360.0},
        {"0-360, north from near 0", {0, 360}, 360, 0, 5.0, 0.0},
        {"-180-180, west is negative", {-180, 180}, 270, 0, 0.0, -90.0},
        {"-180-180, south from the east side", {-180, 180}, 180, 0, 90.0, 180.0},
        {"-180-180, south from the west side", {-180, 180}, 180, 0, -90.0, -180.0},
        {"0-450, north-east from 0", {0, 450}, 45, 0, 0.0, 45.0},
        {"0-450, north-east from 400: the overlap", {0, 450}, 45, 0, 400.0, 405.0},
        {"0-450, 80 from 300 goes on past north", {0, 450}, 80, 0, 300.0, 440.0},
        {"0-450, 80 from 200 turns back", {0, 450}, 80, 0, 200.0, 80.0},
        {"dummy -180-450, 355 from 0 goes west", {-180, 450}, 355, 0, 0.0, -5.0},
        {"dummy -180-450, 10 from 380 stays high", {-180, 450}, 10, 0, 380.0, 370.0},
        {"position unknown: the 0-360 reading", {-180, 450}, 200, 0, std::nullopt, 200.0},
        {"position unknown, -180-180", {-180, 180}, 200, 0, std::nullopt, -160.0},
        {"south zero: north is 180", {0, 360}, 0, 180, 0.0, 180.0},
        {"south zero: east is 270", {0, 360}, 90, 180, 0.0, 270.0},
        {"negative correction", {0, 360}, 5, -10, 0.0, 355.0},
        {"tenths as sent", {0, 360}, 67.26, 0, 0.0, 67.3},
        {"heading above 360 folds", {0, 360}, 725, 0, 0.0, 5.0},
        {"negative heading folds", {0, 360}, -90, 0, 0.0, 270.0},
        {"a half-turn rotator reaches the east only", {0, 180}, 270, 0, 0.0, std::nullopt},
        {"a range short of 360 misses the gap", {0, 355}, 358, 0, 0.0, std::nullopt},
        {"reversed range", {360, 0}, 10, 0, 0.0, std::nullopt},
    };
    // The bounds checks run for every case that gives an azimuth, whatever its expected value, so
    // a result outside the range fails even when it matches the table.
    for (const RangeCase& c : cases) {
        const auto sent = rotatorAzimuth(c.heading, c.offset, c.range, c.current);
        ASSERT_EQ(sent.has_value(), c.sent.has_value()) << c.what;
        if (sent) {
            EXPECT_NEAR(*sent, *c.sent, 1e-9) << c.what;
            EXPECT_GE(*sent, c.range.minimum) << c.what;
            EXPECT_LE(*sent, c.range.maximum) << c.what;
        }
    }
}

// A reading minus the correction, folded into a bearing: 180 with 180 gives 0, and 355 with -10
// gives 365, folded to 5. Both 720 and -360 fold to 0.
TEST(RotatorRange, ReadingsComeBackAsTrueBearings) {
    EXPECT_DOUBLE_EQ(headingOfAzimuth(-5, 0), 355);
    EXPECT_DOUBLE_EQ(headingOfAzimuth(405, 0), 45);
    EXPECT_DOUBLE_EQ(headingOfAzimuth(180, 180), 0);
    EXPECT_DOUBLE_EQ(headingOfAzimuth(355, -10), 5);
    EXPECT_DOUBLE_EQ(normalizedBearing(-360), 0);
    EXPECT_DOUBLE_EQ(normalizedBearing(-0.5), 359.5);
    EXPECT_DOUBLE_EQ(normalizedBearing(720), 0);
}

}  // namespace
}  // namespace tarvelo
