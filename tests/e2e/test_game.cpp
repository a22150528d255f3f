// The real quorby binary on a fresh Xvfb display with no window manager, driven with xdotool and read
// back from screenshots of the root window (xwd).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/QuorbyView.h"
#include "app/Resources/SoundResources.h"
#include "platform/WavImage.h"
#include "platform/sound/CuePlayer.h"
#include "platform/testing/RecordingSurface.h"
#include "platform/testing/ServiceDoubles.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/XScreenshot.h"
#include "tests/support/XvfbServer.h"
#include "ui/ScreenLayout.h"

namespace quorby {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::Image;

std::string g_quorby;
constexpr std::int64_t kTestTime = 1000000;

// A deadline for anything a busy machine may be slow to show: a first screen, a menu, a window.
constexpr std::chrono::seconds kScreenDeadline{60};

struct XvfbSession : ::testing::Test {
    fs::path temp;
    testsupport::XvfbServer xvfb;
    ChildProcess game;

    void SetUp() override {
        const std::string missing = testsupport::MissingTools({"Xvfb", "xdotool", "xwd"});
        if (!missing.empty()) {
            if (testsupport::InCi()) {
                FAIL() << "missing under CI: " << missing;
            }
            GTEST_SKIP() << "missing: " << missing;
        }
        ASSERT_FALSE(g_quorby.empty()) << "pass --quorby=<path of the binary>";
        char pattern[] = "/tmp/quorby-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        temp = pattern;
    }
    void TearDown() override {
        game.Stop();
        // Nothing the game started may outlive it (a session bus daemon, for one).
        if (!temp.empty()) {
            for (const std::string& left : testsupport::StopLeftBehind("HOME=" + temp.string())) {
                ADD_FAILURE() << "left running: " << left;
            }
        }
        xvfb.Stop();
        if (!temp.empty()) {
            fs::remove_all(temp);
        }
    }

    void StartXvfb(const std::string& screen) {
        std::string error;
        ASSERT_TRUE(xvfb.Start(screen, error)) << error;
    }
    const std::string& Display() const { return xvfb.Display(); }
    // `env` comes first, so that its entries win over the same names after it.
    void StartGame(std::vector<std::string> env = {}) {
        env.insert(env.end(),
                   {"DISPLAY=" + Display(), "XDG_CONFIG_HOME=" + temp.string(), "HOME=" + temp.string(),
                    "QUORBY_TEST_TIME=" + std::to_string(kTestTime), "QUORBY_MUTE=1", "QT_QPA_PLATFORM=xcb"});
        game = ChildProcess::Start({g_quorby}, env, (temp / "game.log").string());
        ASSERT_GT(game.pid, 0);
    }
    int Run(const std::vector<std::string>& args) {
        return testsupport::RunTool(args, {"DISPLAY=" + Display()});
    }
    Image Screenshot() { return testsupport::Screenshot(Display(), (temp / "shot.xwd").string()); }
    Image WaitForScreen(const std::function<bool(const Image&)>& shows) {
        return testsupport::WaitForScreen(Display(), (temp / "shot.xwd").string(), shows, kScreenDeadline);
    }
    // Waits until the screen shows (or, with until false, no longer shows) the colour at the point.
    Image WaitForColour(int x, int y, Color colour, bool until = true) {
        return WaitForScreen(
            [&](const Image& shot) { return shot.Contains(x, y) && (shot.At(x, y) == colour) == until; });
    }
    Image WaitForOtherThan(int x, int y, Color colour) { return WaitForColour(x, y, colour, false); }
    // The name of the window that has the keyboard focus.
    std::string FocusName() {
        std::string name =
            testsupport::ToolOutput({"xdotool", "getwindowfocus", "getwindowname"}, {"DISPLAY=" + Display()});
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) {
            name.pop_back();
        }
        return name;
    }
    // Waits until a window whose name passes the test has the keyboard, so that a key sent next reaches it.
    bool WaitForFocus(const std::function<bool(const std::string&)>& named) {
        const auto until = std::chrono::steady_clock::now() + kScreenDeadline;
        while (!named(FocusName())) {
            if (std::chrono::steady_clock::now() >= until) {
                return false;
            }
            std::this_thread::sleep_for(100ms);
        }
        return true;
    }
    bool WaitForFocus(const std::string& name) {
        return WaitForFocus([&](const std::string& focused) { return focused == name; });
    }
    // The main window's caption begins with the program's name; a box's caption is the name alone.
    bool WaitForMainWindowFocus() {
        return WaitForFocus([](const std::string& focused) { return focused.rfind("Quorby - ", 0) == 0; });
    }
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
// time value, names the prime's cell. `report`: a screen without the board is a failure (false while a
// wait polls screens that may not show it yet).
std::optional<Board> FindBoard(const Image& shot, bool report = true) {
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
    if (report) {
        ADD_FAILURE() << "the play area is not where the layout puts it; black from y " << blackTop;
    }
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

    ASSERT_TRUE(WaitForMainWindowFocus()) << "the main window has the keyboard; focus: " << FocusName();
    ASSERT_EQ(Run({"xdotool", "key", "space"}), 0);
    const Image board = WaitForColour(640, 500, MakeColor(0, 0, 0));
    ASSERT_EQ(board.At(640, 500), MakeColor(0, 0, 0)) << "the board's black play area";
    const std::optional<Board> found = FindBoard(board);
    ASSERT_TRUE(found);
    const auto& [layout, menu, prime] = *found;
    ASSERT_EQ(Run({"xdotool", "mousemove", std::to_string(prime.x), std::to_string(prime.y), "click", "1"}),
              0);
    const Image after = WaitForScreen([&](const Image& shot) {
        return !SameRegion(board, shot, layout.m_rcScoreValue, menu) &&
               !SameRegion(board, shot, layout.m_rcRoundValue, menu);
    });
    EXPECT_FALSE(SameRegion(board, after, layout.m_rcScoreValue, menu)) << "the score changed";
    EXPECT_FALSE(SameRegion(board, after, layout.m_rcRoundValue, menu)) << "the next round began";

    ASSERT_EQ(Run({"xdotool", "key", "alt+F4"}), 0);
    EXPECT_EQ(game.Wait(kScreenDeadline), std::optional<int>(0));
}

// Whether each channel of a and b differs by at most a 16-bit screen's rounding (5 bits of red and blue).
bool Near(Color a, Color b) {
    constexpr int tolerance = 8;
    return std::abs(RedOf(a) - RedOf(b)) <= tolerance && std::abs(GreenOf(a) - GreenOf(b)) <= tolerance &&
           std::abs(BlueOf(a) - BlueOf(b)) <= tolerance;
}

// Pixels inside the play area other than its black: the board's numbers.
int NumberPixels(const Image& shot, const Board& board) {
    const Rect& area = board.layout.m_rcPlayArea;
    int count = 0;
    for (int y = area.top + 2; y < area.bottom - 2; ++y) {
        for (int x = area.left + 2; x < area.right - 2; ++x) {
            count += shot.At(x, y + board.menu) != MakeColor(0, 0, 0) ? 1 : 0;
        }
    }
    return count;
}

// The view draws on the screen's own depth: its first repaint, and the board a key handler draws
// outside a paint event, reach the screen at 16, 24 and 30 bits per pixel.
TEST_F(XvfbSession, TheViewShowsOnScreensOfEveryDepth) {
    for (const char* screen : {"1280x1024x16", "1280x1024x24", "1280x1024x30"}) {
        SCOPED_TRACE(screen);
        StartXvfb(screen);
        StartGame();
        const Color help = MakeColor(255, 230, 220);
        const Image first = WaitForScreen([&](const Image& shot) { return Near(shot.At(640, 1000), help); });
        ASSERT_TRUE(Near(first.At(640, 1000), help))
            << "the instruction screen; found 0x" << std::hex << first.At(640, 1000);
        ASSERT_TRUE(WaitForMainWindowFocus()) << "the main window has the keyboard; focus: " << FocusName();
        ASSERT_EQ(Run({"xdotool", "key", "space"}), 0);
        // The play area turns black before the round's cue ends and its numbers are drawn: wait for both.
        const Image board = WaitForScreen([&](const Image& shot) {
            const std::optional<Board> shown = FindBoard(shot, false);
            return shot.At(640, 500) == MakeColor(0, 0, 0) && shown && NumberPixels(shot, *shown) > 500;
        });
        ASSERT_EQ(board.At(640, 500), MakeColor(0, 0, 0)) << "the board's black play area";
        const std::optional<Board> found = FindBoard(board);
        ASSERT_TRUE(found);
        EXPECT_GT(NumberPixels(board, *found), 500) << "the seven numbers";
        ASSERT_EQ(Run({"xdotool", "key", "alt+F4"}), 0);
        EXPECT_EQ(game.Wait(kScreenDeadline), std::optional<int>(0));
        game.Stop();
        xvfb.Stop();
    }
}

// Pixels of the instruction screen's background colour on a coarse grid over the screen.
int HelpPixels(const Image& shot, Color help) {
    int count = 0;
    for (int y = 0; y < shot.height; y += 16) {
        for (int x = 0; x < shot.width; x += 16) {
            count += shot.At(x, y) == help ? 1 : 0;
        }
    }
    return count;
}

// Whether every pixel of rc in a is b's, but for the least bit of antialiased text drawn anew.
bool SameRegionNear(const Image& a, const Image& b, const Rect& rc) {
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) {
            const Color p = a.At(x, y), q = b.At(x, y);
            if (std::abs(RedOf(p) - RedOf(q)) > 2 || std::abs(GreenOf(p) - GreenOf(q)) > 2 ||
                std::abs(BlueOf(p) - BlueOf(q)) > 2) {
                return false;
            }
        }
    }
    return true;
}

// The rows of the caption strip at the top (there is no window manager): the colour of its corner.
int CaptionRows(const Image& shot) {
    int rows = 0;
    while (rows < shot.height && shot.At(2, rows) == shot.At(2, 0)) {
        ++rows;
    }
    return rows;
}

// True when the process has a file whose path holds the name mapped.
bool Maps(int pid, const std::string& name) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    return std::string(std::istreambuf_iterator<char>(maps), {}).find(name) != std::string::npos;
}

// The preview opens from the menu in the main window's place: nothing of the instruction screen or the
// menu bar is left in sight. Qt's print support comes into memory with it, not before. Its keys work; Escape
// and Alt+F4 each close the preview only and bring back the screen exactly as it was, with the keyboard, so
// that the last Alt+F4 ends the game. (The view repaints when it shows again, which writes the time of the
// repaint into the caption.)
TEST_F(XvfbSession, ThePreviewTakesTheWindowsPlaceAndClosingItBringsTheGameBack) {
    StartXvfb("1280x1024x24");
    StartGame();
    // A point of the instruction screen's empty band between the text and the prompt.
    const Color help = MakeColor(255, 230, 220);
    const Image first = WaitForColour(640, 860, help);
    ASSERT_EQ(first.At(640, 860), help);
    ASSERT_TRUE(WaitForMainWindowFocus()) << "the main window has the keyboard; focus: " << FocusName();
    const Rect whole{0, 0, first.width, first.height};
    const Rect belowCaption{0, CaptionRows(first), first.width, first.height};
    EXPECT_FALSE(Maps(game.pid, "libQt6PrintSupport")) << "printing was loaded before it was asked for";
    for (const char* closeKey : {"Escape", "alt+F4"}) {
        SCOPED_TRACE(closeKey);
        ASSERT_EQ(Run({"xdotool", "key", "alt+f"}), 0);
        const Rect menuArea{0, 0, 300, 300};
        EXPECT_FALSE(SameRegion(
            first, WaitForScreen([&](const Image& shot) { return !SameRegion(first, shot, menuArea, 0); }),
            menuArea, 0))
            << "the File menu opens";
        ASSERT_EQ(Run({"xdotool", "key", "Down", "Return"}), 0); // past Print... to Print Preview
        const Image preview = WaitForScreen([&](const Image& shot) { return HelpPixels(shot, help) == 0; });
        EXPECT_EQ(HelpPixels(preview, help), 0) << "the preview fills the window";
        ASSERT_TRUE(WaitForMainWindowFocus()) << "the preview is the main window's; focus: " << FocusName();
        EXPECT_TRUE(Maps(game.pid, "libQt6PrintSupport"));

        ASSERT_EQ(Run({"xdotool", "key", "alt+i"}), 0);
        EXPECT_FALSE(SameRegion(
            preview, WaitForScreen([&](const Image& shot) { return !SameRegion(preview, shot, whole, 0); }),
            whole, 0))
            << "Alt+I zooms in";

        ASSERT_EQ(Run({"xdotool", "key", closeKey}), 0);
        const Image back =
            WaitForScreen([&](const Image& shot) { return SameRegionNear(first, shot, belowCaption); });
        EXPECT_TRUE(SameRegionNear(first, back, belowCaption)) << "the game is back exactly as it was";
        EXPECT_EQ(game.Wait(1s), std::nullopt) << "the game goes on";
        ASSERT_TRUE(WaitForMainWindowFocus()) << "the main window has the keyboard; focus: " << FocusName();
    }
    ASSERT_EQ(Run({"xdotool", "key", "alt+F4"}), 0);
    EXPECT_EQ(game.Wait(kScreenDeadline), std::optional<int>(0));
}

TEST_F(XvfbSession, ATooSmallScreenShowsTheMinimumSizeMessageAndEndsWithStatusOne) {
    StartXvfb("800x500x24");
    StartGame();
    // The pointer is moved off the box: the key reaches it only because the box took the keyboard.
    ASSERT_TRUE(WaitForFocus("Quorby")) << "the message box has the keyboard; focus: " << FocusName();
    ASSERT_EQ(Run({"xdotool", "mousemove", "0", "0", "key", "Return"}), 0);
    EXPECT_EQ(game.Wait(kScreenDeadline), std::optional<int>(1));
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
        ASSERT_TRUE(WaitForMainWindowFocus()) << "the main window has the keyboard; focus: " << FocusName();
        const auto space = std::chrono::steady_clock::now();
        ASSERT_EQ(Run({"xdotool", "key", "space"}), 0);
        const Image black = WaitForColour(640, 500, MakeColor(0, 0, 0));
        ASSERT_EQ(black.At(640, 500), MakeColor(0, 0, 0)) << "the board is painted before the round's cue";
        const std::optional<Board> found = FindBoard(black);
        ASSERT_TRUE(found);
        const auto& [layout, menu, prime] = *found;
        const auto numberShown = [&](const Image& shot) {
            for (int y = prime.y - 20; y <= prime.y + 20; ++y) {
                for (int x = prime.x - 20; x <= prime.x + 20; ++x) {
                    if (shot.At(x, y) != MakeColor(0, 0, 0)) {
                        return true;
                    }
                }
            }
            return false;
        };
        const Image board = WaitForScreen(numberShown);
        ASSERT_TRUE(numberShown(board)) << "the numbers appear after the stuck cue";
        const auto shown = std::chrono::steady_clock::now() - space;
        const auto limit =
            WavLength(ParseWavImage(FindSoundResource(IDR_SOUND_ROUND))) + DEFAULT_STALL_MARGIN;
        std::printf("The numbers came %lld ms after Space; the round's cue is given up on after %lld ms\n",
                    static_cast<long long>(shown / 1ms), static_cast<long long>(limit / 1ms));
        EXPECT_GE(shown, limit) << "the round's cue was waited for until its deadline: it was stuck";
        ASSERT_EQ(
            Run({"xdotool", "mousemove", std::to_string(prime.x), std::to_string(prime.y), "click", "1"}), 0);
        const Image after = WaitForScreen(
            [&](const Image& shot) { return !SameRegion(board, shot, layout.m_rcRoundValue, menu); });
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
    ASSERT_TRUE(WaitForMainWindowFocus()) << "the main window has the keyboard; focus: " << FocusName();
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
