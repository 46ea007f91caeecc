/*
 * Turns the arguments of --update-cty into a request, and the end of an update into the command's
 * answer. updateCtyRequest takes the lookup text as the URL. An empty text leaves addresses unset,
 * and a text with a blank or one that addressProblem rejects sets usageProblem. Any other text
 * gets its addresses from releaseAddresses. usageAnswer words a request that could not start.
 */
#include "main/UpdateCtyCommand.h"

namespace tarvelo {

namespace {

constexpr int kWrongCommand = 2;
constexpr const char* kUsage = "usage: tarvelo --update-cty [URL]";

}  // namespace

UpdateCtyRequest updateCtyRequest(const ProgramArguments& arguments) {
    UpdateCtyRequest request;
    const std::string& url = arguments.lookupText;
    if (url.empty()) return request;
    // A blank is read as more than one word after the option, and the message quotes the whole
    // text.
    if (url.find(' ') != std::string::npos) {
        request.usageProblem = "unexpected \"" + url + "\": --update-cty takes one URL";
    } else if (const std::string problem = addressProblem(url); !problem.empty()) {
        request.usageProblem = problem;
    } else {
        request.addresses = releaseAddresses(url);
    }
    return request;
}

UpdateCtyAnswer usageAnswer(const UpdateCtyRequest& request) {
    // The problem line and then the usage line go to the error text, each ended by a newline,
    // while the output stays empty.
    return {kWrongCommand, {}, request.usageProblem + "\n" + kUsage + "\n"};
}

UpdateCtyAnswer updateCtyAnswer(const ReleaseAddresses& addresses, const UpdateOutcome& outcome) {
    UpdateCtyAnswer answer;
    answer.exitStatus = updateExitStatus(outcome.end);
    if (outcome.end == UpdateEnd::Replaced) {
        answer.output = "Updated from " + addresses.cty + " and " + addresses.csv + ".\n" +
                        refreshSummary(outcome.refresh) + "\n";
    } else {
        answer.error = notReplacedText(outcome.refresh) + "\n";
    }
    return answer;
}

}  // namespace tarvelo
