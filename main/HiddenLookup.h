#pragma once
// The hidden command-line lookup in the window program: answered before any
// window exists, with the messages as message boxes when a display is there.
#include <optional>
#include <string_view>

namespace tarvelo {

// When the command line asks for a hidden lookup, runs it and returns the
// program's exit code; otherwise nullopt, and the program starts its windows.
std::optional<int> runHiddenLookupIfAsked(int argc, char** argv);

// The same for an argument text (UTF-8): the one the toolkit leaves once it has
// taken out its own options, which may hide the lookup's switch from the first
// check. Runs inside the toolkit session when there is one.
std::optional<int> runHiddenLookupIfAsked(std::string_view argumentText, char* programName);

}  // namespace tarvelo
