// The game under an X11 window manager: its window found and read back with xprop and xwininfo, the
// window manager's actions carried out with xdotool and wmctrl, a round played, a dialog measured.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "tests/desktop/DesktopSession.h"

namespace quorby::desktop {

struct Geometry {
    int x = -1, y = -1, width = -1, height = -1;
    friend bool operator==(const Geometry&, const Geometry&) = default;
};
std::ostream& operator<<(std::ostream& out, const Geometry& g);

// Something a player or a script does to the frame through the window manager. In the command, "TY"
// stands for the height of the title bar's middle, "CX" and "CY" for the client's centre.
struct WmAction {
    const char* what;
    std::vector<std::string> command;
    // The window manager's action shows as a change of the state or the geometry, so the test knows it
    // took place even when the frame undoes it before anyone looks.
    bool shows = true;
};

class X11Desktop : public DesktopSession {
  protected:
    // Xvfb, then (with a command) a session bus and the window manager, then the game, waited for until
    // its window is maximized.
    void StartDesktop(const std::string& screen, const std::vector<std::string>& wmCommand,
                      const std::vector<std::string>& gameEnv = {});
    void StartGameWindow(const std::vector<std::string>& extra = {});

    std::string Prop(const std::string& name);
    bool StateHas(const std::string& atom);
    bool Maximized();
    // The client's place on the root window.
    Geometry Client();
    // left, right, top, bottom; -1 each when the window manager names none.
    std::array<int, 4> Extents();
    // The root window's _NET_WORKAREA for the first desktop, or the whole screen without one.
    Geometry WorkArea();
    // Maximized, neither shaded nor minimised, the client where it was.
    bool AsItWas(const Geometry& original);

    // Carries out the action and waits until the frame is as it was. In the command, "WIN" stands for the
    // game's window.
    void Act(const WmAction& action, const Geometry& original);
    // Space, then a click on the prime of the first showing: the score changes and the next round begins.
    // Returns the board after the click and where the view is; empty when the round could not be played.
    struct PlayedRound {
        Image board;
        RoundTarget target;
    };
    std::optional<PlayedRound> PlayARound();
    // The score shown is the one after the round, and the board is up.
    void ExpectScoreKept(const PlayedRound& round);
    // Opens the About box from the keyboard, checks it is centred over the frame, and closes it.
    void ExpectAboutCentred();
    // Alt+F4 ends the game with status 0.
    void ExpectAltF4Closes();

    std::string window;
};

} // namespace quorby::desktop
