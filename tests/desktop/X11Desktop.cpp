/*
 * Drives the game under an X11 window manager and judges it by the text of command-line tools and
 * by pixels of screenshots. The file-local helpers turn xwininfo and xprop output into geometry
 * and frame extents, with -1 marking what was not found. StartGameWindow stores the game's id in
 * window, which the property, geometry and action methods then use, so it has to succeed first.
 * Effects arrive asynchronously, so the checks poll with WaitFor instead of reading once.
 */
#include "tests/desktop/X11Desktop.h"

#include <cstdio>
#include <sstream>

#include "tests/desktop/PropertyWatch.h"

namespace quorby::desktop {

namespace {

// Takes the number after the first occurrence of the label: atoi skips the blanks and stops at the
// first non-digit, so "Width: 1280" gives 1280. A missing label gives -1, a label without a number
// 0.
int Field(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + label.size());
}

Geometry WindowGeometry(const std::string& info) {
    return {Field(info, "Absolute upper-left X:"), Field(info, "Absolute upper-left Y:"),
            Field(info, "Width:"), Field(info, "Height:")};
}

// Expects xprop's "NAME(TYPE) = 1, 1, 20, 5". sscanf fills the entries in order and stops at the
// first mismatch, so whatever it did not reach stays -1.
std::array<int, 4> ParseExtents(const std::string& text) {
    std::array<int, 4> e{-1, -1, -1, -1};
    const std::size_t at = text.find('=');
    if (at != std::string::npos) {
        std::sscanf(text.c_str() + at + 1, " %d, %d, %d, %d", &e[0], &e[1], &e[2], &e[3]);
    }
    return e;
}

// The frame around a client: the client grown by the decoration.
Geometry FrameOf(const Geometry& client, const std::array<int, 4>& e) {
    // The first entry is filled first, so a negative one means that no extents were read; the
    // client then counts as its own frame.
    if (e[0] < 0) {
        return client;
    }
    // The order is left, right, top, bottom: a 1278x999 client at 1,20 with extents 1, 1, 20, 5
    // has a 1280x1024 frame at 0,0.
    return {client.x - e[0], client.y - e[2], client.width + e[0] + e[1], client.height + e[2] + e[3]};
}

} // namespace

std::ostream& operator<<(std::ostream& out, const Geometry& g) {
    return out << g.width << "x" << g.height << "+" << g.x << "+" << g.y;
}

void X11Desktop::StartDesktop(const std::string& screen, const std::vector<std::string>& wmCommand,
                              const std::vector<std::string>& gameEnv) {
    // A fatal assertion returns only from the function it stands in, so each step is wrapped to
    // stop here, and callers have to wrap this method in the same way.
    ASSERT_NO_FATAL_FAILURE(StartXvfb(screen));
    if (!wmCommand.empty()) {
        ASSERT_NO_FATAL_FAILURE(StartSessionBus());
        ASSERT_NO_FATAL_FAILURE(StartWindowManager(wmCommand));
    }
    ASSERT_NO_FATAL_FAILURE(StartGameWindow(gameEnv));
}

void X11Desktop::StartGameWindow(const std::vector<std::string>& extra) {
    std::vector<std::string> all = {"QT_QPA_PLATFORM=xcb"};
    all.insert(all.end(), extra.begin(), extra.end());
    ASSERT_NO_FATAL_FAILURE(StartGame(all));
    // The wait also ends when the game exits, so a crash at startup is reported by the assertion
    // below without using up the time limit. The id is checked before Maximized(), which passes it
    // to xprop.
    ASSERT_TRUE(WaitFor([&] {
        std::istringstream ids(Tool({"xdotool", "search", "--onlyvisible", "--class", "quorby"}));
        ids >> window;
        return (!window.empty() && Maximized()) || !game.Running();
    })) << "no maximized game window; "
        << Prop("_NET_WM_STATE") << ReadFile(temp / "game.log");
    ASSERT_TRUE(game.Running()) << ReadFile(temp / "game.log");
}

std::string X11Desktop::Prop(const std::string& name) {
    return Tool({"xprop", "-id", window, name});
}

// A substring search over xprop's whole output, which also holds the property's own name: pass a
// full atom name, since "_NET_WM_STATE" alone would match every time.
bool X11Desktop::StateHas(const std::string& atom) {
    return Prop("_NET_WM_STATE").find(atom) != std::string::npos;
}

bool X11Desktop::Maximized() {
    return StateHas("_NET_WM_STATE_MAXIMIZED_VERT") && StateHas("_NET_WM_STATE_MAXIMIZED_HORZ");
}

Geometry X11Desktop::Client() {
    return WindowGeometry(Tool({"xwininfo", "-id", window}));
}

std::array<int, 4> X11Desktop::Extents() {
    return ParseExtents(Prop("_NET_FRAME_EXTENTS"));
}

Geometry X11Desktop::WorkArea() {
    const std::string text = Tool({"xprop", "-root", "_NET_WORKAREA"});
    Geometry area;
    const std::size_t at = text.find('=');
    // All four numbers have to be read; a partly filled area is dropped in favour of the root
    // window's size.
    if (at == std::string::npos || std::sscanf(text.c_str() + at + 1, " %d, %d, %d, %d", &area.x, &area.y,
                                               &area.width, &area.height) != 4) {
        const Geometry root = WindowGeometry(Tool({"xwininfo", "-root"}));
        return {0, 0, root.width, root.height};
    }
    return area;
}

bool X11Desktop::AsItWas(const Geometry& original) {
    return Maximized() && !StateHas("_NET_WM_STATE_SHADED") && !StateHas("_NET_WM_STATE_HIDDEN") &&
           Prop("WM_STATE").find("Normal") != std::string::npos && Client() == original;
}

void X11Desktop::Act(const WmAction& action, const Geometry& original) {
    SCOPED_TRACE(action.what);
    const auto e = Extents();
    // Half the top extent above the client: with the client at y 20 and a top extent of 20, this
    // is 10. Unknown extents (-1) count as 0, and the result is never less than 1.
    const std::string titleY = std::to_string(std::max(original.y - std::max(e[2], 0) / 2, 1));
    const std::string cx = std::to_string(original.x + original.width / 2);
    const std::string cy = std::to_string(original.y + original.height / 2);
    std::vector<std::string> command;
    // Only an argument that equals a placeholder entirely is replaced; one that merely contains it
    // is passed on unchanged.
    for (const std::string& arg : action.command) {
        command.push_back(arg == "TY"    ? titleY
                          : arg == "CX"  ? cx
                          : arg == "CY"  ? cy
                          : arg == "WIN" ? window
                                         : arg);
    }
    // Watching starts before the action, so that nothing the window manager does slips past it.
    PropertyWatch watch(xserver.Display(), static_cast<unsigned>(std::stoul(window)), "_NET_WM_STATE");
    ASSERT_TRUE(watch.Ok()) << "cannot watch the window";
    if (action.shows) {
        // A window manager that has only just started may not yet hold its key grabs: the action is
        // carried out again until it shows.
        EXPECT_TRUE(WaitFor(
            [&] {
                Tool(command);
                // The counters start at zero with this watch and only grow, so an event that
                // arrives late from an earlier try still ends the wait.
                return WaitFor([&] { return watch.Changes() + watch.Configures() > 0; }, 5s);
            },
            60s))
            << "the window manager never did it";
    } else {
        Tool(command);
    }
    EXPECT_TRUE(WaitFor([&] { return AsItWas(original) || !game.Running(); }, 30s))
        << Prop("_NET_WM_STATE") << Prop("WM_STATE") << Client() << " instead of " << original << "\n"
        << ReadFile(temp / "game.log");
    ASSERT_TRUE(game.Running()) << ReadFile(temp / "game.log");
}

// Google Test's ASSERT macros need a function returning void, so this one uses EXPECT and returns
// empty by hand wherever going on would be pointless.
std::optional<X11Desktop::PlayedRound> X11Desktop::PlayARound() {
    const Geometry client = Client();
    const int bottom = client.y + client.height - 20;
    EXPECT_TRUE(WaitFor([&] {
        return PixelAt(XScreenshot(), client.x + client.width / 2, bottom) == kHelpColour;
    })) << "no instruction screen";
    Image board;
    std::optional<RoundTarget> target;
    EXPECT_TRUE(WaitFor([&] {
        Tool({"xdotool", "key", "space"}); // again while the window has not yet got the keyboard
        // The target is searched for in this very shot, which later serves as the picture before
        // the click; both have to come from the same try.
        board = XScreenshot();
        target = FindPrime(board, client.x, client.y, client.width, client.height);
        return PixelAt(board, client.x + client.width / 2, client.y + client.height / 2) == kBlack &&
               target.has_value();
    })) << "the board's black play area, where the layout puts it";
    if (!target.has_value()) {
        return std::nullopt;
    }
    Tool({"xdotool", "mousemove", std::to_string(target->x), std::to_string(target->y), "click", "1"});
    Image after;
    const bool played = WaitFor([&] {
        after = XScreenshot();
        return RegionChanged(board, after, *target, target->layout.m_rcScoreValue) &&
               RegionChanged(board, after, *target, target->layout.m_rcRoundValue);
    });
    EXPECT_TRUE(played) << "the score changed and the next round began";
    if (!played) {
        return std::nullopt;
    }
    // The scoreboard is cleared before it is drawn: the score is read once two pictures agree on it.
    Image settled;
    EXPECT_TRUE(WaitFor([&] {
        settled = XScreenshot();
        // When the two shots differ, the newer becomes the reference and the comma expression
        // yields false, so polling goes on. Shots A, B, B end at the third: A against B differs, B
        // against B agrees.
        return !RegionChanged(after, settled, *target, target->layout.m_rcScoreValue) ||
               (after = settled, false);
    })) << "the score never settled";
    return PlayedRound{settled, *target};
}

void X11Desktop::ExpectScoreKept(const PlayedRound& round) {
    const Rect play = round.target.layout.m_rcPlayArea;
    // Layout rectangles are relative to the view, so viewLeft and viewTop are added to reach
    // screen pixels.
    const int x = round.target.viewLeft + (play.left + play.right) / 2;
    const int y = round.target.viewTop + play.top + 3;
    Image now;
    EXPECT_TRUE(WaitFor([&] {
        now = XScreenshot();
        return PixelAt(now, x, y) == kBlack;
    })) << "the board is shown again";
    // The same pixels carry ink: text drawn twice over itself differs only in its smoothed edges.
    const Rect box = round.target.layout.m_rcScoreValue;
    int differ = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const int sx = x + round.target.viewLeft;
            const int sy = y + round.target.viewTop;
            // Counts a pixel that is exactly kPlayColour in one shot but not in the other; two
            // different shades that are both something else count as equal.
            differ += (PixelAt(round.board, sx, sy) == kPlayColour) != (PixelAt(now, sx, sy) == kPlayColour)
                          ? 1
                          : 0;
        }
    }
    EXPECT_EQ(differ, 0) << "the score of the round played";
}

// Centred: the middle of the box's frame is the middle of the game's frame, to a pixel of rounding.
void X11Desktop::ExpectAboutCentred() {
    std::string box;
    const auto findBox = [&] {
        std::istringstream ids(Tool({"xdotool", "search", "--onlyvisible", "--name", "About Quorby"}));
        std::string id;
        ids >> id;
        return id;
    };
    EXPECT_TRUE(WaitFor([&] {
        // The menu opens, then takes the item's letter; a try that missed it closes the menu again.
        Tool({"xdotool", "key", "alt+h", "sleep", "0.5", "key", "a"});
        // The id found is kept in box for the measurements below; it stays empty if no try opens
        // the dialog.
        return WaitFor([&] { return !(box = findBox()).empty(); }, 5s);
    })) << "no About box";
    if (box.empty()) {
        return;
    }
    const Geometry main = FrameOf(Client(), Extents());
    // Measured afresh on each poll, since the box may still be moving after it appears, while the
    // game's frame is read once.
    const auto boxFrame = [&] {
        return FrameOf(WindowGeometry(Tool({"xwininfo", "-id", box})),
                       ParseExtents(Tool({"xprop", "-id", box, "_NET_FRAME_EXTENTS"})));
    };
    // Halves are rounded down: a 401 pixel wide box at x 440 has its middle at 640, as does a 1280
    // pixel wide frame at 0.
    const auto centred = [&](const Geometry& g) {
        return std::abs((g.x + g.width / 2) - (main.x + main.width / 2)) <= 1 &&
               std::abs((g.y + g.height / 2) - (main.y + main.height / 2)) <= 1;
    };
    EXPECT_TRUE(WaitFor([&] { return centred(boxFrame()); }, 20s))
        << "the box's frame " << boxFrame() << " over the game's " << main;
    Tool({"xdotool", "key", "Escape"});
    // Searches again by name, because box still holds the old id after the dialog has gone.
    EXPECT_TRUE(WaitFor([&] { return findBox().empty(); })) << "the box did not close";
}

void X11Desktop::ExpectAltF4Closes() {
    Tool({"xdotool", "key", "alt+F4"});
    // An empty result fails the comparison just as a non-zero status does.
    EXPECT_EQ(game.Wait(60s), std::optional<int>(0)) << ReadFile(temp / "game.log");
}

} // namespace quorby::desktop
