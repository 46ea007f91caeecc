// The program the user and other programs start. A hidden command-line lookup
// is answered here, without loading the window toolkit, whenever that can be
// done: the per-user values are already current and no message box is needed.
// Everything else goes to the window program, which replaces this process.
#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

#include "common/PosixIo.h"
#include "common/ProgramLayout.h"
#include "common/Version.h"
#include "lookup/CallCommand.h"
#include "lookup/LookupAnswer.h"
#include "lookup/NoWindowRequest.h"
#include "lookup/ProgramOptions.h"
#include "lookup/RegistryValues.h"

#ifndef TARVELO_WINDOW_PROGRAM
#error "TARVELO_WINDOW_PROGRAM names the window program"
#endif

int main(int argc, char** argv) {
    using namespace tarvelo;
    const ProgramArguments arguments = readProgramArguments(argc, argv);
    const NoWindowRequest request = noWindowRequest(arguments);
    if (request.answer == NoWindowAnswer::ProgramOption) {
        return writeStandardOutput(request.optionText) ? 0 : kOutputFailed;
    }
    const ProgramLayout layout = programLayout();
    // --call needs no window and no per-user values: it is always answered here.
    if (request.answer == NoWindowAnswer::Call && !layout.programFolder.empty()) {
        ensureStandardDescriptors();
        return answerCallCommand(request.call, FileLocations::forUser(layout.programFolder));
    }
    // --turn and everything else are the window program's.
    if (request.answer == NoWindowAnswer::HiddenLookup && !layout.programFolder.empty()) {
        ensureStandardDescriptors();
        const RegistryValues values{layout.launcherFolder, kVersionText, kLauncherName};
        if (registryValuesCurrent(readUserStore(), values, TARVELO_WINDOW_PROGRAM)) {
            const HiddenAnswer answer =
                searchForHiddenLookup(request.lookup, FileLocations::forUser(layout.programFolder));
            if (answer.messages.empty() || !displayNamed())
                return deliverHiddenAnswer(answer).exitStatus;
        }
    }
    const std::string program = layout.helperFolder + "/" + TARVELO_WINDOW_PROGRAM;
    ::execv(program.c_str(), argv);
    const std::string message =
        std::string(kProgramTitle) + ": cannot start " + program + ": " + std::strerror(errno) + "\n";
    writeAll(STDERR_FILENO, message);  // on failure nowhere is left to tell it
    return 127;
}
