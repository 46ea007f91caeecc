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
    std::string call;      // decoded like the program's arguments; "-": the calls of standard input
    bool json = false;     // --json: the answer as a JSON object
    // Answered on standard output alone, for programs: JSON or the batch.
    bool forPrograms() const { return json || (hasCall && call == "-"); }
};
CallOption callOption(const ProgramArguments& arguments);

inline constexpr char kCallNotFoundText[] = "--call not found!";

// The answer: the record line when the call resolves (status 0), else
// "--call not found!" (status 1, or 2 when cty.dat could not be read, with a
// message saying why).
HiddenAnswer callLookup(const CallOption& option, const FileLocations& files);

// The answer for programs, on `out` with messages on standard error, never on
// the clipboard: one JSON object and a line end for one call (status as
// callLookup's), or one answer a line for the calls read from `in` (status 0
// when the input was read to its end, 2 when a file could not be read).
int answerForPrograms(const CallOption& option, const FileLocations& files, int in, int out);

// --call answered as its options ask, by the launcher and the window program
// alike: for programs (answerForPrograms on standard input and output), else
// the callLookup answer delivered (deliverHiddenAnswer). The exit status.
int answerCallCommand(const CallOption& option, const FileLocations& files);

}  // namespace tarvelo
