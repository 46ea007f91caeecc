/*
 * Holds the help text and the answers to --help and --version, ties the general argument reader to
 * the program's option table, and builds the line written when no window can be opened. Nothing
 * here opens a display or reads a file: noDisplayLine only reads the DISPLAY and WAYLAND_DISPLAY
 * environment variables when it is called.
 */
#include "lookup/ProgramOptions.h"

#include <cstdlib>

#include "common/Version.h"

namespace tarvelo {

namespace {

// Written to standard output unchanged. The lookup exit statuses it lists (0 to 3) and the
// no-display status 2 are the constants in HiddenAnswer.h and kNoDisplayStatus, so changing one of
// those values means changing this text to match.
constexpr std::string_view kHelp =
    "Usage: tarvelo [SEARCH-TEXT] [/SWITCH]\n"
    "       tarvelo --call CALL [--json]\n"
    "       tarvelo --call - [--json]\n"
    "       tarvelo --turn TARGET [--long-path] [--rotator HOST:PORT]\n"
    "       tarvelo --update-cty [URL]\n"
    "       tarvelo --help | --version\n"
    "\n"
    "Finds call-sign prefixes and countries in the prefix database country.txt.\n"
    "Without a switch the main window opens; a search text is looked up there.\n"
    "\n"
    "  SEARCH-TEXT /Hn   hidden lookup: no window opens; the prefix is looked up\n"
    "                    and the matching lines (or \"/Hn not found!\") go to\n"
    "                    standard output and to the clipboard, where they stay\n"
    "                    after the program has ended\n"
    "  SEARCH-TEXT /Xn   any other switch: the lookup is shown in the main window\n"
    "                    n is the method: 1 Exact, 2 Partial, 3 Any; other\n"
    "                    digits keep the current method (Exact at start)\n"
    "  --call CALL       no window opens; the country of a full call sign (one\n"
    "                    database line) goes to standard output and the clipboard\n"
    "  --call - [--json] calls from standard input, one a line: one answer a line\n"
    "                    in the same order on standard output, no clipboard\n"
    "  --json            with --call: each answer as one JSON object (DXCC number,\n"
    "                    zones, position, time zone, local time, sun, headings)\n"
    "  --turn TARGET     no window opens; the antenna rotator (Hamlib's rotctld)\n"
    "                    turns to the short-path heading from the home locator\n"
    "                    (line 1 of locator.ini) to TARGET, a locator or a call\n"
    "                    sign; the heading sent goes to standard output\n"
    "  --long-path       with --turn: the long-path heading\n"
    "  --rotator HOST:PORT  with --turn: this rotctld instead of the one of the\n"
    "                    rotator settings (default localhost:4533)\n"
    "  --update-cty [URL]  no window opens; downloads the current cty.dat and\n"
    "                    cty.csv from the folder URL (an http or https address;\n"
    "                    without it from the addresses of the update dialog, by\n"
    "                    default https://www.country-files.com/bigcty/) and\n"
    "                    refreshes the database, keeping the prefixes you added\n"
    "  --help            shows this help and ends\n"
    "  --version         shows the version and ends\n"
    "\n"
    "Exit status of a lookup: 0 found, 1 nothing found, 2 the database\n"
    "could not be read, 3 a display is named (WAYLAND_DISPLAY or DISPLAY) but\n"
    "its clipboard did not take the answer: the answer is still on standard\n"
    "output, and standard error says why. With no display named the answer\n"
    "goes to standard output only. When a window is needed and no display can\n"
    "be reached, the exit status is 2. --turn exits 0 once rotctld has taken\n"
    "the heading (without waiting for the movement), else 2 with the reason on\n"
    "standard error. --update-cty exits 0 once the files are replaced; when\n"
    "nothing was changed, 1 if the download failed or brought damaged files,\n"
    "2 if the program's files could not be written or the URL is not an http\n"
    "or https address, with the reason on standard error.\n"
    "\n"
    "Example: tarvelo PA /H1\n"
    "The manual: man tarvelo, or the manual button of the main window.\n";

}  // namespace

// Binding the reader to kProgramOptions makes the launcher and the window program split the same
// argv in the same way.
ProgramArguments readProgramArguments(int argc, const char* const* argv) {
    return readProgramArguments(argc, argv, kProgramOptions);
}

std::optional<std::string> programOptionText(const ProgramArguments& arguments) {
    // Checked before --version, but both are firstOnly, so at most one of them counts; "--help
    // --version" gives the help text, and "--version" becomes lookup text.
    if (arguments.given(kHelpOption)) return std::string(kHelp);
    // One line, the program title and the version text, ended by a newline.
    if (arguments.given(kVersionOption)) return std::string(kProgramTitle) + " " + kVersionText + "\n";
    return std::nullopt;
}

// A variable that is set but empty counts as not named, just like one that is unset.
std::string noDisplayLine(bool waylandPluginMissing) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool xNamed = display && *display;
    const bool waylandNamed = wayland && *wayland;
    std::string line = std::string(kProgramTitle) + ": cannot open a window: ";
    // The missing platform is blamed only when a Wayland display is named. Example: both variables
    // set and the plugin missing gives "…is not installed (package qt6-wayland), and the X display
    // cannot be reached".
    if (waylandNamed && waylandPluginMissing) {
        line += "the Qt Wayland platform is not installed (package qt6-wayland)";
        if (xNamed) line += ", and the X display cannot be reached";
    } else {
        // When waylandPluginMissing is true but no Wayland display is named, the flag has no
        // effect and this branch decides between an unreachable display and no display at all.
        line +=
            xNamed || waylandNamed ? "the display cannot be reached" : "no display (DISPLAY is not set)";
    }
    // Every variant ends with the same hint and a newline, so the line can be written to standard
    // error as it is.
    line += "; for a lookup without a window use: tarvelo TEXT /H1\n";
    return line;
}

}  // namespace tarvelo
