/*
 * Answers a hidden lookup by searching the country file with the switch's method, then turns the
 * outcome into clipboard text, messages and a grep-like exit status.
 */
#include "lookup/LookupAnswer.h"

#include <cstdint>

#include "database/SearchReport.h"
#include "lookup/SearchAnswer.h"

namespace tarvelo {

HiddenAnswer searchForHiddenLookup(const CommandLineLookup& lookup, const FileLocations& files) {
    // A switch such as "/H" or "/H7" chooses no method, so Exact is used.
    const SearchMethod method = switchMethod(lookup.method).value_or(SearchMethod::Exact);
    SearchQuery query;
    query.method = method;
    query.text = lookup.SearchText;
    const SearchOutcome search = answerSearch(files, query).outcome;

    HiddenAnswer answer;
    std::int16_t hintShown = 0;  // a lookup with a switch shows no hint either way
    answer.messages = searchMessages(search, method, true, hintShown);
    answer.clipboardText = search.found ? shownResultText(search) : lookup.SwitchText + " not found!";
    // Failure is tested first, so a failed search ends with status 2 even when it found lines
    // before failing.
    answer.exitStatus = search.failure ? kLookupDatabaseError
                        : search.found ? kLookupFound
                                       : kLookupNotFound;
    return answer;
}

}  // namespace tarvelo
