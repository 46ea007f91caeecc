#pragma once
// What a reading of tarvelo.ini does to the main window. Plain C++: the window
// takes the values and carries out the steps, in the order of the fields below.
#include <cstdint>
#include <optional>
#include <string>

#include "main/IniSettings.h"
#include "database/Search.h"

namespace tarvelo {

// The output window's font when no usable one is set.
inline constexpr char kDefaultFontName[] = "Courier New";
inline constexpr std::int16_t kDefaultFontSize = 10;

// The values a reading sets that outlive it: the program-lifetime UserFontName
// and EditorName, and the main window's UserFontSize and UserFontBold.
struct IniValues {
    std::string UserFontName;
    std::int16_t UserFontSize = 0;
    std::int16_t UserFontBold = 0;
    std::string EditorName;
    friend bool operator==(const IniValues&, const IniValues&) = default;
};

struct OutputFont {
    std::string name;
    // nullopt: the output window keeps its point size and weight.
    std::optional<std::int16_t> size;
    bool bold = false;
    friend bool operator==(const OutputFont&, const OutputFont&) = default;
};

struct IniApplication {
    IniValues values;                    // after the reading, fall-backs included
    std::optional<SearchMethod> method;  // the method option to select
    std::optional<bool> clearNext;       // "Clear Next Output"
    std::optional<int> textColour;       // palette numbers for the output window
    std::optional<int> backColour;
    std::optional<OutputFont> outputFont;
    std::optional<bool> useUserFont;  // "Font": set, and its click run, when it differs
    bool countrySearch = false;       // select COUNTRY and run its click
    friend bool operator==(const IniApplication&, const IniApplication&) = default;
};

// read: the file's reading; nullopt when the file could not be read at all.
// The font values and the editor are taken as far as they were read, even when
// a later line fails. A failure (a missing or bad line, a palette number outside
// the palette, an unusable font size) stops the steps where it happens, and the
// font values fall back to Courier New, 10, bold.
IniApplication applyIniReading(const std::optional<IniReadResult>& read, const IniValues& current);

}  // namespace tarvelo
