#include "database/Search.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

#include "common/Files.h"
#include "common/Text.h"
#include "database/RecordLayout.h"
#include "database/RecordLines.h"
#include "database/SearchParts.h"

namespace tarvelo {

namespace {

// The keys and the result as 0-based character indexes of the record layout.
constexpr std::size_t kPrefixStart = kPrefixField.start;  // prefix key: columns 7-23
constexpr std::size_t kPrefixEnd = kPrefixField.end();
constexpr std::size_t kWideEnd = 32;                        // wide prefix key: columns 7-32
constexpr std::size_t kExactWindow = 10;                    // Exact on PREFIX: columns 7-16
constexpr std::size_t kCountryStart = kCountryField.start;  // country key: columns 36-105
constexpr std::size_t kCountryEnd = kCountryField.end();
constexpr std::size_t kResultStart = kShownField.start;  // result: columns 7-76
constexpr std::size_t kResultEnd = kShownField.end();
constexpr std::size_t kMinKeyChars = 2;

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

bool matchAscii(std::string_view line, SearchField field, SearchMethod method, std::string_view s) {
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
            case SearchMethod::Partial: return asciiContains(key, keyLen, s);
            case SearchMethod::Any: return asciiContains(key, std::min(n, kWideEnd) - kPrefixStart, s);
            case SearchMethod::Compare: return asciiStartsWith(key, keyLen, s);
            case SearchMethod::Call:  // a call is resolved by the call lookup, not matched
                return false;
        }
        return false;
    }
    if (n < kCountryStart + kMinKeyChars) return false;
    const char* key = line.data() + kCountryStart;
    const std::size_t keyLen = std::min(n, kCountryEnd) - kCountryStart;
    switch (method) {
        case SearchMethod::Exact: return keyLen == s.size() && asciiStartsWith(key, keyLen, s);
        case SearchMethod::Partial:
        case SearchMethod::Any: return asciiContains(key, keyLen, s);
        case SearchMethod::Compare: return asciiStartsWith(key, keyLen, s);
        case SearchMethod::Call: return false;
    }
    return false;
}

namespace {

// Byte offsets of the first kLastRecordColumn + 1 characters of valid UTF-8 text.
class CharOffsets {
public:
    explicit CharOffsets(std::string_view utf8) : size_(utf8.size()) {
        for (std::size_t i = 0; i < utf8.size() && count_ <= kLastRecordColumn; ++i)
            if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) offsets_[count_++] = i;
    }
    // Where character k begins (the text's end when it has no such character).
    std::size_t at(std::size_t k) const { return k < count_ ? offsets_[k] : size_; }
    // Characters, counted up to kLastRecordColumn + 1.
    std::size_t chars() const { return count_; }

private:
    std::size_t offsets_[kLastRecordColumn + 1] = {};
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

bool matchDecoded(std::string_view line, SearchField field, SearchMethod method, std::string_view s) {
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
        case SearchMethod::Any: return key.find(s) != std::string::npos;
        case SearchMethod::Compare: return key.starts_with(s);
        case SearchMethod::Call: return false;
    }
    return false;
}

namespace {

bool validMethod(SearchMethod method) {
    const int m = static_cast<int>(method);
    return m >= static_cast<int>(SearchMethod::Exact) && m <= static_cast<int>(SearchMethod::Compare);
}

// Exact and Compare look at the key from its first column on: in a block of
// ASCII text a line can only match when its key columns begin with the first
// character of the search text and hold its last one where the text ends. Those
// lines are found by looking for both characters (either case) at once in 16
// bytes at a time, each behind a line end; the lines between them are passed
// over unread. Each line found is put to the match test as any other, so a line
// found wrongly costs a test but changes nothing.
class KeyLineFinder {
    // Sixteen bytes as one vector (the compilers' vector extension: plain
    // vector instructions wherever the target has them).
    using Bytes = std::int8_t __attribute__((vector_size(16)));

public:
    KeyLineFinder(SearchField field, SearchMethod method, std::string_view s)
        : usable_((method == SearchMethod::Exact || method == SearchMethod::Compare) && !s.empty() &&
                  s.size() <= kLastRecordColumn),
          offset_(field == SearchField::Prefix ? kPrefixStart : kCountryStart),
          last_(s.empty() ? 0 : s.size() - 1),
          firstFold_(foldOf(s.empty() ? 0 : s.front())),
          lastFold_(foldOf(s.empty() ? 0 : s.back())),
          first_(static_cast<char>(s.empty() ? 0 : s.front() | firstFold_)),
          lastChar_(static_cast<char>(s.empty() ? 0 : s.back() | lastFold_)) {}

    bool usable() const { return usable_; }

    // The start of the first line that begins after the line-end byte at
    // from - 1 or later and may match, or nullptr when no complete line of
    // [from, end) may. Every line passed over is ASCII and does not match.
    const char* next(const char* from, const char* end) const {
        // Candidates are line-end bytes q: the line from q + 1 holds the first
        // character at q + 1 + offset and the last at q + 1 + offset + last.
        const char* q = from - 1;
        const std::size_t reach = offset_ + last_ + 1;  // bytes after q that are looked at
        if (static_cast<std::size_t>(end - q) <= reach) return nullptr;
        const char* const stop = end - reach;  // q below this
        const Bytes cr = broadcast('\r'), lf = broadcast('\n');
        const Bytes first = broadcast(first_), last = broadcast(lastChar_);
        const Bytes firstFold = broadcast(firstFold_), lastFold = broadcast(lastFold_);
        const auto hitsAt = [&](const char* p) {
            const Bytes ends = load(p);
            const Bytes heads = load(p + 1 + offset_) | firstFold;
            const Bytes tails = load(p + 1 + offset_ + last_) | lastFold;
            return ((ends == cr) | (ends == lf)) & (heads == first) & (tails == last);
        };
        constexpr std::ptrdiff_t kStep = 4 * sizeof(Bytes);
        for (; stop - q >= kStep; q += kStep) {
            // Hits are rare: four vectors are tested at once, and only then one by one.
            const Bytes hits[4] = {hitsAt(q), hitsAt(q + 16), hitsAt(q + 32), hitsAt(q + 48)};
            if (!anySet(hits[0] | hits[1] | hits[2] | hits[3])) continue;
            for (int v = 0; v < 4; ++v)
                if (const char* line = firstLine(hits[v], q + 16 * v, end)) return line;
        }
        for (; q < stop; ++q)
            if (isLineEndByte(*q) && ((q[1 + offset_] | firstFold_) == first_) &&
                ((q[1 + offset_ + last_] | lastFold_) == lastChar_))
                if (const char* line = lineAfter(q, end)) return line;
        return nullptr;
    }

private:
    static bool anySet(const Bytes& v) {
        std::uint64_t half[2];
        std::memcpy(half, &v, sizeof half);
        return (half[0] | half[1]) != 0;
    }
    // The first real line behind the hits of the 16 bytes from p.
    static const char* firstLine(const Bytes& hits, const char* p, const char* end) {
        std::uint64_t half[2];
        std::memcpy(half, &hits, sizeof half);
        for (int h = 0; h < 2; ++h) {
            for (std::uint64_t bits = half[h]; bits != 0; bits &= bits - 1) {
                const char* const at = p + h * 8 + std::countr_zero(bits) / 8;
                if (const char* line = lineAfter(at, end)) return line;
            }
        }
        return nullptr;
    }
    // Letters are compared in either case: the key is upper-cased.
    static char foldOf(char c) {
        return ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) ? 0x20 : 0;
    }
    static Bytes load(const char* p) {
        Bytes v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static Bytes broadcast(char c) {
        Bytes v;
        for (int i = 0; i < 16; ++i) v[i] = static_cast<std::int8_t>(c);
        return v;
    }
    // The line that begins after the line-end byte at q; none when q is the CR
    // of a CR LF (the LF is a candidate of its own).
    static const char* lineAfter(const char* q, const char* end) {
        if (*q == '\r' && q + 1 < end && q[1] == '\n') return nullptr;
        return q + 1;
    }

    bool usable_;
    std::size_t offset_;
    std::size_t last_;
    char firstFold_;
    char lastFold_;
    char first_;
    char lastChar_;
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

// A failure of the database file: the user is told the same whatever the file
// layer's reason.
Failure databaseFailure(const InputFile& file) { return {file.failure().code, kDatabaseFailureText}; }

// The search's part of the reading loop: the match test on each line and the
// result of the matching ones.
class SearchLines {
public:
    SearchLines(SearchField field, SearchMethod method, std::string_view s,
                const std::function<void(float)>& onMatch, SearchOutcome& outcome)
        : field_(field), method_(method), s_(s), onMatch_(onMatch), outcome_(outcome) {}

    bool skips() const { return finder_.usable(); }
    const char* next(const char* from, const char* end) const { return finder_.next(from, end); }

    void restart() {
        outcome_ = SearchOutcome{};
        result_.reset();
    }

    void line(std::string_view text, bool ascii) {
        if (ascii) {
            if (!matchAscii(text, field_, method_, s_)) return;
            const std::size_t to = std::min(text.size(), kResultEnd);
            matched(
                to > kResultStart ? text.substr(kResultStart, to - kResultStart) : std::string_view{},
                to > kResultStart ? to - kResultStart : 0);
            return;
        }
        if (!matchDecoded(text, field_, method_, s_)) return;
        const CharOffsets offsets(text);
        matched(charRange(text, offsets, kResultStart, kResultEnd),
                keyChars(offsets, kResultStart, kResultEnd));
    }

private:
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

    SearchField field_;
    SearchMethod method_;
    std::string_view s_;
    const std::function<void(float)>& onMatch_;
    SearchOutcome& outcome_;
    ResultCollector result_{outcome_};
    KeyLineFinder finder_{field_, method_, s_};
    float reported_ = 0;
};

}  // namespace

bool MatchRecord(std::string_view line, SearchField field, SearchMethod method,
                 std::string_view searchText) {
    if (!validMethod(method)) return false;
    if (isAsciiText(line.substr(0, kLastRecordColumn)))
        return matchAscii(line, field, method, searchText);
    if (isValidUtf8(line)) return matchDecoded(line, field, method, searchText);
    return matchDecoded(decodeToUtf8(line.substr(0, kLastRecordColumn), Encoding::Windows1252), field, method,
                        searchText);
}

SearchOutcome SearchDatabaseFile(const std::string& path, SearchField field, SearchMethod method,
                                 std::string_view searchText,
                                 const std::function<void(float count)>& onMatch) {
    return searchDatabaseInBlocks(path, kRecordBlockBytes, field, method, searchText, onMatch);
}

SearchOutcome searchDatabaseInBlocks(const std::string& path, std::size_t blockBytes, SearchField field,
                                     SearchMethod method, std::string_view searchText,
                                     const std::function<void(float count)>& onMatch) {
    SearchOutcome outcome;
    InputFile file(path);
    if (!file.isOpen()) {
        outcome.failure = databaseFailure(file);
        return outcome;
    }
    if (!validMethod(method)) return outcome;  // selects nothing: no line matches
    try {
        SearchLines lines(field, method, searchText, onMatch, outcome);
        if (RecordScan<InputFile, SearchLines>(file, blockBytes, lines).run())
            outcome.failure = databaseFailure(file);
    } catch (const std::bad_alloc&) {
        outcome.failure = {kOutOfStringSpace, kTooManyFoundText};
    }
    return outcome;
}

}  // namespace tarvelo
