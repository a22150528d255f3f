// An Xvfb server of its own for a test: the server picks a free display number itself (-displayfd),
// so two tests, or two test runs on one machine, never share or adopt each other's display.
#pragma once

#include <string>

#include "ChildProcess.h"

namespace quorby::testsupport {

class XvfbServer {
  public:
    XvfbServer() = default;
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer() { Stop(); }

    // Starts a server with one screen ("1280x1024x24") and waits, generously, until it accepts
    // connections. On failure returns false and says why in error.
    bool Start(const std::string& screen, std::string& error);
    void Stop() { server_.Stop(); }

    // ":N", the DISPLAY value of the running server.
    const std::string& Display() const { return display_; }
    pid_t Pid() const { return server_.pid; }

  private:
    ChildProcess server_;
    std::string display_;
};

} // namespace quorby::testsupport
