/*
 * Builds one fixed-column record line: each value is padded to its field width, then blanked up to
 * the next field's start from RecordLayout, and the whole line is upper-cased.
 */
#include "database/PrefixLine.h"

#include "common/Text.h"

namespace tarvelo {

namespace {

void appendPadded(std::string& out, std::string_view value, std::size_t width) {
    out += value;
    // Counts characters, not bytes, so a multi-byte letter pads as one; a value at or over width
    // gets no blanks.
    const std::size_t length = charCount(value);
    if (length < width) out.append(width - length, ' ');
}

}  // namespace

std::string buildPrefixLine(std::string_view prefix, std::string_view dxcc, std::string_view cqZone,
                            std::string_view country, std::string_view lead) {
    // Each value padded to its field, then the blanks up to the next field.
    std::string line(lead);
    appendPadded(line, prefix, kPrefixField.chars);
    // The DXCC field starts at 24 and the prefix ends at 23, so one blank.
    line.append(kDxccField.start - kPrefixField.end(), ' ');
    appendPadded(line, dxcc, kDxccField.chars);
    line.append(kZoneField.start - kDxccField.end(), ' ');
    appendPadded(line, cqZone, kZoneField.chars);
    line.append(kCountryField.start - kZoneField.end(), ' ');
    line += country;
    line += ' ';
    return toUpperUtf8(line);
}

}  // namespace tarvelo
