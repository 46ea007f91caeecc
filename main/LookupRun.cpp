#include "main/LookupRun.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/NumberText.h"
#include "common/PosixIo.h"
#include "common/Text.h"
#include "common/Version.h"

extern char** environ;

namespace tarvelo {

namespace {

// How long the clipboard keeper may take to reach the display and take the clipboard.
constexpr int kKeeperTimeoutMs = 5000;

// Characters QSettings writes as they are: anything else it may quote or escape.
bool plainSettingsValue(std::string_view value) {
    if (value.empty()) return false;
    for (char c : value) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '.' || c == '_' ||
                           c == '-' || c == '+';
        if (!plain) return false;
    }
    return true;
}

}  // namespace

HiddenLookupOutcome searchForHiddenLookup(const CommandLineLookup& lookup,
                                          const std::string& databasePath) {
    const SearchMethod method = switchMethod(lookup.method).value_or(SearchMethod::Exact);
    SearchOutcome search =
        SearchDatabaseFile(databasePath, SearchField::Prefix, method, lookup.SearchText);

    HiddenLookupOutcome outcome;
    if (search.errorCode != 0) {
        outcome.messages.push_back({search.errorCode == kOutOfStringSpace
                                        ? kTooManyFoundText
                                        : "Error when opening database file.",
                                    "Error nr:" + signBlankText(search.errorCode)});
    } else if (search.overCap) {
        outcome.messages.push_back({kTooManyFoundText, "To many items found"});
    }
    if (search.found) {
        // The search keeps at most one character beyond the cap.
        outcome.clipboardText = search.overCap ? midChars(search.resultText, 0, kResultCap)
                                               : std::move(search.resultText);
    } else {
        outcome.clipboardText = lookup.SwitchText + " not found!";
    }
    outcome.exitStatus = search.errorCode != 0 ? kLookupDatabaseError
                         : search.found        ? kLookupFound
                                               : kLookupNotFound;
    return outcome;
}

std::string executableFolder() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string userSettingsFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/Vemtu.conf";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    return std::string(home) + "/.config/Vemtu.conf";
}

bool registryValuesCurrent(std::string_view settingsText, const RegistryValues& values,
                           std::string_view otherExe) {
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
        if (entry.starts_with('[')) {
            inSection = entry == "[Tarvelo]";
            continue;
        }
        if (!inSection) continue;
        if (entry.starts_with("Path=")) path = entry.substr(5) == values.path;
        else if (entry.starts_with("Version=")) version = entry.substr(8) == values.version;
        else if (entry.starts_with("EXE="))
            exe = entry.substr(4) == values.exe || (!otherExe.empty() && entry.substr(4) == otherExe);
    }
    return path && version && exe;
}

std::string readSmallFile(const std::string& path) {
    constexpr std::size_t kLimit = 1 << 20;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > kLimit) {
            text.clear();
            break;
        }
    }
    ::close(fd);
    return text;
}

void writeStandardOutput(std::string_view text) {
    // A reader that went away is no failure of the lookup.
    std::signal(SIGPIPE, SIG_IGN);
    writeAll(STDOUT_FILENO, text);
}

void writeMessageToStandardError(const LookupMessage& message) {
    std::string line = std::string(kProgramTitle) + ": " + message.title + ": " + message.text + "\n";
    for (char& c : line)
        if (c == '\r') c = '\n';
    writeAll(STDERR_FILENO, line);
}

bool displayNamed() {
    const char* display = std::getenv("DISPLAY");
    return display && display[0] != '\0';
}

void ensureStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

ClipboardOutcome keepOnClipboard(const std::string& keeperPath, std::string_view text) {
    ensureStandardDescriptors();
    std::signal(SIGPIPE, SIG_IGN);
    int input[2];
    int status[2];
    if (::pipe2(input, O_CLOEXEC) != 0) return ClipboardOutcome::Failed;
    if (::pipe2(status, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        return ClipboardOutcome::Failed;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, status[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own: the keeper outlives this process and its terminal.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string program = keeperPath;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(input[0]);
    ::close(status[1]);
    if (spawned != 0) {
        ::close(input[1]);
        ::close(status[0]);
        return ClipboardOutcome::Failed;
    }

    writeAll(input[1], text);
    ::close(input[1]);

    char answer = 0;
    pollfd wait{status[0], POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&wait, 1, kKeeperTimeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready > 0 && ::read(status[0], &answer, 1) != 1) answer = 0;
    ::close(status[0]);

    if (answer == 'K') return ClipboardOutcome::Kept;
    // The keeper ends by itself after any other answer; collect it.
    if (answer == 'N' || answer == 'F') ::waitpid(pid, nullptr, 0);
    return answer == 'N' ? ClipboardOutcome::NoDisplay : ClipboardOutcome::Failed;
}

ClipboardOutcome deliverHiddenLookup(const HiddenLookupOutcome& outcome,
                                     const std::string& programFolder) {
    for (const LookupMessage& message : outcome.messages) writeMessageToStandardError(message);
    writeStandardOutput(outcome.clipboardText);
    if (!displayNamed()) return ClipboardOutcome::NoDisplay;
    const ClipboardOutcome kept =
        keepOnClipboard(programFolder + "/" + kClipboardKeeperName, outcome.clipboardText);
    if (kept == ClipboardOutcome::Failed)
        writeMessageToStandardError({"The result could not be put on the clipboard.", "Clipboard"});
    return kept;
}

}  // namespace tarvelo
