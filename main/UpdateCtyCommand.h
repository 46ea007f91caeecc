#pragma once
// tarvelo --update-cty [URL]: the country files downloaded and put in place
// for a script, with no window. The arguments read and the answer worded
// here; the download is CountryFilesDownload's. Plain C++.
#include <optional>
#include <string>

#include "addprefix/CountryFilesUpdate.h"
#include "lookup/CommandLine.h"
#include "main/CommandAnswer.h"

namespace tarvelo {

struct UpdateCtyRequest {
    // The files of the folder URL; none without a URL: the stored addresses.
    std::optional<ReleaseAddresses> addresses;
    std::string usageProblem;  // what is wrong with the arguments; empty when nothing
};
UpdateCtyRequest updateCtyRequest(const ProgramArguments& arguments);

// Exit status updateExitStatus, or 2 for a wrong command.
using UpdateCtyAnswer = CommandAnswer;

// The answer to a command that could not start (usageProblem set).
UpdateCtyAnswer usageAnswer(const UpdateCtyRequest& request);
// The answer once the update from these addresses has ended.
UpdateCtyAnswer updateCtyAnswer(const ReleaseAddresses& addresses, const UpdateOutcome& outcome);

}  // namespace tarvelo
