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

}  // namespace tarvelo
