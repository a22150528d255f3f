/*
 * Gives each test a private desktop, runs the game on it, reads the screen back as pixels and
 * takes everything down again. The shared state is a temporary folder and the list env: SetUp
 * fills both, and starting a display or compositor appends its name to env, so the display must be
 * up before the window manager, the tools or the game that use it. Screenshots pass through
 * ImageMagick into an Image, and FindPrime matches such an image against a view run in this
 * process to learn where to click. TearDown stops the processes, then deletes the folder.
 */
#include "tests/desktop/DesktopSession.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

#include "app/QuorbyView.h"
#include "platform/testing/ServiceDoubles.h"

namespace quorby::desktop {

namespace fs = std::filesystem;

// Filled in by main before the tests run; SetUp fails a test while it is empty.
std::string g_quorby;

// A file that can't be opened reads as an empty string. Reading to the end, without asking for the
// size first, also suits /proc files, which report a size of zero.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

namespace {

// A binary PPM (P6, maxval 255) as ImageMagick writes it, comment lines included.
Image ReadPpm(const fs::path& path) {
    const std::string bytes = ReadFile(path);
    std::size_t at = 0;
    std::vector<std::string> header;
    // Collects four words: the type, width, height and maximum value. It stops right behind the
    // fourth, so pixel bytes are never taken for header text or comments.
    while (header.size() < 4 && at < bytes.size()) {
        if (bytes[at] == '#') {
            at = bytes.find('\n', at);
            at = at == std::string::npos ? bytes.size() : at + 1;
        } else if (std::isspace(static_cast<unsigned char>(bytes[at])) != 0) {
            ++at;
        } else {
            // A word that runs to the end of the file makes find_first_of return npos, which min
            // cuts back to the file's length.
            const std::size_t end = std::min(bytes.find_first_of(" \t\r\n", at), bytes.size());
            header.push_back(bytes.substr(at, end - at));
            at = end;
        }
    }
    // Exactly one is skipped, since the first pixel byte may itself have the value of a space or
    // line feed.
    ++at; // the one white-space character before the pixels
    Image image;
    if (header.size() < 4 || header[0] != "P6" || header[3] != "255") {
        return image;
    }
    const int width = std::atoi(header[1].c_str());
    const int height = std::atoi(header[2].c_str());
    const std::size_t size = static_cast<std::size_t>(width) * height * 3;
    // A cut-off file yields the empty image, in which PixelAt finds no pixel anywhere.
    if (width <= 0 || height <= 0 || bytes.size() < at + size) {
        return image;
    }
    image.width = width;
    image.height = height;
    image.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
    return image;
}

// The processes whose parent is this one, from /proc.
std::vector<pid_t> ChildPids() {
    std::vector<pid_t> pids;
    const std::string self = std::to_string(getpid());
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() ||
            !std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(c) != 0; })) {
            continue;
        }
        // pid (comm) state ppid ...: the command may hold spaces and parentheses, the last ')' ends it.
        const std::string stat = ReadFile(entry.path() / "stat");
        const std::size_t end = stat.rfind(')');
        // A process may end between the listing and the read; its stat is then empty and it is
        // passed over.
        if (end == std::string::npos) {
            continue;
        }
        // For "42 (a) b) S 17 42" the text after the last ')' is " S 17 42", which gives the state
        // S and the parent 17.
        std::istringstream rest(stat.substr(end + 1));
        std::string state, ppid;
        rest >> state >> ppid;
        if (ppid == self) {
            pids.push_back(static_cast<pid_t>(std::stol(name)));
        }
    }
    return pids;
}

} // namespace

// A missing pixel equals no colour, so a test for kBlack fails outside the image, while two
// missing pixels equal each other.
std::optional<Color> PixelAt(const Image& image, int x, int y) {
    return image.Contains(x, y) ? std::optional<Color>(image.At(x, y)) : std::nullopt;
}

// Works in two steps: it finds where black begins in the middle column, then tries bar heights
// from 0 to 159 until the layout computed for the remaining height puts the play area there.
// Returns nothing if no black is found or no height fits.
std::optional<RoundTarget> FindPrime(const Image& board, int clientLeft, int clientTop, int clientWidth,
                                     int clientHeight) {
    const int column = clientLeft + clientWidth / 2;
    int blackTop = -1;
    // Two black pixels in a row are required, so a line one pixel thick isn't taken for the play
    // area.
    for (int y = clientTop; y + 1 < clientTop + clientHeight && blackTop < 0; ++y) {
        if (PixelAt(board, column, y) == kBlack && PixelAt(board, column, y + 1) == kBlack) {
            blackTop = y;
        }
    }
    for (int menu = 0; menu < 160 && blackTop >= 0; ++menu) {
        RoundTarget target;
        target.layout = ComputeLayout(clientWidth, clientHeight - menu);
        target.viewLeft = clientLeft;
        target.viewTop = clientTop + menu;
        const Rect& play = target.layout.m_rcPlayArea;
        const int top = play.top + target.viewTop;
        // Black may begin up to two pixels below the computed top: for a top of 60, a blackTop of
        // 60 to 62 fits. The left edge must agree too, with black three pixels inside it and
        // another colour three pixels outside.
        if (top <= blackTop && blackTop <= top + 2 &&
            PixelAt(board, clientLeft + play.left + 3, blackTop + 5) == kBlack &&
            PixelAt(board, clientLeft + play.left - 3, blackTop + 5) != kBlack) {
            // The same deal in-process, from the same time value, names the prime's cell.
            ServiceDoubles d;
            // StartGame hands the game this same value; if the two differed, the click could land
            // on the wrong cell.
            d.clock.SetTime(kTestTime);
            d.window.SetClientRect(Rect{0, 0, clientWidth, clientHeight - menu});
            CQuorbyView view(FlowServices{d.random, d.clock, d.timer, d.sound, d.shell, d.window});
            RecordingSurface surface(nullptr);
            view.OnDraw(surface);
            view.OnKeyDown(VK_SPACE, 1, 0);
            const Rect cell =
                target.layout.m_rcCell[view.GetFlow().GetTargetRow()][view.GetFlow().GetTargetCol()];
            // The cell is in view coordinates and the click in screen coordinates: with a cell
            // from 100 to 140 and viewLeft at 10, x is 130.
            target.x = target.viewLeft + (cell.left + cell.right) / 2;
            target.y = target.viewTop + (cell.top + cell.bottom) / 2;
            return target;
        }
    }
    return std::nullopt;
}

// rc is in view coordinates, with right and bottom exclusive, so an empty rectangle never counts
// as changed.
bool RegionChanged(const Image& a, const Image& b, const RoundTarget& target, const Rect& rc) {
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) {
            if (PixelAt(a, x + target.viewLeft, y + target.viewTop) !=
                PixelAt(b, x + target.viewLeft, y + target.viewTop)) {
                return true;
            }
        }
    }
    return false;
}

void DesktopSession::SetUp() {
    ASSERT_FALSE(g_quorby.empty()) << "pass --quorby=<path of the binary>";
    // A writable array, because mkdtemp replaces the six X characters in place.
    char pattern[] = "/tmp/quorby-desktop-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    temp = pattern;
    fs::create_directory(temp / "runtime");
    // A runtime folder must be open to its owner alone, as programs that use XDG_RUNTIME_DIR may
    // insist.
    fs::permissions(temp / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    // Every program started here keeps its settings, caches and runtime files inside the folder.
    env = {"HOME=" + temp.string(), "XDG_CONFIG_HOME=" + (temp / "config").string(),
           "XDG_CACHE_HOME=" + (temp / "cache").string(), "XDG_RUNTIME_DIR=" + (temp / "runtime").string()};
}

// Clients are stopped before the servers they talk to. GoogleTest calls this even when SetUp
// failed, hence the checks for an empty temp.
void DesktopSession::TearDown() {
    game.Stop();
    second.Stop();
    wm.Stop();
    compositor.Stop();
    bus.Stop();
    xserver.Stop();
    StopLeftovers();
    if (!temp.empty()) {
        for (const std::string& left : testsupport::StopLeftBehind("HOME=" + temp.string())) {
            ADD_FAILURE() << "left running: " << left;
        }
    }
    if (!temp.empty()) {
        fs::remove_all(temp);
    }
}

// A false result doesn't end the test by itself; the caller has to leave.
bool DesktopSession::Need(const std::vector<std::string>& tools) {
    const std::string missing = testsupport::MissingTools(tools);
    if (missing.empty()) {
        return true;
    }
    if (testsupport::InCi()) {
        ADD_FAILURE() << "missing under CI: " << missing;
    }
    return false;
}

bool DesktopSession::HasWaylandPlugin() {
    const bool plugin = fs::exists("/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so");
    if (!plugin && testsupport::InCi()) {
        ADD_FAILURE() << "missing under CI: Qt's Wayland plugin";
    }
    return plugin;
}

void DesktopSession::StartXvfb(const std::string& screen) {
    std::string error;
    ASSERT_TRUE(xserver.Start(screen, error)) << error;
    // Possible only now, as the display is known once the server has started.
    env.push_back("DISPLAY=" + xserver.Display());
}

void DesktopSession::StartOpenbox() {
    StartWindowManager({"openbox", "--sm-disable"});
}

void DesktopSession::StartWindowManager(const std::vector<std::string>& command) {
    const fs::path log = temp / "wm.log";
    wm = ChildProcess::Start(command, env, log.string());
    ASSERT_GT(wm.pid, 0);
    // The wait also ends when the window manager exits, so a crash doesn't use up the whole time
    // limit; the next check tells the two outcomes apart and shows the log.
    ASSERT_TRUE(WaitFor([&] {
        return Tool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") != std::string::npos ||
               !wm.Running();
    }));
    ASSERT_TRUE(wm.Running()) << ReadFile(log);
}

// The test program is the subreaper of everything it started: whatever a bus or a window manager left
// running has become its child, and is stopped by its pid.
void DesktopSession::StopLeftovers() {
    // Stopping a process can hand its own children to this one, so the list is read afresh, up to
    // three times.
    for (int round = 0; round < 3; ++round) {
        const std::vector<pid_t> children = ChildPids();
        if (children.empty()) {
            return;
        }
        for (const pid_t pid : children) {
            ChildProcess leftover;
            leftover.pid = pid;
            leftover.Stop();
        }
    }
}

void DesktopSession::StartWeston(const std::string& backend, int width, int height) {
    // The process id keeps test programs running side by side from sharing a socket name. Clients
    // look the bare name up in XDG_RUNTIME_DIR, which is the folder waited on below.
    const std::string socket = "quorby-test-" + std::to_string(getpid());
    compositor = ChildProcess::Start({"weston", "--backend=" + backend, "--socket=" + socket, "--use-pixman",
                                      "--width=" + std::to_string(width),
                                      "--height=" + std::to_string(height), "--idle-time=0", "--debug"},
                                     env, (temp / "weston.log").string());
    ASSERT_GT(compositor.pid, 0);
    const fs::path path = temp / "runtime" / socket;
    ASSERT_TRUE(WaitFor([&] { return fs::exists(path) || !compositor.Running(); }));
    ASSERT_TRUE(compositor.Running()) << ReadFile(temp / "weston.log");
    env.push_back("WAYLAND_DISPLAY=" + socket);
}

void DesktopSession::StartGame(const std::vector<std::string>& extra) {
    // A copy, so the game's own variables don't reach tools run later. Extra entries are appended
    // and don't replace one of the same name.
    std::vector<std::string> all = env;
    all.push_back("QUORBY_MUTE=1");
    all.push_back("QUORBY_TEST_TIME=" + std::to_string(kTestTime));
    all.insert(all.end(), extra.begin(), extra.end());
    game = ChildProcess::Start({g_quorby}, all, (temp / "game.log").string());
    ASSERT_GT(game.pid, 0);
}

std::string DesktopSession::Tool(const std::vector<std::string>& args) {
    return testsupport::ToolOutput(args, env);
}

// Through ImageMagick, which reads every pixel layout xwd writes (under openbox the root window's dump
// names 24 bits per pixel for its 32-bit pixels).
Image DesktopSession::XScreenshot(const std::string& window) {
    const fs::path xwd = temp / "shot.xwd";
    const fs::path ppm = temp / "shot.ppm";
    // Without this, a failed conversion would return the previous screenshot as if it were new.
    fs::remove(ppm);
    testsupport::RunTool(
        window.empty() ? std::vector<std::string>{"xwd", "-root", "-silent", "-out", xwd.string()}
                       : std::vector<std::string>{"xwd", "-id", window, "-silent", "-out", xwd.string()},
        env);
    testsupport::RunTool({"convert", xwd.string(), ppm.string()});
    return ReadPpm(ppm);
}

// The screenshooter writes wayland-screenshot-<time>.png into its working folder.
Image DesktopSession::WaylandScreenshot() {
    const fs::path folder = temp / "shots";
    // Emptied first, so that a picture found below comes from this call.
    fs::remove_all(folder);
    fs::create_directory(folder);
    const fs::path out = temp / "shooter.log";
    // The folder arrives as $0, so its path needs no quoting in the script. exec puts the
    // screenshooter in the shell's place, so Stop reaches the tool itself.
    ChildProcess p = ChildProcess::Start(
        {"sh", "-c", "cd \"$0\" && exec weston-screenshooter", folder.string()}, env, out.string());
    if (!p.Wait(20s)) {
        p.Stop(); // weston's screenshooter can wait for ever on a compositor that stopped painting
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".png") {
            const fs::path ppm = temp / "shot.ppm";
            testsupport::RunTool({"convert", entry.path().string(), ppm.string()});
            return ReadPpm(ppm);
        }
    }
    return {};
}

} // namespace quorby::desktop

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Must precede the first process a test starts: orphaned descendants then become children of
    // this program, where ChildPids can find them.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--quorby=", 0) == 0) {
            // "--quorby=" is nine characters long, so the path starts at index 9. If the option is
            // repeated, the last one counts.
            quorby::desktop::g_quorby = arg.substr(9);
        }
    }
    return RUN_ALL_TESTS();
}
