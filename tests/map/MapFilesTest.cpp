/*
 * Tests how the map's two text files are read and written: the coordinate file beside a map
 * picture, whose lines give a frame and a title, and locator.ini, whose four lines give home,
 * target, map choice and user map file. Each reader gets text built with crlf, so every case
 * controls the exact lines it sees. frameOf, openingMap and loadsChosenMap then turn what was read
 * into the frame and map the window uses. The save test goes through a temporary folder and loads
 * the old file first, so that its format can be passed back to saveLocatorIni.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/MapFiles.h"
#include "tests/support/TempFolder.h"

namespace tarvelo {
namespace {

// Lines joined with CR LF, as the files are written.
std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// The stem runs up to the first dot, not the last, so "my.map.gif" gives "my.ini". A name with no
// dot gives the bare "ini", with no dot at all. The stem's case is kept.
TEST(CoordinateFileName, UpToTheFirstDotThenIni) {
    EXPECT_EQ(coordinateFileName("europe.gif"), "europe.ini");
    EXPECT_EQ(coordinateFileName("my.map.gif"), "my.ini");
    EXPECT_EQ(coordinateFileName("EUROPE.JPG"), "EUROPE.ini");
    EXPECT_EQ(coordinateFileName("nodot"), "ini");
    EXPECT_EQ(coordinateFileName(""), "ini");
    EXPECT_EQ(coordinateFileName(".bmp"), ".ini");
}

// The values sit at indexes 2, 4, 6 and 8 (left, top, height, width, with height before width) and
// the title at index 10. The label lines between them are never checked, as the comma test shows.
const std::vector<std::string> kEurope = {"Europe map", "left edge x", "330",   "top edge y",
                                          "108",        "height",      "38",    "width",
                                          "75",         "title:",      "Europe"};

TEST(CoordinateFile, ReadsTheFourValuesAndTheTitle) {
    const CoordinateFile file = readCoordinateFile(crlf(kEurope));
    EXPECT_EQ(file.left, 330);
    EXPECT_EQ(file.top, 108);
    EXPECT_EQ(file.height, 38);
    EXPECT_EQ(file.width, 75);
    EXPECT_EQ(file.title, "Europe");
    const MapFrame frame = frameOf(file);
    EXPECT_EQ(frame, (MapFrame{330, 108, 75, 38}));
    // The radius is the width over 400: 75 / 400 = 0.1875.
    EXPECT_FLOAT_EQ(markerRadiusOf(frame), 75.0f / 400);
}

// A twelfth line does not replace the title. The second half drops the CR LF after the last line.
TEST(CoordinateFile, LinesAfterTheEleventhAreIgnoredAndLastLineNeedsNoLineEnd) {
    auto lines = kEurope;
    lines.push_back("999");
    lines.push_back("more");
    EXPECT_EQ(readCoordinateFile(crlf(lines)).title, "Europe");

    std::string text = crlf(std::vector<std::string>(kEurope.begin(), kEurope.end() - 1)) + "Europe";
    EXPECT_EQ(readCoordinateFile(text).title, "Europe");
}

TEST(CoordinateFile, CommaInAValueShiftsEveryLaterRead) {
    const std::vector<std::string> lines = {"head", "x",  "330, 12", "108",       "label",       "38",
                                            "skip", "75", "skip",    "title ten", "title eleven"};
    const CoordinateFile file = readCoordinateFile(crlf(lines));
    EXPECT_EQ(file.left, 330);
    EXPECT_EQ(file.top, 108);    // from line 4
    EXPECT_EQ(file.height, 38);  // from line 6
    EXPECT_EQ(file.width, 75);   // from line 8
    EXPECT_EQ(file.title, "title ten");
}

struct ValueCase {
    const char* field;
    float value;
};

class CoordinateValue : public ::testing::TestWithParam<ValueCase> {};

// The value field on the width line; height is fixed at 38.
TEST_P(CoordinateValue, IsReadAsTheLeadingNumber) {
    auto lines = kEurope;
    // Index 8 is the width value line.
    lines[8] = GetParam().field;
    EXPECT_FLOAT_EQ(readCoordinateFile(crlf(lines)).width, GetParam().value);
}

// Blanks and tabs between digits are passed over, so "3 30" gives 330 and "7\t5" gives 75. Text
// after the number is dropped, and a comma inside quotes ends the number at 7. Text with no
// leading number, or no text at all, gives 0.
INSTANTIATE_TEST_SUITE_P(
    Fields, CoordinateValue,
    ::testing::Values(ValueCase{"3 30", 330}, ValueCase{"  75", 75}, ValueCase{"7\t5", 75},
                      ValueCase{"-12.5", -12.5f}, ValueCase{"1.5e2", 150}, ValueCase{"75 degrees", 75},
                      ValueCase{"\"7,5\"", 7}, ValueCase{"wide", 0}, ValueCase{"", 0},
                      // Too large for a single: the read fails and the value stays 0.
                      ValueCase{"1e300", 0}, ValueCase{"-4e38", 0}));

// Only a zero width or height sends frameOf back to the world frame. A height line with no number
// reads as 0 and falls back the same way.
TEST(CoordinateFile, ZeroWidthOrHeightGivesTheWorldFrame) {
    auto zeroWidth = kEurope;
    zeroWidth[8] = "0";
    const CoordinateFile file = readCoordinateFile(crlf(zeroWidth));
    EXPECT_EQ(file.left, 330);  // read all the same
    EXPECT_EQ(frameOf(file), worldFrame());

    auto zeroHeight = kEurope;
    zeroHeight[6] = "nothing";
    EXPECT_EQ(frameOf(readCoordinateFile(crlf(zeroHeight))), worldFrame());
}

// Eight lines end before the width and the title, so those stay 0 and empty while the values
// already read are kept.
TEST(CoordinateFile, ShortOrMissingFileGivesTheWorldFrameAndNoTitle) {
    const std::vector<std::string> eight(kEurope.begin(), kEurope.begin() + 8);
    const CoordinateFile short8 = readCoordinateFile(crlf(eight));
    EXPECT_EQ(short8.left, 330);
    EXPECT_EQ(short8.height, 38);
    EXPECT_EQ(short8.width, 0);
    EXPECT_EQ(short8.title, "");
    EXPECT_EQ(frameOf(short8), worldFrame());

    const CoordinateFile empty = readCoordinateFile("");
    EXPECT_EQ(frameOf(empty), worldFrame());
    EXPECT_EQ(empty.title, "");
}

// Zero is accepted for left and top; they play no part in the fallback.
TEST(CoordinateFile, LeftAndTopMayBeZero) {
    auto lines = kEurope;
    lines[2] = "0";
    lines[4] = "0";
    EXPECT_EQ(frameOf(readCoordinateFile(crlf(lines))), (MapFrame{0, 0, 75, 38}));
}

// A title that is not UTF-8 is read as Windows-1252 and returned in UTF-8.
TEST(CoordinateFile, TitleInWindows1252IsDecoded) {
    auto lines = kEurope;
    lines[10] = "Europa \xe9t\xe9";  // not UTF-8: Windows-1252
    EXPECT_EQ(readCoordinateFile(crlf(lines)).title, "Europa \xc3\xa9t\xc3\xa9");
}

// The spaces around " 1 " do not stop it from being read as 1.
TEST(LocatorIni, ReadsTheFourLines) {
    const LocatorSettings s = readLocatorIni(crlf({"jo20", "FN31", " 1 ", "europe.gif"}));
    EXPECT_EQ(s.home, "jo20");  // as read; the window upper-cases the default
    EXPECT_EQ(s.target, "FN31");
    EXPECT_EQ(s.mapChoice, 1);
    EXPECT_EQ(s.mapFile, "europe.gif");
}

// Lines that are missing leave their fields empty or 0, with no error.
TEST(LocatorIni, WhatCannotBeReadStaysEmptyOrZero) {
    const LocatorSettings none = readLocatorIni("");
    EXPECT_EQ(none.home, "");
    EXPECT_EQ(none.target, "");
    EXPECT_EQ(none.mapChoice, 0);
    EXPECT_EQ(none.mapFile, "");

    const LocatorSettings two = readLocatorIni(crlf({"JO20AW", "FN31"}));
    EXPECT_EQ(two.home, "JO20AW");
    EXPECT_EQ(two.mapChoice, 0);
    EXPECT_EQ(two.mapFile, "");
}

struct ChoiceCase {
    const char* line;
    std::int16_t choice;
};

class LocatorIniChoice : public ::testing::TestWithParam<ChoiceCase> {};

// The map choice is read as a 16-bit integer. "70000" does not fit and leaves 0, while "0.6" gives
// 1, so a fraction is rounded rather than cut off.
TEST_P(LocatorIniChoice, IsASixteenBitInteger) {
    EXPECT_EQ(readLocatorIni(crlf({"JO20", "", GetParam().line, "x.gif"})).mapChoice, GetParam().choice);
}

INSTANTIATE_TEST_SUITE_P(Lines, LocatorIniChoice,
                         ::testing::Values(ChoiceCase{" 0 ", 0}, ChoiceCase{" 1 ", 1},
                                           ChoiceCase{"1", 1}, ChoiceCase{"-1", -1},
                                           ChoiceCase{"user", 0}, ChoiceCase{"", 0},
                                           ChoiceCase{"32767", 32767},
                                           ChoiceCase{"70000", 0},  // overflow: not read
                                           ChoiceCase{"1e400", 0}, ChoiceCase{"0.6", 1}));

TEST(LocatorIni, FieldsFollowTheDelimitedFieldRules) {
    // A quoted home runs to its closing quote.
    EXPECT_EQ(readLocatorIni(crlf({"\"JO20AW\"", "FN31", " 0 ", ""})).home, "JO20AW");
    // A comma in line 1 ends the field: every later read moves up by one.
    const LocatorSettings shifted = readLocatorIni(crlf({"JO20,XX", "FN31", " 1 ", "map.gif"}));
    // After the comma shift, the text "FN31" is read as the map choice and gives 0, and " 1 "
    // becomes the map file.
    EXPECT_EQ(shifted.home, "JO20");
    EXPECT_EQ(shifted.target, "XX");
    EXPECT_EQ(shifted.mapChoice, 0);  // "FN31"
    EXPECT_EQ(shifted.mapFile, " 1 ");
    // The map file line is taken whole.
    EXPECT_EQ(readLocatorIni(crlf({"JO20", "", " 1 ", "  my, map.gif"})).mapFile, "  my, map.gif");
}

// Each of the four lines ends in CR LF, and the choice is written with a space on each side. An
// empty map file still gives an empty fourth line.
TEST(LocatorIni, WriterGivesFourCrLfLines) {
    // "Set Default" with home JO20AW, target FN31, world map, no user map.
    EXPECT_EQ(locatorIniText("JO20AW", "FN31", 0, ""), "JO20AW\r\nFN31\r\n 0 \r\n\r\n");
    // Home and target go in upper case; the map file is unchanged.
    EXPECT_EQ(locatorIniText("jo20aw", "fn31xr", 1, "Europe.GIF"),
              "JO20AW\r\nFN31XR\r\n 1 \r\nEurope.GIF\r\n");
}

// Saved over a Windows-1252 locator.ini, the map file name reads back as it
// was written: the file stays Windows-1252 only when the bytes cannot be taken
// for other text.
TEST(LocatorIni, SavedOverAWindows1252FileReadsBackTheSame) {
    struct Case {
        const char* mapFile;  // UTF-8
        const char* bytes;    // the map file's line as written
    };
    // The three cases cover a name that Windows-1252 can hold, one whose Windows-1252 bytes would
    // read back as other UTF-8 text, and one that Windows-1252 cannot hold.
    const Case cases[] = {
        {"caf\xC3\xA9.bmp", "caf\xE9.bmp"},                // stays Windows-1252
        {"\xC3\x83\xC2\xA9.bmp", "\xC3\x83\xC2\xA9.bmp"},  // "Ã©": C3 A9 would read as "é"
        {"\xD0\x9C\xD0\xB8\xD1\x80.bmp", "\xD0\x9C\xD0\xB8\xD1\x80.bmp"},  // no place in Windows-1252
    };
    const test::TempFolder temp;
    const std::string path = temp.path("locator.ini");
    for (const Case& c : cases) {
        // The file is rewritten in each round, so every load starts from Windows-1252 again.
        temp.write("locator.ini", "JO20AW\r\nFN31\r\n 1 \r\nEurop\xE4.bmp\r\n");  // Windows-1252
        const LoadedLocatorIni old = loadLocatorIni(path);
        ASSERT_EQ(old.format.encoding, Encoding::Windows1252);
        // A false result is expected from a good save. old.format carries the encoding the file is
        // written in.
        ASSERT_FALSE(saveLocatorIni(path, locatorIniText("JO20AW", "FN31", 1, c.mapFile), old.format));
        EXPECT_EQ(temp.read("locator.ini"), std::string("JO20AW\r\nFN31\r\n 1 \r\n") + c.bytes + "\r\n")
            << c.mapFile;
        // Loading the saved file must give back the UTF-8 name that was saved.
        EXPECT_EQ(loadLocatorIni(path).settings.mapFile, c.mapFile);
    }
}

TEST(LocatorIni, WrittenFileReadsBack) {
    const LocatorSettings back =
        readLocatorIni(locatorIniText("JO20AW", "FN20XR", 1, "world atlas.jpg"));
    EXPECT_EQ(back.home, "JO20AW");
    EXPECT_EQ(back.target, "FN20XR");
    EXPECT_EQ(back.mapChoice, 1);
    EXPECT_EQ(back.mapFile, "world atlas.jpg");
}

// User comes only with choice 1 and a map file of more than four characters, counted as
// characters, not bytes: a name of four characters in five bytes still gives None. Any other
// choice gives World.
TEST(MapChoice, TheMapTheWindowOpensWith) {
    struct Case {
        int mapChoice;
        const char* mapFile;
        OpeningMap expected;
    };
    const Case cases[] = {
        {0, "", OpeningMap::World},
        {0, "europe.gif", OpeningMap::World},
        {2, "europe.gif", OpeningMap::World},
        {1, "europe.gif", OpeningMap::User},
        {1, "a.gif", OpeningMap::User},
        {1, ".gif", OpeningMap::None},  // four characters name no map
        {1, "", OpeningMap::None},
        {1, "\xc3\xa9.gi", OpeningMap::None},  // four characters in five bytes
        {1, "\xc3\xa9.gif", OpeningMap::User},
    };
    for (const Case& c : cases)
        EXPECT_EQ(openingMap(c.mapChoice, c.mapFile), c.expected) << c.mapChoice << " " << c.mapFile;
}

// A load happens only for a name longer than four characters that differs from the previous one.
// The comparison is case-sensitive, and an empty or too-short choice keeps the map already shown.
TEST(MapChoice, OnlyANewNamedMapIsLoaded) {
    struct Case {
        const char* previous;
        const char* chosen;
        bool loads;
    };
    const Case cases[] = {
        {"", "europe.gif", true},
        {"asia.gif", "europe.gif", true},
        {"europe.gif", "europe.gif", false},
        {"europe.gif", "EUROPE.GIF", true},  // names are case-sensitive
        {"europe.gif", "", false},            // OK with nothing selected
        {"europe.gif", "a.gi", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loadsChosenMap(c.previous, c.chosen), c.loads) << c.previous << " -> " << c.chosen;
}

}  // namespace
}  // namespace tarvelo
