#include "common/KeptClipboard.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/PosixIo.h"
#include "common/ProgramLayout.h"

extern char** environ;

namespace tarvelo {

namespace {

// How long the clipboard keeper may take to reach the display and take the clipboard.
constexpr int kKeeperTimeoutMs = 5000;

}  // namespace

bool displayNamed() {
    const char* display = std::getenv("DISPLAY");
    return display && display[0] != '\0';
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

ClipboardOutcome keepOnClipboard(std::string_view text) {
    if (!displayNamed()) return ClipboardOutcome::NoDisplay;
    const std::string folder = programLayout().helperFolder;
    if (folder.empty()) return ClipboardOutcome::Failed;
    return keepOnClipboard(folder + "/" + kClipboardKeeperName, text);
}

}  // namespace tarvelo
