/*
 * Blocking, toolkit-free output on POSIX descriptors. writeAll loops until every byte is written,
 * and the two standard-stream writers build on it. FileDescriptor owns one descriptor number and
 * closes it once, either through close() or at destruction.
 */
#include "common/PosixIo.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstring>
#include <string>
#include <unistd.h>

#include "common/Text.h"
#include "common/Version.h"

namespace tarvelo {

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        // EINTR means a signal arrived before any byte was written, so the same call is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A write that takes zero bytes of a non-empty buffer would otherwise make the loop spin
        // forever.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool writeStandardOutput(std::string_view text, std::string_view program) {
    // A reader that went away is no failure of the program.
    std::signal(SIGPIPE, SIG_IGN);
    // With SIGPIPE ignored, a closed pipe makes write fail with EPIPE instead of ending the
    // process.
    if (writeAll(STDOUT_FILENO, text) || errno == EPIPE) return true;
    const std::string line = std::string(program.empty() ? std::string_view(kProgramTitle) : program) +
                             ": write error: " + std::strerror(errno) + "\n";
    writeAll(STDERR_FILENO, line);
    return false;
}

void writeMessageToStandardError(const Message& message) {
    std::string line = escapeControls(std::string(kProgramTitle) + ": " + message.title + ": " + message.text, "\r\n\t") + "\n";
    // Each CR left in the line becomes LF, so a message's line breaks print as separate lines on
    // the terminal.
    for (char& c : line)
        if (c == '\r') c = '\n';
    writeAll(STDERR_FILENO, line);
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileDescriptor::close() {
    const int fd = fd_;
    // Cleared before closing, so the destructor never closes this number again, even when close
    // fails.
    fd_ = -1;
    return ::close(fd) == 0;
}

void ensureStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        // Only a descriptor reported as not open (EBADF) is replaced.
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        // Lower numbers are already open, so open normally returns fd itself; dup2 covers the
        // other case.
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

}  // namespace tarvelo
