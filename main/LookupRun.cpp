/*
 * Supports the hidden command-line lookup and the check of the program's stored settings.
 * searchForHiddenLookup searches the country file's prefix field and builds messages, clipboard
 * text and an exit status. deliverHiddenLookup then puts messages on standard error, the text on
 * standard output and the clipboard, in that order. userSettingsFile, readUserSettings and
 * registryValuesCurrent find the per-user settings file, read it and compare the [Tarvelo] entries
 * with the values the program would write.
 */
#include "main/LookupRun.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "common/NumberText.h"
#include "common/PosixIo.h"
#include "common/Text.h"
#include "common/Version.h"
#include "main/SearchReport.h"

namespace tarvelo {

namespace {

// Characters QSettings writes as they are: anything else it may quote or escape.
bool plainSettingsValue(std::string_view value) {
    // An empty value is never plain, so an empty path, version or exe always makes
    // registryValuesCurrent false.
    if (value.empty()) return false;
    for (char c : value) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '.' || c == '_' || c == '-' || c == '+';
        if (!plain) return false;
    }
    return true;
}

}  // namespace

HiddenLookupOutcome searchForHiddenLookup(const CommandLineLookup& lookup, const FileLocations& files) {
    // With no usable method switch the lookup is exact.
    const SearchMethod method = switchMethod(lookup.method).value_or(SearchMethod::Exact);
    const SearchOutcome search = SearchDatabaseFile(files.readPath("country.txt"), SearchField::Prefix,
                                                    method, lookup.SearchText);

    HiddenLookupOutcome outcome;
    std::int16_t hintShown = 0;  // a lookup with a switch shows no hint either way
    outcome.messages = searchMessages(search, method, true, hintShown);
    outcome.clipboardText = search.found ? shownResultText(search) : lookup.SwitchText + " not found!";
    // A database error takes precedence over found or not found.
    outcome.exitStatus = search.errorCode != 0 ? kLookupDatabaseError
                         : search.found        ? kLookupFound
                                               : kLookupNotFound;
    return outcome;
}

std::string userSettingsFile() {
    // Only absolute directories count: XDG_CONFIG_HOME=/x gives /x/Vemtu.conf, a relative one
    // falls to HOME, and no usable HOME gives an empty path.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/Vemtu.conf";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    return std::string(home) + "/.config/Vemtu.conf";
}

bool registryValuesCurrent(std::string_view settingsText, const RegistryValues& values,
                           std::string_view otherExe) {
    // A value QSettings may quote or escape would not match the stored text byte for byte, so it
    // counts as not current.
    if (!plainSettingsValue(values.path) || !plainSettingsValue(values.version) ||
        !plainSettingsValue(values.exe))
        return false;
    bool inSection = false;
    bool path = false;
    bool version = false;
    bool exe = false;
    std::size_t start = 0;
    while (start < settingsText.size()) {
        std::size_t end = settingsText.find('\n', start);
        if (end == std::string_view::npos) end = settingsText.size();
        std::string_view entry = settingsText.substr(start, end - start);
        start = end + 1;
        if (entry.ends_with('\r')) entry.remove_suffix(1);
        // Each section header resets the state, so keys count only below "[Tarvelo]"; a later
        // duplicate key replaces the earlier result.
        if (entry.starts_with('[')) {
            inSection = entry == "[Tarvelo]";
            continue;
        }
        if (!inSection) continue;
        // Each key is set by assignment, so its last occurrence in the section decides, and a key
        // with a mismatched value clears an earlier match.
        if (entry.starts_with("Path=")) path = entry.substr(5) == values.path;
        else if (entry.starts_with("Version=")) version = entry.substr(8) == values.version;
        else if (entry.starts_with("EXE="))
            exe = entry.substr(4) == values.exe || (!otherExe.empty() && entry.substr(4) == otherExe);
    }
    return path && version && exe;
}

std::string readUserSettings() {
    // Far more than the few values of the program's makers ever take.
    constexpr std::size_t kLimit = 1 << 20;
    const std::string path = userSettingsFile();
    return path.empty() ? std::string() : readFileBytes(path, kLimit).bytes;
}

void writeStandardOutput(std::string_view text) {
    // A reader that went away is no failure of the lookup.
    std::signal(SIGPIPE, SIG_IGN);
    writeAll(STDOUT_FILENO, text);
}

void writeMessageToStandardError(const LookupMessage& message) {
    std::string line = std::string(kProgramTitle) + ": " + message.title + ": " + message.text + "\n";
    // Each carriage return inside a message becomes a newline, so each part of a message begins
    // its own line on a terminal.
    for (char& c : line)
        if (c == '\r') c = '\n';
    writeAll(STDERR_FILENO, line);
}

ClipboardOutcome deliverHiddenLookup(const HiddenLookupOutcome& outcome) {
    // The messages come out before the result, and a failure to keep the clipboard text adds one
    // more message after it.
    for (const LookupMessage& message : outcome.messages) writeMessageToStandardError(message);
    writeStandardOutput(outcome.clipboardText);
    const ClipboardOutcome kept = keepOnClipboard(outcome.clipboardText);
    if (kept == ClipboardOutcome::Failed)
        writeMessageToStandardError({"The result could not be put on the clipboard.", "Clipboard"});
    return kept;
}

}  // namespace tarvelo
