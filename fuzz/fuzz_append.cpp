// Fuzz target for building record lines and deciding how they are appended:
// four texts separated by zero bytes (prefix, DXCC, CQ zone, country), then the
// bytes after a fourth zero byte as the existing file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "common/Text.h"
#include "database/PrefixLine.h"

using namespace tarvelo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts(1);
    for (char c : bytes) {
        if (c == '\0' && parts.size() < 5) parts.emplace_back();
        else parts.back() += c;
    }
    parts.resize(5);
    std::vector<std::string> fields;
    for (int i = 0; i < 4; ++i) fields.push_back(decodeToUtf8(parts[static_cast<std::size_t>(i)]));
    const std::string& file = parts[4];

    const std::string line = buildPrefixLine(fields[0], fields[1], fields[2], fields[3]);
    REQUIRE(isValidUtf8(line));
    REQUIRE(line.starts_with(" 0000 "));
    REQUIRE(line.ends_with(' '));
    std::size_t expected = 6 + 1 + 1 + 2 + 1;
    const std::size_t widths[] = {17, 6, 2};
    for (int i = 0; i < 3; ++i)
        expected += std::max(charCount(fields[static_cast<std::size_t>(i)]), widths[i]);
    expected += charCount(fields[3]);
    REQUIRE(charCount(line) == expected);
    REQUIRE(toUpperUtf8(line) == line);
    // With values that fit their widths the columns stand where the reader cuts them.
    if (charCount(fields[0]) <= 17 && charCount(fields[1]) <= 6 && charCount(fields[2]) <= 2) {
        REQUIRE(midChars(line, 6, 17) ==
                toUpperUtf8(fields[0]) + std::string(17 - charCount(fields[0]), ' '));
        REQUIRE(midChars(line, 23, 1) == " " && midChars(line, 30, 1) == " " &&
                midChars(line, 33, 2) == "  ");
        REQUIRE(midChars(line, 35, std::string::npos) == toUpperUtf8(fields[3]) + " ");
    }

    const Encoding encoding = detectEncoding(file);
    const std::string bad = firstUnencodable(line, encoding);
    REQUIRE(bad.empty() == encodeFromUtf8(line, encoding).has_value());
    if (!bad.empty()) REQUIRE(line.find(bad) != std::string::npos);
    // The style an append takes: there exactly when the file has a line end.
    const bool ends = file.find_first_of("\r\n") != std::string::npos;
    REQUIRE(lastLineEnding(file).has_value() == ends);
    REQUIRE(firstLineEnding(file).has_value() == ends);
    // Lines written in a style read back as the same lines.
    const std::vector<std::string> lines = splitLines(file);
    std::string crlf;
    for (const std::string& l : lines) crlf += l + "\r\n";
    for (LineEnding style : {LineEnding::CrLf, LineEnding::Lf, LineEnding::Cr})
        REQUIRE(splitLines(withLineEnding(crlf, style)) == lines);
    return 0;
}
