// The real program as a Wayland client of the compositors players run it on: sway (tiling), kwin and
// mutter, each nested in Xvfb. One session per compositor: the frame fills the output, carries the caption
// only where the compositor draws none, takes back its full size after what the compositor does to it,
// centres the About box over itself, plays a round and ends with status 0 on Alt+F4.
#include "tests/desktop/DesktopSession.h"

namespace quorby::desktop {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
// Qt's default highlight colour, in which the frame draws its caption strip.
constexpr Color kStripColour = MakeColor(48, 140, 198);
constexpr int kEdge = 4;

struct CompositorCase {
    const char* name;
    std::vector<std::string> tools;
    bool drawsTitleBar; // the compositor decorates the frame itself
    // Where the compositor puts a dialog over its parent: centred across, and this share of the free
    // height above it (a half: centred; mutter puts it a third of the way down).
    double shareAbove;
    // Keys of the compositor's own that change the window's size or state: the frame is full size
    // again after each.
    std::vector<std::string> actions;
    // A second window halves the frame (a tiling compositor); it is full size again once that closes.
    bool tilesASecondWindow = false;
};

std::ostream& operator<<(std::ostream& out, const CompositorCase& c) {
    return out << c.name;
}

// What the Wayland tests read back: the logs, and the configure events the compositor sent.
class WaylandSession : public DesktopSession {
  protected:
    // Skips the test unless the compositor's tools and Qt's Wayland plugin are there.
    void NeedCompositor(const char* name, const std::vector<std::string>& compositorTools) {
        const bool plugin = HasWaylandPlugin();
        std::vector<std::string> tools = {"Xvfb", "xdotool", "xwd", "convert"};
        tools.insert(tools.end(), compositorTools.begin(), compositorTools.end());
        if (!Need(tools) || !plugin) {
            GTEST_SKIP() << name << ", its tools or Qt's Wayland plugin is missing";
        }
    }
    std::string Log() { return ReadFile(temp / "game.log") + ReadFile(temp / "compositor.log"); }
    // Qt logs every configure event the compositor sends (the game runs with Qt's Wayland logging on):
    // those without the maximized state show that a key took effect.
    int UnmaximizedConfigures() {
        const std::string log = ReadFile(temp / "game.log");
        int count = 0;
        for (std::size_t at = log.find("xdg_toplevel.configure"); at != std::string::npos;
             at = log.find("xdg_toplevel.configure", at + 1)) {
            const std::size_t end = log.find('\n', at);
            count += log.substr(at, end - at).find("WindowMaximized") == std::string::npos ? 1 : 0;
        }
        return count;
    }
    // The strip's colour in the top rows at the right, where no caption text reaches.
    bool StripShown() {
        const Image shot = XScreenshot();
        for (int y = 0; y < 80; ++y) {
            if (PixelAt(shot, kWidth - 20, y) == kStripColour) {
                return true;
            }
        }
        return false;
    }
};

class WaylandDesktop : public WaylandSession, public ::testing::WithParamInterface<CompositorCase> {
  protected:
    void SetUp() override {
        WaylandSession::SetUp();
        NeedCompositor(GetParam().name, GetParam().tools);
    }
    void StartCompositor() {
        const std::string name = GetParam().name;
        if (name == "sway") {
            StartSway(kWidth, kHeight);
        } else if (name == "kwin") {
            StartKwin(kWidth, kHeight);
        } else {
            StartMutter(kWidth, kHeight);
        }
    }
};

class MutterAltF10 : public WaylandSession {
  protected:
    void SetUp() override {
        WaylandSession::SetUp();
        NeedCompositor("mutter", {"mutter", "dbus-daemon"});
    }
};

TEST_P(WaylandDesktop, HoldsTheFramePlaysAndCloses) {
    const CompositorCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartXvfb("1400x1100x24"));
    ASSERT_NO_FATAL_FAILURE(StartCompositor());
    ASSERT_NO_FATAL_FAILURE(StartGame({"QT_QPA_PLATFORM=wayland", "QT_LOGGING_RULES=qt.qpa.wayland=true"}));
    ASSERT_TRUE(WaitForFullScreen(kWidth, kHeight)) << "the frame does not fill the output; " << Log();
    // The pointer enters the compositor's window, so that its seat has a focus to give the keys to.
    Tool({"xdotool", "mousemove", "1350", "1060", "sleep", "0.3", "mousemove", "640", "900", "sleep", "0.3",
          "click", "1"});
    EXPECT_EQ(StripShown(), !c.drawsTitleBar) << "one caption, the compositor's or the frame's own";

    for (const std::string& keys : c.actions) {
        const int before = UnmaximizedConfigures();
        Tool({"xdotool", "key", keys});
        EXPECT_TRUE(WaitFor([&] { return UnmaximizedConfigures() > before; }, 30s)) << keys << " did nothing";
        EXPECT_TRUE(WaitForFullScreen(kWidth, kHeight))
            << "not full size again after " << keys << "; " << Log();
        ASSERT_TRUE(game.Running()) << keys << " ended the game; " << Log();
    }
    if (c.tilesASecondWindow) {
        ASSERT_NO_FATAL_FAILURE(StartSecondWindow());
        EXPECT_TRUE(WaitFor([&] {
            return PixelAt(XScreenshot(), kWidth - kEdge, kHeight / 2) != kHelpColour || !game.Running();
        })) << "no second window beside the game";
        ASSERT_TRUE(game.Running()) << "a second window ended the game; " << Log();
        second.Stop();
        EXPECT_TRUE(WaitForFullScreen(kWidth, kHeight)) << "not full size again; " << Log();
    }
    const std::optional<Rect> box = AboutBoxPlace();
    ASSERT_TRUE(box.has_value()) << "no About box";
    const int free = kHeight - (box->bottom - box->top);
    EXPECT_NEAR(box->left + box->right, kWidth, 60) << "the box spans " << box->left << ".." << box->right;
    EXPECT_NEAR(box->top, c.shareAbove * free, 40) << "the box spans " << box->top << ".." << box->bottom;
    ASSERT_TRUE(WaitForFullScreen(kWidth, kHeight)) << "the box did not close";

    ASSERT_NO_FATAL_FAILURE(PlayARound(kWidth, kHeight));
    Tool({"xdotool", "key", "alt+F4"});
    EXPECT_EQ(game.Wait(60s), std::optional<int>(0)) << Log();
    EXPECT_EQ(Log().find("Protocol error"), std::string::npos) << Log();
}

// mutter takes Alt+F10 for itself but lets the game see Alt go down and up: the menu bar is not left
// selected, and the next Space starts a round.
TEST_F(MutterAltF10, SpaceStillStartsARound) {
    ASSERT_NO_FATAL_FAILURE(StartXvfb("1400x1100x24"));
    ASSERT_NO_FATAL_FAILURE(StartMutter(kWidth, kHeight));
    ASSERT_NO_FATAL_FAILURE(StartGame({"QT_QPA_PLATFORM=wayland", "QT_LOGGING_RULES=qt.qpa.wayland=true"}));
    ASSERT_TRUE(WaitForFullScreen(kWidth, kHeight)) << "the frame does not fill the output; " << Log();
    Tool({"xdotool", "mousemove", "1350", "1060", "sleep", "0.3", "mousemove", "640", "900", "sleep", "0.3",
          "click", "1"});
    const int before = UnmaximizedConfigures();
    Tool({"xdotool", "key", "alt+F10"});
    EXPECT_TRUE(WaitFor([&] { return UnmaximizedConfigures() > before; }, 30s)) << "alt+F10 did nothing";
    ASSERT_TRUE(WaitForFullScreen(kWidth, kHeight)) << "not full size again; " << Log();
    EXPECT_TRUE(OneSpaceShowsTheBoard(0, 0, kWidth, kHeight)) << "Space after Alt+F10 started no round";
    Tool({"xdotool", "key", "alt+F4"});
    EXPECT_EQ(game.Wait(60s), std::optional<int>(0)) << Log();
}

// sway tiles the frame into the whole output below its own title bar, and into half of it beside a
// second window. kwin's Meta+PgUp and mutter's Alt+F10 and Super+Down take the maximized state away,
// and the quick-tile keys (Meta+Left, Up, Down on kwin, Super+Left on mutter) shrink the frame to a
// half or a quarter, below its minimum: the frame asks for the maximized state again, and the game
// goes on.
INSTANTIATE_TEST_SUITE_P(
    Compositors, WaylandDesktop,
    ::testing::Values(
        CompositorCase{"sway", {"sway", "setpriv", "weston-eventdemo"}, true, 0.5, {}, true},
        CompositorCase{"kwin",
                       {"kwin_wayland", "dbus-daemon"},
                       false,
                       0.5,
                       {"super+Page_Up", "super+Left", "super+Up", "super+Down"}},
        CompositorCase{
            "mutter", {"mutter", "dbus-daemon"}, false, 1.0 / 3, {"alt+F10", "super+Down", "super+Left"}}),
    [](const ::testing::TestParamInfo<CompositorCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quorby::desktop
