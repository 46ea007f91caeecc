#include "main/Search.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>

#include "common/Text.h"
#include "main/SearchParts.h"

namespace tarvelo {

namespace {

// Columns of a record line, as 0-based character indexes.
constexpr std::size_t kPrefixStart = 6;     // prefix key: columns 7-23
constexpr std::size_t kPrefixEnd = 23;
constexpr std::size_t kWideEnd = 32;        // wide prefix key: columns 7-32
constexpr std::size_t kExactWindow = 10;    // Exact on PREFIX: columns 7-16
constexpr std::size_t kCountryStart = 35;   // country key: columns 36-105
constexpr std::size_t kCountryEnd = 105;
constexpr std::size_t kResultStart = 6;     // result: columns 7-76
constexpr std::size_t kResultEnd = 76;
constexpr std::size_t kLastColumn = kCountryEnd;  // nothing after it is ever looked at
constexpr std::size_t kMinKeyChars = 2;

// The head of a line that is kept when a line is longer: room for every column
// that is looked at even when each character takes four bytes.
constexpr std::size_t kHeadBytes = 512;
constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

constexpr int kMissingFile = 53;
constexpr int kCannotOpen = 75;
constexpr int kReadFailure = 57;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Index of the first byte of 0x80 or above, or n when there is none.
std::size_t firstNonAscii(const char* p, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ULL) break;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return i;
    return n;
}

bool asciiBytes(const char* p, std::size_t n) { return firstNonAscii(p, n) == n; }

inline char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// The key, upper-cased, equals s at its start (ASCII key).
bool asciiStartsWith(const char* key, std::size_t keyLen, std::string_view s) {
    if (keyLen < s.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (upperAscii(key[i]) != s[i]) return false;
    return true;
}

bool asciiContains(const char* key, std::size_t keyLen, std::string_view s) {
    if (s.empty()) return true;
    if (keyLen < s.size()) return false;
    const char first = s.front();
    const std::string_view rest = s.substr(1);
    for (std::size_t i = 0; i + s.size() <= keyLen; ++i)
        if (upperAscii(key[i]) == first && asciiStartsWith(key + i + 1, rest.size(), rest)) return true;
    return false;
}

}  // namespace

bool matchAscii(std::string_view line, SearchField field, SearchMethod method,
                std::string_view s) {
    const std::size_t n = line.size();
    if (field == SearchField::Prefix) {
        if (n < kPrefixStart + kMinKeyChars) return false;
        const char* key = line.data() + kPrefixStart;
        const std::size_t keyLen = std::min(n, kPrefixEnd) - kPrefixStart;
        switch (method) {
            case SearchMethod::Exact:
                if (keyLen < kExactWindow || s.size() > kExactWindow) return false;
                if (!asciiStartsWith(key, keyLen, s)) return false;
                for (std::size_t i = s.size(); i < kExactWindow; ++i)
                    if (key[i] != ' ') return false;
                return true;
            case SearchMethod::Partial:
                return asciiContains(key, keyLen, s);
            case SearchMethod::Any:
                return asciiContains(key, std::min(n, kWideEnd) - kPrefixStart, s);
            case SearchMethod::Compare:
                return asciiStartsWith(key, keyLen, s);
            case SearchMethod::Call:  // a call is resolved by the call lookup, not matched
                return false;
        }
        return false;
    }
    if (n < kCountryStart + kMinKeyChars) return false;
    const char* key = line.data() + kCountryStart;
    const std::size_t keyLen = std::min(n, kCountryEnd) - kCountryStart;
    switch (method) {
        case SearchMethod::Exact:
            return keyLen == s.size() && asciiStartsWith(key, keyLen, s);
        case SearchMethod::Partial:
        case SearchMethod::Any:
            return asciiContains(key, keyLen, s);
        case SearchMethod::Compare:
            return asciiStartsWith(key, keyLen, s);
        case SearchMethod::Call:
            return false;
    }
    return false;
}

namespace {

// Byte offsets of the first kLastColumn + 1 characters of valid UTF-8 text.
class CharOffsets {
public:
    explicit CharOffsets(std::string_view utf8) : size_(utf8.size()) {
        for (std::size_t i = 0; i < utf8.size() && count_ <= kLastColumn; ++i)
            if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) offsets_[count_++] = i;
    }
    // Where character k begins (the text's end when it has no such character).
    std::size_t at(std::size_t k) const { return k < count_ ? offsets_[k] : size_; }
    // Characters, counted up to kLastColumn + 1.
    std::size_t chars() const { return count_; }

private:
    std::size_t offsets_[kLastColumn + 1] = {};
    std::size_t count_ = 0;
    std::size_t size_;
};

std::string_view charRange(std::string_view utf8, const CharOffsets& offsets, std::size_t from,
                           std::size_t to) {
    const std::size_t start = offsets.at(from);
    return utf8.substr(start, offsets.at(to) - start);
}

// The first n characters of valid UTF-8 text.
std::string_view firstChars(std::string_view utf8, std::size_t n) {
    std::size_t pos = 0;
    for (std::size_t count = 0; pos < utf8.size(); ++pos) {
        if ((static_cast<unsigned char>(utf8[pos]) & 0xC0) != 0x80 && count++ == n) break;
    }
    return utf8.substr(0, pos);
}

std::size_t keyChars(const CharOffsets& offsets, std::size_t from, std::size_t to) {
    const std::size_t end = std::min(offsets.chars(), to);
    return end > from ? end - from : 0;
}

}  // namespace

bool matchDecoded(std::string_view line, SearchField field, SearchMethod method,
                  std::string_view s) {
    const CharOffsets offsets(line);
    const bool prefix = field == SearchField::Prefix;
    const std::size_t start = prefix ? kPrefixStart : kCountryStart;
    const std::size_t keyEnd = prefix ? kPrefixEnd : kCountryEnd;
    const std::size_t chars = keyChars(offsets, start, keyEnd);
    if (chars < kMinKeyChars) return false;
    const std::size_t end = prefix && method == SearchMethod::Any ? kWideEnd : keyEnd;
    const std::string key = toUpperUtf8(charRange(line, offsets, start, end));
    switch (method) {
        case SearchMethod::Exact: {
            if (!prefix) return key == s;
            if (chars < kExactWindow) return false;
            const std::string_view window = firstChars(key, kExactWindow);
            return window.starts_with(s) &&
                   window.find_first_not_of(' ', s.size()) == std::string_view::npos;
        }
        case SearchMethod::Partial:
        case SearchMethod::Any:
            return key.find(s) != std::string::npos;
        case SearchMethod::Compare:
            return key.starts_with(s);
        case SearchMethod::Call:
            return false;
    }
    return false;
}

namespace {

bool validMethod(SearchMethod method) {
    const int m = static_cast<int>(method);
    return m >= static_cast<int>(SearchMethod::Exact) && m <= static_cast<int>(SearchMethod::Compare);
}

// Bytes of the UTF-8 sequence a lead byte begins (1 for a stray byte).
std::size_t sequenceLength(unsigned char lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// Length of the longest start of the bytes that does not end inside a UTF-8
// sequence (the bytes of an unfinished last sequence are left out).
std::size_t completeSequences(const char* p, std::size_t n) {
    for (std::size_t back = 1; back <= 4 && back <= n; ++back) {
        const auto b = static_cast<unsigned char>(p[n - back]);
        if ((b & 0xC0) == 0x80) continue;
        return sequenceLength(b) > back ? n - back : n;
    }
    return n;
}

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Whether the bytes, which end on a whole sequence, are valid UTF-8. Runs of
// ASCII are skipped a word at a time; each other sequence is checked on its own.
bool validUtf8Block(const char* p, std::size_t n) {
    for (std::size_t i = firstNonAscii(p, n); i < n; i = i + firstNonAscii(p + i, n - i)) {
        const auto lead = static_cast<unsigned char>(p[i]);
        const std::size_t length = sequenceLength(lead);
        if (length > n - i || !isValidUtf8(std::string_view(p + i, length))) return false;
        i += length;
    }
    return true;
}

// Follows whether the bytes fed so far, block after block, are valid UTF-8.
class Utf8Checker {
public:
    void feed(const char* p, std::size_t n) {
        if (!valid_) return;
        std::size_t start = 0;
        if (pendingBytes_ > 0) {
            // The sequence the last block ended in.
            const std::size_t length = sequenceLength(static_cast<unsigned char>(pending_[0]));
            const std::size_t take = std::min(length - pendingBytes_, n);
            std::memcpy(pending_ + pendingBytes_, p, take);
            pendingBytes_ += take;
            start = take;
            if (pendingBytes_ < length) return;
            valid_ = isValidUtf8(std::string_view(pending_, pendingBytes_));
            pendingBytes_ = 0;
            if (!valid_) return;
        }
        const std::size_t cut = start + completeSequences(p + start, n - start);
        valid_ = validUtf8Block(p + start, cut - start);
        pendingBytes_ = n - cut;
        std::memcpy(pending_, p + cut, pendingBytes_);
    }
    bool validSoFar() const { return valid_; }
    bool validAtEnd() const { return valid_ && pendingBytes_ == 0; }

private:
    char pending_[4] = {};
    std::size_t pendingBytes_ = 0;
    bool valid_ = true;
};

// Keeps the result text up to kResultCap + 1 characters while matches go on.
class ResultCollector {
public:
    explicit ResultCollector(SearchOutcome& outcome) : outcome_(outcome) {}

    // A UTF-8 piece of the given number of characters.
    void append(std::string_view piece, std::size_t pieceChars) {
        if (chars_ + pieceChars > kResultCap) outcome_.overCap = true;
        if (chars_ > kResultCap) return;
        const std::size_t room = kResultCap + 1 - chars_;
        if (pieceChars > room) {
            piece = firstChars(piece, room);
            pieceChars = room;
        }
        outcome_.resultText.append(piece);
        chars_ += pieceChars;
    }
    void reset() { chars_ = 0; }

private:
    SearchOutcome& outcome_;
    std::size_t chars_ = 0;
};

// The reading loop. The file is taken as UTF-8 as long as it is valid UTF-8 so
// far. When it turns out not to be, after a line with other than ASCII
// characters was already read as UTF-8, the file is read again from the start
// as Windows-1252; otherwise reading simply goes on in Windows-1252.
class DatabaseScan {
public:
    DatabaseScan(std::FILE* file, SearchField field, SearchMethod method, std::string_view s,
                 const std::function<void(float)>& onMatch, SearchOutcome& outcome)
        : file_(file), field_(field), method_(method), s_(s), onMatch_(onMatch), outcome_(outcome) {}

    // Reads every line; returns 0 or a failure code.
    int run() {
        const std::unique_ptr<char[]> buffer(new char[kChunkBytes + kHeadBytes]);
        for (;;) {
            const Pass pass = readFile(buffer.get());
            if (pass != Pass::Restart) return pass == Pass::Failed ? kReadFailure : 0;
            if (std::fseek(file_, 0, SEEK_SET) != 0) return kReadFailure;
            outcome_ = SearchOutcome{};
            result_.reset();
            encoding_ = Encoding::Windows1252;
        }
    }

private:
    enum class Pass { Done, Failed, Restart };

    Pass readFile(char* const base) {
        std::size_t carry = 0;      // head of an unfinished line at base[0, carry)
        bool skipping = false;      // that head is full; the rest of the line is dropped
        bool skipLf = false;        // the last chunk ended with a CR
        bool first = true;
        Utf8Checker checker;
        for (;;) {
            const std::size_t n = std::fread(base + carry, 1, kChunkBytes, file_);
            if (n == 0) break;
            char* scan = base + carry;
            char* const end = scan + n;
            if (encoding_ == Encoding::Utf8) {
                checker.feed(scan, n);
                if (!checker.validSoFar()) {
                    if (readAsUtf8_) return Pass::Restart;
                    encoding_ = Encoding::Windows1252;
                }
            }
            if (first) {
                first = false;
                // A byte-order mark is not part of the first line.
                if (encoding_ == Encoding::Utf8 && std::string_view(scan, n).starts_with(kUtf8Bom)) {
                    scan += kUtf8Bom.size();
                    readAsUtf8_ = true;
                }
            }
            if (skipLf) {
                skipLf = false;
                if (*scan == '\n') ++scan;
            }
            char* lineStart = carry > 0 ? base : scan;
            // Mostly the whole block is ASCII; then no line needs a check of its own.
            const bool ascii = asciiBytes(base, static_cast<std::size_t>(end - base));
            while (scan < end) {
                auto* cr = static_cast<char*>(std::memchr(scan, '\r', static_cast<std::size_t>(end - scan)));
                if (!cr) break;
                line(std::string_view(lineStart, std::min<std::size_t>(cr - lineStart, kHeadBytes)), ascii);
                carry = 0;
                skipping = false;
                scan = cr + 1;
                if (scan == end) skipLf = true;
                else if (*scan == '\n') ++scan;
                lineStart = scan;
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
        if (std::ferror(file_)) return Pass::Failed;
        if (encoding_ == Encoding::Utf8 && !checker.validAtEnd()) {
            if (readAsUtf8_) return Pass::Restart;
            encoding_ = Encoding::Windows1252;
        }
        if (carry > 0) line(std::string_view(base, carry), false);  // last line without a line end
        return Pass::Done;
    }

    // asciiBlock: the line is known to be ASCII.
    void line(std::string_view head, bool asciiBlock) {
        if (asciiBlock || asciiBytes(head.data(), std::min(head.size(), kLastColumn))) {
            if (!matchAscii(head, field_, method_, s_)) return;
            const std::size_t to = std::min(head.size(), kResultEnd);
            matched(to > kResultStart ? head.substr(kResultStart, to - kResultStart) : std::string_view{},
                    to > kResultStart ? to - kResultStart : 0);
            return;
        }
        // Only lines with other characters are decoded.
        if (encoding_ == Encoding::Utf8) {
            readAsUtf8_ = true;
            decodedLine(head.substr(0, completeSequences(head.data(), head.size())));
        } else {
            decodedLine(decodeToUtf8(head.substr(0, kLastColumn), Encoding::Windows1252));
        }
    }

    void decodedLine(std::string_view text) {
        if (!matchDecoded(text, field_, method_, s_)) return;
        const CharOffsets offsets(text);
        matched(charRange(text, offsets, kResultStart, kResultEnd),
                keyChars(offsets, kResultStart, kResultEnd));
    }

    void matched(std::string_view columns, std::size_t chars) {
        outcome_.found = true;
        outcome_.count += 1.0f;
        result_.append(columns, chars);
        result_.append("\r\n", 2);
        // After a fresh start the count is not reported again until it passes
        // what was already shown.
        if (onMatch_ && outcome_.count > reported_) {
            reported_ = outcome_.count;
            onMatch_(outcome_.count);
        }
    }

    std::FILE* file_;
    SearchField field_;
    SearchMethod method_;
    std::string_view s_;
    const std::function<void(float)>& onMatch_;
    SearchOutcome& outcome_;
    ResultCollector result_{outcome_};
    Encoding encoding_ = Encoding::Utf8;
    bool readAsUtf8_ = false;  // a line was decoded as UTF-8 in this reading
    float reported_ = 0;
};

int openFailureCode(const std::string& path, int error) {
    if (error == ENOENT || error == ENOTDIR) return kMissingFile;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && !ec) return kMissingFile;
    return kCannotOpen;
}

}  // namespace

bool MatchRecord(std::string_view line, SearchField field, SearchMethod method,
                 std::string_view searchText) {
    if (!validMethod(method)) return false;
    if (asciiBytes(line.data(), std::min(line.size(), kLastColumn)))
        return matchAscii(line, field, method, searchText);
    if (isValidUtf8(line)) return matchDecoded(line, field, method, searchText);
    return matchDecoded(decodeToUtf8(line.substr(0, kLastColumn), Encoding::Windows1252), field,
                        method, searchText);
}

SearchOutcome SearchDatabaseFile(const std::string& path, SearchField field, SearchMethod method,
                                 std::string_view searchText,
                                 const std::function<void(float count)>& onMatch) {
    SearchOutcome outcome;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        outcome.errorCode = kCannotOpen;
        return outcome;
    }
    errno = 0;
    FilePtr file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        outcome.errorCode = openFailureCode(path, errno);
        return outcome;
    }
    if (!validMethod(method)) return outcome;  // selects nothing: no line matches
    try {
        DatabaseScan scan(file.get(), field, method, searchText, onMatch, outcome);
        outcome.errorCode = scan.run();
    } catch (const std::bad_alloc&) {
        outcome.errorCode = kOutOfStringSpace;
    }
    return outcome;
}

}  // namespace tarvelo
