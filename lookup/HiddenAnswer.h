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

// Exit statuses of a hidden answer: 0 to 2 as grep has them, and one for a
// display whose clipboard did not take the answer.
inline constexpr int kLookupFound = 0;
inline constexpr int kLookupNotFound = 1;
inline constexpr int kLookupDatabaseError = 2;
inline constexpr int kLookupClipboardFailed = 3;

// The program's exit status once the answer is delivered: a clipboard that
// could not be set turns found and not found into kLookupClipboardFailed,
// since the caller would read an old text there; an unreadable file stays the
// graver failure.
int deliveredStatus(int lookupStatus, ClipboardOutcome clipboard);

struct DeliveredAnswer {
    ClipboardOutcome clipboard = ClipboardOutcome::NoDisplay;  // NoDisplay when no display is named
    int exitStatus = kLookupFound;
};

// The whole answer: its messages on standard error, the text on standard
// output, then on the clipboard through the program's keeper when a display is
// named; a clipboard that cannot be set is one more line on standard error.
// Standard output that takes no text (a full disk) makes the exit status
// kOutputFailed, whatever else happened.
DeliveredAnswer deliverHiddenAnswer(const HiddenAnswer& answer);

}  // namespace tarvelo
