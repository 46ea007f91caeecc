#pragma once
// The map window's files: a user map's coordinate file, and locator.ini
// (locator/LocatorIni.h).
// Readers take the file's bytes; the load functions read the file through the
// file layer. Texts are UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/Files.h"
#include "locator/LocatorIni.h"
#include "map/MapFrame.h"

namespace tarvelo {

// A coordinate file is a few lines, as locator.ini is; a larger file is refused.
inline constexpr std::size_t kMapSettingsFileLimit = kLocatorIniLimit;

// Name of a map picture's coordinate file: the picture name up to and including
// its first ".", then "ini" (europe.gif -> europe.ini, my.map.gif -> my.ini,
// a name without a "." -> "ini").
std::string coordinateFileName(std::string_view mapFile);

// The values of a coordinate file as read; a value that cannot be read is 0 and
// a title that cannot be read is empty.
struct CoordinateFile {
    float left = 0;
    float top = 0;
    float height = 0;
    float width = 0;
    std::string title;  // line 11, whole
};

// Reads the first eleven lines: lines 3, 5, 7 and 9 as value fields (left, top,
// height, width), the others as whole lines, line 11 being the title. A value
// field ended by a comma leaves the rest of its line to the next line read.
CoordinateFile readCoordinateFile(std::string_view bytes);

struct LoadedCoordinateFile {
    CoordinateFile values;  // as an empty file gives them when failure is set
    Failure failure;
};

LoadedCoordinateFile loadCoordinateFile(const std::string& path);

// The frame a coordinate file gives: the world frame when its height or width
// is 0, else the four values as read.
MapFrame frameOf(const CoordinateFile& file);

// A map file name of more than 4 characters names a user map (".gif" alone names none).
bool namesUserMap(std::string_view mapFile);

// The map the window opens with, from locator.ini's map choice (1: a user map)
// and map file: the user map when chosen and named, no map when chosen but not
// named, else the world map.
enum class OpeningMap { World, User, None };
OpeningMap openingMap(int mapChoice, std::string_view mapFile);

// Whether the map selector's choice is loaded: a user map other than the one before.
bool loadsChosenMap(std::string_view previous, std::string_view chosen);

}  // namespace tarvelo
