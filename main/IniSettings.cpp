/*
 * Reads the settings file's values from fixed line positions, stopping at the first missing line
 * or unparsable number. IniReader walks the lines once through nextLine, which counts every line
 * taken, so a failure can name its line. fieldsRead grows only after a value is stored, which lets
 * IniReadResult::has tell, in IniField order, which fields hold file values.
 */
#include "main/IniSettings.h"

#include <charconv>
#include <limits>

#include "common/Files.h"
#include "common/Text.h"

namespace tarvelo {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

class IniReader {
public:
    explicit IniReader(std::string_view bytes) : stream_(TextStream::fromBytes(bytes)) {}

    IniReadResult read() {
        // Three lines of their own, then every value after a line of its own.
        for (int i = 0; i < 3; ++i)
            if (!skip()) return result_;
        IniSettings& v = result_.values;
        if (!numberAfterLabel(v.SearchMethodNo) || !numberAfterLabel(v.ClearNextNo) ||
            !numberAfterLabel(v.OutputForeColorNo) || !numberAfterLabel(v.OutputBackColorNo) ||
            !textAfterLabel(v.UserFontName) || !numberAfterLabel(v.UserFontSize) ||
            !numberAfterLabel(v.UserFontBold) || !numberAfterLabel(v.UseUserFontNo))
            return result_;
        // Lines 20 to 23 are there only in newer files.
        if (stream_.atEnd() || !skip() || stream_.atEnd()) return result_;
        const auto editorLine = nextLine();
        if (!editorLine) return result_;
        // The field is taken from line 21 alone, so the lines after it keep their places.
        v.EditorName = TextStream(*editorLine).readField().value_or(std::string());
        ++result_.fieldsRead;
        if (!skip() || stream_.atEnd()) return result_;
        number(v.CountrySearchNo);
        return result_;
    }

private:
    // The counter goes up before the read, so a missing line is reported as the line that was
    // asked for.
    std::optional<std::string> nextLine() {
        ++line_;
        auto line = stream_.readLine();
        if (!line) fail();
        return line;
    }

    bool skip() { return nextLine().has_value(); }

    bool numberAfterLabel(std::int16_t& out) { return skip() && number(out); }
    bool textAfterLabel(std::string& out) { return skip() && text(out); }

    bool number(std::int16_t& out) {
        const auto line = nextLine();
        if (!line) return false;
        const auto value = ParseIniNumber(*line);
        if (!value) return fail();
        out = *value;
        ++result_.fieldsRead;
        return true;
    }

    // The whole line is kept, blanks included, and any line is accepted.
    bool text(std::string& out) {
        const auto line = nextLine();
        if (!line) return false;
        out = *line;
        ++result_.fieldsRead;
        return true;
    }

    bool fail() {
        result_.failed = true;
        result_.failedLine = line_;
        return false;
    }

    TextStream stream_;
    IniReadResult result_;
    int line_ = 0;
};

}  // namespace

std::optional<std::int16_t> ParseIniNumber(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && isBlank(line[start])) ++start;
    std::size_t end = line.size();
    while (end > start && isBlank(line[end - 1])) --end;
    std::string_view digits = line.substr(start, end - start);
    // from_chars takes a leading '-' but no '+', so one '+' is removed here and "+-5" is refused
    // by hand; " +12\t" gives 12.
    const bool plus = !digits.empty() && digits.front() == '+';
    if (plus) digits.remove_prefix(1);
    if (digits.empty() || (plus && digits.front() == '-')) return std::nullopt;
    int value = 0;
    // Parsing into int lets out-of-range 16-bit values be refused below: "-32769" gives nullopt,
    // and "3.5" stops early at the dot.
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

IniReadResult ReadIniSettings(std::string_view bytes) { return IniReader(bytes).read(); }

std::optional<IniReadResult> ReadIniSettingsFile(const std::string& path) {
    const FileBytes file = readFileBytes(path, kLargestIniFile);
    if (file.failure) return std::nullopt;
    return ReadIniSettings(file.bytes);
}

}  // namespace tarvelo
