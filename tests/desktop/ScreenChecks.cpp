// What the desktop tests look for on the screen of the X server: the maximized frame, a round played,
// and where the About box sits.
#include <algorithm>

#include "tests/desktop/DesktopSession.h"

namespace quorby::desktop {

namespace {

// Within a compositor's border, and clear of the view's own last pixels.
constexpr int kEdge = 4;

// The rectangle of the pixels that differ between the two shots, from the row on; empty when none do.
std::optional<Rect> Changed(const Image& before, const Image& after, int fromRow) {
    if (before.width != after.width || before.height != after.height) {
        return std::nullopt;
    }
    Rect box{after.width, after.height, -1, -1};
    for (int y = fromRow; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            if (before.At(x, y) != after.At(x, y)) {
                box = Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
            }
        }
    }
    return box.right < 0 ? std::nullopt : std::optional<Rect>(box);
}

} // namespace

bool DesktopSession::WaitForFullScreen(int width, int height, std::chrono::milliseconds limit) {
    return WaitFor(
               [&] {
                   const Image shot = XScreenshot();
                   return (PixelAt(shot, kEdge, height - kEdge) == kHelpColour &&
                           PixelAt(shot, width - kEdge, height - kEdge) == kHelpColour &&
                           PixelAt(shot, width - kEdge, height / 2) == kHelpColour) ||
                          !game.Running();
               },
               limit) &&
           game.Running();
}

// The black play area and the showing's numbers come in two drawings, and the compositor may show the
// first alone for a frame: the numbers are waited for too.
void DesktopSession::PlayARound(int width, int height) {
    Image board;
    std::optional<RoundTarget> target;
    ASSERT_TRUE(WaitFor([&] {
        Tool({"xdotool", "key", "space"}); // again while the client has not yet got the keyboard
        board = XScreenshot();
        target = FindPrime(board, 0, 0, width, height);
        return PixelAt(board, width / 2, height / 2) == kBlack && target.has_value();
    })) << "the board's black play area and its numbers where the layout puts them";
    Tool({"xdotool", "mousemove", std::to_string(target->x), std::to_string(target->y), "sleep", "0.2",
          "click", "1"});
    EXPECT_TRUE(WaitFor([&] {
        const Image after = XScreenshot();
        return RegionChanged(board, after, *target, target->layout.m_rcScoreValue) &&
               RegionChanged(board, after, *target, target->layout.m_rcRoundValue);
    })) << "the score changed and the next round began";
}

bool DesktopSession::OneSpaceShowsTheBoard(int left, int top, int width, int height) {
    Tool({"xdotool", "key", "space"});
    return WaitFor(
        [&] {
            const Image board = XScreenshot();
            return PixelAt(board, left + width / 2, top + height / 2) == kBlack &&
                   FindPrime(board, left, top, width, height).has_value();
        },
        30s);
}

// The instruction screen does not change by itself, so everything that changes below the title bars is
// the box (and its shadow, where the compositor draws one). The keys are sent again only while nothing
// has shown: a second Return would close the box. Empty also when the box does not close.
std::optional<Rect> DesktopSession::AboutBoxPlace() {
    constexpr int kBelowTitles = 80;
    const Image before = XScreenshot();
    std::optional<Rect> place;
    bool settled = false;
    for (int attempt = 0; attempt < 3 && !place; ++attempt) {
        Tool({"xdotool", "key", "alt+h", "sleep", "1", "key", "Return"}); // Help, then its first item
        settled = WaitFor(
            [&] {
                const std::optional<Rect> now = Changed(before, XScreenshot(), kBelowTitles);
                const bool same = now.has_value() && place == now;
                place = now;
                return same;
            },
            20s);
    }
    // OK, until the screen is as it was.
    const bool closed = WaitFor([&] {
        Tool({"xdotool", "key", "Return"});
        return WaitFor([&] { return !Changed(before, XScreenshot(), kBelowTitles); }, 5s);
    });
    return settled && closed ? place : std::nullopt;
}

} // namespace quorby::desktop
