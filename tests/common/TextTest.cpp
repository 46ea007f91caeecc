/*
 * Tests the text helpers from common/Text.h: UTF-8 checking and encoding detection, Windows-1252
 * decoding and encoding, code point conversion, slicing by character, one-to-one upper casing,
 * line splitting, line-ending styles, the TextStream reader of lines and comma-separated fields,
 * the choice of file encoding and blank trimming. Most groups are value-parameterised suites whose
 * cases are a small struct of input and expected output, so adding a case means adding one entry
 * to a Values list. The cases fix the edge behaviour callers rely on: one encoding is chosen for a
 * whole text, counts are in characters rather than bytes, and CR, LF or CRLF each end one line.
 */
#include "common/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using Strings = std::vector<std::string>;

// One byte string and whether strict UTF-8 checking must accept it. The same flag also predicts
// what detectEncoding returns.
struct Utf8Case {
    std::string bytes;
    bool valid;
};

class Utf8Validity : public ::testing::TestWithParam<Utf8Case> {};

// Both functions are checked against one flag, so they must agree on every case: any accepted text
// is detected as UTF-8, and any rejected one falls back to Windows-1252.
TEST_P(Utf8Validity, IsStrict) {
    EXPECT_EQ(isValidUtf8(GetParam().bytes), GetParam().valid);
    EXPECT_EQ(detectEncoding(GetParam().bytes),
              GetParam().valid ? Encoding::Utf8 : Encoding::Windows1252);
}

// Valid cases include the empty string, a leading byte order mark and an embedded NUL. Invalid
// ones cover overlong forms, surrogates, values above U+10FFFF, lead bytes that never start a
// sequence, stray continuation bytes, and sequences cut short at the end or by an ASCII byte.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Validity,
                         ::testing::Values(Utf8Case{"", true}, Utf8Case{"JO20AW", true},
                                           Utf8Case{"caf\xC3\xA9", true}, Utf8Case{"\xE2\x82\xAC", true},
                                           Utf8Case{"\xF0\x9F\x93\xA1", true},
                                           Utf8Case{"\xF4\x8F\xBF\xBF", true},
                                           Utf8Case{"\xEF\xBB\xBF"
                                                    "a",
                                                    true},
                                           Utf8Case{std::string("a\0b", 3), true},
                                           Utf8Case{"caf\xE9", false},           // Windows-1252 e acute
                                           Utf8Case{"\xC0\xAF", false},          // overlong '/'
                                           Utf8Case{"\xC1\xBF", false},          // overlong
                                           Utf8Case{"\xE0\x80\xAF", false},      // overlong, three bytes
                                           Utf8Case{"\xF0\x80\x80\xAF", false},  // overlong, four bytes
                                           Utf8Case{"\xED\xA0\x80", false},      // surrogate U+D800
                                           Utf8Case{"\xED\xBF\xBF", false},      // surrogate U+DFFF
                                           Utf8Case{"\xF4\x90\x80\x80", false},  // above U+10FFFF
                                           Utf8Case{"\xF5\x80\x80\x80", false}, Utf8Case{"\xFF", false},
                                           Utf8Case{"\x80", false},      // lone continuation byte
                                           Utf8Case{"\xE2\x82", false},  // cut short at the end
                                           Utf8Case{"\xE2\x82"
                                                    "A",
                                                    false},  // cut short before ASCII
                                           Utf8Case{"\xC3\xA9\xC3", false}));

// Windows-1252 decoding has an answer for every byte: all 256 byte values, NUL included, each give
// one character, and encoding the result gives back the input byte for byte.
TEST(Windows1252, EveryByteDecodesAndEncodesBackToItself) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = decodeToUtf8(all, Encoding::Windows1252);
    ASSERT_TRUE(isValidUtf8(utf8));
    // A count of exactly 256 shows that no byte was merged, dropped or expanded into several
    // characters.
    EXPECT_EQ(charCount(utf8), 256u);
    EXPECT_EQ(encodeFromUtf8(utf8, Encoding::Windows1252), all);
}

// 0x80 becomes the euro sign and 0x8A and 0x9F become letters above U+00FF. 0xA0 to 0xFF map to
// the code point of the same value.
TEST(Windows1252, DecodesTheCodePage) {
    const std::u32string text =
        toU32(decodeToUtf8("\x80\x81\x8A\x9F\xA0\xE9\xFF", Encoding::Windows1252));
    EXPECT_EQ(text, (std::u32string{0x20AC, 0x81, 0x160, 0x178, 0xA0, 0xE9, 0xFF}));
    // The five bytes the code page leaves open stay distinct.
    EXPECT_EQ(toU32(decodeToUtf8("\x81\x8D\x8F\x90\x9D", Encoding::Windows1252)),
              (std::u32string{0x81, 0x8D, 0x8F, 0x90, 0x9D}));
}

// Encoding to Windows-1252 returns nullopt, not a substitute byte, when a character has no byte or
// the input is not valid UTF-8. U+0080 is refused because byte 0x80 decodes to the euro sign.
// Encoding to UTF-8 only checks the input and returns it unchanged.
TEST(Windows1252, RefusesCharactersItCannotHold) {
    EXPECT_EQ(encodeFromUtf8("\xE2\x82\xAC 5", Encoding::Windows1252), std::string("\x80 5"));
    EXPECT_EQ(encodeFromUtf8("\xC4\x80", Encoding::Windows1252), std::nullopt);  // U+0100
    EXPECT_EQ(encodeFromUtf8("\xC2\x80", Encoding::Windows1252), std::nullopt);  // U+0080
    EXPECT_EQ(encodeFromUtf8("\xF0\x9F\x93\xA1", Encoding::Windows1252), std::nullopt);
    EXPECT_EQ(encodeFromUtf8("caf\xE9", Encoding::Windows1252), std::nullopt);  // not UTF-8
    EXPECT_EQ(encodeFromUtf8("caf\xE9", Encoding::Utf8), std::nullopt);
    EXPECT_EQ(encodeFromUtf8("\xF0\x9F\x93\xA1", Encoding::Utf8), std::string("\xF0\x9F\x93\xA1"));
}

// With no encoding given, decodeToUtf8 makes one choice for the whole input and strips a byte
// order mark only at the very start.
TEST(Decode, ChoosesTheEncodingFromTheWholeText) {
    // E9 alone is not valid UTF-8, so the text is read as Windows-1252 and E9 becomes C3 A9.
    EXPECT_EQ(decodeToUtf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(decodeToUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
    // One invalid byte anywhere makes the whole text Windows-1252.
    EXPECT_EQ(decodeToUtf8("\xC3\xA9\xE9"), "\xC3\x83\xC2\xA9\xC3\xA9");
    // The three mark bytes go at the start. As the next case shows, the same bytes inside the text
    // stay as they are.
    EXPECT_EQ(decodeToUtf8("\xEF\xBB\xBFJO20"), "JO20");
    EXPECT_EQ(decodeToUtf8("J\xEF\xBB\xBFO"), "J\xEF\xBB\xBFO");  // only at the start
    // Invalid bytes decoded as UTF-8 on request become replacement characters.
    EXPECT_EQ(decodeToUtf8("a\xFF", Encoding::Utf8), "a\xEF\xBF\xBD");
}

// textToUtf8 detects the encoding like decodeToUtf8 but keeps a leading byte order mark in its
// result.
TEST(Decode, ATextKeepsItsByteOrderMark) {
    EXPECT_EQ(textToUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(textToUtf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(textToUtf8("\xEF\xBB\xBFJO20"), "\xEF\xBB\xBFJO20");
    // The five bytes j, o, E9, 2, 0 are read as Windows-1252, so the result has five characters
    // although it is six bytes long.
    EXPECT_EQ(charCount(textToUtf8("jo\xE9"
                                   "20")),
              5u);
}

// toU32 and toUtf8 undo each other on valid text. Bad input in either direction becomes U+FFFD
// instead of causing a failure.
TEST(CodePoints, ConvertBothWays) {
    const std::string text =
        "Gr\xC3\xBC\xC3\x9F"
        "e \xE2\x82\xAC\xF0\x9F\x93\xA1";
    const std::u32string cps = toU32(text);
    EXPECT_EQ(cps, (std::u32string{U'G', U'r', 0xFC, 0xDF, U'e', U' ', 0x20AC, 0x1F4E1}));
    EXPECT_EQ(toUtf8(cps), text);
    // Eight code points from fifteen bytes: G, r, e and the space take one byte each, ü and ß two
    // each, the euro sign three and the last character four.
    EXPECT_EQ(charCount(text), 8u);
    EXPECT_EQ(charCount(""), 0u);
    // Code points no UTF-8 text may hold come out as replacement characters.
    EXPECT_EQ(toUtf8(std::u32string{0xD800, 0x110000, U'a'}),
              "\xEF\xBF\xBD\xEF\xBF\xBD"
              "a");
    // A lead byte with nothing after it at the end becomes one U+FFFD, and the 'a' before it is
    // kept.
    EXPECT_EQ(toU32("a\xC3"), (std::u32string{U'a', 0xFFFD}));
}

// start and count are in characters. count may reach past the end or be npos.
struct MidCase {
    std::size_t start;
    std::size_t count;
    std::string expected;
};

class MidChars : public ::testing::TestWithParam<MidCase> {};

// Six characters in ten bytes, so a start or count taken as a byte offset would split ü, ß or the
// euro sign.
TEST_P(MidChars, CountsCharactersNotBytes) {
    const std::string text =
        "Gr\xC3\xBC\xC3\x9F"
        "e\xE2\x82\xAC";  // "Grüße€"
    EXPECT_EQ(midChars(text, GetParam().start, GetParam().count), GetParam().expected);
}

// A start at or past the sixth character gives an empty string, not an error, and a count past the
// end stops at the end: {3, 100} gives ß, e and the euro sign, six bytes in all.
INSTANTIATE_TEST_SUITE_P(Cases, MidChars,
                         ::testing::Values(MidCase{0, 2, "Gr"}, MidCase{1, 3, "r\xC3\xBC\xC3\x9F"},
                                           MidCase{3, 100,
                                                   "\xC3\x9F"
                                                   "e\xE2\x82\xAC"},
                                           MidCase{5, 1, "\xE2\x82\xAC"}, MidCase{6, 1, ""},
                                           MidCase{60, 5, ""}, MidCase{2, 0, ""},
                                           MidCase{0, std::string::npos,
                                                   "Gr\xC3\xBC\xC3\x9F"
                                                   "e\xE2\x82\xAC"}));

// A code point and the single code point upperChar must give for it.
struct UpperCase {
    char32_t in;
    char32_t out;
};

class UpperChar : public ::testing::TestWithParam<UpperCase> {};

TEST_P(UpperChar, MapsOneCharacterToOne) { EXPECT_EQ(upperChar(GetParam().in), GetParam().out); }

INSTANTIATE_TEST_SUITE_P(
    Cases, UpperChar,
    ::testing::Values(
        UpperCase{U'a', U'A'}, UpperCase{U'z', U'Z'}, UpperCase{U'A', U'A'}, UpperCase{U'0', U'0'},
        UpperCase{U'{', U'{'}, UpperCase{U'`', U'`'}, UpperCase{0xE9, 0xC9},  // é
        UpperCase{0xFE, 0xDE}, UpperCase{0xFF, 0x178},                        // þ, ÿ
        UpperCase{0xDF, 0xDF},                                                // ß stays
        UpperCase{0xF7, 0xF7}, UpperCase{0xD7, 0xD7},                         // ÷ ×
        UpperCase{0xB5, 0x39C},                                               // micro sign
        UpperCase{0x101, 0x100}, UpperCase{0x100, 0x100}, UpperCase{0x131, U'I'},
        UpperCase{0x13A, 0x139}, UpperCase{0x142, 0x141}, UpperCase{0x149, 0x149},  // ŉ stays
        UpperCase{0x17E, 0x17D}, UpperCase{0x17F, U'S'}, UpperCase{0x1C6, 0x1C4},
        UpperCase{0x3B1, 0x391}, UpperCase{0x3C2, 0x3A3}, UpperCase{0x3C9, 0x3A9},
        UpperCase{0x3AC, 0x386}, UpperCase{0x390, 0x390},  // ΐ stays
        UpperCase{0x430, 0x410}, UpperCase{0x44F, 0x42F}, UpperCase{0x451, 0x401},
        UpperCase{0x45F, 0x40F}, UpperCase{0x491, 0x490}, UpperCase{0x4CF, 0x4C0},
        UpperCase{0x561, 0x531}, UpperCase{0x1E01, 0x1E00}, UpperCase{0xFF41, 0xFF21},
        UpperCase{0x10428, 0x10400}, UpperCase{0x1F4E1, 0x1F4E1}, UpperCase{0x10FFFF, 0x10FFFF}));

// Each character maps to exactly one character, so the character count never changes even where
// the byte count does.
TEST(ToUpper, KeepsTheLength) {
    EXPECT_EQ(toUpperUtf8("jo20aw"), "JO20AW");
    EXPECT_EQ(toUpperUtf8("stra\xC3\x9F"
                          "e"),
              "STRA\xC3\x9F"
              "E");
    EXPECT_EQ(toUpperUtf8("\xC3\xBF"), "\xC5\xB8");                                  // ÿ -> Ÿ
    EXPECT_EQ(toUpperUtf8("\xD0\xBC\xD0\xB8\xD1\x80"), "\xD0\x9C\xD0\x98\xD0\xA0");  // мир
    // A character whose upper case needs fewer bytes still counts as one.
    const std::string dotless = "\xC4\xB1x";
    EXPECT_EQ(toUpperUtf8(dotless), "IX");
    EXPECT_EQ(charCount(toUpperUtf8(dotless)), charCount(dotless));
    // Bytes that are not UTF-8 are kept, so nothing is lost.
    EXPECT_EQ(toUpperUtf8("a\xFF"
                          "b"),
              "A\xFF"
              "B");
    // The code point version keeps the same rule: ß has no single upper form, so it is kept.
    EXPECT_EQ(toUpper(U"a\u00DFz"), U"A\u00DFZ");
}

// Lines: the same cases serve the line reader and splitLines.
struct LinesCase {
    // The lines this text must split into, without their line ends.
    std::string text;
    Strings lines;
};

class Lines : public ::testing::TestWithParam<LinesCase> {};

// splitLines and line-by-line TextStream reading must give the same lines. After the last line the
// stream reports its end, and any further read returns nullopt.
TEST_P(Lines, EndAtCrLfCrOrLf) {
    const LinesCase& c = GetParam();
    EXPECT_EQ(splitLines(c.text), c.lines);

    TextStream stream(c.text);
    Strings read;
    while (auto line = stream.readLine()) read.push_back(*line);
    EXPECT_EQ(read, c.lines);
    EXPECT_TRUE(stream.atEnd());
    EXPECT_EQ(stream.readLine(), std::nullopt);
}

// A final line end adds no empty line, so "\n" is one empty line and "" is none. CR followed by LF
// is one line end, but LF followed by CR is two, and CR CR LF leaves an empty line in between.
INSTANTIATE_TEST_SUITE_P(
    Cases, Lines,
    ::testing::Values(LinesCase{"", {}}, LinesCase{"abc", {"abc"}}, LinesCase{"a\r\n", {"a"}},
                      LinesCase{"a\r\nb", {"a", "b"}}, LinesCase{"a\rb\r", {"a", "b"}},
                      LinesCase{"a\nb\r\nc", {"a", "b", "c"}}, LinesCase{"\n", {""}},
                      LinesCase{"\r\n\r\n", {"", ""}}, LinesCase{"\r", {""}},
                      LinesCase{"a\r\r\nb", {"a", "", "b"}}, LinesCase{"a\n\r", {"a", ""}},
                      LinesCase{"x\r\n\n", {"x", ""}}, LinesCase{"a\n\nb", {"a", "", "b"}}));

// The word-at-a-time search against a plain byte loop: every start and length,
// line ends at every place of a word, and bytes that differ from CR or LF by
// one bit or by the top bit alone (0x8D, 0x8A, 0x0C, 0x0B).
TEST(FindLineEnd, FindsTheFirstCrOrLfFromEveryStart) {
    const char bytes[] = {'A', '\r', 'x', '\x8D', '\n', '\x8A', '\x0C', '\x0B', '\t', '\xFF', '\0', ' '};
    // A fixed seed, so a failing round repeats exactly on the next run.
    std::uint64_t state = 12345;
    for (int round = 0; round < 300; ++round) {
        std::string text;
        // Lengths cycle from 0 to 39, so both texts shorter than one word and texts spanning
        // several words are searched.
        const std::size_t length = round % 40;
        for (std::size_t i = 0; i < length; ++i) {
            // A 64-bit linear congruential step. Unsigned overflow wraps modulo 2^64, and the
            // generator depends on that.
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            // Mostly plain bytes, so that a match often lies several words ahead.
            const auto pick = static_cast<std::size_t>(state >> 59);
            text.push_back(pick < std::size(bytes) && (state >> 40) % 4 == 0 ? bytes[pick]
                                                                             : 'a' + pick % 26);
        }
        const char* const end = text.data() + text.size();
        // from runs up to end itself, so the empty range, where the answer must be end, is checked
        // too.
        for (const char* from = text.data(); from <= end; ++from) {
            // The reference answer is the first CR or LF, or end when there is none.
            const char* plain = from;
            while (plain < end && *plain != '\r' && *plain != '\n') ++plain;
            ASSERT_EQ(findLineEnd(from, end), plain)
                << "round " << round << " start " << from - text.data();
        }
    }
}

// The first and last line-end styles are nullopt when the text has no line end. withLineEnding
// rewrites every line end to the given style and adds none where the text has none at its end.
TEST(LineEndings, FirstAndLastStyleAndWritingInAStyle) {
    struct Case {
        const char* text;
        std::optional<LineEnding> first;
        std::optional<LineEnding> last;
    };
    const Case cases[] = {
        {"", std::nullopt, std::nullopt},
        {"a", std::nullopt, std::nullopt},
        {"a\r\nb\n", LineEnding::CrLf, LineEnding::Lf},
        {"a\nb\r", LineEnding::Lf, LineEnding::Cr},
        {"a\rb\r\nc", LineEnding::Cr, LineEnding::CrLf},
        {"\n", LineEnding::Lf, LineEnding::Lf},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(firstLineEnding(c.text), c.first) << c.text;
        EXPECT_EQ(lastLineEnding(c.text), c.last) << c.text;
    }
    EXPECT_EQ(withLineEnding("a\r\nb\r\n", LineEnding::Lf), "a\nb\n");
    EXPECT_EQ(withLineEnding("a\r\nb", LineEnding::Cr), "a\rb");
    EXPECT_EQ(withLineEnding("a\r\nb\r\n", LineEnding::CrLf), "a\r\nb\r\n");
}

TEST(TextStream, EmptyTextIsAtEndAtOnce) {
    TextStream stream("");
    EXPECT_TRUE(stream.atEnd());
    EXPECT_EQ(stream.readField(), std::nullopt);
    EXPECT_EQ(stream.readLine(), std::nullopt);
}

// atEnd turns true as soon as the last line end is consumed, not after a further empty read.
TEST(TextStream, LastLineEndLeavesNothing) {
    TextStream stream("a\r\n");
    EXPECT_FALSE(stream.atEnd());
    EXPECT_EQ(stream.readLine(), "a");
    EXPECT_TRUE(stream.atEnd());
}

struct FieldsCase {
    std::string text;
    Strings fields;
};

class Fields : public ::testing::TestWithParam<FieldsCase> {};

// The guard stops a reader that never advances from looping forever. Every read made before atEnd
// must give a field.
TEST_P(Fields, ReadUntilTheEnd) {
    TextStream stream(GetParam().text);
    Strings read;
    for (int guard = 0; guard < 100 && !stream.atEnd(); ++guard) {
        const auto field = stream.readField();
        ASSERT_TRUE(field.has_value());
        read.push_back(*field);
    }
    EXPECT_EQ(read, GetParam().fields);
    EXPECT_EQ(stream.readField(), std::nullopt);
}

// A field ends at a comma or any line end. Leading spaces are skipped, but trailing spaces and a
// leading tab are kept. A quoted field may hold commas and line ends; anything after its closing
// quote up to the next separator is dropped, and an unclosed quote runs to the end of the text. A
// separator at the very end adds no field, so ",," gives two empty fields.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fields,
    ::testing::Values(FieldsCase{"a,b\r\nc", {"a", "b", "c"}}, FieldsCase{"   lead", {"lead"}},
                      FieldsCase{"\"x, y\" junk,z", {"x, y", "z"}},
                      FieldsCase{"\"q\"\r\nnext", {"q", "next"}},
                      FieldsCase{"\"q\" tail\r\nnext\r\n", {"q", "next"}},
                      FieldsCase{"  \"unclosed, to the end", {"unclosed, to the end"}},
                      FieldsCase{"\"two\r\nlines\",x", {"two\r\nlines", "x"}},
                      FieldsCase{"a , b", {"a ", "b"}}, FieldsCase{",,", {"", ""}},
                      FieldsCase{"a,\r\nb", {"a", "", "b"}}, FieldsCase{"\r\n\r\n", {"", ""}},
                      FieldsCase{"1\n2,3\r4", {"1", "2", "3", "4"}}, FieldsCase{"\"\"", {""}},
                      FieldsCase{"\t x", {"\t x"}},
                      FieldsCase{"map.bmp\r\n 3 \r\n", {"map.bmp", "3 "}}));

// readField stops just after its comma, so a following readLine returns the rest of that line,
// commas included. After a quoted field the rest likewise starts after the comma.
TEST(TextStream, FieldThenLineTakesTheRestOfTheLine) {
    TextStream stream("12,rest, of line\r\nnext\r\n\"q\",after\r\nlast");
    EXPECT_EQ(stream.readField(), "12");
    EXPECT_EQ(stream.readLine(), "rest, of line");
    EXPECT_EQ(stream.readLine(), "next");
    EXPECT_EQ(stream.readField(), "q");
    EXPECT_EQ(stream.readLine(), "after");
    EXPECT_EQ(stream.readField(), "last");
    EXPECT_TRUE(stream.atEnd());
    EXPECT_EQ(stream.readLine(), std::nullopt);
}

// fromBytes judges the encoding of the whole input first. E9 and 80 are not valid UTF-8, so every
// byte is read as Windows-1252 and the fields come out in UTF-8.
TEST(TextStream, FromBytesDecodesWindows1252) {
    TextStream stream = TextStream::fromBytes("Caf\xE9,\x80\r\nx");
    EXPECT_EQ(stream.readField(), "Caf\xC3\xA9");
    EXPECT_EQ(stream.readField(), "\xE2\x82\xAC");
    EXPECT_EQ(stream.readLine(), "x");
}

// existing is the encoding the file had; written is the one encodeForFile must choose.
struct EncodeCase {
    const char* name;
    Encoding existing;
    std::string text;  // UTF-8
    std::string bytes;
    Encoding written;
};

class EncodeForFile : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeForFile, ChoosesEncodingAndBytes) {
    const EncodeCase& c = GetParam();
    // The returned encoding is checked as well as the bytes, so a caller can record which encoding
    // was written.
    const EncodedText notes = encodeForFile(c.text, c.existing);
    EXPECT_EQ(notes.bytes, c.bytes);
    EXPECT_EQ(notes.encoding, c.written);
    // Whatever was chosen, the file reads back as the very same text.
    EXPECT_EQ(decodeToUtf8(notes.bytes), c.text);
}

// A UTF-8 file stays UTF-8. A Windows-1252 file stays Windows-1252 only if every character fits
// and the bytes would not also pass as UTF-8; otherwise the text is written as UTF-8, which the
// read-back check above would otherwise catch as a changed text.
INSTANTIATE_TEST_SUITE_P(
    Texts, EncodeForFile,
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

// Empty text gives no bytes, so no byte order mark is added, whichever encoding the file had.
TEST(EncodeForFile, EmptyText) {
    EXPECT_EQ(encodeForFile("", Encoding::Windows1252).bytes, "");
    EXPECT_EQ(encodeForFile("", Encoding::Utf8).bytes, "");
}

TEST(TrimBlanks, TakesBlanksAndTabsOnlyFromTheEndsAsked) {
    struct Case {
        const char* text;
        const char* both;
        const char* trailing;
        const char* space;  // trimSpace: line ends go too, other control characters stay
    };
    // trimBlanks and trimTrailingBlanks remove only spaces and tabs, so a CR or LF at an end also
    // keeps the blanks inside it. trimSpace removes CR and LF as well, but not vertical tab or
    // form feed.
    const Case cases[] = {{"", "", "", ""},
                          {" \t ", "", "", ""},
                          {"  K1ABC\t ", "K1ABC", "  K1ABC", "K1ABC"},
                          {"\tUnited States \t", "United States", "\tUnited States", "United States"},
                          {"a b", "a b", "a b", "a b"},
                          {"\r K \n", "\r K \n", "\r K \n", "K"},
                          {"\r\n\t \n", "\r\n\t \n", "\r\n\t \n", ""},
                          {"\v K\f", "\v K\f", "\v K\f", "\v K\f"}};
    for (const Case& c : cases) {
        EXPECT_EQ(trimBlanks(c.text), c.both) << c.text;
        EXPECT_EQ(trimTrailingBlanks(c.text), c.trailing) << c.text;
        EXPECT_EQ(trimSpace(c.text), c.space) << c.text;
    }
}

}  // namespace
}  // namespace tarvelo
