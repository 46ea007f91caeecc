#pragma once
// Reading tarvelo.ini: values at fixed line positions, every value line preceded
// by a line that is not looked at.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelo {

// The values of the settings file, in file order.
struct IniSettings {
    std::int16_t SearchMethodNo = 0;     // line 5: 1 Exact, 2 Partial, 3 Any, 4 Compare, 5 Call
    std::int16_t ClearNextNo = 0;        // line 7
    std::int16_t OutputForeColorNo = 0;  // line 9: palette number
    std::int16_t OutputBackColorNo = 0;  // line 11: palette number
    std::string UserFontName;            // line 13: the whole line
    std::int16_t UserFontSize = 0;       // line 15
    std::int16_t UserFontBold = 0;       // line 17
    std::int16_t UseUserFontNo = 0;      // line 19
    std::string EditorName;              // line 21 (optional): a delimited field
    std::int16_t CountrySearchNo = 0;    // line 23 (optional)
};

// The fields in file order; IniReadResult::fieldsRead counts them.
enum class IniField {
    SearchMethodNo,
    ClearNextNo,
    OutputForeColorNo,
    OutputBackColorNo,
    UserFontName,
    UserFontSize,
    UserFontBold,
    UseUserFontNo,
    EditorName,
    CountrySearchNo,
};

struct IniReadResult {
    IniSettings values;
    int fieldsRead = 0;   // fields read, in file order (values beyond are left at 0/empty)
    bool failed = false;  // reading stopped on a failure
    int failedLine = 0;   // the line (from 1) at which it failed; 0 when it did not fail
    bool has(IniField field) const { return static_cast<int>(field) < fieldsRead; }
};

// A number line: one decimal integer alone on its line, leading and trailing
// blanks or tabs allowed, an optional sign. nullopt when the line holds anything
// else (no number, other text, a fraction) or the number does not fit 16 bits.
std::optional<std::int16_t> ParseIniNumber(std::string_view line);

// Reads the bytes of a settings file (UTF-8 when valid, else Windows-1252; a line
// ends at CR LF, CR or LF). Lines 1-19 must exist; line 20 is skipped when present,
// line 21 read when present, line 22 must then exist, line 23 read when present.
// A number line that holds no number is a failure, as is a missing line.
IniReadResult ReadIniSettings(std::string_view bytes);

// A settings file is a few dozen lines; a larger one is not read.
inline constexpr std::size_t kLargestIniFile = 1 << 20;

// Reads the settings file at a path of the file layer; nullopt when it is
// missing, cannot be read or is larger than kLargestIniFile.
std::optional<IniReadResult> ReadIniSettingsFile(const std::string& path);

}  // namespace tarvelo
