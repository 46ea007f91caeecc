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

struct EncodedNotes {
    std::string bytes;
    Encoding encoding;
};

// The bytes that store a text in a file whose present encoding is `existing`.
// A Windows-1252 file stays Windows-1252 when every character of the text has
// a place there and the bytes read back as the same text; otherwise (and for
// every UTF-8 or new file) the text is written as UTF-8, which holds any
// character. So no character is ever written that the file cannot hold.
EncodedNotes encodeNotes(std::string_view utf8, Encoding existing);

// Notes saved by another window meanwhile, followed by this window's own: the
// other text as it is (its last line ended), a line that tells when and why,
// then this window's text. Line ends in the other text's style.
std::string mergedNotes(std::string_view theirs, std::string_view mine, std::string_view when);

}  // namespace tarvelo
