/*
 * Checks the record search at two levels: MatchRecord, which decides one record line against a
 * field, a method and a text, and SearchDatabaseFile, which reads a whole file, decodes it and
 * collects columns 7 to 76 of each match. The MatchRecord cases run through one parameterized
 * fixture and fix the column window of each field and method, the upper-casing of the line but not
 * of the text, and that columns count characters. The DatabaseFile fixture writes the file at its
 * path before searching, and its tests cover line ends, read blocks, encodings, the result cap and
 * failures. Several tests compare the file search with MatchRecord applied to splitLines of the
 * same bytes, so the two must keep deciding lines alike.
 */
#include "database/Search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Text.h"
#include "database/SearchParts.h"
#include "tests/support/DatabaseFolder.h"
#include "tests/support/TestFiles.h"

namespace tarvelo {
namespace {

using test::padTo;
using test::record;

// ---------------------------------------------------------------------------
// MatchRecord

struct MatchCase {
    const char* what;
    std::string line;
    SearchField field;
    SearchMethod method;
    std::string text;
    bool matches;
};

// Lets gtest name a failing parameter by its description instead of printing its bytes.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.what; }

class MatchRecordTable : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchRecordTable, Matches) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(MatchRecord(c.line, c.field, c.method, c.text), c.matches)
        << c.what << "\n[" << c.line << "]";
}

// Short names keep each table row compact.
constexpr auto P = SearchField::Prefix;
constexpr auto C = SearchField::Country;
constexpr auto Exact = SearchMethod::Exact;
constexpr auto Partial = SearchMethod::Partial;
constexpr auto Any = SearchMethod::Any;
constexpr auto Compare = SearchMethod::Compare;

const std::string kNetherlands = record("PA", "PA", "14", "NETHERLANDS");

// Per these cases, Exact on the prefix field compares columns 7 to 16 of the upper-cased line with
// the text padded by blanks to ten characters. The line must reach column 16, a text of more than
// ten characters never matches, and the text itself is not upper-cased, so "pa" misses.
INSTANTIATE_TEST_SUITE_P(
    PrefixExact, MatchRecordTable,
    ::testing::Values(
        MatchCase{"PA padded with blanks", kNetherlands, P, Exact, "PA", true},
        MatchCase{"PA1 is another prefix", record("PA1", "PA", "14", "NETHERLANDS"), P, Exact, "PA",
                  false},
        MatchCase{"PAX is another prefix", record("PAX", "PA", "14", "NETHERLANDS"), P, Exact, "PA",
                  false},
        MatchCase{"only columns 7-16 count", " 0000 PA        XYZ     PA     14  NETHERLANDS ", P, Exact,
                  "PA", true},
        MatchCase{"column 16 belongs to the window", " 0000 PA       X        PA     14  NETHERLANDS ",
                  P, Exact, "PA", false},
        MatchCase{"a hand-edited lower-case prefix", record("pa", "pa", "14", "netherlands"), P, Exact,
                  "PA", true},
        MatchCase{"the text is not upper-cased", kNetherlands, P, Exact, "pa", false},
        MatchCase{"a line ending before column 16", " 0000 PA       ", P, Exact, "PA", false},
        MatchCase{"a line ending at column 16", " 0000 PA        ", P, Exact, "PA", true},
        MatchCase{"trailing blank of the text is padding", kNetherlands, P, Exact, "PA ", true},
        MatchCase{"ten characters fill the window", record("ABCDEFGHIJ", "X", "01", "A B"), P, Exact,
                  "ABCDEFGHIJ", true},
        MatchCase{"more than ten characters never match", record("ABCDEFGHIJK", "X", "01", "A B"), P,
                  Exact, "ABCDEFGHIJK", false},
        MatchCase{"empty text matches a blank window", " 0000            X", P, Exact, "", true},
        MatchCase{"empty text and a filled window", kNetherlands, P, Exact, "", false},
        MatchCase{"a key of one character", " 0000 P", P, Exact, "P", false}));

// Partial looks for the text within columns 7 to 23; Any looks within 7 to 32, which takes in the
// DXCC column and the first CQ character; Compare asks that the prefix start with the text. The
// last rows show that a line needs at least eight characters, two of key, before even an empty
// text matches.
INSTANTIATE_TEST_SUITE_P(
    PrefixPartialAnyCompare, MatchRecordTable,
    ::testing::Values(
        MatchCase{"Partial: A at the start", record("A4", "A4", "21", "OMAN"), P, Partial, "A", true},
        MatchCase{"Partial: A inside", record("3DA", "3DA", "38", "SWAZILAND"), P, Partial, "A", true},
        MatchCase{"Partial: no A in the prefix", record("PY", "PY", "11", "BRAZIL"), P, Partial, "A",
                  false},
        MatchCase{"Partial: A only in the DXCC column", record("PB", "PA", "14", "NETHERLANDS"), P,
                  Partial, "A", false},
        MatchCase{"Partial: lower-case line", record("3da", "3da", "38", "swaziland"), P, Partial, "DA",
                  true},
        MatchCase{"Partial: up to column 23", padTo(" 0000", 21) + "PA", P, Partial, "PA", true},
        MatchCase{"Partial: not from column 24", padTo(" 0000", 22) + "PA", P, Partial, "PA", false},
        MatchCase{"Partial: a text longer than ten characters",
                  record("ABCDEFGHIJKLM", "X", "01", "A B"), P, Partial, "CDEFGHIJKL", true},
        MatchCase{"Any: DXCC column holds PA", record("PB", "PA", "14", "NETHERLANDS"), P, Any, "PA",
                  true},
        MatchCase{"Any: first CQ character (column 32)", record("PB", "PA", "14", "NETHERLANDS"), P, Any,
                  "A" + std::string(5, ' ') + "1", true},
        MatchCase{"Any: second CQ character is outside", record("PB", "PB", "74", "X Y"), P, Any, "4",
                  false},
        MatchCase{"Any: no PA anywhere in 7-32", record("PB", "PC", "14", "PAPUA"), P, Any, "PA", false},
        MatchCase{"Compare: prefix begins with P", record("PY0F", "PY0F", "11", "FERNANDO"), P, Compare,
                  "P", true},
        MatchCase{"Compare: P elsewhere", record("OP", "ON", "14", "BELGIUM"), P, Compare, "P", false},
        MatchCase{"Compare: lower-case prefix", record("py", "py", "11", "brazil"), P, Compare, "PY",
                  true},
        MatchCase{"Compare: empty text", record("K", "K", "05", "USA"), P, Compare, "", true},
        MatchCase{"Compare: empty text, two-character key", " 0000 K ", P, Compare, "", true},
        MatchCase{"a line of seven characters", " 0000 P", P, Partial, "", false},
        MatchCase{"a line of eight characters", " 0000 PA", P, Partial, "", true},
        MatchCase{"a line of seven characters, Any", " 0000 P", P, Any, "P", false}));

// On the country field the key is columns 36 to 105. Exact compares it whole, so the trailing
// blank the writer leaves must be in the text. Any acts as Partial there and never looks at the
// prefix. An empty country and a line shorter than 37 characters match nothing.
INSTANTIATE_TEST_SUITE_P(
    Country, MatchRecordTable,
    ::testing::Values(
        MatchCase{"Exact: line ends right after the name", padTo(" 0000 PA", 35) + "NETHERLANDS", C,
                  Exact, "NETHERLANDS", true},
        MatchCase{"Exact: the writer's trailing blank", kNetherlands, C, Exact, "NETHERLANDS", false},
        MatchCase{"Exact: the trailing blank in the text", kNetherlands, C, Exact, "NETHERLANDS ", true},
        MatchCase{"Exact: longer name", record("PJ2", "PJ2", "09", "NETHERLANDS ANTILLES"), C, Exact,
                  "NETHERLANDS", false},
        MatchCase{"Exact: lower-case name", padTo(" 0000 PA", 35) + "netherlands", C, Exact,
                  "NETHERLANDS", true},
        MatchCase{"Exact: only columns 36-105 count",
                  padTo(" 0000 PA", 35) + std::string(70, 'X') + "TAIL", C, Exact, std::string(70, 'X'),
                  true},
        MatchCase{"Partial: LAND", kNetherlands, C, Partial, "LAND", true},
        MatchCase{"Partial: ICELAND", record("TF", "TF", "40", "ICELAND"), C, Partial, "LAND", true},
        MatchCase{"Partial: no LAND", record("DL", "DL", "14", "GERMANY"), C, Partial, "LAND", false},
        MatchCase{"Partial: beyond column 105", padTo(" 0000 PA", 35) + std::string(70, 'X') + "LAND", C,
                  Partial, "LAND", false},
        MatchCase{"Any is Partial on COUNTRY", kNetherlands, C, Any, "LAND", true},
        MatchCase{"Any does not look at the prefix", kNetherlands, C, Any, "PA", false},
        MatchCase{"Compare: name begins with NETH", kNetherlands, C, Compare, "NETH", true},
        MatchCase{"Compare: THE NETHERLANDS", record("PA", "PA", "14", "THE NETHERLANDS"), C, Compare,
                  "NETH", false},
        MatchCase{"an empty country is never found", record("XX", "XX", "01", ""), C, Partial, " ",
                  false},
        MatchCase{"an empty country, empty text", record("XX", "XX", "01", ""), C, Compare, "", false},
        MatchCase{"two characters of country", padTo(" 0000 XX", 35) + "AB", C, Exact, "AB", true},
        MatchCase{"a line shorter than 37 characters", padTo(" 0000 XX", 35) + "A", C, Partial, "A",
                  false}));

// Columns are counted in characters of the decoded line, and a line that is not valid UTF-8 is
// read as Windows-1252. NUL bytes count like any other character, both in the line and in the
// text.
INSTANTIATE_TEST_SUITE_P(Characters, MatchRecordTable,
                         ::testing::Values(
                             // "Ñ" is two bytes: byte columns would move the country one place.
                             MatchCase{"columns count characters", record("Ñ1", "EA", "14", "SPAIN"), C,
                                       Exact, "SPAIN ", true},
                             MatchCase{"DXCC column after a non-ASCII prefix",
                                       record("Ñ1", "EA", "14", "SPAIN"), P, Any, "EA", true},
                             MatchCase{"non-ASCII key is upper-cased",
                                       padTo(" 0000 PJ2", 35) + "curaçao", C, Exact, "CURAÇAO", true},
                             MatchCase{"non-ASCII text on an ASCII key", kNetherlands, C, Partial, "É",
                                       false},
                             MatchCase{"exact window with a non-ASCII prefix",
                                       record("ÅB", "OH0", "15", "ALAND"), P, Exact, "ÅB", true},
                             MatchCase{"a line that is not UTF-8 reads as Windows-1252",
                                       padTo(" 0000 FR", 35) + "r\xE9union", C, Exact, "RÉUNION", true},
                             MatchCase{"NUL bytes are characters", std::string(" 0000 P\0A", 9) + "  X",
                                       P, Partial, "A", true},
                             MatchCase{"a NUL in the text", std::string(" 0000 P\0A", 9), P, Partial,
                                       std::string("P\0", 2), true}));

// Values 0 and 5 lie outside the four methods; they match nothing rather than falling back to one
// of them.
TEST(MatchRecord, AMethodNumberOutsideTheFourMatchesNothing) {
    EXPECT_FALSE(MatchRecord(kNetherlands, P, static_cast<SearchMethod>(0), "PA"));
    EXPECT_FALSE(MatchRecord(kNetherlands, C, static_cast<SearchMethod>(5), "LAND"));
}

// Because the line is upper-cased before comparing, each field, method and text gives the same
// answer on the lower-case copy of a record.
TEST(MatchRecord, LowerAndUpperCaseLinesAgreeForEveryMethod) {
    const std::string upper = record("VP2E", "VP2E", "08", "ANGUILLA");
    const std::string lower = record("vp2e", "vp2e", "08", "anguilla");
    for (SearchField field : {P, C})
        for (SearchMethod method : {Exact, Partial, Any, Compare})
            for (const char* text : {"VP2E", "VP", "P2", "ANGUILLA ", "ANG", "UILL"})
                EXPECT_EQ(MatchRecord(upper, field, method, text),
                          MatchRecord(lower, field, method, text))
                    << static_cast<int>(field) << static_cast<int>(method) << text;
}

// ---------------------------------------------------------------------------
// SearchDatabaseFile

class DatabaseFile : public test::DatabaseFolder {
protected:
    // Searches the file at the fixture's path; a test that writes nothing first finds that file
    // missing.
    SearchOutcome search(SearchField field, SearchMethod method, const std::string& text) {
        return SearchDatabaseFile(path, field, method, text);
    }
};

using test::shownLine;

// Each match adds columns 7 to 76 plus CR LF, in file order. For DL, substr(6, 70) is those 70
// characters, 72 bytes with the line end, and the text past column 76 is dropped. The count is a
// float, 2 here for PA and PB.
TEST_F(DatabaseFile, CollectsColumnsSevenToSeventySixOfEachMatchInFileOrder) {
    const std::string pa = record("PA", "PA", "14", "NETHERLANDS");
    const std::string pb = record("PB", "PA", "14", "NETHERLANDS");
    const std::string dl =
        record("DL", "DL", "14", "FEDERAL REPUBLIC OF GERMANY AND SOME MORE WORDS TO PASS SEVENTY-SIX");
    ASSERT_GT(dl.size(), 76u);
    write(pa + "\r\n" + dl + "\r\n" + pb + "\r\n");
    const SearchOutcome out = search(P, Any, "PA");
    EXPECT_EQ(out.failure.code, 0);
    EXPECT_TRUE(out.found);
    EXPECT_EQ(out.count, 2.0f);
    EXPECT_EQ(out.resultText, shownLine(pa) + shownLine(pb));
    EXPECT_FALSE(out.overCap);

    const SearchOutcome de = search(C, Partial, "GERMANY");
    EXPECT_EQ(de.resultText, dl.substr(6, 70) + "\r\n");
    EXPECT_EQ(de.resultText.size(), 72u);
}

// A missing file gives code 53 with the fixed database failure text and an empty result.
TEST_F(DatabaseFile, MissingFileIsCode53) {
    const SearchOutcome out = search(P, Exact, "PA");
    EXPECT_EQ(out.failure.code, 53);
    EXPECT_EQ(out.failure.reason, kDatabaseFailureText);
    EXPECT_FALSE(out.found);
    EXPECT_EQ(out.count, 0.0f);
    EXPECT_TRUE(out.resultText.empty());
}

// A folder at the path fails with a code other than 53 but with the same text.
TEST_F(DatabaseFile, AFolderInPlaceOfTheFileIsAnotherFailure) {
    std::filesystem::create_directory(path);
    const SearchOutcome out = search(P, Exact, "PA");
    EXPECT_NE(out.failure.code, 0);
    EXPECT_NE(out.failure.code, 53);
    EXPECT_EQ(out.failure.reason, kDatabaseFailureText);
    EXPECT_FALSE(out.found);
}

// An empty file is no failure, even for an empty Partial text.
TEST_F(DatabaseFile, EmptyFileFindsNothing) {
    write("");
    const SearchOutcome out = search(P, Partial, "");
    EXPECT_EQ(out.failure.code, 0);
    EXPECT_FALSE(out.found);
}

// The five records and the empty line between LF and CR make six lines. Compare "P" counts 5
// because the empty line has no key, and each record, including the last one without a line end,
// is found alone by its two-letter prefix.
TEST_F(DatabaseFile, LinesEndAtCrLfCrOrLf) {
    const std::string pa = record("PA", "PA", "14", "NETHERLANDS");
    const std::string pb = record("PB", "PA", "14", "NETHERLANDS");
    const std::string pc = record("PC", "PA", "14", "NETHERLANDS");
    const std::string pd = record("PD", "PA", "14", "NETHERLANDS");
    const std::string pe = record("PE", "PA", "14", "NETHERLANDS");
    write(pa + "\r\n" + pb + "\r" + pc + "\n" + pd + "\n\r" + pe);  // last line without a line end
    // LF then CR is two line ends, with an empty line between them.
    EXPECT_EQ(search(P, Compare, "P").count, 5.0f);
    for (const std::string& line : {pa, pb, pc, pd, pe}) {
        const SearchOutcome out = search(P, Exact, line.substr(6, 2));
        EXPECT_EQ(out.resultText, shownLine(line)) << line;
    }
}

// A filler of line.size() + shift bytes moves the 1 MiB boundary by one byte per shift, so over
// all shifts the boundary lands at each offset within a record. Adding block / line.size() + 3
// records makes the file run past that boundary.
TEST_F(DatabaseFile, LineEndsAcrossTheReadingBlocksLoseNothing) {
    // Every position of a 1 MiB block boundary inside a record, line ends included.
    for (const char* end : {"\r\n", "\n", "\r"}) {
        const std::string line = record("PA", "PA", "14", "NETHERLANDS") + end;
        const std::size_t block = std::size_t{1} << 20;
        for (std::size_t shift = 0; shift < line.size(); ++shift) {
            const std::size_t lines = block / line.size() + 3;
            // Its columns 7 to 16 hold x's, so it never matches Exact "PA"; it only moves the
            // records.
            std::string bytes = std::string(line.size() + shift, 'x') + end;  // never matches
            for (std::size_t i = 0; i < lines; ++i) bytes += line;
            write(bytes);
            const SearchOutcome out = search(P, Exact, "PA");
            ASSERT_EQ(out.count, static_cast<float>(lines))
                << "shift " << shift << " end " << int(end[0]);
            const std::string shown = shownLine(line.substr(0, line.size() - std::strlen(end)));
            // Only the first shown line is compared, since every match is the same record.
            ASSERT_EQ(out.resultText.substr(0, shown.size()), shown);
        }
    }
}

// A line of a megabyte and a line longer than a read block still match and still show columns 7 to
// 76. FARAWAY lies past column 105 and is never searched.
TEST_F(DatabaseFile, MegabyteLinesAreReadByTheirHead) {
    const std::string pa = record("PA", "PA", "14", "NETHERLANDS");
    const std::string longLine = pa + std::string(1'000'000, '.') + "FARAWAY";
    const std::string longerThanABlock = record("PB", "PB", "14", "LAND") + std::string(3'000'000, 'Y');
    write(longLine + "\r\n" + longerThanABlock + "\r\n" + pa + "\r\n");
    const SearchOutcome out = search(P, Compare, "P");
    EXPECT_EQ(out.count, 3.0f);
    EXPECT_EQ(out.resultText,
              longLine.substr(6, 70) + "\r\n" + longerThanABlock.substr(6, 70) + "\r\n" + shownLine(pa));
    // Text far out in the long lines is never looked at.
    EXPECT_FALSE(search(C, Partial, "FARAWAY").found);
}

// NULs stay characters. The country key holds HOL\0LAND, so L\0L matches, and a Partial NUL on the
// prefix finds both lines: the record, through its NULs after PA, and the line of 100 NULs.
TEST_F(DatabaseFile, NulBytesAreOrdinaryCharacters) {
    const std::string line =
        std::string(" 0000 PA\0\0", 10) + padTo("", 25) + std::string("HOL\0LAND", 8);
    write(line + "\r\n" + std::string(100, '\0') + "\r\n");
    const SearchOutcome out = search(C, Partial, std::string("L\0L", 3));
    EXPECT_TRUE(out.found);
    EXPECT_EQ(out.resultText, line.substr(6) + "\r\n");
    EXPECT_EQ(search(P, Partial, std::string(1, '\0')).count, 2.0f);
}

// The whole file decodes as Windows-1252 and the result comes back in UTF-8. The country starts at
// column 36, so 29 characters, columns 7 to 35, come before it.
TEST_F(DatabaseFile, Windows1252FileIsDecoded) {
    // \xE9 is é in Windows-1252 and no valid UTF-8; \xC9 is É.
    const std::string reunion = padTo(" 0000 FR\xC9", 35) + "r\xE9union ";
    write(record("F", "F", "14", "FRANCE") + "\r\n" + reunion + "\r\n");
    const SearchOutcome out = search(C, Exact, "RÉUNION ");
    EXPECT_TRUE(out.found);
    EXPECT_EQ(out.resultText, padTo("FRÉ", 29) + "réunion \r\n");
    EXPECT_TRUE(search(P, Exact, "FRÉ").found);
}

TEST_F(DatabaseFile, OneInvalidByteMakesTheWholeFileWindows1252) {
    // The first line is valid UTF-8 on its own; the stray byte of the second
    // line decides that the file is Windows-1252, so É reads as two characters.
    write(padTo(" 0000 FR", 35) + "R\xC3\x89UNION\r\n" + record("X\x80", "X", "01", "Y") + "\r\n");
    EXPECT_FALSE(search(C, Exact, "RÉUNION").found);
    // The match is found by searching for the two-character reading, given as its UTF-8 bytes.
    EXPECT_TRUE(search(C, Exact, "R\xC3\x83\xE2\x80\xB0UNION").found);  // "RÃ‰UNION"
}

// The PA records fill the file past 3 MiB, so the stray byte lies in a later block than the UTF-8
// line, and the reading has to start over.
TEST_F(DatabaseFile, AStrayByteFarDownReadsTheWholeFileAgainAsWindows1252) {
    // The UTF-8 line is read long before the stray byte beyond the first MiB.
    const std::string pa = record("PA", "PA", "14", "NETHERLANDS") + "\r\n";
    std::string bytes = padTo(" 0000 FR", 35) + "R\xC3\x89UNION\r\n";
    std::size_t lines = 0;
    while (bytes.size() < (std::size_t{3} << 20)) {
        bytes += pa;
        ++lines;
    }
    write(bytes + record("X\x80", "X", "01", "Y") + "\r\n");
    EXPECT_FALSE(search(C, Exact, "RÉUNION").found);
    const SearchOutcome reunion = search(C, Exact, "R\xC3\x83\xE2\x80\xB0UNION");
    EXPECT_EQ(reunion.count, 1.0f);
    EXPECT_EQ(reunion.resultText, padTo("FR", 29) + "R\xC3\x83\xE2\x80\xB0UNION\r\n");

    // Compare with an empty text matches each line: the FR line, the lines PA records and the
    // final X line, lines + 2 in all. The callback sees each count once and in order.
    std::vector<float> seen;
    const SearchOutcome out =
        SearchDatabaseFile(path, P, Compare, "", [&](float count) { seen.push_back(count); });
    EXPECT_EQ(out.count, static_cast<float>(lines + 2));
    // The count shown goes up one by one, also across the fresh start.
    ASSERT_EQ(seen.size(), lines + 2);
    for (std::size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], static_cast<float>(i + 1));
}

TEST_F(DatabaseFile, Utf8FileWithByteOrderMark) {
    write("\xEF\xBB\xBF" + record("PA", "PA", "14", "NETHERLANDS") + "\r\n" +
          record("PJ2", "PJ2", "09", "CURAÇAO") + "\r\n");
    EXPECT_TRUE(search(P, Exact, "PA").found);
    const SearchOutcome out = search(C, Exact, "CURAÇAO ");
    EXPECT_TRUE(out.found);
    EXPECT_EQ(out.resultText, shownLine(record("PJ2", "PJ2", "09", "CURAÇAO")));
}

TEST_F(DatabaseFile, AByteOrderMarkSplitAcrossReadingBlocksIsDropped) {
    // A read may return fewer bytes than asked for (a pipe does); the mark is
    // not part of the first line however it arrives.
    const std::string pa = record("PA", "PA", "14", "NETHERLANDS");
    write("\xEF\xBB\xBF" + pa + "\r\n");
    // Blocks of 1, 2 and 4 bytes split the three-byte mark across reads.
    for (std::size_t block : {1, 2, 3, 4, 7}) {
        const SearchOutcome out = searchDatabaseInBlocks(path, block, P, Exact, "PA");
        EXPECT_EQ(out.resultText, shownLine(pa)) << "block " << block;
        EXPECT_EQ(searchDatabaseInBlocks(path, block, C, Compare, "NETHERLANDS").count, 1.0f)
            << "block " << block;
    }
}

// A record written in lower case is found by an upper-case Compare and is shown as written.
TEST_F(DatabaseFile, LowerCaseLinesAreFound) {
    write(record("pa", "pa", "14", "netherlands") + "\r\n");
    const SearchOutcome out = search(C, Compare, "NETH");
    EXPECT_TRUE(out.found);
    EXPECT_EQ(out.resultText, shownLine(record("pa", "pa", "14", "netherlands")));
}

// Each shown line is 72 characters, so 2000 matches make 144000, far over the cap. The result
// stops at kResultCap + 1 characters, yet the callback still sees each of the 2000 counts and the
// count reaches 2000.
TEST_F(DatabaseFile, ResultIsKeptToOneCharacterBeyondTheCapWhileEveryMatchCounts) {
    const std::string line = record("PA", "PA", "14", std::string(60, 'N'));
    ASSERT_EQ(shownLine(line).size(), 72u);
    std::string bytes;
    std::string full;
    for (int i = 0; i < 2000; ++i) {
        bytes += line + "\r\n";
        full += shownLine(line);
    }
    write(bytes);
    std::vector<float> seen;
    const SearchOutcome out =
        SearchDatabaseFile(path, P, Exact, "PA", [&](float count) { seen.push_back(count); });
    EXPECT_EQ(out.count, 2000.0f);
    EXPECT_TRUE(out.overCap);
    EXPECT_EQ(out.resultText, full.substr(0, kResultCap + 1));
    ASSERT_EQ(seen.size(), 2000u);
    EXPECT_EQ(seen.front(), 1.0f);
    EXPECT_EQ(seen.back(), 2000.0f);
}

// 500 matches of 64 characters fill exactly kResultCap, which is not over the cap; a 501st match
// puts the result over and keeps it at kResultCap + 1 characters.
TEST_F(DatabaseFile, ResultOfExactlyTheCapIsNotOver) {
    // 32000 = 500 matches of 62 + 2 characters.
    const std::string line = record("PA", "PA", "14", std::string(32, 'N'));
    ASSERT_EQ(shownLine(line).size(), 64u);
    std::string bytes;
    for (int i = 0; i < 500; ++i) bytes += line + "\r\n";
    write(bytes);
    SearchOutcome out = search(P, Exact, "PA");
    EXPECT_FALSE(out.overCap);
    EXPECT_EQ(out.resultText.size(), kResultCap);
    write(bytes + line + "\r\n");
    out = search(P, Exact, "PA");
    EXPECT_TRUE(out.overCap);
    EXPECT_EQ(out.resultText.size(), kResultCap + 1);
}

// Each É takes two bytes, so a result of kResultCap + 1 characters holds more bytes than that, and
// the cut still leaves it valid UTF-8.
TEST_F(DatabaseFile, CapCountsCharactersNotBytes) {
    const std::string line = record("PA", "PA", "14", std::string("ÉÉÉÉÉÉÉÉÉÉ"));
    std::string bytes;
    for (int i = 0; i < 1000; ++i) bytes += line + "\r\n";
    write(bytes);
    const SearchOutcome out = search(P, Exact, "PA");
    EXPECT_TRUE(out.overCap);
    EXPECT_TRUE(isValidUtf8(out.resultText));
    EXPECT_EQ(charCount(out.resultText), kResultCap + 1);
    EXPECT_GT(out.resultText.size(), kResultCap + 1);
}

// Exact and Compare pass over the lines of an ASCII block that cannot hold the
// key in its columns. Lines that come close (the text in the wrong columns, in
// lower case, behind each kind of line end, cut short, the first and last
// characters right but the middle wrong, a non-ASCII line that upper-cases to
// the key) must be decided exactly as line by line, at every block size.
TEST_F(DatabaseFile, ExactAndCompareFindTheSameLinesAsLineByLine) {
    // Each line is a near miss or a match for some case. The dotless-i prefix upper-cases to PI,
    // so the "PI" case must treat that line as MatchRecord does.
    const std::vector<std::string> lines = {
        record("PA", "PA", "14", "NETHERLANDS"),
        record("pa", "PA", "14", "netherlands"),
        record("PAX", "PA", "14", "NETHERLANDS ANTILLES"),
        record("P5", "P5", "25", "NORTH KOREA"),
        record("PZA", "PZ", "09", "SURINAME"),
        " CTY PA          PA     14  NETHERLANDS",  // the key a column early
        " CTY   PA        PA     14  NETHERLANDS",  // a column late
        record("DL", "DL", "14", "PA NETHERLANDS"),
        record("DL", "DL", "14", " NETHERLANDS"),
        record("DL", "DL", "14", "NETHERLANDS"),
        record("DL", "DL", "14", "NETHERLANDSX"),
        " CTY  P",
        " CTY  PA",
        "",
        record("P\xC4\xB1", "PA", "14", "NETHERLANDS"),  // dotless i upper-cases to I
        record("PI", "PI", "14", "N\xC3\xA9THERLANDS"),
    };
    const char* const ends[] = {"\r\n", "\n", "\r"};
    std::string bytes;
    // Forty rounds, with the end chosen by (round + i) % 3, give each line each of the three line
    // ends; the last line, left without an end, checks the end of the file.
    for (int round = 0; round < 40; ++round)
        for (std::size_t i = 0; i < lines.size(); ++i) bytes += lines[i] + ends[(round + i) % 3];
    bytes += lines.front();  // without a line end
    write(bytes);

    struct Case {
        SearchField field;
        SearchMethod method;
        const char* text;
    };
    const Case cases[] = {
        {P, Exact, "PA"},       {P, Exact, "P"},          {P, Exact, "PZA"},  {P, Exact, "PI"},
        {P, Compare, "PA"},     {P, Compare, "P"},        {P, Compare, "pa"}, {P, Compare, "PAX       PA"},
        {C, Exact, "NETHERLANDS"}, {C, Exact, "NETHERLANDSX"}, {C, Compare, "NETH"},
        {C, Compare, " N"},     {C, Compare, "N\xC3\x89TH"},
    };
    // The wanted result is the line-by-line one: splitLines on the bytes, MatchRecord on each line
    // and shownLine of each match.
    for (const Case& c : cases) {
        SearchOutcome want;
        for (const std::string& line : splitLines(bytes)) {
            if (!MatchRecord(line, c.field, c.method, c.text)) continue;
            want.count += 1.0f;
            want.resultText += shownLine(line);
        }
        // Block sizes run from 1 byte to 1 MiB, with 63, 64 and 65 around 64, so the block edges
        // fall at many places within the lines.
        for (std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{16}, std::size_t{63},
                                  std::size_t{64}, std::size_t{65}, std::size_t{333}, std::size_t{4096},
                                  std::size_t{1} << 20}) {
            const SearchOutcome got = searchDatabaseInBlocks(path, block, c.field, c.method, c.text);
            ASSERT_EQ(got.count, want.count) << c.text << " block " << block;
            ASSERT_EQ(got.resultText, want.resultText) << c.text << " block " << block;
        }
    }
}

// A linear congruential generator with a fixed seed gives the same 300000 bytes on every run,
// keeping the top byte of each state.
TEST_F(DatabaseFile, BinaryJunkGivesNoFailure) {
    std::string junk;
    std::uint32_t x = 12345;
    for (int i = 0; i < 300'000; ++i) {
        x = x * 1664525u + 1013904223u;
        junk += static_cast<char>(x >> 24);
    }
    write(junk);
    // With an empty text, every field and method runs over the junk; none may fail or return more
    // than kResultCap + 1 characters.
    for (SearchField field : {P, C})
        for (SearchMethod method : {Exact, Partial, Any, Compare}) {
            const SearchOutcome out = search(field, method, "");
            EXPECT_EQ(out.failure.code, 0);
            EXPECT_LE(charCount(out.resultText), kResultCap + 1);
        }
}

}  // namespace
}  // namespace tarvelo
