// Child processes for whole-program tests, on posix_spawn.
#include "ChildProcess.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace quorby::testsupport {

using namespace std::chrono_literals;

ChildProcess ChildProcess::Start(const std::vector<std::string>& args, const std::vector<std::string>& env,
                                 const std::string& out, int keepFd) {
    // An addition replaces the variable of the same name: getenv finds the first of two, so a DISPLAY
    // or XDG_RUNTIME_DIR of the caller's session would otherwise win.
    const auto added = [&env](std::string_view entry) {
        const std::string_view name = entry.substr(0, entry.find('='));
        for (const auto& e : env) {
            if (std::string_view(e).substr(0, e.find('=')) == name) {
                return true;
            }
        }
        return false;
    };
    std::vector<std::string> envStrings;
    for (char** e = environ; *e != nullptr; ++e) {
        if (!added(*e)) {
            envStrings.emplace_back(*e);
        }
    }
    envStrings.insert(envStrings.end(), env.begin(), env.end());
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
    const int flags = keepFd >= 0 ? fcntl(keepFd, F_GETFD) : -1;
    if (flags >= 0) {
        fcntl(keepFd, F_SETFD, flags & ~FD_CLOEXEC);
    }
    if (posix_spawnp(&p.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        p.pid = -1;
    }
    if (flags >= 0) {
        fcntl(keepFd, F_SETFD, flags);
    }
    posix_spawn_file_actions_destroy(&actions);
    return p;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (pid > 0) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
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
            Wait(5s);
        }
    }
}

int RunTool(const std::vector<std::string>& args, const std::vector<std::string>& env,
            std::chrono::milliseconds limit) {
    ChildProcess p = ChildProcess::Start(args, env);
    if (p.pid <= 0) {
        return -1;
    }
    const std::optional<int> status = p.Wait(limit);
    if (!status) {
        p.Stop();
    }
    return status.value_or(-1);
}

std::string ToolOutput(const std::vector<std::string>& args, const std::vector<std::string>& env,
                       std::chrono::milliseconds limit) {
    char pattern[] = "/tmp/quorby-tool-XXXXXX";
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
    return ci != nullptr && std::string(ci) == "true";
}

} // namespace quorby::testsupport
