// Fuzz target for a user map's coordinate file: any bytes must give a usable
// frame and title, and the read-out texts of the frame's corners must build.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "common/Text.h"
#include "map/MapFiles.h"
#include "map/MapTexts.h"

using namespace tarvelo;

namespace {

bool endsWith(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void checkReadOut(float x, float y) {
    const PointerTexts t = pointerTexts(x, y, ",");
    REQUIRE(endsWith(t.longitude, "W") || endsWith(t.longitude, "E"));
    REQUIRE(endsWith(t.latitude, "N") || endsWith(t.latitude, "S"));
    REQUIRE(t.locator.empty() || t.locator.size() == 6);
    REQUIRE(isValidUtf8(t.longitude) && isValidUtf8(t.latitude));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CoordinateFile file = readCoordinateFile(bytes);
    for (float v : {file.left, file.top, file.height, file.width}) REQUIRE(std::isfinite(v));
    REQUIRE(isValidUtf8(file.title));
    REQUIRE(file.title.find('\r') == std::string::npos);

    const MapFrame frame = frameOf(file);
    if (file.height == 0 || file.width == 0) {
        REQUIRE(frame == worldFrame());
    } else {
        REQUIRE((frame == MapFrame{file.left, file.top, file.width, file.height}));
    }
    const float radius = markerRadiusOf(frame);
    REQUIRE(!std::isnan(radius));
    checkReadOut(frame.left, frame.top);
    checkReadOut(frame.left + frame.width, frame.top + frame.height);

    // The same bytes as a map file name.
    const std::string name = coordinateFileName(bytes);
    REQUIRE(endsWith(name, "ini"));
    REQUIRE(name == "ini" || name.size() - 3 == bytes.find('.') + 1);
    return 0;
}
