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
    m_journal.ForgetScreen();
}

void WebViewWindow::Paint() {
    if (m_view != nullptr) {
        DrawRecorded();
        m_journal.ForgetScreen();
        m_inPaint = true;
        CanvasSurface surface(m_canvas, Scale().factor);
        m_view->OnDraw(surface);
        m_inPaint = false;
    }
}

// Only where client pixels are whole blocks of device pixels do fills and clips meet on the same device
// pixels as the journal's rules assume. With nothing recorded (a repaint's usual case) the replay is not
// reached, so the browser does not compile it on the way to the first frame.
void WebViewWindow::DrawRecorded() {
    if (!m_journal.HasPending()) {
        return;
    }
    const double factor = Scale().factor;
    m_journal.Draw(factor == std::floor(factor));
}

void WebViewWindow::PlaySoundResource(int id) {
    m_handlers.PlayCue(id);
}

void WebViewWindow::KeyDown(unsigned virtualKey, bool repeat) {
    if (m_view != nullptr) {
        const ViewHandlers::Scope handler(m_handlers);
        m_view->OnKeyDown(virtualKey, 1, repeat ? KF_REPEAT : 0);
    }
}

// A client pixel x covers the device pixels [x * factor, (x + 1) * factor): the division truncates.
void WebViewWindow::Press(int x, int y) {
    if (m_view != nullptr) {
        const double factor = Scale().factor;
        const ViewHandlers::Scope handler(m_handlers);
        m_view->OnLButtonDown(MK_LBUTTON, Point{static_cast<int>(std::floor(x / factor)),
                                                static_cast<int>(std::floor(y / factor))});
    }
}

void WebViewWindow::Tick(int id) {
    if (m_view != nullptr) {
        const ViewHandlers::Scope handler(m_handlers);
        m_view->OnTimer(id);
    }
}

Rect WebViewWindow::GetClientRect() {
    const Size logical = Scale().logical;
    return Rect{0, 0, logical.cx, logical.cy};
}

std::unique_ptr<Surface> WebViewWindow::OpenClientSurface() {
    return m_journal.OpenClientSurface(m_handlers.Running() && !m_inPaint);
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
