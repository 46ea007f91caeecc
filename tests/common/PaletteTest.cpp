#include "common/Palette.h"

#include <gtest/gtest.h>

#include <climits>

namespace tarvelo {
namespace {

TEST(Palette, HoldsTheSixteenColours) {
    const Rgb expected[16] = {
        {0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
        {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
        {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
        {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
    };
    for (int n = 0; n < 16; ++n) {
        const auto colour = paletteColour(n);
        ASSERT_TRUE(colour.has_value()) << n;
        EXPECT_EQ(*colour, expected[n]) << n;
    }
}

TEST(Palette, NumbersOutsideTheTableAreErrors) {
    for (const int n : {-1, 16, 17, 255, INT_MIN, INT_MAX}) EXPECT_FALSE(paletteColour(n)) << n;
}

}  // namespace
}  // namespace tarvelo
