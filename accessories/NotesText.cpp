#include "accessories/NotesText.h"

namespace tarvelo {

std::string textWithLineEnds(std::string_view decoded) {
    std::string text(decoded);
    if (!text.empty() && !isLineEndByte(text.back()))
        text += lineEndText(firstLineEnding(decoded).value_or(LineEnding::CrLf));
    return text;
}

EncodedNotes encodeNotes(std::string_view utf8, Encoding existing) {
    if (existing == Encoding::Windows1252) {
        // Bytes that also happen to be valid UTF-8 would read back as other
        // characters: keep Windows-1252 only when the text survives the trip.
        if (auto bytes = encodeFromUtf8(utf8, Encoding::Windows1252);
            bytes && decodeToUtf8(*bytes) == utf8) {
            return {std::move(*bytes), Encoding::Windows1252};
        }
    }
    return {std::string(utf8), Encoding::Utf8};
}

std::string mergedNotes(std::string_view theirs, std::string_view mine, std::string_view when) {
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
