#include "main/HiddenLookup.h"

#include <QApplication>
#include <optional>
#include <unistd.h>

#include "common/PosixIo.h"
#include "common/Version.h"
#include "common/QtFiles.h"
#include "common/QtServices.h"
#include "common/QtText.h"
#include "addprefix/CountryFilesDownload.h"
#include "lookup/CallCommand.h"
#include "lookup/LookupAnswer.h"
#include "lookup/NoWindowRequest.h"
#include "lookup/ProgramOptions.h"
#include "main/Registration.h"
#include "main/TurnCommand.h"
#include "main/UpdateCtyCommand.h"
#include "main/ToolkitStart.h"
#include "rotator/RotatorStore.h"

namespace tarvelo {

namespace {

// The messages as message boxes, in the running toolkit session or else in one
// of their own.
void showMessageBoxes(const std::vector<Message>& messages, char* programName, int exitStatus) {
    // The lookup's own arguments are not handed over: the toolkit would take
    // some of them for its own options.
    int argc = 1;
    char* argv[] = {programName, nullptr};
    std::optional<QApplication> application;
    if (!QCoreApplication::instance()) {
        // The answer is given and its messages are on standard error: a
        // toolkit that cannot start changes nothing of it.
        guardToolkitStart(exitStatus);
        application.emplace(argc, argv);
        endToolkitGuard();
    }
    QtServices services;
    for (const Message& message : messages)
        services.messageBox(nullptr, fromUtf8(message.text), MsgIcon::Exclamation,
                            fromUtf8(message.title), MsgButtons::Ok);
}

// A command's answer on standard output and standard error; its exit status,
// unless its answer could not be written.
int giveAnswer(const CommandAnswer& answer) {
    const bool written = writeStandardOutput(answer.output);
    if (!answer.error.empty()) writeAll(STDERR_FILENO, std::string(kProgramTitle) + ": " + answer.error);
    return written ? answer.exitStatus : kOutputFailed;
}

}  // namespace

std::optional<int> answerWithoutWindow(const ProgramArguments& arguments, char* programName) {
    const NoWindowRequest request = noWindowRequest(arguments);
    switch (request.answer) {
        case NoWindowAnswer::None: return std::nullopt;
        case NoWindowAnswer::ProgramOption: return writeStandardOutput(request.optionText) ? 0 : kOutputFailed;
        case NoWindowAnswer::Call: {
            ensureStandardDescriptors();
            QtServices services;
            return answerCallCommand(request.call, programFiles(services));
        }
        case NoWindowAnswer::Turn: {
            ensureStandardDescriptors();
            QtServices services;  // the per-user store: the rotator settings
            return giveAnswer(
                answerTurn(turnRequest(arguments), programFiles(services), loadRotatorSettings(services)));
        }
        case NoWindowAnswer::UpdateCty: {
            ensureStandardDescriptors();
            const UpdateCtyRequest update = updateCtyRequest(arguments);
            if (!update.usageProblem.empty()) return giveAnswer(usageAnswer(update));
            // The download needs an event loop, not a display.
            int argc = 1;
            char* argv[] = {programName, nullptr};
            std::optional<QCoreApplication> application;
            if (!QCoreApplication::instance()) application.emplace(argc, argv);
            QtServices services;  // the per-user store: the addresses
            const ReleaseAddresses addresses =
                update.addresses ? *update.addresses : loadReleaseAddresses(services);
            return giveAnswer(updateCtyAnswer(addresses, runCountryFilesUpdate(addresses, programFiles(services))));
        }
        case NoWindowAnswer::HiddenLookup: break;
    }
    ensureStandardDescriptors();
    // A hidden lookup ends before any window shows: record the program here.
    QtServices services;
    writeProgramRegistration(services, services.launcherFolder());
    const HiddenAnswer answer = searchForHiddenLookup(request.lookup, programFiles(services));
    const DeliveredAnswer delivered = deliverHiddenAnswer(answer);
    // Message boxes only where the clipboard keeper reached the display: without
    // one, standard error is where the messages went.
    if (!answer.messages.empty() && delivered.clipboard == ClipboardOutcome::Kept)
        showMessageBoxes(answer.messages, programName, delivered.exitStatus);
    return delivered.exitStatus;
}

}  // namespace tarvelo
