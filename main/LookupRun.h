#pragma once
// The hidden command-line lookup without any window: the search, the clipboard
// text, the per-user values, standard output and the clipboard keeper. Plain
// C++ so that the small launcher program can answer a lookup without loading
// the window toolkit; the window program uses the same pieces.
#include <string>
#include <string_view>
#include <vector>

#include "common/Files.h"
#include "common/KeptClipboard.h"
#include "common/Message.h"
#include "common/PosixIo.h"
#include "common/ProgramLayout.h"
#include "main/CommandLine.h"

namespace tarvelo {

// A message the lookup shows (exclamation icon); "\r" starts a new line.
using LookupMessage = Message;

struct HiddenLookupOutcome {
    std::string clipboardText;  // UTF-8, as the clipboard protocol gives it
    int exitStatus = 0;         // 0 found, 1 nothing found, 2 the database could not be read
    std::vector<LookupMessage> messages;
};

// Exit statuses of a hidden lookup, as grep has them.
inline constexpr int kLookupFound = 0;
inline constexpr int kLookupNotFound = 1;
inline constexpr int kLookupDatabaseError = 2;

// The one answer to a hidden lookup, for the launcher, the window program and
// the main window alike. Searches the database: the PREFIX field, the method of
// the switch digit or else Exact (what the main window selects at start-up).
// Found: the result lines, cut to kResultCap characters; nothing found: the
// switch and " not found!". After a database failure the clipboard text is what
// the lines read before it gave. The messages are the search's for a lookup
// with a switch (searchMessages): a failure or a cut result.
HiddenLookupOutcome searchForHiddenLookup(const CommandLineLookup& lookup, const FileLocations& files);

// The per-user settings file's text; empty when it cannot be read.
std::string readUserSettings();

// The per-user values the program records for other programs: its folder, its
// version ("3.1.1") and the name of the program to start.
struct RegistryValues {
    std::string path;
    std::string version;
    std::string exe;
};

// The per-user settings file of the maker "Vemtu" ($XDG_CONFIG_HOME, else
// ~/.config, then "Vemtu.conf"); empty when there is no home folder.
std::string userSettingsFile();

// True when the settings file text already holds these values in the section
// "Tarvelo" (EXE naming either program name), so nothing needs writing. Only
// plain values are recognised; anything else counts as not current, and the
// caller writes the values through the settings library.
bool registryValuesCurrent(std::string_view settingsText, const RegistryValues& values,
                           std::string_view otherExe);

// Writes the whole text to standard output (a closed output is not an error).
void writeStandardOutput(std::string_view text);
// "Tarvelo: <title>: <text>" on standard error, each "\r" a line end.
void writeMessageToStandardError(const LookupMessage& message);

// The whole answer of a hidden lookup: its messages on standard error, the text
// on standard output, then on the clipboard through the program's keeper when a
// display is named. Returns the clipboard outcome (NoDisplay when no display is
// named).
ClipboardOutcome deliverHiddenLookup(const HiddenLookupOutcome& outcome);

// File names of the programs in the program folder.
inline constexpr const char* kLauncherName = "tarvelo";

}  // namespace tarvelo
