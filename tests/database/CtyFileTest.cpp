// The country-file conversion that makes the shipped database.
#include <gtest/gtest.h>

#include <string>

#include "tools/cty2country/CtyFile.h"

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

// Every prefix appears in file order, while "=" exact call signs give no record, so Conway Reef,
// whose list holds only exact call signs, adds none.
TEST(CtyFile, OneRecordPerPrefixWithItsEntityZoneAndName) {
    const CtyContents contents = parseCtyFile(kCty);
    ASSERT_EQ(contents.error, "");
    std::vector<std::string> prefixes;
    for (const auto& p : contents.prefixes) prefixes.push_back(p.prefix);
    EXPECT_EQ(prefixes, (std::vector<std::string>{"1A", "CF", "CG", "VA1", "VE7", "TA1", "PA",
                                                   "PB", "PD", "PE", "PF", "PG", "PH", "PI"}));

    // Index 2 is CG: its "(4)" sets the CQ zone and the "[9]" beside it does not.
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

// The first two lines are compared whole, which fixes the layout: prefix and DXCC padded to their
// columns, a two-digit zone, the country upper-cased with one trailing blank, and CR LF after each
// line.
TEST(CtyFile, RecordLinesHaveTheDatabaseColumns) {
    const std::string text = countryFileText(parseCtyFile(kCty).prefixes);
    // The inner find ends the first line; starting two bytes past it, the outer find ends the
    // second, and the last +2 keeps that CR LF in the cut.
    const std::string firstTwo = text.substr(0, text.find("\r\n", text.find("\r\n") + 2) + 2);
    EXPECT_EQ(firstTwo,
              " 0000 1A                1A     15  SOV MIL ORDER OF MALTA \r\n"
              " 0000 CF                VE     05  CANADA \r\n");
    EXPECT_NE(text.find(" 0000 VE7               VE     03  CANADA \r\n"), std::string::npos);
    EXPECT_NE(text.find(" 0000 TA1               TA1    20  EUROPEAN TURKEY \r\n"), std::string::npos);
    EXPECT_EQ(text.find("VE2XYZ"), std::string::npos);
    EXPECT_EQ(text.find("VY0A"), std::string::npos);
    EXPECT_EQ(text.find("CONWAY"), std::string::npos);  // exact call signs only
    EXPECT_TRUE(text.ends_with(" 0000 PI                PA     14  NETHERLANDS \r\n"));
}

// Both 3d2r and 3D2/r are upper-cased, LF input is read yet the output lines end in CR LF, and the
// (7) of 3D2X gives zone 07.
TEST(CtyFile, LowerCaseAndUnixLineEndsAreRead) {
    const CtyContents contents =
        parseCtyFile("Rotuma Island: 32: 56: OC: -12.48: -177.08: -12.0: 3D2/r:\n    3d2r,3D2X(7);\n");
    ASSERT_EQ(contents.error, "");
    ASSERT_EQ(contents.prefixes.size(), 2u);
    EXPECT_EQ(countryFileText(contents.prefixes),
              " 0000 3D2R              3D2/R  32  ROTUMA ISLAND \r\n"
              " 0000 3D2X              3D2/R  07  ROTUMA ISLAND \r\n");
}

// Errors count entries from 1, and keptPrefixes shows what parsing kept before it stopped: the A
// of entry 1 in the first case, A but not B(5 in the third, and nothing from a list without ';'.
TEST(CtyFile, MalformedEntriesAreReportedByNumber) {
    struct Case {
        const char* text;
        const char* error;
        std::size_t keptPrefixes;
    };
    const Case cases[] = {
        {"A: 1: 2: EU: 0: 0: 0: A:\n A;\nB: 1: 2: EU: 0:\n B;\n",
         "entry 2: the header does not have its eight fields", 1},
        {"A: 1: 2: EU: 0: 0: 0: A:\n A,B\n", "entry 1: the prefix list is not ended by ';'", 0},
        {"A: 1: 2: EU: 0: 0: 0: A:\n A,B(5;\n", "entry 1: an override of B(5 is not closed", 1},
        {": 1: 2: EU: 0: 0: 0: A:\n A;\n", "entry 1: the entity has no name or no main prefix", 0},
    };
    for (const Case& c : cases) {
        const CtyContents contents = parseCtyFile(c.text);
        EXPECT_EQ(contents.error, c.error) << c.text;
        EXPECT_EQ(contents.prefixes.size(), c.keptPrefixes) << c.text;
    }
}

// The entity's "x" and the three-digit B(123) both give two blanks, while C(9) is padded to 09.
TEST(CtyFile, ZonesThatAreNotNumbersGiveBlanks) {
    const CtyContents contents = parseCtyFile("A: x: 2: EU: 0: 0: 0: A:\n A,B(123),C(9);\n");
    ASSERT_EQ(contents.error, "");
    ASSERT_EQ(contents.prefixes.size(), 3u);
    EXPECT_EQ(contents.prefixes[0].cqZone, "  ");
    EXPECT_EQ(contents.prefixes[1].cqZone, "  ");
    EXPECT_EQ(contents.prefixes[2].cqZone, "09");
}

// Blanks, a tab and a line end alone make no entry, so there are neither prefixes nor an error.
TEST(CtyFile, EmptyTextHasNoPrefixesAndNoError) {
    const CtyContents contents = parseCtyFile(" \r\n\t");
    EXPECT_EQ(contents.error, "");
    EXPECT_TRUE(contents.prefixes.empty());
}

}  // namespace
}  // namespace tarvelo
