/*
 * Starts rotator daemons for tests on loopback ports. RealRotctld spawns Hamlib's rotctld with the
 * dummy model, waits until its port accepts connections, and terminates it on destruction.
 * FakeRotctld listens on a port the kernel picks, with a background thread that polls the listener
 * and its clients. That thread cuts the bytes it receives into lines, records each line under a
 * mutex, and sends back the scripted reply. The test thread reads the recorded lines through
 * lines().
 */
#pragma once
// Rotator daemons for tests: Hamlib's real rotctld with its dummy rotator, on a
// free loopback port and stopped again; and a small fake that answers each
// command line as a test says (or not at all). Plain C++, POSIX.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// posix_spawnp is passed this environment, so rotctld inherits the test's environment.
extern char** environ;

namespace tarvelo::test {

// A loopback port nothing listens on at the moment of asking.
inline int freeLoopbackPort() {
    // Binding port 0 lets the kernel choose a port. The port is freed at close, so it is free only
    // at the moment of asking.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

// One connect attempt, closed at once: true only if something listens on the port right now.
inline bool acceptsConnections(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return ok;
}

// rotctld -m 1 (the dummy rotator: -180 to 450 degrees, about 6 degrees a
// second) on 127.0.0.1; its log (-vvvvv) goes to logPath when one is given.
class RealRotctld {
public:
    // A port of 0 means a free loopback port is picked.
    explicit RealRotctld(const std::string& logPath = "/dev/null", int port = 0)
        : port_(port ? port : freeLoopbackPort()) {
        const std::string portText = std::to_string(port_);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard output goes to the log file, and descriptor 2 is duplicated from 1, so both
        // streams go there.
        posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<std::string> args = {"rotctld", "-m", "1", "-T", "127.0.0.1", "-t", portText, "-vvvvv"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // posix_spawnp searches PATH and returns an error number instead of setting errno, hence
        // strerror(status).
        const int status = posix_spawnp(&pid_, "rotctld", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (status != 0)
            throw std::runtime_error("rotctld cannot be started (install libhamlib-utils): " +
                                     std::string(strerror(status)));
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Polls every 20 ms for up to 5 s. A child that has already exited is reaped and pid_ is
        // cleared, so it is never signalled.
        while (!acceptsConnections(port_)) {
            int wstatus = 0;
            if (::waitpid(pid_, &wstatus, WNOHANG) == pid_) {
                pid_ = -1;
                throw std::runtime_error("rotctld ended at start");
            }
            if (std::chrono::steady_clock::now() > until) throw std::runtime_error("rotctld did not listen within 5 s");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // Sends SIGTERM and polls every 10 ms for the exit. After 3 s the daemon is killed with
    // SIGKILL and waited for.
    ~RealRotctld() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    RealRotctld(const RealRotctld&) = delete;
    RealRotctld& operator=(const RealRotctld&) = delete;
    int port() const { return port_; }

private:
    int port_;
    pid_t pid_ = -1;
};

// Answers each command line (without its line end) with what answer returns;
// nothing keeps it silent. Records the lines it got.
class FakeRotctld {
public:
    using Answer = std::function<std::optional<std::string>(const std::string& line)>;
    // Port 0 in the bind lets the kernel pick the port, which getsockname then reads. The thread
    // starts last, once listener_ and port_ are set, because serve uses them.
    explicit FakeRotctld(Answer answer) : answer_(std::move(answer)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(listener_, 4);
        thread_ = std::thread([this] { serve(); });
    }
    // serve notices done_ within its 50 ms poll timeout. The listener is closed only after the
    // join, so the thread never polls a closed descriptor.
    ~FakeRotctld() {
        done_ = true;
        thread_.join();
        ::close(listener_);
    }
    int port() const { return port_; }
    // Returns a copy made under the lock, because the serving thread keeps appending.
    std::vector<std::string> lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    // The poll list is rebuilt each round: entry 0 is the listener and entry i is clients[i - 1].
    // pending keeps each client's unfinished line.
    void serve() {
        std::vector<int> clients;
        std::vector<std::string> pending;
        while (!done_) {
            std::vector<pollfd> fds{{listener_, POLLIN, 0}};
            for (int c : clients) fds.push_back({c, POLLIN, 0});
            // A timeout or error just goes round again, so done_ is checked at least every 50 ms.
            if (::poll(fds.data(), fds.size(), 50) <= 0) continue;
            if (fds[0].revents & POLLIN) {
                clients.push_back(::accept(listener_, nullptr, nullptr));
                pending.emplace_back();
            }
            for (std::size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
                char bytes[1024];
                const ssize_t got = ::recv(clients[i - 1], bytes, sizeof bytes, 0);
                // When recv returns nothing or fails, that client is skipped this round.
                if (got <= 0) continue;
                pending[i - 1].append(bytes, std::size_t(got));
                // Each complete line is handled in arrival order without its '\n'. A '\r' before
                // it would stay in the line.
                for (std::size_t end; (end = pending[i - 1].find('\n')) != std::string::npos;) {
                    const std::string line = pending[i - 1].substr(0, end);
                    pending[i - 1].erase(0, end + 1);
                    {
                        std::lock_guard lock(mutex_);
                        lines_.push_back(line);
                    }
                    // An empty optional sends nothing. MSG_NOSIGNAL keeps a send to a closed peer
                    // from raising SIGPIPE.
                    if (const auto reply = answer_(line))
                        ::send(clients[i - 1], reply->data(), reply->size(), MSG_NOSIGNAL);
                }
            }
        }
        // Client sockets are closed only once serving ends.
        for (int c : clients) ::close(c);
    }

    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    // Atomic because the destructor sets it on another thread while serve reads it.
    std::atomic<bool> done_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace tarvelo::test
