#include "lookup/LookupAnswer.h"

#include <cstdint>

#include "database/RecordLayout.h"
#include "database/SearchReport.h"

namespace tarvelo {

HiddenAnswer searchForHiddenLookup(const CommandLineLookup& lookup, const FileLocations& files) {
    const SearchMethod method = switchMethod(lookup.method).value_or(SearchMethod::Exact);
    const SearchOutcome search = SearchDatabaseFile(files.readPath(kCountryFileName), SearchField::Prefix,
                                                    method, lookup.SearchText);

    HiddenAnswer answer;
    std::int16_t hintShown = 0;  // a lookup with a switch shows no hint either way
    answer.messages = searchMessages(search, method, true, hintShown);
    answer.clipboardText = search.found ? shownResultText(search) : lookup.SwitchText + " not found!";
    answer.exitStatus = search.errorCode != 0 ? kLookupDatabaseError
                        : search.found        ? kLookupFound
                                              : kLookupNotFound;
    return answer;
}

}  // namespace tarvelo
