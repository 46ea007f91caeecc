/*
 * Reads a user map's coordinate file into a MapFrame and decides from file names which map is
 * opened or loaded. loadCoordinateFile reads the bytes under a size limit. readCoordinateFile then
 * takes every other line as a value through TextStream. frameOf falls back to the world frame when
 * height or width is zero.
 */
#include "map/MapFiles.h"

#include <cfloat>
#include <cmath>
#include <optional>

#include "common/NumberText.h"
#include "common/Text.h"

namespace tarvelo {

namespace {

// A number too large for the variable that takes it is a failed read: the
// variable keeps 0.
std::optional<float> toSingle(double value) {
    // NaN, infinities and magnitudes such as 1e39 are refused, so the target keeps its earlier
    // value.
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return std::nullopt;
    return static_cast<float>(value);
}

void readValue(TextStream& in, float& target) {
    if (auto field = in.readField()) {
        if (auto value = toSingle(leadingNumber(*field))) target = *value;
    }
}

// The line's text is discarded; only the stream's position moves on.
void skipLine(TextStream& in) { (void)in.readLine(); }

}  // namespace

std::string coordinateFileName(std::string_view mapFile) {
    // Only the first dot counts, and everything up to and including it is kept before "ini" is
    // appended.
    const auto dot = mapFile.find('.');
    if (dot == std::string_view::npos) return "ini";
    return std::string(mapFile.substr(0, dot + 1)) + "ini";
}

CoordinateFile readCoordinateFile(std::string_view bytes) {
    CoordinateFile file;
    TextStream in = TextStream::fromBytes(bytes);
    skipLine(in);
    skipLine(in);
    readValue(in, file.left);
    skipLine(in);
    readValue(in, file.top);
    skipLine(in);
    readValue(in, file.height);
    skipLine(in);
    readValue(in, file.width);
    skipLine(in);
    if (auto title = in.readLine()) file.title = *title;
    return file;
}

LoadedCoordinateFile loadCoordinateFile(const std::string& path) {
    const FileBytes file = readFileBytes(path, kMapSettingsFileLimit);
    // On failure the values are the defaults: all zeros and an empty title.
    if (file.failure) return {{}, file.failure};
    return {readCoordinateFile(file.bytes), {}};
}

MapFrame frameOf(const CoordinateFile& file) {
    if (file.height == 0 || file.width == 0) return worldFrame();
    return MapFrame{file.left, file.top, file.width, file.height};
}

bool namesUserMap(std::string_view mapFile) { return charCount(mapFile) > 4; }

OpeningMap openingMap(int mapChoice, std::string_view mapFile) {
    // Any map choice other than 1, such as 0 or 2, opens the world map.
    if (mapChoice != 1) return OpeningMap::World;
    return namesUserMap(mapFile) ? OpeningMap::User : OpeningMap::None;
}

bool loadsChosenMap(std::string_view previous, std::string_view chosen) {
    // Choosing the same name again, or one of four characters or fewer, loads nothing.
    return chosen != previous && namesUserMap(chosen);
}

}  // namespace tarvelo
