#pragma once
// Writing to a file descriptor for the parts that run without the window toolkit.
#include <string_view>

#include "common/Message.h"

namespace tarvelo {

// Writes all of data, going on after interrupted or partial writes. False on
// failure, with errno set (ENOSPC when the system took no more bytes).
bool writeAll(int fd, std::string_view data);

// Closes the descriptor on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded.
    bool close();

private:
    int fd_;
};

// The exit status after a failed write to standard output, as grep has it.
inline constexpr int kOutputFailed = 2;

// Writes the whole text to standard output. A reader that went away is no
// failure; any other failed write (a full disk) is told on standard error,
// "<program>: write error: <reason>", and false returned.
bool writeStandardOutput(std::string_view text, std::string_view program = {});
// "Tarvelo: <title>: <text>" on standard error, each "\r" a line end and
// other control characters escaped.
void writeMessageToStandardError(const Message& message);

// Makes sure descriptors 0 to 2 are open, so no file or pipe opened later takes
// one of their numbers.
void ensureStandardDescriptors();

}  // namespace tarvelo
