#pragma once
// The answers the window program gives without a window (--help, --version,
// --call, --turn and the hidden command-line lookup), before any window exists: the
// hidden lookup's messages as message boxes when a display is there.
#include <optional>

#include "lookup/CommandLine.h"

namespace tarvelo {

// When the arguments ask for an answer without a window, gives it and returns
// the program's exit code; otherwise nullopt, and the program starts its
// windows. Runs inside the toolkit session when there is one: the arguments the
// toolkit leaves once it has taken out its own options may hide the lookup's
// switch from the first reading.
std::optional<int> answerWithoutWindow(const ProgramArguments& arguments, char* programName);

}  // namespace tarvelo
