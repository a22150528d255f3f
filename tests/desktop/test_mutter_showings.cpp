// Under mutter with its compositor, every round's first showing reaches the screen, not only the
// window's own pixels: round after round the prime is clicked (muted, so the round's cue returns at once
// and the showing is drawn on both sides of it within milliseconds), and the screen must come to show
// what the window holds before the next tick replaces it.
#include <chrono>

#include "app/QuorbyView.h"
#include "platform/testing/RecordingSurface.h"
#include "platform/testing/ServiceDoubles.h"
#include "tests/desktop/X11Desktop.h"

namespace quorby::desktop {
namespace {

constexpr int kRounds = 8;
constexpr unsigned kLeftButton = 0x0001;

bool SameRegion(const Image& screen, int left, int top, const Image& window, const Rect& rc) {
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) {
            if (PixelAt(screen, x + left, y + top) != PixelAt(window, x, y)) {
                return false;
            }
        }
    }
    return true;
}

class MutterShowings : public X11Desktop {
  protected:
    void SetUp() override {
        X11Desktop::SetUp();
        if (!Need({"Xvfb", "dbus-daemon", "mutter", "xdotool", "xprop", "xwininfo", "xwd", "convert"})) {
            GTEST_SKIP() << "a tool is missing";
        }
        env.push_back("GSETTINGS_BACKEND=memory");
        env.push_back("NO_AT_BRIDGE=1");
    }
};

TEST_F(MutterShowings, EveryRoundsFirstShowingReachesTheScreen) {
    ASSERT_NO_FATAL_FAILURE(StartDesktop("1280x1024x24", {"mutter", "--x11", "--replace", "--sm-disable"}));
    const Geometry client = Client();
    ASSERT_TRUE(WaitFor([&] {
        return PixelAt(XScreenshot(), client.x + client.width / 2, client.y + client.height - 20) ==
               kHelpColour;
    })) << "no instruction screen";
    Image board;
    std::optional<RoundTarget> target;
    ASSERT_TRUE(WaitFor([&] {
        Tool({"xdotool", "key", "space"}); // again while the window has not yet got the keyboard
        board = XScreenshot();
        target = FindPrime(board, client.x, client.y, client.width, client.height);
        return target.has_value();
    })) << "the board's black play area, where the layout puts it";
    // The same game in-process names each round's prime; it is clicked during the round's first showing.
    ServiceDoubles d;
    d.clock.SetTime(kTestTime);
    d.window.SetClientRect(Rect{0, 0, client.width, client.height - (target->viewTop - client.y)});
    CQuorbyView view(FlowServices{d.random, d.clock, d.timer, d.sound, d.shell, d.window});
    RecordingSurface surface(nullptr);
    view.OnDraw(surface);
    view.OnKeyDown(VK_SPACE, 1, 0);
    const ScreenLayout& layout = target->layout;
    // The play area and the scoreboard, in the window's own coordinates.
    const int viewTop = target->viewTop - client.y;
    const Rect shown{0, viewTop + layout.m_rcPlayArea.top, layout.m_rcPlayArea.right,
                     viewTop + layout.m_rcPlayArea.bottom};
    Image before = XScreenshot(window);
    for (int round = 2; round <= kRounds + 1; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Rect cell = layout.m_rcCell[view.GetFlow().GetTargetRow()][view.GetFlow().GetTargetCol()];
        const Point inside{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
        view.OnLButtonDown(kLeftButton, inside);
        // The pointer leaves the board, so that the screen's cursor covers none of it.
        Tool({"xdotool", "mousemove", std::to_string(target->viewLeft + inside.x),
              std::to_string(target->viewTop + inside.y), "click", "1", "mousemove", "0",
              std::to_string(client.y + client.height - 1)});
        const auto clicked = std::chrono::steady_clock::now();
        Image drawn;
        ASSERT_TRUE(WaitFor([&] {
            drawn = XScreenshot(window);
            return !SameRegion(drawn, 0, 0, before, shown) &&
                   SameRegion(XScreenshot(window), 0, 0, drawn, shown);
        })) << "the window never drew the next round";
        const auto msSinceClick = [&] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                         clicked)
                .count();
        };
        const auto drawnAfter = msSinceClick();
        bool reached = false;
        WaitFor([&] {
            reached = SameRegion(XScreenshot(), client.x, client.y, drawn, shown);
            return reached || !SameRegion(XScreenshot(window), 0, 0, drawn, shown);
        });
        // The times tell a compositor that fell behind a busy machine from a showing it never took.
        EXPECT_TRUE(reached) << "the screen did not show the round's first showing before the next tick "
                             << "(the window held it " << drawnAfter
                             << " ms after the click and had moved on " << msSinceClick() << " ms after it)";
        before = drawn;
    }
}

} // namespace
} // namespace quorby::desktop
