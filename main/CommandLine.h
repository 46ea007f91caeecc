#pragma once
// The command line of a lookup: a search text followed by a switch. "/H" with a
// method digit asks for a hidden lookup whose result goes to the clipboard; any
// other slash switch for a visible lookup. Plain C++, no window code.
#include <optional>
#include <string>
#include <string_view>

#include "main/Search.h"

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

}  // namespace tarvelo
