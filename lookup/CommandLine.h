#pragma once
// The command line of a lookup: a search text followed by a switch. "/H" with a
// method digit asks for a hidden lookup whose result goes to the clipboard; any
// other slash switch for a visible lookup. Plain C++, no window code.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/Search.h"

namespace tarvelo {

struct CommandLineLookup {
    bool empty = true;       // the argument text is empty: nothing to look up
    std::string SwitchText;  // the switch, upper-cased, at most 3 characters; empty without a slash
    std::string SearchText;  // the text before the switch, neither trimmed nor upper-cased
    int method = 0;          // the digit that ends the switch; 0 when it is no digit or missing
    bool hidden = false;     // the switch begins with "/H"
};

// Splits the argument text (UTF-8). The first slash decides: the switch is the
// three characters from there, the search text everything before it.
CommandLineLookup parseCommandLine(std::string_view argumentText);

// The method the digit of a switch chooses: 1 Exact, 2 Partial, 3 Any; any other
// number leaves the method as it is (nullopt).
std::optional<SearchMethod> switchMethod(int method);

// The argument text: the program's arguments (argv[1] on) joined by single
// blanks, decoded like the program's files (UTF-8 when valid, else Windows-1252).
std::string argumentText(int argc, const char* const* argv);

// A program option: an argument that begins with "--". Options come before the
// lookup: "tarvelo --name PA /H1" reads "--name" and looks up "PA /H1".
struct OptionSpec {
    std::string_view name;    // with its dashes: "--name"
    bool takesValue = false;  // the value is the next argument, or follows "="
};

struct GivenOption {
    std::string name;   // as in its OptionSpec
    std::string value;  // decoded as argumentText does; empty for an option without a value
};

struct ProgramArguments {
    std::vector<GivenOption> options;  // the options given, in their order
    // An option that takes a value but ended the arguments without one.
    std::string missingValue;
    // The arguments after the options, as argumentText gives them.
    std::string lookupText;

    // The option's value when it was given (the last one given counts).
    std::optional<std::string> option(std::string_view name) const;
};

// Reads the options at the start of the arguments: each argument that names a
// known option ("--name", or "--name=value" for one that takes a value) is
// taken; the first argument that does not stops the reading, and it and all
// after it are the lookup text, so an unknown "--word" is searched for as before.
ProgramArguments readProgramArguments(int argc, const char* const* argv,
                                      std::span<const OptionSpec> known);

}  // namespace tarvelo
