#include "platform/win32/Win32ViewWindow.h"

#include <cmath>
#include <optional>

#include "platform/ForwardingSurface.h"
#include "platform/win32/GdiSurface.h"
#include "platform/win32/WideText.h"

namespace quorby {

namespace {

constexpr const wchar_t* VIEW_CLASS = L"QuorbyView";

} // namespace

// A client surface draws into the bitmap and shows what it drew when it goes, once the bitmap's device
// context is back in its own state (a magnifying transform would also scale the copy's source).
class Win32ViewWindow::ClientSurface final : public ForwardingSurface {
  public:
    explicit ClientSurface(Win32ViewWindow& window)
        : m_window(window),
          m_gdi(std::in_place, window.m_backing.Dc(), window.Scale().factor, &window.m_objects) {}
    ~ClientSurface() override {
        const std::vector<Rect> drawn = m_gdi->DrawnRects();
        m_gdi.reset();
        m_window.Flush(drawn);
    }
    ClientSurface(const ClientSurface&) = delete;
    ClientSurface& operator=(const ClientSurface&) = delete;

  protected:
    Surface& Target() override { return *m_gdi; }

  private:
    Win32ViewWindow& m_window;
    std::optional<GdiSurface> m_gdi;
};

Win32ViewWindow::Win32ViewWindow()
    : m_handlers([this] { DrawRecorded(); }), m_journal([this] {
          EnsureBacking();
          return std::make_unique<ClientSurface>(*this);
      }) {}

bool Win32ViewWindow::RegisterClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // The second press of a double click comes as WM_LBUTTONDBLCLK, which the view ignores. The window
    // keeps one device context of its own, so a handler's flush asks the window system for nothing. No
    // redraw on size: the bitmap keeps the pixels.
    wc.style = CS_DBLCLKS | CS_OWNDC;
    wc.lpfnWndProc = &Win32ViewWindow::WndProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = nullptr; // the bitmap paints every pixel
    wc.lpszClassName = VIEW_CLASS;
    return ::RegisterClassExW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

Win32ViewWindow::~Win32ViewWindow() {
    m_view = nullptr;
    if (m_hwnd != nullptr) {
        ::SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
    }
}

bool Win32ViewWindow::Create(HWND frame, HINSTANCE instance) {
    RECT client{};
    ::GetClientRect(frame, &client);
    m_hwnd = ::CreateWindowExW(0, VIEW_CLASS, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
                               client.right, client.bottom, frame, nullptr, instance, this);
    return m_hwnd != nullptr;
}

LRESULT CALLBACK Win32ViewWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<Win32ViewWindow*>(create->lpCreateParams)->m_hwnd =
            hwnd; // creation messages come before it returns
    }
    auto* self = reinterpret_cast<Win32ViewWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) {
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->Handle(message, wParam, lParam);
}

LRESULT Win32ViewWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // the bitmap covers the client
    case WM_SIZE:
        ForgetScreen();
        m_needsRepaint = true;
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case WM_KEYDOWN:
        if (m_view != nullptr) {
            const ViewHandlers::Scope handler(m_handlers);
            m_view->OnKeyDown(static_cast<unsigned>(wParam), LOWORD(lParam), HIWORD(lParam));
        }
        return 0;
    case WM_LBUTTONDOWN:
        ::SetFocus(m_hwnd);
        if (m_view != nullptr) {
            // A client pixel x covers the device pixels [x * factor, (x + 1) * factor).
            const double factor = Scale().factor;
            const auto client = [factor](short device) {
                return static_cast<int>(std::floor(device / factor));
            };
            const ViewHandlers::Scope handler(m_handlers);
            m_view->OnLButtonDown(static_cast<unsigned>(wParam),
                                  Point{client(static_cast<short>(LOWORD(lParam))),
                                        client(static_cast<short>(HIWORD(lParam)))});
        }
        return 0;
    case WM_LBUTTONDBLCLK:
        return 0; // a double click is one press, its first
    case WM_TIMER:
        if (m_view != nullptr && m_timers.contains(static_cast<int>(wParam))) {
            const ViewHandlers::Scope handler(m_handlers);
            m_view->OnTimer(static_cast<int>(wParam));
        }
        return 0;
    default:
        return ::DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

void Win32ViewWindow::EnsureBacking() {
    const Rect rc = DeviceClient();
    if (rc.Width() != m_backing.Width() || rc.Height() != m_backing.Height()) {
        m_backing.Resize(rc.Width(), rc.Height());
        ForgetScreen();
        m_needsRepaint = true;
    }
}

// The view's repaint runs when the window system needs pixels the program has not drawn: the first show,
// a size change, an explicit invalidation; never for the program's own flushes.
void Win32ViewWindow::RunRepaint() {
    EnsureBacking();
    if (!m_needsRepaint || m_inRepaint || m_view == nullptr || m_backing.Dc() == nullptr) {
        return;
    }
    m_needsRepaint = false;
    ForgetScreen();
    m_inRepaint = true;
    m_objects.ForgetFonts(); // the repaint makes its fonts again
    {
        GdiSurface s(m_backing.Dc(), Scale().factor, &m_objects);
        m_view->OnDraw(s);
    }
    m_inRepaint = false;
}

// A paint inside a handler (a modal box's loop) first draws what the handler recorded.
void Win32ViewWindow::OnPaint() {
    DrawRecorded();
    RunRepaint();
    PAINTSTRUCT ps{};
    HDC dc = ::BeginPaint(m_hwnd, &ps);
    m_backing.CopyTo(dc, {ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom});
    ::EndPaint(m_hwnd, &ps);
}

// Each rectangle is in client pixels; a magnified one covers the device pixels its edges round to, and
// one more for smoothing. Only what was drawn goes to the screen, as a window system repaints only the
// parts it invalidated.
void Win32ViewWindow::Flush(const std::vector<Rect>& drawn) {
    if (m_hwnd == nullptr || drawn.empty()) {
        return;
    }
    const double f = Scale().factor;
    const auto toDevice = [f](const Rect& rc) {
        if (f == 1.0) {
            return rc;
        }
        return Rect{
            static_cast<int>(std::floor(rc.left * f)) - 1, static_cast<int>(std::floor(rc.top * f)) - 1,
            static_cast<int>(std::ceil(rc.right * f)) + 1, static_cast<int>(std::ceil(rc.bottom * f)) + 1};
    };
    HDC dc = ::GetDC(m_hwnd);
    for (const Rect& rc : drawn) {
        m_backing.CopyTo(dc, toDevice(rc));
    }
    ::GdiFlush();
    ::ReleaseDC(m_hwnd, dc);
}

void Win32ViewWindow::Invalidate() {
    ForgetScreen();
    m_needsRepaint = true;
    if (m_hwnd != nullptr) {
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
    }
}

void Win32ViewWindow::UpdateNow() {
    if (m_hwnd != nullptr) {
        ::UpdateWindow(m_hwnd);
    }
}

Rect Win32ViewWindow::DeviceClient() const {
    RECT rc{};
    if (m_hwnd != nullptr) {
        ::GetClientRect(m_hwnd, &rc);
    }
    return {0, 0, rc.right, rc.bottom};
}

ClientScale Win32ViewWindow::Scale() const {
    const Rect device = DeviceClient();
    return ClientScaleFor(device.Width(), device.Height());
}

// The client the game lays out: the device pixels, or fewer logical ones on a very large client.
Rect Win32ViewWindow::GetClientRect() {
    const Size logical = Scale().logical;
    return {0, 0, logical.cx, logical.cy};
}

std::unique_ptr<Surface> Win32ViewWindow::OpenClientSurface() {
    EnsureBacking();
    return m_journal.OpenClientSurface(m_handlers.Running() && !m_inRepaint);
}

// Only where client pixels are whole blocks of device pixels do fills and clips meet on the same device
// pixels as the journal's rules assume.
void Win32ViewWindow::DrawRecorded() {
    if (!m_journal.HasPending()) {
        return;
    }
    EnsureBacking();
    const double factor = Scale().factor;
    m_journal.Draw(factor == std::floor(factor));
}

void Win32ViewWindow::PlaySoundResource(int id) {
    m_handlers.PlayCue(id);
}

void Win32ViewWindow::SetMainWindowText(std::string_view text) {
    HWND frame = m_hwnd != nullptr ? ::GetAncestor(m_hwnd, GA_ROOT) : nullptr;
    if (frame != nullptr) {
        ::SetWindowTextW(frame, WideFromLatin1(text).c_str());
    }
}

bool Win32ViewWindow::SetTimer(int id, int milliseconds) {
    if (m_hwnd == nullptr ||
        ::SetTimer(m_hwnd, static_cast<UINT_PTR>(id), static_cast<UINT>(milliseconds), nullptr) == 0) {
        return false;
    }
    m_timers.insert(id);
    return true;
}

void Win32ViewWindow::KillTimer(int id) {
    if (m_hwnd != nullptr) {
        ::KillTimer(m_hwnd, static_cast<UINT_PTR>(id));
    }
    m_timers.erase(id);
}

} // namespace quorby
