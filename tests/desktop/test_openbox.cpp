// The real program under openbox, a window manager that decorates, maximizes, shades and minimises: the
// hints and states read back with xprop, the window put back after everything the window manager does
// to it, and a round played by keys and clicks.
#include <array>
#include <regex>
#include <sstream>

#include "tests/desktop/PropertyWatch.h"
#include "tests/desktop/X11Desktop.h"

namespace quorby::desktop {
namespace {

class Openbox : public X11Desktop {
  protected:
    // A skip or a failure here ends the test before its body starts.
    void SetUp() override {
        X11Desktop::SetUp();
        if (!Need({"Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "xwd", "convert"})) {
            GTEST_SKIP() << "Xvfb, openbox, xdotool, xprop, xwininfo, xwd or convert is missing";
        }
    }
    // Tests call it through ASSERT_NO_FATAL_FAILURE, so that they stop when the game did not start.
    void Start(const std::string& screen) {
        ASSERT_NO_FATAL_FAILURE(StartXvfb(screen));
        ASSERT_NO_FATAL_FAILURE(StartOpenbox());
        // The desktop's diagnostics on, as a player reporting a misplaced window would switch them.
        ASSERT_NO_FATAL_FAILURE(StartGameWindow({"QT_LOGGING_RULES=quorby.desktop=true"}));
    }
};

struct ScreenCase {
    const char* screen;
    int width;
    int height;
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.screen;
}

class OpenboxScreens : public Openbox, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(OpenboxScreens, FrameIsMaximizedWithATitleAndNoButtonsAsked) {
    const ScreenCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(c.screen));
    // flags: functions and decorations; functions: resize, move, maximise, close; decorations: border,
    // title.
    EXPECT_NE(Prop("_MOTIF_WM_HINTS").find("= 0x3, 0x36, 0xa, 0x0, 0x0"), std::string::npos)
        << Prop("_MOTIF_WM_HINTS");
    EXPECT_NE(Prop("_NET_WM_ALLOWED_ACTIONS").find("_NET_WM_ACTION_CLOSE"), std::string::npos)
        << "the window manager's close (Alt+F4) stays";
    // The frame fills the screen exactly: the client is the screen less the decoration.
    const auto e = Extents();
    const Geometry expected{e[0], e[2], c.width - e[0] - e[1], c.height - e[2] - e[3]};
    EXPECT_TRUE(WaitFor([&] { return Client() == expected; })) << Client() << " instead of " << expected;
    EXPECT_GT(e[2], 0) << "the window manager's title bar";

    const Image shot = XScreenshot();
    ASSERT_EQ(shot.width, c.width);
    EXPECT_EQ(PixelAt(shot, c.width / 2, c.height - 3), kHelpColour)
        << "the instruction screen reaches the bottom";
    EXPECT_EQ(PixelAt(shot, c.width - 3, c.height / 2), kHelpColour) << "and the right edge";
    EXPECT_NE(PixelAt(shot, c.width / 2, e[2] / 2), kHelpColour) << "under the title bar";
    EXPECT_TRUE(game.Running()) << ReadFile(temp / "game.log");
}

INSTANTIATE_TEST_SUITE_P(Sizes, OpenboxScreens,
                         ::testing::Values(ScreenCase{"1280x1024x24", 1280, 1024},
                                           ScreenCase{"1366x768x24", 1366, 768},
                                           ScreenCase{"800x600x24", 800, 600}),
                         [](const auto& info) { return std::to_string(info.param.width); });

// Every way openbox offers to move, resize, minimise, shade or restore the frame, and what a pager or a
// script can ask: the frame is back as it was each time. Where the window manager's own action shows as
// a state, the state is seen to come and go, so that the test knows the action took place.
TEST_F(Openbox, PutsItselfBackAfterEveryChangeOfTheWindowManager) {
    ASSERT_NO_FATAL_FAILURE(Start("1280x1024x24"));
    const Geometry original = Client();
    const int titleY = Extents()[2] / 2;
    struct Change {
        const char* what;
        std::vector<std::string> args;
        bool changesState; // the window manager's action shows as a state that comes and goes
    };
    const std::vector<Change> changes = {
        {"drag of the title",
         {"xdotool", "mousemove", "600", std::to_string(titleY), "mousedown", "1", "mousemove", "650", "100",
          "mousemove", "700", "300", "mouseup", "1"},
         false},
        {"wheel on the title", {"xdotool", "mousemove", "600", std::to_string(titleY), "click", "4"}, true},
        {"double click on the title",
         {"xdotool", "mousemove", "600", std::to_string(titleY), "click", "--repeat", "2", "1"},
         false},
        {"minimise", {"xdotool", "windowminimize", window}, true},
        {"move", {"xdotool", "windowmove", window, "100", "100"}, false},
        {"resize", {"xdotool", "windowsize", window, "700", "500"}, false},
        {"shade by a pager", {"wmctrl", "-i", "-r", window, "-b", "add,shaded"}, true},
        {"restore by a pager",
         {"wmctrl", "-i", "-r", window, "-b", "remove,maximized_vert,maximized_horz"},
         false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        if (change.args.front() == "wmctrl" && !Need({"wmctrl"})) {
            continue;
        }
        // Watching starts before the change, so that no change of the state can slip past it; the frame
        // may undo the window manager's action before anyone reads the state, so the changes are counted,
        // not read.
        PropertyWatch state(xserver.Display(), static_cast<unsigned>(std::stoul(window)), "_NET_WM_STATE");
        ASSERT_TRUE(state.Ok()) << "cannot watch the window's state";
        Tool(change.args);
        if (change.changesState) {
            EXPECT_TRUE(WaitFor([&] { return state.Changes() >= 2; })) << "the window manager never did it";
        }
        EXPECT_TRUE(WaitFor([&] { return AsItWas(original); }))
            << Prop("_NET_WM_STATE") << Prop("WM_STATE") << Client();
    }
    const Image shot = XScreenshot();
    EXPECT_EQ(PixelAt(shot, 640, 1020), kHelpColour) << "the instruction screen is shown again";
    EXPECT_TRUE(game.Running());
    // Each correction is on the record for a player's report (openbox moves no maximized frame that may
    // be maximized: the move is refused, not corrected).
    const std::string log = ReadFile(temp / "game.log");
    for (const char* told :
         {"quorby.desktop: an X11 window manager", "quorby.desktop: the window was restored: maximized again",
          "quorby.desktop: the window was minimised: maximized again"}) {
        EXPECT_NE(log.find(told), std::string::npos) << told << " in:\n" << log;
    }
}

TEST_F(Openbox, PlaysARoundByKeyAndMouseAndEndsWithAltF4) {
    ASSERT_NO_FATAL_FAILURE(Start("1280x1024x24"));
    const Geometry client = Client();
    ASSERT_TRUE(WaitFor([&] { return PixelAt(XScreenshot(), 640, 1000) == kHelpColour; }));
    Tool({"xdotool", "key", "space"});
    Image board;
    ASSERT_TRUE(WaitFor([&] {
        board = XScreenshot();
        return PixelAt(board, 640, 500) == kBlack;
    })) << "the board's black play area";
    const auto target = FindPrime(board, client.x, client.y, client.width, client.height);
    ASSERT_TRUE(target.has_value()) << "the play area is not where the layout puts it";
    Tool({"xdotool", "mousemove", std::to_string(target->x), std::to_string(target->y), "click", "1"});
    EXPECT_TRUE(WaitFor([&] {
        const Image after = XScreenshot();
        return RegionChanged(board, after, *target, target->layout.m_rcScoreValue) &&
               RegionChanged(board, after, *target, target->layout.m_rcRoundValue);
    })) << "the score changed and the next round began";

    // openbox takes Alt+F4 itself and sends a close request: an orderly end.
    Tool({"xdotool", "key", "alt+F4"});
    EXPECT_EQ(game.Wait(60s), std::optional<int>(0));
}

} // namespace
} // namespace quorby::desktop
