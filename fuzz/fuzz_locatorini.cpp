// Fuzz target for locator.ini: any bytes must read without harm, and what was
// read must survive being written and read again where the texts allow it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "common/Text.h"
#include "map/MapFiles.h"

using namespace tarvelo;

namespace {

// A text field that reads back as written: no delimiter, no quote, no line end
// (CR or LF), no leading blank and no byte-order mark in front.
bool plainField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") != std::string::npos) return false;
    if (!text.empty() && text.front() == ' ') return false;
    return text.rfind("\xEF\xBB\xBF", 0) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const LocatorSettings read = readLocatorIni(bytes);
    REQUIRE(isValidUtf8(read.home) && isValidUtf8(read.target) && isValidUtf8(read.mapFile));
    REQUIRE(read.mapFile.find('\r') == std::string::npos);

    const std::string written = locatorIniText(read.home, read.target, read.mapChoice, read.mapFile);
    REQUIRE(written.size() >= 8 && written.compare(written.size() - 2, 2, "\r\n") == 0);

    const std::string home = toUpperUtf8(read.home);
    const std::string target = toUpperUtf8(read.target);
    REQUIRE(charCount(home) == charCount(read.home));
    if (plainField(home) && plainField(target) && read.mapFile.rfind("\xEF\xBB\xBF", 0) != 0) {
        const LocatorSettings again = readLocatorIni(written);
        REQUIRE(again.home == home);
        REQUIRE(again.target == target);
        REQUIRE(again.mapChoice == read.mapChoice);
        REQUIRE(again.mapFile == read.mapFile);
    }
    return 0;
}
