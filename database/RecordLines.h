#pragma once
// The reading loop over country.txt, the one way its lines are read: by the
// search (from the file, in blocks) and by the call lookup (from its bytes in
// memory). Plain C++.
//
// CR LF, a lone CR and a lone LF each end a line; the last line may lack an
// end. The file is UTF-8 when it is valid UTF-8 throughout, else Windows-1252;
// a UTF-8 byte-order mark is not part of the first line. Memory stays bounded
// whatever the file holds: of each line only its head is kept, enough for
// every column that is ever looked at.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "common/Failure.h"
#include "common/Text.h"
#include "database/RecordLayout.h"

namespace tarvelo {

// Nothing after this column (the country key's end) is ever looked at.
inline constexpr std::size_t kLastRecordColumn = kCountryField.end();

// Small enough that a block read stays in the core's own cache while it is
// searched: reading a large file in 128 KiB blocks costs half as much as in 1 MiB.
inline constexpr std::size_t kRecordBlockBytes = std::size_t{1} << 17;

// Bytes in memory, read as a file is read: in pieces from the start.
class MemoryInput {
public:
    explicit MemoryInput(std::string_view bytes) : bytes_(bytes) {}
    std::size_t read(char* buffer, std::size_t n) {
        n = std::min(n, bytes_.size() - at_);
        if (n == 0) return 0;  // empty bytes may have no address at all
        std::memcpy(buffer, bytes_.data() + at_, n);
        at_ += n;
        return n;
    }
    bool rewind() {
        at_ = 0;
        return true;
    }
    const Failure& failure() const { return failure_; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    Failure failure_;  // never set: memory does not fail
};

// Lines without a way past the lines that cannot matter to them.
struct EveryRecordLine {
    static constexpr bool skips() { return false; }
    static const char* next(const char*, const char*) { return nullptr; }
};

// The loop. Input reads as InputFile does (read, rewind, failure). Lines
// takes the lines:
//   void line(std::string_view text, bool ascii)
//       a line without its line end, UTF-8: its first kLastRecordColumn
//       characters (all of a shorter line; more may follow, cut anywhere after
//       them); ascii when the text is ASCII.
//   void restart()
//       the file is read again from its start as Windows-1252 (it turned out
//       not to be UTF-8 after a line was read as UTF-8): what the lines gave
//       so far no longer holds.
//   bool skips(), const char* next(const char* from, const char* end)
//       (EveryRecordLine when not needed) skips() true: in a block of ASCII
//       text, next() gives the start of the first line that begins at from or
//       later, after a line end, and may matter, or nullptr when no complete
//       line of [from, end) may; the lines passed over are not handed.
// The file is taken as UTF-8 as long as it is valid UTF-8 so far. When it
// turns out not to be, after a line with other than ASCII characters was
// already handed as UTF-8, it is read again from the start as Windows-1252;
// otherwise reading simply goes on in Windows-1252.
template <typename Input, typename Lines>
class RecordScan {
public:
    RecordScan(Input& input, std::size_t blockBytes, Lines& lines)
        : input_(input), blockBytes_(std::max<std::size_t>(blockBytes, 1)), lines_(lines) {}

    // Reads every line; returns how the input failed, if it did.
    Failure run() {
        const std::unique_ptr<char[]> buffer(new char[blockBytes_ + kHeadBytes]);
        for (;;) {
            const Pass pass = readAll(buffer.get());
            if (pass != Pass::Restart) return pass == Pass::Failed ? input_.failure() : Failure{};
            if (!input_.rewind()) return input_.failure();
            lines_.restart();
            encoding_ = Encoding::Windows1252;
        }
    }

private:
    enum class Pass { Done, Failed, Restart };

    // The head of a line that is kept when a line is longer: room for every
    // column that is looked at even when each character takes four bytes.
    static constexpr std::size_t kHeadBytes = 512;


    Pass readAll(char* const base) {
        std::size_t carry = 0;  // head of an unfinished line at base[0, carry)
        bool skipping = false;  // that head is full; the rest of the line is dropped
        bool skipLf = false;    // the last block ended with a CR
        firstLine_ = true;
        Utf8Validator checker;
        for (;;) {
            const std::size_t n = input_.read(base + carry, blockBytes_);
            if (n == 0) break;
            const char* scan = base + carry;
            const char* const end = scan + n;
            // Mostly the whole block is ASCII; then no line needs a check of its own.
            const bool ascii = isAsciiText(std::string_view(base, static_cast<std::size_t>(end - base)));
            if (encoding_ == Encoding::Utf8) {
                if (ascii) checker.feedAscii(n);
                else checker.feed(scan, n);
                if (!checker.validSoFar()) {
                    if (readAsUtf8_) return Pass::Restart;
                    encoding_ = Encoding::Windows1252;
                }
            }
            if (skipLf) {
                skipLf = false;
                if (*scan == '\n') ++scan;
            }
            const char* lineStart = carry > 0 ? base : scan;
            for (;;) {
                const char* const stop = findLineEnd(scan, end);
                if (stop == end) break;
                line(std::string_view(lineStart, std::min<std::size_t>(stop - lineStart, kHeadBytes)),
                     ascii);
                carry = 0;
                skipping = false;
                scan = stop + 1;
                if (*stop == '\r') {
                    if (scan == end) skipLf = true;
                    else if (*scan == '\n') ++scan;
                }
                lineStart = scan;
                if (ascii && lines_.skips()) {
                    // Straight on to the next line that may matter.
                    if (const char* next = lines_.next(scan, end)) {
                        scan = lineStart = next;
                        continue;
                    }
                    // None of the complete lines left does: on to the unfinished one.
                    const char* lastEnd = end - 1;
                    while (lastEnd >= scan && !isLineEndByte(*lastEnd)) --lastEnd;
                    if (lastEnd >= scan) {
                        scan = lineStart = lastEnd + 1;
                        skipLf = *lastEnd == '\r' && scan == end;
                    }
                    break;
                }
            }
            if (!skipping) {
                // The unfinished line moves to the front; only its head is kept.
                const std::size_t length = static_cast<std::size_t>(end - lineStart);
                const std::size_t keep = std::min(length, kHeadBytes);
                std::memmove(base, lineStart, keep);
                carry = keep;
                skipping = length >= kHeadBytes;
            }
        }
        if (input_.failure()) return Pass::Failed;
        if (encoding_ == Encoding::Utf8 && !checker.validAtEnd()) {
            if (readAsUtf8_) return Pass::Restart;
            encoding_ = Encoding::Windows1252;
        }
        if (carry > 0) line(std::string_view(base, carry), false);  // last line without a line end
        return Pass::Done;
    }

    // asciiBlock: the line is known to be ASCII. Kept in the loop: a call of
    // its own for every line costs the search a few percent.
    [[gnu::always_inline]] void line(std::string_view head, bool asciiBlock) {
        if (firstLine_) {
            firstLine_ = false;
            // A byte-order mark is not part of the first line. It is looked for
            // here, not in the first block read, which may hold only part of it.
            if (encoding_ == Encoding::Utf8 && head.starts_with(kUtf8Bom)) {
                head.remove_prefix(kUtf8Bom.size());
                readAsUtf8_ = true;
            }
        }
        const std::size_t columns = std::min(head.size(), kLastRecordColumn);
        if (asciiBlock || isAsciiText(head.substr(0, columns))) {
            lines_.line(head.substr(0, columns), true);
            return;
        }
        // Only lines with other characters are decoded.
        if (encoding_ == Encoding::Utf8) {
            readAsUtf8_ = true;
            lines_.line(head.substr(0, completeUtf8Sequences(head.data(), head.size())), false);
        } else {
            decoded_ = decodeToUtf8(head.substr(0, kLastRecordColumn), Encoding::Windows1252);
            lines_.line(decoded_, false);
        }
    }

    Input& input_;
    std::size_t blockBytes_;
    Lines& lines_;
    std::string decoded_;
    Encoding encoding_ = Encoding::Utf8;
    bool readAsUtf8_ = false;  // a line was handed as UTF-8 in this reading
    bool firstLine_ = true;    // the next line is the reading's first
};

// The lines of country.txt's bytes, as the search reads the file: onLine(text)
// for each (as RecordScan hands them), onRestart() when they are read again as
// Windows-1252. blockBytes: the size of the pieces read.
template <typename OnLine, typename OnRestart>
void forEachRecordLine(std::string_view bytes, OnLine onLine, OnRestart onRestart,
                       std::size_t blockBytes = kRecordBlockBytes) {
    struct Lines : EveryRecordLine {
        OnLine& onLine;
        OnRestart& onRestart;
        void line(std::string_view text, bool) { onLine(text); }
        void restart() { onRestart(); }
    } lines{{}, onLine, onRestart};
    MemoryInput input(bytes);
    RecordScan<MemoryInput, Lines>(input, blockBytes, lines).run();
}

}  // namespace tarvelo
