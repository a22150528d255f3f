// Xvfb started with -displayfd: it writes its display number to the pipe once it accepts connections.
#include "XvfbServer.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace quorby::testsupport {

namespace {

// A busy machine may take many seconds to bring a server up.
constexpr std::chrono::seconds kStartDeadline{60};

} // namespace

bool XvfbServer::Start(const std::string& screen, std::string& error) {
    Stop();
    display_.clear();
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = "no pipe for -displayfd";
        return false;
    }
    // -noreset: a server resets when its last client leaves, and refuses a client that connects meanwhile.
    server_ = ChildProcess::Start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-noreset", "-screen", "0",
                                   screen, "-nolisten", "tcp"},
                                  {}, "/dev/null", fds[1]);
    close(fds[1]);
    std::string number;
    const auto until = std::chrono::steady_clock::now() + kStartDeadline;
    bool ended = false;
    while (server_.pid > 0 && !ended) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;
        }
        char c = 0;
        const ssize_t n = read(fds[0], &c, 1);
        if (n <= 0 || c == '\n') {
            ended = true;
        } else {
            number += c;
        }
    }
    close(fds[0]);
    if (server_.pid <= 0) {
        error = "Xvfb could not be started";
        return false;
    }
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || !server_.Running()) {
        error = "Xvfb did not report a display number";
        Stop();
        return false;
    }
    display_ = ":";
    display_ += number;
    return true;
}

} // namespace quorby::testsupport
