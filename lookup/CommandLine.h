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

// A program option: an argument that begins with "--". The program's own are
// listed in one table (kProgramOptions, ProgramOptions.h).
//
// The rule: options are read wherever they stand, before or after the lookup
// text. "tarvelo PA /H1 --name" and "tarvelo --name PA /H1" both read "--name"
// and look up "PA /H1". An option that takes a value takes the next argument
// whatever it is ("--call --help" asks for the call "--help"), or the text
// after "=" ("--call=PA1ABC"). Every other argument, an unknown "--word"
// included, stays in the lookup text in its place, so it is searched for as it
// always was. An option marked firstOnly counts only as the first argument:
// anywhere else it is lookup text.
struct OptionSpec {
    std::string_view name;    // with its dashes: "--name"
    bool takesValue = false;  // the value is the next argument, or follows "="
    bool firstOnly = false;   // an option only as the first argument (--help, --version)
};

struct GivenOption {
    std::string name;   // as in its OptionSpec
    std::string value;  // decoded as textToUtf8 does; empty for an option without a value
};

struct ProgramArguments {
    std::vector<GivenOption> options;  // the options given, in their order
    // An option that takes a value but ended the arguments without one.
    std::string missingValue;
    // The arguments that are no options, as argumentText gives them.
    std::string lookupText;

    // True when the option was given, with or without its value.
    bool given(std::string_view name) const;
    // The option's value when it was given (the last one given counts).
    std::optional<std::string> option(std::string_view name) const;
};

// Reads the arguments (argv[1] on) by the rule above.
ProgramArguments readProgramArguments(int argc, const char* const* argv,
                                      std::span<const OptionSpec> known);

}  // namespace tarvelo
