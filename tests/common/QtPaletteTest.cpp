// The palette as the windows use it.
#include "common/QtPalette.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

// Numbers 0 to 15 map to the same red, green and blue values as the plain palette.
TEST(QtPalette, NumbersGiveTheirColoursAndOthersNone) {
    const std::pair<int, QColor> colours[] = {{0, QColor(0, 0, 0)},      {1, QColor(0, 0, 128)},
                                              {4, QColor(128, 0, 0)},    {7, QColor(192, 192, 192)},
                                              {14, QColor(255, 255, 0)}, {15, QColor(255, 255, 255)}};
    for (const auto& [number, colour] : colours) EXPECT_EQ(paletteQColor(number), colour) << number;
    // Numbers outside 0 to 15 give no colour at all, rather than a default colour.
    for (const int n : {-1, 16}) EXPECT_EQ(paletteQColor(n), std::nullopt) << n;
}

}  // namespace
}  // namespace tarvelo
