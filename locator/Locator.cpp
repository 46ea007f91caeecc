#include "locator/Locator.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "common/NumberText.h"
#include "common/Text.h"

// Precision model: every named intermediate is a float. Each expression is
// worked in double and rounded to single precision once, when it is stored in a
// float variable (on x86-64 SSE, assigning to float rounds exactly once). The
// results must agree to the last character with other code that follows the
// same arithmetic, so the order of operations below is deliberate.

namespace tarvelo {
namespace {

// Character codes (code points) of a text. Text that is not valid UTF-8 is read
// as Windows-1252, like every other text of the program.
std::u32string codesOf(std::string_view text) { return toU32(textToUtf8(text)); }

// Highest and lowest character code World2Maiden writes: printable ASCII. A
// code outside this range cannot be shown as a locator character, so such a
// position gives the empty text (this also keeps NaN and huge values away from
// any conversion to an integer type).
constexpr double kLowestCode = 32;
constexpr double kHighestCode = 126;

// atan(num / den) with the IEEE result of a division by zero (an infinite ratio
// gives a right angle) spelt out, since that division is not defined in C++.
constexpr double kRightAngle = std::numbers::pi / 2;

double atanOfRatio(double num, double den) {
    if (den == 0) {
        if (num == 0) return std::nan("");
        return (std::signbit(num) != std::signbit(den)) ? -kRightAngle : kRightAngle;
    }
    return std::atan(num / den);
}

// Pi as the distance and azimuth arithmetic holds it.
constexpr float kPi = 3.1415927f;

}  // namespace

std::string World2Maiden(float longitude, float latitude, std::int16_t mode) {
    // Only encoding is defined (mode 1); any other mode asks for nothing.
    if (mode != 1) return {};

    float a = static_cast<float>((180.0 - static_cast<double>(longitude)) / 20.0);
    float b = static_cast<float>((static_cast<double>(latitude) + 90.0) / 10.0);
    const float A1 = std::floor(a);
    const float B1 = std::floor(b);
    a = static_cast<float>((static_cast<double>(a) - A1) * 10.0);
    b = static_cast<float>((static_cast<double>(b) - B1) * 10.0);
    const float A2 = std::floor(a);
    const float B2 = std::floor(b);

    // The two subsquare products go to Int without a rounding to single.
    const double codes[6] = {
        65.0 + A1,
        65.0 + B1,
        48.0 + A2,
        48.0 + B2,
        65.0 + std::floor((static_cast<double>(a) - A2) * 24.0),
        65.0 + std::floor((static_cast<double>(b) - B2) * 24.0),
    };
    std::string text;
    text.reserve(6);
    for (double code : codes) {
        // Written so that NaN fails the test too.
        if (!(code >= kLowestCode && code <= kHighestCode)) return {};
        text.push_back(static_cast<char>(static_cast<int>(code)));
    }
    // Second letter S: north of the last field (latitude 90 and above).
    if (text[1] == 'S') return {};
    return text;
}

std::string CompleteLocator(std::string_view text) {
    std::string result(text);
    switch (codesOf(text).size()) {
        case 4: result += "LL"; break;
        case 5: result += "L"; break;
        default: break;
    }
    return result;
}

bool isLocatorAttempt(std::string_view boxText) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return boxText.size() >= 4 && letter(boxText[0]) && letter(boxText[1]) && digit(boxText[2]) &&
           digit(boxText[3]);
}

std::optional<std::string> CheckLocator(std::string_view text) {
    std::u32string codes = codesOf(text);
    // Longer than a locator fails; a shorter text (not completed) has no
    // subsquare to test and fails too.
    if (codes.size() != 6) return std::nullopt;

    for (std::size_t i : {0u, 1u})
        if (codes[i] >= U'a') codes[i] -= 32;
    for (std::size_t i : {4u, 5u})
        if (codes[i] <= U'Z') codes[i] += 32;

    const auto inRange = [](char32_t c, char32_t low, char32_t high) { return c >= low && c <= high; };
    if (!inRange(codes[0], U'A', U'R') || !inRange(codes[1], U'A', U'R') ||
        !inRange(codes[2], U'0', U'9') || !inRange(codes[3], U'0', U'9') ||
        !inRange(codes[4], U'a', U'x') || !inRange(codes[5], U'a', U'x'))
        return std::nullopt;

    // Every character is now plain ASCII.
    std::string folded;
    for (char32_t c : codes) folded.push_back(static_cast<char>(c));
    return folded;
}

namespace {

// The centre of the subsquare named by the first six character codes, the
// subsquare letters read in lower case. A missing character counts as code 0.
GeoPoint decodeCodes(const std::u32string& codes) {
    const auto code = [&](std::size_t i) -> double {
        return i < codes.size() ? static_cast<double>(codes[i]) : 0.0;
    };
    const double F1 = code(0) - 65, F2 = code(1) - 65;
    const double D3 = code(2) - 48, D4 = code(3) - 48;
    const double S5 = code(4) - 97, S6 = code(5) - 97;

    GeoPoint point;
    point.longitude = static_cast<float>(180.0 - 20.0 * F1 - 2.0 * D3 - S5 / 12.0 - 1.0 / 24.0);
    point.latitude = static_cast<float>(10.0 * F2 - 90.0 + D4 + S6 / 24.0 + 1.0 / 48.0);
    return point;
}

}  // namespace

// Callers pass checked six-character texts.
GeoPoint DecodeLocator(std::string_view folded) { return decodeCodes(codesOf(folded)); }

WorldTexts Maiden2World(std::string_view text, std::string_view decimalSeparator) {
    std::u32string codes = codesOf(
        CompleteLocator(toUpperUtf8(isValidUtf8(text) ? std::string(text) : decodeToUtf8(text))));
    // Fewer than four characters name no square: no result.
    if (codes.size() < 6) return {};
    // The text is read in upper case, whatever it holds: its subsquare codes are
    // moved to where DecodeLocator reads the lower-case letters.
    codes[4] += 32;
    codes[5] += 32;
    const GeoPoint centre = decodeCodes(codes);
    const float east = -centre.longitude;
    const float north = centre.latitude;

    WorldTexts texts;
    texts.WorldLonText = localeText(std::fabs(east), decimalSeparator) + (east >= 0 ? "E" : "W");
    texts.WorldLatText = localeText(std::fabs(north), decimalSeparator) + (north >= 0 ? "N" : "S");
    return texts;
}

PointRelation RelationOf(std::string_view homeFolded, std::string_view targetFolded) {
    if (homeFolded.size() != 6 || targetFolded.size() != 6) return PointRelation::General;
    if (homeFolded == targetFolded) return PointRelation::Coinciding;
    // Subsquare numbers: 4320 columns of 1/12 degree eastward, 4320 rows of 1/24
    // degree northward. The antipode lies half the columns away, in the mirrored row.
    const auto column = [](std::string_view t) {
        return (t[0] - 'A') * 240 + (t[2] - '0') * 24 + (t[4] - 'a');
    };
    const auto row = [](std::string_view t) {
        return (t[1] - 'A') * 240 + (t[3] - '0') * 24 + (t[5] - 'a');
    };
    const int columnGap = (column(homeFolded) - column(targetFolded) + 4320) % 4320;
    if (columnGap == 2160 && row(homeFolded) + row(targetFolded) == 4319)
        return PointRelation::Antipodal;
    return PointRelation::General;
}

Bearing GreatCircle(GeoPoint home, GeoPoint target, PointRelation relation) {
    if (home.longitude == target.longitude && home.latitude == target.latitude)
        relation = PointRelation::Coinciding;
    const float earthRadius = kEarthRadiusKm;
    const float pi = kPi;
    const float k = static_cast<float>(static_cast<double>(pi) / 180.0);

    const float hLonR = static_cast<float>(static_cast<double>(home.longitude) * k);
    const float hLatR = static_cast<float>(static_cast<double>(home.latitude) * k);
    const float sinH = static_cast<float>(std::sin(static_cast<double>(hLatR)));
    const float cosH = static_cast<float>(std::cos(static_cast<double>(hLatR)));
    const float tLonR = static_cast<float>(static_cast<double>(target.longitude) * k);
    const float tLatR = static_cast<float>(static_cast<double>(target.latitude) * k);
    const float sinT = static_cast<float>(std::sin(static_cast<double>(tLatR)));
    const float cosT = static_cast<float>(std::cos(static_cast<double>(tLatR)));

    // Distance along the great circle.
    float c = static_cast<float>(static_cast<double>(sinH) * sinT +
                                 static_cast<double>(cosH) * cosT *
                                     std::cos(static_cast<double>(tLonR) - hLonR));
    if (std::fabs(c) > 1) c = c > 0 ? 1.0f : -1.0f;
    if (relation == PointRelation::Coinciding) c = 1;
    if (relation == PointRelation::Antipodal) c = -1;
    const float s = static_cast<float>(std::sqrt(1.0 - static_cast<double>(c) * c));
    float ang = static_cast<float>(atanOfRatio(s, c));
    if (c < 0) ang = static_cast<float>(static_cast<double>(ang) + pi);

    Bearing result;
    result.distanceKm = static_cast<float>(static_cast<double>(earthRadius) * ang);

    // Initial azimuth from home, in degrees; coinciding and antipodal points have none.
    float az = 0;
    if (s != 0) {
        float t = static_cast<float>((static_cast<double>(sinT) - static_cast<double>(sinH) * c) /
                                     (static_cast<double>(s) * cosH));
        if (std::fabs(t) > 1) t = t > 0 ? 1.0f : -1.0f;
        const float q = static_cast<float>(std::sqrt(1.0 - static_cast<double>(t) * t));
        az = static_cast<float>(atanOfRatio(q, std::fabs(t)) / k);
        if (std::sin(static_cast<double>(hLonR) - tLonR) < 0) az = -az;  // target to the west
        if (t < 0) az = static_cast<float>(180.0 - az);                  // pointing south
        // Both steps in turn: a tiny negative angle plus 360 rounds to 360 in
        // single precision and must end as 0.
        if (az < 0) az = static_cast<float>(static_cast<double>(az) + 360.0);
        if (az >= 360) az = static_cast<float>(static_cast<double>(az) - 360.0);
        if (az == 0) az = 0;  // no "-0" for a target due north on the west side
    }
    result.azimuth = az;
    return result;
}

float HalfCircumferenceKm() {
    // Rounded once as GreatCircle rounds the arc of an antipode, so that both
    // ways to an antipode are the same length.
    return static_cast<float>(static_cast<double>(kEarthRadiusKm) * kPi);
}

Bearing LongPath(Bearing shortPath) {
    Bearing result;
    double az = static_cast<double>(shortPath.azimuth) + 180.0;
    if (az >= 360.0) az -= 360.0;
    result.azimuth = static_cast<float>(az);
    // An azimuth just under 180 plus 180 can round up to 360 in single precision.
    if (result.azimuth >= 360.0f) result.azimuth = 0.0f;
    result.distanceKm = static_cast<float>(2.0 * HalfCircumferenceKm() - shortPath.distanceKm);
    if (result.distanceKm < 0) result.distanceKm = 0;
    return result;
}

double WholeKilometres(float distanceKm) {
    return std::floor(std::floor(static_cast<double>(distanceKm) * 10 + 0.5) / 10);
}

std::string DistanceText(float distanceKm) { return signBlankText(WholeKilometres(distanceKm)); }

std::optional<LocatorPath> PathBetween(std::string_view HomeLoc, std::string_view TargetLoc) {
    const std::optional<std::string> home = CheckLocator(CompleteLocator(HomeLoc));
    const std::optional<std::string> target =
        home ? CheckLocator(CompleteLocator(TargetLoc)) : std::nullopt;
    if (!home || !target) return std::nullopt;
    LocatorPath path;
    path.home = DecodeLocator(*home);
    path.target = DecodeLocator(*target);
    path.shortPath = GreatCircle(path.home, path.target, RelationOf(*home, *target));
    return path;
}

double RoundDecimals(double value, std::int16_t decimals) {
    const double p = std::pow(10.0, decimals);
    const double scaled = value * p;
    if (!std::isfinite(value)) return value;
    // A unit beyond double range (10^-324 and less is 0): every value rounds to 0.
    if (p == 0) return 0.0;
    // More decimals than a double holds: nothing to round away.
    if (!std::isfinite(scaled)) return value;
    // Int stays in double: no conversion to an integer type, so no overflow.
    return std::floor(scaled + 0.5) / p;
}

}  // namespace tarvelo
