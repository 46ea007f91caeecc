#include "lookup/CallCommand.h"

#include <ctime>
#include <string_view>

#include "callsign/CallFiles.h"
#include "common/NumberText.h"
#include "common/Text.h"

namespace tarvelo {

namespace {

constexpr std::string_view kOption = "--call";
constexpr int kUsageError = 2;

}  // namespace

CallOption callOption(int argc, const char* const* argv) {
    CallOption option;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == kOption) {
            option.given = true;
            option.hasCall = i + 1 < argc;
            if (option.hasCall) option.call = textToUtf8(argv[i + 1]);
            return option;
        }
        if (argument.starts_with(kOption) && argument[kOption.size()] == '=') {
            option.given = true;
            option.hasCall = true;
            option.call = textToUtf8(argument.substr(kOption.size() + 1));
            return option;
        }
    }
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
    const CallAnswer answer = answerCall(files, option.call, {}, std::time(nullptr));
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
