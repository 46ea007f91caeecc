#pragma once
// What Tarvelo answers other programs without a window: a hidden lookup
// ("PA /H1", LookupAnswer.h) or a call sign (--call, CallCommand.h). Each
// answer is a clipboard text, messages and an exit status, and each is
// delivered the same way. Plain C++, so the launcher answers without loading
// the window toolkit.
#include <string>
#include <vector>

#include "common/KeptClipboard.h"
#include "common/Message.h"

namespace tarvelo {

struct HiddenAnswer {
    std::string clipboardText;  // UTF-8, as the clipboard protocol gives it
    int exitStatus = 0;         // 0 found, 1 nothing found, 2 the file could not be read
    std::vector<Message> messages;
};

// Exit statuses of a hidden answer, as grep has them.
inline constexpr int kLookupFound = 0;
inline constexpr int kLookupNotFound = 1;
inline constexpr int kLookupDatabaseError = 2;

// The whole answer: its messages on standard error, the text on standard
// output, then on the clipboard through the program's keeper when a display is
// named. Returns the clipboard outcome (NoDisplay when no display is named).
ClipboardOutcome deliverHiddenAnswer(const HiddenAnswer& answer);

}  // namespace tarvelo
