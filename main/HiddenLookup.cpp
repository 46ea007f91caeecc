#include "main/HiddenLookup.h"

#include <QApplication>

#include "common/QtFiles.h"
#include "common/QtServices.h"
#include "common/QtText.h"
#include "main/LookupRun.h"
#include "main/Registration.h"

namespace tarvelo {

namespace {

// The messages as message boxes, in a window-toolkit session of their own.
void showMessageBoxes(const std::vector<LookupMessage>& messages, char* programName) {
    // The lookup's own arguments are not handed over: the toolkit would take
    // some of them for its own options.
    int argc = 1;
    char* argv[] = {programName, nullptr};
    QApplication application(argc, argv);
    QtServices services;
    for (const LookupMessage& message : messages)
        services.messageBox(nullptr, fromUtf8(message.text), MsgIcon::Exclamation,
                            fromUtf8(message.title), MsgButtons::Ok);
}

}  // namespace

std::optional<int> runHiddenLookupIfAsked(int argc, char** argv) {
    const CommandLineLookup lookup = parseCommandLine(argumentText(argc, argv));
    if (!lookup.hidden) return std::nullopt;
    ensureStandardDescriptors();
    // A hidden lookup ends before any window shows: record the program here.
    QtServices services;
    writeProgramRegistration(services, services.launcherFolder());
    const HiddenLookupOutcome outcome = searchForHiddenLookup(lookup, programFiles(services));
    const ClipboardOutcome clipboard = deliverHiddenLookup(outcome);
    // Message boxes only where the clipboard keeper reached the display: without
    // one, standard error is where the messages went.
    if (!outcome.messages.empty() && clipboard == ClipboardOutcome::Kept)
        showMessageBoxes(outcome.messages, argv[0]);
    return outcome.exitStatus;
}

}  // namespace tarvelo
