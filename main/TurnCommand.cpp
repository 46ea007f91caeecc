#include "main/TurnCommand.h"

#include <cmath>

#include "callsign/CallFiles.h"
#include "locator/Locator.h"
#include "locator/LocatorIni.h"
#include "lookup/NoWindowRequest.h"
#include "lookup/ProgramOptions.h"

namespace tarvelo {

namespace {

constexpr int kTurnFailed = 2;
constexpr const char* kUsage = "usage: tarvelo --turn TARGET [--long-path] [--rotator HOST:PORT]";

TurnAnswer failure(std::string text) { return {kTurnFailed, {}, std::move(text) + "\n"}; }

// The locator a target text stands for: the text itself when it is shaped as
// one, else the position of the call's entity; empty for an unknown call, with
// the failure when the call files could not be read. A mistyped locator is
// never taken for a call.
struct TargetLocator {
    std::string locator;
    Failure failure;
};
TargetLocator targetLocator(const FileLocations& files, const std::string& target) {
    // Text shaped as a locator is returned even when invalid; answerTurn rejects an invalid one
    // before this is called, so it is never looked up as a call.
    if (isLocatorAttempt(target)) return {target, {}};
    CallAnswer call = answerCall(files, target, {}, 0);
    return {std::move(call.locator), std::move(call.failure)};
}

}  // namespace

TurnRequest turnRequest(const ProgramArguments& arguments) {
    TurnRequest request;
    request.given = turnGiven(arguments);
    if (!request.given) return request;
    const auto target = arguments.option(kTurnOption);
    request.longPath = arguments.given(kLongPathOption);
    request.rotator = arguments.option(kRotatorOption);
    if (target) request.target = *target;
    // The checks run in this order and only the first problem found is kept.
    if (!arguments.given(kTurnOption))
        request.usageProblem = "--long-path and --rotator go with --turn";
    else if (!arguments.missingValue.empty())
        request.usageProblem = arguments.missingValue + " needs a value";
    else if (request.target.empty())
        request.usageProblem = "--turn needs a locator or a call sign";
    else if (!arguments.lookupText.empty())
        request.usageProblem = "unexpected \"" + arguments.lookupText + "\"";
    return request;
}

TurnAnswer answerTurn(const TurnRequest& request, const FileLocations& files, const RotatorSettings& stored,
                      RotatorTimeouts timeouts) {
    if (!request.usageProblem.empty()) return failure(request.usageProblem + "\n" + kUsage);
    // The stored endpoint is used unless --rotator is given. A malformed --rotator value fails
    // before any file is read.
    RotatorEndpoint endpoint = stored.endpoint;
    if (request.rotator) {
        const auto given = parseEndpoint(*request.rotator);
        if (!given) return failure("--rotator needs HOST:PORT, not \"" + *request.rotator + "\"");
        endpoint = *given;
    }

    const std::string iniPath = files.readPath("locator.ini");
    const LoadedLocatorIni ini = loadLocatorIni(iniPath);
    if (ini.failure) return failure(iniPath + ": " + ini.failure.reason + " (the home locator is its line 1)");
    const std::string& home = ini.settings.home;
    // The home locator is completed before it is checked, so it must be valid after completion.
    if (!CheckLocator(CompleteLocator(home)))
        return failure("no home locator: line 1 of " + iniPath + " is \"" + home +
                       "\"; set the default home in the map window");

    if (isLocatorAttempt(request.target) && !CheckLocator(CompleteLocator(request.target)))
        return failure("\"" + request.target + "\" is no valid locator");
    // The same message serves both a call that resolves to no locator and a locator for which no
    // path can be computed.
    const std::string unknown = "\"" + request.target + "\" is neither a locator nor a known call sign";
    const TargetLocator target = targetLocator(files, request.target);
    if (target.failure) return failure(target.failure.reason);
    const std::string& locator = target.locator;
    if (locator.empty()) return failure(unknown);
    const auto path = PathBetween(home, locator);
    if (!path) return failure(unknown);
    // A distance of zero or less means the target is the home position itself, where no azimuth is
    // meaningful.
    if (path->shortPath.distanceKm <= 0)
        return failure("\"" + request.target + "\" is at home (" + home + "): there is no heading to turn to");
    const Bearing bearing = request.longPath ? LongPath(path->shortPath) : path->shortPath;

    RotatorClient client(endpoint, timeouts);
    // The stored offset goes along with the azimuth, and the azimuth the client reports back is
    // what the answer shows as sent.
    const TurnOutcome turned = client.turn(bearing.azimuth, stored.offset);
    if (turned.failure) return failure(turned.failure.reason);
    TurnAnswer answer;
    // Rounded first, so that 359.97 reads 0.0 as it is sent, not 360.0.
    answer.output = tenthsText(normalizedBearing(std::round(bearing.azimuth * 10) / 10)) + "\u00B0 " +
                    (request.longPath ? "long path" : "short path") + " to " +
                    (locator == request.target ? locator : request.target + " (" + locator + ")") + ": sent to " +
                    endpointText(endpoint) + " as azimuth " + tenthsText(turned.azimuth) + "\n";
    // When the target was a call sign, the output names the call with its locator in parentheses;
    // when it was a locator, only the locator is shown.
    return answer;
}

}  // namespace tarvelo
