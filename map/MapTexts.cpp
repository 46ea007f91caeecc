/*
 * Builds the user-facing texts of the map window: the pointer's coordinate and locator read-out,
 * the captions of the two paste items, the clipboard text, the help message, the window caption
 * and the missing-file message. Each function builds its text from its arguments alone, so they
 * can be called in any order.
 */
#include "map/MapTexts.h"

#include "common/NumberText.h"
#include "common/Text.h"
#include "locator/Locator.h"
#include "map/MapFrame.h"

namespace tarvelo {

PointerTexts pointerTexts(float x, float y, std::string_view decimalSeparator) {
    // The map point is turned into world coordinates first, so both read-outs and the locator
    // describe the same position.
    const GeoPoint at = positionOf(MapPoint{x, y});
    const float L = at.longitude;
    const float B = at.latitude;
    PointerTexts texts;
    // Positive longitude gets W, and zero or negative gets E. This matches the help text's rule
    // that east is negative. For example, -4.35214 rounds to -4.3521 and reads "-4.3521E" with a
    // '.' separator.
    texts.longitude = localeText(RoundDecimals(L, 4), decimalSeparator) + (L > 0 ? "W" : "E");
    // Positive latitude gets N, and zero or negative gets S.
    texts.latitude = localeText(RoundDecimals(B, 4), decimalSeparator) + (B > 0 ? "N" : "S");
    texts.locator = World2Maiden(L, B, 1);
    return texts;
}

PasteCaptions pasteCaptions(std::string_view locatorReadOut) {
    // A read-out of more than five by charCount, such as a six-character locator, is named in both
    // captions. Shorter or empty read-outs fall back to the generic wording.
    if (charCount(locatorReadOut) > 5) {
        const std::string locator(locatorReadOut);
        return {"Paste locator " + locator + " into Home-box",
                "Paste locator " + locator + " into Target-box"};
    }
    return {"Paste current locator into Home", "Paste current locator into Target"};
}

std::string coordinateClipboardText(std::string_view longitude, std::string_view latitude,
                                    std::string_view locator) {
    // Lines end in CR LF, and the last line gets no terminator, so the text pastes as exactly four
    // lines.
    std::string text = "Mouse Pointer World Coordinates\r\n";
    text += "Longitude=" + std::string(longitude) + "\r\n";
    text += "Latitude=" + std::string(latitude) + "\r\n";
    text += "Locator=" + std::string(locator);
    return text;
}

std::string mapHelpText() {
    std::string text;
    // Paragraphs end with a single CR. A double CR below leaves a blank line between items.
    text +=
        "This locator-module calculates the distance, azimuth, longitude and latitude between "
        "two maidenhead locators used by ham's. A maidenhead locator exists out of 6 "
        "characters, example: JO20AW, JN11...\r";
    text +=
        "Type your (or any you like) home-locator in the locator-box and type a target-locator "
        "in the target-box. Click on 'Calculate' or press enter to see the result.\r";
    text += "The locators you type are stored temporary.\r";
    text +=
        "SET DEFAULT = To save your home-locator and current settings (map) click on the "
        "'default'-button and your last settings will be remembered.\r";
    text += "COPY = The COPY-button copies the 'Output-window' to the clipboard.\r\r";
    text += "RIGHT MOUSE BUTTON = Gives you a lot of extra handy options!\r\r";
    text += "CLEAR = Clears the screen (points and lines made when entering locators etc.)\r\r";
    text += "SOUTH latitude and EAST longitude shown as negative numbers!";
    return text;
}

std::string userMapCaption(std::string_view title) {
    return "Tarvelo-Locator, World Locator Map: " + std::string(title);
}

std::string missingCoordinateFileTitle(int errorNumber) {
    return "Loading map info = " + signBlankText(errorNumber);
}

std::string missingCoordinateFileText(std::string_view mapFile) {
    return "No locator .ini file of map: " + toUpperUtf8(mapFile) + "\r" +
           "Using default world coordinates.";
}

}  // namespace tarvelo
