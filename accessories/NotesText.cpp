/*
 * Two byte-level text helpers built on the line-end functions of common/Text.h: one ends a file's
 * last line, and the other joins two sets of notes under a dated heading line.
 */
#include "accessories/NotesText.h"

namespace tarvelo {

std::string textWithLineEnds(std::string_view decoded) {
    std::string text(decoded);
    if (!text.empty() && !isLineEndByte(text.back()))
        text += lineEndText(firstLineEnding(decoded).value_or(LineEnding::CrLf));
    return text;
}

std::string mergedNotes(std::string_view theirs, std::string_view mine, std::string_view when) {
    // The style of theirs, else of mine, else CR LF.
    const std::string_view end =
        lineEndText(firstLineEnding(theirs).value_or(firstLineEnding(mine).value_or(LineEnding::CrLf)));
    std::string text(theirs);
    if (!text.empty() && !isLineEndByte(text.back())) text += end;
    text += "----- Notes of another Note It window, saved ";
    text += when;
    text += " -----";
    text += end;
    text += mine;
    return text;
}

}  // namespace tarvelo
