/*
 * Converts text between bytes and UTF-8 strings and works on that text: it detects and decodes
 * Windows-1252 or UTF-8, encodes back, escapes control characters, upper-cases, trims, splits
 * lines and fields, and validates UTF-8 block by block. decodeAt is the one strict UTF-8 decoder
 * that validation, code-point conversion, character counting, escaping and upper-casing all step
 * through, and appendUtf8 is its inverse. encodeForFile writes Windows-1252 only when decoding the
 * bytes again gives back the same text. TextStream keeps a single read position that readLine and
 * readField share, so each read starts where the previous one stopped. Utf8Validator holds an
 * unfinished sequence in its pending buffer from one feed call to the next.
 */
#include "common/Text.h"

#include <cstring>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace tarvelo {

namespace {

// Put in place of each invalid byte when decoding, and in place of any code point that UTF-8
// cannot hold when encoding.
constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 bytes 0x80 to 0x9F. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same
// number, so every byte decodes and encodes back to itself.
constexpr std::array<char16_t, 32> kCp1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// An invalid result always has cp = kReplacement and length 1, so a caller steps one byte on and
// resynchronises at the next byte.
struct Decoded {
    char32_t cp;
    std::size_t length;  // bytes used (1 for an invalid byte)
    bool valid;
};

// Decodes one UTF-8 sequence at pos (pos < text.size()); strict: no overlong
// forms, no surrogates, nothing above U+10FFFF.
Decoded decodeAt(std::string_view text, std::size_t pos) {
    // The cast to unsigned char makes the comparisons with 0x80 and above work whether char is
    // signed or not.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) return {b0, 1, true};
    std::size_t length;
    char32_t cp;
    char32_t minimum;
    // Lead bytes 0xC0 and 0xC1 are left out because they can only begin overlong two-byte forms;
    // the 0xF4 bound keeps four-byte forms close to U+10FFFF.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
        minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        minimum = 0x10000;
    } else {
        // A continuation byte (0x80 to 0xBF) met as a lead, or a lead byte outside the ranges
        // above, is one invalid byte.
        return {kReplacement, 1, false};
    }
    // The sequence is cut off by the end of the text, for example a lone 0xE2 as the last byte.
    if (text.size() - pos < length) return {kReplacement, 1, false};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) return {kReplacement, 1, false};
        // Example: E2 82 AC starts with cp = 0x2; then (0x2 << 6) | 0x02 = 0x82; then (0x82 << 6)
        // | 0x2C = 0x20AC, which is at least 0x800, so it is valid with length 3.
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum rejects overlong forms: E0 80 80 builds cp 0, which is below 0x800. F4 90 80 80
    // builds 0x110000 and is rejected, and ED A0 80 builds the surrogate 0xD800 and is rejected as
    // well.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {kReplacement, 1, false};
    return {cp, length, true};
}

// Surrogates and values above U+10FFFF are replaced first, so the output is always valid UTF-8.
// Example: 0xE9 is below 0x800 and becomes 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Code points below 0x80 and from 0xA0 to 0xFF are their own byte. Every other code point is
// searched for in the table, and its index gives byte 0x80 + i. A C1 code point missing from the
// table gives nullopt.
std::optional<unsigned char> cp1252Byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == cp) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Simple upper-case mapping: runs of code points that map by the same offset.
struct UpperRun {
    char32_t first;
    char32_t last;
    int offset;
    int step;
};

// upperChar searches this table with upper_bound, so the runs must be sorted by first and must not
// overlap.
constexpr UpperRun kUpperRuns[] = {
#include "common/UpperCaseTable.inc"
};

// Position after the line end that begins at pos (CR LF, CR or LF), or pos at
// the text's end.
std::size_t afterLineEnd(std::string_view text, std::size_t pos) {
    // A pos at or past the end returns text.size(), so findLineBreak can pass the end of a last
    // line that has no line end.
    if (pos >= text.size()) return text.size();
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') return pos + 2;
    return pos + 1;
}

// Whether the bytes, which end on a whole sequence, are valid UTF-8. Runs of
// ASCII are skipped a word at a time; each other sequence is checked on its own.
bool validUtf8Block(const char* p, std::size_t n) {
    // firstNonAscii jumps over each ASCII run, and the body checks the one sequence its lead byte
    // claims. A lead that claims more bytes than are left fails the block. The caller cuts blocks
    // with completeUtf8Sequences so that no sequence is split across a block boundary.
    for (std::size_t i = firstNonAscii(p, n); i < n; i = i + firstNonAscii(p + i, n - i)) {
        const auto lead = static_cast<unsigned char>(p[i]);
        const std::size_t length = utf8SequenceLength(lead);
        if (length > n - i || !isValidUtf8(std::string_view(p + i, length))) return false;
        i += length;
    }
    return true;
}

}  // namespace

// Empty input is valid. The result is false at the first invalid sequence, and the rest of the
// input is not looked at.
bool isValidUtf8(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Runs of ASCII are the common case: eight bytes at a time.
        if (pos + 8 <= bytes.size()) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + pos, 8);
            // A byte of 0x80 or above has its top bit set, so the mask is zero only when all eight
            // bytes are ASCII. memcpy reads the word without needing any alignment.
            if ((word & 0x8080808080808080ULL) == 0) {
                pos += 8;
                continue;
            }
        }
        // This path is taken when fewer than eight bytes remain, or when the word held a high byte
        // further on.
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const Decoded d = decodeAt(bytes, pos);
        if (!d.valid) return false;
        pos += d.length;
    }
    return true;
}

// One invalid sequence anywhere makes the whole text Windows-1252. Empty text counts as UTF-8.
Encoding detectEncoding(std::string_view bytes) {
    return isValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
}

std::string decodeToUtf8(std::string_view bytes, Encoding encoding) {
    if (encoding == Encoding::Utf8) {
        // Valid text is copied unchanged. Through toU32, each invalid byte becomes its own U+FFFD.
        if (isValidUtf8(bytes)) return std::string(bytes);
        return toUtf8(toU32(bytes));  // invalid sequences become U+FFFD
    }
    std::string out;
    // The reserve is only a guess: each byte of 0x80 or above grows to two or three UTF-8 bytes.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Bytes 0xA0 to 0xFF are the same code point in Windows-1252, for example 0xE9 becomes C3
        // A9.
        if (b < 0x80) out += ch;
        else if (b < 0xA0) appendUtf8(out, kCp1252High[b - 0x80]);
        else appendUtf8(out, b);
    }
    return out;
}

// The mark is removed only when the whole input is valid UTF-8. Otherwise its three bytes are
// decoded as Windows-1252 characters together with the rest. Detection runs on the bytes without
// the mark.
std::string decodeToUtf8(std::string_view bytes) {
    // A UTF-8 file may begin with a byte-order mark; it is not part of the text.
    if (bytes.starts_with(kUtf8Bom) && isValidUtf8(bytes)) bytes.remove_prefix(kUtf8Bom.size());
    return decodeToUtf8(bytes, detectEncoding(bytes));
}

// Unlike the whole-file overload, this one never removes a byte-order mark.
std::string textToUtf8(std::string_view text) { return decodeToUtf8(text, detectEncoding(text)); }

// Validating first means decodeAt in the loop only ever meets valid sequences.
std::optional<std::string> encodeFromUtf8(std::string_view utf8, Encoding encoding) {
    if (!isValidUtf8(utf8)) return std::nullopt;
    if (encoding == Encoding::Utf8) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const Decoded d = decodeAt(utf8, pos);
        pos += d.length;
        const auto b = cp1252Byte(d.cp);
        // A single character outside Windows-1252 refuses the whole text; nothing partial is
        // returned.
        if (!b) return std::nullopt;
        out += static_cast<char>(*b);
    }
    return out;
}

// Tries each code point alone. Invalid input bytes become U+FFFD through toU32, and U+FFFD has no
// Windows-1252 byte, so the first of them is returned. For Utf8 every single character encodes, so
// the result is empty.
std::string firstUnencodable(std::string_view utf8, Encoding encoding) {
    for (char32_t c : toU32(utf8)) {
        const std::string one = toUtf8(std::u32string_view(&c, 1));
        if (!encodeFromUtf8(one, encoding)) return one;
    }
    return {};
}

// Covers C0 (0x00 to 0x1F), DEL (0x7F) and C1 (0x80 to 0x9F).
bool isControlChar(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::string escapeControls(std::string_view utf8, std::string_view keep) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const Decoded d = decodeAt(utf8, pos);
        // keep only applies to ASCII. An invalid byte decodes as U+FFFD, which is above 0x7F, so
        // it is never kept and always falls to the escape branch.
        const bool kept = d.cp < 0x80 && keep.find(static_cast<char>(d.cp)) != std::string_view::npos;
        if (d.valid && (kept || !isControlChar(d.cp))) {
            out.append(utf8.substr(pos, d.length));
        } else {
            char code[8];
            // An invalid byte is shown as the raw byte, one escape per byte, since decodeAt steps
            // one byte on.
            const unsigned value = d.valid ? unsigned(d.cp) : unsigned(static_cast<unsigned char>(utf8[pos]));
            std::snprintf(code, sizeof code, d.valid && d.cp >= 0x80 ? "\\u%04X" : "\\x%02X", value);
            out += code;
        }
        pos += d.length;
    }
    return out;
}

// The result is a byte offset, not a character index. Invalid bytes are stepped over and never
// reported.
std::optional<std::size_t> findControlChar(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        const Decoded d = decodeAt(utf8, pos);
        if (d.valid && isControlChar(d.cp)) return pos;
        pos += d.length;
    }
    return std::nullopt;
}

// A Windows-1252 file with text it cannot hold, and every UTF-8 or new file, falls through to
// UTF-8.
EncodedText encodeForFile(std::string_view utf8, Encoding existing) {
    if (existing == Encoding::Windows1252) {
        // Bytes that also happen to be valid UTF-8 would read back as other
        // characters: keep Windows-1252 only when the text survives the trip.
        if (auto bytes = encodeFromUtf8(utf8, Encoding::Windows1252);
            bytes && decodeToUtf8(*bytes) == utf8) {
            return {std::move(*bytes), Encoding::Windows1252};
        }
    }
    return {std::string(utf8), Encoding::Utf8};
}

// Gives one code point per valid sequence and one U+FFFD per invalid byte. The byte count reserved
// is an upper bound on the number of code points.
std::u32string toU32(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const Decoded d = decodeAt(utf8, pos);
        out += d.cp;
        pos += d.length;
    }
    return out;
}

// Reserving one byte per code point is a lower bound; characters outside ASCII take two to four
// bytes.
std::string toUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t cp : text) appendUtf8(out, cp);
    return out;
}

// Each invalid byte counts as one character, as toU32 would give it.
std::size_t charCount(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < utf8.size(); ++count) pos += decodeAt(utf8, pos).length;
    return count;
}

// Example: "aé b" with start 1 and count 1 sets pos 1 and end 3, giving "é" (two bytes). A start
// past the end leaves pos at the size, so the result is empty.
std::string midChars(std::string_view utf8, std::size_t start, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < start && pos < utf8.size(); ++n) pos += decodeAt(utf8, pos).length;
    std::size_t end = pos;
    for (std::size_t n = 0; n < count && end < utf8.size(); ++n) end += decodeAt(utf8, end).length;
    return std::string(utf8.substr(pos, end - pos));
}

char32_t upperChar(char32_t c) {
    // ASCII takes a fast path with no table search.
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    // upper_bound finds the first run that begins after c, so the run before it is the last one
    // that begins at or before c.
    const auto it = std::upper_bound(std::begin(kUpperRuns), std::end(kUpperRuns), c,
                                     [](char32_t v, const UpperRun& r) { return v < r.first; });
    if (it == std::begin(kUpperRuns)) return c;
    const UpperRun& run = *std::prev(it);
    // Only first, first + step, first + 2 * step and so on up to last are mapped. A code point
    // between them, or past last, stays as it is.
    if (c > run.last || (c - run.first) % static_cast<char32_t>(run.step) != 0) return c;
    // The offset may be negative, so the sum is taken in a signed 64-bit type.
    return static_cast<char32_t>(static_cast<std::int64_t>(c) + run.offset);
}

std::u32string toUpper(std::u32string_view text) {
    std::u32string out(text);
    for (char32_t& c : out) c = upperChar(c);
    return out;
}

// Only blanks and tabs are removed; CR and LF stay (trimSpace removes those too).
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return trimTrailingBlanks(text);
}

std::string_view trimSpace(std::string_view text) {
    while (!text.empty() && isSpaceByte(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpaceByte(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view trimTrailingBlanks(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// ASCII bytes are upper-cased without decoding. Valid sequences go through upperChar and are
// written again. Invalid bytes are copied raw rather than turned into U+FFFD.
std::string toUpperUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[pos]);
        if (b < 0x80) {
            out += static_cast<char>(b >= 'a' && b <= 'z' ? b - 32 : b);
            ++pos;
            continue;
        }
        const Decoded d = decodeAt(utf8, pos);
        if (d.valid) appendUtf8(out, upperChar(d.cp));
        else out += utf8[pos];  // a stray byte is kept as it is
        pos += d.length;
    }
    return out;
}

// pos_ starts at 0, and text_ is expected to be decoded UTF-8 already.
TextStream::TextStream(std::string text) : text_(std::move(text)) {}

TextStream TextStream::fromBytes(std::string_view bytes) { return TextStream(decodeToUtf8(bytes)); }

// Example: "a\r\nb\n" gives "a", then "b", then nullopt. A final line end does not make an extra
// empty line, because pos_ then equals the size.
std::optional<std::string> TextStream::readLine() {
    if (atEnd()) return std::nullopt;
    const LineBreak line = findLineBreak(text_, pos_);
    std::string text = text_.substr(pos_, line.end - pos_);
    pos_ = line.next;
    return text;
}

std::optional<std::string> TextStream::readField() {
    if (atEnd()) return std::nullopt;
    const std::string_view text(text_);
    while (pos_ < text.size() && text[pos_] == ' ') ++pos_;

    if (pos_ < text.size() && text[pos_] == '"') {
        // Quoted: up to the closing quote (line ends included); what follows up to
        // the next comma or line end is dropped.
        const std::size_t start = pos_ + 1;
        // An unclosed quote takes the rest of the whole text as the field.
        std::size_t close = text.find('"', start);
        if (close == std::string_view::npos) close = text.size();
        std::string field(text.substr(start, close - start));
        // min keeps pos_ within the text when no closing quote was found.
        pos_ = std::min(close + 1, text.size());
        // Example: `"x,y" z,w` gives x,y; the text " z" is then dropped at the comma, and the next
        // read gives w.
        const std::size_t stop = text.find_first_of(",\r\n", pos_);
        if (stop == std::string_view::npos) pos_ = text.size();
        else if (text[stop] == ',') pos_ = stop + 1;
        else pos_ = afterLineEnd(text, stop);
        return field;
    }

    // Blanks at the end of an unquoted field stay part of it. A field that starts at a line end is
    // empty, and the read moves past that line end.
    const std::size_t stop = text.find_first_of(",\r\n", pos_);
    const std::size_t end = stop == std::string_view::npos ? text.size() : stop;
    std::string field(text.substr(pos_, end - pos_));
    if (end >= text.size()) pos_ = text.size();
    else if (text[end] == ',') pos_ = end + 1;
    else pos_ = afterLineEnd(text, end);
    return field;
}

bool TextStream::atEnd() const { return pos_ >= text_.size(); }

// Each line's text is copied out before its line end, and no line end is kept.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    forEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

LineBreak findLineBreak(std::string_view text, std::size_t pos) {
    // npos is clamped to the size, so a text with no line end has a single line that ends at the
    // text's end.
    const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
    return {end, afterLineEnd(text, end)};
}

const char* findLineEnd(const char* from, const char* end) {
    // Eight bytes at a time, one pass for both bytes (the database reading loop
    // calls this once per line). A byte of the word equal to CR or LF sets the
    // top bit of its place in hit; places above a true one may be set wrongly,
    // so the lowest set place is the first match.
    if constexpr (std::endian::native == std::endian::little) {
        // Only on little-endian machines does byte 0 in memory sit in the lowest bits of the word,
        // which countr_zero relies on. Other machines use the byte loop alone.
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
        for (; end - from >= 8; from += 8) {
            std::uint64_t word;
            std::memcpy(&word, from, 8);
            // XOR makes each byte that equals CR zero; the next line does the same for LF.
            const std::uint64_t cr = word ^ (kOnes * '\r');
            const std::uint64_t lf = word ^ (kOnes * '\n');
            // (x - 0x01..) & ~x sets the top bit of each zero byte. Example: an LF as the third
            // byte sets bit 23 as the lowest set bit, so countr_zero is 23 and 23 / 8 = 2 gives
            // from + 2.
            const std::uint64_t hit = (((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHighs;
            if (hit) return from + std::countr_zero(hit) / 8;
        }
    }
    // Handles the last bytes that do not fill a word, and the whole range on big-endian machines.
    for (; from < end; ++from)
        if (isLineEndByte(*from)) return from;
    return end;
}

std::optional<LineEnding> firstLineEnding(std::string_view text) {
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) return std::nullopt;
    if (text[end] == '\n') return LineEnding::Lf;
    // A CR as the text's last byte counts as a lone CR.
    return end + 1 < text.size() && text[end + 1] == '\n' ? LineEnding::CrLf : LineEnding::Cr;
}

std::optional<LineEnding> lastLineEnding(std::string_view text) {
    const std::size_t end = text.find_last_of("\r\n");
    if (end == std::string_view::npos) return std::nullopt;
    // A text ending "\n\r" reports Cr, because its last line-end byte is that CR.
    if (text[end] == '\r') return LineEnding::Cr;
    return end > 0 && text[end - 1] == '\r' ? LineEnding::CrLf : LineEnding::Lf;
}

bool isLineEndByte(char c) { return c == '\r' || c == '\n'; }

// CrLf, and any value not listed, fall through to "\r\n".
std::string_view lineEndText(LineEnding ending) {
    switch (ending) {
        case LineEnding::Lf: return "\n";
        case LineEnding::Cr: return "\r";
        case LineEnding::CrLf: break;
    }
    return "\r\n";
}

// Only CR LF pairs are rewritten; a lone CR or LF in the input is copied as it is. Example:
// "a\r\nb" with Lf gives "a\nb".
std::string withLineEnding(std::string_view crlfText, LineEnding ending) {
    if (ending == LineEnding::CrLf) return std::string(crlfText);
    const std::string_view end = lineEndText(ending);
    std::string out;
    out.reserve(crlfText.size());
    for (std::size_t pos = 0;;) {
        const std::size_t found = crlfText.find("\r\n", pos);
        if (found == std::string_view::npos) {
            out.append(crlfText.substr(pos));
            return out;
        }
        out.append(crlfText.substr(pos, found - pos));
        out.append(end);
        pos = found + 2;
    }
}

// The 64-byte loop makes a single test per 64 bytes by OR-ing eight words together. On a hit it
// stops at the start of that block, and the 8-byte and byte loops then find the exact byte.
std::size_t firstNonAscii(const char* p, std::size_t n) {
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    std::size_t i = 0;
    // Long ASCII runs (whole database blocks) 64 bytes at a time.
    for (; i + 64 <= n; i += 64) {
        std::uint64_t words[8];
        std::memcpy(words, p + i, sizeof words);
        const std::uint64_t any = (words[0] | words[1]) | (words[2] | words[3]) |
                                  ((words[4] | words[5]) | (words[6] | words[7]));
        if (any & kHighs) break;
    }
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ULL) break;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return i;
    return n;
}

std::size_t utf8SequenceLength(unsigned char lead) {
    // Decided from the lead byte alone, with no validation: 0xF8 gives 4 and a continuation byte
    // such as 0x80 gives 1.
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

std::size_t completeUtf8Sequences(const char* p, std::size_t n) {
    // Walks back over at most four bytes to the last non-continuation byte. Example: a block
    // ending E2 82 skips 82, finds E2 at back 2, and since 3 > 2 returns n - 2.
    for (std::size_t back = 1; back <= 4 && back <= n; ++back) {
        const auto b = static_cast<unsigned char>(p[n - back]);
        if ((b & 0xC0) == 0x80) continue;
        return utf8SequenceLength(b) > back ? n - back : n;
    }
    // When the last four bytes are all continuation bytes, or the block has no lead, nothing is
    // cut.
    return n;
}

void Utf8Validator::feed(const char* p, std::size_t n) {
    // Once invalid, the validator stays invalid, and later blocks are ignored.
    if (!valid_) return;
    std::size_t start = 0;
    if (pendingBytes_ > 0) {
        // The sequence the last block ended in.
        const std::size_t length = utf8SequenceLength(static_cast<unsigned char>(pending_[0]));
        // Only the bytes that finish the pending sequence are taken. When the block is too short
        // the sequence stays pending, and the next feed continues it.
        const std::size_t take = std::min(length - pendingBytes_, n);
        std::memcpy(pending_ + pendingBytes_, p, take);
        pendingBytes_ += take;
        start = take;
        if (pendingBytes_ < length) return;
        // The sequence that was carried over is checked whole.
        valid_ = isValidUtf8(std::string_view(pending_, pendingBytes_));
        pendingBytes_ = 0;
        if (!valid_) return;
    }
    // Bytes from start up to cut hold only whole sequences. The rest is an unfinished sequence of
    // at most three bytes, so it fits pending_.
    const std::size_t cut = start + completeUtf8Sequences(p + start, n - start);
    valid_ = validUtf8Block(p + start, cut - start);
    pendingBytes_ = n - cut;
    std::memcpy(pending_, p + cut, pendingBytes_);
}

}  // namespace tarvelo
