#pragma once
// Qt side of the palette in Palette.h.
#include <QColor>
#include <optional>

namespace tarvelo {

// The colour of palette number n; nullopt for a number outside 0 to 15.
std::optional<QColor> paletteQColor(int n);

}  // namespace tarvelo
