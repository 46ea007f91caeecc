/*
 * Builds the printed lines: a fixed header and a dash rule, then the output text split at each CR
 * LF pair.
 */
#include "main/PrintLines.h"

namespace tarvelo {

namespace {

constexpr std::string_view kPrintHeader =
    "PREFIX COUNTRY                               CONTINENT CQ-ZONE ITU-ZONE";
constexpr std::size_t kRuleLength = 71;
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::vector<std::string> printLines(std::string_view outputText) {
    std::vector<std::string> lines{std::string(kPrintHeader), std::string(kRuleLength, '-')};
    while (!outputText.empty()) {
        const std::size_t end = outputText.find(kLineEnd);
        lines.emplace_back(outputText.substr(0, end));
        // With no CR LF left, the rest is the last line. A trailing CR LF empties the view, so the
        // loop stops without adding an empty line; "A\r\nB\r\n" gives A and B.
        if (end == std::string_view::npos) break;
        outputText.remove_prefix(end + kLineEnd.size());
    }
    return lines;
}

}  // namespace tarvelo
