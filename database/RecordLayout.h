#pragma once
// The prefix database country.txt and the layout of its record lines: fixed
// columns, counted in characters. The search, the call lookup, the add-prefix
// writer and the main window's headings all take the columns from here.
#include <cstddef>
#include <string_view>

namespace tarvelo {

inline constexpr const char* kCountryFileName = "country.txt";

// A field of a record line: its first column as a 0-based character index and
// its width in characters.
struct RecordField {
    std::size_t start;
    std::size_t chars;
    constexpr std::size_t end() const { return start + chars; }
};

inline constexpr RecordField kLeadField{0, 6};     // columns 1-6: never searched
inline constexpr RecordField kPrefixField{6, 17};  // columns 7-23
inline constexpr RecordField kDxccField{24, 6};    // columns 25-30
inline constexpr RecordField kZoneField{31, 2};    // columns 32-33: the CQ zone
// Columns 36-105: the country, as far as it is ever looked at.
inline constexpr RecordField kCountryField{35, 70};
// Columns 7-76: what a found line shows and hands over.
inline constexpr RecordField kShownField{6, 70};

// A field's first column within the shown part of a line (1 for the prefix).
constexpr std::size_t shownColumn(RecordField field) { return field.start - kShownField.start + 1; }

// The lead field of the lines the add-prefix writer appends, and the mark of the
// lines made from cty.dat, which a refresh from a newer cty.dat replaces while it
// keeps every other line.
inline constexpr std::string_view kUserLineLead = " 0000 ";
inline constexpr std::string_view kCtyLineLead = " CTY  ";

}  // namespace tarvelo
