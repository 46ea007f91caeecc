#include "lookup/HiddenAnswer.h"

#include "common/PosixIo.h"

namespace tarvelo {

ClipboardOutcome deliverHiddenAnswer(const HiddenAnswer& answer) {
    for (const Message& message : answer.messages) writeMessageToStandardError(message);
    writeStandardOutput(answer.clipboardText);
    const ClipboardOutcome kept = keepOnClipboard(answer.clipboardText);
    if (kept == ClipboardOutcome::Failed)
        writeMessageToStandardError({"The result could not be put on the clipboard.", "Clipboard"});
    return kept;
}

}  // namespace tarvelo
