// Fuzz target for the locator library and the converter's text logic: every
// function on arbitrary input, with the invariants that must hold whatever the input.
//
// Input: the first byte picks the function; the rest is its argument bytes
// (float or double bit patterns, or two texts separated by a zero byte).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <optional>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "common/NumberText.h"
#include "common/Text.h"
#include "converter/ConverterLogic.h"
#include "locator/Locator.h"
#include "map/Calculate.h"

using namespace tarvelo;

namespace {

template <typename T>
T take(const std::uint8_t*& data, std::size_t& size) {
    T value{};
    const std::size_t n = size < sizeof value ? size : sizeof value;
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

bool isCode(char c, char low, char high) { return c >= low && c <= high; }

std::string upperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return text;
}

// A valid locator decodes to its centre, and the centre encodes as the locator.
void requireRoundTrip(const std::string& folded) {
    const GeoPoint p = DecodeLocator(folded);
    REQUIRE(World2Maiden(p.longitude, p.latitude) == upperAscii(folded));
    const WorldTexts t = Maiden2World(folded, ".");
    const float east = -p.longitude;
    REQUIRE(t.WorldLonText == localeText(std::fabs(east), ".") + (east >= 0 ? "E" : "W"));
    REQUIRE(t.WorldLatText == localeText(std::fabs(p.latitude), ".") + (p.latitude >= 0 ? "N" : "S"));
}

void fuzzWorld2Maiden(const std::uint8_t* data, std::size_t size) {
    const float lon = take<float>(data, size);
    const float lat = take<float>(data, size);
    const auto mode = take<std::int16_t>(data, size);
    const std::string text = World2Maiden(lon, lat, mode);
    if (mode != 1) REQUIRE(text.empty());
    if (text.empty()) {
        // Inside the map a position always has a locator (the very edges may
        // round onto the next cell, so they are left out).
        REQUIRE(!(mode == 1 && lon > -179.999f && lon <= 180 && lat >= -90 && lat < 89.999f));
        return;
    }
    REQUIRE(text.size() == 6);
    REQUIRE(text[1] != 'S');
    for (char c : text) REQUIRE(isCode(c, 32, 126));
    REQUIRE(isCode(text[2], '0', '9') && isCode(text[3], '0', '9'));
    REQUIRE(isCode(text[4], 'A', 'X') && isCode(text[5], 'A', 'X'));
    // Positions far out of range may give lower-case letters; the others are
    // locators the map accepts, and decode to a point that encodes the same.
    if (isCode(text[0], 'A', 'R') && isCode(text[1], 'A', 'R')) {
        const auto folded = CheckLocator(text);
        REQUIRE(folded.has_value());
        REQUIRE(upperAscii(*folded) == text);
        requireRoundTrip(*folded);
    }
}

void fuzzTexts(const std::uint8_t* data, std::size_t size, bool comma) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = all.find('\0');
    const std::string_view first = all.substr(0, cut);
    const std::string_view second =
        cut == std::string_view::npos ? std::string_view{} : all.substr(cut + 1);
    const std::string separator = comma ? "," : ".";

    // Completion.
    const std::string completed = CompleteLocator(first);
    REQUIRE(completed.compare(0, first.size(), first) == 0);
    REQUIRE(completed.size() - first.size() <= 2);

    // Check and decode.
    if (const auto folded = CheckLocator(first)) {
        REQUIRE(folded->size() == 6);
        REQUIRE(isCode((*folded)[0], 'A', 'R') && isCode((*folded)[1], 'A', 'R'));
        REQUIRE(isCode((*folded)[2], '0', '9') && isCode((*folded)[3], '0', '9'));
        REQUIRE(isCode((*folded)[4], 'a', 'x') && isCode((*folded)[5], 'a', 'x'));
        REQUIRE(upperAscii(*folded) == upperAscii(std::string(first)));
        requireRoundTrip(*folded);
    }
    const GeoPoint anywhere = DecodeLocator(first);  // unchecked text: defined, no fault
    (void)anywhere;

    // The converter's decoder.
    const WorldTexts w = Maiden2World(first, separator);
    const std::size_t length = isValidUtf8(first) ? charCount(first) : first.size();
    REQUIRE(w.WorldLonText.empty() == (length < 4));
    REQUIRE(w.WorldLatText.empty() == (length < 4));
    if (length >= 4) {
        const char lonLetter = w.WorldLonText.back();
        const char latLetter = w.WorldLatText.back();
        REQUIRE(lonLetter == 'E' || lonLetter == 'W');
        REQUIRE(latLetter == 'N' || latLetter == 'S');
        for (const std::string* t : {&w.WorldLonText, &w.WorldLatText}) {
            REQUIRE(t->find(comma ? '.' : ',') == std::string::npos);
            REQUIRE((*t)[0] >= '0' && (*t)[0] <= '9');  // a magnitude: no sign
        }
    }

    // Distance and azimuth: numbers from the library, texts made by the map window.
    const std::optional<LocatorPath> path = PathBetween(first, second);
    const auto home = CheckLocator(CompleteLocator(first));
    const auto target = CheckLocator(CompleteLocator(second));
    REQUIRE(path.has_value() == (home && target));
    if (!path) return;
    // Both ends are the centres of their subsquares: they encode back to them.
    REQUIRE(World2Maiden(path->home.longitude, path->home.latitude) == upperAscii(*home));
    REQUIRE(World2Maiden(path->target.longitude, path->target.latitude) == upperAscii(*target));
    const double km = WholeKilometres(path->shortPath.distanceKm);
    const double az = std::floor(path->shortPath.azimuth);
    REQUIRE(km >= 0 && km <= 20001 && km == std::floor(km));
    REQUIRE(az >= 0 && az <= 359);
    if (*home == *target) REQUIRE(km == 0 && az == 0);
    // The shown texts read back to the numbers.
    const ResultCaptions c = resultCaptions(*path, false);
    REQUIRE(c.kilometres.ends_with(" km") && c.kilometres[0] == ' ' &&
            leadingNumber(c.kilometres) == km);
    REQUIRE(c.azimuth.ends_with(" degrees") && leadingNumber(c.azimuth) == az);
    REQUIRE(leadingNumber(c.miles) == std::floor(km / 1.609));
    const GeoPoint& t = path->target;
    REQUIRE(std::fabs(leadingNumber(c.longitude) - t.longitude) <= 5e-7 * std::fabs(t.longitude));
    REQUIRE(std::fabs(leadingNumber(c.latitude) - t.latitude) <= 5e-7 * std::fabs(t.latitude));
    REQUIRE(c.longitude.ends_with(t.longitude >= 0 ? "W" : "E"));
    REQUIRE(c.latitude.ends_with(t.latitude >= 0 ? "N" : "S"));
}

void fuzzGreatCircle(const std::uint8_t* data, std::size_t size) {
    GeoPoint home{take<float>(data, size), take<float>(data, size)};
    GeoPoint target{take<float>(data, size), take<float>(data, size)};
    const Bearing b = GreatCircle(home, target);
    const std::string text = DistanceText(b.distanceKm);
    REQUIRE(!text.empty());
    const auto inMap = [](GeoPoint p) {
        return std::fabs(p.longitude) <= 180 && std::fabs(p.latitude) <= 90;
    };
    if (inMap(home) && inMap(target)) {
        REQUIRE(b.distanceKm >= 0 && b.distanceKm <= 20001);
        REQUIRE(b.azimuth >= 0 && b.azimuth < 360);
    }
}

void fuzzRoundDecimals(const std::uint8_t* data, std::size_t size) {
    const double value = take<double>(data, size);
    const auto decimals = take<std::int16_t>(data, size);
    const double rounded = RoundDecimals(value, decimals);
    if (std::isfinite(value) && std::fabs(value) < 1e9 && decimals >= 0 && decimals <= 6) {
        const double p = std::pow(10.0, decimals);
        REQUIRE(std::fabs(rounded - value) <= 0.5 / p + 1e-9 * (1 + std::fabs(value)));
        REQUIRE(rounded == RoundDecimals(rounded, decimals));
    }
}

// The converter's reading of typed degrees and its locator side.
void fuzzConverter(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = all.find('\0');
    const std::string_view lonText = all.substr(0, cut);
    const std::string_view latText =
        cut == std::string_view::npos ? std::string_view{} : all.substr(cut + 1);
    for (const char* separator : {".", ","}) {
        const std::optional<float> lon = parseDegrees(lonText, separator);
        if (lon) {
            REQUIRE(std::isfinite(*lon));
            REQUIRE(!trimBlanks(lonText).empty());
        }
        const CoordinatesResult r = coordinatesToLocator(lonText, "E", latText, "N", separator);
        const std::optional<float> lat = parseDegrees(latText, separator);
        REQUIRE((r.error == CoordinateError::Longitude) == !lon);
        REQUIRE((r.error == CoordinateError::Latitude) == (lon && !lat));
        if (r.error == CoordinateError::None) REQUIRE(r.locator == World2Maiden(-*lon, *lat));
        else REQUIRE(r.locator.empty());

        const auto world = locatorToWorld(lonText, separator);
        REQUIRE(world.has_value() == locatorLongEnough(lonText));

        const std::string copy = worldToMaidenCopyText(lonText, latText, r.locator);
        REQUIRE(copy.starts_with("Longitude:"));
        REQUIRE(copy.ends_with("\r\n"));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t selector = data[0];
    ++data;
    --size;
    switch (selector % 6) {
        case 0: fuzzWorld2Maiden(data, size); break;
        case 1: fuzzTexts(data, size, false); break;
        case 2: fuzzTexts(data, size, true); break;
        case 3: fuzzGreatCircle(data, size); break;
        case 4: fuzzConverter(data, size); break;
        default: fuzzRoundDecimals(data, size); break;
    }
    return 0;
}
