#pragma once
// The locator converter's window logic over plain texts: the locator length
// check, reading typed degrees, the hemisphere signs, and the two copy texts.
// Texts are UTF-8; numbers are read and written with the given decimal separator.
#include <optional>
#include <string>
#include <string_view>

#include "locator/Locator.h"

namespace tarvelo {

// Message box texts for refused input; both boxes are titled kInputErrorTitle.
inline constexpr const char* kInputErrorTitle = "Input error";
inline constexpr const char* kLocatorTooShortText =
    "A Maidenhead locator needs at least 4 characters. Examples: JO20, FN10, JO20AW...";

// A locator needs at least 4 characters once its outer blanks are removed.
bool locatorLongEnough(std::string_view text);

// Locator to coordinates: the texts WorldLonText and WorldLatText of the upper-case
// text as typed (inner and outer blanks kept), or nullopt when it is too short.
std::optional<WorldTexts> locatorToWorld(std::string_view text, std::string_view decimalSeparator);

// Degrees as typed: outer blanks ignored, an optional sign, digits with at most one
// decimal separator (the given one, no other), an optional exponent (E or e, an
// optional sign, digits). nullopt for an empty text, anything else, or a number
// beyond single-precision range. Magnitudes below that range read as 0.
std::optional<float> parseDegrees(std::string_view text, std::string_view decimalSeparator);

// Exactly "E" makes the longitude east (negative); exactly "S" makes the latitude
// south (negative). Any other text leaves the number as typed: west, north.
float longitudeWithHemisphere(float typed, std::string_view combo3Text);
float latitudeWithHemisphere(float typed, std::string_view combo4Text);

// Coordinates to locator. The locator is World2Maiden's text and may be empty
// (north of the fields, or numbers too large for any locator character).
enum class CoordinateError { None, Longitude, Latitude };
struct CoordinatesResult {
    CoordinateError error = CoordinateError::None;
    std::string locator;
};
CoordinatesResult coordinatesToLocator(std::string_view text2, std::string_view combo3Text,
                                       std::string_view text3, std::string_view combo4Text,
                                       std::string_view decimalSeparator);

// The message for a longitude or latitude that is not a number, with an example
// written with the user's decimal separator.
std::string coordinateErrorText(CoordinateError error, std::string_view decimalSeparator);

// Clipboard texts, lines ended by CR LF, no blank after the colons.
std::string maidenToWorldCopyText(std::string_view text1, std::string_view label4,
                                  std::string_view label5);
std::string worldToMaidenCopyText(std::string_view text2, std::string_view text3,
                                  std::string_view label19);

}  // namespace tarvelo
