/*
 * Sends a query either to the call-sign resolver or to the country-file search. For a call it
 * repackages the CallAnswer into the same SearchOutcome shape the database search gives, and adds
 * the heading from home.
 */
#include "lookup/SearchAnswer.h"

#include "callsign/CallFiles.h"
#include "database/RecordLayout.h"
#include "locator/Locator.h"
#include "locator/LocatorIni.h"

namespace tarvelo {

namespace {

SearchAnswer answerCallQuery(const FileLocations& files, const SearchQuery& query) {
    // The record line alone needs no home: locator.ini is read for the information line only.
    const std::string home =
        query.fullCall ? loadLocatorIni(files.readPath(kLocatorIniFileName)).settings.home : std::string();
    const CallAnswer call = answerCall(files, query.text, home, query.now, query.fullCall);
    SearchAnswer answer;
    answer.outcome.failure = call.failure;
    answer.outcome.found = call.found;
    // A call resolves to at most one record line, so the count is 0 or 1.
    answer.outcome.count = call.found ? 1 : 0;
    answer.outcome.resultText = call.recordLine;
    // The information line gets a CR LF of its own, which keeps the ending every outcome line
    // carries.
    if (query.fullCall && !call.informationLine.empty()) answer.outcome.resultText += call.informationLine + "\r\n";
    // Zero distance, for example a call whose locator is the home square, leaves callHeading
    // empty, as does a missing path or a call that was not found.
    if (const auto path = PathBetween(home, call.locator); call.found && path && path->shortPath.distanceKm > 0)
        answer.callHeading = path->shortPath.azimuth;
    return answer;
}

}  // namespace

SearchAnswer answerSearch(const FileLocations& files, const SearchQuery& query,
                          const std::function<void(float count)>& onMatch) {
    // The Call method ignores query.field and never calls onMatch, so a call lookup reports no
    // progress.
    if (query.method == SearchMethod::Call) return answerCallQuery(files, query);
    SearchAnswer answer;
    answer.outcome =
        SearchDatabaseFile(files.readPath(kCountryFileName), query.field, query.method, query.text, onMatch);
    return answer;
}

}  // namespace tarvelo
