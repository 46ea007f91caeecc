#include "common/Palette.h"

#include <array>

namespace tarvelo {

namespace {

// black, blue, green, cyan, red, magenta, brown, light grey,
// grey, light blue, light green, light cyan, light red, light magenta, yellow, white
constexpr std::array<Rgb, 16> kPalette{{
    {0, 0, 0},
    {0, 0, 128},
    {0, 128, 0},
    {0, 128, 128},
    {128, 0, 0},
    {128, 0, 128},
    {128, 128, 0},
    {192, 192, 192},
    {128, 128, 128},
    {0, 0, 255},
    {0, 255, 0},
    {0, 255, 255},
    {255, 0, 0},
    {255, 0, 255},
    {255, 255, 0},
    {255, 255, 255},
}};

}  // namespace

std::optional<Rgb> paletteColour(int n) {
    if (n < 0 || n >= static_cast<int>(kPalette.size())) return std::nullopt;
    return kPalette[static_cast<std::size_t>(n)];
}

}  // namespace tarvelo
