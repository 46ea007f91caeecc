#pragma once
// The classic 16-colour palette (numbers 0 to 15).
#include <cstdint>
#include <optional>

namespace tarvelo {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour of palette number n; nullopt for a number outside 0 to 15 (an error).
std::optional<Rgb> paletteColour(int n);

}  // namespace tarvelo
