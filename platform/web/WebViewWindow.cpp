#include "platform/web/WebViewWindow.h"

#include <cmath>

#include "platform/web/PageCalls.h"

namespace quorby {

namespace {
// Mouse and key flags, with the window system's values.
constexpr unsigned MK_LBUTTON = 0x0001;
constexpr unsigned KF_REPEAT = 0x4000; // the key was already down: an auto-repeat
} // namespace

void WebViewWindow::SetDeviceSize(int width, int height) {
    m_width = width;
    m_height = height;
}

void WebViewWindow::Paint() {
    if (m_view != nullptr) {
        CanvasSurface surface(m_canvas, Scale().factor, {}, &m_widths);
        m_view->OnDraw(surface);
    }
}

void WebViewWindow::KeyDown(unsigned virtualKey, bool repeat) {
    if (m_view != nullptr) {
        m_view->OnKeyDown(virtualKey, 1, repeat ? KF_REPEAT : 0);
    }
}

// A client pixel x covers the device pixels [x * factor, (x + 1) * factor): the division truncates.
void WebViewWindow::Press(int x, int y) {
    if (m_view != nullptr) {
        const double factor = Scale().factor;
        m_view->OnLButtonDown(MK_LBUTTON, Point{static_cast<int>(std::floor(x / factor)),
                                                static_cast<int>(std::floor(y / factor))});
    }
}

void WebViewWindow::Tick(int id) {
    if (m_view != nullptr) {
        m_view->OnTimer(id);
    }
}

Rect WebViewWindow::GetClientRect() {
    const Size logical = Scale().logical;
    return Rect{0, 0, logical.cx, logical.cy};
}

std::unique_ptr<Surface> WebViewWindow::OpenClientSurface() {
    return std::make_unique<CanvasSurface>(m_canvas, Scale().factor, Point{}, &m_widths);
}

void WebViewWindow::SetMainWindowText(std::string_view text) {
    page::SetTitle(text, page::Coding::Latin1);
}

bool WebViewWindow::SetTimer(int id, int milliseconds) {
    return page::SetTimer(id, milliseconds);
}

void WebViewWindow::KillTimer(int id) {
    page::KillTimer(id);
}

} // namespace quorby
