#pragma once
// The options a Linux user tries first: --help and --version. They are answered
// on standard output before anything else happens, with or without a display.
// Plain C++, shared by the launcher and the window program.
#include <optional>
#include <string>

namespace tarvelo {

// The text for an option given as the first argument ("--help", "--version");
// nullopt for any other command line, which stays a lookup as it always was.
std::optional<std::string> programOptionText(int argc, const char* const* argv);

// The line on standard error when no window can be opened: no display, or none
// that can be reached.
std::string noDisplayLine();

// Exit status when the program needs a window and no display can be reached.
inline constexpr int kNoDisplayStatus = 2;

}  // namespace tarvelo
