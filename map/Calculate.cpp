/*
 * Works out, from the map window's box texts alone, what the calculate command does and what the
 * result labels, the clipboard text and the history lists hold. decideCalculation runs
 * firstChecks, then hasLocatorText, then PathBetween, and falls back to a call-sign lookup that it
 * asks at most once. resultCaptions and longPathCaption turn the path found into text, and
 * historyStep and openingHistory decide the box lists. No function here keeps state between calls.
 */
#include "map/Calculate.h"

#include <algorithm>
#include <cmath>

#include "common/NumberText.h"
#include "common/Text.h"

namespace tarvelo {

// Counts characters with charCount, not bytes: "IO91" (4) and "IO91WM" (6) pass, while "IO9" and
// "IO91WM1" fail. Leading and trailing blanks count too.
bool locatorLengthOk(std::string_view boxText) {
    const auto n = charCount(boxText);
    return n >= 4 && n <= 6;
}

// Only leading blanks are skipped. "  AB" gives false, " ABC" gives true, and a text of blanks
// only or an empty text gives false.
bool hasLocatorText(std::string_view boxText) {
    const auto start = boxText.find_first_not_of(' ');
    if (start == std::string_view::npos) return false;
    return charCount(boxText.substr(start)) > 2;
}

// The home length is tested first, so with both boxes wrong only the home is reported. The target
// length is skipped for a call, and the target's content is left to the caller.
CalcCheck firstChecks(std::string_view home, std::string_view target, bool targetIsCall) {
    if (!locatorLengthOk(home)) return CalcCheck::InvalidHomeLength;
    if (!targetIsCall && !locatorLengthOk(target)) return CalcCheck::InvalidTargetLength;
    if (!hasLocatorText(home)) return CalcCheck::NoHome;
    return CalcCheck::Passed;
}

HistoryStep historyStep(std::string_view boxText, const std::vector<std::string>& listEntries) {
    HistoryStep step;
    // The comparison is exact, so "io91" does not match a listed "IO91" and is added again in
    // upper case.
    if (std::find(listEntries.begin(), listEntries.end(), boxText) != listEntries.end()) return step;
    step.add = true;
    step.text = toUpperUtf8(boxText);
    // Example: with 19 entries the slot is 20, which reaches kHistoryListLimit, so the first entry
    // goes and the list stays at 19 after the append.
    step.slot = static_cast<int>(listEntries.size()) + 1;
    step.removeFirst = step.slot >= kHistoryListLimit;
    return step;
}

OpeningHistory openingHistory(std::size_t listed, const std::vector<std::string>& slots) {
    OpeningHistory history;
    // Only slots 0 to 19 are read, so slots 20 and 21 never come back at opening. A text of 3
    // characters or fewer is skipped.
    for (std::size_t slot = 0; slot < slots.size() && slot < std::size_t(kHistoryListLimit); ++slot)
        if (charCount(slots[slot]) > 3) history.added.push_back(slots[slot]);
    // Example: 1 listed default home plus 19 added texts makes 20, so the first entry is removed.
    history.removeFirst = listed + history.added.size() >= std::size_t(kHistoryListLimit);
    return history;
}

ResultCaptions resultCaptions(const LocatorPath& path, bool sameTexts) {
    const GeoPoint& target = path.target;
    ResultCaptions c;
    c.longitude = signBlankText(target.longitude) + "° " + (target.longitude >= 0 ? "W" : "E");
    c.latitude = signBlankText(target.latitude) + "° " + (target.latitude >= 0 ? "N" : "S");
    c.kilometres = DistanceText(path.shortPath.distanceKm) + " km";
    // The miles are floored from WholeKilometres of the distance: 1000 gives 1000 / 1.609 = 621.5,
    // which is shown as "621 Miles".
    c.miles = signBlankText(std::floor(WholeKilometres(path.shortPath.distanceKm) / 1.609)) + " Miles";
    // For equal box texts the label reads " no degrees". Otherwise the azimuth is floored, so 45.9
    // shows 45.
    c.azimuth = (sameTexts ? std::string(" no") : signBlankText(std::floor(path.shortPath.azimuth))) +
                " degrees";
    return c;
}

ResultCaptions shownCaptions(const std::optional<ShownResults>& shown) {
    if (shown) return resultCaptions(shown->path, shown->sameTexts);
    // These are, in field order: kilometres, miles, azimuth, longitude, latitude.
    return ResultCaptions{"0 Km", "0 Miles", "0 Degrees", "0°", "0°"};
}

std::string resultsClipboardText(std::string_view home, std::string_view target,
                                 const std::optional<ShownResults>& shown) {
    const ResultCaptions c = shownCaptions(shown);
    std::string text;
    text += "Home locator:" + toUpperUtf8(home) + "\r\n";
    text += "Target Locator:" + toUpperUtf8(target) + "\r\n";
    text += "Distance:" + c.kilometres + "\r\n";
    text += "Distance:" + c.miles + "\r\n";
    text += "Azimuth :" + c.azimuth + "\r\n";
    text += "Longitude:" + c.longitude + "\r\n";
    text += "Latitude:" + c.latitude + "\r\n";
    return text;
}

CalculateDecision decideCalculation(std::string_view home, std::string_view target,
                                    const CallPositionLookup& lookupCall) {
    std::optional<CallPosition> call;
    // The lookup result is cached in call, so lookupCall runs at most once however many times
    // targetCall is asked.
    const auto targetCall = [&]() -> const CallPosition& {
        if (!call) call = lookupCall();
        return *call;
    };
    // This short-circuits: a target that looks like a locator attempt never triggers the lookup.
    const auto isCall = [&] { return !isLocatorAttempt(target) && !targetCall().locator.empty(); };

    CalculateDecision decision;
    // isCall is asked only when the target length fails, so a target of 4 to 6 characters costs no
    // lookup here.
    decision.check = firstChecks(home, target, !locatorLengthOk(target) && isCall());
    if (decision.check != CalcCheck::Passed) return decision;
    if (!hasLocatorText(target)) {
        decision.noTarget = true;
        return decision;
    }
    decision.path = PathBetween(home, target);
    // The typed target is tried first. The call's locator is used only when that gives no path,
    // and only then does countryName get filled.
    if (!decision.path && isCall()) {
        decision.path = PathBetween(home, targetCall().locator);
        decision.countryName = targetCall().countryName;
    }
    if (!decision.path) return decision;
    // A target that completes to a valid locator is kept as typed. Otherwise the call's locator is
    // used, which may ask lookupCall here for the first time.
    decision.longPathTarget =
        CheckLocator(CompleteLocator(target)) ? std::string(target) : targetCall().locator;
    return decision;
}

std::string longPathCaption(const Bearing& shortPath, bool sameTexts) {
    const Bearing longPath = LongPath(shortPath);
    const std::string distance = DistanceText(longPath.distanceKm) + " km";
    // With equal texts there is no heading. Otherwise the floored long-path azimuth comes first,
    // glued to the degree sign and the distance.
    if (sameTexts) return distance;
    return signBlankText(std::floor(longPath.azimuth)) + "°" + distance;
}

std::optional<GeoPoint> homePosition(std::string_view homeBoxText) {
    if (charCount(homeBoxText) < 4) return std::nullopt;
    const std::string home = toUpperUtf8(homeBoxText);
    // A path from the home to itself decodes the locator, and only its home point is kept.
    const std::optional<LocatorPath> path = PathBetween(home, home);
    if (!path) return std::nullopt;
    return path->home;
}

}  // namespace tarvelo
