/*
 * Turns the locator converter's window texts into results and back. A locator is checked for
 * length and then handed to Maiden2World as typed. Typed degrees are rewritten into the plain form
 * that std::from_chars reads, then signed by the hemisphere choices and passed to World2Maiden.
 * The two copy texts put labelled lines together with CR LF ends.
 */
#include "converter/ConverterLogic.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "common/NumberText.h"
#include "common/Text.h"

namespace tarvelo {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t charactersIn(std::string_view text) { return charCount(textToUtf8(text)); }

std::string upper(std::string_view text) { return toUpperUtf8(textToUtf8(text)); }

const char* const kCrLf = "\r\n";

}  // namespace

// Blanks are trimmed only for the count: "  JO2 " trims to "JO2", which has 3 characters and is
// refused.
bool locatorLongEnough(std::string_view text) { return charactersIn(trimBlanks(text)) >= 4; }

std::optional<WorldTexts> locatorToWorld(std::string_view text, std::string_view decimalSeparator) {
    if (!locatorLongEnough(text)) return std::nullopt;
    // Maiden2World reads the text in upper case itself.
    return Maiden2World(text, decimalSeparator);
}

std::optional<float> parseDegrees(std::string_view text, std::string_view decimalSeparator) {
    text = trimBlanks(text);
    // Rewritten as [-]digits[.digits][e[-]digits] for from_chars, checking the
    // form on the way.
    std::string number;
    std::size_t i = 0;
    // A '+' is read but dropped, since std::from_chars does not accept a leading plus sign.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') number += '-';
        ++i;
    }
    bool anyDigit = false;
    while (i < text.size() && isDigit(text[i])) {
        number += text[i++];
        anyDigit = true;
    }
    // The user's separator becomes '.', the only one from_chars reads, so with "," the text
    // "4,041" becomes "4.041". Digits on either side are enough: ",5" reads 0.5 and "5," reads 5.
    if (!decimalSeparator.empty() && text.substr(i).starts_with(decimalSeparator)) {
        i += decimalSeparator.size();
        number += '.';
        while (i < text.size() && isDigit(text[i])) {
            number += text[i++];
            anyDigit = true;
        }
    }
    // A sign or separator with no digit, such as "-" or ",", is refused here.
    if (!anyDigit) return std::nullopt;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        number += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
        bool exponentDigit = false;
        while (i < text.size() && isDigit(text[i])) {
            number += text[i++];
            exponentDigit = true;
        }
        // An exponent mark needs at least one digit: "3e" and "3e-" are refused.
        if (!exponentDigit) return std::nullopt;
    }
    // Anything left over is refused, such as a second separator or a unit: "4.0x".
    if (i != text.size()) return std::nullopt;

    float value = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    // leadingNumber's value decides between the two range errors. "1e50" has a magnitude of 1 or
    // more and is refused, while "-1e-50" gives -0.
    if (res.ec == std::errc::result_out_of_range) {
        // Too small for single precision reads as zero; too large is refused.
        const double wide = leadingNumber(number);
        if (std::fabs(wide) >= 1) return std::nullopt;
        return number.front() == '-' ? -0.0f : 0.0f;
    }
    // This also refuses a number that from_chars did not read to its end.
    if (res.ec != std::errc() || res.ptr != number.data() + number.size()) return std::nullopt;
    return value;
}

float longitudeWithHemisphere(float typed, std::string_view combo3Text) {
    // The comparison is exact, so "e" or " E" leaves the longitude positive.
    return combo3Text == "E" ? -typed : typed;
}

float latitudeWithHemisphere(float typed, std::string_view combo4Text) {
    return combo4Text == "S" ? -typed : typed;
}

CoordinatesResult coordinatesToLocator(std::string_view text2, std::string_view combo3Text,
                                       std::string_view text3, std::string_view combo4Text,
                                       std::string_view decimalSeparator) {
    CoordinatesResult result;
    const std::optional<float> longitude = parseDegrees(text2, decimalSeparator);
    if (!longitude) {
        result.error = CoordinateError::Longitude;
        return result;
    }
    const std::optional<float> latitude = parseDegrees(text3, decimalSeparator);
    if (!latitude) {
        result.error = CoordinateError::Latitude;
        return result;
    }
    // Longitude is checked first, so when both texts are bad only the longitude error is reported.
    result.locator = World2Maiden(longitudeWithHemisphere(*longitude, combo3Text),
                                  latitudeWithHemisphere(*latitude, combo4Text), 1);
    return result;
}

std::string coordinateErrorText(CoordinateError error, std::string_view decimalSeparator) {
    const std::string sep(decimalSeparator);
    if (error == CoordinateError::Latitude)
        return "The latitude must be a number of degrees. Example: 50" + sep + "93";
    return "The longitude must be a number of degrees. Example: 4" + sep + "041";
}

std::string maidenToWorldCopyText(std::string_view text1, std::string_view label4,
                                  std::string_view label5) {
    // Only the locator is upper-cased; the two labels are copied as they are shown.
    std::string out = "Locator:" + upper(text1) + kCrLf;
    out += "Longitude:";
    out += label4;
    out += kCrLf;
    out += "Latitude:";
    out += label5;
    out += kCrLf;
    return out;
}

std::string worldToMaidenCopyText(std::string_view text2, std::string_view text3,
                                  std::string_view label19) {
    std::string out = "Longitude:";
    out += text2;
    out += kCrLf;
    out += "Latitude:";
    out += text3;
    out += kCrLf;
    out += "Locator:" + upper(label19) + kCrLf;
    return out;
}

}  // namespace tarvelo
