#include "main/IniSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "main/DetectWindows.h"
#include "tests/support/TestFiles.h"

namespace tarvelo {
namespace {

using test::iniFile;

// Ten values in file order; the editor value is quoted and holds a comma, so the tests can show
// that the quotes are dropped and the comma kept.
const std::vector<std::string> kAll{
    "2", "0", "1", "14", "Lucida Console", "12", "0", "1", "\"C:\\Tools\\ed, the editor.exe\"", "1"};

// Nineteen lines end after UseUserFontNo, so the reading succeeds with eight fields while has()
// reports the editor as unread and its value stays empty.
TEST(IniSettings, NineteenLinesAreComplete) {
    const IniReadResult r = ReadIniSettings(iniFile(kAll, 19));
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.fieldsRead, 8);
    EXPECT_EQ(r.values.SearchMethodNo, 2);
    EXPECT_EQ(r.values.ClearNextNo, 0);
    EXPECT_EQ(r.values.OutputForeColorNo, 1);
    EXPECT_EQ(r.values.OutputBackColorNo, 14);
    EXPECT_EQ(r.values.UserFontName, "Lucida Console");
    EXPECT_EQ(r.values.UserFontSize, 12);
    EXPECT_EQ(r.values.UserFontBold, 0);
    EXPECT_EQ(r.values.UseUserFontNo, 1);
    EXPECT_TRUE(r.has(IniField::UseUserFontNo));
    EXPECT_FALSE(r.has(IniField::EditorName));
    EXPECT_EQ(r.values.EditorName, "");
}

TEST(IniSettings, TwentyThreeLinesGiveEverything) {
    const IniReadResult r = ReadIniSettings(iniFile(kAll, 23) + "anything after line 23\r\n");
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.fieldsRead, 10);
    EXPECT_EQ(r.values.EditorName, "C:\\Tools\\ed, the editor.exe");  // quotes hold the comma
    EXPECT_EQ(r.values.CountrySearchNo, 1);
    EXPECT_TRUE(r.has(IniField::CountrySearchNo));
}

// failedLine is 0 whenever failed is false.
struct LengthCase {
    int lines;
    bool failed;
    int failedLine;
    int fieldsRead;
};

class IniLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(IniLength, OptionalLinesAndShortFiles) {
    const LengthCase c = GetParam();
    const IniReadResult r = ReadIniSettings(iniFile(kAll, c.lines));
    EXPECT_EQ(r.failed, c.failed);
    EXPECT_EQ(r.failedLine, c.failedLine);
    EXPECT_EQ(r.fieldsRead, c.fieldsRead);
}

INSTANTIATE_TEST_SUITE_P(Lines, IniLength,
                         ::testing::Values(LengthCase{0, true, 1, 0}, LengthCase{4, true, 5, 0},
                                           LengthCase{10, true, 11, 3}, LengthCase{18, true, 19, 7},
                                           LengthCase{19, false, 0, 8}, LengthCase{20, false, 0, 8},
                                           // line 21 needs line 22 after it
                                           LengthCase{21, true, 22, 9}, LengthCase{22, false, 0, 9},
                                           LengthCase{23, false, 0, 10}, LengthCase{30, false, 0, 10}));

TEST(IniSettings, TwentyOneLinesKeepWhatWasRead) {
    const IniReadResult r = ReadIniSettings(iniFile(kAll, 21));
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.values.EditorName, "C:\\Tools\\ed, the editor.exe");
    EXPECT_EQ(r.values.UserFontName, "Lucida Console");
    EXPECT_EQ(r.values.CountrySearchNo, 0);
}

TEST(IniSettings, EditorFieldIsTakenFromLineTwentyOneAlone) {
    // (line 21, EditorName): whatever the field leaves, line 23 stays the country flag.
    const std::pair<const char*, const char*> cases[] = {
        {"   notepad.exe,extra,words", "notepad.exe"},
        {"\"gedit", "gedit"},  // no closing quote: the field ends with the line
        {"\"my editor\" --new, x", "my editor"},
        {"", ""},
    };
    for (const auto& [line, editor] : cases) {
        std::vector<std::string> values = kAll;
        values[8] = line;
        values[9] = "7";
        const IniReadResult r = ReadIniSettings(iniFile(values, 23));
        EXPECT_FALSE(r.failed) << line;
        EXPECT_TRUE(r.has(IniField::EditorName)) << line;
        EXPECT_EQ(r.values.EditorName, editor) << line;
        EXPECT_EQ(r.values.CountrySearchNo, 7) << line;
    }
}

// Unlike the editor, the font name is neither trimmed nor cut at a comma, and an empty name is no
// failure.
TEST(IniSettings, FontNameIsTheWholeLineAsRead) {
    std::vector<std::string> values = kAll;
    values[4] = "  Courier, New  ";
    EXPECT_EQ(ReadIniSettings(iniFile(values, 19)).values.UserFontName, "  Courier, New  ");
    values[4] = "";
    const IniReadResult r = ReadIniSettings(iniFile(values, 19));
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.values.UserFontName, "");
}

TEST(IniSettings, Windows1252FontName) {
    std::vector<std::string> values = kAll;
    // The single byte E9 is read as Windows-1252 and must come back as the accented character in
    // the expected string.
    values[4] = "Caf\xE9 Mono";
    EXPECT_EQ(ReadIniSettings(iniFile(values, 19)).values.UserFontName, "Café Mono");
}

TEST(IniSettings, EveryLineEndGivesTheSameValues) {
    // The CR LF reading is the reference: a lone CR and a lone LF must each give all ten fields
    // and the same last two values.
    const IniReadResult crlf = ReadIniSettings(iniFile(kAll, 23, "\r\n"));
    ASSERT_EQ(crlf.fieldsRead, 10);
    for (const char* end : {"\r", "\n"}) {
        const IniReadResult r = ReadIniSettings(iniFile(kAll, 23, end));
        EXPECT_FALSE(r.failed);
        EXPECT_EQ(r.fieldsRead, 10);
        EXPECT_EQ(r.values.EditorName, crlf.values.EditorName);
        EXPECT_EQ(r.values.CountrySearchNo, crlf.values.CountrySearchNo);
    }
}

TEST(IniSettings, ANumberLineThatHoldsNoSixteenBitNumberFails) {
    struct Case {
        std::size_t value;  // index into kAll
        const char* bad;
        int failedLine;
        int fieldsRead;
    };
    const Case cases[] = {
        {1, "abc", 7, 1},    {1, "", 7, 1},        {1, "  ", 7, 1},
        {1, "1.5", 7, 1},    {1, "12abc", 7, 1},   {1, "1,2", 7, 1},
        {1, "0x10", 7, 1},   {1, "- 3", 7, 1},     {1, "+-1", 7, 1},
        {5, "32768", 15, 5}, {5, "-32769", 15, 5}, {5, "99999999999", 15, 5},  // the font size
    };
    for (const Case& c : cases) {
        std::vector<std::string> values = kAll;
        values[c.value] = c.bad;
        const IniReadResult r = ReadIniSettings(iniFile(values, 23));
        EXPECT_TRUE(r.failed) << "[" << c.bad << "]";
        EXPECT_EQ(r.failedLine, c.failedLine) << "[" << c.bad << "]";
        EXPECT_EQ(r.fieldsRead, c.fieldsRead) << "[" << c.bad << "]";
        EXPECT_EQ(r.values.SearchMethodNo, 2) << "[" << c.bad << "]";  // read before the failure
    }
}

TEST(IniNumber, Forms) {
    // Blanks or tabs around the number, one sign and leading zeros are allowed; the range is
    // -32768 to 32767; empty text, a lone sign and inner blanks give no value.
    const std::pair<const char*, std::optional<std::int16_t>> cases[] = {
        {"5", 5},
        {"  12", 12},
        {"\t7", 7},
        {"12  ", 12},
        {"+5", 5},
        {"-5", -5},
        {"0", 0},
        {"007", 7},
        {"32767", 32767},
        {"-32768", -32768},
        {"32768", std::nullopt},
        {"", std::nullopt},
        {"x", std::nullopt},
        {"5 5", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseIniNumber(text), expected) << "[" << text << "]";
}

TEST(IniSettings, TheShippedFileGivesTheInitialState) {
    // The file is opened in binary so its CR LF ends stay visible for the check below; its font,
    // Courier New 10 bold, matches kFallBack in IniApplicationTest.
    std::ifstream in(TARVELO_SHIPPED_INI, std::ios::binary);
    ASSERT_TRUE(in) << TARVELO_SHIPPED_INI;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(bytes.find("\r\n"), std::string::npos);
    const IniReadResult r = ReadIniSettings(bytes);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.fieldsRead, 10);
    EXPECT_EQ(r.values.SearchMethodNo, 1);
    EXPECT_EQ(r.values.ClearNextNo, 1);
    EXPECT_EQ(r.values.OutputForeColorNo, 0);
    EXPECT_EQ(r.values.OutputBackColorNo, 15);
    EXPECT_EQ(r.values.UserFontName, "Courier New");
    EXPECT_EQ(r.values.UserFontSize, 10);
    EXPECT_EQ(r.values.UserFontBold, 1);
    EXPECT_EQ(r.values.UseUserFontNo, 1);
    EXPECT_EQ(r.values.EditorName, "");
    EXPECT_EQ(r.values.CountrySearchNo, 0);
}

// ---------------------------------------------------------------------------

TEST(DetectWindows, VersionText) {
    // The minor number is printed as given, with no padding: (4, 10) gives "4.10" and (4, 0) gives
    // "4.0".
    const std::tuple<int, int, const char*> cases[] = {
        {4, 0, "4.0"}, {4, 10, "4.10"}, {5, 1, "5.1"}, {0, 0, "0.0"}};
    for (const auto& [major, minor, text] : cases) EXPECT_EQ(OsVersionText(major, minor), text) << text;
}

TEST(DetectWindows, EditorKindByTheBeginningOfTheVersionText) {
    // Only texts starting with "4.0" or "4.1" give kind 2 here; "14.0", "4.2", a bare "4" and
    // empty text give 1.
    const std::pair<const char*, int> cases[] = {
        {"4.0", 2}, {"4.00", 2}, {"4.10", 2}, {"4.1", 2}, {"4.90", 1}, {"5.0", 1}, {"5.1", 1},
        {"6.1", 1}, {"10.0", 1}, {"0.0", 1},  {"", 1},    {"4", 1},    {"4.2", 1}, {"14.0", 1},
    };
    for (const auto& [text, kind] : cases) EXPECT_EQ(EditorKindForVersion(text), kind) << text;
}

}  // namespace
}  // namespace tarvelo
