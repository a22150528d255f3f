// The game in-process beside the page under test, for node: the same deal from the same time value, so
// a test knows where the prime stands and which cells are lit without reading numbers off the screen.
// Built as an ES module (replica.mjs); every entry is one step of the player or of the game's timer.
#include <emscripten.h>

#include <memory>
#include <string>

#include "app/QuorbyView.h"
#include "app/Resources/SoundResources.h"
#include "platform/testing/ServiceDoubles.h"
#include "ui/ScreenLayout.h"

namespace {

using namespace quorby;

struct Replica {
    ServiceDoubles doubles;
    std::unique_ptr<CQuorbyView> view;
    ScreenLayout layout;
};

std::unique_ptr<Replica> g_replica;
std::string g_json;

Rect CellOf(int slot) {
    const GameFlow& flow = g_replica->view->GetFlow();
    return g_replica->layout.m_rcCell[flow.GetSlotRows()[slot]][flow.GetSlotCols()[slot]];
}

std::string RectJson(const Rect& rc) {
    return "[" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) +
           "," + std::to_string(rc.bottom) + "]";
}

} // namespace

extern "C" {

// A game on a client of width x height logical pixels whose clock stands at `time`, after its first repaint.
EMSCRIPTEN_KEEPALIVE void replica_start(int width, int height, double time) {
    g_replica = std::make_unique<Replica>();
    g_replica->doubles.clock.SetTime(static_cast<std::int64_t>(time));
    g_replica->doubles.window.SetClientRect(Rect{0, 0, width, height});
    g_replica->layout = ComputeLayout(width, height);
    ServiceDoubles& d = g_replica->doubles;
    g_replica->view =
        std::make_unique<CQuorbyView>(FlowServices{d.random, d.clock, d.timer, d.sound, d.shell, d.window});
    RecordingSurface surface(nullptr);
    g_replica->view->OnDraw(surface);
}

EMSCRIPTEN_KEEPALIVE void replica_space() {
    g_replica->view->OnKeyDown(VK_SPACE, 1, 0);
}

EMSCRIPTEN_KEEPALIVE void replica_tick() {
    g_replica->view->OnTimer(ID_TIMER_RESHOW);
}

EMSCRIPTEN_KEEPALIVE void replica_click(int x, int y) {
    g_replica->view->OnLButtonDown(1, Point{x, y});
}

// The state as JSON: the flow's figures, the prime's cell and the lit cells, the layout's rectangles,
// and the cues played so far.
EMSCRIPTEN_KEEPALIVE const char* replica_state() {
    const GameFlow& flow = g_replica->view->GetFlow();
    const ScreenLayout& L = g_replica->layout;
    std::string lit;
    for (int q = 0; q < SHOWINGS_PER_ROUND; ++q) {
        lit += (q > 0 ? "," : "") + RectJson(CellOf(q));
    }
    std::string cues;
    for (const int id : g_replica->doubles.sound.Played()) {
        cues += (cues.empty() ? "" : ",") + std::to_string(id);
    }
    g_json =
        "{\"state\":" + std::to_string(static_cast<int>(flow.GetState())) +
        ",\"round\":" + std::to_string(flow.GetRound()) + ",\"score\":" + std::to_string(flow.GetScore()) +
        ",\"points\":" + std::to_string(flow.GetPoints()) +
        ",\"prime\":" + RectJson(L.m_rcCell[flow.GetTargetRow()][flow.GetTargetCol()]) + ",\"lit\":[" + lit +
        "],\"playArea\":" + RectJson(L.m_rcPlayArea) + ",\"scoreValue\":" + RectJson(L.m_rcScoreValue) +
        ",\"roundValue\":" + RectJson(L.m_rcRoundValue) + ",\"pointsValue\":" + RectJson(L.m_rcPointsValue) +
        ",\"cues\":[" + cues + "]}";
    return g_json.c_str();
}

// The built-in image of a cue, as the site's program holds it.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* replica_cue(int id) {
    return FindSoundResource(id).data();
}

EMSCRIPTEN_KEEPALIVE int replica_cue_size(int id) {
    return static_cast<int>(FindSoundResource(id).size());
}

} // extern "C"
