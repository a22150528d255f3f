// The Wayland compositors a test nests in its X server: sway, kwin and mutter, each drawing its one
// output into a window at the screen's top left, where xdotool's keys and clicks reach it and xwd reads
// it back. Each keeps its sockets in a folder of the test's own and is stopped by its pid.
#include <fstream>
#include <unistd.h>

#include "tests/desktop/DesktopSession.h"

namespace quorby::desktop {

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

// The first Wayland socket in the folder (its lock file aside), or empty.
fs::path SocketIn(const fs::path& folder) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_socket() && name.rfind("wayland-", 0) == 0) {
            return entry.path();
        }
    }
    return {};
}

// The environment with the entries replaced, or added, by name: the first of two entries would win.
std::vector<std::string> With(std::vector<std::string> env, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
        env.push_back(entry);
    }
    return env;
}

std::string Size(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

// sway refuses to run as root, so under root it runs as nobody, in a folder of its own that nobody owns
// inside the test's folder (which nobody may then pass through). The game reaches the socket by its
// full path; only sway itself uses that folder.
void DesktopSession::StartSway(int width, int height) {
    const fs::path folder = temp / "sway";
    fs::create_directory(folder);
    std::ofstream(folder / "config") << "output * mode " << Size(width, height) << "\n";
    std::vector<std::string> args = {"sway", "--config", (folder / "config").string()};
    if (getuid() == 0) {
        fs::permissions(temp, fs::perms::others_exec, fs::perm_options::add);
        ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
        args.insert(args.begin(), {"setpriv", "--reuid=" + std::to_string(kNobody),
                                   "--regid=" + std::to_string(kNobody), "--clear-groups"});
    }
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    const std::vector<std::string> all = With(
        env, {"HOME=" + folder.string(), "XDG_RUNTIME_DIR=" + folder.string(),
              "XDG_CONFIG_HOME=" + folder.string(), "XDG_CACHE_HOME=" + folder.string(), "WLR_BACKENDS=x11",
              "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1", "DBUS_SESSION_BUS_ADDRESS=disabled:"});
    compositor = ChildProcess::Start(args, all, (temp / "compositor.log").string());
    ASSERT_GT(compositor.pid, 0);
    fs::path socket;
    ASSERT_TRUE(WaitFor([&] {
        socket = SocketIn(folder);
        return !socket.empty() || !compositor.Running();
    }));
    ASSERT_TRUE(compositor.Running()) << ReadFile(temp / "compositor.log");
    env.push_back("WAYLAND_DISPLAY=" + socket.string());
}

// kwin and mutter talk to a session bus: each test has one of its own, never the caller's.
void DesktopSession::StartSessionBus() {
    const fs::path socket = temp / "bus";
    bus = ChildProcess::Start(
        {"dbus-daemon", "--session", "--nofork", "--address=unix:path=" + socket.string()}, env,
        (temp / "bus.log").string());
    ASSERT_GT(bus.pid, 0);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(socket) || !bus.Running(); }));
    ASSERT_TRUE(bus.Running()) << ReadFile(temp / "bus.log");
    env.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + socket.string());
}

void DesktopSession::StartNamedCompositor(const std::vector<std::string>& args,
                                          const std::vector<std::string>& extra, const std::string& socket) {
    compositor = ChildProcess::Start(args, With(env, extra), (temp / "compositor.log").string());
    ASSERT_GT(compositor.pid, 0);
    const fs::path path = temp / "runtime" / socket;
    ASSERT_TRUE(WaitFor([&] { return fs::exists(path) || !compositor.Running(); }));
    ASSERT_TRUE(compositor.Running()) << ReadFile(temp / "compositor.log");
    env.push_back("WAYLAND_DISPLAY=" + socket);
}

// kwin_wayland carries a file capability (to raise its file limit); where the test's own capability
// bounding set lacks it, as in a container, the kernel refuses to run the file, so it is run through the
// dynamic loader, which does not apply file capabilities. kwin then does not know its own name and must be
// told to use its own Qt platform.
void DesktopSession::StartKwin(int width, int height) {
    ASSERT_NO_FATAL_FAILURE(StartSessionBus());
    const std::string socket = "quorby-kwin-" + std::to_string(getpid());
    ASSERT_NO_FATAL_FAILURE(
        StartNamedCompositor({"/lib64/ld-linux-x86-64.so.2", "/usr/bin/kwin_wayland", "--x11-display",
                              xserver.Display(), "--socket", socket, "--width", std::to_string(width),
                              "--height", std::to_string(height), "--no-lockscreen"},
                             {"KWIN_FORCE_OWN_QPA=1", "QT_QPA_PLATFORM="}, socket));
}

// mutter's settings stay in memory, so that no settings service is started on the bus.
void DesktopSession::StartMutter(int width, int height) {
    ASSERT_NO_FATAL_FAILURE(StartSessionBus());
    const std::string socket = "quorby-mutter-" + std::to_string(getpid());
    ASSERT_NO_FATAL_FAILURE(StartNamedCompositor(
        {"mutter", "--wayland", "--nested", "--no-x11", "--wayland-display", socket},
        {"MUTTER_DEBUG_DUMMY_MODE_SPECS=" + Size(width, height), "GSETTINGS_BACKEND=memory"}, socket));
}

// A window of weston's demo clients, which the compositor places beside the game.
void DesktopSession::StartSecondWindow() {
    second = ChildProcess::Start({"weston-eventdemo"}, env, (temp / "second.log").string());
    ASSERT_GT(second.pid, 0);
}

} // namespace quorby::desktop
