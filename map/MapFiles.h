#pragma once
// The map window's files: a user map's coordinate file and locator.ini.
// Readers take the file's bytes; the load functions read the file through the
// file layer. Texts are UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/Files.h"
#include "map/MapFrame.h"

namespace tarvelo {

// locator.ini and a coordinate file are a few lines; a larger file is refused.
inline constexpr std::size_t kMapSettingsFileLimit = 1 << 20;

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
    FileFailure failure;
};

LoadedCoordinateFile loadCoordinateFile(const std::string& path);

// The frame a coordinate file gives: the world frame when its height or width
// is 0, else the four values as read.
MapFrame frameOf(const CoordinateFile& file);

// locator.ini: default home, last target, map choice, map file.
struct LocatorSettings {
    std::string home;            // line 1, a text field
    std::string target;          // line 2, a text field (kept, not used)
    std::int16_t mapChoice = 0;  // line 3: 0 world map, 1 user map
    std::string mapFile;         // line 4, whole
};

// What cannot be read stays empty, or 0 for the map choice.
LocatorSettings readLocatorIni(std::string_view bytes);

struct LoadedLocatorIni {
    LocatorSettings settings;  // empty, and 0 for the map choice, when failure is set
    TextFormat format;         // the file's encoding and line ends, to write it back in
    FileFailure failure;
};

LoadedLocatorIni loadLocatorIni(const std::string& path);

// The whole file: four lines ended by CR LF; home and target in upper case,
// the map choice as " 0 " or " 1 ", the map file unchanged.
std::string locatorIniText(std::string_view home, std::string_view target, std::int16_t mapChoice,
                           std::string_view mapFile);

// Saves locatorIniText in the given format: its line ends, and its encoding
// when that holds every character (else UTF-8).
FileFailure saveLocatorIni(const std::string& path, std::string_view crlfText, const TextFormat& format);

}  // namespace tarvelo
