#pragma once
// The program's options, in one table read by the launcher and the window
// program alike (the rule they are read by: CommandLine.h). --help and --version
// are answered on standard output before anything else happens, with or without
// a display. Plain C++.
#include <optional>
#include <string>
#include <string_view>

#include "lookup/CommandLine.h"

namespace tarvelo {

inline constexpr std::string_view kHelpOption = "--help";
inline constexpr std::string_view kVersionOption = "--version";
inline constexpr std::string_view kCallOption = "--call";
inline constexpr std::string_view kTurnOption = "--turn";
inline constexpr std::string_view kLongPathOption = "--long-path";
inline constexpr std::string_view kRotatorOption = "--rotator";
inline constexpr std::string_view kJsonOption = "--json";
inline constexpr std::string_view kUpdateCtyOption = "--update-cty";

// A new option is one more line here, its handling where the arguments are
// answered, and a line of the help text.
inline constexpr OptionSpec kProgramOptions[] = {
    {kHelpOption, false, true},
    {kVersionOption, false, true},
    {kCallOption, true},
    {kTurnOption, true},
    {kLongPathOption, false},
    {kRotatorOption, true},
    {kJsonOption},
    {kUpdateCtyOption},  // its web address, when given, is the text after the options
};

// The program's arguments read by the rule of CommandLine.h.
ProgramArguments readProgramArguments(int argc, const char* const* argv);

// The text for --help or --version, which count only as the first argument;
// nullopt for any other command line, which stays a lookup as it always was.
std::optional<std::string> programOptionText(const ProgramArguments& arguments);

// The line on standard error when no window can be opened: no display, none
// that can be reached, or a Wayland display named without the toolkit's
// Wayland platform installed (waylandPluginMissing).
std::string noDisplayLine(bool waylandPluginMissing = false);

// Exit status when the program needs a window and no display can be reached.
inline constexpr int kNoDisplayStatus = 2;

}  // namespace tarvelo
