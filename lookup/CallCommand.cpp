/*
 * Handles --call for both ways of answering. callOption reads the arguments, and answerCallCommand
 * picks either answerForPrograms or callLookup's hidden answer. answerForPrograms reads the call
 * files, the home locator and the clock once. It then answers one call as JSON through
 * CallResolver, or every line of input through CallIndex and CallBatchAnswerer. Messages go to
 * standard error and answers to `out`, and the exit status tells found, not found, usage or
 * database failure.
 */
#include "lookup/CallCommand.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <unistd.h>

#include "callsign/CallFiles.h"
#include "common/PosixIo.h"
#include "locator/LocatorIni.h"
#include "lookup/CallBatch.h"
#include "lookup/ProgramOptions.h"
#include "lookup/SearchAnswer.h"

namespace tarvelo {

namespace {

constexpr int kUsageError = 2;

}  // namespace

CallOption callOption(const ProgramArguments& arguments) {
    CallOption option;
    option.given = arguments.given(kCallOption);
    const std::optional<std::string> call = arguments.option(kCallOption);
    option.hasCall = call.has_value();
    // Without a value the call is empty; hasCall keeps that case apart from an empty value that
    // was given.
    option.call = call.value_or("");
    option.json = arguments.given(kJsonOption);
    return option;
}

HiddenAnswer callLookup(const CallOption& option, const FileLocations& files) {
    HiddenAnswer outcome;
    // The not-found text stays for a usage error, a database failure, or a call that is not found.
    outcome.clipboardText = kCallNotFoundText;
    if (!option.hasCall) {
        outcome.exitStatus = kUsageError;
        outcome.messages.push_back({"usage: tarvelo --call CALL", "--call needs a call sign"});
        return outcome;
    }
    SearchQuery query;
    query.method = SearchMethod::Call;
    query.text = option.call;
    // The instant is read once, at the lookup.
    query.fullCall = false;  // the fast index: the record line is the answer
    query.now = std::time(nullptr);
    const SearchAnswer answer = answerSearch(files, query);
    if (answer.outcome.failure) {
        outcome.exitStatus = kLookupDatabaseError;
        outcome.messages.push_back(failureMessage(answer.outcome.failure));
        return outcome;
    }
    outcome.exitStatus = answer.outcome.found ? kLookupFound : kLookupNotFound;
    if (answer.outcome.found) outcome.clipboardText = answer.outcome.resultText;
    return outcome;
}

}  // namespace tarvelo

namespace tarvelo {

int answerForPrograms(const CallOption& option, const FileLocations& files, int in, int out) {
    // A reader that goes away ends the answers, not the program with a signal.
    std::signal(SIGPIPE, SIG_IGN);
    if (!option.hasCall) {
        writeMessageToStandardError({"usage: tarvelo --call CALL|- [--json]", "--call needs a call sign"});
        return kUsageError;
    }
    CallTexts texts = readCallTexts(files, true);
    if (texts.failure) {
        writeMessageToStandardError(failureMessage(texts.failure));
        return kLookupDatabaseError;
    }
    CallAnswerContext context;
    // A locator.ini that cannot be loaded gives empty settings, so the home is then empty.
    context.homeLocator = loadLocatorIni(files.readPath(kLocatorIniFileName)).settings.home;
    context.now = std::time(nullptr);
    const auto damaged = [&](const Failure& damage) {
        writeMessageToStandardError(failureMessage(damagedCountryFile(files, damage)));
        return kLookupDatabaseError;
    };

    if (option.call != "-") {
        // The texts are moved into the resolver, since the single answer needs them nowhere else.
        const CallResolver resolver(std::move(texts.cty), std::move(texts.country), std::move(texts.csv),
                                    std::move(texts.places));
        const CallResolution resolution = resolver.resolution(option.call);
        if (resolution.failure) return damaged(resolution.failure);
        std::string answer;
        appendCallJson(answer, option.call, resolution.match, context);
        answer += '\n';
        writeAll(out, answer);
        return resolution.match ? kLookupFound : kLookupNotFound;
    }

    const CallIndex index(texts.cty, texts.country, texts.csv, std::move(texts.places));
    if (index.damage()) return damaged(index.damage());
    CallBatchAnswerer answerer(index, std::move(context), option.json);
    const CallBatchEnd end = runCallBatch(in, out, answerer);
    // A batch without failure exits 0, whether or not its calls were found.
    if (!end) return 0;
    // A reader that went away is no failure of the batch's to tell.
    if (!end.readerGone) writeMessageToStandardError({end.reason, "--call -"});
    // Read and write failures alike give kLookupDatabaseError.
    return kLookupDatabaseError;
}

int answerCallCommand(const CallOption& option, const FileLocations& files) {
    if (option.forPrograms()) return answerForPrograms(option, files, STDIN_FILENO, STDOUT_FILENO);
    return deliverHiddenAnswer(callLookup(option, files)).exitStatus;
}

}  // namespace tarvelo
