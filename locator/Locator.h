#pragma once
// Maidenhead locator codec, great-circle distance and azimuth, and RoundDecimals.
// Plain computation: no window code. Texts are UTF-8.
//
// Positions follow the GeoPoint convention: latitude positive north, longitude
// positive WEST and negative east, both single precision.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelo {

struct GeoPoint {
    float longitude = 0;  // west positive
    float latitude = 0;   // north positive
};

// Encodes a position as six upper-case characters, or the empty text: north of
// the fields (second letter S, latitudes from 90 up to 100), for positions so far
// out of range that a character code would leave printable ASCII (32 to 126),
// and for NaN. Positions just outside the map give the odd characters next to the
// letters ("@J90MA" for 181 W). mode is 1 at every call; any other mode asks for
// nothing and gives the empty text.
std::string World2Maiden(float longitude, float latitude, std::int16_t mode = 1);

// Completes a four- or five-character locator to six characters.
std::string CompleteLocator(std::string_view text);

// Checks a (completed) locator; on success the case-folded six-character copy
// (field letters upper case, subsquare letters lower case), else nullopt.
std::optional<std::string> CheckLocator(std::string_view text);

// Whether a box that takes a locator or a call sign reads its text as a
// locator: two letters, then two digits, then anything ("JO20AY", "AA00AA1",
// "fn20"). Such a text gets the locator checks and messages even when it is
// no valid locator; any other text is tried as a call sign or prefix.
bool isLocatorAttempt(std::string_view boxText);

// The centre of the subsquare of a folded, checked locator.
GeoPoint DecodeLocator(std::string_view folded);

// The converter's decoder: longitude and latitude texts with hemisphere letters
// ("4.041667E", "50.9375N"), magnitudes in the locale form (seven significant
// digits, plain decimals also below 0.1: "0.02083333N") with the given decimal
// separator. Validates nothing; character codes are code points. A text of fewer
// than four characters names no square and gives two empty texts.
struct WorldTexts {
    std::string WorldLonText;
    std::string WorldLatText;
};
WorldTexts Maiden2World(std::string_view text, std::string_view decimalSeparator);

// The great-circle distance in km on a sphere of radius
// 6366.2 km and the initial azimuth from home in degrees, 0 <= azimuth < 360
// (0 for coinciding or antipodal points).
//
// In single precision sin^2 + cos^2 misses 1 by a rounding step for many
// latitudes, which would put a point 2 km away from itself with a random
// azimuth (or 3 km short of its antipode). When the caller knows that the points
// coincide or are antipodal (PathBetween knows it from the locators), it
// says so and the cosine of the arc is taken as exactly +1 or -1. Points with
// equal coordinates always count as coinciding.
enum class PointRelation { General, Coinciding, Antipodal };
struct Bearing {
    float distanceKm = 0;
    float azimuth = 0;
};
Bearing GreatCircle(GeoPoint home, GeoPoint target, PointRelation relation = PointRelation::General);

// The radius of the program's sphere, in km, and half its circumference (what
// GreatCircle gives for antipodal points).
inline constexpr float kEarthRadiusKm = 6366.2f;
float HalfCircumferenceKm();

// The long path: the way round the other side of the same great circle. Its
// azimuth is the short path's plus 180, modulo 360; its distance is the whole
// circumference less the short path (the full circle for coinciding points).
Bearing LongPath(Bearing shortPath);

// How the subsquares of two checked (folded) locators lie to each other.
PointRelation RelationOf(std::string_view homeFolded, std::string_view targetFolded);

// The map window's computation between a home and a target locator: both texts
// completed when shorter, checked and decoded, with the short path between them;
// nullopt when either is no locator. The windows make their texts from these
// numbers.
struct LocatorPath {
    GeoPoint home;
    GeoPoint target;
    Bearing shortPath;
};
std::optional<LocatorPath> PathBetween(std::string_view HomeLoc, std::string_view TargetLoc);

// Whole kilometres as the program shows distances: rounded to tenths first, then
// the fraction dropped (123.96 -> 124, 123.94 -> 123).
double WholeKilometres(float distanceKm);
// The same in sign-blank form (" 124").
std::string DistanceText(float distanceKm);

// Int(value * 10^decimals + 0.5) / 10^decimals in double precision.
double RoundDecimals(double value, std::int16_t decimals);

}  // namespace tarvelo
