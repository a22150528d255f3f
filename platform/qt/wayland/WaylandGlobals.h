// The Wayland objects the program reaches beside Qt's own: Qt's connection, a window's surface and shell
// toplevel, and the optional globals this program binds on that connection once.
#pragma once

#include <QWindow>

struct gtk_shell1;
struct wl_surface;
struct xdg_toplevel;
struct zxdg_decoration_manager_v1;

namespace quorby::wayland {

// True when the program runs as a Wayland client.
bool OnWayland();

// The globals the compositor offers of those the program uses; null for one it does not offer.
struct Globals {
    zxdg_decoration_manager_v1* decorations = nullptr;
    gtk_shell1* gtkShell = nullptr;
};
// Bound on first use; all null off Wayland.
const Globals& TheGlobals();

// The window's surface and xdg toplevel, once Qt has made them (from its first show on); null before.
wl_surface* SurfaceOf(QWindow& window);
xdg_toplevel* ToplevelOf(QWindow& window);

} // namespace quorby::wayland
