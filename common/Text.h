#pragma once
// Text files and texts: encodings, lines, delimited fields, upper case.
//
// A text file is read as bytes and decoded as UTF-8 when the whole file is valid
// UTF-8, otherwise as Windows-1252 (files from older Windows installations).
// Decoded text is handed around as UTF-8 std::string; columns count characters
// (code points), never bytes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {

enum class Encoding { Utf8, Windows1252 };

bool isValidUtf8(std::string_view bytes);
Encoding detectEncoding(std::string_view bytes);
// Decodes bytes in the given encoding to UTF-8.
std::string decodeToUtf8(std::string_view bytes, Encoding encoding);
// Detects the encoding and decodes; a UTF-8 byte-order mark at the start is dropped.
std::string decodeToUtf8(std::string_view bytes);
// A text from outside that is not a whole file: as it is when valid UTF-8, else
// read as Windows-1252, one character per byte. A leading byte-order mark stays.
std::string textToUtf8(std::string_view text);
// Encodes UTF-8 text for a file of the given encoding; nullopt when a character
// cannot be held by that encoding (or the text is not valid UTF-8).
std::optional<std::string> encodeFromUtf8(std::string_view utf8, Encoding encoding);
// The first character of a UTF-8 text that the encoding cannot hold; empty when
// every character can be held.
std::string firstUnencodable(std::string_view utf8, Encoding encoding);

// A control character: C0 (CR, LF, ESC and the rest), DEL or C1, given as the
// code point of a character.
bool isControlChar(char32_t c);
// The text with each control character, other than those it keeps, written as
// "\xNN" (C1 as "\u0085"), so a text from a file cannot steer a terminal. A
// byte that is not valid UTF-8 is written as "\xNN" as well.
std::string escapeControls(std::string_view utf8, std::string_view keep = {});
// The first control character of a UTF-8 text, nullopt when it has none.
std::optional<std::size_t> findControlChar(std::string_view utf8);

// A whole file's text, encoded, and the encoding it is in.
struct EncodedText {
    std::string bytes;
    Encoding encoding;
};
// The bytes that store a whole text (UTF-8) in a file whose present encoding is
// `existing`: what every writer of a whole file writes. A Windows-1252 file stays
// Windows-1252 when every character of the text has a place there and the bytes
// read back as the same text; otherwise (and for every UTF-8 or new file) the
// text is written as UTF-8, which holds any character. So a file never reads
// back as other text than was written. (Appending a line to a file keeps the
// file's encoding and refuses what it cannot hold: appendLine, Files.h.)
EncodedText encodeForFile(std::string_view utf8, Encoding existing);

// Code points of valid UTF-8 text, and back.
std::u32string toU32(std::string_view utf8);
std::string toUtf8(std::u32string_view text);
// Number of characters (code points) in valid UTF-8 text.
std::size_t charCount(std::string_view utf8);
// Characters [start, start + count) counted from 0, clipped to the text; empty
// when start lies beyond the end. Columns of a line count from 1: column c is
// index c - 1.
std::string midChars(std::string_view utf8, std::size_t start, std::size_t count);

// Upper case that never changes a text's length: each character maps to one
// character (simple case mapping; a letter without a one-character upper case,
// such as the German sharp s, stays as it is).
char32_t upperChar(char32_t c);
std::u32string toUpper(std::u32string_view text);
std::string toUpperUtf8(std::string_view utf8);

// The byte-order mark a UTF-8 file may begin with.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The text without the blanks and tabs at either end, or at its end only.
std::string_view trimBlanks(std::string_view text);
std::string_view trimTrailingBlanks(std::string_view text);
// A blank, a tab, CR or LF; trimSpace: the text without them at either end,
// for fields that may carry a line's end with them.
constexpr bool isSpaceByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
std::string_view trimSpace(std::string_view text);

// Line ends: CR LF, a lone CR and a lone LF each end a line; the last line may
// lack an end.
enum class LineEnding { CrLf, Lf, Cr };

// The line that starts at pos: where its text ends (its line end, or the text's
// end) and where the next line begins.
struct LineBreak {
    std::size_t end;
    std::size_t next;
};
LineBreak findLineBreak(std::string_view text, std::size_t pos);
// The first CR or LF in [from, end), or end when there is none: findLineBreak's
// search, made fast for the database reading loop.
const char* findLineEnd(const char* from, const char* end);
// The style of a text's first line end; nullopt when it has none.
std::optional<LineEnding> firstLineEnding(std::string_view text);
// The style of a text's last line end; nullopt when it has none. A LF at the
// very start counts as a lone LF.
std::optional<LineEnding> lastLineEnding(std::string_view text);
bool isLineEndByte(char c);
std::string_view lineEndText(LineEnding ending);
// A text whose lines end in CR LF, with every CR LF written in the given style.
std::string withLineEnding(std::string_view crlfText, LineEnding ending);

// Follows, block after block, whether bytes are valid UTF-8, so a file of any
// size is settled without holding it.
class Utf8Validator {
public:
    void feed(const char* p, std::size_t n);
    // As feed, for n bytes the caller knows to be ASCII.
    void feedAscii(std::size_t n) {
        if (n > 0 && pendingBytes_ > 0) valid_ = false;
    }
    bool validSoFar() const { return valid_; }
    // Valid, and no sequence left unfinished.
    bool validAtEnd() const { return valid_ && pendingBytes_ == 0; }

private:
    char pending_[4] = {};
    std::size_t pendingBytes_ = 0;
    bool valid_ = true;
};

// Bytes of the UTF-8 sequence a lead byte begins (1 for a stray byte).
std::size_t utf8SequenceLength(unsigned char lead);
// Length of the longest start of the bytes that does not end inside a UTF-8
// sequence (the bytes of an unfinished last sequence are left out).
std::size_t completeUtf8Sequences(const char* p, std::size_t n);
// Index of the first byte of 0x80 or above, or n when there is none.
std::size_t firstNonAscii(const char* p, std::size_t n);
// No byte of 0x80 or above: each byte is one character.
inline bool isAsciiText(std::string_view text) { return firstNonAscii(text.data(), text.size()) == text.size(); }

// Reads a text line by line or field by field (line ends as findLineBreak).
// Fields are delimited fields: leading blanks skipped; a field beginning with a
// double quote runs to the closing quote (the rest up to the next comma or line
// end is dropped); otherwise it runs to the first comma or the end of the line.
// A field ended by a comma leaves the rest of that line to the next read, so a
// line read that follows takes exactly that rest.
class TextStream {
public:
    explicit TextStream(std::string text);                // already decoded (UTF-8)
    static TextStream fromBytes(std::string_view bytes);  // detects and decodes

    // nullopt when the end of the text has been reached (reading past the end).
    std::optional<std::string> readLine();
    std::optional<std::string> readField();
    // True when nothing is left to read.
    bool atEnd() const;

private:
    std::string text_;
    std::size_t pos_ = 0;
};

// fn(line) for each line of a text, in order (line ends as findLineBreak). A
// last line without a line end counts when it is not empty.
template <typename Fn>
void forEachLine(std::string_view text, Fn fn) {
    for (std::size_t pos = 0; pos < text.size();) {
        const LineBreak line = findLineBreak(text, pos);
        fn(text.substr(pos, line.end - pos));
        pos = line.next;
    }
}

// All lines of a text, as forEachLine gives them.
std::vector<std::string> splitLines(std::string_view text);

}  // namespace tarvelo
