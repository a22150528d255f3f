// Whether the view can lay out its client, and, when it cannot, whose fault it is. The minimum-size stop
// is for a screen too small for the game; a window manager that makes the client smaller for a while
// (a quick-tile key, a tiling layout, a resize by the user) while the screen could hold the full one
// only makes the game wait for its size.
#pragma once

#include "platform/Geometry.h"
#include "ui/ScreenLayout.h"

namespace quorby {

enum class ClientFit {
    Fits,           // the layout can be computed
    Shrunk,         // too small now, but the screen gives the minimum: draw the background and wait
    ScreenTooSmall, // not even the full client reaches the minimum: the fatal stop
};

// client: the present client; full: the client when the frame fills the screen's work area.
constexpr ClientFit FitOfClient(Size client, Size full) {
    if (!IsClientTooSmall(client.cx, client.cy)) {
        return ClientFit::Fits;
    }
    return IsClientTooSmall(full.cx, full.cy) ? ClientFit::ScreenTooSmall : ClientFit::Shrunk;
}

} // namespace quorby
