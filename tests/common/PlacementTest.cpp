#include <gtest/gtest.h>

#include "common/Placement.h"

namespace tarvelo {
namespace {

// A 1366 x 768 screen with a panel of 32 pixels at the top.
constexpr ScreenRect kSmallScreen{0, 32, 1366, 736};

TEST(Placement, AWindowOpensBesideTheOtherWhenThereIsRoom) {
    struct Case {
        const char* what;
        ScreenRect other;
        int width, height;
        ScreenRect expected;
    };
    const Case cases[] = {
        {"right of it", {0, 32, 600, 400}, 700, 500, {600, 32, 700, 500}},
        {"left of it", {700, 100, 600, 400}, 650, 500, {50, 100, 650, 500}},
        {"below it", {300, 32, 900, 300}, 800, 400, {300, 332, 800, 400}},
        {"above it", {300, 468, 900, 300}, 800, 400, {300, 68, 800, 400}},
        {"beside it, moved up onto the screen", {0, 500, 600, 300}, 700, 500, {600, 268, 700, 500}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeBeside(c.width, c.height, c.other, kSmallScreen), c.expected) << c.what;
}

// The map window beside the main window on a 1366 x 768 screen: no room beside
// it, so it covers as little of the main window as the screen allows.
TEST(Placement, WithoutRoomItCoversTheOtherLeast) {
    const ScreenRect main{0, 32, 820, 560};
    const ScreenRect placed = placeBeside(810, 540, main, kSmallScreen);
    EXPECT_EQ(placed.x + placed.width, 1366);  // pushed to the far edge
    EXPECT_EQ(placed.width, 810);
    EXPECT_GE(placed.y, 32);
    EXPECT_LE(placed.y + placed.height, 768);
    // Less than half of the main window is covered, where opening over it covers most.
    const int coveredWidth = main.x + main.width - placed.x;
    EXPECT_LT(coveredWidth * 2, main.width);
}

TEST(Placement, AWindowLargerThanTheScreenIsMadeToFitIt) {
    EXPECT_EQ(fitToArea(2100, 1200, kSmallScreen), (ScreenRect{0, 32, 1366, 736}));
    EXPECT_EQ(fitToArea(800, 500, kSmallScreen), (ScreenRect{0, 32, 800, 500}));
    const ScreenRect placed = placeBeside(2100, 1200, {0, 32, 800, 500}, kSmallScreen);
    EXPECT_EQ(placed, (ScreenRect{0, 32, 1366, 736}));
}

}  // namespace
}  // namespace tarvelo
