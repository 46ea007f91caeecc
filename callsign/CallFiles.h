#pragma once
// The files behind the call lookup: cty.dat and country.txt in the program
// folder, read for a lookup and replaced together by a refresh.
#include <cstddef>
#include <optional>
#include <string>

#include "callsign/CallLookup.h"
#include "common/Files.h"
#include "database/RecordLayout.h"

namespace tarvelo {

inline constexpr const char* kCtyFileName = "cty.dat";

struct CallFiles {
    std::optional<CallResolver> resolver;
    int errorCode = 0;    // a failure code, 0 when read
    std::string message;  // what went wrong, naming the file
};

// Reads cty.dat and country.txt for the lookup. A missing country.txt only
// leaves the user's own prefixes out; a cty.dat that is missing or unreadable
// is a failure (a damaged one shows when a call is resolved).
CallFiles loadCallFiles(const std::string& ctyPath, const std::string& countryPath);

// A call looked up in the files of the program folder (found as FileLocations
// finds them), as texts for the window and the
// command line.
struct CallAnswer {
    int errorCode = 0;  // the files could not be read; message says why
    std::string message;
    bool found = false;
    std::string recordLine;       // ended by CR LF
    std::string informationLine;  // without a line end; may be empty
    std::string entityName;
    std::string locator;  // the subsquare of the position; empty without one
};
CallAnswer answerCall(const FileLocations& locations, std::string_view call,
                      std::string_view homeLocator, std::time_t now);

struct RefreshResult {
    int errorCode = 0;    // 0 when both files were written
    std::string message;  // what went wrong, naming the file
    std::size_t ctyLines = 0;
    std::size_t keptLines = 0;
};

// Refreshes country.txt from a newer cty.dat (keeping the user's lines) and
// puts the newer cty.dat in place of ctyPath. Each file is replaced whole or
// not at all.
RefreshResult refreshCountryFiles(const std::string& newCtyPath, const std::string& countryPath,
                                  const std::string& ctyPath);

}  // namespace tarvelo
