#include "platform/framework/FramePreview.h"

#include <utility>

namespace quorby {

void FramePreview::Open(std::function<void()> closed) {
    if (m_open) {
        return;
    }
    m_open = true;
    m_closed = std::move(closed);
    m_menuBarWasShown = m_host.IsMenuBarShown();
    m_host.ShowPreviewPane(true);
    m_host.ShowMenuBar(false);
}

// The menu bar comes back while the view is still hidden, so that the view reappears at the size it
// had and nothing of it needs drawing anew.
void FramePreview::Close() {
    if (!m_open) {
        return;
    }
    m_open = false;
    m_host.ShowMenuBar(m_menuBarWasShown);
    m_host.ShowPreviewPane(false);
    if (std::function<void()> closed = std::exchange(m_closed, nullptr)) {
        closed();
    }
}

bool FramePreview::TakeCloseRequest() {
    if (!m_open) {
        return false;
    }
    Close();
    return true;
}

} // namespace quorby
