// The real quorby binary on a fresh Xvfb display with no window manager, driven with xdotool and read
// back from screenshots of the root window (xwd).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/QuorbyView.h"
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
    void StartGame() {
        game = ChildProcess::Start({g_quorby},
                                   {"DISPLAY=" + Display(), "XDG_CONFIG_HOME=" + temp.string(),
                                    "HOME=" + temp.string(), "QUORBY_TEST_TIME=" + std::to_string(kTestTime),
                                    "QUORBY_MUTE=1", "QT_QPA_PLATFORM=xcb"},
                                   (temp / "game.log").string());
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

    // The client lies below the menu bar: find the bar's height from where the play area starts.
    const int blackTop = BlackTop(board, 640);
    int menu = -1;
    ScreenLayout layout;
    for (int m = 0; m < 80 && menu < 0; ++m) {
        layout = ComputeLayout(1280, 1024 - m);
        const int top = layout.m_rcPlayArea.top + m;
        if (top <= blackTop && blackTop <= top + 2 &&
            board.At(layout.m_rcPlayArea.left + 3, blackTop + 5) == 0 &&
            board.At(layout.m_rcPlayArea.left - 3, blackTop + 5) != 0) {
            menu = m;
        }
    }
    ASSERT_GE(menu, 0) << "the play area is not where the layout puts it; black from y " << blackTop;

    // The same deal in-process, from the same time value, names the prime's cell.
    ServiceDoubles d;
    d.clock.SetTime(kTestTime);
    d.window.SetClientRect(Rect{0, 0, 1280, 1024 - menu});
    CQuorbyView view(FlowServices{d.random, d.clock, d.timer, d.sound, d.shell, d.window});
    RecordingSurface surface(nullptr);
    view.OnDraw(surface);
    view.OnKeyDown(VK_SPACE, 1, 0);
    const Rect cell = layout.m_rcCell[view.GetFlow().GetTargetRow()][view.GetFlow().GetTargetCol()];
    const int x = (cell.left + cell.right) / 2;
    const int y = (cell.top + cell.bottom) / 2 + menu;
    ASSERT_EQ(Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"}), 0);
    const Image after = WaitForScreen([&](const Image& shot) {
        return !SameRegion(board, shot, layout.m_rcScoreValue, menu) &&
               !SameRegion(board, shot, layout.m_rcRoundValue, menu);
    });
    EXPECT_FALSE(SameRegion(board, after, layout.m_rcScoreValue, menu)) << "the score changed";
    EXPECT_FALSE(SameRegion(board, after, layout.m_rcRoundValue, menu)) << "the next round began";

    ASSERT_EQ(Run({"xdotool", "key", "alt+F4"}), 0);
    EXPECT_EQ(game.Wait(kScreenDeadline), std::optional<int>(0));
}

// The preview opens from the menu over the instruction screen; Alt+F4 closes the preview only, and the
// main window has the keyboard again afterwards, so the next Alt+F4 ends the game.
TEST_F(XvfbSession, AltF4ClosesThePreviewOnlyAndThenTheGame) {
    StartXvfb("1280x1024x24");
    StartGame();
    // A point of the instruction screen's empty band between the text and the prompt.
    const Color help = MakeColor(255, 230, 220);
    const Image first = WaitForColour(640, 860, help);
    ASSERT_EQ(first.At(640, 860), help);
    ASSERT_TRUE(WaitForMainWindowFocus()) << "the main window has the keyboard; focus: " << FocusName();
    ASSERT_EQ(Run({"xdotool", "key", "alt+f"}), 0);
    const Rect menuArea{0, 0, 300, 300};
    EXPECT_FALSE(SameRegion(
        first, WaitForScreen([&](const Image& shot) { return !SameRegion(first, shot, menuArea, 0); }),
        menuArea, 0))
        << "the File menu opens";
    ASSERT_EQ(Run({"xdotool", "key", "Down", "Return"}), 0); // past Print... to Print Preview
    EXPECT_NE(WaitForOtherThan(640, 860, help).At(640, 860), help) << "the preview covers the middle";
    ASSERT_TRUE(WaitForFocus("Print Preview")) << "the preview has the keyboard; focus: " << FocusName();

    ASSERT_EQ(Run({"xdotool", "key", "alt+F4"}), 0);
    EXPECT_EQ(WaitForColour(640, 860, help).At(640, 860), help) << "the preview closed";
    EXPECT_EQ(game.Wait(1s), std::nullopt) << "the game goes on";
    ASSERT_TRUE(WaitForMainWindowFocus()) << "the main window has the keyboard again; focus: " << FocusName();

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
