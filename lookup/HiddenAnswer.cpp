/*
 * Delivers a hidden answer through standard error, standard output and the clipboard keeper, then
 * folds the clipboard outcome and any output failure into the single exit status the program
 * returns.
 */
#include "lookup/HiddenAnswer.h"

#include "common/PosixIo.h"

namespace tarvelo {

int deliveredStatus(int lookupStatus, ClipboardOutcome clipboard) {
    const bool missed = clipboard == ClipboardOutcome::Failed;
    // Example: found (0) with a failed clipboard gives kLookupClipboardFailed (3); a database
    // error (2) with a failed clipboard stays 2.
    return missed && lookupStatus != kLookupDatabaseError ? kLookupClipboardFailed : lookupStatus;
}

DeliveredAnswer deliverHiddenAnswer(const HiddenAnswer& answer) {
    for (const Message& message : answer.messages) writeMessageToStandardError(message);
    const bool written = writeStandardOutput(answer.clipboardText);
    const KeptClipboard kept = keepOnClipboard(answer.clipboardText);
    if (kept.outcome == ClipboardOutcome::Failed)
        writeMessageToStandardError(
            {"The result could not be put on the clipboard: " + kept.reason + ".", "Clipboard"});
    return {kept.outcome, written ? deliveredStatus(answer.exitStatus, kept.outcome) : kOutputFailed};
}

}  // namespace tarvelo
