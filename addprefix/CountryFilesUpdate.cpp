/*
 * Rules for an update kept in plain strings: building a release's two addresses from a folder,
 * checking that an address is http or https with a host, deciding whether a redirect is followed,
 * and turning the replacement's result into an UpdateEnd and an exit status.
 */
#include "addprefix/CountryFilesUpdate.h"

namespace tarvelo {

namespace {

// The scheme of an address, lower-cased, with its "://"; empty without one.
std::string schemeOf(std::string_view address) {
    const std::size_t end = address.find("://");
    if (end == std::string_view::npos) return {};
    std::string scheme;
    for (const char c : address.substr(0, end + 3))
        scheme += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return scheme;
}

}  // namespace

ReleaseAddresses releaseAddresses(std::string_view base) {
    std::string folder(base);
    if (!folder.ends_with('/')) folder += '/';
    return {folder + kCtyFileName, folder + kCtyCsvFileName};
}

std::string addressProblem(std::string_view address) {
    const std::string scheme = schemeOf(address);
    if (scheme != "http://" && scheme != "https://")
        return "\"" + std::string(address) + "\" is no http or https address; only those are downloaded";
    const std::string_view rest = address.substr(scheme.size());
    if (rest.empty() || rest.front() == '/' || rest.front() == ':')
        return "\"" + std::string(address) + "\" names no host";
    // The whole address is scanned, scheme included.
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f')
            return "\"" + std::string(address) + "\" holds a blank or a control character";
    return {};
}

std::string redirectRefusal(std::string_view from, std::string_view to) {
    // Example: http to https is followed; https to http is refused, as is any target
    // addressProblem refuses.
    if (addressProblem(to).empty() && !(schemeOf(from) == "https://" && schemeOf(to) == "http://")) return {};
    return std::string(from) + " redirects to " + std::string(to) +
           ", which is not followed: only http and https addresses are, never from https to http";
}

UpdateOutcome replaceWithRelease(const FileLocations& locations, const NewCountryFiles& release) {
    UpdateOutcome outcome;
    outcome.refresh = updateCountryFiles(locations, release);
    // The damaged-file code is told apart first; any other failure counts as a file error.
    if (outcome.refresh.failure.code == kCountryFileDamaged)
        outcome.end = UpdateEnd::Damaged;
    else if (outcome.refresh.failure)
        outcome.end = UpdateEnd::Files;
    return outcome;
}

std::string notReplacedText(const RefreshResult& refresh) {
    return refresh.failure.reason + "\nNothing was changed.";
}

int updateExitStatus(UpdateEnd end) {
    switch (end) {
        case UpdateEnd::Replaced: return 0;
        case UpdateEnd::Download:
        case UpdateEnd::Damaged:
        case UpdateEnd::Cancelled: return 1;
        case UpdateEnd::Files: return 2;
    }
    // Reached only for a value outside the enumerators, counted like a file error.
    return 2;
}

}  // namespace tarvelo
