// The real quorby binary on a fresh Xvfb display with no window manager, driven with xdotool and read
// back from screenshots of the root window (xwd).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/QuorbyView.h"
#include "platform/testing/RecordingSurface.h"
#include "platform/testing/ServiceDoubles.h"
#include "ui/ScreenLayout.h"

extern char** environ;

namespace quorby {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string g_quorby;
constexpr std::int64_t kTestTime = 1000000;

bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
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

// A child process with its own environment additions; stopped by its pid when the test ends.
struct Process {
    pid_t pid = -1;

    static Process Start(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                         const std::string& out = "/dev/null") {
        std::vector<std::string> envStrings;
        for (char** e = environ; *e != nullptr; ++e) {
            envStrings.emplace_back(*e);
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
        Process p;
        if (posix_spawnp(&p.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
            p.pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        return p;
    }
    // The exit status, or empty when it has not ended within the time.
    std::optional<int> Wait(std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (pid > 0) {
            int status = 0;
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() > until) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }
    void Stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            if (!Wait(3s)) {
                kill(pid, SIGKILL);
                Wait(3s);
            }
        }
    }
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    Color At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return MakeColor(rgb[i], rgb[i + 1], rgb[i + 2]);
    }
};

struct XvfbSession : ::testing::Test {
    fs::path temp;
    std::string display;
    Process xvfb;
    Process game;

    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool") || !OnPath("xwd")) {
            GTEST_SKIP() << "Xvfb, xdotool or xwd is missing";
        }
        ASSERT_FALSE(g_quorby.empty()) << "pass --quorby=<path of the binary>";
        char pattern[] = "/tmp/quorby-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        temp = pattern;
    }
    void TearDown() override {
        game.Stop();
        xvfb.Stop();
        if (!temp.empty()) {
            fs::remove_all(temp);
        }
    }

    // A display number nobody uses, with the server up and answering.
    void StartXvfb(const std::string& screen) {
        for (int n = 90; n < 190; ++n) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
                fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) {
                continue;
            }
            display = ":";
            display += std::to_string(n); // not ":" + ..., which GCC 12 warns about wrongly
            xvfb = Process::Start({"Xvfb", display, "-screen", "0", screen, "-nolisten", "tcp"});
            for (int i = 0; i < 100; ++i) {
                if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
                    std::this_thread::sleep_for(100ms);
                    if (!xvfb.Wait(0ms)) {
                        return; // ours is up; a socket of a server that won the race would not do
                    }
                    break;
                }
                if (xvfb.Wait(50ms)) {
                    break; // lost the race for this display: try the next
                }
            }
        }
        FAIL() << "no display could be started";
    }
    // `env` comes first, so that its entries win over the same names after it.
    void StartGame(std::vector<std::string> env = {}) {
        env.insert(env.end(),
                   {"DISPLAY=" + display, "XDG_CONFIG_HOME=" + temp.string(), "HOME=" + temp.string(),
                    "QUORBY_TEST_TIME=" + std::to_string(kTestTime), "QUORBY_MUTE=1", "QT_QPA_PLATFORM=xcb"});
        game = Process::Start({g_quorby}, env, (temp / "game.log").string());
        ASSERT_GT(game.pid, 0);
    }
    int Run(const std::vector<std::string>& args) {
        Process p = Process::Start(args, {"DISPLAY=" + display});
        return p.Wait(10s).value_or(-1);
    }
    // The root window read back from xwd's dump: a ZPixmap of 32-bit pixels under masks.
    Image Screenshot() {
        const std::string xwd = (temp / "shot.xwd").string();
        EXPECT_EQ(Run({"xwd", "-root", "-silent", "-out", xwd}), 0);
        std::ifstream in(xwd, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
        const auto field = [&](int index) {
            const std::size_t at = static_cast<std::size_t>(index) * 4;
            return at + 4 > bytes.size() ? 0u
                                         : (unsigned{bytes[at]} << 24 | unsigned{bytes[at + 1]} << 16 |
                                            unsigned{bytes[at + 2]} << 8 | unsigned{bytes[at + 3]});
        };
        Image image;
        const unsigned headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
        const unsigned bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
        const std::size_t data = headerSize + static_cast<std::size_t>(colours) * 12;
        if (bitsPerPixel != 32 || data + static_cast<std::size_t>(bytesPerLine) * height > bytes.size()) {
            return image;
        }
        image.width = static_cast<int>(width);
        image.height = static_cast<int>(height);
        image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
        for (unsigned y = 0; y < height; ++y) {
            for (unsigned x = 0; x < width; ++x) {
                const unsigned char* px = &bytes[data + static_cast<std::size_t>(y) * bytesPerLine + x * 4];
                const unsigned value =
                    byteOrder == 0
                        ? (unsigned{px[3]} << 24 | unsigned{px[2]} << 16 | unsigned{px[1]} << 8 | px[0])
                        : (unsigned{px[0]} << 24 | unsigned{px[1]} << 16 | unsigned{px[2]} << 8 | px[3]);
                const std::size_t o = (static_cast<std::size_t>(y) * width + x) * 3;
                image.rgb[o] = static_cast<unsigned char>(value >> 16); // masks 0xFF0000, 0xFF00, 0xFF
                image.rgb[o + 1] = static_cast<unsigned char>(value >> 8);
                image.rgb[o + 2] = static_cast<unsigned char>(value);
            }
        }
        return image;
    }
    // Waits until the screen shows the colour at the point; generously, as a busy machine may take
    // several seconds to start the game.
    Image WaitForColour(int x, int y, Color colour, bool until = true) {
        Image shot;
        for (int i = 0; i < 300; ++i) {
            shot = Screenshot();
            if (shot.width > x && shot.height > y && (shot.At(x, y) == colour) == until) {
                break;
            }
            std::this_thread::sleep_for(100ms);
        }
        return shot;
    }
    // Waits until the screen no longer shows the colour at the point.
    Image WaitForOtherThan(int x, int y, Color colour) { return WaitForColour(x, y, colour, false); }
};

// The top of the first all-black row at column x.
int BlackTop(const Image& shot, int x) {
    for (int y = 0; y < shot.height; ++y) {
        if (shot.At(x, y) == MakeColor(0, 0, 0) && shot.At(x, y + 1) == MakeColor(0, 0, 0)) {
            return y;
        }
    }
    return -1;
}

// Where the game's board lies on a 1280 x 1024 screen in the first round of the fixed deal.
struct Board {
    ScreenLayout layout;
    int menu = 0; // the menu bar's height: the client starts below it
    Point prime;  // the centre of the prime's cell, in screen coordinates
};

// Finds the menu bar's height from where the play area starts; the same deal in-process, from the same
// time value, names the prime's cell.
std::optional<Board> FindBoard(const Image& shot) {
    const int blackTop = BlackTop(shot, 640);
    for (int m = 0; m < 80; ++m) {
        const ScreenLayout layout = ComputeLayout(1280, 1024 - m);
        const int top = layout.m_rcPlayArea.top + m;
        if (top <= blackTop && blackTop <= top + 2 &&
            shot.At(layout.m_rcPlayArea.left + 3, blackTop + 5) == 0 &&
            shot.At(layout.m_rcPlayArea.left - 3, blackTop + 5) != 0) {
            ServiceDoubles d;
            d.clock.SetTime(kTestTime);
            d.window.SetClientRect(Rect{0, 0, 1280, 1024 - m});
            CQuorbyView view(FlowServices{d.random, d.clock, d.timer, d.sound, d.shell, d.window});
            RecordingSurface surface(nullptr);
            view.OnDraw(surface);
            view.OnKeyDown(VK_SPACE, 1, 0);
            const Rect cell = layout.m_rcCell[view.GetFlow().GetTargetRow()][view.GetFlow().GetTargetCol()];
            return Board{layout, m, Point{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2 + m}};
        }
    }
    ADD_FAILURE() << "the play area is not where the layout puts it; black from y " << blackTop;
    return std::nullopt;
}

bool SameRegion(const Image& a, const Image& b, const Rect& rc, int dy) {
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) {
            if (a.At(x, y + dy) != b.At(x, y + dy)) {
                return false;
            }
        }
    }
    return true;
}

TEST_F(XvfbSession, PlaysARoundByKeyAndMouseAndEndsWithAltF4) {
    StartXvfb("1280x1024x24");
    StartGame();
    const Image first = WaitForColour(640, 1000, MakeColor(255, 230, 220));
    ASSERT_EQ(first.width, 1280);
    ASSERT_EQ(first.height, 1024);
    EXPECT_EQ(first.At(640, 1000), MakeColor(255, 230, 220)) << "the instruction screen fills the screen";
    EXPECT_EQ(first.At(1270, 500), MakeColor(255, 230, 220));
    // No window manager draws a title bar: the caption strip at the top shows the caption's text.
    const Color strip = first.At(1275, 2);
    int text = 0;
    for (int y = 0; y < 12; ++y) {
        EXPECT_EQ(first.At(1275, y), strip) << "the strip's plain background, row " << y;
        for (int x = 0; x < 600; ++x) {
            text += first.At(x, y) != strip ? 1 : 0;
        }
    }
    EXPECT_NE(strip, MakeColor(255, 230, 220));
    EXPECT_GT(text, 200) << "the caption's letters";

    ASSERT_EQ(Run({"xdotool", "key", "space"}), 0);
    const Image board = WaitForColour(640, 500, MakeColor(0, 0, 0));
    ASSERT_EQ(board.At(640, 500), MakeColor(0, 0, 0)) << "the board's black play area";
    const std::optional<Board> found = FindBoard(board);
    ASSERT_TRUE(found);
    const auto& [layout, menu, prime] = *found;
    ASSERT_EQ(Run({"xdotool", "mousemove", std::to_string(prime.x), std::to_string(prime.y), "click", "1"}),
              0);
    std::this_thread::sleep_for(1500ms);
    const Image after = Screenshot();
    EXPECT_FALSE(SameRegion(board, after, layout.m_rcScoreValue, menu)) << "the score changed";
    EXPECT_FALSE(SameRegion(board, after, layout.m_rcRoundValue, menu)) << "the next round began";

    ASSERT_EQ(Run({"xdotool", "key", "alt+F4"}), 0);
    EXPECT_EQ(game.Wait(10s), std::optional<int>(0));
}

// The preview opens from the menu over the instruction screen; Alt+F4 closes the preview only, and the
// main window has the keyboard again afterwards, so the next Alt+F4 ends the game.
TEST_F(XvfbSession, AltF4ClosesThePreviewOnlyAndThenTheGame) {
    StartXvfb("1280x1024x24");
    StartGame();
    // A point of the instruction screen's empty band between the text and the prompt.
    const Color help = MakeColor(255, 230, 220);
    ASSERT_EQ(WaitForColour(640, 860, help).At(640, 860), help);
    ASSERT_EQ(Run({"xdotool", "key", "alt+f"}), 0);
    std::this_thread::sleep_for(500ms);
    ASSERT_EQ(Run({"xdotool", "key", "Down", "Return"}), 0); // past Print... to Print Preview
    EXPECT_NE(WaitForOtherThan(640, 860, help).At(640, 860), help) << "the preview covers the middle";
    std::this_thread::sleep_for(500ms);

    ASSERT_EQ(Run({"xdotool", "key", "alt+F4"}), 0);
    EXPECT_EQ(WaitForColour(640, 860, help).At(640, 860), help) << "the preview closed";
    EXPECT_EQ(game.Wait(1s), std::nullopt) << "the game goes on";

    ASSERT_EQ(Run({"xdotool", "key", "alt+F4"}), 0);
    EXPECT_EQ(game.Wait(10s), std::optional<int>(0));
}

TEST_F(XvfbSession, ATooSmallScreenShowsTheMinimumSizeMessageAndEndsWithStatusOne) {
    StartXvfb("800x500x24");
    StartGame();
    std::this_thread::sleep_for(2500ms);
    // The pointer is moved off the box: the key reaches it only because the box took the keyboard.
    ASSERT_EQ(Run({"xdotool", "mousemove", "0", "0", "key", "Return"}), 0);
    EXPECT_EQ(game.Wait(10s), std::optional<int>(1));
    EXPECT_FALSE(fs::exists(temp / "Local AppWizard-Generated Applications")) << "a stop writes no settings";
}

// A sound device that stops taking data: the file sink writes into a FIFO that nobody opens, or whose
// reader never reads (its buffer is made too small for one cue). The round's cue is given up on and the
// board appears; the cues of the click and of the next round do not hold the game; Alt+F4 ends it with
// status 0 while the first cue is still stuck.
TEST_F(XvfbSession, AStalledSoundDeviceFreezesNeitherTheGameNorItsEnd) {
    StartXvfb("1280x1024x24");
    for (const bool readerOpen : {false, true}) {
        SCOPED_TRACE(readerOpen ? "a reader that never reads" : "nobody opens the FIFO");
        const fs::path fifo = temp / (readerOpen ? "held.fifo" : "closed.fifo");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const fs::path conf = temp / (fifo.stem().string() + ".conf");
        std::ofstream(conf) << "pcm.!default { type file slave.pcm { type null } file \"" << fifo.string()
                            << "\" format \"raw\" perm 0644 }\n";
        int reader = -1;
        if (readerOpen) {
            reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            ASSERT_GE(reader, 0);
            ASSERT_GT(fcntl(reader, F_SETPIPE_SZ, 4096), 0);
        }
        StartGame({"QUORBY_MUTE=0", "ALSA_CONFIG_PATH=" + conf.string()});
        const Color help = MakeColor(255, 230, 220);
        ASSERT_EQ(WaitForColour(640, 1000, help).At(640, 1000), help);
        ASSERT_EQ(Run({"xdotool", "key", "space"}), 0);
        const Image board = WaitForColour(640, 500, MakeColor(0, 0, 0));
        ASSERT_EQ(board.At(640, 500), MakeColor(0, 0, 0)) << "the board appears after the stuck cue";
        const std::optional<Board> found = FindBoard(board);
        ASSERT_TRUE(found);
        const auto& [layout, menu, prime] = *found;
        ASSERT_EQ(
            Run({"xdotool", "mousemove", std::to_string(prime.x), std::to_string(prime.y), "click", "1"}), 0);
        Image after;
        for (int i = 0; i < 300 && SameRegion(board, after = Screenshot(), layout.m_rcRoundValue, menu);
             ++i) {
            std::this_thread::sleep_for(100ms);
        }
        EXPECT_FALSE(SameRegion(board, after, layout.m_rcRoundValue, menu)) << "the next round began";

        ASSERT_EQ(Run({"xdotool", "key", "alt+F4"}), 0);
        EXPECT_EQ(game.Wait(30s), std::optional<int>(0));
        game.Stop();
        if (reader >= 0) {
            close(reader);
        }
    }
}

// Ctrl+O, then Escape, then Alt+F4: the game has written nothing into the home and configuration
// folders (the test's own folder; it holds only the game's log and the test's screenshots).
TEST_F(XvfbSession, ACancelledOpenDialogLeavesNoFileBehind) {
    StartXvfb("1280x1024x24");
    StartGame();
    const Color help = MakeColor(255, 230, 220);
    ASSERT_EQ(WaitForColour(640, 1000, help).At(640, 1000), help);
    ASSERT_EQ(Run({"xdotool", "key", "ctrl+o"}), 0);
    const auto dialogShown = [&] {
        return Run({"xdotool", "search", "--onlyvisible", "--name", "^Open$"}) == 0;
    };
    bool shown = false;
    for (int i = 0; i < 300 && !(shown = dialogShown()); ++i) {
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(shown) << "the Open dialog";
    // A busy machine may show the dialog a moment before it takes the keyboard: Escape again while it
    // is still there.
    for (int i = 0; i < 30 && dialogShown(); ++i) {
        ASSERT_EQ(Run({"xdotool", "key", "Escape"}), 0);
        std::this_thread::sleep_for(1s);
    }
    EXPECT_FALSE(dialogShown()) << "Escape cancelled the dialog";
    ASSERT_EQ(Run({"xdotool", "key", "alt+F4"}), 0);
    EXPECT_EQ(game.Wait(30s), std::optional<int>(0));
    std::vector<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator(temp)) {
        const std::string name = entry.path().filename().string();
        if (name != "game.log" && name != "shot.xwd") {
            written.push_back(entry.path().string());
        }
    }
    EXPECT_EQ(written, std::vector<std::string>());
}

} // namespace
} // namespace quorby

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--quorby=", 0) == 0) {
            quorby::g_quorby = arg.substr(9);
        }
    }
    return RUN_ALL_TESTS();
}
