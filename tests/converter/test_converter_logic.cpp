// The converter's window logic over plain texts.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "converter/ConverterLogic.h"

using namespace tarvelo;

namespace {

TEST(LocatorLength, CountsCharactersWithoutOuterBlanks) {
    const struct {
        const char* text;
        bool enough;
    } cases[] = {
        {"JO20", true},
        {"JO20AW", true},
        {"JO2", false},
        {"  JO2 ", false},
        {" JO20", true},
        {"", false},
        {"      ", false},
        {"J O2", true},                              // inner blanks count
        {"\xC3\x96\xC3\x96\xC3\x96\xC3\x96", true},  // four characters, eight bytes
        {"\xC3\x96\xC3\x96\xC3\x96", false},         // three characters, six bytes
    };
    // The text is printed in quotes on failure, so the blank-only and empty cases stay readable in
    // the message.
    for (const auto& c : cases) EXPECT_EQ(locatorLongEnough(c.text), c.enough) << '"' << c.text << '"';
}

// Lower and upper case give the same result, and a four- or five-character locator is completed
// before conversion: "JO20" lands on another longitude than "JO20AW". The separator argument only
// changes the decimal mark in the output texts.
TEST(LocatorToWorld, ConvertsTheUpperCaseTextAsTyped) {
    const struct {
        const char* text;
        const char* separator;
        const char* lon;
        const char* lat;
    } cases[] = {
        {"jo20aw", ".", "4.041667E", "50.9375N"},
        {"JO20AW", ".", "4.041667E", "50.9375N"},
        {"JO20", ".", "4.958333E", "50.47917N"},
        {"jo20a", ".", "4.041667E", "50.47917N"},
        {"FN10", ".", "77.04166W", "40.47917N"},
        {"jo20aw", ",", "4,041667E", "50,9375N"},
        // Blanks are not removed: "JO20 " is completed to "JO20 L", whose blank
        // stands for a subsquare letter.
        {"JO20 ", ".", "1.291667E", "50.47917N"},
    };
    for (const auto& c : cases) {
        // Each result carries both texts already formatted with their hemisphere letter.
        const auto texts = locatorToWorld(c.text, c.separator);
        ASSERT_TRUE(texts.has_value()) << c.text;
        EXPECT_EQ(texts->WorldLonText, c.lon) << c.text;
        EXPECT_EQ(texts->WorldLatText, c.lat) << c.text;
    }
    // These are texts the length test above also rejects; no partial result comes back for them.
    EXPECT_FALSE(locatorToWorld("JO2", ".").has_value());
    EXPECT_FALSE(locatorToWorld(" jo2  ", ".").has_value());
    EXPECT_FALSE(locatorToWorld("", ".").has_value());
}

// Blanks and tabs around the number are allowed, a sign and an exponent are read, and the decimal
// mark is whatever the caller passes, even one of several bytes.
TEST(ParseDegrees, ReadsNumbersWithTheGivenSeparator) {
    const struct {
        const char* text;
        const char* separator;
        float value;
    } cases[] = {
        {"4.041", ".", 4.041f},
        {" 4.041  ", ".", 4.041f},
        {"-4.041", ".", -4.041f},
        {"+4", ".", 4.0f},
        {"50", ".", 50.0f},
        {".5", ".", 0.5f},
        {"5.", ".", 5.0f},
        {"1e2", ".", 100.0f},
        {"1E-2", ".", 0.01f},
        {"-2.5e+1", ".", -25.0f},
        {"4,041", ",", 4.041f},
        {"-50,93", ",", -50.93f},
        {"9999999999", ".", 9999999999.0f},
        {"1e-50", ".", 0.0f},  // below single range: zero
        {"\t7\t", ".", 7.0f},
        {"4\xD9\xAB"
         "5",
         "\xD9\xAB", 4.5f},  // a separator of more than one byte
    };
    // Floats are compared exactly: each expected literal is the float that the typed text should
    // round to.
    for (const auto& c : cases) {
        const std::optional<float> value = parseDegrees(c.text, c.separator);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
    }
    // A negative number too small for a float keeps its sign. The result is minus zero, which
    // compares equal to 0.0f, so only signbit can tell it apart.
    EXPECT_TRUE(std::signbit(*parseDegrees("-1e-50", ".")));
}

// Besides malformed text, the refusals cover a mark other than the given separator, a trailing
// hemisphere letter, thousands grouping, nan, inf, hex, and values beyond float range such as
// 1e39. By contrast 1e-50 above is accepted as zero.
TEST(ParseDegrees, RefusesEmptyAndMalformedTextAndHugeNumbers) {
    const struct {
        const char* text;
        const char* separator;
    } cases[] = {
        {"", "."},       {"   ", "."},    {"abc", "."},     {"4.041", ","},  // point in a comma locale
        {"4,041", "."},  {"4.0.1", "."},  {"1e", "."},      {"e5", "."},    {"--4", "."},
        {"4 041", "."},  {"4-", "."},     {".", "."},       {"-", "."},     {"+", "."},
        {"nan", "."},    {"inf", "."},    {"0x10", "."},    {"1e39", "."},  {"-1e39", "."},
        {"4.041E", "."}, {"4.041N", "."}, {"1,000.5", "."},
    };
    // The separator is printed too, since the same text can pass under one separator and fail
    // under another.
    for (const auto& c : cases)
        EXPECT_FALSE(parseDegrees(c.text, c.separator).has_value())
            << '"' << c.text << "\" with " << c.separator;
}

// The combo text must equal "E" or "S" exactly: lower case, blanks, doubled letters and the empty
// text leave the value as typed.
TEST(Hemispheres, OnlyExactlyEastAndSouthNegate) {
    const struct {
        const char* combo;
        float lon;  // longitude from 4.5 typed
        float lat;  // latitude from 4.5 typed
    } cases[] = {
        {"E", -4.5f, 4.5f}, {"W", 4.5f, 4.5f},  {"S", 4.5f, -4.5f}, {"N", 4.5f, 4.5f},
        {"e", 4.5f, 4.5f},  {"s", 4.5f, 4.5f},  {"", 4.5f, 4.5f},   {" E", 4.5f, 4.5f},
        {"EE", 4.5f, 4.5f}, {"S ", 4.5f, 4.5f},
    };
    for (const auto& c : cases) {
        // Each combo goes to both functions, so "E" is seen to leave the latitude alone and "S"
        // the longitude.
        EXPECT_EQ(longitudeWithHemisphere(4.5f, c.combo), c.lon) << c.combo;
        EXPECT_EQ(latitudeWithHemisphere(4.5f, c.combo), c.lat) << c.combo;
    }
    // A typed minus sign counts: -4.5 east is 4.5 west.
    EXPECT_EQ(longitudeWithHemisphere(-4.5f, "E"), 4.5f);
}

// The typed texts pass through parseDegrees and the hemisphere rule before encoding. So a minus
// with E, a W, or a lower-case e all give IO70XW. The pole and numbers too large for any character
// give an empty locator rather than an error.
TEST(CoordinatesToLocator, EncodesTypedDegreesWithHemispheres) {
    const struct {
        const char* lon;
        const char* ew;
        const char* lat;
        const char* ns;
        const char* separator;
        const char* locator;
    } cases[] = {
        {"4.041", "E", "50.93", "N", ".", "JO20AW"},
        {" 4.041 ", "E", "50.93", "N", ".", "JO20AW"},
        {"4,041", "E", "50,93", "N", ",", "JO20AW"},
        {"-4.041", "E", "50.93", "N", ".", "IO70XW"},  // minus east is west
        {"4.041", "W", "50.93", "N", ".", "IO70XW"},
        {"4.041", "e", "50.93", "N", ".", "IO70XW"},  // lower-case e counts as west
        {"4.041", "E", "50.93", "S", ".", "JD29AB"},
        {"74", "W", "40.7", "N", ".", "FN30AQ"},
        {"0", "E", "90", "N", ".", ""},    // the north pole: the empty text
        {"1e30", "E", "0", "N", ".", ""},  // no character can say it
        {"9999999999", "W", "0", "N", ".", ""},
    };
    for (const auto& c : cases) {
        // The error stays None even where the locator is empty: an empty locator is a result, not
        // a refusal.
        const CoordinatesResult r = coordinatesToLocator(c.lon, c.ew, c.lat, c.ns, c.separator);
        EXPECT_EQ(r.error, CoordinateError::None) << c.lon << " " << c.lat;
        EXPECT_EQ(r.locator, c.locator) << c.lon << " " << c.ew << " " << c.lat << " " << c.ns;
    }
}

// The longitude box is checked first, so when both are bad only the longitude is named. A point
// typed under a comma separator counts as not a number.
TEST(CoordinatesToLocator, NamesTheFirstBoxThatIsNotANumber) {
    EXPECT_EQ(coordinatesToLocator("", "E", "50.93", "N", ".").error, CoordinateError::Longitude);
    EXPECT_EQ(coordinatesToLocator("x", "E", "y", "N", ".").error, CoordinateError::Longitude);
    EXPECT_EQ(coordinatesToLocator("4.041", "E", "", "N", ".").error, CoordinateError::Latitude);
    EXPECT_EQ(coordinatesToLocator("4.041", "E", "50.93", "N", ",").error, CoordinateError::Longitude);
    // "5O.93" holds a letter O where a digit belongs. The failing result also carries an empty
    // locator.
    const CoordinatesResult r = coordinatesToLocator("4.041", "E", "5O.93", "N", ".");
    EXPECT_EQ(r.error, CoordinateError::Latitude);
    EXPECT_EQ(r.locator, "");
}

// The example number in the message is written with the separator passed in, so a comma user sees
// 50,93.
TEST(CoordinateErrorText, GivesAnExampleWithTheUsersSeparator) {
    EXPECT_EQ(coordinateErrorText(CoordinateError::Longitude, "."),
              "The longitude must be a number of degrees. Example: 4.041");
    EXPECT_EQ(coordinateErrorText(CoordinateError::Latitude, ","),
              "The latitude must be a number of degrees. Example: 50,93");
}

// Each copy text lists the typed side first and the result last, one labelled line each, ended by
// CR LF. Only the locator is upper-cased.
TEST(CopyTexts, LabelledLinesEndedByCrLf) {
    EXPECT_EQ(maidenToWorldCopyText("jo20aw", "4.041667E", "50.9375N"),
              "Locator:JO20AW\r\nLongitude:4.041667E\r\nLatitude:50.9375N\r\n");
    // Before any conversion: the empty box and the initial labels.
    EXPECT_EQ(maidenToWorldCopyText("", "0\xC2\xB0", "0\xC2\xB0"),
              "Locator:\r\nLongitude:0\xC2\xB0\r\nLatitude:0\xC2\xB0\r\n");
    EXPECT_EQ(worldToMaidenCopyText("4.041", "50.93", "JO20AW"),
              "Longitude:4.041\r\nLatitude:50.93\r\nLocator:JO20AW\r\n");
    // The coordinates as typed, blanks and all; the locator in upper case.
    EXPECT_EQ(worldToMaidenCopyText(" -4,041", "50.93 ", "none"),
              "Longitude: -4,041\r\nLatitude:50.93 \r\nLocator:NONE\r\n");
    EXPECT_EQ(worldToMaidenCopyText("", "", ""), "Longitude:\r\nLatitude:\r\nLocator:\r\n");
}

}  // namespace
