// The view's window as the game's drawing sees it. While the client is too small to lay out, the
// surfaces it hands out draw nothing: the ticks of a round in progress go on, but nothing they draw
// lands at the places of a layout the present client cannot hold.
#pragma once

#include "platform/Services.h"

namespace quorby {

class ClientGate final : public ViewWindow {
  public:
    explicit ClientGate(ViewWindow& window) : m_window(window) {}

    Rect GetClientRect() override { return m_window.GetClientRect(); }
    std::unique_ptr<Surface> OpenClientSurface() override;
    void SetMainWindowText(std::string_view text) override { m_window.SetMainWindowText(text); }
    Size GetFullClientSize() override { return m_window.GetFullClientSize(); }

    // Closed: every surface handed out from now on draws nothing.
    void SetOpen(bool open) { m_open = open; }
    bool IsOpen() const { return m_open; }

  private:
    ViewWindow& m_window;
    bool m_open = true;
};

} // namespace quorby
