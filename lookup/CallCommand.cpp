#include "lookup/CallCommand.h"

#include <ctime>

#include "callsign/CallFiles.h"
#include "common/NumberText.h"
#include "lookup/ProgramOptions.h"

namespace tarvelo {

namespace {

constexpr int kUsageError = 2;

}  // namespace

CallOption callOption(const ProgramArguments& arguments) {
    CallOption option;
    option.given = arguments.given(kCallOption);
    const std::optional<std::string> call = arguments.option(kCallOption);
    option.hasCall = call.has_value();
    option.call = call.value_or("");
    return option;
}

HiddenAnswer callLookup(const CallOption& option, const FileLocations& files) {
    HiddenAnswer outcome;
    outcome.clipboardText = kCallNotFoundText;
    if (!option.hasCall) {
        outcome.exitStatus = kUsageError;
        outcome.messages.push_back({"usage: tarvelo --call CALL", "--call needs a call sign"});
        return outcome;
    }
    const CallAnswer answer = answerCall(files, option.call, {}, std::time(nullptr), false);
    if (answer.errorCode != 0) {
        outcome.exitStatus = kLookupDatabaseError;
        outcome.messages.push_back({answer.message, "Error nr:" + signBlankText(answer.errorCode)});
        return outcome;
    }
    outcome.exitStatus = answer.found ? kLookupFound : kLookupNotFound;
    if (answer.found) outcome.clipboardText = answer.recordLine;
    return outcome;
}

}  // namespace tarvelo
