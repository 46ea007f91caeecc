#pragma once
// The hidden command-line lookup without any window: the search, the clipboard
// text, the per-user values, standard output and the clipboard keeper. Plain
// C++ so that the small launcher program can answer a lookup without loading
// the window toolkit; the window program uses the same pieces.
#include <string>
#include <string_view>
#include <vector>

#include "main/CommandLine.h"

namespace tarvelo {

// A message the lookup shows (exclamation icon); "\r" starts a new line.
struct LookupMessage {
    std::string text;
    std::string title;
};

struct HiddenLookupOutcome {
    std::string clipboardText;  // UTF-8, as the clipboard protocol gives it
    int exitStatus = 0;         // 0 found, 1 nothing found, 2 the database could not be read
    std::vector<LookupMessage> messages;
};

// Exit statuses of a hidden lookup, as grep has them.
inline constexpr int kLookupFound = 0;
inline constexpr int kLookupNotFound = 1;
inline constexpr int kLookupDatabaseError = 2;

// Searches the database for a hidden lookup: the PREFIX field, the method of the
// switch digit or else Exact (what the main window selects at start-up). Found:
// the result lines, cut to kResultCap characters; nothing found: the switch and
// " not found!". After a database failure the clipboard text is what the lines
// read before it gave.
HiddenLookupOutcome searchForHiddenLookup(const CommandLineLookup& lookup,
                                          const std::string& databasePath);

// The folder that holds the running executable; empty when it cannot be told.
std::string executableFolder();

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

// Reads a whole small file; empty when it cannot be read.
std::string readSmallFile(const std::string& path);

// Writes the whole text to standard output (a closed output is not an error).
void writeStandardOutput(std::string_view text);
// "Tarvelo: <title>: <text>" on standard error, each "\r" a line end.
void writeMessageToStandardError(const LookupMessage& message);

// True when the environment names an X display.
bool displayNamed();

enum class ClipboardOutcome { Kept, NoDisplay, Failed };

// Starts the clipboard keeper (a fresh process in a session of its own), hands
// it the text and waits until it reports that the clipboard is its own, that no
// display could be reached, or until it fails.
ClipboardOutcome keepOnClipboard(const std::string& keeperPath, std::string_view text);

// The whole answer of a hidden lookup: its messages on standard error, the text
// on standard output, then on the clipboard when a display is named. Returns the
// clipboard outcome (NoDisplay when no display is named).
ClipboardOutcome deliverHiddenLookup(const HiddenLookupOutcome& outcome,
                                     const std::string& programFolder);

// Makes sure descriptors 0 to 2 are open, so no file or pipe opened later takes
// one of their numbers.
void ensureStandardDescriptors();

// File names of the programs in the program folder.
inline constexpr const char* kLauncherName = "tarvelo";
inline constexpr const char* kClipboardKeeperName = "tarvelo-clipboard";

}  // namespace tarvelo
