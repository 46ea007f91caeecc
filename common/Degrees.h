#pragma once
// Degrees and radians.
#include <numbers>

namespace tarvelo {

// One degree in radians: multiply degrees by it, divide radians by it.
inline constexpr double kDegree = std::numbers::pi / 180;

}  // namespace tarvelo
