/*
 * Tests two text helpers. textWithLineEnds keeps every line end as it is and gives an unended last
 * line the style of the first end it finds. mergedNotes puts another window's saved text first,
 * then a dated separator line, then this window's text, all in the other text's style.
 */
#include "accessories/NotesText.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

struct LineEndCase {
    const char* name;
    std::string file;
    std::string shown;
};

class TextWithLineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(TextWithLineEnds, EveryLineKeepsItsEndAndTheLastGetsOne) {
    EXPECT_EQ(textWithLineEnds(GetParam().file), GetParam().shown);
}

// In "one\ntwo\r\nthree" the first end is LF, so "three" gets LF. With no end at all, as in "abc",
// CR LF is used. In "a\r\r\nb" the first end is a lone CR.
INSTANTIATE_TEST_SUITE_P(
    Files, TextWithLineEnds,
    ::testing::Values(
        LineEndCase{"Empty", "", ""}, LineEndCase{"NoLineEnd", "abc", "abc\r\n"},
        LineEndCase{"CrLf", "abc\r\n", "abc\r\n"},
        LineEndCase{"TwoLinesLastWithout", "abc\r\ndef", "abc\r\ndef\r\n"},
        LineEndCase{"LoneCr", "abc\rdef\r", "abc\rdef\r"},
        LineEndCase{"LoneLf", "one\ntwo\n", "one\ntwo\n"},
        LineEndCase{"LastLineGetsTheFirstEndsStyle", "one\ntwo\r\nthree", "one\ntwo\r\nthree\n"},
        LineEndCase{"OnlyLf", "\n", "\n"},
        LineEndCase{"EmptyLinesKept", "a\r\n\r\n\r\nb\r\n", "a\r\n\r\n\r\nb\r\n"},
        LineEndCase{"OnlyCrLf", "\r\n", "\r\n"}, LineEndCase{"CrBeforeCrLf", "a\r\r\nb", "a\r\r\nb\r"},
        LineEndCase{"NulBytesKept", std::string("a\0b\r\n", 5), std::string("a\0b\r\n", 5)}),
    [](const auto& info) { return std::string(info.param.name); });

// Once every line is ended, a second pass finds nothing to add.
TEST(TextWithLineEnds, AppliedTwiceChangesNothing) {
    // What the window saves is read back the same at the next opening.
    for (const std::string file : {"abc", "one\ntwo\n", "a\rb\r\nc", "\r\n\r\n"}) {
        const std::string once = textWithLineEnds(file);
        EXPECT_EQ(textWithLineEnds(once), once) << file;
    }
}

// The other window's text stays whole and ends its last line; the separator
// and this window's text follow in the other text's line-end style.
TEST(MergedNotes, TheOtherTextFirstThenADatedLineThenThisWindows) {
    // In the third case the other text is empty, so the separator takes the end found in this
    // window's text, a lone CR.
    const struct {
        const char* theirs;
        const char* mine;
        const char* merged;
    } cases[] = {
        {"a\r\nb", "c", "a\r\nb\r\n----- Notes of another Note It window, saved WHEN -----\r\nc"},
        {"a\n", "c\r\n", "a\n----- Notes of another Note It window, saved WHEN -----\nc\r\n"},
        {"", "c\rd", "----- Notes of another Note It window, saved WHEN -----\rc\rd"},
    };
    for (const auto& c : cases) EXPECT_EQ(mergedNotes(c.theirs, c.mine, "WHEN"), c.merged) << c.theirs;
}

}  // namespace
}  // namespace tarvelo
