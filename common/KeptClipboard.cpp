#include "common/KeptClipboard.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "common/PosixIo.h"
#include "common/ProgramLayout.h"

extern char** environ;

namespace tarvelo {

namespace {

// How long a keeper may take to reach the display and take the clipboard.
constexpr int kKeeperTimeoutMs = 5000;

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

KeptClipboard failed(std::string reason) { return {ClipboardOutcome::Failed, std::move(reason)}; }

// Starts the program in a session of its own, so it outlives this process and
// its terminal: the read end `input` as its standard input, `output` (or
// /dev/null when negative) as its standard output, /dev/null as its standard
// error. A program name without a slash is searched on PATH. Returns 0 or the
// error of the start.
int spawnInOwnSession(const std::string& program, const std::vector<std::string>& arguments, int input,
                      int output, pid_t& pid) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    if (output >= 0) posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::vector<std::string> strings{program};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    const int spawned =
        program.find('/') == std::string::npos
            ? ::posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ)
            : ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return spawned;
}

// Waits up to the timeout for the descriptor to become readable.
bool readableWithin(int fd, int timeoutMs) {
    pollfd wait{fd, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&wait, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// The compositor's socket, as the Wayland client library finds it: an absolute
// WAYLAND_DISPLAY, or that name in XDG_RUNTIME_DIR. Empty when it cannot be named.
std::string waylandSocketPath(const std::string& display) {
    if (display.starts_with('/')) return display;
    const std::string runtime = environmentValue("XDG_RUNTIME_DIR");
    return runtime.empty() ? std::string() : runtime + "/" + display;
}

// True when a compositor accepts a connection on the socket.
bool compositorAnswers(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.get() < 0) return false;
    return ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

}  // namespace

bool displayNamed() {
    return !environmentValue("WAYLAND_DISPLAY").empty() || !environmentValue("DISPLAY").empty();
}

KeptClipboard keepOnXClipboard(const std::string& keeperPath, std::string_view text) {
    ensureStandardDescriptors();
    std::signal(SIGPIPE, SIG_IGN);
    int input[2];
    int status[2];
    if (::pipe2(input, O_CLOEXEC) != 0) return failed(std::strerror(errno));
    if (::pipe2(status, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(input[0]);
        ::close(input[1]);
        return failed(std::strerror(error));
    }
    pid_t pid = 0;
    const int spawned = spawnInOwnSession(keeperPath, {}, input[0], status[1], pid);
    ::close(input[0]);
    ::close(status[1]);
    if (spawned != 0) {
        ::close(input[1]);
        ::close(status[0]);
        return failed("cannot start " + keeperPath + ": " + std::strerror(spawned));
    }

    writeAll(input[1], text);
    ::close(input[1]);

    char answer = 0;
    if (readableWithin(status[0], kKeeperTimeoutMs) && ::read(status[0], &answer, 1) != 1) answer = 0;
    ::close(status[0]);

    if (answer == 'K') return {ClipboardOutcome::Kept, {}};
    // The keeper ends by itself after any other answer; collect it.
    if (answer == 'N' || answer == 'F') ::waitpid(pid, nullptr, 0);
    const std::string display = "the X display \"" + environmentValue("DISPLAY") + "\"";
    if (answer == 'N') return failed(display + " cannot be reached");
    if (answer == 'F') return failed(display + " did not give the clipboard to Tarvelo");
    return failed("the X clipboard keeper gave no answer");
}

KeptClipboard keepOnWaylandClipboard(const std::string& copyProgram, std::string_view text) {
    ensureStandardDescriptors();
    std::signal(SIGPIPE, SIG_IGN);
    int input[2];
    if (::pipe2(input, O_CLOEXEC) != 0) return failed(std::strerror(errno));
    pid_t pid = 0;
    // The type named, so that the program takes the text as text without
    // asking another program what it is; it then offers it as
    // text/plain;charset=utf-8, text/plain, UTF8_STRING, TEXT and STRING.
    const int spawned = spawnInOwnSession(copyProgram, {"--type", "text/plain"}, input[0], -1, pid);
    ::close(input[0]);
    if (spawned != 0) {
        ::close(input[1]);
        if (spawned == ENOENT)
            return failed(copyProgram + " is not installed (it comes with the package wl-clipboard)");
        return failed("cannot start " + copyProgram + ": " + std::strerror(spawned));
    }
    // The program first reads the whole text, then reaches the compositor,
    // sets the selection and leaves a process of its own in the background to
    // serve it: its own end says how that went.
    writeAll(input[1], text);
    ::close(input[1]);

    // A descriptor that becomes readable when the process ends (the system
    // call itself: this C library's header for it has no C++ linkage).
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    const bool ended = process >= 0 && readableWithin(process, kKeeperTimeoutMs);
    if (process >= 0) ::close(process);
    if (!ended) ::kill(-pid, SIGKILL);  // its whole session: it waits for something that does not come
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ended) return failed(copyProgram + " did not set the Wayland clipboard within 5 seconds");
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {ClipboardOutcome::Kept, {}};
    return failed(copyProgram + " could not set the Wayland clipboard");
}

KeptClipboard keepOnClipboard(std::string_view text) {
    const std::string wayland = environmentValue("WAYLAND_DISPLAY");
    const bool x = !environmentValue("DISPLAY").empty();
    if (wayland.empty() && !x) return {ClipboardOutcome::NoDisplay, {}};
    std::string unreachable;
    if (!wayland.empty()) {
        // A socket handed down by the compositor is the copy program's to use.
        if (!environmentValue("WAYLAND_SOCKET").empty() || compositorAnswers(waylandSocketPath(wayland)))
            return keepOnWaylandClipboard(kWaylandCopyProgram, text);
        unreachable = "the Wayland display \"" + wayland + "\" cannot be reached";
        // A name left over from another session: the X display may still be there.
        if (!x) return failed(unreachable);
    }
    const std::string folder = programLayout().helperFolder;
    if (folder.empty()) return failed("the clipboard keeper's folder is not known");
    KeptClipboard onX = keepOnXClipboard(folder + "/" + kClipboardKeeperName, text);
    if (onX.outcome != ClipboardOutcome::Kept && !unreachable.empty())
        onX.reason = unreachable + ", and " + onX.reason;
    return onX;
}

}  // namespace tarvelo
