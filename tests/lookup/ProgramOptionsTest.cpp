/*
 * Checks what the program prints instead of opening a window. programOptionText answers --help and
 * --version only as the first argument and gives no value for anything else, which then stays a
 * lookup. noDisplayLine builds one line naming why no window can open, from DISPLAY,
 * WAYLAND_DISPLAY and whether the Qt Wayland platform is missing. The helper first runs each
 * argument list through readProgramArguments, with a program name put in front.
 */
#include "lookup/ProgramOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace tarvelo {
namespace {

// Gives no value when the arguments are left to the lookup.
std::optional<std::string> optionText(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "tarvelo");
    return programOptionText(readProgramArguments(static_cast<int>(arguments.size()), arguments.data()));
}

TEST(ProgramOptions, HelpAndVersionAnswerOnlyAsTheFirstArgument) {
    ASSERT_TRUE(optionText({"--version"}));
    EXPECT_EQ(*optionText({"--version"}), "Tarvelo 3.1.1\n");
    ASSERT_TRUE(optionText({"--help", "PA", "/H1"}));
    EXPECT_TRUE(optionText({"--help"})->starts_with("Usage: tarvelo"));
    EXPECT_NE(optionText({"--help"})->find("lookup: 0 found, 1 nothing found, 2"), std::string::npos);
    // Everything else stays a lookup, as it always was.
    for (const std::vector<const char*>& lookup :
         {std::vector<const char*>{}, {"PA", "/H1"}, {"PA", "--help"}, {"--HELP"}, {"-h"}, {"--helpme"}})
        EXPECT_FALSE(optionText(lookup)) << (lookup.empty() ? "" : lookup[0]);
}

TEST(ProgramOptions, TheNoDisplayLineSaysWhichCaseItIs) {
    // DISPLAY is saved here so it can be set back after the cases below change the environment.
    const char* saved = std::getenv("DISPLAY");
    const std::string keep = saved ? saved : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    // Neither variable is set.
    const std::string unset = noDisplayLine();
    ::setenv("DISPLAY", ":987", 1);
    // DISPLAY now names a display that the test expects to be unreachable.
    const std::string unreachable = noDisplayLine();
    ::setenv("WAYLAND_DISPLAY", "wayland-9", 1);
    // With both variables set, true asks for the line in which the Wayland platform is missing,
    // and that line then names the X display as well.
    const std::string noPluginWithX = noDisplayLine(true);
    const std::string unreachableWayland = noDisplayLine(false);
    ::unsetenv("DISPLAY");
    // Without DISPLAY, only the missing Wayland platform is named.
    const std::string noPlugin = noDisplayLine(true);
    ::unsetenv("WAYLAND_DISPLAY");
    if (saved) ::setenv("DISPLAY", keep.c_str(), 1);
    EXPECT_NE(unset.find("no display (DISPLAY is not set)"), std::string::npos);
    EXPECT_NE(unreachable.find("cannot be reached"), std::string::npos);
    EXPECT_NE(unreachableWayland.find("the display cannot be reached"), std::string::npos);
    // A missing Wayland platform is named with its package, before any X display.
    EXPECT_NE(noPlugin.find("the Qt Wayland platform is not installed (package qt6-wayland);"),
              std::string::npos)
        << noPlugin;
    EXPECT_NE(noPluginWithX.find("(package qt6-wayland), and the X display cannot be reached"),
              std::string::npos)
        << noPluginWithX;
    for (const std::string& line : {unset, unreachable, unreachableWayland, noPlugin, noPluginWithX}) {
        EXPECT_TRUE(line.starts_with("Tarvelo: cannot open a window: "));
        // The only newline is the last character, so each text prints as exactly one line.
        EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line";
    }
}

}  // namespace
}  // namespace tarvelo
