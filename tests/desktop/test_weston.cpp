// The real program as a native Wayland client of weston. On the headless back end: the plugin it runs on,
// its first screen read back through weston's screenshooter, and a clean end; that back end has no input
// devices. Keys and clicks go through weston's X11 back end instead: weston shows as a window of an Xvfb
// screen and passes on what xdotool sends it.
#include "tests/desktop/DesktopSession.h"

namespace quorby::desktop {
namespace {

// weston's desktop shell keeps a panel at the top; a maximized window gets the rest of the output.
constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

class Weston : public DesktopSession {
  protected:
    void SetUp() override {
        DesktopSession::SetUp();
        const bool plugin = HasWaylandPlugin();
        if (!Need({"weston", "weston-screenshooter", "convert"}) || !plugin) {
            GTEST_SKIP() << "weston, its screenshooter, convert or Qt's Wayland plugin is missing";
        }
    }
    void StartGameOnWayland(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> all = {"QT_QPA_PLATFORM=wayland"};
        all.insert(all.end(), extra.begin(), extra.end());
        StartGame(all);
    }
    std::string Log() { return ReadFile(temp / "game.log"); }
    // The platform plugin mapped into the running game: Qt's Wayland one, and not the X11 one.
    bool LoadedWaylandPlugin() {
        const std::string maps = ReadFile("/proc/" + std::to_string(game.pid) + "/maps");
        return maps.find("/platforms/libqwayland-generic.so") != std::string::npos &&
               maps.find("/platforms/libqxcb.so") == std::string::npos;
    }
};

// The first screen, where the compositor put it: the instruction screen from below the panel to the
// bottom of the output, under the game's own caption strip and menu bar.
TEST_F(Weston, RunsAsAWaylandClientAtTheSizeTheCompositorConfigures) {
    StartWeston("headless-backend.so", kWidth, kHeight);
    StartGameOnWayland();
    Image shot;
    EXPECT_TRUE(WaitFor([&] {
        shot = WaylandScreenshot();
        return PixelAt(shot, kWidth / 2, kHeight - 3) == kHelpColour || !game.Running();
    })) << "no instruction screen";
    ASSERT_TRUE(game.Running()) << Log();
    EXPECT_TRUE(LoadedWaylandPlugin());
    EXPECT_EQ(Log().find("Protocol error"), std::string::npos) << Log();
    ASSERT_EQ(shot.width, kWidth);
    EXPECT_EQ(PixelAt(shot, 3, kHeight - 3), kHelpColour) << "from the left edge";
    EXPECT_EQ(PixelAt(shot, kWidth - 3, kHeight / 2), kHelpColour) << "to the right edge";
    // Down the middle column: the panel, the caption strip, the menu bar, then the screen.
    int y = 0;
    while (y < kHeight && PixelAt(shot, kWidth - 30, y) != kHelpColour) {
        ++y;
    }
    EXPECT_GT(y, 40) << "panel, caption strip and menu bar above the screen";
    EXPECT_LT(y, 140);
    int caption = 0;
    for (int x = 0; x < 300; ++x) {
        caption += PixelAt(shot, x, 40) != PixelAt(shot, kWidth - 5, 40) ? 1 : 0;
    }
    EXPECT_GT(caption, 10) << "the caption's letters in the strip";
}

// The game ends by itself after its first paint (a testing switch): the Wayland connection closes cleanly.
TEST_F(Weston, EndsCleanly) {
    StartWeston("headless-backend.so", kWidth, kHeight);
    StartGameOnWayland({"QUORBY_EXIT_AFTER_FIRST_PAINT=1"});
    EXPECT_EQ(game.Wait(120s), std::optional<int>(0)) << Log();
    EXPECT_EQ(Log().find("Protocol error"), std::string::npos) << Log();
}

// weston's window is smaller than the X screen: the pointer is first moved outside it and back in, so
// that weston sees it enter (it ignores a pointer that was inside before it started).
TEST_F(Weston, PrintsPreviewsAndPlaysARoundByKeyAndMouse) {
    if (!Need({"Xvfb", "xdotool", "xwd", "pdftotext"})) {
        GTEST_SKIP() << "Xvfb, xdotool, xwd or pdftotext is missing";
    }
    StartXvfb("1400x1100x24");
    StartWeston("x11-backend.so", kWidth, kHeight);
    StartGameOnWayland();
    ASSERT_TRUE(WaitFor([&] {
        return PixelAt(XScreenshot(), kWidth / 2, kHeight - 3) == kHelpColour || !game.Running();
    })) << Log();
    ASSERT_TRUE(game.Running()) << Log();
    EXPECT_TRUE(LoadedWaylandPlugin());
    Tool({"xdotool", "mousemove", "1350", "1060", "sleep", "0.3", "mousemove", "640", "900", "sleep", "0.3",
          "click", "1"});
    // Printing from the instruction screen: the print dialog offers a PDF file in the home folder.
    const std::filesystem::path pdf = temp / "quorby-print.pdf";
    Tool({"xdotool", "key", "ctrl+p"});
    EXPECT_TRUE(WaitFor([&] {
        Tool({"xdotool", "key", "Return"}); // Print, once the dialog has the keyboard
        return std::filesystem::exists(pdf) &&
               Tool({"pdftotext", pdf.string(), "-"}).find("prime") != std::string::npos;
    })) << "no printed page";
    // The preview from the File menu covers the middle of the screen; Alt+F4 closes the preview only.
    const auto middleShowsHelp = [&] { return PixelAt(XScreenshot(), 640, 860) == kHelpColour; };
    ASSERT_TRUE(WaitFor(middleShowsHelp)) << "the print dialog did not close";
    // A click gives the main window the keyboard back: weston leaves it with no window once the dialog
    // has gone.
    // The File menu is a popup under the menu bar, over the band above the text; it is walked once shown.
    Tool({"xdotool", "mousemove", "640", "900", "click", "1"});
    EXPECT_TRUE(WaitFor([&] {
        Tool({"xdotool", "key", "alt+f"});
        return WaitFor([&] { return PixelAt(XScreenshot(), 100, 110) != kHelpColour; }, 5s);
    })) << "no File menu";
    Tool({"xdotool", "key", "Down", "Return"}); // past Print... to Print Preview
    EXPECT_TRUE(WaitFor([&] { return !middleShowsHelp(); })) << "no preview";
    Tool({"xdotool", "key", "alt+F4"});
    EXPECT_TRUE(WaitFor(middleShowsHelp)) << "the preview did not close";
    ASSERT_TRUE(game.Running());

    // The view reaches the bottom of the output; what is above it (panel, caption strip, menu bar) is
    // found as the menu bar is on X11.
    ASSERT_NO_FATAL_FAILURE(PlayARound(kWidth, kHeight));
    Tool({"xdotool", "key", "alt+F4"});
    EXPECT_EQ(game.Wait(60s), std::optional<int>(0)) << Log();
}

} // namespace
} // namespace quorby::desktop
