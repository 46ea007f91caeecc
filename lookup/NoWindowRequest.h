#pragma once
// What the arguments ask to be answered without a window, looked at in one
// order by the launcher and the window program alike: --help and --version
// first, then --call, then --turn, then --update-cty, then the hidden lookup
// ("PA /H1"). Anything else opens the windows. Plain C++.
#include <string>

#include "lookup/CallCommand.h"
#include "lookup/CommandLine.h"

namespace tarvelo {

enum class NoWindowAnswer { None, ProgramOption, Call, Turn, UpdateCty, HiddenLookup };

struct NoWindowRequest {
    NoWindowAnswer answer = NoWindowAnswer::None;
    std::string optionText;    // ProgramOption: the text for standard output
    CallOption call;           // Call
    CommandLineLookup lookup;  // HiddenLookup
};
NoWindowRequest noWindowRequest(const ProgramArguments& arguments);

// --turn, --long-path or --rotator is among the options: the arguments are the
// turn command's, right or wrong.
bool turnGiven(const ProgramArguments& arguments);

}  // namespace tarvelo
