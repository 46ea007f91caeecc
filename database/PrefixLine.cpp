#include "database/PrefixLine.h"

#include "common/Text.h"

namespace tarvelo {

namespace {

void appendPadded(std::string& out, std::string_view value, std::size_t width) {
    out += value;
    const std::size_t length = charCount(value);
    if (length < width) out.append(width - length, ' ');
}

}  // namespace

std::string buildPrefixLine(std::string_view prefix, std::string_view dxcc, std::string_view cqZone,
                            std::string_view country, std::string_view lead) {
    std::string line(lead);
    appendPadded(line, prefix, 17);
    line += ' ';
    appendPadded(line, dxcc, 6);
    line += ' ';
    appendPadded(line, cqZone, 2);
    line += "  ";
    line += country;
    line += ' ';
    return toUpperUtf8(line);
}

}  // namespace tarvelo
