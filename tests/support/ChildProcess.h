// A child process for whole-program tests: started with environment additions and its output in a
// file, waited for with a deadline, and stopped by its own pid only.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace quorby::testsupport {

// Whole-program tests run without a session bus: none inherited from the caller's desktop and none
// that libdbus would autolaunch (it writes ~/.dbus into the test's home and leaves a daemon running).
// A test that runs a bus of its own passes its own DBUS_SESSION_BUS_ADDRESS.
inline constexpr const char* NO_SESSION_BUS = "DBUS_SESSION_BUS_ADDRESS=disabled:";

struct ChildProcess {
    pid_t pid = -1;

    // args[0] is looked up on PATH; env entries ("NAME=value") are added to this process's environment,
    // and NO_SESSION_BUS unless they name the bus themselves.
    // keepFd, when not negative, stays open in the child under the same number.
    static ChildProcess Start(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                              const std::string& out = "/dev/null", int keepFd = -1);
    // The exit status (128 + signal for a signal), or empty when it has not ended within the time.
    std::optional<int> Wait(std::chrono::milliseconds limit);
    bool Running() { return pid > 0 && !Wait(std::chrono::milliseconds(0)); }
    // SIGTERM, then SIGKILL when it has not ended after a few seconds.
    void Stop();
};

// The processes whose environment holds the entry (e.g. "HOME=/tmp/x"), other than this one and the
// children it started itself. Those that are still there after a generous wait are stopped by their pid
// and described ("pid command"), so that a test can fail for what its programs left behind without
// leaving it.
std::vector<std::string> StopLeftBehind(const std::string& entry);

// Runs a tool to its end; -1 when it could not start or did not end within the time.
int RunTool(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
            std::chrono::milliseconds limit = std::chrono::seconds(60));

// The standard output of a tool run to its end (empty when it failed).
std::string ToolOutput(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                       std::chrono::milliseconds limit = std::chrono::seconds(60));

bool OnPath(const std::string& tool);

// The tools of the list that are not on PATH, separated by spaces.
std::string MissingTools(const std::vector<std::string>& tools);

// True under CI (CI=true), where a missing tool is a failure and never a reason to skip.
bool InCi();

} // namespace quorby::testsupport
