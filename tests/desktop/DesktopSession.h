// A desktop of its own for a test: an X server with a window manager, or a Wayland compositor, each on a
// display or socket that nobody else uses, with the game started on it and everything stopped by pid.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/WaitFor.h"
#include "tests/support/XScreenshot.h"
#include "tests/support/XvfbServer.h"
#include "ui/ScreenLayout.h"

namespace quorby::desktop {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::Image;
using testsupport::WaitFor;

// The program under test, from --quorby=<path>.
extern std::string g_quorby;

// The time value the game is started with, so that it deals the same numbers as the view in the test.
constexpr std::int64_t kTestTime = 1000000;
// The instruction screen's background.
constexpr Color kHelpColour = MakeColor(255, 230, 220);
constexpr Color kBlack = MakeColor(0, 0, 0);
// The board's background.
constexpr Color kPlayColour = MakeColor(255, 228, 255);

// Where the first round's prime is on the screen, found from a screenshot of the board: the view fills
// the client below whatever is above it (a menu bar, a caption strip), whose height is read off where the
// black play area begins.
struct RoundTarget {
    int x = 0;
    int y = 0;
    ScreenLayout layout;
    int viewLeft = 0; // the view's origin on the screen
    int viewTop = 0;
};
std::optional<RoundTarget> FindPrime(const Image& board, int clientLeft, int clientTop, int clientWidth,
                                     int clientHeight);
// The screenshots differ inside the view's rectangle.
bool RegionChanged(const Image& a, const Image& b, const RoundTarget& target, const Rect& rc);
// The pixel, or none outside the image.
std::optional<Color> PixelAt(const Image& image, int x, int y);

std::string ReadFile(const std::filesystem::path& path);

class DesktopSession : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Skips the test unless every tool is installed; under CI a missing tool fails it.
    bool Need(const std::vector<std::string>& tools);
    // Qt's Wayland plugin is installed; under CI its absence fails the test.
    static bool HasWaylandPlugin();
    void StartXvfb(const std::string& screen);
    // openbox on the X server, waited for until it has announced itself on the root window.
    void StartOpenbox();
    // Any EWMH window manager, waited for in the same way; its output goes to wm.log.
    void StartWindowManager(const std::vector<std::string>& command);
    // weston on a socket of its own.
    void StartWeston(const std::string& backend, int width, int height);
    // A Wayland compositor nested in the X server as a window at its top left, with one output of the
    // size; the game's WAYLAND_DISPLAY names its socket. kwin and mutter get a session bus of their own.
    void StartSway(int width, int height);
    void StartKwin(int width, int height);
    void StartMutter(int width, int height);
    // Another Wayland client beside the game, stopped with the session.
    void StartSecondWindow();
    void StartSessionBus();
    // A compositor that makes the named socket in the test's runtime folder.
    void StartNamedCompositor(const std::vector<std::string>& args, const std::vector<std::string>& extra,
                              const std::string& socket);
    // The game, with this desktop's environment and the extra variables; its output goes to game.log.
    void StartGame(const std::vector<std::string>& extra = {});

    // A tool run on this desktop: its standard output, or empty when it failed.
    std::string Tool(const std::vector<std::string>& args);
    // The whole screen of the X server (or with a window's id that window's own pixels), or of the
    // compositor (through its screenshooter).
    Image XScreenshot(const std::string& window = "");
    Image WaylandScreenshot();

    // Waits for the instruction screen to reach the left, right and bottom edges of the output (within a
    // border's width): the frame is maximized. False when the game ended first.
    bool WaitForFullScreen(int width, int height, std::chrono::milliseconds limit = 60s);
    // The first round through keys and a click, on a view that fills the output (below whatever the
    // compositor and the frame put above it): Space shows the board, a click on the prime scores and
    // starts the next round. The shot is of the X server.
    void PlayARound(int width, int height);
    // A single Space, on a view that already has the keyboard, shows the board of the first round within
    // the rectangle of the screen: nothing else (a selected menu bar) took the key.
    bool OneSpaceShowsTheBoard(int left, int top, int width, int height);
    // Help > About: the box's rectangle on the screen, found as what changed against the screen before
    // it, once it has stayed put for a moment; closed again with Return. Empty when no box showed.
    std::optional<Rect> AboutBoxPlace();

    std::filesystem::path temp;
    std::vector<std::string> env; // DISPLAY or WAYLAND_DISPLAY and the private folders
    testsupport::XvfbServer xserver;
    ChildProcess wm;
    ChildProcess compositor;
    ChildProcess bus; // the session bus of a compositor that needs one
    ChildProcess second;
    ChildProcess game;

  private:
    // Stops every process still running that this test started, directly or not.
    static void StopLeftovers();
};

} // namespace quorby::desktop
