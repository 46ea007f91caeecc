#pragma once
// New database records: the fixed-column line and appending it to country.txt.
// Plain C++ so the writer can be used and tested without any window (the
// add-prefix dialog and the cty2country tool both build their lines here).
#include <string>
#include <string_view>

#include "common/Text.h"

namespace tarvelo {

// The lead field (columns 1-6), which the search never reads: the add-prefix
// writer's, and the mark of the lines made from cty.dat, which a refresh from a
// newer cty.dat replaces while it keeps every other line.
inline constexpr std::string_view kUserLineLead = " 0000 ";
inline constexpr std::string_view kCtyLineLead = " CTY  ";

// One record line without its line end: the lead field, the prefix padded with blanks
// to 17 characters, a blank, the DXCC value padded to 6, a blank, the CQ zone
// padded to 2, two blanks, the country, a blank; everything upper-cased. A value
// longer than its width stays whole. Texts are UTF-8; widths count characters.
std::string buildPrefixLine(std::string_view prefix, std::string_view dxcc,
                            std::string_view cqZone, std::string_view country,
                            std::string_view lead = kUserLineLead);

enum class AppendStatus {
    Appended,     // the record is in the file
    Unencodable,  // nothing written: a character the file's encoding cannot hold
    Failed,       // the file could not be opened, written or closed
};

struct AppendResult {
    AppendStatus status = AppendStatus::Appended;
    int code = 0;                 // failure code when Failed
    std::string character;        // when Unencodable: the first such character (UTF-8)
    Encoding encoding = Encoding::Utf8;  // the encoding the file has (or gets)
};

// The first character of a UTF-8 text that the encoding cannot hold; empty when
// every character can be held.
std::string firstUnencodable(std::string_view utf8, Encoding encoding);

// The encoding a record appended to a file with these bytes is written in: UTF-8
// for an empty file or valid UTF-8, Windows-1252 otherwise.
Encoding appendEncoding(std::string_view fileBytes);

// True when a record appended to a file with these bytes needs a line end
// written before it to start on a line of its own: the file is not empty and
// does not end with CR or CR LF (a last lone LF does not end a line).
bool needsLineEndBefore(std::string_view fileBytes);

// Appends one line (UTF-8, without line end) followed by CR LF to the file at
// path, creating it when missing, in the file's encoding. When a write fails
// part-way, the file is cut back to its former length, so the records already
// there stay exactly as they were and no half record is left behind.
AppendResult appendRecordLine(const std::string& path, std::string_view lineUtf8);

// The failure code shown in messages for an operating-system error number.
int failureCodeForErrno(int error);

}  // namespace tarvelo
