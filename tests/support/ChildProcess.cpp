// Child processes for whole-program tests, on posix_spawn.
#include "ChildProcess.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Starts programs with posix_spawnp, polls them with waitpid and ends them with signals. The state
// shared between the calls is a child's pid: it stays positive while the child has not been
// collected, and Wait sets it to -1 with the exit status, so a later Stop signals nobody. RunTool
// and ToolOutput go through Start, then Wait, then Stop on a timeout. StopLeftBehind instead
// searches /proc by environment entry, because it looks for processes that are not direct children
// and whose pids nobody here holds.
extern char** environ;

namespace quorby::testsupport {

using namespace std::chrono_literals;

ChildProcess ChildProcess::Start(const std::vector<std::string>& args, const std::vector<std::string>& env,
                                 const std::string& out, int keepFd) {
    // An addition replaces the variable of the same name: getenv finds the first of two, so a DISPLAY
    // or XDG_RUNTIME_DIR of the caller's session would otherwise win.
    const auto named = [](const std::vector<std::string>& entries, std::string_view entry) {
        const std::string_view name = entry.substr(0, entry.find('='));
        for (const auto& e : entries) {
            if (std::string_view(e).substr(0, e.find('=')) == name) {
                return true;
            }
        }
        return false;
    };
    std::vector<std::string> additions = env;
    // Only the text before '=' is compared, so a caller's own bus address, whatever its value,
    // keeps the default out.
    if (!named(additions, NO_SESSION_BUS)) {
        additions.emplace_back(NO_SESSION_BUS);
    }
    std::vector<std::string> envStrings;
    for (char** e = environ; *e != nullptr; ++e) {
        if (!named(additions, *e)) {
            envStrings.emplace_back(*e);
        }
    }
    envStrings.insert(envStrings.end(), additions.begin(), additions.end());
    // Both arrays point into the strings of args and envStrings, so neither vector may change from
    // here until the spawn has returned.
    std::vector<char*> argv, envp;
    for (const auto& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    for (const auto& e : envStrings) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    ChildProcess p;
    // Close-on-exec is cleared only around the spawn and then restored, so children started later
    // do not inherit the descriptor. For a negative or closed keepFd flags is -1 and both steps
    // are skipped.
    const int flags = keepFd >= 0 ? fcntl(keepFd, F_GETFD) : -1;
    if (flags >= 0) {
        fcntl(keepFd, F_SETFD, flags & ~FD_CLOEXEC);
    }
    // posix_spawnp reports failure through its return value and may leave the pid unspecified,
    // hence the reset to -1 that Wait, Stop and RunTool rely on.
    if (posix_spawnp(&p.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        p.pid = -1;
    }
    if (flags >= 0) {
        fcntl(keepFd, F_SETFD, flags);
    }
    posix_spawn_file_actions_destroy(&actions);
    return p;
}

// Polls every 20 ms. Empty also comes back at once when there is no child, for instance on a
// second Wait after the status was collected.
std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (pid > 0) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            pid = -1;
            // An exit code of 3 gives 3; death by SIGKILL (9) gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        // The deadline is tested after waitpid, so a limit of zero, as Running uses, still checks
        // the child once.
        if (std::chrono::steady_clock::now() >= until) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
}

void ChildProcess::Stop() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        if (!Wait(5s)) {
            kill(pid, SIGKILL);
            // Waits again after SIGKILL to reap the child; otherwise it would stay a zombie and
            // pid would stay set.
            Wait(5s);
        }
    }
}

namespace {

// The parent's pid from /proc/<pid>/stat, whose second field (the command) may hold spaces and brackets.
pid_t ParentOf(const std::filesystem::path& dir) {
    std::ifstream in(dir / "stat");
    const std::string stat(std::istreambuf_iterator<char>(in), {});
    // Searching for the last bracket copes with a command such as "a) b": from "42 (a) b) S 7" the
    // rest is " S 7", giving parent 7. A process that has already gone reads as empty text and
    // gives -1.
    const std::size_t close = stat.rfind(')');
    pid_t parent = -1;
    if (close != std::string::npos) {
        char state = 0;
        std::istringstream(stat.substr(close + 1)) >> state >> parent;
    }
    return parent;
}

// The pids of the processes whose environment holds the entry, other than this one and its own children
// (a test stops those itself).
std::vector<pid_t> ProcessesWith(const std::string& entry) {
    std::vector<pid_t> found;
    std::error_code error;
    for (const auto& dir : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = dir.path().filename().string();
        // Only names made wholly of digits are processes, which also keeps stol from throwing on
        // entries such as "self".
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        if (pid == getpid() || ParentOf(dir.path()) == getpid()) {
            continue;
        }
        std::ifstream in(dir.path() / "environ", std::ios::binary);
        std::string variable;
        // Entries are separated by NUL and compared whole, so "HOME=/tmp/x" does not match
        // "HOME=/tmp/xy". An environ that cannot be read yields no entries and the process is
        // passed over.
        while (std::getline(in, variable, '\0')) {
            if (variable == entry) {
                found.push_back(pid);
                break;
            }
        }
    }
    return found;
}

std::string CommandOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::string command(std::istreambuf_iterator<char>(in), {});
    std::replace(command.begin(), command.end(), '\0', ' ');
    return command;
}

} // namespace

// Returns empty as soon as a scan finds nothing. After 20 seconds only the processes of the last
// scan are killed and reported.
std::vector<std::string> StopLeftBehind(const std::string& entry) {
    const auto until = std::chrono::steady_clock::now() + 20s;
    std::vector<pid_t> left = ProcessesWith(entry);
    while (!left.empty() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(100ms);
        left = ProcessesWith(entry);
    }
    std::vector<std::string> described;
    for (const pid_t pid : left) {
        // The command line is read before the kill, since it is gone from /proc once the process
        // has died.
        described.push_back(std::to_string(pid) + " " + CommandOf(pid));
        kill(pid, SIGKILL);
    }
    return described;
}

int RunTool(const std::vector<std::string>& args, const std::vector<std::string>& env,
            std::chrono::milliseconds limit) {
    ChildProcess p = ChildProcess::Start(args, env);
    if (p.pid <= 0) {
        return -1;
    }
    const std::optional<int> status = p.Wait(limit);
    if (!status) {
        // Stop also reaps the child. Its exit status is not looked at, so a tool that ends during
        // Stop still counts as -1.
        p.Stop();
    }
    return status.value_or(-1);
}

std::string ToolOutput(const std::vector<std::string>& args, const std::vector<std::string>& env,
                       std::chrono::milliseconds limit) {
    char pattern[] = "/tmp/quorby-tool-XXXXXX";
    // mkstemp is used to reserve a unique name; the child opens the file itself by that path, so
    // the descriptor is closed at once.
    const int fd = mkstemp(pattern);
    if (fd < 0) {
        return {};
    }
    close(fd);
    ChildProcess p = ChildProcess::Start(args, env, pattern);
    std::optional<int> status = p.pid > 0 ? p.Wait(limit) : std::nullopt;
    if (!status && p.pid > 0) {
        p.Stop();
    }
    std::string text;
    // An empty status never equals 0, so a failed start, a timeout and a non-zero exit all leave
    // the text empty.
    if (status == 0) {
        std::ifstream in(pattern);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    unlink(pattern);
    return text;
}

bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir =
            dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Empty PATH entries, as in "/usr/bin::/bin", are skipped rather than taken as the current
        // directory.
        if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0) {
            return true;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

std::string MissingTools(const std::vector<std::string>& tools) {
    std::string missing;
    for (const auto& tool : tools) {
        if (!OnPath(tool)) {
            missing += (missing.empty() ? "" : " ") + tool;
        }
    }
    return missing;
}

bool InCi() {
    const char* ci = std::getenv("CI");
    // Only the exact text "true" counts; "1" or "TRUE" does not.
    return ci != nullptr && std::string(ci) == "true";
}

} // namespace quorby::testsupport
