// Stands in the page's place of the game: each message path of the web back end in turn, with texts
// beyond ASCII, so a test reads what the in-page dialogs show. The game's texts are Latin-1 bytes; a
// warning that carries a name from the browser is UTF-8.
#include <emscripten.h>

#include "platform/web/WebShell.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE void quorby_start(int width, int height) {
    (void)width, (void)height;
    quorby::WebShell shell("Quorby \xc9t\xe9");
    shell.MessageBox("Caf\xe9 cr\xe8me \xe0 \xbd prix", "Men\xfa", quorby::MB_ICONWARNING);
    shell.AppMessageBox("Na\xefve \xfc \xa9");
    shell.Warn("zo\xc3\xab \xe2\x82\xac\n\xe4\xb8\xad");
}

} // extern "C"
