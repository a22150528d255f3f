// Whether the compositor decorates a window itself. The frame asks, through xdg-decoration, to decorate
// itself; a compositor that draws its own title bar all the same (sway does for every tiled window)
// answers with server-side decoration, and the frame then leaves its caption to it.
#pragma once

#include <QWindow>
#include <functional>

struct zxdg_toplevel_decoration_v1;

namespace quorby::wayland {

class ServerDecorationWatch final {
  public:
    // After the window's first show and before its first frame. decorated(true) comes when the compositor
    // decorates the window, decorated(false) when it leaves that to the client; nothing comes from a
    // compositor without xdg-decoration.
    ServerDecorationWatch(QWindow& window, std::function<void(bool)> decorated);
    ~ServerDecorationWatch();
    ServerDecorationWatch(const ServerDecorationWatch&) = delete;
    ServerDecorationWatch& operator=(const ServerDecorationWatch&) = delete;

    // True once the request is made: the compositor offers xdg-decoration and the window has its toplevel.
    bool Asked() const { return m_decoration != nullptr; }
    // Gives the object up; due before the window is hidden, since a toplevel may not go before it.
    void Release();

    // Called by the compositor's configure event.
    void Configured(std::uint32_t mode);

  private:
    zxdg_toplevel_decoration_v1* m_decoration = nullptr;
    std::function<void(bool)> m_decorated;
};

} // namespace quorby::wayland
