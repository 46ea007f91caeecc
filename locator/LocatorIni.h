#pragma once
// locator.ini, the settings of the locator tools: the default home locator
// (which the call lookup's headings also start from), the last target, the map
// choice and the map file. Texts are UTF-8. Plain C++.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/Files.h"

namespace tarvelo {

inline constexpr const char* kLocatorIniFileName = "locator.ini";

// locator.ini is a few lines; a larger file is refused.
inline constexpr std::size_t kLocatorIniLimit = 1 << 20;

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
    Failure failure;
};

LoadedLocatorIni loadLocatorIni(const std::string& path);

// The whole file: four lines ended by CR LF; home and target in upper case,
// the map choice as " 0 " or " 1 ", the map file unchanged.
std::string locatorIniText(std::string_view home, std::string_view target, std::int16_t mapChoice,
                           std::string_view mapFile);

// Saves locatorIniText in the given format: its line ends, and its encoding
// when that holds every character (else UTF-8).
Failure saveLocatorIni(const std::string& path, std::string_view crlfText, const TextFormat& format);

}  // namespace tarvelo
