// The real program under the X11 window managers of the common Linux desktops, each in Xvfb with a
// session bus of its own: the frame starts maximized inside the work area, the About box opens centred
// over it, a round is played, every way the window manager offers to move, resize, tile or restore the
// frame is undone without losing the round's score, and Alt+F4 ends the game with status 0.
#include <sstream>

#include "tests/desktop/X11Desktop.h"

namespace quorby::desktop {
namespace {

struct DesktopCase {
    const char* name;
    std::vector<std::string> command; // the window manager, with compositing where it offers it
    std::vector<WmAction> actions;
};

void PrintTo(const DesktopCase& c, std::ostream* out) {
    *out << c.name;
}

const WmAction kTitleDrag{"drag of the title",
                          {"xdotool", "mousemove", "600",   "TY",  "mousedown", "1",   "sleep",
                           "0.2",     "mousemove", "650",   "200", "sleep",     "0.2", "mousemove",
                           "700",     "400",       "sleep", "0.2", "mouseup",   "1"},
                          false};
const WmAction kPagerRestore{"restore by a pager",
                             {"wmctrl", "-i", "-r", "WIN", "-b", "remove,maximized_vert,maximized_horz"}};
const WmAction kScriptResize{"resize by a script to 700x500",
                             {"wmctrl", "-i", "-r", "WIN", "-e", "0,-1,-1,700,500"}};

// A drag with a modifier held anywhere over the client: the window manager's move (button 1) or resize
// (button 3).
WmAction ModifierDrag(const char* what, const char* modifier, const char* button) {
    return {what,
            {"xdotool",
             "mousemove",
             "CX",
             "CY",
             "keydown",
             modifier,
             "sleep",
             "0.2",
             "mousedown",
             button,
             "sleep",
             "0.2",
             "mousemove_relative",
             "--",
             "-150",
             "-100",
             "sleep",
             "0.2",
             "mousemove_relative",
             "--",
             "-150",
             "-100",
             "sleep",
             "0.2",
             "mouseup",
             button,
             "keyup",
             modifier}};
}

WmAction IcewmResizeDrag() {
    WmAction drag = ModifierDrag("Alt+right-drag", "alt", "3");
    drag.shows = false;
    return drag;
}

WmAction Key(const char* what, const char* keys) {
    return {what, {"xdotool", "key", keys}};
}

bool Inside(const Geometry& inner, const Geometry& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

class X11Desktops : public X11Desktop, public ::testing::WithParamInterface<DesktopCase> {
  protected:
    void SetUp() override {
        X11Desktop::SetUp();
        std::vector<std::string> tools = {"Xvfb",  "dbus-daemon", "xdotool", "wmctrl",
                                          "xprop", "xwininfo",    "xwd",     "convert"};
        tools.push_back(GetParam().command.front());
        if (!Need(tools)) {
            GTEST_SKIP() << "a tool is missing";
        }
        // Settings in memory, no accessibility bus: nothing is written or started beyond the session.
        env.push_back("GSETTINGS_BACKEND=memory");
        env.push_back("NO_AT_BRIDGE=1");
    }
};

TEST_P(X11Desktops, HoldsTheFrameMaximizedPlaysAndCloses) {
    const DesktopCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(
        StartDesktop("1280x1024x24", c.command, {"QT_LOGGING_RULES=quorby.desktop=true"}));
    // No client pixel is off the work area, and the frame covers it all (a window manager may hide the
    // borders of a maximized frame past the screen's edge). A panel that maps after the game (icewm's
    // taskbar) shrinks the work area: the frame follows it.
    Geometry area, original, frame;
    const bool fits = WaitFor(
        [&] {
            area = WorkArea();
            const auto e = Extents();
            original = Client();
            frame = {original.x - std::max(e[0], 0), original.y - std::max(e[2], 0),
                     original.width + std::max(e[0], 0) + std::max(e[1], 0),
                     original.height + std::max(e[2], 0) + std::max(e[3], 0)};
            return Inside(original, area) && Inside(area, frame);
        },
        30s);
    EXPECT_TRUE(fits) << "the client " << original << " and its frame " << frame << " on the work area "
                      << area;

    ExpectAboutCentred();
    const auto round = PlayARound();
    for (const WmAction& action : c.actions) {
        ASSERT_NO_FATAL_FAILURE(Act(action, original));
    }
    if (round.has_value()) {
        ExpectScoreKept(*round);
    }
    ExpectAltF4Closes();
}

INSTANTIATE_TEST_SUITE_P(
    Managers, X11Desktops,
    ::testing::Values(
        DesktopCase{
            "mutter",
            {"mutter", "--x11", "--replace", "--sm-disable"},
            {kPagerRestore, Key("Alt+F10", "alt+F10"), kTitleDrag, Key("Super+Page_Down", "super+Next")}},
        DesktopCase{"kwin",
                    {"kwin_x11", "--replace"},
                    {Key("quick tile to the bottom", "super+Down"), Key("quick tile to the top", "super+Up"),
                     Key("quick tile to the left", "super+Left"),
                     ModifierDrag("Meta+right-drag", "super", "3"), kTitleDrag, kPagerRestore}},
        DesktopCase{"xfwm4",
                    {"xfwm4", "--replace", "--compositor=on"},
                    {kTitleDrag,
                     ModifierDrag("Alt+drag", "alt", "1"),
                     {"Alt+F7",
                      {"xdotool", "key", "alt+F7", "sleep", "0.5", "mousemove_relative", "--", "-200", "-150",
                       "sleep", "0.3", "click", "1"}},
                     ModifierDrag("Alt+right-drag", "alt", "3")}},
        DesktopCase{"fluxbox",
                    {"fluxbox"},
                    {kScriptResize, ModifierDrag("Alt+right-drag", "alt", "3"), Key("Alt+F10", "alt+F10")}},
        // icewm resizes no maximized window by the mouse: its Alt+right-drag may show no change at all.
        DesktopCase{"icewm", {"icewm"}, {kScriptResize, IcewmResizeDrag()}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quorby::desktop
