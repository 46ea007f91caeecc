#pragma once
// Plain geometry of the map tool: which pixel a longitude/latitude falls on, and
// the reading of the degree and size arguments. No Qt here.
#include <optional>
#include <string>
#include <string_view>

namespace tarvelo::mapgen {

// The part of the earth a picture shows, in degrees: longitudes east-positive,
// latitudes north-positive. The picture is equirectangular, so both axes are linear.
struct GeoWindow {
    double west = -180;  // longitude of the picture's left edge
    double east = 180;   // longitude of the right edge
    double north = 90;   // latitude of the top edge
    double south = -90;  // latitude of the bottom edge
};

struct PixelPoint {
    double x = 0;
    double y = 0;
};

// Position on a picture of width x height pixels that shows `window`. (0, 0) is
// the outer top-left corner of the picture, (width, height) the outer bottom-right
// corner, so the west edge lands exactly on the picture's left border and so on.
PixelPoint toPixel(const GeoWindow& window, double width, double height, double lon, double lat);

// Empty when the window can be drawn, else the reason in a short English sentence.
std::string checkWindow(const GeoWindow& window);

enum class Axis { Longitude, Latitude };

// A degree argument: a signed decimal number ("-30", "45.5"), or an unsigned one
// followed by its hemisphere letter in either case ("30W", "45E" for longitudes,
// "72N", "34S" for latitudes). Nothing on anything else, including non-finite numbers.
std::optional<double> parseDegrees(std::string_view text, Axis axis);

// Largest picture side the tool agrees to draw, in pixels.
inline constexpr int kMaxPictureSide = 10000;

// A picture side: a whole number from 1 to kMaxPictureSide.
std::optional<int> parsePictureSide(std::string_view text);

}  // namespace tarvelo::mapgen
