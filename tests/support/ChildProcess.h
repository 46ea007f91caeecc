#pragma once
// Real processes for tests of what happens between programs: a child that
// runs a function and ends, bounded by an alarm, and a pipe by which it tells
// the parent that it reached a point.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvelo::test {

// Starts fn in a child process that exits with fn's result (an int), or is
// ended by SIGALRM after `seconds`. Returns the child's process id.
template <class Fn>
pid_t startChild(Fn fn, unsigned seconds = 20) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(seconds);
        std::_Exit(fn());
    }
    EXPECT_GT(pid, 0) << "fork failed";
    return pid;
}

// The wait status of a child started by startChild.
inline int waitChild(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

inline bool exitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
inline bool killedBy(int status, int signal) { return WIFSIGNALED(status) && WTERMSIG(status) == signal; }

// A pipe from a child to its parent: the child tells, the parent waits for it
// (up to a bound).
class Signal {
public:
    Signal() { EXPECT_EQ(::pipe(fds_), 0); }
    ~Signal() {
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void tell() const {
        const char byte = 1;
        if (::write(fds_[1], &byte, 1) != 1) std::_Exit(90);
    }
    // True when told within the bound.
    bool wait(int milliseconds = 20000) const {
        pollfd poll{fds_[0], POLLIN, 0};
        if (::poll(&poll, 1, milliseconds) != 1) return false;
        char byte = 0;
        return ::read(fds_[0], &byte, 1) == 1;
    }

private:
    int fds_[2] = {-1, -1};
};

}  // namespace tarvelo::test
