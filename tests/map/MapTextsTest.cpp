/*
 * Checks the map window's texts against exact strings: the pointer read-out of longitude, latitude
 * and locator, the paste-menu captions, the clipboard texts, the help text and the messages about
 * a missing coordinate file. Points come from mapPointOf through at(), which takes longitude first
 * and swaps the order. Each test compares the whole string, so spacing, letter case and line ends
 * are all pinned.
 */
#include <gtest/gtest.h>

#include "map/MapFrame.h"
#include "map/Calculate.h"
#include "map/MapTexts.h"

namespace tarvelo {
namespace {

// The map point of a longitude (west positive) and latitude.
MapPoint at(float longitude, float latitude) { return mapPointOf(latitude, longitude); }

// One read-out case: a west-positive longitude, a latitude, the decimal separator to use, and the
// text expected for each axis.
struct PointerCase {
    float longitude;
    float latitude;
    const char* separator;
    const char* lonText;
    const char* latText;
};

class PointerReadOut : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerReadOut, RoundedLocaleNumberWithLetter) {
    const PointerCase c = GetParam();
    const MapPoint p = at(c.longitude, c.latitude);
    const PointerTexts texts = pointerTexts(p.x, p.y, c.separator);
    EXPECT_EQ(texts.longitude, c.lonText);
    EXPECT_EQ(texts.latitude, c.latText);
}

INSTANTIATE_TEST_SUITE_P(Positions, PointerReadOut,
                         ::testing::Values(PointerCase{0, 0, ".", "0E",
                                                       "0S"},  // zero counts as east and south
                                           PointerCase{-45.5f, -20, ".", "-45.5E", "-20S"},
                                           PointerCase{12.34567f, 1, ".", "12.3457W", "1N"},
                                           PointerCase{-4.3521f, 50.85f, ".", "-4.3521E", "50.85N"},
                                           PointerCase{180, 90, ".", "180W", "90N"},
                                           PointerCase{-180, -90, ".", "-180E", "-90S"},
                                           PointerCase{0.25f, -0.5f, ".", "0.25W", "-0.5S"},
                                           // The user's decimal separator.
                                           PointerCase{-45.5f, 50.85f, ",", "-45,5E", "50,85N"},
                                           PointerCase{12.34567f, -0.5f, ",", "12,3457W", "-0,5S"}));

TEST(PointerReadOut, LocatorUnderThePointer) {
    // Worked: 4.041667 E lies 184.041667 degrees from 180 W, which gives field J (9 × 20), square
    // 2 and subsquare A. 50.9375 N lies 140.9375 degrees from the south pole, which gives O (14 ×
    // 10), 0 and W (0.9375 × 24 = 22.5).
    MapPoint p = at(-4.041667f, 50.9375f);
    EXPECT_EQ(pointerTexts(p.x, p.y, ".").locator, "JO20AW");
    p = at(0, 0);
    // The origin sits at the start of fields J and J with zero offsets, so each later character is
    // the lowest one.
    EXPECT_EQ(pointerTexts(p.x, p.y, ".").locator, "JJ00AA");
    // The top row of the world map lies north of the fields: no locator.
    EXPECT_EQ(pointerTexts(360, 90, ".").locator, "");
}

TEST(PasteCaptions, DefaultUnlessTheReadOutHoldsALocator) {
    // An empty read-out, a blank one and a five-character one all fall back to the generic
    // captions. Only the six-character locator below is named in them.
    for (const char* readOut : {"", " ", "JO20A"}) {
        const PasteCaptions c = pasteCaptions(readOut);
        EXPECT_EQ(c.home, "Paste current locator into Home") << readOut;
        EXPECT_EQ(c.target, "Paste current locator into Target") << readOut;
    }
    const PasteCaptions c = pasteCaptions("JO20AW");
    EXPECT_EQ(c.home, "Paste locator JO20AW into Home-box");
    EXPECT_EQ(c.target, "Paste locator JO20AW into Target-box");
}

// CR LF between the lines: a bare CR pastes as one line into Linux programs.
TEST(ClipboardTexts, PointerCoordinatesSeparatedByCrLf) {
    EXPECT_EQ(coordinateClipboardText("-4.3521E", "50.85N", "JO20AW"),
              "Mouse Pointer World Coordinates\r\nLongitude=-4.3521E\r\nLatitude=50.85N\r\n"
              "Locator=JO20AW");
    EXPECT_EQ(coordinateClipboardText("0", "0", " "),
              "Mouse Pointer World Coordinates\r\nLongitude=0\r\nLatitude=0\r\nLocator= ");
}

TEST(ClipboardTexts, ResultsSevenCrLfLinesWithUpperCaseBoxes) {
    // Nothing calculated yet: the labels' texts at opening.
    EXPECT_EQ(resultsClipboardText("jo20aw", "fn31", std::nullopt),
              "Home locator:JO20AW\r\nTarget Locator:FN31\r\nDistance:0 Km\r\n"
              "Distance:0 Miles\r\nAzimuth :0 Degrees\r\nLongitude:0°\r\nLatitude:0°\r\n");
    // After a calculation the spelling changes: a space after each colon, lower-case km and
    // degrees, and coordinates with five decimals and a hemisphere letter.
    const ShownResults after{*PathBetween("JO20AW", "FN20XR"), false};
    EXPECT_EQ(resultsClipboardText("JO20AW", "FN20XR", after),
              "Home locator:JO20AW\r\nTarget Locator:FN20XR\r\nDistance: 5861 km\r\n"
              "Distance: 3642 Miles\r\nAzimuth : 291 degrees\r\nLongitude: 74.04166° W\r\n"
              "Latitude: 40.72917° N\r\n");
}

TEST(MapHelp, EightParagraphsWithTheirSeparators) {
    const std::string help = mapHelpText();
    // Paragraphs are separated by a bare CR, doubled before the last three. The check after this
    // one makes sure no LF slips in.
    EXPECT_EQ(help,
              "This locator-module calculates the distance, azimuth, longitude and latitude "
              "between two maidenhead locators used by ham's. A maidenhead locator exists out of "
              "6 characters, example: JO20AW, JN11...\r"
              "Type your (or any you like) home-locator in the locator-box and type a "
              "target-locator in the target-box. Click on 'Calculate' or press enter to see the "
              "result.\r"
              "The locators you type are stored temporary.\r"
              "SET DEFAULT = To save your home-locator and current settings (map) click on the "
              "'default'-button and your last settings will be remembered.\r"
              "COPY = The COPY-button copies the 'Output-window' to the clipboard.\r\r"
              "RIGHT MOUSE BUTTON = Gives you a lot of extra handy options!\r\r"
              "CLEAR = Clears the screen (points and lines made when entering locators etc.)\r\r"
              "SOUTH latitude and EAST longitude shown as negative numbers!");
    EXPECT_EQ(help.find('\n'), std::string::npos);
}

TEST(MapMessages, MissingCoordinateFile) {
    // The title keeps two spaces before the number. The text upper-cases the map's file name and
    // breaks its line with a bare CR.
    EXPECT_EQ(missingCoordinateFileTitle(53), "Loading map info =  53");
    EXPECT_EQ(missingCoordinateFileText("europe.gif"),
              "No locator .ini file of map: EUROPE.GIF\rUsing default world coordinates.");
}

TEST(MapMessages, UserMapCaption) {
    EXPECT_EQ(userMapCaption("Europe"), "Tarvelo-Locator, World Locator Map: Europe");
}

}  // namespace
}  // namespace tarvelo
