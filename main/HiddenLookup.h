#pragma once
// The hidden command-line lookup, which runs before any window exists.
#include <optional>

namespace tarvelo {

// When the command line asks for a hidden lookup, runs it and returns the
// program's exit code; otherwise nullopt, and the program starts its windows.
std::optional<int> runHiddenLookupIfAsked(int argc, char** argv);

}  // namespace tarvelo
