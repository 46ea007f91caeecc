#pragma once
// One answer to "this text, this method, this field": the lines the main window
// shows and --call gives. The method Call resolves a full call sign to its
// country (cty.dat and the country file); the others search the database.
// Plain C++, so the launcher answers with it too.
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "common/Files.h"
#include "database/Search.h"

namespace tarvelo {

struct SearchQuery {
    SearchField field = SearchField::Prefix;  // a call is matched against prefixes whatever the field
    SearchMethod method = SearchMethod::Exact;
    std::string text;  // UTF-8, as searched
    // The call lookup: in full, every table read and the information line
    // (reckoned from locator.ini's home) under the record line; else the fast
    // index and the record line alone.
    bool fullCall = true;
    std::time_t now = 0;  // the local time the information line gives
};

struct SearchAnswer {
    // The output lines in resultText (each ended by CR LF); a failure with what
    // the lines before it gave (for the call lookup, the reason names the file).
    SearchOutcome outcome;
    // The short-path heading from home to a found call's position, when both
    // are known and apart.
    std::optional<double> callHeading;
};

SearchAnswer answerSearch(const FileLocations& files, const SearchQuery& query,
                          const std::function<void(float count)>& onMatch = {});

}  // namespace tarvelo
