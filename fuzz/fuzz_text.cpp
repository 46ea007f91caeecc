// Text reading, encodings, upper case and number texts on arbitrary bytes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/NumberText.h"
#include "common/Text.h"

using namespace tarvelo;

namespace {

// Prints which rule broke and aborts, so that the fuzzer records the input as a crash.
void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

// Two readers of the same text must agree: splitLines as a whole and TextStream line by line. A
// mixed run of field and line reads must then reach the end without stalling.
void linesAndFields(const std::string& text, unsigned char pattern) {
    const std::vector<std::string> lines = splitLines(text);
    // No line keeps any CR, whether it came from a CR LF or stood alone.
    for (const std::string& line : lines) check(line.find('\r') == std::string::npos, "CR in a line");

    TextStream byLines(text);
    std::size_t n = 0;
    while (auto line = byLines.readLine()) {
        // The n-th readLine must equal the n-th split line, and there must be no more of them.
        check(n < lines.size() && *line == lines[n], "line reader differs from splitLines");
        ++n;
    }
    check(n == lines.size() && byLines.atEnd(), "line reader stopped early");

    // Every read consumes something, so the reads end within size + 1 steps.
    TextStream mixed(text);
    std::size_t reads = 0;
    // The counter starts at zero and must never pass text.size(), so any read that consumes
    // nothing aborts here.
    while (!mixed.atEnd()) {
        check(reads++ <= text.size(), "reads do not advance");
        // The bit is picked by the count after incrementing: pattern 0x02 with reads at 1 gives a
        // field read, and 0x00 gives only line reads.
        const bool field = (pattern >> (reads % 8)) & 1;
        check((field ? mixed.readField() : mixed.readLine()).has_value(), "nothing read before the end");
    }
    check(!mixed.readField() && !mixed.readLine(), "read past the end");
}

void encodings(std::string_view bytes) {
    // Every byte must decode to valid UTF-8 and encode back to the same byte, so the Windows-1252
    // table loses nothing.
    const std::string asCp1252 = decodeToUtf8(bytes, Encoding::Windows1252);
    check(isValidUtf8(asCp1252), "Windows-1252 decoding gives invalid UTF-8");
    const auto back = encodeFromUtf8(asCp1252, Encoding::Windows1252);
    check(back && *back == bytes, "Windows-1252 round trip");

    const std::string decoded = decodeToUtf8(bytes);
    check(isValidUtf8(decoded), "decoding gives invalid UTF-8");
    check(isValidUtf8(decodeToUtf8(bytes, Encoding::Utf8)), "UTF-8 decoding gives invalid UTF-8");

    const std::u32string cps = toU32(decoded);
    check(cps.size() == charCount(decoded), "charCount differs from code points");
    check(toUtf8(cps) == decoded, "code point round trip");
    // Only input that already is valid UTF-8 must pass through UTF-8 encoding unchanged.
    if (isValidUtf8(bytes)) {
        check(encodeFromUtf8(bytes, Encoding::Utf8) == std::string(bytes),
              "UTF-8 encoding changed the text");
    }

    const std::u32string upper = toUpper(cps);
    // Upper case is taken one code point at a time and never changes the count.
    check(upper.size() == cps.size(), "upper case changed the length");
    for (std::size_t i = 0; i < cps.size(); ++i) check(upper[i] == upperChar(cps[i]), "toUpper differs");
    const std::string upperUtf8 = toUpperUtf8(decoded);
    check(charCount(upperUtf8) == cps.size() && toU32(upperUtf8) == upper, "UTF-8 upper case");

    const std::size_t count = charCount(decoded);
    // The start runs from 0 to count + 1, so it can lie past the end: count 5 with start 4 gives 1
    // character, and start 5 or 6 gives none.
    const std::size_t start = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % (count + 2);
    const std::string mid = midChars(decoded, start, 3);
    check(isValidUtf8(mid) &&
              charCount(mid) == (start >= count ? 0 : std::min<std::size_t>(3, count - start)),
          "midChars");
}

// The text must read back as the value rounded to the digits it shows.
template <typename T>
void numberRoundTrip(T value, int digits) {
    if (!std::isfinite(value)) return;
    char reference[48];
    // %.*e with digits - 1 places gives that many significant digits; strtod of that text is the
    // value as shown.
    std::snprintf(reference, sizeof reference, "%.*e", digits - 1, static_cast<double>(value));
    const T shown = static_cast<T>(std::strtod(reference, nullptr));
    const std::string text = signBlankText(value);
    // Negative zero gets a blank, since shown != 0 fails.
    check(text[0] == (std::signbit(shown) && shown != 0 ? '-' : ' '), "sign or blank");
    check(static_cast<T>(leadingNumber(text)) == shown, "sign-blank text reads back");
    check(static_cast<T>(leadingNumber(localeText(value, "."))) == shown, "locale text reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The raw bytes and their decoded form each get a read pattern from a different end of the
    // input.
    linesAndFields(std::string(bytes), size ? data[size - 1] : 0);
    linesAndFields(decodeToUtf8(bytes), size ? data[0] : 0);
    encodings(bytes);

    const double parsed = leadingNumber(bytes);
    check(!std::isnan(parsed), "leading number is not a number");

    if (size >= sizeof(float)) {
        float f;
        // memcpy takes the bytes without any alignment need; the double comes from the last bytes.
        std::memcpy(&f, data, sizeof f);
        numberRoundTrip(f, 7);
    }
    if (size >= sizeof(double)) {
        double d;
        std::memcpy(&d, data + size - sizeof d, sizeof d);
        numberRoundTrip(d, 15);
    }
    if (size >= sizeof(int)) {
        int i;
        std::memcpy(&i, data, sizeof i);
        check(static_cast<int>(leadingNumber(signBlankText(i))) == i, "whole number reads back");
    }
    return 0;
}
