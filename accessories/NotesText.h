#pragma once
// Text rules of the notes and the manual, apart from any window.
#include <string>
#include <string_view>

#include "common/Text.h"

namespace tarvelo {

// The text a window shows for a file: the decoded file, each line keeping its
// own end (CR LF, CR or LF), and a last line without one ended in the style of
// the file's first line end (CR LF when it has none).
std::string textWithLineEnds(std::string_view decoded);

// Notes saved by another window meanwhile, followed by this window's own: the
// other text as it is (its last line ended), a line that tells when and why,
// then this window's text. Line ends in the other text's style.
std::string mergedNotes(std::string_view theirs, std::string_view mine, std::string_view when);

}  // namespace tarvelo
