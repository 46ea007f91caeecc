/*
 * Maps longitude and latitude to pixels by linear interpolation across the window, and reads the
 * tool's numeric arguments. checkWindow guards the spans that toPixel divides by. parseDegrees
 * strips a hemisphere letter, applies it as a sign and passes the rest to parseNumber, which
 * accepts only a plain fixed-notation decimal.
 */
#include "tools/mapgen/Projection.h"

#include <charconv>
#include <cctype>
#include <cmath>

namespace tarvelo::mapgen {

PixelPoint toPixel(const GeoWindow& window, double width, double height, double lon, double lat) {
    // The whole-earth window on a 360 x 180 picture puts lon 0, lat 0 at (180, 90). Latitude is
    // measured from the north edge because pixel y grows downwards.
    return {(lon - window.west) / (window.east - window.west) * width,
            (window.north - lat) / (window.north - window.south) * height};
}

std::string checkWindow(const GeoWindow& w) {
    // Finiteness is tested first because a NaN edge compares false with everything and would slip
    // past the range tests below.
    for (double v : {w.west, w.east, w.north, w.south})
        if (!std::isfinite(v)) return "Every edge must be a finite number of degrees.";
    if (w.west < -180 || w.east > 180)
        return "Longitudes must lie between 180 W (-180) and 180 E (180).";
    if (w.south < -90 || w.north > 90) return "Latitudes must lie between 90 S (-90) and 90 N (90).";
    if (w.east <= w.west)
        return "The east edge must lie east of the west edge (windows across 180 degrees are not drawn).";
    if (w.north <= w.south) return "The top edge must lie north of the bottom edge.";
    return {};
}

namespace {

std::optional<double> parseNumber(std::string_view text) {
    // std::from_chars takes no leading plus, so one is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> parseDegrees(std::string_view text, Axis axis) {
    if (text.empty()) return std::nullopt;
    const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
    const char positive = axis == Axis::Longitude ? 'E' : 'N';
    const char negative = axis == Axis::Longitude ? 'W' : 'S';
    // For a latitude, "30E" has no letter of this axis and falls to parseNumber, which refuses the
    // 'E'.
    if (last != positive && last != negative) return parseNumber(text);

    // With a hemisphere letter the letter carries the sign; a sign of its own
    // as well would be ambiguous.
    text.remove_suffix(1);
    // So "-30W" and a bare "W" give nothing.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    const auto value = parseNumber(text);
    if (!value) return std::nullopt;
    return last == negative ? -*value : *value;
}

std::optional<int> parsePictureSide(std::string_view text) {
    int value = 0;
    // from_chars takes no "+" or leading blank, and a digit string too large for an int gives an
    // error code.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 1 || value > kMaxPictureSide) return std::nullopt;
    return value;
}

}  // namespace tarvelo::mapgen
