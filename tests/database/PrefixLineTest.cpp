// Record lines as the add-prefix dialog and the conversion tool build them.
#include <gtest/gtest.h>

#include <string>

#include "database/PrefixLine.h"

namespace tarvelo {
namespace {

TEST(PrefixLine, FixedColumnsUpperCaseAndPadding) {
    struct Case {
        const char* prefix;
        const char* dxcc;
        const char* cq;
        const char* country;
        const char* line;
    };
    const Case cases[] = {
        {"PA", "PA", "14", "NETHERLANDS", " 0000 PA                PA     14  NETHERLANDS "},
        {"pa", "      ", "14", "Netherlands", " 0000 PA                       14  NETHERLANDS "},
        {"DL", "DL", "5", "", " 0000 DL                DL     5    "},
        {"X", "", "", "", " 0000 X                             "},
        // Longer values stay whole and shift what follows.
        {"ABCDEFGHIJKLMNOPQRS", "ABCDEFG", "140", "Z", " 0000 ABCDEFGHIJKLMNOPQRS ABCDEFG 140  Z "},
        // Widths count characters, not bytes; upper case keeps the length.
        {"öz", "ß", "01", "Åland", " 0000 ÖZ                ß      01  ÅLAND "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(buildPrefixLine(c.prefix, c.dxcc, c.cq, c.country), c.line) << c.prefix;
    }
    EXPECT_EQ(charCount(buildPrefixLine("PA", "PA", "14", "NETHERLANDS")), 47u);
}

}  // namespace
}  // namespace tarvelo
