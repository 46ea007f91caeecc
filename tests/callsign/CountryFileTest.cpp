// country.txt made from cty.dat, and refreshed from a newer one.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "callsign/CallFiles.h"
#include "callsign/CallLookup.h"
#include "callsign/CountryFile.h"
#include "tests/support/TempFolder.h"

namespace tarvelo {
namespace {

// A small country file in the layout of the real one: continuation lines,
// exact call signs, zone overrides next to other overrides, a secondary-list
// entity, an entity with exact call signs only, CR LF line ends.
constexpr const char* kCty =
    "Sov Mil Order of Malta:   15:  28:  EU:   41.90:   -12.43:    -1.0:  1A:\r\n"
    "    1A;\r\n"
    "Canada:                   05:  09:  NA:   44.35:    78.75:     5.0:  VE:\r\n"
    "    CF,CG(4)[9],=VE2XYZ,VA1,\r\n"
    "    VE7(3)[2]<49.2/123.1>{NA}~8.0~,=VY0A(2);\r\n"
    "European Turkey:          20:  39:  EU:   41.02:   -28.97:    -2.0:  *TA1:\r\n"
    "    TA1;\r\n"
    "Conway Reef:              32:  56:  OC:  -22.00:  -175.00:   -12.0:  3D2/c:\r\n"
    "    =3D20CR,=3D2C;\r\n"
    "Netherlands:              14:  27:  EU:   52.28:    -5.47:    -1.0:  PA:\r\n"
    "    PA,PB,PD,PE,PF,PG,PH,PI;\r\n";

struct CtyContents {
    std::vector<CtyPrefix> prefixes;
    std::string error;
};
CtyContents parseCtyFile(std::string_view text) {
    const CtyData data = readCtyDat(text);
    return {ctyPrefixes(data), data.failure.reason};
}

TEST(CtyFile, OneRecordPerPrefixWithItsEntityZoneAndName) {
    const CtyContents contents = parseCtyFile(kCty);
    ASSERT_EQ(contents.error, "");
    std::vector<std::string> prefixes;
    for (const auto& p : contents.prefixes) prefixes.push_back(p.prefix);
    EXPECT_EQ(prefixes, (std::vector<std::string>{"1A", "CF", "CG", "VA1", "VE7", "TA1", "PA", "PB",
                                                  "PD", "PE", "PF", "PG", "PH", "PI"}));

    const CtyPrefix& cg = contents.prefixes[2];
    EXPECT_EQ(cg.dxcc, "VE");
    EXPECT_EQ(cg.cqZone, "04");  // the prefix's own zone wins over the entity's
    EXPECT_EQ(cg.country, "Canada");
    EXPECT_EQ(contents.prefixes[1].cqZone, "05");  // entity zone, two digits
    EXPECT_EQ(contents.prefixes[3].cqZone, "05");
    EXPECT_EQ(contents.prefixes[4].cqZone, "03");  // among [..] <..> {..} ~..~
    EXPECT_EQ(contents.prefixes[5].dxcc, "TA1");   // "*" of the secondary list dropped
    EXPECT_EQ(contents.prefixes[0].country, "Sov Mil Order of Malta");
}

TEST(CtyFile, RecordLinesHaveTheDatabaseColumns) {
    const std::string text = countryFileText(parseCtyFile(kCty).prefixes);
    const std::string firstTwo = text.substr(0, text.find("\r\n", text.find("\r\n") + 2) + 2);
    EXPECT_EQ(firstTwo,
              " CTY  1A                1A     15  SOV MIL ORDER OF MALTA \r\n"
              " CTY  CF                VE     05  CANADA \r\n");
    EXPECT_NE(text.find(" CTY  VE7               VE     03  CANADA \r\n"), std::string::npos);
    EXPECT_NE(text.find(" CTY  TA1               TA1    20  EUROPEAN TURKEY \r\n"), std::string::npos);
    EXPECT_EQ(text.find("VE2XYZ"), std::string::npos);
    EXPECT_EQ(text.find("VY0A"), std::string::npos);
    EXPECT_EQ(text.find("CONWAY"), std::string::npos);  // exact call signs only
    EXPECT_TRUE(text.ends_with(" CTY  PI                PA     14  NETHERLANDS \r\n"));
}

TEST(CtyFile, LowerCaseAndUnixLineEndsAreRead) {
    const CtyContents contents =
        parseCtyFile("Rotuma Island: 32: 56: OC: -12.48: -177.08: -12.0: 3D2/r:\n    3d2r,3D2X(7);\n");
    ASSERT_EQ(contents.error, "");
    ASSERT_EQ(contents.prefixes.size(), 2u);
    EXPECT_EQ(countryFileText(contents.prefixes),
              " CTY  3D2R              3D2/R  32  ROTUMA ISLAND \r\n"
              " CTY  3D2X              3D2/R  07  ROTUMA ISLAND \r\n");
}

TEST(CtyFile, MalformedEntriesAreReportedByNumber) {
    struct Case {
        const char* text;
        const char* error;
        std::size_t keptPrefixes;
    };
    const Case cases[] = {
        {"A: 1: 2: EU: 0: 0: 0: A:\n A;\nB: 1: 2: EU: 0:\n B;\n",
         "line 3 (entry 2): the header does not have its eight fields", 1},
        {"A: 1: 2: EU: 0: 0: 0: A:\n A,B\n", "line 1 (entry 1): the prefix list is not ended by ';'", 0},
        {"A: 1: 2: EU: 0: 0: 0: A:\n A,B(5;\n", "line 2 (entry 1): an override of B(5 is not closed", 1},
        {": 1: 2: EU: 0: 0: 0: A:\n A;\n", "line 1 (entry 1): the entity has no name or no main prefix", 0},
        // A zone that is no number is damage, not a blank zone.
        {"A: x: 2: EU: 0: 0: 0: A:\n A;\n", "line 1 (entry 1): a zone of A is not a number from 0 to 99", 0},
        {"A: 1: 2: EU: 0: 0: 0: A:\n A,B(123),C(9);\n", "line 2 (entry 1): an override of B(123) is not valid",
         1},
    };
    for (const Case& c : cases) {
        const CtyContents contents = parseCtyFile(c.text);
        EXPECT_EQ(contents.error, c.error) << c.text;
        EXPECT_EQ(contents.prefixes.size(), c.keptPrefixes) << c.text;
    }
}

// A file that would plant a line in the database, answer for the wrong
// entity or steer a terminal is refused as a whole, naming the line and why,
// with every control character of the message escaped.
TEST(CtyFile, CraftedFilesAreRefusedNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        // A name holding a line end and a whole record line.
        {"Monaco\r\n CTY  QQ                QQ     01  PLANTED \r\nX: 14: 27: EU: 43.73: -7.40: -1.0: 3A:\r\n"
         " 3A;\r\n",
         "line 1 (entry 1): the header field \"Monaco\\x0D\\x0A CTY  QQ                QQ     0…\" holds a "
         "control character"},
        {"Mon\x1B[2Jaco: 14: 27: EU: 43.73: -7.40: -1.0: 3A:\n 3A;\n",
         "line 1 (entry 1): the header field \"Mon\\x1B[2Jaco\" holds a control character"},
        {"Monaco: 14: 27: EU: 43.73: -7.40: -1.0: 3A\xC2\x85:\n 3A;\n",
         "line 1 (entry 1): the header field \"3A\\u0085\" holds a control character"},
        // One ';' missing: the next entity's header would become a prefix of this one.
        {"Sov Mil Order of Malta: 15: 28: EU: 41.90: -12.43: -1.0: 1A:\n    1A\n"
         "Spratly Islands: 26: 50: AS: 9.88: -114.23: -8.0: 1S:\n    9M0,BM9S;\n",
         "line 2 (entry 1): the prefix \"1A\\x0ASpratly Islands: 26: 50: AS: 9.88: -1…\" is not valid: an "
         "entity before it is not ended by ';'"},
        {"A: 1: 2: EU: 0: 0: 0: A:\n A,\n B.C,\n D;\n", "line 3 (entry 1): the prefix \"B.C\" is not valid"},
        {"A: 1: 2: EU: 0: 0: 0: A:\n A,\x1B[2J;\n", "line 2 (entry 1): the prefix \"\\x1B[2J\" is not valid"},
        {"A: 1: 2: EU: 0: 0: 0: A:\n A,(5);\n", "line 2 (entry 1): the prefix \"(5)\" has no prefix or call"},
        {"A: 1: 2: EU: 0: 0: 0: A:\n A,B=C;\n", "line 2 (entry 1): the prefix \"B=C\" is not valid"},
        {"A: 1: 2: EU: 0: 0: 0: A:\n A{E\x07U};\n", "line 2 (entry 1): an override of A{E\\x07U} is not valid"},
    };
    for (const Case& c : cases) {
        const CtyData data = readCtyDat(c.text);
        EXPECT_EQ(data.failure.reason, c.error) << c.text;
        EXPECT_EQ(data.failure.code, kCountryFileDamaged) << c.text;
        // The lookup over such a file answers nothing, not the entity before the damage.
        const CallResolution resolution = CallResolver(c.text, "").resolution("BM9S");
        EXPECT_FALSE(resolution.match) << c.text;
        EXPECT_EQ(resolution.failure.reason, c.error);
        EXPECT_EQ(resolution.failure.code, kCountryFileDamaged);
    }
}

TEST(CtyFile, EmptyTextHasNoPrefixesAndNoError) {
    const CtyContents contents = parseCtyFile(" \r\n\t");
    EXPECT_EQ(contents.error, "");
    EXPECT_TRUE(contents.prefixes.empty());
}

// A refresh writes the new cty.dat lines and keeps every line the user added.
// A database from before the mark (no marked line) has its lines from cty.dat
// told by their content, once: the new file has the mark.
TEST(CountryRefresh, KeepsTheUsersLinesAfterTheNewOnes) {
    const CtyData oldCty = readCtyDat(
        "Fiji: 32: 56: OC: -17.78: -177.92: -12.0: 3D2:\n 3D2,3D2X;\n"
        "Monaco: 14: 27: EU: 43.73: -7.40: -1.0: 3A:\n 3A;\n");
    const CtyData newCty = readCtyDat(
        "Fiji: 32: 56: OC: -17.78: -177.92: -12.0: 3D2:\n 3D2,3D2Y(7);\n"
        "Monaco: 14: 27: EU: 43.73: -7.40: -1.0: 3A:\n 3A;\n");
    const std::string oldCountry =
        " 0000 3D2               3D2    32  FIJI \n"
        " 0000 3D2X              3D2    32  FIJI \n"         // from the old cty.dat
        " 0000 3A                3A     14  MONACO\n"        // the same, trailing blank lost
        " 0000 3D2ABC            3D2    31  MY OWN FIJI \n"  // the user's
        "\n"
        " 0000 3A                3A     15  MONACO \n"         // the user's: another zone
        "      QQ                XX     07  \xC3\x84LAND \n";  // the user's, no lead
    const CountryRefresh refresh = refreshCountryText(newCty, oldCountry, oldCty);
    EXPECT_EQ(refresh.ctyLines, 3u);
    EXPECT_EQ(refresh.keptLines, 3u);
    EXPECT_EQ(refresh.text,
              " CTY  3D2               3D2    32  FIJI \n"
              " CTY  3D2Y              3D2    07  FIJI \n"
              " CTY  3A                3A     14  MONACO \n"
              " 0000 3D2ABC            3D2    31  MY OWN FIJI \n"
              " 0000 3A                3A     15  MONACO \n"
              "      QQ                XX     07  \xC3\x84LAND \n");

    // Refreshing again changes nothing: the marked lines are known as cty.dat's.
    EXPECT_EQ(refreshCountryText(newCty, refresh.text, newCty).text, refresh.text);
    // CR LF and CR files keep their line ends.
    EXPECT_TRUE(refreshCountryText(newCty, "x\r\n", oldCty)
                    .text.ends_with("FIJI \r\n CTY  3A                3A     14  MONACO \r\nx\r\n"));
    EXPECT_TRUE(refreshCountryText(newCty, "x\ry\r", oldCty).text.ends_with("\rx\ry\r"));
}

TEST(RefreshSummary, CountsTakeTheirNounsInTheSingularForOne) {
    RefreshResult one;
    one.ctyLines = 1;
    one.keptLines = 1;
    EXPECT_EQ(refreshSummary(one),
              "The database now holds the 1 prefix of the new cty.dat and the 1 line you had added.");
    RefreshResult many;
    many.ctyLines = 2350;
    EXPECT_EQ(refreshSummary(many),
              "The database now holds the 2350 prefixes of the new cty.dat and the 0 lines you had "
              "added.");
}

// In a database with marks, a line without the mark is the user's whatever it
// holds: one equal to a line of the old cty.dat stays when the new one lacks it.
TEST(CountryRefresh, InAMarkedDatabaseEveryUnmarkedLineIsTheUsers) {
    const CtyData oldCty = readCtyDat("Monaco: 14: 27: EU: 43.73: -7.40: -1.0: 3A:\n 3A;\n");
    const CtyData newCty = readCtyDat("Fiji: 32: 56: OC: -17.78: -177.92: -12.0: 3D2:\n 3D2;\n");
    const CountryRefresh refresh = refreshCountryText(newCty,
                                                      " CTY  3A                3A     14  MONACO \r\n"
                                                      " 0000 3A                3A     14  MONACO \r\n"
                                                      "      3A                3A     14  MONACO\r\n",
                                                      oldCty);
    EXPECT_EQ(refresh.keptLines, 2u);
    EXPECT_EQ(refresh.text,
              " CTY  3D2               3D2    32  FIJI \r\n"
              " 0000 3A                3A     14  MONACO \r\n"
              "      3A                3A     14  MONACO\r\n");
}

class RefreshFolder : public ::testing::Test {
protected:
    std::string path(const char* name) const { return temp_.path(name); }
    void write(const char* name, const std::string& bytes) const { temp_.write(name, bytes); }
    std::string read(const char* name) const { return temp_.read(name); }
    test::TempFolder temp_;
};

constexpr const char* kNewCty = "Monaco: 14: 27: EU: 43.73: -7.40: -1.0: 3A:\r\n 3A,3A0(15);\r\n";

TEST_F(RefreshFolder, ReplacesBothFilesAndKeepsTheUsersLinesInTheirEncoding) {
    write("cty.dat", "Monaco: 14: 27: EU: 43.73: -7.40: -1.0: 3A:\r\n 3A;\r\n");
    write("country.txt",
          " 0000 3A                3A     14  MONACO \r\n"
          " 0000 3A9               3A     14  M\xD6NCHENGLADBACH \r\n");  // Windows-1252
    write("new.dat", kNewCty);
    const RefreshResult result =
        refreshCountryFiles(path("new.dat"), path("country.txt"), path("cty.dat"));
    ASSERT_EQ(result.failure.code, 0) << result.failure.reason;
    EXPECT_EQ(result.ctyLines, 2u);
    EXPECT_EQ(result.keptLines, 1u);
    EXPECT_EQ(read("country.txt"),
              " CTY  3A                3A     14  MONACO \r\n"
              " CTY  3A0               3A     15  MONACO \r\n"
              " 0000 3A9               3A     14  M\xD6NCHENGLADBACH \r\n");
    EXPECT_EQ(read("cty.dat"), kNewCty);
    EXPECT_FALSE(std::filesystem::exists(path("country.txt.new")));
}

TEST_F(RefreshFolder, AWindows1252FileWhoseLinesWouldReadAsOtherTextBecomesUtf8) {
    write("cty.dat", "Monaco: 14: 27: EU: 43.73: -7.40: -1.0: 3A:\r\n 3A;\r\n");
    // Only the replaced line makes the file Windows-1252; the user's "Ã©" is C3 A9,
    // which alone would read back as UTF-8 "é".
    write("country.txt",
          " CTY  3A                3A     14  M\xD6NACO \r\n"
          " 0000 3A9               3A     14  \xC3\xA9TOILE \r\n");
    write("new.dat", kNewCty);
    const RefreshResult result =
        refreshCountryFiles(path("new.dat"), path("country.txt"), path("cty.dat"));
    ASSERT_EQ(result.failure.code, 0) << result.failure.reason;
    EXPECT_EQ(read("country.txt"),
              " CTY  3A                3A     14  MONACO \r\n"
              " CTY  3A0               3A     15  MONACO \r\n"
              " 0000 3A9               3A     14  \xC3\x83\xC2\xA9TOILE \r\n");
}

TEST_F(RefreshFolder, FailuresLeaveTheFilesAsTheyWere) {
    write("cty.dat", "old");
    write("country.txt", "old lines\r\n");
    write("bad.dat", "Monaco: 14: 27: EU: 43.73: -7.40: -1.0: 3A:\r\n 3A");
    RefreshResult result = refreshCountryFiles(path("bad.dat"), path("country.txt"), path("cty.dat"));
    EXPECT_EQ(result.failure.code, 13);
    EXPECT_NE(result.failure.reason.find("line 1 (entry 1): the prefix list is not ended by ';'"),
              std::string::npos);
    // A crafted file changes nothing.
    write("bad.dat", "Monaco\r\n CTY  QQ                QQ     01  PLANTED \r\nX: 14: 27: EU: 43.73: -7.40: "
                     "-1.0: 3A:\r\n 3A;\r\n");
    result = refreshCountryFiles(path("bad.dat"), path("country.txt"), path("cty.dat"));
    EXPECT_EQ(result.failure.code, 13);
    EXPECT_NE(result.failure.reason.find("line 1 (entry 1): the header field \"Monaco\\x0D\\x0A"),
              std::string::npos);
    EXPECT_EQ(read("country.txt"), "old lines\r\n");
    result = refreshCountryFiles(path("missing.dat"), path("country.txt"), path("cty.dat"));
    EXPECT_EQ(result.failure.code, 53);
    EXPECT_EQ(result.failure.reason,
              path("missing.dat") + ": cannot be read: No such file or directory (error 53)");

    // The file written beside country.txt cannot be made: the disk is full.
    write("new.dat", kNewCty);
    refuseNewFilesForTesting(ENOSPC);
    result = refreshCountryFiles(path("new.dat"), path("country.txt"), path("cty.dat"));
    refuseNewFilesForTesting(0);
    EXPECT_EQ(result.failure.code, kDiskFull);
    EXPECT_NE(
        result.failure.reason.find("country.txt: cannot be written: No space left on device (error 61)"),
        std::string::npos);
    EXPECT_EQ(read("country.txt"), "old lines\r\n");
    EXPECT_EQ(read("cty.dat"), "old");
}

}  // namespace
}  // namespace tarvelo
