// The lines "&Print" sends to the printer.
#include "main/PrintLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvelo {
namespace {

const std::string kHeader = "PREFIX COUNTRY                               CONTINENT CQ-ZONE ITU-ZONE";
const std::string kRule(71, '-');

TEST(PrintLines, HeaderRuleAndTheLinesOfTheText) {
    ASSERT_EQ(kHeader.size(), 71u);
    struct Case {
        const char* text;
        std::vector<std::string> lines;  // after the header and the rule
    };
    const Case cases[] = {
        {"", {}},                    // an empty window still prints both
        {"PA  14\r\n", {"PA  14"}},  // the last line end starts no line
        {"PA  14\r\nDL  14\r\n", {"PA  14", "DL  14"}},
        {"PA  14\r\nDL", {"PA  14", "DL"}},  // a cut result ends inside a line
        {"\r\n", {""}},
        {"A\r\n\r\nB\r\n", {"A", "", "B"}},
        {"A\rB\nC\r\n", {"A\rB\nC"}},  // only CR LF starts a line
        {"ÅLAND ISLANDS\r\n", {"ÅLAND ISLANDS"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected{kHeader, kRule};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(printLines(c.text), expected) << c.text;
    }
}

}  // namespace
}  // namespace tarvelo
