#pragma once
// Database lines and settings files for tests.
#include <string>
#include <vector>

#include "common/Text.h"

namespace tarvelo::test {

// The text padded with blanks on the right to the given number of characters.
inline std::string padTo(const std::string& text, std::size_t chars) {
    const std::size_t have = charCount(text);
    return have >= chars ? text : text + std::string(chars - have, ' ');
}

// A database line as the add-prefix dialog writes it: " 0000 ", prefix to 17,
// blank, DXCC to 6, blank, CQ to 2, two blanks, country, blank.
inline std::string record(const std::string& prefix, const std::string& dxcc, const std::string& cq,
                          const std::string& country) {
    return " 0000 " + padTo(prefix, 17) + " " + padTo(dxcc, 6) + " " + padTo(cq, 2) + "  " + country +
           " ";
}

// Columns 7 to 76 of a database line and CR LF: what a match adds to the result.
inline std::string shownLine(const std::string& line) { return midChars(line, 6, 70) + "\r\n"; }

// A settings file of the given number of lines: labels on the skipped lines, the
// values in order on the value lines 5, 7, ..., 23.
inline std::string iniFile(const std::vector<std::string>& values, int lines,
                           const char* lineEnd = "\r\n") {
    std::string text;
    std::size_t next = 0;
    for (int line = 1; line <= lines; ++line) {
        const bool valueLine = line >= 5 && line % 2 == 1;
        text +=
            valueLine && next < values.size() ? values[next++] : "label of line " + std::to_string(line);
        text += lineEnd;
    }
    return text;
}

}  // namespace tarvelo::test
