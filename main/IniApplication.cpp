/*
 * Turns a reading of the settings file into plain values and steps for the main window, without
 * touching any widget. applyIniReading starts from the current values and copies the font and
 * editor fields as far as the reading got. It then works through the search method, the clear
 * flag, the colours and the font size in that order. The first unusable step returns early through
 * fallBack, which keeps whatever was already set in the answer.
 */
#include "main/IniApplication.h"

#include "common/Palette.h"

namespace tarvelo {

namespace {

// A font larger than this would not leave room for a single result line.
constexpr std::int16_t kLargestFontSize = 512;

// Only the three font values are reset; the method, colours and flags already placed in the answer
// stay. The editor name, whether read or current, also stays.
IniApplication& fallBack(IniApplication& application) {
    application.values.UserFontName = kDefaultFontName;
    application.values.UserFontSize = kDefaultFontSize;
    application.values.UserFontBold = 1;
    return application;
}

}  // namespace

IniApplication applyIniReading(const std::optional<IniReadResult>& read, const IniValues& current) {
    IniApplication a;
    a.values = current;
    if (!read) return fallBack(a);
    const IniSettings& ini = read->values;
    if (read->has(IniField::UserFontName)) a.values.UserFontName = ini.UserFontName;
    if (read->has(IniField::UserFontSize)) a.values.UserFontSize = ini.UserFontSize;
    if (read->has(IniField::UserFontBold)) a.values.UserFontBold = ini.UserFontBold;
    if (read->has(IniField::EditorName)) a.values.EditorName = ini.EditorName;
    if (read->failed) return fallBack(a);

    // A number outside the enum's range is no failure: method stays nullopt and the option
    // selected now is kept, so a 7 changes nothing.
    if (ini.SearchMethodNo >= static_cast<int>(SearchMethod::Exact) &&
        ini.SearchMethodNo <= static_cast<int>(SearchMethod::Call))
        a.method = static_cast<SearchMethod>(ini.SearchMethodNo);
    a.clearNext = ini.ClearNextNo != 0;

    // Equal colours would hide the text, so they change nothing.
    if (ini.OutputForeColorNo != ini.OutputBackColorNo) {
        // The foreground is checked first, so a good foreground with a bad background returns with
        // textColour set and backColour unset.
        if (!paletteColour(ini.OutputForeColorNo)) return fallBack(a);
        a.textColour = ini.OutputForeColorNo;
        if (!paletteColour(ini.OutputBackColorNo)) return fallBack(a);
        a.backColour = ini.OutputBackColorNo;
    }

    if (a.values.UserFontName.empty()) a.values.UserFontName = kDefaultFontName;
    if (a.values.UserFontSize == 0) a.values.UserFontSize = kDefaultFontSize;
    // For example, a size of 600 gives outputFont {name, nullopt, false} while values fall back to
    // Courier New, 10, bold.
    if (a.values.UserFontSize < 0 || a.values.UserFontSize > kLargestFontSize) {
        // An unusable size still leaves the new font name in place.
        a.outputFont = OutputFont{a.values.UserFontName, std::nullopt, false};
        return fallBack(a);
    }
    a.outputFont = OutputFont{a.values.UserFontName, a.values.UserFontSize, a.values.UserFontBold != 0};
    a.useUserFont = ini.UseUserFontNo != 0;
    a.countrySearch = ini.CountrySearchNo != 0;
    return a;
}

}  // namespace tarvelo
