#pragma once
// The decisions of the map window's calculate command and of marking the home
// position, over the box texts. Texts are UTF-8.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "locator/Locator.h"

namespace tarvelo {

// Number of history slots per box (0 to 21) and the list length that makes the
// oldest entry go.
inline constexpr int kHistorySlots = 22;
inline constexpr int kHistoryListLimit = 20;

// A box text of 4 to 6 characters passes the length check.
bool locatorLengthOk(std::string_view boxText);
// More than 2 characters after the leading blanks.
bool hasLocatorText(std::string_view boxText);

// The checks the calculate command makes before it records anything: the
// length of both boxes, then whether the home box holds a locator at all.
// (Whether the target box holds one is asked after the home is recorded.)
// A target that resolves as a call sign may have any length.
enum class CalcCheck { Passed, InvalidHomeLength, InvalidTargetLength, NoHome };
CalcCheck firstChecks(std::string_view home, std::string_view target, bool targetIsCall = false);

// What recording a box text in its history does: nothing when the list already
// holds the text exactly (case-sensitive); else append the upper-case text to the
// list, store it in slot (entry count before appending + 1), and remove the
// list's first entry when that slot number is 20 or more.
struct HistoryStep {
    bool add = false;
    std::string text;
    int slot = 0;
    bool removeFirst = false;
};
HistoryStep historyStep(std::string_view boxText, const std::vector<std::string>& listEntries);

// What a box's history adds when the window opens, after the entries the list
// already holds (the default home, in the home box): the texts of slots 0 to 19
// of more than 3 characters, in slot order. A list that reaches
// kHistoryListLimit entries loses its first entry, and slot 1 is emptied.
struct OpeningHistory {
    std::vector<std::string> added;
    bool removeFirst = false;
};
OpeningHistory openingHistory(std::size_t listed, const std::vector<std::string>& slots);

// The result labels after a successful computation, made from its numbers.
struct ResultCaptions {
    std::string kilometres;  // Label14
    std::string miles;       // Label17
    std::string azimuth;     // Label15
    std::string longitude;   // Label10
    std::string latitude;    // Label11
};
// sameTexts: the two box texts are equal (case-sensitive); the azimuth is then " no".
ResultCaptions resultCaptions(const LocatorPath& path, bool sameTexts);

// The results the window shows, as numbers.
struct ShownResults {
    LocatorPath path;
    bool sameTexts = false;
};
// The result labels for what is shown: resultCaptions, or the labels at opening
// while nothing has been calculated ("0 Km", "0 Miles", "0 Degrees", "0°").
ResultCaptions shownCaptions(const std::optional<ShownResults>& shown);

// The results for the clipboard: seven lines, each ended by CR LF, the box
// texts in upper case and the shown results as the labels show them.
std::string resultsClipboardText(std::string_view home, std::string_view target,
                                 const std::optional<ShownResults>& shown);

// The position a target box text resolves to as a call sign or prefix: the
// locator of its country's position (empty when it does not resolve) and the
// country's name.
struct CallPosition {
    std::string locator;
    std::string countryName;
};
using CallPositionLookup = std::function<CallPosition()>;

// What the calculate command does with the box texts, in its order: a failed
// first check ends it with nothing recorded; else the home is recorded, and a
// target box without a locator ends it; else the target is recorded and the
// path is drawn, or "Invalid locator!" told when there is none.
// A target that does not even look like a locator (isLocatorAttempt) may be a
// call sign or prefix: when it resolves, the path goes to its country's
// position. lookupCall is asked at most once, and only when that matters.
struct CalculateDecision {
    CalcCheck check = CalcCheck::Passed;
    bool noTarget = false;
    std::optional<LocatorPath> path;
    std::string countryName;     // of a target taken as a call; else empty
    std::string longPathTarget;  // the locator the long path is reckoned to
};
CalculateDecision decideCalculation(std::string_view home, std::string_view target,
                                    const CallPositionLookup& lookupCall);

// The long-path caption under the short-path results: heading and distance
// (" 111° 34138 km"); for equal box texts, where there is no heading, the
// distance only.
std::string longPathCaption(const Bearing& shortPath, bool sameTexts);

// The home position to mark for a home box text: nothing for fewer than 4
// characters or a locator that does not decode.
std::optional<GeoPoint> homePosition(std::string_view homeBoxText);

}  // namespace tarvelo
