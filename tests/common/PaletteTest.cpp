#include "common/Palette.h"

#include <gtest/gtest.h>

#include <climits>

namespace tarvelo {
namespace {

// The colours by their names in the manual (tarvelo.ini, "Colours:") and the
// red, green and blue values of the classic 16-colour set those names stand for.
struct NamedColour {
    int number;
    const char* name;
    int red;
    int green;
    int blue;
};

const NamedColour kColours[] = {
    {0, "black", 0, 0, 0},        {8, "grey", 128, 128, 128},      {1, "blue", 0, 0, 128},
    {9, "light blue", 0, 0, 255}, {2, "green", 0, 128, 0},         {10, "light green", 0, 255, 0},
    {3, "cyan", 0, 128, 128},     {11, "light cyan", 0, 255, 255}, {4, "red", 128, 0, 0},
    {12, "light red", 255, 0, 0}, {5, "magenta", 128, 0, 128},     {13, "light magenta", 255, 0, 255},
    {6, "brown", 128, 128, 0},    {14, "yellow", 255, 255, 0},     {7, "light grey", 192, 192, 192},
    {15, "white", 255, 255, 255},
};

TEST(Palette, EachNumberHasItsNamedColour) {
    for (const NamedColour& c : kColours) {
        const std::optional<Rgb> colour = paletteColour(c.number);
        ASSERT_TRUE(colour.has_value()) << c.number << " " << c.name;
        EXPECT_EQ(colour->red, c.red) << c.number << " " << c.name;
        EXPECT_EQ(colour->green, c.green) << c.number << " " << c.name;
        EXPECT_EQ(colour->blue, c.blue) << c.number << " " << c.name;
    }
}

TEST(Palette, NumbersOutsideTheTableAreErrors) {
    for (const int n : {-1, 16, 17, 255, INT_MIN, INT_MAX}) EXPECT_FALSE(paletteColour(n)) << n;
}

}  // namespace
}  // namespace tarvelo
