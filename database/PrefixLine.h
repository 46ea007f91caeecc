#pragma once
// New database records: the fixed-column line (appended with appendLine of
// the file layer).
// Plain C++ so the writer can be used and tested without any window (the
// add-prefix dialog and the cty2country tool both build their lines here).
#include <string>
#include <string_view>

#include "common/Text.h"
#include "database/RecordLayout.h"

namespace tarvelo {

// One record line without its line end: the lead field, the prefix padded with blanks
// to 17 characters, a blank, the DXCC value padded to 6, a blank, the CQ zone
// padded to 2, two blanks, the country, a blank; everything upper-cased. A value
// longer than its width stays whole. Texts are UTF-8; widths count characters.
std::string buildPrefixLine(std::string_view prefix, std::string_view dxcc, std::string_view cqZone,
                            std::string_view country, std::string_view lead = kUserLineLead);

}  // namespace tarvelo
