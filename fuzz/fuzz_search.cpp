// The database reading loop, with its own UTF-8 check, line splitter and ASCII
// fast path, against the plain rules: the same bytes decoded as a whole (UTF-8
// when valid, a byte-order mark dropped, else Windows-1252), split by
// splitLines and put to the match test line by line. Found lines, their order,
// the count and the result text must agree.
//
// Input: one byte for the field and method, one for the read-block size (so
// that block boundaries fall anywhere: inside a CR LF, a UTF-8 character, the
// byte-order mark or a long line's head), one for the length of the search
// text and how often the file repeats, the text, then the file.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/PosixIo.h"
#include "common/Text.h"
#include "fuzz/FuzzCheck.h"
#include "database/RecordLines.h"
#include "database/SearchParts.h"

using namespace tarvelo;

namespace {

// What the plain rules give for the whole file.
SearchOutcome expected(std::string_view bytes, SearchField field, SearchMethod method,
                       std::string_view text) {
    std::string decoded;
    if (isValidUtf8(bytes)) {
        if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
        decoded = std::string(bytes);
    } else {
        decoded = decodeToUtf8(bytes, Encoding::Windows1252);
    }
    SearchOutcome outcome;
    std::string all;
    for (const std::string& line : splitLines(decoded)) {
        if (!MatchRecord(line, field, method, text)) continue;
        outcome.found = true;
        outcome.count += 1.0f;
        all += midChars(line, 6, 70) + "\r\n";  // columns 7-76
    }
    outcome.overCap = charCount(all) > kResultCap;
    outcome.resultText = midChars(all, 0, kResultCap + 1);
    return outcome;
}

// The file's bytes in memory, under a path the file layer can open.
class MemoryFile {
public:
    MemoryFile() : fd_(::memfd_create("fuzz_search", 0)) { REQUIRE(fd_ >= 0); }
    ~MemoryFile() { ::close(fd_); }
    std::string path(std::string_view bytes) {
        REQUIRE(::ftruncate(fd_, 0) == 0);
        REQUIRE(::lseek(fd_, 0, SEEK_SET) == 0);
        REQUIRE(writeAll(fd_, bytes));
        return "/proc/self/fd/" + std::to_string(fd_);
    }

private:
    int fd_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const auto choice = data[0];
    const SearchField field = (choice & 1) ? SearchField::Country : SearchField::Prefix;
    const auto method = static_cast<SearchMethod>(1 + ((choice >> 1) & 3));
    // Mostly small blocks, where the boundaries fall; now and then the product's own.
    const std::size_t textLength = std::min<std::size_t>(data[2] & 0x1F, size - 3);
    // Sixteen copies of the file reach the result's cap; blocks grow with them,
    // so that the copies do not cost sixteen times the reads.
    const int copies = (data[2] & 0x80) ? 16 : 1;
    const std::size_t block = data[1] == 0xFF ? kRecordBlockBytes : (std::size_t{1} + data[1]) * copies;
    const std::string_view text(reinterpret_cast<const char*>(data + 3), textLength);
    const std::string_view once(reinterpret_cast<const char*>(data + 3 + textLength),
                                size - 3 - textLength);
    std::string bytes;
    for (int i = 0; i < copies; ++i) bytes += once;

    static MemoryFile file;
    std::vector<float> reported;
    const SearchOutcome got = searchDatabaseInBlocks(file.path(bytes), block, field, method, text,
                                                     [&](float count) { reported.push_back(count); });
    const SearchOutcome want = expected(bytes, field, method, text);

    REQUIRE(got.failure.code == 0);
    REQUIRE(got.found == want.found);
    REQUIRE(got.count == want.count);
    REQUIRE(got.overCap == want.overCap);
    REQUIRE(got.resultText == want.resultText);
    // Each match is reported with the count so far; after a fresh start in
    // Windows-1252 only counts beyond those already reported.
    REQUIRE(reported.size() >= static_cast<std::size_t>(want.count));
    for (std::size_t i = 0; i < reported.size(); ++i) REQUIRE(reported[i] == static_cast<float>(i + 1));
    return 0;
}
