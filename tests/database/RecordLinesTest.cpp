// The one reading loop over country.txt: what it hands, from memory and from
// the file, against the plain rule (the whole file decoded, then split in lines).
#include "database/RecordLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/Files.h"
#include "common/Text.h"
#include "tests/support/TempFolder.h"

namespace tarvelo {
namespace {

// The plain rule: UTF-8 when valid throughout (a byte-order mark dropped), else
// Windows-1252; CR LF, CR and LF end lines; of each line the first columns.
std::vector<std::string> linesByTheRule(std::string_view bytes) {
    std::vector<std::string> lines;
    for (const std::string& line : splitLines(decodeToUtf8(bytes)))
        lines.push_back(midChars(line, 0, kLastRecordColumn));
    return lines;
}

struct Handed {
    std::vector<std::string> lines;  // cut to the columns ever looked at
    int restarts = 0;
};

Handed linesFromMemory(std::string_view bytes, std::size_t blockBytes) {
    Handed handed;
    forEachRecordLine(
        bytes,
        [&](std::string_view line) {
            EXPECT_TRUE(isValidUtf8(line));
            handed.lines.push_back(midChars(line, 0, kLastRecordColumn));
        },
        [&] {
            handed.lines.clear();
            ++handed.restarts;
        },
        blockBytes);
    return handed;
}

std::string repeated(std::string_view line, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += line;
    return text;
}

struct ReadingCase {
    const char* name;
    std::string bytes;
    bool readAgain;  // a line was read as UTF-8 before a byte showed the file is not
};

TEST(RecordLines, HandTheLinesOfTheWholeFileAtAnyBlockSize) {
    const std::string ascii = " 0000 PA                PA     14  NETHERLANDS \r\n";
    const std::string utf8 = " 0000 F                 F      14  FRAN\xC3\x87" "E \xE2\x82\xAC\r\n";
    const std::string longLine = " 0000 LL " + repeated("\xC3\xA9", 700) + "\n";
    const ReadingCase cases[] = {
        {"empty", "", false},
        {"ascii, last line without an end", ascii + ascii + " 0000 ON", false},
        {"every line end", "a\r\nb\rc\nd\r\re\n\nf", false},
        {"utf-8", ascii + utf8 + ascii, false},
        {"byte-order mark", "\xEF\xBB\xBF" + utf8 + ascii, false},
        {"byte-order mark of a Windows-1252 file", "\xEF\xBB\xBF" + ascii + "caf\xE9\n", true},
        {"windows-1252", ascii + " 0000 F  FRAN\xC7" "E \x80\r\n", false},
        {"one stray byte at the end", utf8 + ascii + "\xFF", true},
        {"stray byte after a utf-8 line", repeated(ascii, 50) + utf8 + repeated(ascii, 50) + "\x80\n", true},
        {"long lines cut to their head", longLine + ascii + longLine, false},
        {"nul bytes", std::string("a\0b\r\n\0\n", 7), false},
        {"an unfinished character at the end", utf8 + "\xC3", true},
    };
    for (const ReadingCase& c : cases) {
        const std::vector<std::string> expected = linesByTheRule(c.bytes);
        for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                                        std::size_t{64}, kRecordBlockBytes}) {
            const Handed handed = linesFromMemory(c.bytes, block);
            EXPECT_EQ(handed.lines, expected) << c.name << ", blocks of " << block;
            // Read again only when a line was handed as UTF-8 before a byte
            // showed otherwise.
            if (!c.readAgain) {
                EXPECT_EQ(handed.restarts, 0) << c.name << ", blocks of " << block;
            }
        }
        EXPECT_EQ(linesFromMemory(c.bytes, 3).restarts, c.readAgain ? 1 : 0) << c.name;
    }
}

// The file and its bytes in memory are read alike, line for line.
TEST(RecordLines, FileAndMemoryReadAlike) {
    struct Collect : EveryRecordLine {
        std::vector<std::pair<std::string, bool>> lines;
        void line(std::string_view text, bool ascii) { lines.emplace_back(text, ascii); }
        void restart() { lines.clear(); }
    };
    test::TempFolder folder;
    const std::string bytes = repeated(" 0000 PA                PA     14  NETHERLANDS \n", 3000) +
                              " 0000 F   FRAN\xC3\x87" "E\r\n" + repeated("x\r", 3000) + "caf\xE9\n";
    folder.write("country.txt", bytes);
    Collect fromFile, fromMemory;
    InputFile file(folder.path("country.txt"));
    MemoryInput memory(bytes);
    EXPECT_FALSE((RecordScan<InputFile, Collect>(file, kRecordBlockBytes, fromFile).run()));
    EXPECT_FALSE((RecordScan<MemoryInput, Collect>(memory, kRecordBlockBytes, fromMemory).run()));
    EXPECT_EQ(fromFile.lines.size(), 6002u);
    EXPECT_EQ(fromFile.lines, fromMemory.lines);
    EXPECT_EQ(fromFile.lines[3000].first, " 0000 F   FRAN\xC3\x83\xE2\x80\xA1" "E");
}

// An input that fails part-way, as a file on a failing disk: the loop ends
// with the input's failure, whether a read or the rewind for a second reading
// fails, and the lines handed before stand.
TEST(RecordLines, AnInputThatFailsPartWayEndsTheLoopWithItsFailure) {
    struct FailingInput {
        std::string_view bytes;
        std::size_t failAt;  // the read that reaches here fails
        bool rewindFails = false;
        std::size_t at = 0;
        Failure failure_;
        std::size_t read(char* buffer, std::size_t n) {
            n = std::min({n, bytes.size() - at, failAt > at ? failAt - at : std::size_t{0}});
            if (n == 0 && at < bytes.size()) failure_ = {kDeviceIoError, "Input/output error"};
            std::memcpy(buffer, bytes.data() + at, n);
            at += n;
            return n;
        }
        bool rewind() {
            if (rewindFails) failure_ = {kDeviceIoError, "cannot seek"};
            at = 0;
            return !rewindFails;
        }
        const Failure& failure() const { return failure_; }
    };
    struct Collect : EveryRecordLine {
        std::vector<std::string> lines;
        int restarts = 0;
        void line(std::string_view text, bool) { lines.emplace_back(text); }
        void restart() { ++restarts; }
    };
    const struct {
        const char* name;
        std::string bytes;
        std::size_t failAt;
        bool rewindFails;
        std::vector<std::string> handed;
        int restarts;
    } cases[] = {
        {"a read", "AA\r\nBB\r\nCC\r\n", 6, false, {"AA"}, 0},
        // A UTF-8 line, then a byte that makes the file Windows-1252: read again.
        {"the rewind", "\xC3\xA9\r\n\xFF\r\n", 100, true, {"\xC3\xA9"}, 0},
    };
    for (const auto& c : cases) {
        FailingInput input{c.bytes, c.failAt, c.rewindFails};
        Collect lines;
        const Failure failure = RecordScan<FailingInput, Collect>(input, 2, lines).run();
        EXPECT_EQ(failure.code, kDeviceIoError) << c.name;
        EXPECT_EQ(lines.lines, c.handed) << c.name;
        EXPECT_EQ(lines.restarts, c.restarts) << c.name;
    }
}

}  // namespace
}  // namespace tarvelo
