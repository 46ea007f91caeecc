#pragma once
// tarvelo --call CALL: the country of a full call sign for other programs, with
// no window. Plain C++, so the small launcher program answers it alone.
#include <optional>
#include <string>

#include "common/Files.h"
#include "lookup/CommandLine.h"
#include "lookup/HiddenAnswer.h"

namespace tarvelo {

// What the arguments ask of --call. Options are read before the lookup syntax,
// since a call may hold slashes.
struct CallOption {
    bool given = false;    // an argument is --call or --call=...
    bool hasCall = false;  // a call follows it
    std::string call;      // decoded like the program's arguments
};
CallOption callOption(const ProgramArguments& arguments);

inline constexpr char kCallNotFoundText[] = "--call not found!";

// The answer: the record line when the call resolves (status 0), else
// "--call not found!" (status 1, or 2 when cty.dat could not be read, with a
// message saying why).
HiddenAnswer callLookup(const CallOption& option, const FileLocations& files);

}  // namespace tarvelo
