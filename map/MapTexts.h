#pragma once
// Texts of the map window: pointer read-out, pop-up captions, clipboard texts,
// help and messages. Texts are UTF-8.
#include <string>
#include <string_view>

namespace tarvelo {

// Read-out of the position under the pointer, (x, y) in map units.
struct PointerTexts {
    std::string longitude;  // e.g. "-4.3521E": rounded to 4 decimals, letter W or E
    std::string latitude;   // e.g. "50.85N": letter N or S
    std::string locator;    // six characters, or empty north of the fields
};
PointerTexts pointerTexts(float x, float y, std::string_view decimalSeparator);

// Captions of the pop-up menu's two paste items for the locator read-out.
struct PasteCaptions {
    std::string home;
    std::string target;
};
PasteCaptions pasteCaptions(std::string_view locatorReadOut);

// Pointer coordinates for the clipboard: four lines separated by CR LF (none after the last).
std::string coordinateClipboardText(std::string_view longitude, std::string_view latitude,
                                    std::string_view locator);

// The help message (paragraphs separated by CR).
std::string mapHelpText();

// Window caption for a user map with a title.
std::string userMapCaption(std::string_view title);

inline constexpr const char* kMapWindowCaption = "Tarvelo: World Locator Map";
inline constexpr const char* kCoordinatesCopiedText =
    "Mouse pointer World coordinates postition copied to clipboard";
inline constexpr const char* kMapCopiedText = "Picture of the current map copied to clipboard";
inline constexpr const char* kInvalidLengthText =
    "Invallid locator! A locator must exist out of at least 4 characters and no more then 6 "
    "in total. Examples: JO20, JO20AW";
inline constexpr const char* kInvalidHomeTitle = "Invalid Home Locator";
inline constexpr const char* kInvalidTargetTitle = "Invalid Target Locator";
inline constexpr const char* kNoHomeText = "Please enter a home locator!";
inline constexpr const char* kNoTargetText = "Please enter a target locator!";
inline constexpr const char* kNoLocatorTitle = "No locator";
inline constexpr const char* kInvalidLocatorText = "Invalid locator!";
// Followed by the file and the reason (failureText).
inline constexpr const char* kDefaultsNotSavedText = "The defaults could not be saved.\r";

// Message of "Open..." when the chosen map has no coordinate file.
std::string missingCoordinateFileTitle(int errorNumber);
std::string missingCoordinateFileText(std::string_view mapFile);

}  // namespace tarvelo
