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

TEST(TextWithLineEnds, AppliedTwiceChangesNothing) {
    // What the window saves is read back the same at the next opening.
    for (const std::string file : {"abc", "one\ntwo\n", "a\rb\r\nc", "\r\n\r\n"}) {
        const std::string once = textWithLineEnds(file);
        EXPECT_EQ(textWithLineEnds(once), once) << file;
    }
}

struct EncodeCase {
    const char* name;
    Encoding existing;
    std::string text;  // UTF-8
    std::string bytes;
    Encoding written;
};

class EncodeNotes : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeNotes, ChoosesEncodingAndBytes) {
    const EncodeCase& c = GetParam();
    const EncodedNotes notes = encodeNotes(c.text, c.existing);
    EXPECT_EQ(notes.bytes, c.bytes);
    EXPECT_EQ(notes.encoding, c.written);
    // Whatever was chosen, the file reads back as the very same text.
    EXPECT_EQ(decodeToUtf8(notes.bytes), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EncodeNotes,
    ::testing::Values(
        EncodeCase{"Utf8FileStaysUtf8", Encoding::Utf8, "caf\xC3\xA9\r\n", "caf\xC3\xA9\r\n",
                   Encoding::Utf8},
        EncodeCase{"Utf8Emoji", Encoding::Utf8, "\xF0\x9F\x98\x80 \xD0\x9F", "\xF0\x9F\x98\x80 \xD0\x9F",
                   Encoding::Utf8},
        EncodeCase{"Windows1252FileKeptWhenTextFits", Encoding::Windows1252,
                   "caf\xC3\xA9 \xE2\x82\xAC\r\n", "caf\xE9 \x80\r\n", Encoding::Windows1252},
        EncodeCase{"AsciiInWindows1252File", Encoding::Windows1252, "abc", "abc", Encoding::Windows1252},
        EncodeCase{"CyrillicDoesNotFitWindows1252", Encoding::Windows1252,
                   "caf\xC3\xA9 \xD0\x9F\xD1\x80\xD0\xB8", "caf\xC3\xA9 \xD0\x9F\xD1\x80\xD0\xB8",
                   Encoding::Utf8},
        // "Ã©" in Windows-1252 is C3 A9, which would read back as UTF-8 "é".
        EncodeCase{"Windows1252BytesThatLookLikeUtf8", Encoding::Windows1252, "\xC3\x83\xC2\xA9",
                   "\xC3\x83\xC2\xA9", Encoding::Utf8}),
    [](const auto& info) { return std::string(info.param.name); });

// The other window's text stays whole and ends its last line; the separator
// and this window's text follow in the other text's line-end style.
TEST(MergedNotes, TheOtherTextFirstThenADatedLineThenThisWindows) {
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

TEST(EncodeNotes, EmptyText) {
    EXPECT_EQ(encodeNotes("", Encoding::Windows1252).bytes, "");
    EXPECT_EQ(encodeNotes("", Encoding::Utf8).bytes, "");
}

}  // namespace
}  // namespace tarvelo
