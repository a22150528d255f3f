// The window managers' own key and mouse bindings with Alt, under the X11 window managers in Xvfb: the
// window manager takes the key or the button, and the game may still see Alt go down and up. None of
// them leaves the menu bar selected: the next Space starts a round.
#include <cstdio>

#include "tests/desktop/X11Desktop.h"

namespace quorby::desktop {
namespace {

struct BindingCase {
    const char* name;
    std::vector<std::string> wm;
    WmAction action;
};

void PrintTo(const BindingCase& c, std::ostream* out) {
    *out << c.name;
}

WmAction Keys(const char* what, std::vector<std::string> command, bool shows) {
    command.insert(command.begin(), "xdotool");
    return {what, command, shows};
}

// Alt held over the client while the first button drags: the window manager's move.
WmAction AltDrag() {
    return Keys("Alt+drag", {"mousemove", "CX",        "CY",   "keydown", "alt", "sleep",
                             "0.2",       "mousedown", "1",    "sleep",   "0.2", "mousemove_relative",
                             "--",        "-150",      "-100", "sleep",   "0.2", "mouseup",
                             "1",         "sleep",     "0.2",  "keyup",   "alt"},
                true);
}

// A keyboard move or resize the window manager starts, then cancels on Escape.
WmAction KeyboardMode(const char* what, const char* key) {
    return Keys(what, {"key", key, "sleep", "0.5", "key", "Escape"}, false);
}

const std::vector<std::string> kMutter = {"mutter", "--x11", "--replace", "--sm-disable"};
const std::vector<std::string> kXfwm = {"xfwm4", "--replace"};

class AltBindings : public X11Desktop, public ::testing::WithParamInterface<BindingCase> {
  protected:
    void SetUp() override {
        X11Desktop::SetUp();
        if (!Need({"Xvfb", "dbus-daemon", "xdotool", "wmctrl", "xprop", "xwininfo", "xwd", "convert",
                   GetParam().wm.front()})) {
            GTEST_SKIP() << "a tool is missing";
        }
        env.push_back("GSETTINGS_BACKEND=memory");
        env.push_back("NO_AT_BRIDGE=1");
    }
};

TEST_P(AltBindings, LeaveTheMenuBarUnselected) {
    ASSERT_NO_FATAL_FAILURE(StartDesktop("1280x1024x24", GetParam().wm));
    const Geometry original = Client();
    EXPECT_TRUE(WaitFor([&] {
        return PixelAt(XScreenshot(), original.x + original.width / 2, original.y + original.height - 20) ==
               kHelpColour;
    })) << "no instruction screen";
    // The pointer over the client gives it the keyboard where focus follows the mouse. The window
    // manager takes its keys once it has made the game its active window.
    Tool({"xdotool", "mousemove", std::to_string(original.x + original.width / 2),
          std::to_string(original.y + original.height / 2)});
    char active[32];
    std::snprintf(active, sizeof active, "0x%lx", std::stoul(window));
    EXPECT_TRUE(WaitFor([&] {
        return Tool({"xprop", "-root", "_NET_ACTIVE_WINDOW"}).find(active) != std::string::npos;
    })) << "the game never became the active window";
    ASSERT_NO_FATAL_FAILURE(Act(GetParam().action, original));
    EXPECT_TRUE(OneSpaceShowsTheBoard(original.x, original.y, original.width, original.height))
        << "Space after " << GetParam().action.what << " did not start a round";
    ExpectAltF4Closes();
}

INSTANTIATE_TEST_SUITE_P(
    Managers, AltBindings,
    ::testing::Values(BindingCase{"mutter_AltF10", kMutter, Keys("Alt+F10", {"key", "alt+F10"}, true)},
                      BindingCase{"xfwm4_AltF7", kXfwm, KeyboardMode("Alt+F7", "alt+F7")},
                      BindingCase{"xfwm4_AltDrag", kXfwm, AltDrag()}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quorby::desktop
