/*
 * Reads locator.ini as three fields and one whole line into LocatorSettings, and builds and saves
 * it again as four lines. loadLocatorIni reads the file within kLocatorIniLimit, parses it with
 * readLocatorIni, and records its text format. locatorIniText produces CR LF text, and
 * saveLocatorIni re-ends and re-encodes that text in the loaded format before writing it.
 */
#include "locator/LocatorIni.h"

#include <cmath>
#include <optional>

#include "common/NumberText.h"
#include "common/Text.h"

namespace tarvelo {

namespace {

// A number too large for a 16-bit integer is a failed read: the value keeps 0.
std::optional<std::int16_t> toInteger(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double rounded = std::nearbyint(value);  // to nearest, halves to even
    // The range test is on the rounded value, so 32767.4 rounds to 32767 and passes, while 32767.6
    // rounds to 32768 and is refused.
    if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

}  // namespace

LocatorSettings readLocatorIni(std::string_view bytes) {
    LocatorSettings settings;
    TextStream in = TextStream::fromBytes(bytes);
    if (auto home = in.readField()) settings.home = *home;
    if (auto target = in.readField()) settings.target = *target;
    if (auto choice = in.readField()) {
        // Only a choice that converts replaces the default; any failed or out-of-range number
        // leaves mapChoice at 0.
        if (auto value = toInteger(leadingNumber(*choice))) settings.mapChoice = *value;
    }
    // The map file is taken as the rest of a line rather than as a field, so its text is kept
    // whole.
    if (auto mapFile = in.readLine()) settings.mapFile = *mapFile;
    return settings;
}

LoadedLocatorIni loadLocatorIni(const std::string& path) {
    const FileBytes file = readFileBytes(path, kLocatorIniLimit);
    // On a failed read, both settings and format stay default-constructed.
    if (file.failure) return {{}, {}, file.failure};
    return {readLocatorIni(file.bytes), textFormatOf(file.bytes), {}};
}

std::string locatorIniText(std::string_view home, std::string_view target, std::int16_t mapChoice,
                           std::string_view mapFile) {
    std::string text;
    text += toUpperUtf8(home) + "\r\n";
    text += toUpperUtf8(target) + "\r\n";
    text += signBlankText(static_cast<int>(mapChoice)) + " \r\n";
    text += std::string(mapFile) + "\r\n";
    return text;
}

Failure saveLocatorIni(const std::string& path, std::string_view crlfText, const TextFormat& format) {
    // Text is always built with CR LF, and only converted here to the line ends the file was read
    // with.
    const std::string lines = withLineEnding(crlfText, format.lineEnding);
    return saveFile(path, encodeForFile(lines, format.encoding).bytes);
}

}  // namespace tarvelo
