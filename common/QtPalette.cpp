/*
 * Converts a palette entry's red, green and blue to a QColor; an unknown number stays nullopt.
 */
#include "common/QtPalette.h"

#include "common/Palette.h"

namespace tarvelo {

std::optional<QColor> paletteQColor(int n) {
    const std::optional<Rgb> rgb = paletteColour(n);
    if (!rgb) return std::nullopt;
    return QColor(rgb->red, rgb->green, rgb->blue);
}

}  // namespace tarvelo
