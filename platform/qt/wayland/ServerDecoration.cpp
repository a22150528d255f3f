/*
 * Asks the compositor to let the client decorate a window and passes each answer on as a bool. The
 * constructor makes the decoration object and sends the request; a later configure event reaches
 * Configured through the listener's data pointer. That pointer is the watch itself, so the watch
 * must stay alive until Release has destroyed the decoration object.
 */
#include "platform/qt/wayland/ServerDecoration.h"

#include <wayland-client.h>

#include "platform/qt/wayland/WaylandGlobals.h"
#include "xdg-decoration-unstable-v1-client.h"

namespace quorby::wayland {

namespace {

void OnConfigure(void* data, zxdg_toplevel_decoration_v1* decoration, std::uint32_t mode) {
    (void)decoration;
    static_cast<ServerDecorationWatch*>(data)->Configured(mode);
}

const zxdg_toplevel_decoration_v1_listener kListener{OnConfigure};

} // namespace

ServerDecorationWatch::ServerDecorationWatch(QWindow& window, std::function<void(bool)> decorated)
    : m_decorated(std::move(decorated)) {
    zxdg_decoration_manager_v1* manager = TheGlobals().decorations;
    xdg_toplevel* toplevel = manager != nullptr ? ToplevelOf(window) : nullptr;
    if (toplevel == nullptr) {
        // m_decoration stays null here, so Asked returns false, Release has nothing to destroy and
        // the callback is never called.
        return;
    }
    m_decoration = zxdg_decoration_manager_v1_get_toplevel_decoration(manager, toplevel);
    zxdg_toplevel_decoration_v1_add_listener(m_decoration, &kListener, this);
    zxdg_toplevel_decoration_v1_set_mode(m_decoration, ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE);
}

ServerDecorationWatch::~ServerDecorationWatch() {
    Release();
}

void ServerDecorationWatch::Release() {
    if (m_decoration != nullptr) {
        zxdg_toplevel_decoration_v1_destroy(m_decoration);
        m_decoration = nullptr;
    }
}

void ServerDecorationWatch::Configured(std::uint32_t mode) {
    if (m_decorated) {
        m_decorated(mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    }
}

} // namespace quorby::wayland
