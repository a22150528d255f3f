// The quorby program in the browser: the game on the web back end. The page calls these entries from
// its one event queue, one at a time; quorby_start comes first, once the shipped face has loaded.
#include <emscripten.h>

#include <string>

#include "app/AppResources.h"
#include "app/QuorbyApp.h"
#include "app/Resources/SoundResources.h"
#include "platform/web/PageParameters.h"
#include "platform/web/WebAppHost.h"
#include "platform/web/WebSoundPlayer.h"

namespace {

using namespace quorby;

WebAppHost* g_host = nullptr;

} // namespace

extern "C" {

// width, height: the canvas in device pixels. The page's address may fix the time and mute the cues, as
// the desktop's test variables do; a time that is none is said above the game, which plays on.
EMSCRIPTEN_KEEPALIVE void quorby_start(int width, int height) {
    static WebSoundPlayer sound(&FindSoundResource, SoundOutputFromPage());
    static WebAppHost host(std::string(APP_TITLE_TEXT), sound);
    static CQuorbyApp theApp(host.Framework());
    if (g_host != nullptr) {
        return;
    }
    g_host = &host;
    const TestTime fixed = TestTimeFromPage();
    if (fixed.time) {
        host.GetClock().FixTime(*fixed.time);
    }
    host.Run(theApp, width, height);
    if (!fixed.complaint.empty()) {
        host.Warn(fixed.complaint);
    }
}

EMSCRIPTEN_KEEPALIVE void quorby_resize(int width, int height) {
    if (g_host != nullptr) {
        g_host->Resize(width, height);
    }
}

EMSCRIPTEN_KEEPALIVE void quorby_paint() {
    if (g_host != nullptr) {
        g_host->Paint();
    }
}

EMSCRIPTEN_KEEPALIVE void quorby_key(unsigned virtualKey, unsigned modifiers, int repeat) {
    if (g_host != nullptr) {
        g_host->KeyDown(virtualKey, modifiers, repeat != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void quorby_press(int x, int y) {
    if (g_host != nullptr) {
        g_host->Press(x, y);
    }
}

EMSCRIPTEN_KEEPALIVE void quorby_tick(int id) {
    if (g_host != nullptr) {
        g_host->Tick(id);
    }
}

EMSCRIPTEN_KEEPALIVE void quorby_command(int id) {
    if (g_host != nullptr) {
        g_host->Command(id);
    }
}

EMSCRIPTEN_KEEPALIVE void quorby_preview_resize(int width, int height) {
    if (g_host != nullptr) {
        g_host->PreviewResize(width, height);
    }
}

EMSCRIPTEN_KEEPALIVE void quorby_preview_command(int button) {
    if (g_host != nullptr) {
        g_host->PreviewCommand(button);
    }
}

EMSCRIPTEN_KEEPALIVE void quorby_keep_printed_page() {
    if (g_host != nullptr) {
        g_host->KeepPrintedPage();
    }
}

EMSCRIPTEN_KEEPALIVE void quorby_page_left() {
    if (g_host != nullptr) {
        g_host->PageLeft();
    }
}

} // extern "C"
